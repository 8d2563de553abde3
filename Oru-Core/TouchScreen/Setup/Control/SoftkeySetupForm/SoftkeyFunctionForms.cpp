/*
 * Builds the setting widgets from constant row tables: cFormRows creates the child controls, and
 * each form then finds them by row name. Values go in through setters that move a switch, a list
 * index or a driver. User changes come back through the controls' signals to slots that emit
 * FormControlsChanged(). Switches and lists are read from the control on request, while the gains
 * and the FX unit are also kept in members, which setters and slots hold in step with the drivers.
 * The rows must exist before a lookup or connection is made, so each constructor creates them
 * first.
 */
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFormSupport.h"

#include <QCoreApplication>

namespace
{
constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kOptionStyle = 34;
// Scenes and FX units are numbered from 1 for the user, so each count is also the highest valid
// number.
constexpr UWORD kScenes = 500;
constexpr UWORD kFXUnits = 8;

using namespace FormRow;
using namespace SoftkeyFormSupport;

// A captioned box that other rows name as their parent, so those rows are placed relative to the
// box. In the combo table a list at y 22 with height 35 ends at 57, exactly the height of its box.
constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kStyle, label, nullptr, 0, {}, nullptr};
}

// The row name is the key for the lookup in GetSwitch(), so renaming a control means changing both
// places. The same holds for the other tables.
const sFormRow kInvertLEDRows[] = {
    Switch("mInvertLEDSwitch", nullptr, 0, 0, 100, 40, kOptionStyle, QT_TRANSLATE_NOOP("cInvertLEDForm", "Invert LED")),
};
const sFormRowTable kInvertLEDTable = Table("Invert LED", "cInvertLEDForm", kInvertLEDRows);

// The order must match ePAFLComboType, because the list index is cast to the enum and back without
// a mapping. The closing null ends the loop that fills the list.
const char* const kComboTypes[] = {QT_TRANSLATE_NOOP("SelMixPAFL Combo Modes", "Sel Mix PAFL"),
                                   QT_TRANSLATE_NOOP("SelMixPAFL Combo Modes", "Mix PAFL"),
                                   QT_TRANSLATE_NOOP("SelMixPAFL Combo Modes", "Sel PAFL"), nullptr};
// The second box starts at 67 and is 57 high, which gives the 124 the constructor uses as the
// form's height. A change to the rows needs the same change there.
const sFormRow kComboRows[] = {
    Labelled("mTypeSelectComponent", nullptr, 0, 0, 190, 57, QT_TRANSLATE_NOOP("cSelMixPAFLComboForm", "Type")),
    ListSelection("mTypeSelect", "mTypeSelectComponent", 0, 22, 190, 35, kStyle, nullptr, FORM_ROW_FIXED_SIZE,
                  EncoderList("%s Type Select Driver", false)),
    Labelled("mSceneSelectComponent", nullptr, 0, 67, 190, 57, QT_TRANSLATE_NOOP("cSelMixPAFLComboForm", "Scene")),
    ListSelection("mSceneSelect", "mSceneSelectComponent", 0, 22, 190, 35, kStyle, nullptr, FORM_ROW_FIXED_SIZE,
                  EncoderList("%s Scene Select Driver", true)),
};
const sFormRowTable kComboTable = Table("Sel Mix PAFL Combo", "cSelMixPAFLComboForm", kComboRows);

// The gains' drivers lend the fields to the touch-and-turn encoder over the gain range (the minimum meaning off);
// the form reads and posts their values.
constexpr sFormRowBinding GainBinding(const char* driver)
{
    // The limits are wire gains: 0x5800 lies 0x2800 below 0x8000, which is 40 steps of 256 and so
    // -40 dB, and 0x8A00 lies 10 such steps above it.
    return {FORM_DRIVER_LINEAR, driver, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {1, 1, 0}, cMinMaxGainForm::kBottom,
            cMinMaxGainForm::kTop, 1, 0};
}

