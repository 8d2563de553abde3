/*
 * Shows where the selected channel's insert send and return are patched, and lets the user pick
 * other places. Two lists choose the kind of place and three value fields choose a number within
 * it. ChangeChannel stores the channel's audio points, CancelPressed loads them into the controls,
 * and Choose runs the list handlers, which swap label tables, socket lists and visible rows before
 * a number is selected. A number is an index into the current socket list, so list, labels and
 * range must change together. mBusy brackets these nested changes, and the Apply and Cancel
 * buttons are recomputed once, when the outermost one ends.
 */
#include "Oru-Core/TouchScreen/Processing/InsertForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/InsertPoints.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <QSignalBlocker>

using namespace InsertPoints;

namespace
{
using namespace FormRow;

// The switches bind to the channel selector and not to a particular channel, so ChangeChannel has
// no need to rebind them.
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
// The selected channel's insert bypass (0 in, 1 bypassed) and operating level.
constexpr UWORD kInsertBypass = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_INSERT_1);
// Both level buttons are bound to this one parameter. The constructor inverts the display of the
// low one, so the two show opposite states.
constexpr UWORD kOperatingLevel = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_INSERT_2);
constexpr eUserPermissions kPatchbayPermission = static_cast<eUserPermissions>(31);

constexpr int kTextStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kHeadingStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kBypassedStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN;
constexpr int kDescriptionStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
constexpr UWORD kLeft = FORM_ROW_ALIGN_LEFT;
constexpr UWORD kKey = FORM_ROW_ONE_STATE;

// The position of an entry is the index the list reports, and the handlers compare it with the
// CHOICE_ constants, so the order must match them. The null pointer ends the list.
const char* const kSendChoices[] = {
    QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), QT_TRANSLATE_NOOP("cUICommonTr", "Output Sockets"),
    QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port Out"), QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"), nullptr};
// Keeps the same kinds in the same positions as the send list, because both handlers and
// ChoiceOfLocation share one set of CHOICE_ constants.
const char* const kReturnChoices[] = {
    QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), QT_TRANSLATE_NOOP("cUICommonTr", "Input Sockets"),
    QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port In"), QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"), nullptr};

// Links a switch both ways with the given channel selector parameter, so it shows the parameter as
// well as setting it.
constexpr sFormRowBinding SelectorSwitch(const char* driver, UWORD method)
{
    return {FORM_DRIVER_SWITCH, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0};
}
constexpr sFormRow BoundSwitch(const char* name, int x, int y, int width, int height, const char* label,
                               const char* driver, UWORD method)
{
    return {name, FORM_ROW_SWITCH, "mMainPanel", x, y, width, height, ROUNDED_GREEN_STYLE, label, nullptr, 0,
            SelectorSwitch(driver, method), nullptr};
}

