#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"

#include <array>

class cMetaTabWidget;
class cNorthToolbar;
class cOruUIManagerHolder;
class cTab;
class cTabGroup;
class cTabWidget;

// The Setup screen: two rows of tabs over one page area. The upper row (Audio, Control, Memory, Config, Utility)
// picks a group, the lower row a page of it. Each page is made the first time its tab is shown and kept; hidden
// pages can be released again (ReleaseMemory) and are made afresh on their next showing. Tabs follow the logged-in
// user's permissions, the Memory group disappears with both of its pages, and the "Factory Setup" page exists only
// when its marker was on the USB stick as the frame was built. Pages that exist only in the full touch-screen
// interface (mode 0 of the top-level window) are left out in the other modes. GUI thread.
class cSetupForm : public cFormBase
{
    Q_OBJECT

public:
    // holder: the managers' holder the screen hands its pages (none without one).
    explicit cSetupForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cSetupForm() override;

    // Shows the page of a screen state: 0 "USB Audio" and 1 "Dimmer" (full interface only), 2 "Diagnostics",
    // 5 "AMM"; any other is logged.
    void SetScreenState(eScreenState state);
    // Makes the Dimmer page when needed and lets it take the surface's encoder for the touch screen's brightness.
    void ShowBrightnessPage();
    // Deletes the pages that are not on screen, but the USB Audio, Dimmer and Diagnostics pages.
    void ReleaseMemory();

    bool IsFullInterface() const;
    bool HasFactoryPage() const { return mFactoryMarker; }
    cFormBase* GetPage(eSetupPage page) const { return mPages[page]; }
    // Null for a page that does not exist in this mode.
    cTab* GetPageTab(eSetupPage page) const { return mPageTabs[page]; }
    cTab* GetMetaTab(eSetupGroup group) const { return mMetaTabs[group]; }
    cTabGroup* GetGroup(eSetupGroup group) const { return mGroups[group]; }
    cTabWidget* GetTabWidget() const { return mTabWidget; }
    cMetaTabWidget* GetMetaTabWidget() const { return mMetaTabWidget; }
    cNorthToolbar* GetNorthToolbar() const { return mNorthToolbar; }
    // The page shown now (null before the first).
    cFormBase* GetCurrentPage() const;

public slots:
    void TabChanged();
    void AboutToChangeMetaTab(UBYTE OldIndex, UBYTE NewIndex);
    void PermissionChanged(bool Granted, eUserPermissions Permission);

private:
    cOruUIManagerHolder* const mHolder;
    bool PageExists(const sSetupPageRow& row) const;
    void BuildGroups();
    // The group's page that its current tab shows, made when it does not exist yet.
    void ShowGroupPage(eSetupGroup group);
    cFormBase* MakePage(eSetupPage page);
    void UpdateMemoryTabVisibility();
    eSetupPage PageOfTab(const cTab* tab) const;

    bool mFactoryMarker = false;
    cNorthToolbar* mNorthToolbar = nullptr;
    cTabWidget* mTabWidget = nullptr;
    cMetaTabWidget* mMetaTabWidget = nullptr;
    std::array<cFormBase*, NUMBER_OF_SETUP_PAGES> mPages{};
    std::array<cTab*, NUMBER_OF_SETUP_GROUPS> mMetaTabs{};
    std::array<cTabGroup*, NUMBER_OF_SETUP_GROUPS> mGroups{};
    std::array<cTab*, NUMBER_OF_SETUP_PAGES> mPageTabs{};
};