const sFormRow kGainRows[] = {
    Labelled("mMaxGainComponent", nullptr, 0, 0, 120, 120, QT_TRANSLATE_NOOP("cMinMaxGainForm", "Max Gain")),
    Value("mMaxGainEdit", "mMaxGainComponent", 0, 20, 120, 100, kStyle, 0, GainBinding("%s Max Gain Driver")),
    Labelled("mMinGainComponent", nullptr, 0, 132, 120, 120, QT_TRANSLATE_NOOP("cMinMaxGainForm", "Min Gain")),
    Value("mMinGainEdit", "mMinGainComponent", 0, 20, 120, 100, kStyle, 0, GainBinding("%s Min Gain Driver")),
};
const sFormRowTable kGainTable = Table("Min Max Gain", "cMinMaxGainForm", kGainRows);

// The switches carry no label here because the constructor labels them with the common button
// texts. The unit field runs from 1 to 8, one above the unit number the form stores.
const sFormRow kFXUnitRows[] = {
    Switch("mGlobalButton", nullptr, 0, 0, 100, 40, kOptionStyle, nullptr),
    Switch("mLocalButton", nullptr, 0, 50, 100, 40, kOptionStyle, nullptr),
    Labelled("mFXUnitComponent", nullptr, 120, 0, 100, 146, QT_TRANSLATE_NOOP("cFXUnitSelectForm", "FX Unit")),
    Value("mFXUnitEdit", "mFXUnitComponent", 0, 20, 100, 80, kStyle, 0,
          EncoderField("%s FX Unit Number Driver", 1, kFXUnits, {0, 0, 0})),
    Switch("mLeftButton", nullptr, 240, 0, 100, 40, kOptionStyle, nullptr),
    Switch("mRightButton", nullptr, 240, 50, 100, 40, kOptionStyle, nullptr),
};
const sFormRowTable kFXUnitTable = Table("FX Unit Select", "cFXUnitSelectForm", kFXUnitRows);

// Gives 0 when there is no driver or its object is not the expected interpreter. The callers cope
// with that 0: the gain slots raise it to kBottom and the FX unit slot takes it as unit 0.
UWORD DriverValue(const cUserControlDriverWrapper* driver)
{
    auto* interpreter = driver ? dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    return interpreter ? interpreter->GetValue() : 0;
}

} // namespace

cInvertLEDForm::cInvertLEDForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cInvertLEDForm"));
    resize(100, 40);
    mRows = new cFormRows(kInvertLEDTable, this, FormRow::OnScreen(holder));
    connect(GetSwitch(), &cSwitchWidget::StateChangedSignal, this, &cInvertLEDForm::FormControlsChanged);
}

cSwitchWidget* cInvertLEDForm::GetSwitch() const
{
    return mRows->Get<cSwitchWidget>("mInvertLEDSwitch");
}

bool cInvertLEDForm::IsLEDInverted() const
{
    // Any state other than 0 counts as inverted, although the setter writes only 0 or 1.
    return GetSwitch()->GetCurrentState() != 0;
}

void cInvertLEDForm::SetLEDInverted(bool inverted)
{
    GetSwitch()->SetState(inverted ? 1 : 0);
}

cSelMixPAFLComboForm::cSelMixPAFLComboForm(cOruUIManagerHolder* holder, cFormBase* owner, const QString& prefix,
                                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cSelMixPAFLComboForm"));
    resize(190, 124);
    sFormRowContext context = FormRow::OnScreen(holder);
    context.mPrefix = prefix.toLatin1();
    mRows = new cFormRows(kComboTable, this, context);
    cListSelectionWidget* types = GetTypeSelect();
    // The entries are added without a refresh, and the list is updated once after the last one.
    for (const char* const* type = kComboTypes; *type; ++type)
    {
        types->AddItemNoRefresh(QCoreApplication::translate("SelMixPAFL Combo Modes", *type), true);
    }
    types->UpdateList();
    types->SetCurrentIndex(0);
    types->CreatePopup(owner);
    cListSelectionWidget* scenes = GetSceneSelect();
    // "No Scene" takes index 0 and shifts the scenes by one, so a list index equals its scene
    // number: the painter made with index 0 sits at 1 and the one made with 499 at 500. GetScene()
    // and SetScene() depend on this.
    scenes->AddItemNoRefresh(tr("No Scene"), true);
    for (UWORD index = 0; index < kScenes; ++index)
    {
        scenes->AddListItem(new cSceneListWidgetPainter(index, scenes), true);
    }
    scenes->UpdateList();
    scenes->SetCurrentIndex(0);
    scenes->CreatePopup(owner);
    // Connected only after both lists are filled and set to their first entry, so the filling does
    // not reach the form's own signals.
    connect(types, &cListSelectionWidget::CurrentIndexChanged, this, &cSelMixPAFLComboForm::SelectedTypeChanged);
    connect(scenes, &cListSelectionWidget::CurrentIndexChanged, this, &cSelMixPAFLComboForm::FormControlsChanged);
}