// The page: the insert's state and level at the top, the send in the middle, the return below, Apply and Cancel
// at the top right. The headings are set in code, in the page's own context.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 510, 8),
    Text("mInsertLabel", "mMainPanel", 15, 20, 100, 22, kHeadingStyle, nullptr, kLeft),
    Text("mInsertBypassedLabel", "mMainPanel", 140, 20, 160, 22, kBypassedStyle, nullptr, kLeft),
    BoundSwitch("mInSwitch", 30, 50, 65, 40, QT_TRANSLATE_NOOP("cUICommonTr", "IN"), "Insert In Switch", kInsertBypass),
    Switch("mUnassignSwitch", "mMainPanel", 140, 55, 110, 30, LED_GREY_STYLE, QT_TRANSLATE_NOOP("cUICommonTr", "Unassign"), kKey),
    Text("mOperatingLevelLabel", "mMainPanel", 300, 20, 160, 22, kHeadingStyle, nullptr, kLeft),
    BoundSwitch("mOperatingLevelHighButton", 300, 50, 65, 40, QT_TRANSLATE_NOOP("cUICommonTr", "+4 dBU"), "Insert 4dBU Switch", kOperatingLevel),
    BoundSwitch("mOperatingLevelLowButton", 380, 50, 65, 40, QT_TRANSLATE_NOOP("cUICommonTr", "-10 dBV"), "Insert 10 dBV Switch", kOperatingLevel),
    // In the level buttons' place while the insert is unassigned, so the heading never stands over nothing.
    Text("mOperatingLevelUnassignedLabel", "mMainPanel", 300, 50, 145, 40, kDescriptionStyle,
         QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), kLeft),
    Text("mSendLabel", "mMainPanel", 15, 130, 60, 22, kHeadingStyle, nullptr, kLeft),
    ListSelection("mSendTargetSelect", "mMainPanel", 15, 190, 186, 40, kTextStyle, kSendChoices, 0,
                  EncoderList("Insert Send Target Select Driver", false)),
    Value("mSendLeftSocketValue", "mMainPanel", 300, 190, 80, 40, kValueStyle, FORM_ROW_FIXED_SIZE),
    Value("mSendRightSocketValue", "mMainPanel", 540, 190, 80, 40, kValueStyle, FORM_ROW_FIXED_SIZE),
    Text("mSendLeftSocketLabel", "mMainPanel", 300, 168, 80, 22, kTextStyle, nullptr),
    Text("mSendRightSocketLabel", "mMainPanel", 535, 168, 90, 22, kTextStyle, nullptr),
    Text("mSendLeftSocketDescription", "mMainPanel", 300, 234, 80, 15, kDescriptionStyle, nullptr),
    Text("mSendRightSocketDescription", "mMainPanel", 540, 234, 80, 15, kDescriptionStyle, nullptr),
    Text("mSendLeftSameAsRightLabel", "mMainPanel", 627, 190, 80, 40, kBypassedStyle, nullptr,
         UWORD(kLeft | FORM_ROW_HIDDEN)),
    Text("mSendLeftDescription", "mMainPanel", 220, 270, 240, 22, kDescriptionStyle, nullptr),
    Text("mSendRightDescription", "mMainPanel", 460, 270, 240, 22, kDescriptionStyle, nullptr),
    Text("mSendLeftSecondDescription", "mMainPanel", 220, 290, 240, 22, kDescriptionStyle, nullptr,
         FORM_ROW_HIDDEN),
    Text("mReturnLabel", "mMainPanel", 15, 320, 60, 22, kHeadingStyle, nullptr, kLeft),
    ListSelection("mReturnSourceSelect", "mMainPanel", 15, 380, 186, 40, kTextStyle, kReturnChoices, 0,
                  EncoderList("Insert Return Source Select Driver", false)),
    Value("mReturnSocketValue", "mMainPanel", 300, 380, 80, 40, kValueStyle, FORM_ROW_FIXED_SIZE),
    Text("mReturnSocketLabel", "mMainPanel", 300, 358, 80, 22, kTextStyle, nullptr),
    Text("mReturnSocketDescription", "mMainPanel", 300, 424, 80, 15, kDescriptionStyle, nullptr),
    Text("mReturnDescription", "mMainPanel", 205, 460, 270, 22, kDescriptionStyle, nullptr),
    Text("mReturnSecondDescription", "mMainPanel", 205, 480, 270, 22, kDescriptionStyle, nullptr),
    Switch("mApplyButton", "mMainPanel", 660, 30, 100, 30, LED_GREEN_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Apply"), UWORD(kKey | FORM_ROW_DISABLED)),
    Switch("mCancelButton", "mMainPanel", 660, 70, 100, 30, LED_RED_STYLE, QT_TRANSLATE_NOOP("cUICommonTr", "Cancel"),
           UWORD(kKey | FORM_ROW_DISABLED)),
};
const sFormRowTable kTable = Table("Insert Page", "cUICommonTr", kRows);

} // namespace

