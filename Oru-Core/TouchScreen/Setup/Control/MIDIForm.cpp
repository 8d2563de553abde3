/*
 * Builds the MIDI page from row tables and keeps two channel numbers, the applied one and the one
 * being edited, both 0 to 15. The number field and the manager reach the form as network messages
 * through EntrypointMessage, and Apply and Cancel are enabled while the two numbers differ. Apply
 * copies the edited number to the applied one and sends it out; Cancel copies it back and corrects
 * the field. The field counts from 1 to 16, so values are shifted by 1 on the way. The transport
 * keys drive the mediator without passing through the form.
 */
#include "Oru-Core/TouchScreen/Setup/Control/MIDIForm.h"

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <iterator>

namespace
{
using namespace FormRow;

constexpr auto kControlSetup = static_cast<eUserPermissions>(1);

// The page's two panels share its height inside margins of 110 by 45, 10 apart.
constexpr int kWidth = 780;
constexpr int kHeight = 460;
constexpr int kMarginX = 110;
constexpr int kMarginY = 45;
constexpr int kSpacing = 10;
constexpr int kPanelWidth = kWidth - 2 * kMarginX;
// (460 - 90 - 10) / 2 gives 180 for each panel; the width above is 780 - 220 = 560.
constexpr int kPanelHeight = (kHeight - 2 * kMarginY - kSpacing) / 2;
constexpr int kTitleHeight = 32;
// The transport keys: five in a row from the left, a space, and the record key on its own at the right.
constexpr int kKeyWidth = 64;
constexpr int kKeyHeight = 51;
// A step of 74 puts the five keys at 30, 104, 178, 252 and 326. The record key is measured from
// the right edge instead: 560 - 30 - 64 = 466.
constexpr int kKeyStep = kKeyWidth + 10;
constexpr int kKeyLeft = 30;
// Centres the keys in the space below the title: 32 + (180 - 32 - 51) / 2 is 80, as the integer
// division drops the half.
constexpr int kKeyTop = kTitleHeight + (kPanelHeight - kTitleHeight - kKeyHeight) / 2;

#define TRANSPORT_KEY(name, x, style, driver, parameter)                                                           \
    {name, FORM_ROW_SWITCH, "mMIDIControlsPanel", x, kKeyTop, kKeyWidth, kKeyHeight, style, nullptr, nullptr,    \
     FORM_ROW_MOMENTARY,                                                                                           \
     {FORM_DRIVER_SWITCH, driver, cMIDIForm::kMediatorName, parameter, FORM_LINK_ONE_WAY, false, {}, 0, 0, 0, 0},   \
     nullptr}

// A key only drives its mediator parameter (the mediator answers a new listener with an empty message, which a
// switch would refuse), and springs back on release; the mediator sends its command on the press.
// The transport keys in the mediator's parameter order: play, pause, stop, fast forward, rewind, record.
const char* const kTransportKeys[] = {"mPlayButton", "mPauseButton", "mStopButton", "mScrubForwardButton",
                                      "mScrubBackwardButton", "mRecordButton"};

using M = sMIDIMMCMediatorParameters;
// The keys stand in screen order, which is not the mediator's parameter order: rewind comes first
// here but has index 4 in kTransportKeys.
const sFormRow kRows[] = {
    Panel("mMIDIControlsPanel", nullptr, kMarginX, kMarginY, kPanelWidth, kPanelHeight, 8),
    TRANSPORT_KEY("mScrubBackwardButton", kKeyLeft, REWIND_STYLE, "MIDI Transport Backward Switch", M::P_REWIND),
    TRANSPORT_KEY("mPlayButton", kKeyLeft + kKeyStep, PLAY_STYLE, "MIDI Play Switch", M::P_PLAY),
    TRANSPORT_KEY("mPauseButton", kKeyLeft + 2 * kKeyStep, PAUSE_STYLE, "MIDI Pause Switch", M::P_PAUSE),
    TRANSPORT_KEY("mStopButton", kKeyLeft + 3 * kKeyStep, STOP_STYLE, "MIDI Stop Switch", M::P_STOP),
    TRANSPORT_KEY("mScrubForwardButton", kKeyLeft + 4 * kKeyStep, FAST_FORWARD_STYLE, "MIDI Transport Forward Switch",
                  M::P_FAST_FORWARD),
    TRANSPORT_KEY("mRecordButton", kPanelWidth - kKeyLeft - kKeyWidth, RECORD_STYLE, "MIDI Record Switch", M::P_RECORD),
    Panel("mMIDIChannelPanel", nullptr, kMarginX, kMarginY + kPanelHeight + kSpacing, kPanelWidth, kPanelHeight, 3),
    {"mMIDIChannelTextField", FORM_ROW_LABELLED, "mMIDIChannelPanel", 50, 45, 140, 95,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE, "MIDI Channel", nullptr, 0, {}, nullptr},
    // Value format type 0, parameter 0, option 0; channels 1 to 16, the lowest not meaning off; stepped by the
    // touch-and-turn encoder.
    {"mMIDIChannelValue", FORM_ROW_VALUE, "mMIDIChannelTextField", 0, 0, 120, 60,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_DELTA, "MIDI Form Channel TextField", cMIDIForm::kObjectName, cMIDIForm::P_PENDING_CHANNEL,
      FORM_LINK_BOTH_WAYS, false, {0, 0, 0}, 1, 16, 0, 0},
     nullptr},
};
#undef TRANSPORT_KEY
const sFormRowTable kTable = Table("MIDI", "cMIDIForm", kRows);

