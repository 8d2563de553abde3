#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/ScreenStates.h"

#include <QString>

#include <array>

class cChannel;
class cFormRows;
class cNorthToolbar;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSwitchWidget;
class cTab;
class cTabBar;
class cTabGroup;
class cTabWidget;
class cTextDisplay;
class cToolbarChannelInfoDisplay;

// The Processing screen: for the selected channel a row of tabs of the channel's kind (input, mix, FX send, FX
// return, DCA or monitor, MIDI strip), without a channel the home tabs, and below the row the page of the current
// tab. A north toolbar shows the selected channel with its name-and-colour button, or the unit's name.
//
// Each tab's page is made the first time the tab is shown, added as a sub-form and kept until ReleaseMemory lets a
// hidden one go (never the Home and Insert pages); the pages follow the selected channel themselves. The pages of
// the processing blocks and languages hold their places as blank pages until their screens come. GUI
// thread; the selected channel arrives through automatic connections.
class cProcessingForm : public cFormBase
{
    Q_OBJECT

public:
    // The pages, one pointer each; the Preamp and Ext In tabs share one.
    enum ePage
    {
        PAGE_HOME,
        PAGE_USERS,
        PAGE_QUICK_START,
        PAGE_HELP,
        PAGE_LANGUAGES,
        PAGE_INPUT_OVERVIEW,
        PAGE_MIX_OVERVIEW,
        PAGE_PREAMP,
        PAGE_INSERT,
        PAGE_ROUTING,
        PAGE_FX_UNIT,
        PAGE_GATE,
        PAGE_PEQ,
        PAGE_GEQ,
        PAGE_COMP,
        PAGE_INPUT_DELAY,
        PAGE_MIX_DELAY,
        PAGE_MIDI_STRIP,
        NUMBER_OF_PAGES
    };
    // The tabs, in the order they are made.
    enum eTab
    {
        TAB_HOME,
        TAB_QUICK_START,
        TAB_HELP,
        TAB_USERS,
        TAB_LANGUAGES,
        TAB_INPUT_OVERVIEW,
        TAB_MIX_OVERVIEW,
        TAB_PREAMP,
        TAB_EXT_IN,
        TAB_INSERT,
        TAB_ROUTING,
        TAB_FX_UNIT,
        TAB_GATE,
        TAB_PEQ,
        TAB_GEQ,
        TAB_COMP,
        TAB_INPUT_DELAY,
        TAB_MIX_DELAY,
        TAB_MIDI_STRIP,
        NUMBER_OF_TABS
    };
    enum eGroup
    {
        GROUP_HOME,
        GROUP_INPUT,
        GROUP_MIX,
        GROUP_DCA,
        GROUP_FX_SEND,
        GROUP_FX_RETURN,
        GROUP_MIDI_STRIP,
        NUMBER_OF_GROUPS
    };

    explicit cProcessingForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    // The managers' holder the screen was given, which it hands to the pages and tiles it makes.
    cOruUIManagerHolder* GetManagerHolder() const { return mHolder; }
    ~cProcessingForm() override;

    // State 3 shows the Home tab (while the home tabs are shown); any other is logged.
    void SetScreenState(eScreenState state);
    // Deletes the pages that are not on screen, but the Home and Insert pages.
    void ReleaseMemory();

    void ShowPreampTab();
    void ShowExtInTab();
    void ShowInsertTab();
    void ShowGateTab();
    void ShowPEQTab();
    void ShowGEQTab();
    void ShowCompTab();
    void ShowDelayTab();
    void ShowRoutingTab();

    cChannel* GetSelectedChannel() const { return mChannel; }
    cTab* GetTab(eTab tab) const { return mTabs[tab]; }
    cTabGroup* GetGroup(eGroup group) const { return mGroups[group]; }
    cFormBase* GetPage(ePage page) const { return mPages[page]; }
    cTabWidget* GetTabWidget() const;
    cTabBar* GetTabBar() const;
    cNorthToolbar* GetNorthToolbar() const;
    cToolbarChannelInfoDisplay* GetChannelInfoDisplay() const;
    cSwitchWidget* GetNameAndColourButton() const;
    cTextDisplay* GetUnitNameLabel() const;
    cPermissionBlockingWidget* GetNameAndColourBlocker() const { return mNameAndColourBlocker; }
    // Whether the Users and Languages tabs exist (the full touch-screen interface).
    bool HasFullModeTabs() const { return mFullMode; }

public slots:
    void ChangeChannel(cChannel* Channel);
    void ShowActiveTab();
    void UnitNameChanged(QString UnitName);
    void PermissionChanged(bool Granted, eUserPermissions Permission);

private:
    cOruUIManagerHolder* const mHolder;
    void MakeTabs();
    void MakeGroups();
    cFormBase* MakePage(ePage page);
    // Asks for the tab when the selected channel is of one of the kinds (a bit mask of kind numbers).
    void ShowTabFor(eTab tab, unsigned kinds);

    cChannel* mChannel = nullptr;
    cFormRows* mRows;
    std::array<cFormBase*, NUMBER_OF_PAGES> mPages{};
    std::array<cTab*, NUMBER_OF_TABS> mTabs{};
    std::array<cTabGroup*, NUMBER_OF_GROUPS> mGroups{};
    cPermissionBlockingWidget* mNameAndColourBlocker = nullptr;
    bool mFullMode = true;
};
