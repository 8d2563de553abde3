/*
 * Runs the ganging page, which has one tab and one driver per gang and loads one gang at a time
 * into the member and attribute editors. Edits stay in the editors until Apply hands them to the
 * current gang's driver; Cancel, or a message from the engine for that gang, loads the driver's
 * copy again. Whether something is unapplied is found by comparing edited with applied values, and
 * this decides the state of the buttons and whether a tab change first has to ask. The user's
 * permissions decide whether the attribute editor is blocked.
 */
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangAttributeAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangMemberAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/StripPermissionSide.h"

namespace
{
using namespace FormRow;

// The same values as in GangMemberAssignmentForm.cpp, where they block the single tiles; change
// them together.
constexpr auto kInputGanging = static_cast<eUserPermissions>(15);
constexpr auto kMixGanging = static_cast<eUserPermissions>(22);
constexpr int kBannerStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr const char* kWarningIcon = ":/Icons/Warning_22x22.png";

// Takes a row because the table calls it through a common signature; the bar needs nothing from
// it.
QWidget* MakeTabBar(QWidget* parent, const sFormRow&)
{
    auto* bar = new cTabBar(parent);
    bar->SetStyle(ProcessingTabStyle());
    return bar;
}

// The names are the keys by which the getters below find the widgets, so a renamed row needs the
// same change there. A row's parent stands above it in the table, and nullptr means the page
// itself. The upper panel ends at 45 + 325 = 370, five above the lower two; those end at 375 + 180
// = 555 on a page 560 high.
const sFormRow kRows[] = {
    Made("mNorthToolbar", nullptr, 5, 0, 190, 40, &MakeFormRowWidget<cNorthToolbar>),
    Switch("mNameEditButton", "mNorthToolbar", 155, 5, 30, 30, INVISIBLE_STYLE, nullptr, FORM_ROW_FIXED_SIZE),
    Made("mTabBar", nullptr, 200, 0, 595, 40, &MakeTabBar),
    Panel("mMembersPanel", nullptr, 5, 45, 790, 325, 8),
    MadeWith("mMemberAssignmentForm", "mMembersPanel", 48, 1, 734, 317, &MadeWithHolder<cGangMemberAssignmentForm>),
    Made("mGangFullFrame", "mMemberAssignmentForm", 560, 0, 115, 40, &MakePlainWidget, FORM_ROW_HIDDEN),
    Image("mGangFullIcon", "mGangFullFrame", 0, 10, 22, 22, kWarningIcon),
    Text("mGangFullLabel", "mGangFullFrame", 25, 0, 90, 40, kBannerStyle, "Gang is full", FORM_ROW_ALIGN_LEFT),
    Made("mGangHasHiddenMembersFrame", "mMemberAssignmentForm", 150, 0, 401, 40, &MakePlainWidget, FORM_ROW_HIDDEN),
    Image("mGangHasHiddenMembersIcon", "mGangHasHiddenMembersFrame", 0, 10, 22, 22, kWarningIcon),
    Text("mGangHasHiddenMembersLabel", "mGangHasHiddenMembersFrame", 30, 0, 371, 40, kBannerStyle,
         "This gang contains channels which are not part of the current\nmixer config - pressing Apply will remove "
         "them from the gang",
         FORM_ROW_ALIGN_LEFT),
    Panel("mAttributesPanel", nullptr, 5, 375, 640, 180, 8),
    Made("mAttributeAssignmentForm", "mAttributesPanel", 48, 10, 580, 160, &MakeFormRowWidget<cGangAttributeAssignmentForm>),
    Panel("mApplyCancelPanel", nullptr, 650, 375, 145, 180, 3),
    Switch("mApplyButton", "mApplyCancelPanel", 25, 50, 95, 30, LED_GREEN_STYLE, nullptr, FORM_ROW_DISABLED),
    Switch("mResetButton", "mApplyCancelPanel", 25, 100, 95, 30, LED_RED_STYLE, nullptr, FORM_ROW_DISABLED),
};
const sFormRowTable kTable = Table("Ganging", "cGangingForm", kRows);
} // namespace

