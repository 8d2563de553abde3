/*
 * Turns meter levels into LED counts and sends them to the switch and LED board. ShowLevel in the
 * base class asks the derived class's LevelFor for the count, or uses 0 while the meter is
 * disabled, and passes it on under the meter's id. Level meters count the thresholds passed going
 * up, while gain-reduction meters count those reached going down.
 */
#include "Common/Surface/SurfaceMeterDisplayDrivers.h"

#include "Common/Surface/SwitchLEDBoard.h"

namespace
{
// As a signed word this is -768, which is -3 dB in steps of 1/256 dB.
constexpr SWORD kFallThreeDb = static_cast<SWORD>(0xFD00);
constexpr SWORD kChannelThresholds[] = {-44, -24, -18, -12};
constexpr SWORD kMainThresholds[] = {-58, -38, -34, -30, -27, -24, -21, -18, -15, -12, -6, -2};
constexpr SWORD kGateThresholds[] = {-90, -84, -78, -72, -66, -60, -54, -48, -42, -36, -30, -24, -18, -12, -6};
constexpr SWORD kCompThresholds[] = {-56, -52, -48, -44, -40, -36, -32, -28, -24, -20, -16, -12, -8, -4};
// Repeated thresholds light several LEDs at once: a reading of -1 dB (-256) passes the first three
// entries, so the level jumps from 0 to 3.
constexpr SWORD kGateGR[] = {-1, -1, -1, -6, -40};
constexpr SWORD kCompressorGR[] = {-1, -3, -5, -10, -20};

// Strictly above: for -12 dB the level must be at least -3071, and exactly -12 dB (-3072) does not
// count.
bool Above(GAIN level, SWORD db)
{
    return static_cast<int>(level) >= 256 * static_cast<int>(db) + 1;
}
} // namespace

cSurfaceMeterDisplayDriverBase::cSurfaceMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep,
                                                               IcSwitchLEDBoard* leds, UBYTE meterId)
    : cMeterDisplayDriverBase(name, riseStep, fallStep)
    , mLEDs(leds)
    , mMeterId(meterId)
{
}

cSurfaceMeterDisplayDriverBase::~cSurfaceMeterDisplayDriverBase() = default;

void cSurfaceMeterDisplayDriverBase::ShowLevel(GAIN level)
{
    // SetEnabled draws nothing itself, so a change shows at the next call of this method.
    mLEDs->SetMeterLEDs(mMeterId, mEnabled ? LevelFor(level) : 0);
}

// Stops at the first threshold not passed, so the table must be in ascending order.
UBYTE cSurfaceMeterDisplayDriverBase::CountAbove(GAIN level, const SWORD* thresholdsDb, int count)
{
    UBYTE lit = 0;
    for (int i = 0; i < count && Above(level, thresholdsDb[i]); ++i)
    {
        ++lit;
    }
    return lit;
}

cSurfaceMeterDisplayDriver::cSurfaceMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId,
                                                       bool channelKind)
    : cSurfaceMeterDisplayDriverBase(name, cMeterNet::kInstantRise, kFallThreeDb, leds, meterId)
    , mChannelKind(channelKind)
{
    // Draws directly, so the board pointer must already be valid at construction.
    mLEDs->SetMeterLEDs(mMeterId, 0);
}

UBYTE cSurfaceMeterDisplayDriver::LevelFor(GAIN level) const
{
    return mChannelKind ? CountAbove(level, kChannelThresholds, 4) : CountAbove(level, kMainThresholds, 12);
}

cGateThresholdMeterDisplayDriver::cGateThresholdMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds,
                                                                   UBYTE meterId)
    : cSurfaceMeterDisplayDriverBase(name, cMeterNet::kInstantRise, kFallThreeDb, leds, meterId)
{
}

UBYTE cGateThresholdMeterDisplayDriver::LevelFor(GAIN level) const
{
    return CountAbove(level, kGateThresholds, 15);
}

cCompThresholdMeterDisplayDriver::cCompThresholdMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds,
                                                                   UBYTE meterId)
    : cSurfaceMeterDisplayDriverBase(name, cMeterNet::kInstantRise, kFallThreeDb, leds, meterId)
{
}

UBYTE cCompThresholdMeterDisplayDriver::LevelFor(GAIN level) const
{
    // The table has 14 thresholds; the fifteenth level is reached at 0 dB itself, not just above
    // it, which is why it is tested separately.
    return level >= 0 ? 15 : CountAbove(level, kCompThresholds, 14);
}

cGRMeterDisplayDriver::cGRMeterDisplayDriver(const char* name, IcSwitchLEDBoard* leds, UBYTE meterId, int table)
    : cSurfaceMeterDisplayDriverBase(name, cMeterNet::kInstantRise, cMeterNet::kInstantFall, leds, meterId)
    , mThresholdsDb(table == 0 ? kGateGR : kCompressorGR)
{
}

UBYTE cGRMeterDisplayDriver::LevelFor(GAIN level) const
{
    // Level k while the reading is at or below threshold k - 1 (and above threshold k).
    UBYTE k = 0;
    // The thresholds must descend, and the bound is tested first to keep the read inside the five
    // entries. With the compressor's table, -5 dB (-1280) passes -1, -3 and -5 and gives 3.
    while (k < 5 && static_cast<int>(level) <= 256 * static_cast<int>(mThresholdsDb[k]))
    {
        ++k;
    }
    return k;
}