// The order matters: the rows come first because the later steps look widgets up in them, then the
// drivers, because loading a channel writes to the value representers, and the channel last.
// Without a holder the page is still built, but it follows no channel.
cInsertForm::cInsertForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("Insert"));
    setObjectName(QStringLiteral("cInsertForm"));
    resize(790, 510);
    mSendSockets = InsertSockets(mHolder, true);
    mReturnSockets = mSendSockets;
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
    mRows = new cFormRows(kTable, this, context);

    if (auto* panel = mRows->Get<cStyledPanel>("mMainPanel"))
    {
        panel->SetTitle(QString(), 0, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    }
    SetRowText("mInsertLabel", tr("Insert (pre-EQ)"));
    SetRowText("mOperatingLevelLabel", tr("Operating Level"));
    SetRowText("mSendLabel", tr("Send"));
    SetRowText("mReturnLabel", tr("Return"));
    SetRowText("mSendRightSocketLabel", cUICommonTr::tr("Right Socket"));
    SetRowText("mSendLeftSameAsRightLabel", tr("Same as Left"));
    // Lit while the insert is in, and "-10 dBV" lit while the level is 0.
    for (const char* name : {"mInSwitch", "mOperatingLevelLowButton"})
    {
        if (cSwitchWidget* button = GetSwitch(name))
        {
            button->SetInvertedDisplay(true);
        }
    }
    if (cSwitchWidget* apply = GetSwitch("mApplyButton"))
    {
        connect(apply, &cSwitchWidget::Released, this, &cInsertForm::ApplyPressed);
    }
    if (cSwitchWidget* cancel = GetSwitch("mCancelButton"))
    {
        connect(cancel, &cSwitchWidget::Released, this, &cInsertForm::CancelPressed);
    }
    if (cSwitchWidget* in = GetSwitch("mInSwitch"))
    {
        connect(in, &cSwitchWidget::StateChangedSignal, this, &cInsertForm::InsertInStateChanged);
    }
    mUnassignPopup = new cPopupMessage(this, tr("Unassign?"), tr("Unassign insert.\nContinue?"),
                                       PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true, true);
    if (cSwitchWidget* unassign = GetSwitch("mUnassignSwitch"))
    {
        connect(unassign, &cSwitchWidget::Released, this, &cInsertForm::UnassignPressed);
    }
    MakeDrivers();
    mGuard = new cPermissionBlockingWidget(Widget("mMainPanel"), this, kPatchbayPermission);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cInsertForm::ChangeChannel);
        // The signal reports only later changes, so the channel already selected is loaded by
        // hand.
        ChangeChannel(holder->GetSelectedChannel());
    }
}

// The widgets, wrappers, representers and the popup go with their parents.
cInsertForm::~cInsertForm() = default;

// Connects the two lists to their handlers and gives each of the three value fields a representer,
// which turns an index into label text. Both parts run from small tables, so a new field needs one
// more entry and a member to hold its representer.
void cInsertForm::MakeDrivers()
{
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    const struct
    {
        const char* mName;
        const char* mHelp;
        void (cInsertForm::*mSlot)(int);
    } selectors[] = {
        {"mSendTargetSelect", "InsertSendTargetSelect", &cInsertForm::SendTargetSelectChanged},
        {"mReturnSourceSelect", "InsertReturnSourceSelect", &cInsertForm::ReturnSourceSelectChanged},
    };
    for (const auto& selector : selectors)
    {
        auto* select = mRows->Get<cListSelectionWidget>(selector.mName);
        if (!select)
        {
            continue;
        }
        if (cListSelectionPopup* popup = select->GetPopup())
        {
            popup->SetHelpTag(QString::fromLatin1(selector.mHelp));
        }
        // Set before the connection is made, so the handler does not run while the representers
        // are still null.
        select->SetCurrentIndex(CHOICE_UNASSIGNED);
        connect(select, &cListSelectionWidget::CurrentIndexChanged, this, selector.mSlot);
    }
    // The representers are given the addresses of these two member tables. The list handlers later
    // refill the members in place and pass the same addresses again, so the tables must live as
    // long as the representers.
    mSendTable = LabelsOf(cOruUIUtility::GetNumberLabels());
    mReturnTable = mSendTable;
    const struct
    {
        const char* mName;
        const char* mDriver;
        sLabelTable* mTable;
        cUserControlDataRepresenter** mRepresenter;
        void (cInsertForm::*mSlot)(QString);
    } values[] = {
        {"mSendLeftSocketValue", "Insert Send Left Socket Driver", &mSendTable, &mSendLeft,
         &cInsertForm::SendLeftSocketViewChanged},
        {"mSendRightSocketValue", "Insert Send Right Socket Driver", &mSendTable, &mSendRight,
         &cInsertForm::SendRightSocketViewChanged},
        {"mReturnSocketValue", "Insert Return Socket Driver", &mReturnTable, &mReturn,
         &cInsertForm::ReturnSocketViewChanged},
    };
    for (const auto& value : values)
    {
        cValueWidget* field = GetValue(value.mName);
        // A field that is not found leaves its representer null, which is why the code that uses
        // mSendLeft, mSendRight and mReturn tests them first.
        if (!field)
        {
            continue;
        }
        *value.mRepresenter =
            new cUserControlDataRepresenter(field, value.mDriver, value.mTable, manager, LINEAR, 0);
        field->ConnectTextToDriver((*value.mRepresenter)->GetDriverQObject());
        connect(*value.mRepresenter, &cUserControlDataRepresenter::TextChanged, this, value.mSlot);
    }
}