// Apply and Cancel take the common button texts.
const sFormRow kButtonRows[] = {
    Switch("mApplyButton", nullptr, kMarginX + 260, kMarginY + kPanelHeight + kSpacing + 70, 110, 44,
           LED_GREEN_STYLE, "Apply"),
    Switch("mCancelButton", nullptr, kMarginX + 395, kMarginY + kPanelHeight + kSpacing + 70, 110, 44,
           LED_RED_STYLE, "Cancel"),
};
// A table of its own, because these texts use another translation context than the page's. The
// rows name no parent panel, so their positions count from the form: Apply is at x = 110 + 260 =
// 370 and y = 45 + 180 + 10 + 70 = 305, over the channel panel.
const sFormRowTable kButtonTable = Table("MIDI Buttons", "cUICommonTr", kButtonRows);
// The form's object hears the manager's applied channel both ways, and passes the off-node MIDI setting on without
// giving its own value at once.
const sFormRow kLinkRows[] = {
    LinkRow("mAppliedChannelLink", nullptr, cMIDIForm::kObjectName, cMIDIForm::P_APPLIED_CHANNEL,
            cMIDIForm::kManagerName, cMIDIForm::P_APPLIED_CHANNEL, FORM_LINK_BOTH_WAYS),
    LinkRow("mOffNodeLink", nullptr, cMIDIForm::kObjectName, cMIDIForm::P_OFF_NODE_MIDI, cMIDIForm::kManagerName,
            cMIDIForm::P_OFF_NODE_MIDI, FORM_LINK_ONE_WAY_NO_VALUE),
};
const sFormRowTable kLinkTable = Table("MIDI Links", "cUICommonTr", kLinkRows);
} // namespace

cMIDIForm::cMIDIForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , cNetObject(kObjectName, 3)
{
    setObjectName(QStringLiteral("cMIDIForm"));
    resize(kWidth, kHeight);
    SetHelpTag(QStringLiteral("MIDI"));

    sFormRowContext context = FormRow::OnScreen(holder);
    mRows = new cFormRows(kTable, this, context);
    mButtonRows = new cFormRows(kButtonTable, this, context);
    // The buttons are raised above the channel panel, which was made before them.
    GetApplyButton()->raise();
    GetCancelButton()->raise();
    mRows->Get<cStyledPanel>("mMIDIControlsPanel")
        ->SetTitle(tr("MIDI Controls"), kTitleHeight, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);

    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cMIDIForm::ApplyPressed);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cMIDIForm::CancelPressed);
    // Connected before the EmitDirty below, which finds both numbers 0 and so starts the page with
    // both buttons disabled. Later signals may come from the dispatch thread; Qt's automatic
    // connection then queues the call to the GUI thread, where widgets have to be changed.
    connect(this, &cMIDIForm::IsDirty, GetApplyButton(), &QWidget::setEnabled);
    connect(this, &cMIDIForm::IsDirty, GetCancelButton(), &QWidget::setEnabled);
    EmitDirty();

    // The permission covers the channel field, Apply and Cancel; the transport keys get no blocker
    // here.
    mChannelBlocker = new cPermissionBlockingWidget(mRows->Widget("mMIDIChannelTextField"), this, kControlSetup);
    new cPermissionBlockingWidget(GetApplyButton(), this, kControlSetup);
    new cPermissionBlockingWidget(GetCancelButton(), this, kControlSetup);

    // Made last, so that the field, the buttons and their connections exist before the links can
    // bring in a message.
    new cFormRows(kLinkTable, this, context);
}

