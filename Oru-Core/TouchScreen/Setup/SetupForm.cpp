/*
 * Builds both tab rows once from the SetupPages tables and fills in the pages later, as their tabs
 * are shown. A change of tab runs through TabChanged and ShowGroupPage to MakePage, which creates
 * the page or reuses the kept one. mPageTabs and mPages share the eSetupPage index; a null entry
 * means that the tab does not exist, or that the page is not made at present. Permission changes
 * show or hide tabs, and ReleaseMemory empties entries of mPages for MakePage to fill again.
 */
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/InterfaceMode.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <vector>

namespace
{
// These two must equal the numbers that SetupPages.cpp gives the Show Manager and Library Manager
// rows: PermissionChanged compares them with a row's mPermission to know when the Memory tab is
// affected.
constexpr int kShowManagerPermission = 2;
constexpr int kLibraryManagerPermission = 3;

// The page tabs: 105 pixels each and 4 apart, so that the longest row (seven audio pages) fits the 790 pixels.
const sTabWidgetStyle* SetupPageTabStyle()
{
    // Seven tabs take 7 * 105 + 6 * 4 = 759 pixels. The style is static because the caller gets a
    // pointer that must outlive the call.
    static const sTabWidgetStyle kStyle = ScreenTabStyle(105, 4, TAB_PANE_JOINED, 5);
    return &kStyle;
}

// The meta tabs hang below the top of the screen beside the toolbar.
const sTabWidgetStyle* SetupMetaTabStyle()
{
    // Five tabs take 5 * 115 + 4 * 4 = 591 of the meta row's 595 pixels, so a sixth group would
    // need narrower ones.
    static const sTabWidgetStyle kStyle = ScreenTabStyle(115, 4, TAB_PANE_NONE, 0, HANGING_TAB_WIDGET);
    return &kStyle;
}

cUIUserProfileManager* Profiles(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetUserProfileManager() : nullptr;
}
} // namespace

cSetupForm::cSetupForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("Setup"));
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSetupForm"));
    }
    resize(800, 560);
    setAutoFillBackground(false);
    mNorthToolbar = new cNorthToolbar(this);
    mNorthToolbar->setObjectName(QStringLiteral("mNorthToolbar"));
    mNorthToolbar->setGeometry(5, 0, 190, 40);
    mNorthToolbar->SetTitle(QCoreApplication::translate("cSetupForm", "Setup", "Page title"));
    mTabWidget = new cTabWidget(this);
    mTabWidget->setObjectName(QStringLiteral("mTabWidget"));
    mTabWidget->setGeometry(5, 45, 790, 510);
    mMetaTabWidget = new cMetaTabWidget(this);
    mMetaTabWidget->setObjectName(QStringLiteral("mMetaTabWidget"));
    mMetaTabWidget->setGeometry(200, 0, 595, 40);

    // A plain page is active until the first page is shown.
    auto* blank = new cFormBase(this);
    blank->setObjectName(QStringLiteral("Setup Blank Page"));
    AddSubForm(blank);

    // The marker is looked for once, as the frame is built: a stick put in later changes nothing.
    mFactoryMarker = QFileInfo::exists(SetupPages::FactoryMarkerPath());
    // Needs mFactoryMarker, which PageExists reads, and must come before the loops below, which
    // hand out the groups made here.
    BuildGroups();

    connect(mTabWidget, &cTabControllerAbstractQWidget::TabChanged, this, &cSetupForm::TabChanged);
    connect(mMetaTabWidget, &cTabControllerAbstractQWidget::AboutToChangeTab, this,
            &cSetupForm::AboutToChangeMetaTab);
    mTabWidget->Setup(40, 0, SetupPageTabStyle());
    for (cTabGroup* group : mGroups)
    {
        mTabWidget->AddTabGroup(group);
    }
    auto* metaGroup = new cTabGroup;
    for (int g = 0; g < NUMBER_OF_SETUP_GROUPS; ++g)
    {
        const sSetupGroupRow& row = SetupPages::Group(static_cast<eSetupGroup>(g));
        // Each meta tab carries its group of page tabs; its index in mMetaTabs is how TabChanged
        // finds the group again.
        mMetaTabs[g] = new cTab(cUICommonTr::tr(row.mLabel, "Tab label"), mGroups[g]);
        metaGroup->AddTab(mMetaTabs[g]);
    }
    mMetaTabWidget->Setup(metaGroup, mTabWidget, SetupMetaTabStyle());
    SetHelpSubTag(QString::fromLatin1(SetupPages::Group(SETUP_GROUP_AUDIO).mHelpTopic));

    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        // The signal covers later changes, so the present state of each permission is replayed
        // through the same slot. This must follow the building of the tabs, which the slot shows
        // and hides.
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cSetupForm::PermissionChanged);
        for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
        {
            const auto permission = static_cast<eUserPermissions>(p);
            PermissionChanged(profiles->CurrentUserHasPermission(permission), permission);
        }
    }
}