// Returns null while the rows do not exist, as do the typed getters below, so callers test the
// result instead of relying on the order of construction.
QWidget* cInsertForm::Widget(const char* name) const
{
    return mRows ? mRows->Widget(name) : nullptr;
}

cSwitchWidget* cInsertForm::GetSwitch(const char* name) const
{
    return mRows ? mRows->Get<cSwitchWidget>(name) : nullptr;
}

cValueWidget* cInsertForm::GetValue(const char* name) const
{
    return mRows ? mRows->Get<cValueWidget>(name) : nullptr;
}

cTextDisplay* cInsertForm::GetText(const char* name) const
{
    return mRows ? mRows->Get<cTextDisplay>(name) : nullptr;
}

cListSelectionWidget* cInsertForm::GetSendSelect() const
{
    return mRows ? mRows->Get<cListSelectionWidget>("mSendTargetSelect") : nullptr;
}

cListSelectionWidget* cInsertForm::GetReturnSelect() const
{
    return mRows ? mRows->Get<cListSelectionWidget>("mReturnSourceSelect") : nullptr;
}

void cInsertForm::ShowRow(const char* name, bool shown) const
{
    if (QWidget* widget = Widget(name))
    {
        widget->setVisible(shown);
    }
}

// Does nothing if the row is not a text display, so captions can be set without a test at each
// call.
void cInsertForm::SetRowText(const char* name, const QString& text) const
{
    if (cTextDisplay* display = GetText(name))
    {
        display->SetText(text);
    }
}

// Without a list the send counts as unassigned, so the pairing test in ReturnSourceSelectChanged
// still has a valid value to compare.
int cInsertForm::SendChoice() const
{
    cListSelectionWidget* select = GetSendSelect();
    return select ? select->GetCurrentIndex() : CHOICE_UNASSIGNED;
}

int cInsertForm::ReturnChoice() const
{
    cListSelectionWidget* select = GetReturnSelect();
    return select ? select->GetCurrentIndex() : CHOICE_UNASSIGNED;
}

// Sets a list from code and runs its handler directly. With the signal blocked, the handler runs
// once here whether or not the index changed. That matters on a reload: the same choice may need
// other labels and rows, for instance when a mono channel gives way to a stereo one. A select that
// is not the send list is taken to be the return list.
void cInsertForm::Choose(cListSelectionWidget* select, int index)
{
    if (!select)
    {
        return;
    }
    {
        // The inner scope ends the blocking before the handler runs.
        const QSignalBlocker blocker(select);
        select->SetCurrentIndex(index);
    }
    if (select == GetSendSelect())
    {
        SendTargetSelectChanged(index);
    }
    else
    {
        ReturnSourceSelectChanged(index);
    }
}

// True only while the external controller manager's connected widget is this value field. A
// missing holder, manager or field gives false.
bool cInsertForm::IsAttached(const char* valueName) const
{
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    QWidget* value = Widget(valueName);
    return manager && value && manager->GetConnectedWidget() == value;
}

// The receive point that stands for "no target", or null if there is no point manager.
cAudioRecievePoint* cInsertForm::UnassignedTarget() const
{
    cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
    return points ? points->GetRecievePoint(INVALID_TARGET, 0) : nullptr;
}

