#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"

class cChannel;
class cFormRows;
class cOruUIManagerHolder;
class cStripDragSourcesFrame;
class cStripLayoutManager;
class cSwitchWidget;
class cTabWidget;

// The editor of a custom meter screen, in its "SETUP" context menu: strips are dragged from the source tabs (the
// inputs, the FX sends and returns, the mixes and monitors) and from the empty strip into two rows of 16, then
// applied to the screen's custom metering manager or thrown away. Dragging works only while the menu is open. The
// editor follows the manager's saved view. GUI thread.
class cCustomMeteringEditMenu : public cFormBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kRows = 2;
    static constexpr UBYTE kStripsPerRow = 16;
    static constexpr int kSourceColumns = 16;

    cCustomMeteringEditMenu(cOruUIManagerHolder* holder, UBYTE index, QWidget* parent);
    ~cCustomMeteringEditMenu() override;

    bool CanChangeTab() override;

    cStripLayoutManager* GetDestination() const;
    cStripDragSourcesFrame* GetInputsFrame() const { return mInputsFrame; }
    cStripDragSourcesFrame* GetFXFrame() const { return mFXFrame; }
    cStripDragSourcesFrame* GetMixFrame() const { return mMixFrame; }
    cStripDragSourcesFrame* GetExtrasFrame() const;
    cTabWidget* GetSourceTabWidget() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetResetButton() const;
    cSwitchWidget* GetAddRowButton() const;
    cSwitchWidget* GetRemoveRowButton() const;
    // The layout the manager keeps now.
    tMeteringViewRows SavedLayout() const;

signals:
    void RequestSaveChanges(tMeteringViewRows Rows);
    void RequestClose();

public slots:
    void IsOpenHasChanged(bool Open);
    void SavedStateHasChanged(tMeteringViewRows Rows);
    void ValidateState();
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void Apply();
    void Reset();

private:
    void FillFrame(cStripDragSourcesFrame* frame, const QList<cChannel*>& channels);
    void Load(const tMeteringViewRows& rows);

    cOruUIManagerHolder* const mHolder;
    UBYTE mIndex;
    cFormRows* mRows;
    cStripDragSourcesFrame* mInputsFrame;
    cStripDragSourcesFrame* mFXFrame;
    cStripDragSourcesFrame* mMixFrame;
};