cListSelectionWidget* cSelMixPAFLComboForm::GetTypeSelect() const
{
    return mRows->Get<cListSelectionWidget>("mTypeSelect");
}

cListSelectionWidget* cSelMixPAFLComboForm::GetSceneSelect() const
{
    return mRows->Get<cListSelectionWidget>("mSceneSelect");
}

void cSelMixPAFLComboForm::SelectedTypeChanged(int index)
{
    // The specific signal goes out first, so directly connected listeners have handled the new
    // type before those of the general signal run.
    emit PAFLComboTypeChanged(static_cast<ePAFLComboType>(index));
    emit FormControlsChanged();
}

ePAFLComboType cSelMixPAFLComboForm::GetComboType() const
{
    return static_cast<ePAFLComboType>(GetTypeSelect()->GetCurrentIndex());
}

void cSelMixPAFLComboForm::SetComboType(ePAFLComboType type)
{
    GetTypeSelect()->SetCurrentIndex(type);
}

UWORD cSelMixPAFLComboForm::GetScene() const
{
    // Index 0 is "No Scene", and a negative index, meaning no selection, is treated the same way.
    const int index = GetSceneSelect()->GetCurrentIndex();
    return index <= 0 ? kNoScene : static_cast<UWORD>(index);
}

void cSelMixPAFLComboForm::SetScene(UWORD scene)
{
    // kNoScene is above the upper limit and so lands on index 0, which GetScene() turns back into
    // kNoScene. Scene 500 selects index 500, while 0 and 501 both select "No Scene".
    GetSceneSelect()->SetCurrentIndex(scene >= 1 && scene <= kScenes ? scene : 0);
}

void cSelMixPAFLComboForm::Reset()
{
    GetTypeSelect()->SetCurrentIndex(0);
    GetSceneSelect()->SetCurrentIndex(0);
}

cMinMaxGainForm::cMinMaxGainForm(const QString& prefix, cExternalControllerManagerBase* controller, QWidget* parent)
    : QWidget(parent)
    , mController(controller)
{
    setObjectName(QStringLiteral("cMinMaxGainForm"));
    resize(120, 252);
    sFormRowContext context;
    context.mManager = controller;
    context.mPrefix = prefix.toLatin1();
    mRows = new cFormRows(kGainTable, this, context);
    // The bindings must be of this driver type, since the connections below, the setters and
    // Reset() use the pointers directly.
    mMaxDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mMaxGainEdit"));
    mMinDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mMinGainEdit"));
    // The drag flags span press to release and tell a user's change from a posted one when no
    // external controller is present.
    connect(GetMaxEdit(), &cValueWidget::Pressed, this, [this] { mMaxDragged = true; });
    connect(GetMaxEdit(), &cValueWidget::Released, this, [this] { mMaxDragged = false; });
    connect(GetMinEdit(), &cValueWidget::Pressed, this, [this] { mMinDragged = true; });
    connect(GetMinEdit(), &cValueWidget::Released, this, [this] { mMinDragged = false; });
    // The slot shares its name with a signal that takes a gain, so qOverload<> picks the version
    // without arguments.
    connect(mMaxDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            qOverload<>(&cMinMaxGainForm::MaxGainChanged));
    connect(mMinDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            qOverload<>(&cMinMaxGainForm::MinGainChanged));
    Reset();
}

cValueWidget* cMinMaxGainForm::GetMinEdit() const
{
    return mRows->Get<cValueWidget>("mMinGainEdit");
}

