#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"

class cChannel;
class cFormRows;
class cGraphicEQFreqResponseGraph;
class cGraphicEQWidget;
class cLibraryForm;
class cListSelectionWidget;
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
    static constexpr UWORD kSelectorBandGain = 8247; // + band
    static constexpr UWORD kSelectorInOut = 8275;
    static constexpr UWORD kSelectorType = 8276;
    static constexpr UWORD kSelectorBandRecord = 8278;
    static constexpr UWORD kSelectorUpdate = 8279;
    static constexpr UWORD kSelectorSelect = 8284;

    explicit cGraphicEQForm(QWidget* parent = nullptr);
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
