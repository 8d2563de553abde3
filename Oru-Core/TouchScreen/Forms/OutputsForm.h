#pragma once

#include "Oru-Core/Common/Channels/AudioPointTypes.h"
#include "Oru-Core/Common/Channels/AudioSendRecievePointTask.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/ScreenStates.h"

#include <QList>
#include <QString>

#include <array>

class cFormRows;
class cIOListItem;
class cListSelectionWidget;
class cPermissionBlockingWidget;
class cOutputsDevicePanels;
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
class cValueWidget;

// The I/O patching page: every physical socket as a tile, grouped by the device that carries it on six tabs (the
// remote stage box, its expander, the console's own sockets with a local expander, the option-card port's inputs
// and outputs, and the personal-monitor outputs). Touching a tile selects it and loads what it is patched to into
// the editing panel; a type, a start and a stop make a run of tiles from the touched one, and Apply patches the run
// as one list of point tasks. Remote devices reported by the engine's device status repeater connect and leave
// their panels (cOutputsDevicePanels); one selected output socket shows its polarity and stereo-link switches
// (cOutputsSocketControls). GUI thread; the drivers are made and deleted under the registry lock.
class cOutputsForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kTabs = 6;
    static constexpr int kInputChannels = 48;

    explicit cOutputsForm(QWidget* parent = nullptr);
    ~cOutputsForm() override;

    // State 4 shows the console's own sockets (the "Surface\n/EXP" tab); others are logged.
    void SetScreenState(eScreenState state);

    // What tests and the gallery read.
    cFormRows* GetRows() const { return mRows; }
    cTabWidget* GetTabWidget() const;
    cTab* GetTab(int index) const { return mTabs[static_cast<size_t>(index)]; }
    int GetCurrentTab() const { return mCurrentTab; }
    // The group widget that shows a remote or local device at a position 0..2.
    cSocketGroupWidget* GetDeviceGroup(int position) const;
    const QList<cSocketGroupWidget*>& GetGroupWidgets() const { return mGroupWidgets; }
    const QList<cSocketWidget*>& GetTabTiles(int tab, bool inputs) const;
    cSouthToolbarContextMenu* GetInfoMenu() const { return mInfoMenu; }
    cStyledPanel* GetInfoContainer() const { return mContainer; }
    cTextDisplay* GetInfoText() const { return mTextDisplay; }
    cSocketWidget* GetSelectedSocketWidget() const { return mSelectedSocketWidget; }
    const QList<cSocketWidget*>& GetSelectedSocketWidgets() const { return mSelectedSocketWidgets; }
    cIOListItem* GetSelectedTypeItem() const { return mSelectedSourceTypeListItem; }
    int GetSourceStartIndex() const { return mSourceStartIndex; }
    int GetSourceStopIndex() const { return mSourceStopIndex; }
    bool IsStereoAssignment() const { return mStereoAssignment; }
    cUserControlDataRepresenter* GetStartDriver() const { return mSourceStartIndexDriver; }
    cUserControlDataRepresenter* GetStopDriver() const { return mSourceStopIndexDriver; }

private slots:
    void SocketWidgetTouched(cSocketWidget* SocketWidget, bool IsSelected);
    void SocketWidgetAudioChanged(cSocketWidget* SocketWidget);
    void SourceTypeSelectChanged(int Index);
    void SourceStartSelectedDataChanged(UWORD SelectedData);
    void SourceStopSelectedDataChanged(UWORD SelectedData);
    void ApplyPressed();
    void CancelPressed();
    void TabChanged(UBYTE CurrentIndex);
    void MixerConfigurationChanged(bool ShowRestore);

private:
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
    void Deselect();
    void UpdateSocketDescription();
    void UpdatePermissionBlocking();

    // What a socket is patched to, as the type list finds it: an item type, a target type or a source type (-1
    // where none) and the number within it.
    struct sPresentPatch
    {
        int mItemType = -1;
        int mTargetType = -1;
        int mSourceType = -1;
        int mIndex = 0;
    };

    // The type list and the range loaded with the selected socket's present patch (OutputsFormPatch.cpp).
    void UpdateSourceTypeAndIndexValuesForSelectedSocket();
    void ClearEditingPanel(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop);
    void LoadTypeList(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop, bool input);
    static sPresentPatch PatchOfInput(const cSocket* socket);
    static sPresentPatch PatchOfOutput(const cSocket* socket);
    void ShowPresentPatch(cListSelectionWidget* select, sPresentPatch patch);

    cIOListItem* FindItem(int itemType, int targetType, int sourceType) const;
    // The tasks that patch one socket of the run to the n-th of the chosen type (Apply).
    QList<sASRPMTask> TasksFor(cSocket* socket, int itemType, int n) const;

    // The editing panel: the type lists, the choice of a type and of the range (OutputsFormEditing.cpp).
    void BuildEditingPanel();
    void UpdateSourceTypeForSelectedListItem(bool reset);
    void UpdateSourceIndexDataRepresentersForSourceType(bool reset);

    // The run of tiles, the stereo check and the descriptions (OutputsFormRange.cpp).
    QList<cSocketWidget*> CurrentTabTiles(bool inputs) const;
    void SelectSocketsForRange();
    void UpdateStereoWarningAndButtons();
    void UpdateSourceIndexDescriptions();
    bool IsRangeMisaligned() const;
    bool IsStereoIndex(int itemType, int index) const;

    cFormRows* mRows = nullptr;
    cTabGroup* mTabGroup = nullptr;
    std::array<cTab*, kTabs> mTabs{};
    eAudioSourceType mSelectedSourceType = SOURCE_MUTED_CHANNEL;
    eAudioTargetType mSelectedTargetType = INVALID_TARGET;
    QList<cIOListItem*> mInputSocketTypeItems;
    QList<cIOListItem*> mOutputSocketTypeItems;
    const QList<cIOListItem*>* mCurrentTypeItems = nullptr;
    int mCurrentTab = 0;
    cSocketWidget* mSelectedSocketWidget = nullptr;
    QList<cSocketWidget*> mSelectedSocketWidgets;
    cIOListItem* mSelectedSourceTypeListItem = nullptr;
    int mSourceStartIndex = 0;
    int mSourceStopIndex = 0;
    cIOListItem* mAppliedTypeItem = nullptr;
    int mAppliedIndex = 0;
    bool mStereoAssignment = false;
    std::array<UWORD, kInputChannels> mInputChannelKeys{};
    std::array<QString, kInputChannels> mInputChannelTexts;
    sLabelTable mInputChannelIndexTable{};
    sLabelTable mIndexTable{};
    QList<cSocketGroupWidget*> mGroupWidgets;
    cOutputsDevicePanels* mDevicePanels = nullptr;
    cOutputsSocketControls* mSocketControls = nullptr;
    cUserControlDataRepresenter* mSourceStartIndexDriver = nullptr;
    cUserControlDataRepresenter* mSourceStopIndexDriver = nullptr;
    std::array<sTabTiles, kTabs> mTabSocketWidgets;
    cSouthToolbarContextMenu* mInfoMenu = nullptr;
    cStyledPanel* mContainer = nullptr;
    cTextDisplay* mTextDisplay = nullptr;
    cPermissionBlockingWidget* mInputPatchBlocker = nullptr;
    cPermissionBlockingWidget* mOutputPatchBlocker = nullptr;
};
