#pragma once

#include "Oru-Core/FXUnits/DynEQWidget.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cColouredWidget;
class cFXThresholdFocusedMeterWidget;
class cFXThresholdMeterWidget;
class cImageWidget;
class cMeterWidget;
class cRadioButtonContainer;
class cRotaryWidget;
class cSwitchWidget;
class cTransparentMouseWidget;
class cUserControl;
class cUserControlDataRepresenter;
class cValueWidget;

// The four-band dynamic EQ: the band graph on top, and under it two pages of band controls sharing one space:
// "Thresh" (release, cut/boost knob, threshold, above/below and the band's cut and boost meters) and "Filter"
// (frequency, width and listen). The in switches, bypass, side-chain, trim and the threshold meters stay on both.
// A touch on the top-left corner enlarges the graph over the controls and back; a handle dragged on the graph
// turns its band's frequency control. Every band control's value is passed on to the graph. GUI thread.
class cDynamicEQ4ControlUnit : public cFXControlUnitBase, public iDynEQFreqDriver
{
    Q_OBJECT

public:
    static constexpr int kBands = 4;
    // The row table's two parts: the band rows, then trim, side chain, in, listen and bypass.
    static constexpr int kRowParts = 2;
    // The cut/boost slope by knob position 0..48: 1/R - 1 for a cut, its negative for a boost.
    static const double kSlopes[49];
    // The bell's Q x 256 by width position 0..32.
    static const UWORD kQualities[33];

    cDynamicEQ4ControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                           cFXUnit* unit);
    ~cDynamicEQ4ControlUnit() override;

    void FrequencyDraged(int band, UWORD code) override;
    // The band strips under the graph leave thin lines free: their legends are in the smallest bold font, each
    // band's on the free lines of its strip, those of the page shown only (none under the enlarged graph).
    eSharedFont LegendFont() const override { return FONT_SWISS_CONDENSED_6_BOLD; }
    std::vector<sFXPanelLegend> PlacedLegends() const override;

    // The signed step of an offset-coded raw value, (raw - 0x8000) / 16 toward zero.
    static int StepOf(UWORD raw);
    // The graph's slope of a cut/boost raw value; a step outside 0..48 takes position 0.
    static double SlopeOf(UWORD raw);
    // The graph's threshold in dBFS of a threshold raw value: the step minus 18.
    static double ThresholdOf(UWORD raw);

    cDynEQWidget* GetGraph() const { return mGraph; }
    bool IsGraphMode() const { return mGraphMode; }
    int GetPage() const { return mPage; }
    cUserControl* GetControl(UWORD parameter) const;
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;
    cRotaryWidget* GetKnob(int band) const;
    cValueWidget* GetFrequencyValue(int band) const;
    cValueWidget* GetWidthValue(int band) const;
    cValueWidget* GetThresholdValue(int band) const;
    QWidget* GetMarks(int band) const;
    cImageWidget* GetShade(int band) const { return mShades[band]; }
    cFXThresholdMeterWidget* GetThresholdMeter(int band) const { return mThresholdMeters[band]; }
    cFXThresholdFocusedMeterWidget* GetFocusedMeter(int band) const { return mFocusedMeters[band]; }
    cMeterWidget* GetCutMeter(int band) const { return mCutMeters[band]; }
    cMeterWidget* GetBoostMeter(int band) const { return mBoostMeters[band]; }
    cColouredWidget* GetCutMeterFrame(int band) const { return mCutFrames[band]; }
    cColouredWidget* GetBoostMeterFrame(int band) const { return mBoostFrames[band]; }
    cSwitchWidget* GetPageButton(int page) const { return mPageButtons[page]; }
    cMeterWidget* GetTapMeter(int side) const { return mTapMeters[side]; }
    cImageWidget* GetLargeGraphBackground() const { return mLargeBackground; }
    cTransparentMouseWidget* GetGraphModeArea() const { return mGraphModeArea; }

private slots:
    void ToggleGraphMode();
    void SetParamPageVisible(UBYTE page);
    void BlockBand0() { BlockBand(0); }
    void BlockBand1() { BlockBand(1); }
    void BlockBand2() { BlockBand(2); }
    void BlockBand3() { BlockBand(3); }
    void Bypass();
    void Band0AboveBelowChanged() { AboveBelowChanged(0); }
    void Band1AboveBelowChanged() { AboveBelowChanged(1); }
    void Band2AboveBelowChanged() { AboveBelowChanged(2); }
    void Band3AboveBelowChanged() { AboveBelowChanged(3); }
    void Band0CutBoostChanged() { CutBoostChanged(0); }
    void Band1CutBoostChanged() { CutBoostChanged(1); }
    void Band2CutBoostChanged() { CutBoostChanged(2); }
    void Band3CutBoostChanged() { CutBoostChanged(3); }
    void Band0FrequencyChanged() { FrequencyChanged(0); }
    void Band1FrequencyChanged() { FrequencyChanged(1); }
    void Band2FrequencyChanged() { FrequencyChanged(2); }
    void Band3FrequencyChanged() { FrequencyChanged(3); }
    void Band0WidthChanged() { WidthChanged(0); }
    void Band1WidthChanged() { WidthChanged(1); }
    void Band2WidthChanged() { WidthChanged(2); }
    void Band3WidthChanged() { WidthChanged(3); }
    void Band0ThresholdChanged() { ThresholdChanged(0); }
    void Band1ThresholdChanged() { ThresholdChanged(1); }
    void Band2ThresholdChanged() { ThresholdChanged(2); }
    void Band3ThresholdChanged() { ThresholdChanged(3); }

private:
    // A row of either part of the table (null, logged, for a name neither has).
    QWidget* RowWidget(const QByteArray& row) const;
    template <class tWidget>
    tWidget* Row(const QByteArray& row) const
    {
        return dynamic_cast<tWidget*>(RowWidget(row));
    }
    void MakeMeters(const char* prefix);
    void MakePages();
    void MakeGraph(const char* prefix);
    void BindWidths();
    void ConnectSlots();
    void BlockBand(int band);
    void AboveBelowChanged(int band);
    void CutBoostChanged(int band);
    void FrequencyChanged(int band);
    void WidthChanged(int band);
    void ThresholdChanged(int band);
    // The raw value the driver of a parameter holds now (0 without one).
    UWORD DriverValue(UWORD parameter) const;
    bool SwitchOn(UWORD parameter) const;
    // The band controls of the page not shown, and all of them under the enlarged graph, have no legends.
    void ShowPageLegends();

    cFormRows* mRowParts[kRowParts] = {};
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cUserControlDataRepresenter* mWidths[kBands] = {};
    cFXThresholdMeterWidget* mThresholdMeters[kBands] = {};
    cFXThresholdFocusedMeterWidget* mFocusedMeters[kBands] = {};
    cColouredWidget* mCutFrames[kBands] = {};
    cColouredWidget* mBoostFrames[kBands] = {};
    cMeterWidget* mCutMeters[kBands] = {};
    cMeterWidget* mBoostMeters[kBands] = {};
    cSwitchWidget* mPageButtons[2] = {};
    cRadioButtonContainer* mPageGroup = nullptr;
    cMeterWidget* mTapMeters[2] = {};
    cImageWidget* mShades[kBands] = {};
    cImageWidget* mLargeBackground = nullptr;
    cDynEQWidget* mGraph = nullptr;
    cTransparentMouseWidget* mGraphModeArea = nullptr;
    bool mGraphMode = false;
    int mPage = 0;
};
