#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

#include <array>

class cBlockingWidget;
class cChannel;
class cDirectOutSourceSelectMenu;
class cExternalControllerInterface;
class cFaderWidget;
class cSwitchState;
class cValueWidget;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPanWidget;
class cPermissionBlockingWidget;
class cRotaryWidget;
class cRoutingWidget;
class cSouthToolbarContextMenu;
class cStyledPanel;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTab;
class cTabGroup;
class cTabWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
struct sFormRow;
struct sFormRowTarget;

// The routing page of the processing screen: for the selected channel, a tile (cRoutingWidget) for every channel
// it routes with, in both directions, on a tab of the other channel's routing category; which categories, which
// object and which parameters come from the routing manager. Touching a tile with a send level selects it and
// binds the "Send" panel (on, pre, pan, send level, the send level on the touch-and-turn encoder) to that pair;
// an on/off-only tile is switched with its own switch. A DCA's page carries the "DCA Fader to Zero dB" switch,
// and the "DIR OUT SRC" context menu of an input holds the direct outputs' source. Follows the selected channel;
// rebuilds its tiles when the mixer configuration changes. Its controls are rows that follow the selected tile's pair
// and the selected channel. GUI thread, except ChannelManagerAboutToChange.
class cRoutingForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kCategories = 9;
    static constexpr int kTileCategories = 8;
    static constexpr int kTilesPerRow = 8;
    // "DCA Levels and Mutes": the fader-to-zero switch of DCA n is the level lock's method + n.
    static constexpr UWORD kDCAZeroParameter = sDCALevelsAndMutesParameters::kLevelLock;

    explicit cRoutingForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cRoutingForm() override;

    cChannel* GetCurrentChannel() const { return mChannel; }
    cRoutingWidget* GetSelectedTile() const { return mSelected; }
    const QList<cRoutingWidget*>& GetTiles(int category) const { return mTiles[category]; }
    // The tile of a channel in a category's list (null without one).
    cRoutingWidget* TileOf(const cChannel* channel) const;
    cTab* GetCategoryTab(int category) const { return mCategoryTabs[category]; }
    cTab* GetDirectOutTab() const { return mDirectOutTab; }
    cTabGroup* GetTabGroup(int row) const { return mTabGroups[row]; }
    cTabWidget* GetTabWidget() const { return mTabWidget; }
    cStyledPanel* GetControlPanel() const { return mControlPanel; }
    cSwitchWidget* GetOnSwitch() const { return mOnSwitch; }
    cSwitchWidget* GetPrePostSwitch() const { return mPrePostSwitch; }
    cRotaryWidget* GetSendValue() const { return mSendValue; }
    cPanWidget* GetPanValue() const { return mPanValue; }
    cStyledPanel* GetDCAZeroPanel() const { return mDCAZeroPanel; }
    cSwitchWidget* GetDCAZeroSwitch() const { return mDCAZeroSwitch; }
    cListSelectionWidget* GetSourceSelect() const { return mSourceSelect; }
    cPermissionBlockingWidget* GetSourceGuard() const { return mSourceGuard; }
    cBlockingWidget* GetOnBlocker() const { return mOnBlocker; }
    cBlockingWidget* GetPrePostBlocker() const { return mPrePostBlocker; }
    cPermissionBlockingWidget* GetDCAZeroGuard() const { return mDCAZeroGuard; }
    cSouthToolbarContextMenu* GetContextMenu() const { return mContextMenu; }
    cDirectOutSourceSelectMenu* GetDirectOutSourceMenu() const { return mDirectOutMenu; }
    cTextDisplay* GetDirectOutSourceText() const { return mDirectOutSourceText; }
    cFaderWidget* GetDirectOutFader() const { return mDirectOutFader; }
    cValueWidget* GetDirectOutValue() const { return mDirectOutValue; }
    cSwitchControlDriverWrapper* GetAssignDriver() const;
    cUserControlDriverWrapper* GetSendLevelDriver() const;
    // The tab labels of a routing row, in the order they are shown.
    QStringList TabLabels(int row) const;

    void FormShown() override;

public slots:
    void ChangeChannel(cChannel* Channel);

private slots:
    void TabChanged();
    void RoutingWidgetTouched(cRoutingWidget* Widget, bool Selected);
    void SourceSelectChanged();
    void RemoteSourceSelectPressed(UBYTE Pressed);
    void DirectSourcePointChanged();
    void ChannelManagerAboutToChange();
    void MixerConfigurationChanged(bool ShowRestore);
    void PermissionChanged(bool Granted, eUserPermissions Permission);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildTabs();
    void BuildTiles();
    void BuildControls();
    void BuildSourceSelect();
    void BuildDirectOut();
    void BuildContextMenu();
    // The target of a row for the selected pair or channel now (false: none).
    bool Target(const sFormRow& row, sFormRowTarget& target) const;
    void FollowChannel();
    void ClearSelection();
    void EvaluateControlPanel();
    void UpdateSwitchBlocks();
    static int CategoryOf(const cChannel* channel);

    cChannel* mChannel = nullptr;
    cTab* mCurrentTab = nullptr;
    cRoutingWidget* mSelected = nullptr;
    cTabWidget* mTabWidget = nullptr;
    std::array<cTabGroup*, kCategories> mTabGroups{};
    std::array<cTab*, kTileCategories> mCategoryTabs{};
    cTab* mDirectOutTab = nullptr;
    std::array<QList<cRoutingWidget*>, kCategories> mTiles;

    cFormRows* mRows = nullptr;
    cStyledPanel* mControlPanel = nullptr;
    cSwitchWidget* mPrePostSwitch = nullptr;
    cPanWidget* mPanValue = nullptr;
    cTextDisplay* mPanLabel = nullptr;
    cRotaryWidget* mSendValue = nullptr;
    cTextDisplay* mSendLabel = nullptr;
    cSwitchWidget* mOnSwitch = nullptr;
    cStyledPanel* mDCAZeroPanel = nullptr;
    cSwitchWidget* mDCAZeroSwitch = nullptr;
    cBlockingWidget* mOnBlocker = nullptr;
    cBlockingWidget* mPrePostBlocker = nullptr;
    cPermissionBlockingWidget* mDCAZeroGuard = nullptr;

    // The send-source tap point of an aux or FX send.
    cListSelectionWidget* mSourceSelect = nullptr;
    cSwitchState* mSourceState = nullptr;
    cPermissionBlockingWidget* mSourceGuard = nullptr;
    bool mShowingRemoteSource = false;

    cSouthToolbarContextMenu* mContextMenu = nullptr;
    cDirectOutSourceSelectMenu* mDirectOutMenu = nullptr;
    cFormRows* mDirectOutRows = nullptr;
    cFaderWidget* mDirectOutFader = nullptr;
    cValueWidget* mDirectOutValue = nullptr;
    cTextDisplay* mDirectOutSourceText = nullptr;
};
