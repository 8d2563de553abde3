/*
 * Builds the soft-key sub-forms that pick a scene, choose how a scene key steps, and hold the MIDI
 * strings for press and release. Each form lays out its fixed controls from a static row table
 * through cFormRows and looks them up again by row name. User edits travel upwards as
 * FormControlsChanged, which the enclosing setup form listens to, while stored values come down
 * through the setters. The setters can raise the same signal through the controls they move, so a
 * caller that loads values has to expect it.
 */
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySceneForms.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFormSupport.h"

#include <QCoreApplication>

namespace
{
constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
// Both the number of list rows and the upper limit in SetSelectedPatch come from this value, so
// the list can show each scene the setter accepts.
constexpr UWORD kScenes = 500;

using namespace FormRow;
using namespace SoftkeyFormSupport;

const sFormRow kPatchRows[] = {
    Text("mPatchLabel", nullptr, 0, 0, 190, 20, kStyle, nullptr),
    ListSelection("mPatchSelect", nullptr, 0, 22, 190, 35, kStyle, nullptr, FORM_ROW_FIXED_SIZE,
                  EncoderList("%s Scene Select Driver", true)),
};
const sFormRowTable kPatchTable = Table("Patch Select", "cPatchSelectForm", kPatchRows);

// The order must match eMode, because GetMode returns the list index unchanged: row 1 is "Next"
// and MODE_NEXT is 1. QT_TRANSLATE_NOOP only marks the text for extraction; the constructor
// translates it and must use the same context string. The closing nullptr ends that loop.
const char* const kModes[] = {QT_TRANSLATE_NOOP("Scene NextGoPrevious Modes", "Go"),
                              QT_TRANSLATE_NOOP("Scene NextGoPrevious Modes", "Next"),
                              QT_TRANSLATE_NOOP("Scene NextGoPrevious Modes", "Previous"), nullptr};
const sFormRow kModeRows[] = {
    {"mModeComponent", FORM_ROW_LABELLED, nullptr, 0, 0, 190, 57, kStyle,
     QT_TRANSLATE_NOOP("cSceneNextPreviousGoForm", "Mode"), nullptr, 0, {}, nullptr},
    ListSelection("mModeSelect", "mModeComponent", 0, 22, 190, 35, kStyle, nullptr, FORM_ROW_FIXED_SIZE),
    Switch("mAndNextButton", nullptr, 210, 17, 130, 40, 34,
           QT_TRANSLATE_NOOP("cSceneNextPreviousGoForm", "Auto Increment")),
};
const sFormRowTable kModeTable = Table("Scene Next Previous Go", "cSceneNextPreviousGoForm", kModeRows);

const sFormRow kMIDIRows[] = {
    Text("mPressLabel", nullptr, 0, 0, 350, 20, kStyle, QT_TRANSLATE_NOOP("cCustomMIDISoftkeyForm", "Press"),
         FORM_ROW_ALIGN_LEFT),
    Text("mReleaseLabel", nullptr, 0, 60, 350, 20, kStyle, QT_TRANSLATE_NOOP("cCustomMIDISoftkeyForm", "Release"),
         FORM_ROW_ALIGN_LEFT),
};
const sFormRowTable kMIDITable = Table("Custom MIDI Softkey", "cCustomMIDISoftkeyForm", kMIDIRows);

} // namespace

cPatchSelectForm::cPatchSelectForm(cOruUIManagerHolder* holder, const QString& prefix, cFormBase* owner,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cPatchSelectForm"));
    resize(190, 57);
    sFormRowContext context = FormRow::OnScreen(holder);
    // The prefix has to be in the context before cFormRows is built from it, since the encoder
    // name in kPatchRows has a %s to fill.
    context.mPrefix = prefix.toLatin1();
    mRows = new cFormRows(kPatchTable, this, context);
    mRows->Get<cTextDisplay>("mPatchLabel")->SetText(CommonButtonText("Scene"));
    cListSelectionWidget* scenes = GetPatchSelect();
    for (UWORD index = 0; index < kScenes; ++index)
    {
        // Painters count from 0 and scenes from 1, so index 0 stands for scene 1 and index 499 for
        // scene 500.
        scenes->AddListItem(new cSceneListWidgetPainter(index, scenes), true);
    }
    scenes->UpdateList();
    scenes->CreatePopup(owner);
    connect(scenes, &cListSelectionWidget::CurrentIndexChanged, this, &cPatchSelectForm::SelectedPatchChanged);
    scenes->SetCurrentIndex(0);
    // Set directly so that the member is right whether or not selecting row 0 made the list signal
    // a change.
    mSelectedPatch = 1;
}

cListSelectionWidget* cPatchSelectForm::GetPatchSelect() const
{
    return mRows->Get<cListSelectionWidget>("mPatchSelect");
}

void cPatchSelectForm::SelectedPatchChanged()
{
    // Turns the zero-based row into a scene number: row 41 gives scene 42.
    mSelectedPatch = static_cast<UWORD>(GetPatchSelect()->GetCurrentIndex() + 1);
    emit FormControlsChanged();
}

void cPatchSelectForm::SetSelectedPatch(UWORD scene)
{
    if (scene < 1 || scene > kScenes)
    {
        LOG_ERROR("Patch Number %d not in range %d to %d", static_cast<int>(scene), 1, static_cast<int>(kScenes));
        return;
    }
    // The member is stored before the list moves. If the move signals, SelectedPatchChanged works
    // out the same number again: scene 500 selects row 499, and 499 + 1 is 500.
    mSelectedPatch = scene;
    GetPatchSelect()->SetCurrentIndex(scene - 1);
}