cGangingForm::cGangingForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("Ganging"));
    // A name set before this point is kept.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cGangingForm"));
    }
    resize(800, 560);
    // Everything below reaches its widgets through mRows, so the rows have to be made first.
    mRows = new cFormRows(kTable, this, WithHolder(mHolder));

    mRows->Get<cNorthToolbar>("mNorthToolbar")->SetTitle(tr("Ganging", "Page title"));
    cTabBar* bar = GetTabBar();
    for (int gang = 0; gang < kGangs; ++gang)
    {
        // Gangs count from 0 in the code and from 1 on the screen: gang 0 is labelled "Gang 1".
        auto* tab = new cTab(tr("Gang %1", "%1:Gang number").arg(gang + 1));
        tab->setParent(this);
        tab->setObjectName(tab->GetLabel() + QStringLiteral(" Tab"));
        bar->AddTab(tab);
    }
    mRows->Get<cStyledPanel>("mMembersPanel")->SetTitle(tr("Members"), 40, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);
    mRows->Get<cStyledPanel>("mAttributesPanel")
        ->SetTitle(tr("Attributes"), 40, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);
    // The notices follow the member form's signals directly. They are connected before the first
    // LoadGang, so that load already sets them.
    connect(GetMemberForm(), &cGangMemberAssignmentForm::InformGangIsFull, GetGangFullFrame(), &QWidget::setVisible);
    connect(GetMemberForm(), &cGangMemberAssignmentForm::InformGangHasHiddenMembers, GetHiddenMembersFrame(),
            &QWidget::setVisible);
    mAttributeBlocker = new cBlockingWidget(GetAttributeForm(), this);
    LabelSwitch(GetApplyButton(), cUICommonTr::tr("Apply", "Button label"));
    LabelSwitch(GetResetButton(), cUICommonTr::tr("Cancel", "Button label"));

    const sPopupButton unsaved[kButtonsPerPopup] = {
        {cUICommonTr::tr("Apply", "Button label"), MESSAGE_RESULT_POSITIVE, 80, LED_GREEN_STYLE},
        {tr("Discard"), MESSAGE_RESULT_NEGATIVE, 80, LED_GREY_STYLE},
        {cUICommonTr::tr("Cancel", "Button label"), MESSAGE_RESULT_NO_ACTION, 80, LED_RED_STYLE},
        PopupButton(POPUP_BUTTON_EMPTY),
    };
    mUnsavedChangesPopup = new cPopupMessage(this, tr("Unsaved Changes"),
                                             tr("Settings for this gang have not been applied.\nApply now?"), unsaved,
                                             POPUP_ICON_QUESTION, true, true);
    mBlockedTab = kNoBlockedTab;

    {
        // The drivers have to be created under the registry lock. The block ends the lock before
        // the page loads its first gang.
        cRegistryLocker lock;
        for (int gang = 0; gang < kGangs; ++gang)
        {
            // Made without a parent, so no QObject deletes it and the destructor of the page has
            // to.
            mDrivers[gang] = new cGangDriverQObject(static_cast<UBYTE>(gang));
            // Emitted on the dispatch thread while the page lives on the GUI thread, so Qt queues
            // the call and ExternalStateChange runs on the GUI thread.
            connect(mDrivers[gang], &cGangDriverQObject::ReceivedNewGangSettings, this,
                    &cGangingForm::ExternalStateChange);
        }
    }
    // Comes after the drivers exist, because the member form asks them through its owner, for a
    // gang's members and for channels already in use.
    GetMemberForm()->SetOwnerForm(this);

    connect(bar, &cTabBar::TabSelected, this, &cGangingForm::GangTabSelected);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cGangingForm::ApplyButtonPressed);
    connect(GetResetButton(), &cSwitchWidget::Released, this, &cGangingForm::ResetButtonPressed);
    connect(GetMemberForm(), &cGangMemberAssignmentForm::StateChanged, this, &cGangingForm::InternalStateChange);
    connect(GetAttributeForm(), &cGangAttributeAssignmentForm::StateChanged, this, &cGangingForm::InternalStateChange);
    // Connected before the LoadGang below, so the first load already tells the attribute form
    // which switches to show.
    connect(GetMemberForm(), &cGangMemberAssignmentForm::GangChannelStripTypeChanged, GetAttributeForm(),
            &cGangAttributeAssignmentForm::SetGangChannelStripType);

    for (int gang = 0; gang < kGangs; ++gang)
    {
        HighlightTab(static_cast<UBYTE>(gang));
    }
    bar->SetSelectedTab(0);
    LoadGang(0);

    if (cUIUserProfileManager* profiles = mHolder->GetUserProfileManager())
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cGangingForm::PermissionChanged);
        // The signal reports later changes only, so the present state is sent through the same
        // slot once. The slot ignores all but the two ganging permissions.
        for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
        {
            const auto which = static_cast<eUserPermissions>(permission);
            PermissionChanged(profiles->CurrentUserHasPermission(which), which);
        }
    }
    else
    {
        UpdateAttributeBlocking();
    }
}

