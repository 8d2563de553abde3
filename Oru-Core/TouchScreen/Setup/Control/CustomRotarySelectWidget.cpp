/*
 * Builds the selector of one custom rotary from a row table: a drop-down whose index is the mode,
 * and a send picker for the send level. The constructor fills the list, hides the picker and only
 * then connects the signals. From there a change in the list runs FunctionChanged, which shows or
 * hides the picker and reports validity, while changes of either control are passed on as
 * SelectionChanged. The setting has no copy here; GetCustomRotarySetting reads it from the two
 * controls.
 */
#include "Oru-Core/TouchScreen/Setup/Control/CustomRotarySelectWidget.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <algorithm>
#include <iterator>

namespace
{
using namespace FormRow;

constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

// A parent row stands before the row that names it. The list fills the lower part of the labelled
// component: 22 down plus 35 high gives the component's height of 57. The label is empty because
// its text needs the rotary's number, which the constructor has.
const sFormRow kRows[] = {
    {"mFunctionComponent", FORM_ROW_LABELLED, nullptr, 8, 8, 150, 57, kStyle, "", nullptr, 0, {}, nullptr},
    // The list's driver only lends the list to the surface's touch-and-turn control.
    {"mFunctionSelect", FORM_ROW_MADE, "mFunctionComponent", 0, 22, 150, 35, 0, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE, EncoderList("CustomRotaryForm Custom %d Function Driver", false),
     &MakeFormRowWidget<cListSelectionWidget>},
};
const sFormRowTable kTable = Table("Custom Rotary Select", "cCustomRotarySelectWidget", kRows);

// The functions the list offers, in list order (the mode is the index); mode 5 is a setting without an entry.
constexpr int kListedModes = CUSTOM_ROTARY_COMPRESSOR_THRESHOLD + 1;
// The sends a send level can control: mono and stereo auxes and FX sends.
const eChannelStripType kSendTypes[] = {STRIP_MONO_AUX, STRIP_STEREO_AUX, STRIP_MONO_FX_SEND, STRIP_STEREO_FX_SEND};

// Wider than the list's range, since it also accepts the unlisted mode 5. A list index of -1 is
// refused.
bool IsKnownMode(int mode)
{
    return mode >= CUSTOM_ROTARY_UNUSED && mode < NUMBER_OF_CUSTOM_ROTARY_MODES;
}
} // namespace

cCustomRotarySelectWidget::cCustomRotarySelectWidget(cOruUIManagerHolder* holder, eCustomRotaryId id, cFormBase* form,
                                                     QWidget* parent)
    : QWidget(parent)
    , mId(id)
{
    setObjectName(QStringLiteral("cCustomRotarySelectWidget"));
    resize(480, 130);
    sFormRowContext context = FormRow::OnScreen(holder);
    // Fills the %d in the list's driver name, so each rotary gets a driver of its own. The name
    // counts from 0, while the label set below shows id + 1.
    context.mNumber = static_cast<int>(id);
    mRows = new cFormRows(kTable, this, context);
    cListSelectionWidget* list = GetFunctionList();
    list->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE));
    list->CreatePopup(form);
    // The loop's order makes the list index equal to the mode, which the casts between the two
    // rely on. The list is refreshed once, after the last item.
    for (int mode = 0; mode < kListedModes; ++mode)
    {
        list->AddItemNoRefresh(cUICustomRotaryManager::GetModeName(static_cast<eCustomRotaryMode>(mode)), true);
    }
    list->UpdateList();
    // Chosen before the signals are connected, so it does not run FunctionChanged; the picker is
    // hidden by hand below to match.
    list->SetCurrentIndex(0);
    mRows->Get<cLabeledComponent>("mFunctionComponent")
        ->findChild<cTextDisplay*>()
        ->SetText(tr("Custom %1 Function").arg(static_cast<int>(id) + 1));

    mPicker = new cChannelSelectForm(sChannelPickerContext::OfHolder(holder), form,
                                     QStringLiteral("CustomRotaryForm Custom %1 Channel Driver").arg(static_cast<int>(id)),
                                     this);
    mPicker->move(156, 8);
    mPicker->SetAvailableTypes(kSendTypes, static_cast<UWORD>(std::size(kSendTypes)), tr("Send Channel"));
    mPicker->hide();

    // Connected ahead of FunctionChanged, and Qt calls direct connections in that order, so a
    // listener may run before the picker is shown or hidden. IsSelectionValid still answers
    // correctly then, because it reads the list's index and not the picker's visibility.
    connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cCustomRotarySelectWidget::SelectionChanged);
    connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cCustomRotarySelectWidget::FunctionChanged);
    connect(mPicker, &cChannelSelectForm::SelectedChannelStripKeyChanged, this,
            &cCustomRotarySelectWidget::SelectionChanged);
    connect(mPicker, &cChannelSelectForm::SelectionValidityChanged, this,
            &cCustomRotarySelectWidget::SelectionValidityChanged);
    emit SelectionValidityChanged(mPicker->IsSelectionValid());
}

cCustomRotarySelectWidget::~cCustomRotarySelectWidget() = default;

cListSelectionWidget* cCustomRotarySelectWidget::GetFunctionList() const
{
    return mRows->Get<cListSelectionWidget>("mFunctionSelect");
}

// The picker's visibility is not set here; it follows from the list's CurrentIndexChanged through
// FunctionChanged. An unknown mode leaves both controls as they were.
void cCustomRotarySelectWidget::SetCustomRotarySetting(const sCustomRotarySetting& setting)
{
    const int mode = static_cast<int>(setting.mMode);
    if (!IsKnownMode(mode))
    {
        LOG_ERROR("Unknown Custom Rotary Mode %d", mode);
        return;
    }
    // Mode 5 has no entry of its own: the list shows its last entry.
    GetFunctionList()->SetCurrentIndex(std::min(mode, kListedModes - 1));
    if (setting.mMode == CUSTOM_ROTARY_SEND_LEVEL)
    {
        mPicker->SetSelectedChannelStripKey(setting.mSendChannel);
    }
}

sCustomRotarySetting cCustomRotarySelectWidget::GetCustomRotarySetting() const
{
    sCustomRotarySetting setting;
    // A negative index becomes mode 0 instead of being cast to a value outside the enum.
    setting.mMode = static_cast<eCustomRotaryMode>(std::max(GetFunctionList()->GetCurrentIndex(), 0));
    setting.mSendChannel = mPicker->GetSelectedChannelStripKey();
    return setting;
}

bool cCustomRotarySelectWidget::IsSelectionValid() const
{
    return GetFunctionList()->GetCurrentIndex() != CUSTOM_ROTARY_SEND_LEVEL || mPicker->IsSelectionValid();
}

void cCustomRotarySelectWidget::FunctionChanged(int Index)
{
    // An index of -1 ends here, and the picker stays as it was.
    if (!IsKnownMode(Index))
    {
        LOG_ERROR("Unknown Custom Rotary Mode %d", Index);
        return;
    }
    if (Index == CUSTOM_ROTARY_SEND_LEVEL)
    {
        mPicker->show();
        emit SelectionValidityChanged(mPicker->IsSelectionValid());
        return;
    }
    mPicker->hide();
    // The other functions need no channel, so they are valid whatever the picker holds.
    emit SelectionValidityChanged(true);
}
