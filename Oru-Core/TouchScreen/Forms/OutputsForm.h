#pragma once

#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"

#include <QList>
#include <QString>

#include <array>

class cFormRows;
class cIOListItem;
class cPermissionBlockingWidget;
class cOruUIManagerHolder;
class cOutputsDevicePanels;
class cOutputsEditingPanel;
class cOutputsSocketControls;
class cSocket;
class cSouthToolbarContextMenu;
class cStyledPanel;
class cTextDisplay;
class cSocketGroupWidget;
class cSocketWidget;
class cTab;
class cTabGroup;
class cTabWidget;

// The I/O patching page: every physical socket as a tile, grouped by the device that carries it on six tabs (the
// remote stage box, its expander, the console's own sockets with a local expander, the option-card port's inputs
// and outputs, and the personal-monitor outputs). Touching a tile selects it and loads what it is patched to into
// the editing panel; a type, a start and a stop make a run of tiles from the touched one, and Apply patches the run
// as one list of point tasks. Remote devices reported by the engine's device status repeater connect and leave
// their panels (cOutputsDevicePanels); one selected output socket shows its polarity and stereo-link switches
// (cOutputsSocketControls); the editing panel (cOutputsEditingPanel) loads, extends and applies the selection's
// patch. GUI thread; the drivers are made and deleted under the registry lock.
class cOutputsForm : public cFormBase, public IcOutputsSelection
{
    Q_OBJECT

public:
    static constexpr int kTabs = 6;

    explicit cOutputsForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cOutputsForm() override;

    // State 4 shows the console's own sockets (the "Surface\n/EXP" tab); others are logged.
    void SetScreenState(eScreenState state);

    // What tests and the gallery read.
    cFormRows* GetRows() const { return mRows; }
    cTabWidget* GetTabWidget() const;
    cTab* GetTab(int index) const { return mTabs[static_cast<size_t>(index)]; }
    int GetCurrentTab() const override { return mCurrentTab; }
    // The group widget that shows a remote or local device at a position 0..2.
    cSocketGroupWidget* GetDeviceGroup(int position) const;
    const QList<cSocketGroupWidget*>& GetGroupWidgets() const { return mGroupWidgets; }
    const QList<cSocketWidget*>& GetTabTiles(int tab, bool inputs) const override;
    cSouthToolbarContextMenu* GetInfoMenu() const { return mInfoMenu; }
    cStyledPanel* GetInfoContainer() const { return mContainer; }
    cTextDisplay* GetInfoText() const { return mTextDisplay; }
    cSocketWidget* GetSelectedSocketWidget() const override { return mSelectedSocketWidget; }
    const QList<cSocketWidget*>& GetSelectedSocketWidgets() const override { return mSelectedSocketWidgets; }
    // The editing panel's choice.
    cIOListItem* GetSelectedTypeItem() const;
    int GetSourceStartIndex() const;
    int GetSourceStopIndex() const;
    bool IsStereoAssignment() const;
    cUserControlDataRepresenter* GetStartDriver() const;
    cUserControlDataRepresenter* GetStopDriver() const;

private slots:
    void SocketWidgetTouched(cSocketWidget* SocketWidget, bool IsSelected);
    void SocketWidgetAudioChanged(cSocketWidget* SocketWidget);
    void TabChanged(UBYTE CurrentIndex);
    void MixerConfigurationChanged(bool ShowRestore);

    // What the editing panel and the socket switches ask of the page.
    QWidget* PageWidget() override { return this; }
    void SetSelectedRun(const QList<cSocketWidget*>& run) override;
    void Deselect() override;
    void UpdateSocketDescription() override;
    void SelectionReloaded() override;

private:
    cOruUIManagerHolder* const mHolder;
    struct sTabTiles
    {
        QList<cSocketWidget*> mInputs;
        QList<cSocketWidget*> mOutputs;
    };

    // The tabs and their boxes (OutputsFormTabs.cpp).
    void BuildTabs();
    // The box of that row of the page's box table, on its tab's page.
    cSocketGroupWidget* AddBox(int box, QWidget* page);

    // The INFO popup and the selection (OutputsForm.cpp).
    void BuildInfoPopup();
    void UpdatePermissionBlocking();

    cFormRows* mRows = nullptr;
    cTabGroup* mTabGroup = nullptr;
    std::array<cTab*, kTabs> mTabs{};
    int mCurrentTab = 0;
    cSocketWidget* mSelectedSocketWidget = nullptr;
    QList<cSocketWidget*> mSelectedSocketWidgets;
    QList<cSocketGroupWidget*> mGroupWidgets;
    cOutputsDevicePanels* mDevicePanels = nullptr;
    cOutputsSocketControls* mSocketControls = nullptr;
    cOutputsEditingPanel* mEditingPanel = nullptr;
    std::array<sTabTiles, kTabs> mTabSocketWidgets;
    cSouthToolbarContextMenu* mInfoMenu = nullptr;
    cStyledPanel* mContainer = nullptr;
    cTextDisplay* mTextDisplay = nullptr;
    cPermissionBlockingWidget* mInputPatchBlocker = nullptr;
    cPermissionBlockingWidget* mOutputPatchBlocker = nullptr;
};