cValueWidget* cMinMaxGainForm::GetMaxEdit() const
{
    return mRows->Get<cValueWidget>("mMaxGainEdit");
}

// Keeps the two gain slots from answering each other. Each slot posts to the other edit's driver,
// and a change reported from that post is dropped here because the user is not working that edit.
// With an external controller present the drag flag is ignored.
bool cMinMaxGainForm::IsUserChange(const cValueWidget* edit, bool dragged) const
{
    const cExternalControllerManagerBase* manager = mController;
    if (manager && manager->HasExternalController())
    {
        return manager->GetConnectedWidget() == edit;
    }
    return dragged;
}

void cMinMaxGainForm::MaxGainChanged()
{
    if (!IsUserChange(GetMaxEdit(), mMaxDragged))
    {
        return;
    }
    // The maximum wins and pulls the minimum down with it. With the minimum at 0x8000 (0 dB),
    // moving the maximum to 0x7000 (-16 dB) leaves both at 0x7000. A minimum already below the new
    // maximum keeps its value but is still posted and signalled.
    const UWORD max = std::max(DriverValue(mMaxDriver), kBottom);
    const UWORD min = std::max(std::min(DriverValue(mMinDriver), max), kBottom);
    mMinDriver->PostContinuousControllerValue(min);
    // Both members are stored before the signals go out, so a listener that calls the getters sees
    // the new pair. The signal carries the clamped gain, so at the bottom it says 0x5800 where
    // GetMinGain() returns 0.
    mMin = min;
    mMax = max;
    emit MinGainChanged(min);
    emit FormControlsChanged();
}

void cMinMaxGainForm::MinGainChanged()
{
    if (!IsUserChange(GetMinEdit(), mMinDragged))
    {
        return;
    }
    // The mirror case: the minimum wins and pushes the maximum up. With the maximum at 0x8000,
    // moving the minimum to 0x8400 (+4 dB) sets both to 0x8400. The upper limit comes from the
    // range of the driver, not from this slot.
    const UWORD min = std::max(DriverValue(mMinDriver), kBottom);
    const UWORD max = std::max(DriverValue(mMaxDriver), min);
    mMaxDriver->PostContinuousControllerValue(max);
    mMin = min;
    mMax = max;
    emit MaxGainChanged(max);
    emit FormControlsChanged();
}

void cMinMaxGainForm::SetMinGain(UWORD gain)
{
    // A gain of 0 (off) is stored as kBottom, which the getter turns back into 0. The order of the
    // pair is up to the caller, since only the change slots move one gain along with the other.
    mMin = std::max(gain, kBottom);
    mMinDriver->PostContinuousControllerValue(mMin);
}

void cMinMaxGainForm::SetMaxGain(UWORD gain)
{
    mMax = std::max(gain, kBottom);
    mMaxDriver->PostContinuousControllerValue(mMax);
}

void cMinMaxGainForm::Reset()
{
    if (cExternalControllerManagerBase* manager = mController)
    {
        // The encoder must let go of the edits before the posts below. While it is attached to an
        // edit, IsUserChange() would take a posted value for the user's own and emit change
        // signals.
        manager->DisconnectWidgetIfCurrent(GetMaxEdit());
        manager->DisconnectWidgetIfCurrent(GetMinEdit());
    }
    mMaxDriver->PostContinuousControllerValue(kTop);
    mMinDriver->PostContinuousControllerValue(kBottom);
    // Set after the posts, so the members end at the full range even if a slot has run in between.
    mMax = kTop;
    mMin = kBottom;
}