cSceneNextPreviousGoForm::cSceneNextPreviousGoForm(cOruUIManagerHolder* holder, cFormBase* owner, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cSceneNextPreviousGoForm"));
    resize(350, 57);
    mRows = new cFormRows(kModeTable, this, FormRow::OnScreen(holder));
    cListSelectionWidget* modes = GetModeSelect();
    for (const char* const* mode = kModes; *mode; ++mode)
    {
        modes->AddItemNoRefresh(QCoreApplication::translate("Scene NextGoPrevious Modes", *mode), true);
    }
    modes->UpdateList();
    // Selected before the signal is connected, so construction does not run ModeChanged.
    modes->SetCurrentIndex(0);
    modes->CreatePopup(owner);
    connect(modes, &cListSelectionWidget::CurrentIndexChanged, this, &cSceneNextPreviousGoForm::ModeChanged);
    connect(GetAutoIncrementSwitch(), &cSwitchWidget::StateChangedSignal, this,
            &cSceneNextPreviousGoForm::FormControlsChanged);
}

cListSelectionWidget* cSceneNextPreviousGoForm::GetModeSelect() const
{
    return mRows->Get<cListSelectionWidget>("mModeSelect");
}

cSwitchWidget* cSceneNextPreviousGoForm::GetAutoIncrementSwitch() const
{
    return mRows->Get<cSwitchWidget>("mAndNextButton");
}

int cSceneNextPreviousGoForm::GetMode() const
{
    return GetModeSelect()->GetCurrentIndex();
}

void cSceneNextPreviousGoForm::ShowAutoIncrement(int mode)
{
    // Stepping on automatically applies to a go only, so the switch is hidden for next and
    // previous. Its state is kept while hidden.
    GetAutoIncrementSwitch()->setVisible(mode == MODE_GO);
}

void cSceneNextPreviousGoForm::SetMode(int mode)
{
    GetModeSelect()->SetCurrentIndex(mode);
    // Called here as well as from ModeChanged, so the switch visibility is right even when the
    // list already stood on this mode and reports no change.
    ShowAutoIncrement(mode);
}

void cSceneNextPreviousGoForm::ModeChanged(int mode)
{
    ShowAutoIncrement(mode);
    emit FormControlsChanged();
}

eIncrementMode cSceneNextPreviousGoForm::GetIncrementMode() const
{
    // The switch counts 0 and 1 but the enum uses 0 and 2, so the state is mapped and must not be
    // cast.
    return GetAutoIncrementSwitch()->GetCurrentState() != 0 ? INCREMENT_AUTO : INCREMENT_NONE;
}

void cSceneNextPreviousGoForm::SetIncrementMode(eIncrementMode mode)
{
    // The setup form casts a stored number straight to the enum, so a value such as 1 can arrive
    // here despite the type.
    if (mode != INCREMENT_NONE && mode != INCREMENT_AUTO)
    {
        LOG_ERROR("Unknown increment mode %d", static_cast<int>(mode));
        return;
    }
    GetAutoIncrementSwitch()->SetState(mode == INCREMENT_AUTO ? 1 : 0);
}

void cSceneNextPreviousGoForm::Reset()
{
    SetMode(MODE_GO);
    SetIncrementMode(INCREMENT_NONE);
}

cCustomMIDISoftkeyForm::cCustomMIDISoftkeyForm(cOruUIManagerHolder* holder, cFormBase* owner, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cCustomMIDISoftkeyForm"));
    setWindowTitle(QStringLiteral("Form"));
    resize(350, 120);
    mRows = new cFormRows(kMIDITable, this, FormRow::OnScreen(holder));
    // The two MIDI boxes are created by hand, not from kMIDIRows, and their geometry has to fit
    // around the labels there. The release label covers 60 to 80, its box starts at 82 and ends at
    // 117, inside the form height of 120.
    mPress = new cCustomMIDIForm(this);
    mPress->setObjectName(QStringLiteral("mPressMIDIBox"));
    mPress->setGeometry(0, 22, 350, 35);
    mRelease = new cCustomMIDIForm(this);
    mRelease->setObjectName(QStringLiteral("mReleaseMIDIBox"));
    mRelease->setGeometry(0, 82, 350, 35);
    mPress->SetOwnerForm(owner);
    mRelease->SetOwnerForm(owner);
    // Both boxes feed one signal, so a listener learns that something changed but not which
    // string.
    connect(mPress, &cCustomMIDIForm::FormControlsChanged, this, &cCustomMIDISoftkeyForm::FormControlsChanged);
    connect(mRelease, &cCustomMIDIForm::FormControlsChanged, this, &cCustomMIDISoftkeyForm::FormControlsChanged);
}

void cCustomMIDISoftkeyForm::GetPressMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const
{
    mPress->GetMIDIString(bytes, count);
}

void cCustomMIDISoftkeyForm::GetReleaseMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const
{
    mRelease->GetMIDIString(bytes, count);
}

// The box takes the bytes over through a queued step, so a caller that reads them back at once
// must first deliver the events posted to GetPressBox(). The release setter works the same way.
void cCustomMIDISoftkeyForm::SetPressMIDIString(const std::vector<UBYTE>& bytes)
{
    mPress->SetMIDIString(bytes);
}

void cCustomMIDISoftkeyForm::SetReleaseMIDIString(const std::vector<UBYTE>& bytes)
{
    mRelease->SetMIDIString(bytes);
}

void cCustomMIDISoftkeyForm::Clear()
{
    mPress->Clear();
    mRelease->Clear();
}