// The muted channel's send point stands for "no source". ChangeChannel also uses it as the right
// send of a channel without a stereo partner.
cAudioSendPoint* cInsertForm::UnassignedSource() const
{
    cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
    return points ? points->GetSendPoint(SOURCE_MUTED_CHANNEL, 0) : nullptr;
}

// Opens an update and tells the caller whether it is the outermost one. The result must be handed
// to EndUpdate on every way out: a nested call gets false, so its EndUpdate leaves the flag alone.
bool cInsertForm::BeginUpdate()
{
    const bool started = !mBusy;
    mBusy = true;
    return started;
}

// Only the outermost update clears the flag, so that the signals an inner change raises do not recompute the
// buttons half way.
void cInsertForm::EndUpdate(bool started)
{
    if (started)
    {
        // Cleared before the buttons are recomputed, so that UpdateApplyCancel runs with the page
        // no longer marked busy.
        mBusy = false;
        UpdateApplyCancel();
    }
}

// Connects or disconnects the patch signals of the current channel. The stereo partner is followed
// for its send only, since the page has a right send field but a single return, taken from the
// channel itself. Both directions work on mChannel, so the old channel must be disconnected before
// that member is replaced.
void cInsertForm::ConnectChannel(bool connecting)
{
    if (!mChannel)
    {
        return;
    }
    cChannel* partner = mChannel->GetStereoPartner();
    if (connecting)
    {
        connect(mChannel, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
        connect(mChannel, &cChannel::InsertReturnRecievePointUpdated, this, &cInsertForm::RecievePointUpdated);
        if (partner)
        {
            connect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
        }
        return;
    }
    disconnect(mChannel, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
    disconnect(mChannel, &cChannel::InsertReturnRecievePointUpdated, this, &cInsertForm::RecievePointUpdated);
    if (partner)
    {
        disconnect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
    }
}

// Accepts input and mix channels. For null or another kind the page stays on the channel it had,
// with its connections intact.
void cInsertForm::ChangeChannel(cChannel* channel)
{
    if (!channel || (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    ConnectChannel(false);
    mChannel = channel;
    // Marks the page busy directly, so the BeginUpdate inside CancelPressed returns false and does
    // not end the update early. EndUpdate(true) at the bottom closes it once the assigned controls
    // are right too.
    mBusy = true;
    // The points are stored before CancelPressed, which reads them to fill the controls.
    mLeftSendPoint = channel->GetInsertSendPoint();
    mReturnPoint = channel->GetInsertReturnPoint();
    cChannel* partner = channel->GetStereoPartner();
    mRightSendPoint = partner ? partner->GetInsertSendPoint() : UnassignedSource();
    ConnectChannel(true);
    CancelPressed();
    UpdateAssignedControls();
    EndUpdate(true);
}

// A send can change on either side of a stereo pair, so both channels are accepted. The controls
// are reloaded from the points, which also drops choices that were made on the page but not yet
// applied.
void cInsertForm::SendPointUpdated(cChannel* channel)
{
    if (!mChannel || (channel != mChannel && channel != mChannel->GetStereoPartner()))
    {
        return;
    }
    const bool started = BeginUpdate();
    CancelPressed();
    UpdateAssignedControls();
    EndUpdate(started);
}

// Only the channel's own return is shown, so a signal for the partner is ignored here, unlike in
// SendPointUpdated.
void cInsertForm::RecievePointUpdated(cChannel* channel)
{
    if (!mChannel || channel != mChannel)
    {
        return;
    }
    const bool started = BeginUpdate();
    CancelPressed();
    UpdateAssignedControls();
    EndUpdate(started);
}

// The insert counts as assigned as soon as one end is patched: with only the return connected, the
// IN switch and the level buttons already appear and Unassign is enabled. The right send counts
// only for a stereo channel.
void cInsertForm::UpdateAssignedControls()
{
    const bool assigned = IsReal(FirstFed(mLeftSendPoint)) || (IsStereo() && IsReal(FirstFed(mRightSendPoint))) ||
                          (mReturnPoint && IsReal(mReturnPoint->GetSendPoint()));
    for (const char* name : {"mInsertBypassedLabel", "mInSwitch", "mOperatingLevelHighButton", "mOperatingLevelLowButton"})
    {
        ShowRow(name, assigned);
    }
    ShowRow("mOperatingLevelUnassignedLabel", !assigned);
    if (QWidget* unassign = Widget("mUnassignSwitch"))
    {
        unassign->setEnabled(assigned);
    }
}

// Puts the controls back to the actual patch. Besides serving the Cancel button it is the common
// reload step for a new channel and for patch changes, so it must not assume that the user pressed
// anything.
void cInsertForm::CancelPressed()
{
    const bool started = BeginUpdate();
    DisconnectValueWidgets();
    UpdateToSendPoint();
    UpdateToRecievePoint();
    EndUpdate(started);
}

// Asks the three value fields to give up their connection before CancelPressed writes new numbers
// into them.
void cInsertForm::DisconnectValueWidgets()
{
    for (const char* name : {"mSendLeftSocketValue", "mSendRightSocketValue", "mReturnSocketValue"})
    {
        if (cValueWidget* value = GetValue(name))
        {
            value->PublicRequestDisconnection();
        }
    }
}

// Loads the send side from the point it feeds. In each branch the list is chosen first and the
// number second, because Choose installs the label table and range that the number is selected
// from; the other way round, the number would be set against the old table and then be overtaken
// by the new one.
void cInsertForm::UpdateToSendPoint()
{
    const bool started = BeginUpdate();
    cAudioRecievePoint* target = FirstFed(mLeftSendPoint);
    if (!IsReal(target))
    {
        Choose(GetSendSelect(), CHOICE_UNASSIGNED);
        if (mSendLeft)
        {
            mSendLeft->SetSelectedData(0);
        }
        if (IsStereo() && mSendRight)
        {
            mSendRight->SetSelectedData(0);
        }
    }
    else if (cFXUnit* unit = UnitOf(target))
    {
        // A rack effect needs one number, the unit index, so the right field is left alone; the
        // handler hides it for this choice.
        Choose(GetSendSelect(), CHOICE_RACK_FX);
        if (mSendLeft)
        {
            mSendLeft->SetSelectedData(unit->GetUnitIndex());
        }
    }
    else if (cSocket* socket = SocketOf(target))
    {
        // A negative result means that the socket's location has no entry in the list, and the
        // list then keeps its present choice.
        const int choice = ChoiceOfLocation(socket);
        if (choice >= 0)
        {
            Choose(GetSendSelect(), choice);
        }
        // Looked up after Choose, which replaces mSendSockets with the sockets of the chosen kind.
        // If the target is the third I/O port socket in that list, the index is 2.
        const int index = mSendSockets.indexOf(socket);
        if (mSendLeft)
        {
            if (index >= 0)
            {
                mSendLeft->SetSelectedData(static_cast<UWORD>(index));
            }
            else
            {
                // The target is not in the current list, so the field falls back to its lowest
                // entry and does not keep a number left from another channel.
                mSendLeft->SelectLowest();
            }
        }
        if (IsStereo() && mSendRight)
        {
            // The right side has its own target and is looked up separately in the same list. A
            // target that is not found gives -1, which is replaced by 0 before the cast to an
            // unsigned number.
            const int right = mSendSockets.indexOf(SocketOf(FirstFed(mRightSendPoint)));
            mSendRight->SetSelectedData(static_cast<UWORD>(right >= 0 ? right : 0));
        }
    }
    else
    {
        LOG_ERROR("I don't think we should get this far.");
    }
    EndUpdate(started);
}

// The counterpart of UpdateToSendPoint for the source that feeds the return, with the same order
// of list first and number second. There is one value field even for a stereo channel.
void cInsertForm::UpdateToRecievePoint()
{
    const bool started = BeginUpdate();
    cAudioSendPoint* source = mReturnPoint ? mReturnPoint->GetSendPoint() : nullptr;
    if (!IsReal(source))
    {
        Choose(GetReturnSelect(), CHOICE_UNASSIGNED);
        if (mReturn)
        {
            mReturn->SetSelectedData(0);
        }
    }
    else if (cFXUnit* unit = UnitOf(source))
    {
        Choose(GetReturnSelect(), CHOICE_RACK_FX);
        if (mReturn)
        {
            mReturn->SetSelectedData(unit->GetUnitIndex());
        }
    }
    else if (cSocket* socket = SocketOf(source))
    {
        const int choice = ChoiceOfLocation(socket);
        if (choice >= 0)
        {
            Choose(GetReturnSelect(), choice);
        }
        const int index = mReturnSockets.indexOf(socket);
        // With a socket that is not in the list, the field keeps what the handler left in it;
        // there is no fallback as on the send side.
        if (mReturn && index >= 0)
        {
            mReturn->SetSelectedData(static_cast<UWORD>(index));
        }
    }
    else
    {
        LOG_ERROR("Unhandled cAudioSendPoint ParentType");
    }
    EndUpdate(started);
}

// Adapts the send side to the kind of target: it keeps the return list in step, shows the rows
// that apply, swaps the label table and, for sockets, the socket list, and hands the table to both
// representers. It runs from the list's signal and from Choose, and in both cases the list already
// stands at the new index.
void cInsertForm::SendTargetSelectChanged(int index)
{
    const bool started = BeginUpdate();
    // Rack FX is chosen for send and return together or for neither. Choosing it here while the
    // return is unassigned moves the return to Rack FX; the return's handler then finds the send
    // already there and stops, so the mutual calls end after one step. Leaving Rack FX sets the
    // other side to unassigned in the same way.
    if (index == CHOICE_RACK_FX && ReturnChoice() != CHOICE_RACK_FX)
    {
        Choose(GetReturnSelect(), CHOICE_RACK_FX);
    }
    else if (index != CHOICE_RACK_FX && ReturnChoice() == CHOICE_RACK_FX)
    {
        Choose(GetReturnSelect(), CHOICE_UNASSIGNED);
    }
    const bool sockets = index == CHOICE_SOCKETS || index == CHOICE_IO_PORT;
    const bool fx = index == CHOICE_RACK_FX;
    const bool stereo = IsStereo();
    QString caption;
    if (sockets)
    {
        caption = stereo ? cUICommonTr::tr("Left Socket") : cUICommonTr::tr("Socket");
    }
    else if (fx)
    {
        caption = cUICommonTr::tr("FX Unit");
    }
    SetRowText("mSendLeftSocketLabel", caption);
    ShowRow("mSendLeftSocketLabel", sockets || fx);
    ShowRow("mSendLeftSocketValue", sockets || fx);
    ShowRow("mSendLeftDescription", sockets || fx);
    ShowRow("mSendLeftSocketDescription", sockets);
    ShowRow("mSendLeftSecondDescription", fx);
    for (const char* name : {"mSendRightSocketLabel", "mSendRightSocketValue", "mSendRightDescription",
                             "mSendRightSocketDescription"})
    {
        // The right column applies only to a stereo channel on sockets. A rack effect is picked by
        // one unit number even in stereo.
        ShowRow(name, sockets && stereo);
    }
    switch (index)
    {
    case CHOICE_UNASSIGNED:
        mSendTable = LabelsOf(cOruUIUtility::GetNumberLabels());
        break;
    case CHOICE_SOCKETS:
        // List and labels are replaced together, because the number shown is a label but the
        // number used is an index into mSendSockets.
        mSendSockets = InsertSockets(mHolder, false);
        mSendTable = LabelsOf(cOruUIUtility::GetOutputSocketLabels());
        break;
    case CHOICE_IO_PORT:
        mSendSockets = SocketsOf(mHolder, SOCKET_LOCATION_IO_PORT, false);
        mSendTable = LabelsOf(cOruUIUtility::GetNumberLabels());
        break;
    case CHOICE_RACK_FX:
        // The values now count effect units, and mSendSockets keeps its former content, so an
        // index must not be used on that list while this choice stands.
        mSendTable = LabelsOf(cOruUIUtility::GetFXUnitNumberLabels());
        break;
    default:
        LOG_ERROR("Unhandled selection: %d", index);
        // Needed before the early return: if this call opened the update, the page would otherwise
        // stay busy and the buttons would no longer be recomputed.
        EndUpdate(started);
        return;
    }
    for (cUserControlDataRepresenter* value : {mSendLeft, mSendRight})
    {
        if (!value)
        {
            continue;
        }
        if (index == CHOICE_IO_PORT)
        {
            // The plain number labels are not tied to the size of the port, so the range is cut to
            // the list: 16 sockets give 0 to 15. An empty list gives 0, since size minus one would
            // be -1 and turn into a very large unsigned number.
            const UWORD last = static_cast<UWORD>(mSendSockets.isEmpty() ? 0 : mSendSockets.size() - 1);
            value->SetDataWithRange(&mSendTable, 0, last, 0);
        }
        else
        {
            value->SetData(&mSendTable);
        }
    }
    EndUpdate(started);
}

// Does for the return what SendTargetSelectChanged does for the send, including the Rack FX
// pairing. The difference is in stereo: one field stands for the pair, so the labels name pairs
// and the port's range is shorter.
void cInsertForm::ReturnSourceSelectChanged(int index)
{
    const bool started = BeginUpdate();
    if (index == CHOICE_RACK_FX && SendChoice() != CHOICE_RACK_FX)
    {
        Choose(GetSendSelect(), CHOICE_RACK_FX);
    }
    else if (index != CHOICE_RACK_FX && SendChoice() == CHOICE_RACK_FX)
    {
        Choose(GetSendSelect(), CHOICE_UNASSIGNED);
    }
    const bool stereo = IsStereo();
    const bool shown = index == CHOICE_SOCKETS || index == CHOICE_IO_PORT || index == CHOICE_RACK_FX;
    SetRowText("mReturnSocketLabel",
               index == CHOICE_RACK_FX ? cUICommonTr::tr("FX Unit") : cUICommonTr::tr("Socket"));
    ShowRow("mReturnSocketLabel", shown);
    ShowRow("mReturnSocketValue", shown);
    ShowRow("mReturnDescription", shown);
    ShowRow("mReturnSocketDescription", shown && index != CHOICE_RACK_FX);
    // The second line is used for a rack effect, and for sockets only when the channel is stereo.
    ShowRow("mReturnSecondDescription", index == CHOICE_RACK_FX || (shown && stereo));
    switch (index)
    {
    case CHOICE_UNASSIGNED:
        mReturnTable = LabelsOf(stereo ? cOruUIUtility::GetStereoPairLabels() : cOruUIUtility::GetNumberLabels());
        if (mReturn)
        {
            // The field is hidden for this choice. The small range still contains 0, the number
            // UpdateToRecievePoint selects when nothing is patched.
            mReturn->SetDataWithRange(&mReturnTable, 0, 1, 0);
        }
        break;
    case CHOICE_SOCKETS:
        // Fetched anew on each choice, so that the lookup in UpdateToRecievePoint works on the
        // list that belongs to this kind of source.
        mReturnSockets = InsertSockets(mHolder, true);
        mReturnTable = LabelsOf(stereo ? cOruUIUtility::GetStereoInputSocketLabels()
                                       : cOruUIUtility::GetInputSocketLabels());
        if (mReturn)
        {
            mReturn->SetData(&mReturnTable);
        }
        break;
    case CHOICE_IO_PORT:
    {
        mReturnSockets = SocketsOf(mHolder, SOCKET_LOCATION_IO_PORT, true);
        mReturnTable = LabelsOf(stereo ? cOruUIUtility::GetStereoPairLabels() : cOruUIUtility::GetNumberLabels());
        // In stereo the index names the first socket of a pair, so the last one usable is one
        // lower: 16 sockets allow 0 to 15 in mono and 0 to 14 in stereo. With too few sockets the
        // result can be negative, and it is raised to 0 before the cast.
        const int last = mReturnSockets.size() - (stereo ? 2 : 1);
        if (mReturn)
        {
            mReturn->SetDataWithRange(&mReturnTable, 0, static_cast<UWORD>(last > 0 ? last : 0), 0);
        }
        break;
    }
    case CHOICE_RACK_FX:
        mReturnTable = LabelsOf(cOruUIUtility::GetFXUnitNumberLabels());
        if (mReturn)
        {
            mReturn->SetData(&mReturnTable);
        }
        break;
    default:
        // An unknown index leaves table and range as they were, and control still reaches
        // EndUpdate below.
        LOG_ERROR("Unhandled source type selection");
        break;
    }
    EndUpdate(started);
}

