#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"

class cFormBase;
class cFormRows;
class cNorthToolbar;
class cOruUIManagerHolder;
class cScenePlaylistForm;
class cSceneSafesForm;
class cScenesForm;
class cTab;
class cTabBar;
class cTabGroup;
class cTabWidget;

// The Scenes screen: the page title, a tab bar and the pane of its three pages, "Scene Manager", "Cue List
// Editor" and "Scene Safes". Each page is made the first time its tab becomes current and kept; the cue-list
// editor's tab shows only to a user who may edit scenes. GUI thread.
class cScenesTabForm : public cFormBase
{
    Q_OBJECT

public:
    enum eTab
    {
        TAB_SCENE_MANAGER = 0,
        TAB_CUE_LIST_EDITOR,
        TAB_SCENE_SAFES,
        NUMBER_OF_TABS
    };

    // holder: the managers' holder the screen hands its pages (none without one).
    explicit cScenesTabForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cScenesTabForm() override;

    cTab* GetTab(eTab tab) const { return mTabs[tab]; }
    cTabWidget* GetTabWidget() const;
    cTabBar* GetTabBar() const;
    cNorthToolbar* GetNorthToolbar() const;
    // Null until its tab was first current.
    cScenesForm* GetScenesForm() const { return mScenesForm; }
    cScenePlaylistForm* GetCueListEditor() const { return mCueListEditor; }
    cSceneSafesForm* GetSceneSafesForm() const { return mSceneSafesForm; }

public slots:
    void PermissionChanged(bool Granted, eUserPermissions Permission);

private slots:
    void TabChanged();

private:
    cOruUIManagerHolder* const mHolder;
    cFormBase* MakePage(eTab tab);

    cFormRows* mRows = nullptr;
    cScenesForm* mScenesForm = nullptr;
    cScenePlaylistForm* mCueListEditor = nullptr;
    cSceneSafesForm* mSceneSafesForm = nullptr;
    cTab* mTabs[NUMBER_OF_TABS] = {};
    cTabGroup* mGroup = nullptr;
};
