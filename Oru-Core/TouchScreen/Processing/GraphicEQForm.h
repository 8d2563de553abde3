#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"

class cChannel;
class cFormRows;
class cGraphicEQFreqResponseGraph;
class cGraphicEQWidget;
class cLibraryForm;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cStereoReadyMeterContainer;
class cStyledPanel;
class cSwitchWidget;

// The GEQ page of the processing screen: the selected mix's 28-band graphic EQ with its band faders, the EQ in/out,
// select and type, the switch that puts the bands on the surface faders, the frequency-response graph with the PAFL
// analyser behind it and the GEQ output meter. Every control is bound once, at construction, to the channel
// selector, which always shows the selected channel; a channel change only resets the meters and the graph and
// re-evaluates the permission guards. The form is also the network object "GEQ Form Type Driver", which hears
// the selected GEQ's type and gives the band faders its look. GUI thread, but the type hook (dispatch thread),
// which only stores the look and posts a redraw.
class cGraphicEQForm : public cFormBase, public cGraphicEQTypeDriver
{
    Q_OBJECT

public:
    static constexpr UBYTE kBands = 28;
    // The channel selector's parameters of the selected channel's GEQ.
    static constexpr UWORD kSelectorBandGain = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_BAND_FIRST);
    static constexpr UWORD kSelectorInOut = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_IN);
    static constexpr UWORD kSelectorType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_TYPE);
    static constexpr UWORD kSelectorBandRecord = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_RECORD);
    static constexpr UWORD kSelectorUpdate = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_NOTICE);
    static constexpr UWORD kSelectorSelect = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_SELECT);

    explicit cGraphicEQForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGraphicEQForm() override;

    cChannel* GetChannel() const { return mChannel; }
    cGraphicEQWidget* GetFaderBank() const { return mFaders; }
    cGraphicEQFreqResponseGraph* GetGraph() const { return mGraph; }
    cStereoReadyMeterContainer* GetOutputMeter() const { return mMeter; }
    cSwitchWidget* GetInOutSwitch() const;
    cSwitchWidget* GetSelectSwitch() const;
    cSwitchWidget* GetFaderFlipSwitch() const;
    cListSelectionWidget* GetTypeList() const;
    cLibraryForm* GetLibraryPanel() const;
    cPermissionBlockingWidget* GetMainPanelGuard() const { return mMainGuard; }
    cPermissionBlockingWidget* GetInOutPanelGuard() const { return mInOutGuard; }
    cFormRows* GetRows() const { return mRows; }

public slots:
    void ChangeChannel(cChannel* Channel);
    void FillCurvesSwitchStateChanged(UBYTE State);

protected:
    void GEQTypeChanged(UBYTE type) override;

private:
    cOruUIManagerHolder* const mHolder;
    void QueueLinks();
    void UpdateGuards();

    cChannel* mChannel = nullptr;
    cFormRows* mRows = nullptr;
    // The links of the graph, fader bank and analyser, built once they are set up.
    cFormRows* mLinks = nullptr;
    cGraphicEQWidget* mFaders = nullptr;
    cGraphicEQFreqResponseGraph* mGraph = nullptr;
    cStereoReadyMeterContainer* mMeter = nullptr;
    cPermissionBlockingWidget* mMainGuard = nullptr;
    cPermissionBlockingWidget* mInOutGuard = nullptr;
};
