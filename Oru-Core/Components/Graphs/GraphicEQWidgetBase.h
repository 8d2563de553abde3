#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/NetObject.h"

class cGraphicEQWidgetDriver;

// What the graphic-EQ band fader bank and the graphic-EQ frequency-response graph share: one network object,
// cGraphicEQWidgetDriver, feeds either with the bypass state, a band's filter coefficients and redraw requests.
// The base owns the driver and deletes it under the registry lock. The operations a display does not override
// log that they are missing.
class cGraphicEQWidgetBase
{
public:
    cGraphicEQWidgetBase() = default;
    virtual ~cGraphicEQWidgetBase();

    cGraphicEQWidgetBase(const cGraphicEQWidgetBase&) = delete;
    cGraphicEQWidgetBase& operator=(const cGraphicEQWidgetBase&) = delete;

    virtual void SetWidgetName(const char* name) = 0;
    virtual void SetBypassed(bool bypassed);
    // A band's biquad coefficients a0, a1, a2, b1, b2 as the engine sends them (fixed point, 2^20 is 1).
    virtual void SetGraphData(int band, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2);
    virtual void RequestInvalidateGraph();

    cGraphicEQWidgetDriver* GetGraphicEQDriver() const { return mDriver; }

protected:
    // Makes the driver of that name for the band count under the registry lock (once).
    void CreateGraphicEQDriver(const char* name, UBYTE bands);

private:
    cGraphicEQWidgetDriver* mDriver = nullptr;
};

// The network side of a graphic-EQ display: band count x 4 + 7 parameters, on neither the tick nor the tock
// list. 4096 the EQ's in switch (zero: bypassed), 4101 a band's record (the band byte, then five big-endian
// signed 32-bit coefficients), 4102 a redraw request; 4097 and 4098 are not supported. Dispatch thread.
class cGraphicEQWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD M_BYPASS = PARAMETER_BASE + 0;
    static constexpr UWORD M_FLAT_SWITCH = PARAMETER_BASE + 1;
    static constexpr UWORD M_GRAPHIC_SET = PARAMETER_BASE + 2;
    static constexpr UWORD M_BAND_DATA = PARAMETER_BASE + 5;
    static constexpr UWORD M_INVALIDATE = PARAMETER_BASE + 6;
    static constexpr UWORD kBandRecordLength = 21;

    cGraphicEQWidgetDriver(const char* name, UBYTE bands, cGraphicEQWidgetBase* widget);
    ~cGraphicEQWidgetDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    UBYTE GetNumberOfBands() const { return mBands; }

private:
    cGraphicEQWidgetBase* mWidget;
    UBYTE mBands;
};