cFXUnitSelectForm::cFXUnitSelectForm(cOruUIManagerHolder* holder, const QString& prefix, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cFXUnitSelectForm"));
    resize(350, 146);
    sFormRowContext context = FormRow::OnScreen(holder);
    context.mPrefix = prefix.toLatin1();
    mRows = new cFormRows(kFXUnitTable, this, context);
    LabelButton(GetButton("mGlobalButton"), CommonButtonText("Global"));
    LabelButton(GetButton("mLocalButton"), CommonButtonText("Local"));
    LabelButton(GetButton("mLeftButton"), CommonButtonText("Left"));
    LabelButton(GetButton("mRightButton"), CommonButtonText("Right"));
    // Each pair of switches forms a radio group. The order of adding does not matter to this form,
    // because it reads the choice by comparing button pointers and its slots ignore the index.
    mModeGroup = new cRadioButtonContainer(this);
    mModeGroup->AddButton(GetButton("mGlobalButton"));
    mModeGroup->AddButton(GetButton("mLocalButton"));
    mSideGroup = new cRadioButtonContainer(this);
    mSideGroup->AddButton(GetButton("mLeftButton"));
    mSideGroup->AddButton(GetButton("mRightButton"));
    mUnitDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mFXUnitEdit"));
    connect(mModeGroup, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cFXUnitSelectForm::ModeChanged);
    connect(mSideGroup, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cFXUnitSelectForm::SideChanged);
    connect(mUnitDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cFXUnitSelectForm::FXUnitChanged);
    // Runs after the connections, so a change signal it causes reaches ModeChanged() and the other
    // slots. Nobody outside can be connected to FormControlsChanged() yet.
    Reset();
}

cSwitchWidget* cFXUnitSelectForm::GetButton(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

cValueWidget* cFXUnitSelectForm::GetUnitEdit() const
{
    return mRows->Get<cValueWidget>("mFXUnitEdit");
}

QWidget* cFXUnitSelectForm::GetUnitComponent() const
{
    return mRows->Widget("mFXUnitComponent");
}

bool cFXUnitSelectForm::IsGlobal() const
{
    // With no button selected this is false, so the form then counts as local.
    return mModeGroup->GetSelectedButton() == GetButton("mGlobalButton");
}

bool cFXUnitSelectForm::IsLeftSide() const
{
    return mSideGroup->GetSelectedButton() == GetButton("mLeftButton");
}

void cFXUnitSelectForm::SetGlobal(bool global)
{
    mModeGroup->SetSelectedButton(GetButton(global ? "mGlobalButton" : "mLocalButton"));
}

void cFXUnitSelectForm::SetLeftSide(bool left)
{
    mSideGroup->SetSelectedButton(GetButton(left ? "mLeftButton" : "mRightButton"));
}

void cFXUnitSelectForm::SetSelectedFXUnit(UWORD unit)
{
    // Units are counted from 0 here, so 7 is the last one. A larger number is logged and the
    // earlier unit stays selected.
    if (unit >= kFXUnits)
    {
        LOG_ERROR("FX Unit %d out of range", static_cast<int>(unit));
        return;
    }
    mUnit = unit;
    // The field counts from 1: unit 7 is posted as 8. If the driver reports that back,
    // FXUnitChanged() works out 7 again, the value already stored.
    mUnitDriver->PostContinuousControllerValue(static_cast<UWORD>(unit + 1));
}

void cFXUnitSelectForm::ModeChanged(UBYTE index)
{
    (void)index;
    const bool local = !IsGlobal();
    if (!local)
    {
        // The unit edit is about to be hidden, so it first asks to be disconnected; otherwise the
        // encoder could stay attached to a field the user cannot see.
        GetUnitEdit()->PublicRequestDisconnection();
    }
    // Only the visibility changes. The unit and the side keep their values, so going back to local
    // shows the earlier choice.
    GetUnitComponent()->setVisible(local);
    GetButton("mLeftButton")->setVisible(local);
    GetButton("mRightButton")->setVisible(local);
    emit FormControlsChanged();
}

void cFXUnitSelectForm::FXUnitChanged()
{
    const UWORD value = DriverValue(mUnitDriver);
    // The check for 0 prevents a wrap: 0 minus 1 cast to UWORD would give 65535. A field value of
    // 3 gives unit 2.
    mUnit = value >= 1 ? static_cast<UWORD>(value - 1) : 0;
    emit FormControlsChanged();
}

void cFXUnitSelectForm::SideChanged(UBYTE index)
{
    (void)index;
    emit FormControlsChanged();
}

void cFXUnitSelectForm::Reset()
{
    // The defaults are local, the first unit (shown as 1) and the left side.
    SetGlobal(false);
    SetSelectedFXUnit(0);
    SetLeftSide(true);
}
