/*
 * Runs a popup that edits a copy of one user's permissions, group by group. The copy mWorking is
 * the lasting state: list rows exist just for the shown group and are built from it anew at a
 * change of tab, so edits made in other groups survive. A change can come from a row's icon, the
 * state button, the two buttons for the whole group or LoadProfile, and each path brings the copy,
 * the row and the button into step. The constructor fills the list before it loads the profile,
 * since the rows learn of differences by signal.
 */
#include "Oru-Core/TouchScreen/Setup/Config/SetPermissionsForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Setup/Config/ProfileListItems.h"

namespace
{
using namespace FormRow;

constexpr const char* kSource = "Oru-Core/TouchScreen/Setup/Config/SetPermissionsForm";

// Eight tabs of 76 pixels, 3 apart, across the popup.
const sTabWidgetStyle* GroupTabStyle()
{
    // Eight tabs and seven gaps take 8 * 76 + 7 * 3 = 629 of the bar's 630 pixels. The style is
    // static because its address is handed out.
    static const sTabWidgetStyle kStyle = ScreenTabStyle(76, 3, TAB_PANE_NONE, 0);
    return &kStyle;
}

QWidget* MakeTabBar(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* bar = new cTabBar(parent);
    bar->SetStyle(GroupTabStyle());
    return bar;
}

// A row names its parent, and its place is relative to that parent: the bar ends at 10 + 36 = 46,
// where the tab panel begins, and the list leaves a margin of 5 pixels on each side of the 330 x
// 387 panel.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 650, 443, 3),
    Made("mTabBar", "mMainPanel", 10, 10, 630, 36, MakeTabBar),
    Panel("mTabPanel", "mMainPanel", 10, 46, 330, 387, 7),
    List("mPermissionsSelect", "mTabPanel", 5, 5, 320, 377, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE, 0,
         EncoderList("User Profile Permission Select", true)),
    Panel("mDetailsPanel", "mMainPanel", 350, 46, 290, 230, 7),
    Text("mDetailsTextDisplay", "mDetailsPanel", 10, 10, 270, 210, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Switch("mActiveButton", "mMainPanel", 350, 288, 140, 36, BUTTON_STYLE, nullptr),
    Switch("mEnableAllButton", "mMainPanel", 350, 336, 140, 36, LED_GREY_STYLE, "Enable All"),
    Switch("mDisableAllButton", "mMainPanel", 500, 336, 140, 36, LED_GREY_STYLE, "Disable All"),
    Switch("mApplyButton", "mMainPanel", 350, 395, 140, 36, LED_GREEN_STYLE, nullptr),
    Switch("mCancelButton", "mMainPanel", 500, 395, 140, 36, LED_RED_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Set Permissions", "cSetPermissionsForm", kRows);
} // namespace

cSetPermissionsForm::cSetPermissionsForm(cOruUIManagerHolder* holder, const cUserProfile& profile, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cSetPermissionsForm"));
    resize(650, 443);
    // The working copy before any load: every permission, no name or comment, no password, inactive, no scene.
    bool all[NUMBER_OF_USER_PERMISSIONS];
    // The permissions need defined values because TabChanged(0) builds the first rows from
    // mWorking. As all start granted, the first LoadProfile signals just those the profile lacks.
    std::fill(std::begin(all), std::end(all), true);
    mWorking.SetPermissions(all);
    mWorking.SetName("");
    mWorking.SetComment("");
    mWorking.SetPasswordCheckValue(EmptyPasswordCheckValue());
    mWorking.SetActive(false);
    mWorking.SetUserScene(0);

    mRows = new cFormRows(kTable, this, FormRow::OnScreen(holder));
    GetDetails()->SetTextFlags(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    // A tab's index is its group's value: TabChanged casts the one to the other, so the tabs must
    // stay in the order of the enumeration.
    for (int g = 0; g < NUMBER_OF_USER_PERMISSION_GROUPS; ++g)
    {
        auto* tab = new cTab(cUserPermissionGroups::GetPermissionGroupName(static_cast<eUserPermissionGroups>(g)));
        tab->setParent(this);
        mTabs.append(tab);
    }
    GetTabBar()->ShowTabList(mTabs);
    GetTabBar()->SetSelectedTab(0);
    GetActiveButton()->SetLabel(cUICommonTr::tr("Disabled", "Button label"), cUICommonTr::tr("Enabled", "Button label"),
                                SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                                SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    LabelSwitch(GetEnableAllButton(), cUICommonTr::tr("Enable All", "Button label"));
    LabelSwitch(GetDisableAllButton(), cUICommonTr::tr("Disable All", "Button label"));
    LabelSwitch(GetApplyButton(), cUICommonTr::tr("Apply", "Button label"));
    LabelSwitch(GetCancelButton(), cUICommonTr::tr("Cancel", "Button label"));
    connect(GetTabBar(), &cTabBar::TabSelected, this, &cSetPermissionsForm::TabChanged);
    connect(GetList(), &cListboxWidget::SelectedItemChanged, this, &cSetPermissionsForm::PermissionSelectionChanged);
    connect(GetActiveButton(), &cSwitchWidget::StateChangedSignal, this, &cSetPermissionsForm::ActiveButtonStateChanged);
    connect(GetEnableAllButton(), &cSwitchWidget::Released, this, &cSetPermissionsForm::EnableAllPressed);
    connect(GetDisableAllButton(), &cSwitchWidget::Released, this, &cSetPermissionsForm::DisableAllPressed);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cSetPermissionsForm::ApplyButtonPressed);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cSetPermissionsForm::CancelButtonPressed);
    // The first tab was selected before TabSelected was connected, so the list is filled here by a
    // direct call. The list's selection signal is already connected, so the first row's
    // description and state can reach the right-hand side.
    TabChanged(0);
    GetList()->SetSelectedIndex(0);
    LoadProfile(profile);
}

cSetPermissionsForm::~cSetPermissionsForm()
{
    GetList()->DeleteAllItems();
}

cTabBar* cSetPermissionsForm::GetTabBar() const
{
    return mRows->Get<cTabBar>("mTabBar");
}

cListboxWidget* cSetPermissionsForm::GetList() const
{
    return mRows->Get<cListboxWidget>("mPermissionsSelect");
}

cSwitchWidget* cSetPermissionsForm::GetActiveButton() const
{
    return mRows->Get<cSwitchWidget>("mActiveButton");
}

cSwitchWidget* cSetPermissionsForm::GetEnableAllButton() const
{
    return mRows->Get<cSwitchWidget>("mEnableAllButton");
}

cSwitchWidget* cSetPermissionsForm::GetDisableAllButton() const
{
    return mRows->Get<cSwitchWidget>("mDisableAllButton");
}

cSwitchWidget* cSetPermissionsForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cSetPermissionsForm::GetCancelButton() const
{
    return mRows->Get<cSwitchWidget>("mCancelButton");
}

cTextDisplay* cSetPermissionsForm::GetDetails() const
{
    return mRows->Get<cTextDisplay>("mDetailsTextDisplay");
}

eUserPermissions cSetPermissionsForm::GetSelectedPermission() const
{
    return mSelected;
}

// Compares permission by permission and signals only the differences, so unchanged rows are not
// repainted. Permissions of the groups not shown have no rows; theirs read the copy when
// TabChanged builds them.
void cSetPermissionsForm::LoadProfile(const cUserProfile& profile)
{
    for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
    {
        const auto permission = static_cast<eUserPermissions>(p);
        const bool granted = profile.HasPermission(permission);
        if (mWorking.HasPermission(permission) != granted)
        {
            mWorking.SetPermission(granted, permission);
            emit PermissionStateChanged(permission, granted);
        }
        // With no row selected mSelected is NUMBER_OF_USER_PERMISSIONS, which the loop never
        // reaches, so the button is left alone.
        if (permission == mSelected)
        {
            GetActiveButton()->SetState(granted ? 1 : 0);
        }
    }
    // The loop carried over the permissions only; this takes the name, comment, password check
    // value, active flag and scene as well.
    mWorking = profile;
}

void cSetPermissionsForm::TabChanged(UBYTE TabIndex)
{
    if (TabIndex >= NUMBER_OF_USER_PERMISSION_GROUPS)
    {
        return;
    }
    GetTabBar()->SetSelectedTab(TabIndex);
    mGroup = static_cast<eUserPermissionGroups>(TabIndex);
    // Cleared before the rows are deleted: ActiveButtonStateChanged and SetAllShown use this
    // pointer and must not find a deleted row.
    mSelectedRow = nullptr;
    GetList()->DeleteAllItems();
    for (int value : cUserPermissionGroups::GetPermissionListForGroup(mGroup))
    {
        const auto permission = static_cast<eUserPermissions>(value);
        auto* row = new cPermissionListItem(permission, mWorking.HasPermission(permission), mModificationsEnabled);
        // Two signals go down to the row, and the third brings a touch on its icon back up. The
        // connections end with the row, so changing tabs leaves none behind.
        connect(this, &cSetPermissionsForm::PermissionStateChanged, row, &cPermissionListItem::PermissionStateChanged);
        connect(this, &cSetPermissionsForm::ModificationsEnabledChanged, row,
                &cPermissionListItem::ModificationsEnabledChanged);
        connect(row, &cPermissionListItem::UserChangedPermission, this, &cSetPermissionsForm::UserChangedPermission);
        GetList()->AddListItem(row);
    }
    GetList()->UpdateList();
    GetList()->SetSelectedIndex(0);
}

void cSetPermissionsForm::PermissionSelectionChanged()
{
    cListboxWidget* list = GetList();
    // An index out of range, an empty place or a row of another type all end as a null pointer,
    // and then nothing counts as selected.
    auto* row = list->IsValidIndex(list->GetSelectedIndex())
                    ? dynamic_cast<cPermissionListItem*>(list->GetItems().value(list->GetSelectedIndex()))
                    : nullptr;
    if (!row)
    {
        mSelectedRow = nullptr;
        mSelected = NUMBER_OF_USER_PERMISSIONS;
        LogError(kSource, __LINE__, "PermissionSelectionChanged", "Selected list item is NULL");
        return;
    }
    mSelectedRow = row;
    mSelected = row->GetPermission();
    GetActiveButton()->SetState(row->IsActive() ? 1 : 0);
    GetDetails()->SetText(cOruUIUtility::GetUserPermissionDescription(mSelected));
}

// Changes row and copy together. SetActive on the row raises no UserChangedPermission, so the
// change does not come back to the button.
void cSetPermissionsForm::ActiveButtonStateChanged(UBYTE State)
{
    if (!mSelectedRow)
    {
        return;
    }
    mSelectedRow->SetActive(State != 0);
    mWorking.SetPermission(State != 0, mSelected);
}

// The row has already inverted itself. The button follows only if the touched row is the selected
// one, since a touch on an icon can hit another row without selecting it.
void cSetPermissionsForm::UserChangedPermission(eUserPermissions Permission, bool Active)
{
    if (Permission == mSelected)
    {
        GetActiveButton()->SetState(Active ? 1 : 0);
    }
    mWorking.SetPermission(Active, Permission);
}

// Works on the rows in the list only: with the second tab open, Enable All leaves the permissions
// of the other groups as they were.
void cSetPermissionsForm::SetAllShown(bool granted)
{
    for (cAbstractListItem* item : GetList()->GetItems())
    {
        if (auto* row = dynamic_cast<cPermissionListItem*>(item))
        {
            row->SetActive(granted);
            mWorking.SetPermission(granted, row->GetPermission());
        }
    }
    if (mSelectedRow)
    {
        GetActiveButton()->SetState(mSelectedRow->IsActive() ? 1 : 0);
    }
}

void cSetPermissionsForm::EnableAllPressed()
{
    SetAllShown(true);
}

void cSetPermissionsForm::DisableAllPressed()
{
    SetAllShown(false);
}

void cSetPermissionsForm::ApplyButtonPressed()
{
    if (!mOwner)
    {
        return;
    }
    // The popup leaves the layer first; the page then reads the copy through GetWorkingProfile()
    // while it handles the signal.
    mOwner->RemoveFromLocalLayer(this);
    emit Applied();
}

// Changed permissions stay in the copy after a cancel; the page replaces them by LoadProfile when
// it next opens the popup.
void cSetPermissionsForm::CancelButtonPressed()
{
    if (!mOwner)
    {
        return;
    }
    mOwner->RemoveFromLocalLayer(this);
    emit Cancelled();
}

void cSetPermissionsForm::ExternalCloseRequest(QPoint Pos)
{
    Q_UNUSED(Pos);
}

void cSetPermissionsForm::SetModificationsEnabled(bool enabled)
{
    if (enabled == mModificationsEnabled)
    {
        return;
    }
    mModificationsEnabled = enabled;
    ApplyModificationsLook();
    emit ModificationsEnabledChanged(enabled);
}

// Covers the buttons only: rows already shown learn the flag by signal, and later rows get it from
// TabChanged. Both label texts are set alike, so the caption does not depend on the button's
// state.
void cSetPermissionsForm::ApplyModificationsLook()
{
    GetActiveButton()->setEnabled(mModificationsEnabled);
    GetEnableAllButton()->setEnabled(mModificationsEnabled);
    GetDisableAllButton()->setEnabled(mModificationsEnabled);
    GetApplyButton()->setVisible(mModificationsEnabled);
    const QString label = mModificationsEnabled ? cUICommonTr::tr("Cancel", "Button label")
                                                : cUICommonTr::tr("Close", "Button label");
    GetCancelButton()->SetLabelText(label, label);
}
