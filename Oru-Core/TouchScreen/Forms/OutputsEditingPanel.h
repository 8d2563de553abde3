#pragma once

#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointTask.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class IcOutputsSelection;
class cFormRows;
class cIOListItem;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cSocket;
class cSocketWidget;
class cValueWidget;

// The I/O patching page's editing panel. For the selected socket it shows what the socket is patched to (an
// output socket by its source, an input socket by its destinations) as an item of a type list and a range of
// numbers, extends the page's selection over as many neighbouring tiles as the range needs, checks stereo pairs,
// and on Apply patches the run as one list of point tasks; Cancel loads the present patch again. Its texts are
// the page's (context "cOutputsForm"). GUI thread.
class cOutputsEditingPanel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kInputChannels = 48;

    // form: whose selection the panel edits; rows: the page's rows that hold the panel's controls.
    cOutputsEditingPanel(cOruUIManagerHolder* holder, IcOutputsSelection* form, cFormRows* rows);

    // Builds the type lists and the input-channel index table, binds the start and stop controls and the type
    // list, and connects Apply and Cancel.
    void Build();
    // Deletes the start and stop drivers; the caller holds the registry lock.
    void DeleteDrivers();
    void DeleteItems();

    // The type list and the range loaded with the primary selection's present patch, or emptied and disabled
    // without one (OutputsEditingPatch.cpp).
    void UpdateSourceTypeAndIndexValuesForSelectedSocket();
    // The stereo warning, and Apply and Cancel enabled for a change that may be applied (OutputsEditingRange.cpp).
    void UpdateStereoWarningAndButtons();
    // The start and stop socket names of a socket type (OutputsEditingRange.cpp).
    void UpdateSourceIndexDescriptions();

    cIOListItem* GetSelectedTypeItem() const { return mSelectedSourceTypeListItem; }
    int GetSourceStartIndex() const { return mSourceStartIndex; }
    int GetSourceStopIndex() const { return mSourceStopIndex; }
    bool IsStereoAssignment() const { return mStereoAssignment; }
    cUserControlDataRepresenter* GetStartDriver() const { return mSourceStartIndexDriver; }
    cUserControlDataRepresenter* GetStopDriver() const { return mSourceStopIndexDriver; }

private slots:
    void SourceTypeSelectChanged(int Index);
    void SourceStartSelectedDataChanged(UWORD SelectedData);
    void SourceStopSelectedDataChanged(UWORD SelectedData);
    void ApplyPressed();
    void CancelPressed();

private:
    cOruUIManagerHolder* const mHolder;
    // What a socket is patched to, as the type list finds it: an item type, a target type or a source type (-1
    // where none) and the number within it.
    struct sPresentPatch
    {
        int mItemType = -1;
        int mTargetType = -1;
        int mSourceType = -1;
        int mIndex = 0;
    };

    // The page's selection: the touched tile and every highlighted tile, primary first.
    cSocketWidget* Primary() const;
    const QList<cSocketWidget*>& Run() const;

    // The present patch (OutputsEditingPatch.cpp).
    void ClearEditingPanel(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop);
    void LoadTypeList(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop, bool input);
    sPresentPatch PatchOfInput(const cSocket* socket) const;
    sPresentPatch PatchOfOutput(const cSocket* socket) const;
    void ShowPresentPatch(cListSelectionWidget* select, sPresentPatch patch);
    cIOListItem* FindItem(int itemType, int targetType, int sourceType) const;
    // The tasks that patch one socket of the run to the n-th of the chosen type (Apply).
    QList<sASRPMTask> TasksFor(cSocket* socket, int itemType, int n) const;

    // The choice of a type and of the range (OutputsEditingPanel.cpp).
    void UpdateSourceTypeForSelectedListItem(bool reset);
    void UpdateSourceIndexDataRepresentersForSourceType(bool reset);

    // The run of tiles and the stereo check (OutputsEditingRange.cpp).
    QList<cSocketWidget*> CurrentTabTiles(bool inputs) const;
    void SelectSocketsForRange();
    bool IsRangeMisaligned() const;
    bool IsStereoIndex(int itemType, int index) const;

    IcOutputsSelection* mForm;
    cFormRows* mRows;
    eAudioSourceType mSelectedSourceType = SOURCE_MUTED_CHANNEL;
    eAudioTargetType mSelectedTargetType = INVALID_TARGET;
    QList<cIOListItem*> mInputSocketTypeItems;
    QList<cIOListItem*> mOutputSocketTypeItems;
    const QList<cIOListItem*>* mCurrentTypeItems = nullptr;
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
    cUserControlDataRepresenter* mSourceStartIndexDriver = nullptr;
    cUserControlDataRepresenter* mSourceStopIndexDriver = nullptr;
};