cGangingForm::~cGangingForm()
{
    // Each driver unregisters itself in its destructor, so the lock is held over the whole loop.
    cRegistryLocker lock;
    for (cGangDriverQObject*& driver : mDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

cGangMemberAssignmentForm* cGangingForm::GetMemberForm() const
{
    return mRows->Get<cGangMemberAssignmentForm>("mMemberAssignmentForm");
}

cGangAttributeAssignmentForm* cGangingForm::GetAttributeForm() const
{
    return mRows->Get<cGangAttributeAssignmentForm>("mAttributeAssignmentForm");
}

cTabBar* cGangingForm::GetTabBar() const
{
    return mRows->Get<cTabBar>("mTabBar");
}

cSwitchWidget* cGangingForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cGangingForm::GetResetButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}

QWidget* cGangingForm::GetGangFullFrame() const
{
    return mRows->Widget("mGangFullFrame");
}

QWidget* cGangingForm::GetHiddenMembersFrame() const
{
    return mRows->Widget("mGangHasHiddenMembersFrame");
}

QList<sChannelStripKey> cGangingForm::GetGangMembers(UBYTE gang) const
{
    // A gang number out of range gives an empty list instead of reading past the drivers.
    return gang < kGangs ? mDrivers[gang]->GetGangMembers() : QList<sChannelStripKey>();
}

void cGangingForm::HighlightTab(UBYTE gang)
{
    // Asks the driver, not the editor, so a gang whose members are all hidden is highlighted too.
    GetTabBar()->SetTabHighlighted(gang, !mDrivers[gang]->GetGangMembers().isEmpty());
}

// Replaces whatever is in the editors, so callers have to settle unapplied edits first if they are
// to be kept. The buttons are updated after both editors are loaded because they compare edited
// with applied values, and the blocking comes after SetMembers because it goes by the strip type
// set there.
void cGangingForm::LoadGang(UBYTE gang)
{
    mCurrentGang = gang;
    GetMemberForm()->SetMembers(mDrivers[gang]->GetGangMembers());
    GetAttributeForm()->SetAttributes(mDrivers[gang]->GetGangAttributes());
    UpdateApplyResetButtons();
    UpdateAttributeBlocking();
}

bool cGangingForm::MembersChanged() const
{
    // Compared position by position: the same strips in another order are a change.
    return GetMemberForm()->GetEditedStrips() != GetMemberForm()->GetAppliedStrips();
}

bool cGangingForm::AttributesChanged() const
{
    return GetAttributeForm()->GetEditedAttributes() != GetAttributeForm()->GetAppliedAttributes();
}

bool cGangingForm::HasUnappliedChanges() const
{
    return MembersChanged() || AttributesChanged();
}

void cGangingForm::UpdateApplyResetButtons()
{
    const bool changed = HasUnappliedChanges();
    // Hidden members enable Apply even without an edit, as applying removes them from the gang.
    // Cancel stays off then, since there is no edit to take back.
    GetApplyButton()->setEnabled(changed || GetMemberForm()->HasHiddenMembers());
    GetResetButton()->setEnabled(changed);
}

void cGangingForm::InternalStateChange()
{
    UpdateApplyResetButtons();
}

void cGangingForm::GangTabSelected(UBYTE tab)
{
    if (tab >= kGangs)
    {
        return;
    }
    if (HasUnappliedChanges())
    {
        // The wanted tab is only remembered. The current gang and its edits stay loaded until the
        // popup is answered in ActionPopupResult.
        mBlockedTab = tab;
        mUnsavedChangesPopup->Display();
        return;
    }
    GetTabBar()->SetSelectedTab(tab);
    LoadGang(tab);
}

void cGangingForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source == mUnsavedChangesPopup && result == MESSAGE_RESULT_POSITIVE)
    {
        // Applied before the tab changes, because ApplyButtonPressed writes to the driver of
        // mCurrentGang.
        ApplyButtonPressed();
        PerformBlockedTabChange();
    }
    else if (source == mUnsavedChangesPopup && result == MESSAGE_RESULT_NEGATIVE)
    {
        ResetButtonPressed();
        PerformBlockedTabChange();
    }
    else if (result == MESSAGE_RESULT_POSITIVE || result == MESSAGE_RESULT_NEGATIVE)
    {
        // An answer from another popup, such as OK on the notice that a channel is already in a
        // gang, leaves a waiting tab change alone.
        return;
    }
    else
    {
        // Any other result, such as Cancel, gives up the tab change and keeps the user on the gang
        // with the edits in place.
        mBlockedTab = kNoBlockedTab;
    }
}

void cGangingForm::PerformBlockedTabChange()
{
    // Without a remembered tab there is no gang to load, so the value must not reach LoadGang.
    if (mBlockedTab == kNoBlockedTab)
    {
        LOG_ERROR("No blocked tab change to resume!");
        return;
    }
    GetTabBar()->SetSelectedTab(mBlockedTab);
    LoadGang(mBlockedTab);
    // Forgotten once done, so a later answer cannot repeat the change.
    mBlockedTab = kNoBlockedTab;
}

