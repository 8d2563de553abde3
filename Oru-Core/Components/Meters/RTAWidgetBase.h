#pragma once

#include "KivNet/Core/NetObject.h"

#include <QString>

#include <atomic>

class cRTAWidgetBase;

// The network object of an RTA display, named "<display> RTA Widget Driver": it turns parameter messages into
// calls on the display (dispatch thread). Methods: 0x1000 a whole block (one GAIN per band, big-endian at 2k, and
// the peak band as the byte at offset 62), 0x1001 the peak band, 0x1002 show (1) or hide (0) the peak band,
// 0x1003 + k the level of band k alone.
class cRTAWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD M_BLOCK = PARAMETER_BASE + 0;
    static constexpr UWORD M_PEAK_BAND = PARAMETER_BASE + 1;
    static constexpr UWORD M_SHOW_PEAK_BAND = PARAMETER_BASE + 2;
    static constexpr UWORD M_FIRST_BAND = PARAMETER_BASE + 3;
    static constexpr int kBlockPeakBandOffset = 62;

    cRTAWidgetDriver(const char* name, UBYTE bands, cRTAWidgetBase* display);
    ~cRTAWidgetDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    UBYTE GetNumberOfBands() const { return mBands; }

private:
    UBYTE mBands;
    cRTAWidgetBase* mDisplay;
};

// The receiving side of any RTA display: it owns the driver and keeps the peak-band state (shown or not; the band
// highlighted, 255 none). The state changes on the dispatch thread; a display carries the show and hide calls to
// its pictures itself.
class cRTAWidgetBase
{
public:
    static constexpr UBYTE kNoBand = 255;

    cRTAWidgetBase();
    virtual ~cRTAWidgetBase();

    cRTAWidgetBase(const cRTAWidgetBase&) = delete;
    cRTAWidgetBase& operator=(const cRTAWidgetBase&) = delete;

    virtual void NewMeterValue(UBYTE band, GAIN level);
    virtual void ShowPeakBand(UBYTE band);
    virtual void HidePeakBand(UBYTE band);

    // Creates the driver "<name> RTA Widget Driver" under the registry lock.
    void CreateDriver(const QString& name, UBYTE bands);
    void SetPeakBandShown(bool show);
    void SetPeakBand(UBYTE band);

    bool IsPeakBandShown() const { return mPeakBandShown.load(); }
    UBYTE GetPeakBand() const { return mPeakBand.load(); }
    cRTAWidgetDriver* GetDriver() const { return mDriver; }

private:
    cRTAWidgetDriver* mDriver = nullptr;
    std::atomic<bool> mPeakBandShown{false};
    std::atomic<UBYTE> mPeakBand{kNoBand};
};
