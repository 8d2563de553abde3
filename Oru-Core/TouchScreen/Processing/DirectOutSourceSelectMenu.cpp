/*
 * Builds a small form for choosing the tap point of the direct outputs, and passes that choice
 * between a list on screen and a network parameter. A user's pick runs from the list's signal
 * through SourcePointComboChanged, which checks the permission and informs the network. A value
 * from the network runs through EntrypointMessage, a posted call and ShowSourcePoint back into the
 * list. Both paths meet at mHeldPoint, which must be set before the list is moved, because the
 * list's signal is judged against it. The two follow switches need no code here beyond their rows.
 */
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

namespace
{
// The tap points of the input's chain the list offers, in its order ("Post Limiter", 6, is not one of them).
const char* const kSourceNames[] = {
    QT_TRANSLATE_NOOP("Audio Source Points", "Post PreAmp"),  QT_TRANSLATE_NOOP("Audio Source Points", "Post HPF"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post Gate"),    QT_TRANSLATE_NOOP("Audio Source Points", "Post Ins Ret"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post PEQ"),     QT_TRANSLATE_NOOP("Audio Source Points", "Post Comp"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post Delay"),
};
// Runs parallel to kSourceNames, so both tables must keep the same order and length. Entry 5
// stands for point 5, but entry 6 stands for point 7, so an entry number must not be sent as a
// point.
const int kSourcePoints[cDirectOutSourceSelectMenu::kEntries] = {0, 1, 2, 3, 4, 5, 7};

constexpr const char* kTarget = ObjectNameFormat(OBJECT_GLOBAL_DIRECT_OUTPUTS);
constexpr UWORD kFollowFader = sDirectOutputGlobalParameters::P_FOLLOW_FADER;
constexpr UWORD kFollowMute = sDirectOutputGlobalParameters::P_FOLLOW_MUTE;
// Audio Settings.
const auto kAudioSettingsPermission = static_cast<eUserPermissions>(0);

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

// Shared by the two follow switches, which differ only in their driver name and the parameter they
// link to.
#define FOLLOW_SWITCH(driver, parameter)                                                                           \
    {FORM_DRIVER_SWITCH, driver, kTarget, parameter, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}
const sFormRow kRows[] = {
    {"mSourcesCombo", FORM_ROW_LABELLED, nullptr, 30, 30, 211, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cDirectOutSourceSelectMenu", "Global Direct Output Source"), nullptr, 0, {}, nullptr},
    // The touch-and-turn control scrolls the list; the menu itself carries the chosen point.
    {"mSources", FORM_ROW_LIST_SELECTION, "mSourcesCombo", 0, 0, 211, 25, kLabelStyle, nullptr, nullptr, 0,
     {FORM_DRIVER_LIST, "Direct Out Source List", nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0}, nullptr},
    {"mFollowFaderButton", FORM_ROW_SWITCH, nullptr, 30, 110, 100, 35, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cDirectOutSourceSelectMenu", "Follow Fader"), nullptr, 0,
     FOLLOW_SWITCH("Direct Out Follow Fader Switch", kFollowFader), nullptr},
    {"mFollowMuteButton", FORM_ROW_SWITCH, nullptr, 140, 110, 100, 35, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cDirectOutSourceSelectMenu", "Follow Mute"), nullptr, 0,
     FOLLOW_SWITCH("Direct Out Follow Mute Switch", kFollowMute), nullptr},
};
#undef FOLLOW_SWITCH
// The row count is taken from the array, so adding a row needs no change here.
const sFormRowTable kTable = {"Direct Out Source Menu", "cDirectOutSourceSelectMenu", kRows,
                              sizeof kRows / sizeof kRows[0]};
// The menu's object and the global direct outputs hear each other's source point.
const sFormRow kLinkRows[] = {
    LinkRow("mSourcePointLink", nullptr, "Direct Out Source Menu", cDirectOutSourceSelectMenu::kSourcePoint, kTarget,
            cDirectOutSourceSelectMenu::kSourcePoint, FORM_LINK_BOTH_WAYS, true),
};
// The count is written out as 1, so a row added to kLinkRows stays unused until this number is
// raised too.
const sFormRowTable kLinkTable = {"Direct Out Source Menu Links", "cDirectOutSourceSelectMenu", kLinkRows, 1};
} // namespace

cDirectOutSourceSelectMenu::cDirectOutSourceSelectMenu(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , cNetObject("Direct Out Source Menu", 1)
    , mHolder(holder)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cDirectOutSourceSelectMenu"));
    }
    resize(270, 173);
    setWindowTitle(QString());
    const QByteArray prefix = ChannelModelUnitPrefix();
    sFormRowContext context = FormRow::OnScreen(mHolder, prefix);
    // The getters look widgets up through mRows, so it has to exist before GetSourceList is
    // called.
    mRows = new cFormRows(kTable, this, context);
    if (cListSelectionWidget* list = GetSourceList())
    {
        // The texts are translated once, as the list is filled, while the refresh is left to the
        // single UpdateList after the loop.
        for (int entry = 0; entry < kEntries; ++entry)
        {
            list->AddItemNoRefresh(EntryText(entry), true);
        }
        list->UpdateList();
        connect(list, &cListSelectionWidget::CurrentIndexChanged, this,
                &cDirectOutSourceSelectMenu::SourcePointComboChanged);
        // Set ahead of the selection, so that a signal raised by SetCurrentIndex finds point 0
        // already held and passes the permission check even with no user logged in.
        mHeldPoint = SourcePointOfEntry(0);
        list->SetCurrentIndex(0);
    }
    // The links are made only after the list has its first entry, so choosing entry 0 above
    // happens before any link to the global direct outputs exists.
    new cFormRows(kLinkTable, this, context);
    // Created after the rows, since Qt stacks a newer child widget above its older siblings and
    // the blocker has to cover them.
    mBlocker = new cPermissionBlockingWidget(this, kAudioSettingsPermission);
}

cDirectOutSourceSelectMenu::~cDirectOutSourceSelectMenu()
{
    // Done in the destructor's body, while the members that EntrypointMessage uses, such as
    // mPostedCalls, still exist.
    Unregister();
}

int cDirectOutSourceSelectMenu::SourcePointOfEntry(int entry)
{
    return entry >= 0 && entry < kEntries ? kSourcePoints[entry] : -1;
}

// Translates on each call with the translators installed at that moment. The list keeps the texts
// it was given in the constructor.
QString cDirectOutSourceSelectMenu::EntryText(int entry)
{
    return entry >= 0 && entry < kEntries ? QCoreApplication::translate("Audio Source Points", kSourceNames[entry])
                                          : QString();
}

// Searches the table in reverse: point 7 gives entry 6, while point 6 matches nothing and gives
// -1.
int cDirectOutSourceSelectMenu::EntryOfSourcePoint(int point)
{
    for (int entry = 0; entry < kEntries; ++entry)
    {
        if (kSourcePoints[entry] == point)
        {
            return entry;
        }
    }
    return -1;
}

cListSelectionWidget* cDirectOutSourceSelectMenu::GetSourceList() const
{
    return mRows->Get<cListSelectionWidget>("mSources");
}

cSwitchWidget* cDirectOutSourceSelectMenu::GetFollowFaderButton() const
{
    return mRows->Get<cSwitchWidget>("mFollowFaderButton");
}

cSwitchWidget* cDirectOutSourceSelectMenu::GetFollowMuteButton() const
{
    return mRows->Get<cSwitchWidget>("mFollowMuteButton");
}

QString cDirectOutSourceSelectMenu::GetSourceText() const
{
    cListSelectionWidget* list = GetSourceList();
    return list ? list->GetSelectedItemText() : QString();
}

// Applies a selection made in the list, whether by the user or by this class moving the list
// itself. It leaves mHeldPoint alone; after construction only ShowSourcePoint changes that.
void cDirectOutSourceSelectMenu::SourcePointComboChanged(int Index)
{
    const int point = SourcePointOfEntry(Index);
    if (point < 0)
    {
        LOG_ERROR("Direct output source entry %d out of range", Index);
        return;
    }
    // The list's popup may have been opened by a user who has gone, or lost the right, since.
    const cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr;
    // The held point passes without a permission, because that is what the list reports when it is
    // moved to show a known value. With no holder or no profile manager, any other point is
    // refused. For example, with point 2 held, picking entry 6 (point 7) without the right puts
    // the list back on entry 2, and the signal from that passes here.
    if (point != mHeldPoint && !(profiles && profiles->CurrentUserHasPermission(kAudioSettingsPermission)))
    {
        LOG_ERROR("Direct output source change refused: the logged-in user lacks permission %d",
                  static_cast<int>(kAudioSettingsPermission));
        const int held = EntryOfSourcePoint(mHeldPoint);
        if (held >= 0 && GetSourceList())
        {
            GetSourceList()->SetCurrentIndex(held);
        }
        return;
    }
    {
        // The inner block ends the lock before SourcePointChanged is emitted, so slots connected
        // to the signal do not run while the registry is held.
        cRegistryLocker lock;
        InformOwnUBYTE(kSourcePoint, static_cast<UBYTE>(point));
    }
    emit SourcePointChanged();
}

void cDirectOutSourceSelectMenu::ShowSourcePoint(int point)
{
    // Must come before the list moves. Otherwise a change heard from the network would look like a
    // user's pick of a new point and be refused when the user lacks the permission.
    mHeldPoint = point;
    const int entry = EntryOfSourcePoint(point);
    // A point the list does not offer, such as 6, is still held and signalled, but the list keeps
    // its present entry.
    if (entry >= 0 && GetSourceList())
    {
        GetSourceList()->SetCurrentIndex(entry);
    }
    emit SourcePointChanged();
}

void cDirectOutSourceSelectMenu::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kSourcePoint)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message too short to hold the byte is dropped: it neither changes the list nor reaches the
    // listeners.
    if (!RequireLength(message, 1))
    {
        return;
    }
    const int point = message->GetUBYTE(0);
    // The point is copied into the call, so nothing reads the message once this method has
    // returned. The listeners are informed straight away, without waiting for the list to change.
    mPostedCalls->Post([this, point] { ShowSourcePoint(point); });
    InformListeners(message);
}