cSetupForm::~cSetupForm() = default;

bool cSetupForm::IsFullInterface() const
{
    return UserInterfaceMode(mHolder) == 0;
}

bool cSetupForm::PageExists(const sSetupPageRow& row) const
{
    switch (row.mExists)
    {
    case SETUP_PAGE_ALWAYS:
        return true;
    case SETUP_PAGE_FULL_INTERFACE_ONLY:
        return IsFullInterface();
    case SETUP_PAGE_WITH_FACTORY_MARKER:
        return mFactoryMarker;
    }
    return false;
}

void cSetupForm::BuildGroups()
{
    for (int g = 0; g < NUMBER_OF_SETUP_GROUPS; ++g)
    {
        mGroups[g] = new cTabGroup;
        std::vector<const sSetupPageRow*> rows;
        for (int p = 0; p < NUMBER_OF_SETUP_PAGES; ++p)
        {
            const sSetupPageRow& row = SetupPages::Row(static_cast<eSetupPage>(p));
            if (row.mGroup == g && PageExists(row))
            {
                rows.push_back(&row);
            }
        }
        // Rows arrive in page order, but mPosition decides the tab order: AMM, at position 4,
        // comes after I/O Port at 7 in the table and lands between SigGen at 3 and USB Audio at 5.
        // Gaps left by absent pages do no harm, since the positions are only compared.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const sSetupPageRow* a, const sSetupPageRow* b) { return a->mPosition < b->mPosition; });
        for (const sSetupPageRow* row : rows)
        {
            // No Setup page refuses a change of tab; the page is attached when the tab is first shown.
            cTab* tab = new cTab(cUICommonTr::tr(row->mLabel, "Tab label"));
            mPageTabs[row->mPage] = tab;
            mGroups[g]->AddTab(tab);
        }
    }
}

// A null tab is ruled out because absent pages have null entries in mPageTabs, which it would
// match. NUMBER_OF_SETUP_PAGES stands for no page and lies one past the arrays' end, so callers
// test for it before indexing.
eSetupPage cSetupForm::PageOfTab(const cTab* tab) const
{
    for (int p = 0; p < NUMBER_OF_SETUP_PAGES; ++p)
    {
        if (tab && mPageTabs[p] == tab)
        {
            return static_cast<eSetupPage>(p);
        }
    }
    return NUMBER_OF_SETUP_PAGES;
}

cFormBase* cSetupForm::GetCurrentPage() const
{
    const eSetupPage page = PageOfTab(mTabWidget->GetCurrentTab());
    return page == NUMBER_OF_SETUP_PAGES ? nullptr : mPages[page];
}

// Does nothing when TabStillWithoutPage returns no tab; otherwise the current meta tab gives the
// group whose page is to be attached.
void cSetupForm::TabChanged()
{
    cTab* tab = TabStillWithoutPage(mTabWidget);
    if (!tab)
    {
        return;
    }
    const cTab* meta = mMetaTabWidget->GetCurrentTab();
    for (int g = 0; g < NUMBER_OF_SETUP_GROUPS; ++g)
    {
        if (meta == mMetaTabs[g])
        {
            ShowGroupPage(static_cast<eSetupGroup>(g));
        }
    }
}

// The page must have a tab, since mPageTabs[page] is used unchecked: ShowGroupPage gets the page
// from its tab, and ShowBrightnessPage tests the tab first.
cFormBase* cSetupForm::MakePage(eSetupPage page)
{
    if (!mPages[page])
    {
        mPages[page] = SetupPages::Row(page).mMake(mHolder);
        AddSubForm(mPages[page]);
    }
    mPageTabs[page]->SetPage(mPages[page]);
    return mPages[page];
}

void cSetupForm::ShowGroupPage(eSetupGroup group)
{
    cTab* tab = mTabWidget->GetCurrentTab();
    const eSetupPage page = PageOfTab(tab);
    if (page == NUMBER_OF_SETUP_PAGES || SetupPages::Row(page).mGroup != group)
    {
        return;
    }
    cFormBase* form = MakePage(page);
    mTabWidget->AddAndShowTabPage(tab);
    SetActiveSubForm(form);
}