cMIDIForm::~cMIDIForm()
{
    // Unregistering has to happen in this body. Left to a base class destructor, it would come
    // after the form's own handlers and channel numbers are gone.
    cRegistryLocker lock;
    Unregister();
}

cValueWidget* cMIDIForm::GetChannelField() const
{
    return mRows->Get<cValueWidget>("mMIDIChannelValue");
}

cSwitchWidget* cMIDIForm::GetApplyButton() const
{
    return mButtonRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cMIDIForm::GetCancelButton() const
{
    return mButtonRows->Get<cSwitchWidget>("mCancelButton");
}

// The parameter is the index into kTransportKeys: 3 gives the fast forward key. Anything outside 0
// to 5 is logged and gives null, so the caller has to check the result.
cSwitchWidget* cMIDIForm::GetTransportButton(int parameter) const
{
    if (parameter < 0 || parameter >= static_cast<int>(std::size(kTransportKeys)))
    {
        LOG_ERROR("No MIDI transport key for parameter %d", parameter);
        return nullptr;
    }
    return mRows->Get<cSwitchWidget>(kTransportKeys[parameter]);
}

void cMIDIForm::EntrypointMessage(cKivNetMessage* message)
{
    // The message's method holds the number of the form's own parameter that it is meant for. What
    // is none of the three goes to the base class.
    switch (message->mMethod)
    {
    case P_PENDING_CHANNEL:
        NewCCMidiChannelNumber(message);
        return;
    case P_APPLIED_CHANNEL:
        NewAppliedChannel(message);
        return;
    case P_OFF_NODE_MIDI:
        LOG_ERROR("M_MIDI_FORM_OFF_NODE_MESSAGE not implemented");
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cMIDIForm::NewCCMidiChannelNumber(const cKivNetMessage* message)
{
    // The field sends its value as a 16-bit word, hence two bytes; the manager's channel in
    // NewAppliedChannel is a single byte.
    if (!RequireLength(message, 2))
    {
        return;
    }
    const UWORD channel = message->GetUWORD(0);
    // Tested before the subtraction, since 0 - 1 stored in a UBYTE would become 255.
    if (channel < 1 || channel > 16)
    {
        LOG_ERROR("MIDI channel out of range");
        return;
    }
    // A 16 in the field is kept as 15. Nothing is sent on to the manager until Apply.
    mPending = static_cast<UBYTE>(channel - 1);
    EmitDirty();
}

void cMIDIForm::NewAppliedChannel(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE channel = message->GetUBYTE(0);
    if (channel > 15)
    {
        LOG_ERROR("MIDI channel out of range");
        return;
    }
    // The manager's value replaces an edit in progress: both numbers take it, so the page is no
    // longer dirty. A 9 from the manager puts 10 in the field.
    mApplied = channel;
    mPending = channel;
    InformOwnUWORD(P_PENDING_CHANNEL, static_cast<UWORD>(channel + 1));
    EmitDirty();
}

void cMIDIForm::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // A new listener to the pending channel gets the current value at once, in the field's own
    // form: a stored 0 goes out as 1 in two bytes.
    if (parameter != P_PENDING_CHANNEL)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(static_cast<UWORD>(mPending + 1), 0);
    SendControlMessage(connectionId, handle, method, 2);
}

void cMIDIForm::ApplyPressed()
{
    {
        // Held over both the change and its sending. The inner block ends it before EmitDirty, so
        // slots connected to IsDirty do not run with this lock held.
        cRegistryLocker lock;
        // The explicit load is needed because one atomic cannot be assigned to another.
        mApplied = mPending.load();
        InformOwnUBYTE(P_APPLIED_CHANNEL, mApplied);
    }
    EmitDirty();
}

void cMIDIForm::CancelPressed()
{
    {
        cRegistryLocker lock;
        // The field still shows the rejected edit, so it has to be told the old channel. The
        // applied number is unchanged, and the manager hears nothing.
        mPending = mApplied.load();
        InformOwnUWORD(P_PENDING_CHANNEL, static_cast<UWORD>(mPending + 1));
    }
    EmitDirty();
}
