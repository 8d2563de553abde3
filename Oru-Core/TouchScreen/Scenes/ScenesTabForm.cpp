/*
 * Builds the Scenes screen from a table of rows, puts one group of three tabs into the tab widget,
 * and creates each page on demand. A tab change runs TabChanged, which finds the tab's index, has
 * MakePage create or return the page, and hands it to the tab widget. PermissionChanged shows or
 * hides the cue-list editor's tab. The constructor's order matters: the getters look widgets up in
 * the rows, and PermissionChanged needs both the tabs and the tab widget, so permissions are
 * applied last.
 */
#include "Oru-Core/TouchScreen/Scenes/ScenesTabForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include <QCoreApplication>

namespace
{
using namespace FormRow;

// The same right as kSceneEdit in ScenesFormCommon.h, defined again here; the two values must stay
// equal.
constexpr eUserPermissions kSceneEdit = static_cast<eUserPermissions>(33);

// The names are the keys the getters below look up, so renaming a row means changing its getter
// too.
const sFormRow kRows[] = {
    Made("mNorthToolbar", nullptr, 5, 0, 190, 40, &MakeFormRowWidget<cNorthToolbar>),
    Made("mTabBar", nullptr, 200, 0, 595, 40, &MakeFormRowWidget<cTabBar>),
    Made("mTabWidget", nullptr, 5, 45, 790, 510, &MakeFormRowWidget<cTabWidget>),
};
const sFormRowTable kTable = Table("Scenes", "cScenesTabForm", kRows);

// In eTab order, since the constructor uses the tab number as index. Each text is both the source
// for translation and the base of the tab's object name.
const char* const kTabLabels[cScenesTabForm::NUMBER_OF_TABS] = {"Scene Manager", "Cue List Editor", "Scene Safes"};

cUIUserProfileManager* Profiles(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetUserProfileManager() : nullptr;
}
} // namespace

cScenesTabForm::cScenesTabForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cScenesTabForm"));
    setWindowTitle(QString());
    SetHelpTag(QStringLiteral("Scenes"));
    resize(800, 560);
    // Must come before the first getter call, since every getter reads mRows.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    GetNorthToolbar()->SetTitle(cUICommonTr::tr("Scenes", "Page title"));
    GetTabBar()->setStyleSheet(QStringLiteral("background-color:darkred;"));

    mGroup = new cTabGroup;
    for (int tab = 0; tab < NUMBER_OF_TABS; ++tab)
    {
        const QString label = cUICommonTr::tr(kTabLabels[tab], "Tab label");
        mTabs[tab] = new cTab(label);
        // The object name is made from the untranslated label, so it is the same in every
        // language: the first tab is always "Scene Manager Tab".
        mTabs[tab]->setObjectName(QString::fromLatin1(kTabLabels[tab]) + QStringLiteral(" Tab"));
        mGroup->AddTab(mTabs[tab]);
    }
    GetTabBar()->SetStyle(PageTabStyle());
    GetTabWidget()->Setup(GetTabBar(), PageTabStyle());
    GetTabWidget()->AddTabGroup(mGroup);
    // Connected before the group is shown, so a tab change raised by ShowTabGroup isn't missed.
    connect(GetTabWidget(), &cTabControllerAbstractQWidget::TabChanged, this, &cScenesTabForm::TabChanged);
    GetTabWidget()->ShowTabGroup(mGroup);
    // The direct call gives the first tab its page even if showing the group raised no signal. If
    // the page is already there, TabChanged finds nothing to do.
    TabChanged();

    cUIUserProfileManager* profiles = Profiles(mHolder);
    if (profiles)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cScenesTabForm::PermissionChanged);
    }
    // Replays the current rights through the same slot that later changes use, so the starting
    // state needs no code of its own. Without user profiles each right counts as not granted, and
    // the cue-list editor's tab starts hidden.
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        const auto which = static_cast<eUserPermissions>(permission);
        PermissionChanged(profiles && profiles->CurrentUserHasPermission(which), which);
    }
}

// The pages go with the form as its children, the group and its tabs with the tab widget.
cScenesTabForm::~cScenesTabForm() = default;

cTabWidget* cScenesTabForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

cTabBar* cScenesTabForm::GetTabBar() const
{
    return mRows->Get<cTabBar>("mTabBar");
}

cNorthToolbar* cScenesTabForm::GetNorthToolbar() const
{
    return mRows->Get<cNorthToolbar>("mNorthToolbar");
}

// Returns the page of a tab, making it at most once and keeping it in its member, so the getters
// return null until then. The scene manager and the cue list editor receive the same cue-list
// manager, or null without a holder, and so work on the same cue lists. The result is null only
// for a value that names no tab.
cFormBase* cScenesTabForm::MakePage(eTab tab)
{
    cScenePlaylistManager* cueLists = mHolder ? mHolder->GetScenePlaylistManager() : nullptr;
    switch (tab)
    {
    case TAB_SCENE_MANAGER:
        if (!mScenesForm)
        {
            mScenesForm = new cScenesForm(mHolder, cueLists);
        }
        return mScenesForm;
    case TAB_CUE_LIST_EDITOR:
        if (!mCueListEditor)
        {
            mCueListEditor = new cScenePlaylistForm(mHolder, cueLists);
        }
        return mCueListEditor;
    case TAB_SCENE_SAFES:
        if (!mSceneSafesForm)
        {
            mSceneSafesForm = new cSceneSafesForm(mHolder, "Scene Safes Net Object",
                                                  ObjectName(OBJECT_SCENE_SAFE_MANAGER),
                                                  cSceneSafesForm::DISPLAY_SCENE_SAFES);
        }
        return mSceneSafesForm;
    case NUMBER_OF_TABS:
        break;
    }
    return nullptr;
}

void cScenesTabForm::TabChanged()
{
    // Null means the current tab needs no new page, which is the usual case when the user returns
    // to a tab seen before.
    cTab* tab = TabStillWithoutPage(GetTabWidget());
    if (!tab)
    {
        return;
    }
    for (int index = 0; index < NUMBER_OF_TABS; ++index)
    {
        // The position in mTabs is the eTab value, so the matching index tells MakePage which page
        // to make.
        if (mTabs[index] != tab)
        {
            continue;
        }
        cFormBase* page = MakePage(static_cast<eTab>(index));
        if (!page)
        {
            return;
        }
        ShowNewTabPage(GetTabWidget(), tab, page);
        return;
    }
}

// Reacts to "Scene Edit" alone. Granting it only shows the editor's tab and doesn't switch to it.
void cScenesTabForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    if (Permission != kSceneEdit)
    {
        return;
    }
    cTab* editor = mTabs[TAB_CUE_LIST_EDITOR];
    // A user who loses the right while on the editor is moved to the scene manager before the tab
    // is hidden; otherwise the current tab would be one that no longer shows.
    if (!Granted && GetTabWidget()->GetCurrentTab() == editor)
    {
        GetTabWidget()->RequestTabChange(mTabs[TAB_SCENE_MANAGER]);
    }
    editor->SetVisible(Granted);
}