void cSetupForm::AboutToChangeMetaTab(UBYTE OldIndex, UBYTE NewIndex)
{
    Q_UNUSED(OldIndex);
    cTabGroup* metaGroup = mMetaTabWidget->GetShownTabGroup();
    // The change is still to come, so the new tab is looked up by its index and not as the current
    // one.
    const cTab* tab = metaGroup ? metaGroup->GetTab(NewIndex) : nullptr;
    for (int g = 0; g < NUMBER_OF_SETUP_GROUPS; ++g)
    {
        if (tab && tab == mMetaTabs[g])
        {
            SetHelpSubTag(QString::fromLatin1(SetupPages::Group(static_cast<eSetupGroup>(g)).mHelpTopic));
        }
    }
}

void cSetupForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    bool memory = false;
    for (int p = 0; p < NUMBER_OF_SETUP_PAGES; ++p)
    {
        const sSetupPageRow& row = SetupPages::Row(static_cast<eSetupPage>(p));
        // Absent tabs are skipped too: Date/Time has a permission but no tab outside the full
        // interface.
        if (row.mPermission != static_cast<int>(Permission) || !mPageTabs[p])
        {
            continue;
        }
        mPageTabs[p]->SetVisible(Granted);
        memory = memory || row.mPermission == kShowManagerPermission || row.mPermission == kLibraryManagerPermission;
    }
    if (memory)
    {
        UpdateMemoryTabVisibility();
    }
}

void cSetupForm::UpdateMemoryTabVisibility()
{
    // One visible page is enough to keep the Memory tab. Both page tabs are used without a null
    // test, which holds as long as both rows are SETUP_PAGE_ALWAYS.
    mMetaTabs[SETUP_GROUP_MEMORY]->SetVisible(mPageTabs[SETUP_PAGE_SHOW_MANAGER]->IsVisible() ||
                                              mPageTabs[SETUP_PAGE_LIBRARY_MANAGER]->IsVisible());
}

void cSetupForm::SetScreenState(eScreenState state)
{
    struct sTarget
    {
        eSetupGroup mGroup;
        eSetupPage mPage;
    };
    // Left unset here: each known case fills it, and the default returns before it is read.
    sTarget target;
    switch (state)
    {
    case SCREEN_STATE_USB_AUDIO:
        target = {SETUP_GROUP_AUDIO, SETUP_PAGE_USB_AUDIO};
        break;
    case SCREEN_STATE_BRIGHTNESS:
        target = {SETUP_GROUP_CONTROL, SETUP_PAGE_DIMMER};
        break;
    case SCREEN_STATE_DIAGNOSTICS:
        target = {SETUP_GROUP_UTILITY, SETUP_PAGE_DIAGNOSTICS};
        break;
    case SCREEN_STATE_AMM:
        target = {SETUP_GROUP_AUDIO, SETUP_PAGE_AMM};
        break;
    default:
        LOG_ERROR("Unknown screen state %d", static_cast<int>(state));
        return;
    }
    // The full-interface pages of a state are absent in the other modes: nothing to show then.
    if (!mPageTabs[target.mPage])
    {
        return;
    }
    // Group first, then page: the page's tab belongs to the row that this meta tab brings up.
    mMetaTabWidget->RequestTabChange(mMetaTabs[target.mGroup]);
    mTabWidget->RequestTabChange(mPageTabs[target.mPage]);
}

void cSetupForm::ShowBrightnessPage()
{
    if (!IsFullInterface() || !mPageTabs[SETUP_PAGE_DIMMER])
    {
        return;
    }
    if (!mPages[SETUP_PAGE_DIMMER])
    {
        // The page is made and added without being shown: no tab change is requested and the
        // active sub form is left alone.
        MakePage(SETUP_PAGE_DIMMER);
        mTabWidget->AddTabPage(mPageTabs[SETUP_PAGE_DIMMER]);
    }
    // The brightness page re-sends the touch screen's value and hands that knob the surface's encoder.
    if (auto* brightness = dynamic_cast<cBrightnessSetupForm*>(mPages[SETUP_PAGE_DIMMER]))
    {
        brightness->FocusTouchscreenBrightness();
    }
}

void cSetupForm::ReleaseMemory()
{
    for (int i = 0; i < SetupPages::kReleaseOrderCount; ++i)
    {
        const eSetupPage page = SetupPages::kReleaseOrder[i];
        cFormBase* form = mPages[page];
        if (!form || form->isVisible())
        {
            continue;
        }
        // The frame, the tab and mPages let go of the form before it is deleted, so that none of
        // them is left pointing at it. The null in mPages is what makes MakePage build a new one.
        RemoveSubForm(form);
        mPageTabs[page]->SetPage(nullptr);
        mPages[page] = nullptr;
        delete form;
    }
}