void cGangingForm::ApplyButtonPressed()
{
    cGangMemberAssignmentForm* members = GetMemberForm();
    cGangAttributeAssignmentForm* attributes = GetAttributeForm();
    // Both answers are taken before anything is applied, since SetAppliedMembers below makes the
    // member lists equal. Hidden members count as a change because the edited keys lack them, and
    // sending those keys is what removes them.
    const bool membersChanged = MembersChanged() || members->HasHiddenMembers();
    const bool attributesChanged = AttributesChanged();
    cGangDriverQObject* driver = mDrivers[mCurrentGang];
    if (membersChanged)
    {
        const QList<sChannelStripKey> keys = members->GetEditedMemberKeys();
        if (attributesChanged)
        {
            // One call for both parts, so they go out in a single message.
            driver->SetGangMembersAndAttributes(keys, attributes->GetEditedAttributes());
        }
        else
        {
            driver->SetGangMembers(keys);
        }
        // Set from the keys just applied, without waiting for the engine to answer.
        GetTabBar()->SetTabHighlighted(mCurrentGang, !keys.isEmpty());
        members->SetAppliedMembers(keys);
        // SetAppliedMembers lowers the hidden flag without a signal, so the notice has to be taken
        // away here.
        GetHiddenMembersFrame()->hide();
    }
    else if (attributesChanged)
    {
        driver->SetGangAttributes(attributes->GetEditedAttributes());
    }
    if (attributesChanged)
    {
        // Makes applied equal to edited, so the update below finds no change and turns both
        // buttons off.
        attributes->SetAppliedAttributes(attributes->GetEditedAttributes());
    }
    UpdateApplyResetButtons();
}

void cGangingForm::ResetButtonPressed()
{
    // The driver's copy holds the gang as last applied or received, so loading it drops the edits;
    // nothing is sent.
    LoadGang(mCurrentGang);
}

void cGangingForm::ExternalStateChange()
{
    // All drivers share this slot, and sender() tells which gang has changed.
    auto* driver = qobject_cast<cGangDriverQObject*>(sender());
    if (!driver)
    {
        LOG_ERROR("Received gang change from non-cGangDriverQObject. This should not happen.");
        return;
    }
    HighlightTab(driver->GetGangNumber());
    // The tab's highlight follows any gang, but the editors are loaded only for the one shown.
    // Unapplied edits to that gang are replaced by what the engine sent.
    if (driver->GetGangNumber() == mCurrentGang)
    {
        LoadGang(mCurrentGang);
    }
}

// Shows a popup as well as answering, so call it only for a touch that would add the channel. The
// first other gang found is the one named: a channel held by gang 2 is reported as being in "gang
// 3".
bool cGangingForm::IsChannelInOtherGang(const sChannelStripKey& key)
{
    for (int gang = 0; gang < kGangs; ++gang)
    {
        // The current gang is passed over, as its stored members may differ from the edit: a
        // member just taken out can be picked again before Apply.
        if (gang == mCurrentGang || !mDrivers[gang]->IsChannelInGang(key))
        {
            continue;
        }
        const sPopupButton ok[kButtonsPerPopup] = {
            {tr("OK"), MESSAGE_RESULT_POSITIVE, 80, LED_GREY_STYLE},
            PopupButton(POPUP_BUTTON_EMPTY),
            PopupButton(POPUP_BUTTON_EMPTY),
            PopupButton(POPUP_BUTTON_EMPTY),
        };
        // The text names a gang, so the popup is made anew each time and the last one is deleted
        // first.
        delete mAlreadyInGangPopup;
        mAlreadyInGangPopup = new cPopupMessage(this, tr("Channel Already In Gang"),
                                                tr("This channel is already part of gang %1", "%1:Gang number").arg(gang + 1),
                                                ok, POPUP_ICON_INFORMATION, true, true);
        mAlreadyInGangPopup->Display();
        return true;
    }
    return false;
}

void cGangingForm::PermissionChanged(bool granted, eUserPermissions permission)
{
    if (permission == kInputGanging)
    {
        mInputGangingPermission = granted;
    }
    else if (permission == kMixGanging)
    {
        mMixGangingPermission = granted;
    }
    else
    {
        // Other permissions have no effect on this page, so the blocking is not worked out again.
        return;
    }
    UpdateAttributeBlocking();
}

void cGangingForm::UpdateAttributeBlocking()
{
    // Starts unblocked, so a strip type that belongs to neither side leaves the attributes open.
    // For a type on the mix side with mMixGangingPermission false, blocked becomes true, whatever
    // the input permission is.
    bool blocked = false;
    switch (StripPermissionSide(GetMemberForm()->GetGangChannelStripType()))
    {
    case PERMISSION_SIDE_INPUT:
        blocked = !mInputGangingPermission;
        break;
    case PERMISSION_SIDE_MIX:
        blocked = !mMixGangingPermission;
        break;
    case PERMISSION_SIDE_NONE:
        break;
    }
    mAttributeBlocker->SetBlocking(blocked);
}
