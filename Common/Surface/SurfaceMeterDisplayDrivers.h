#pragma once

#include "KivNet/Core/MeterNet.h"

class IcSwitchLEDBoard;

// The LED meters of the surface: each turns a level (1/256 dB) into a number of lit LEDs and has the switch
// and LED driver draw it (SetMeterLEDs with the meter's id). The threshold and gain-reduction meters show
// nothing (level 0) while their processing section is disabled.
class cSurfaceMeterDisplayDriverBase : public cMeterDisplayDriverBase
{
public:
    cSurfaceMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep, IcSwitchLEDBoard* leds,
                                   UBYTE meterId);
    ~cSurfaceMeterDisplayDriverBase() override;

    void ShowLevel(GAIN level) override;
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    UBYTE GetMeterId() const { return mMeterId; }

    // The number of thresholds (in dB) that the level lies above (v >= 256 x + 1).
    static UBYTE CountAbove(GAIN level, const SWORD* thresholdsDb, int count);

protected:
    virtual UBYTE LevelFor(GAIN level) const = 0;

    IcSwitchLEDBoard* mLEDs;
    UBYTE mMeterId;
    bool mEnabled = true;
};

// A strip's 4-LED meter (channel kind, levels 0 to 4) or a main bar (main kind, levels 0 to 12); it shows
// level 0 from its creation.
class cSurfaceMeterDisplayDriver : public cSurfaceMeterDisplayDriverBase
{
public:
    cSurfaceMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId, bool channelKind);

protected:
    UBYTE LevelFor(GAIN level) const override;

private:
    bool mChannelKind;
};

class cGateThresholdMeterDisplayDriver : public cSurfaceMeterDisplayDriverBase
{
public:
    cGateThresholdMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId);

protected:
    UBYTE LevelFor(GAIN level) const override;
};

class cCompThresholdMeterDisplayDriver : public cSurfaceMeterDisplayDriverBase
{
public:
    cCompThresholdMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId);

protected:
    UBYTE LevelFor(GAIN level) const override;
};

// A gain-reduction indicator with five thresholds: table 0 the gate's, 1 the compressor's.
class cGRMeterDisplayDriver : public cSurfaceMeterDisplayDriverBase
{
public:
    cGRMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId, int table);

protected:
    UBYTE LevelFor(GAIN level) const override;

private:
    const SWORD* mThresholdsDb;
};
