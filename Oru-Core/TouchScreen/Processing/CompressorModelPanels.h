#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>

#include <array>

class cCompStripLEDWidgetDriver;
class cCompThresholdMeterWidget;
class cFormRows;
class cLEDWidget;
class cOruUIManagerHolder;
class cRotaryWidget;
class cSwitchWidget;
class cUserControlDriverWrapper;
class cVUMeterWidget;
class QWidget;

// The compressor page's two model panels, drawn from the compressor skin pictures over the page's main panel:
// "16T" (threshold, ratio and gain knobs, soft-knee switch, threshold lamps, an input/output level strip with its
// switch and lamps, a gain-reduction strip) and "16 VU" (threshold, ratio and gain knobs, a needle meter that
// shows input, output or gain reduction by its three buttons, and two threshold lamps). The knobs and the knee
// switch are bound to the same selected-channel parameters of the "Channel Selector" as the page's standard
// controls, so both always show the same values. The page shows at most one panel (Show). GUI thread; the meters
// take their values on the dispatch thread.
class cCompressorModelPanels : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLevelLEDs = 19;
    static constexpr int kReductionLEDs = 12;

    // Builds both panels (hidden) as children of the page's main panel and links the meters.
    // holder: the managers' holder whose skin pictures the panels show (plain panels without one).
    cCompressorModelPanels(cOruUIManagerHolder* holder, QWidget* mainPanel, QObject* parent);
    ~cCompressorModelPanels() override;

    // Hides both panels, detaches their knobs from the encoder, then shows the 16T panel for type 4, the 16 VU
    // panel for type 5 and neither for another type.
    void Show(int type);
    // The meters start again from off (a new channel).
    void ResetMeters();

    QWidget* Get16TPanel() const;
    QWidget* Get16VUPanel() const;
    QWidget* Widget(const char* name) const;
    cCompThresholdMeterWidget* Get16TThresholdMeter() const { return m16TThreshold; }
    cCompThresholdMeterWidget* Get16VUThresholdMeter() const { return m16VUThreshold; }
    cCompStripLEDWidgetDriver* GetLevelStrip() const { return mLevelStrip; }
    cCompStripLEDWidgetDriver* GetReductionStrip() const { return mReductionStrip; }
    cVUMeterWidget* GetNeedleMeter() const;
    const std::array<cLEDWidget*, kLevelLEDs>& GetLevelLEDs() const { return mLevelLEDs; }
    const std::array<cLEDWidget*, kReductionLEDs>& GetReductionLEDs() const { return mReductionLEDs; }

public slots:
    void Comp16TThresholdChanged();
    void Comp16VUThresholdChanged();
    void Comp16TInputStateChanged(UBYTE state);
    void Comp16VUInputPressed();
    void Comp16VUOutputPressed();
    void Comp16VUGainPressed();

private:
    void MakeStrips();
    void MakeThresholdMeters();
    void Connect();
    void LinkMeters();
    void ChooseNeedleSource(UWORD method, int type, GAIN fall, GAIN rise, const char* lit);
    cUserControlDriverWrapper* Driver(const char* row) const;
    cSwitchWidget* GetSwitch(const char* row) const;
    cLEDWidget* GetLED(const char* row) const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows = nullptr;
    std::array<cLEDWidget*, kLevelLEDs> mLevelLEDs{};
    std::array<cLEDWidget*, kReductionLEDs> mReductionLEDs{};
    cCompThresholdMeterWidget* m16TThreshold = nullptr;
    cCompThresholdMeterWidget* m16VUThreshold = nullptr;
    cCompStripLEDWidgetDriver* mLevelStrip = nullptr;
    cCompStripLEDWidgetDriver* mReductionStrip = nullptr;
};
