#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

class cMeterDisplayDriverBase;

// The reading: a GAIN and a flag byte.
constexpr UWORD M_METER_READING = PARAMETER_BASE + 0;

// A meter display: parameter 0 carries a GAIN reading and a flag byte; without the flag the shown level
// moves toward the reading by at most one rise or fall step per reading.
class cMeterNet : public cNetObject
{
public:
    static constexpr SWORD kInstantRise = 0x7FFF;
    static constexpr SWORD kInstantFall = -32767;

    cMeterNet(const char* name, SWORD riseStep, SWORD fallStep, cMeterDisplayDriverBase* driver);
    ~cMeterNet() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    GAIN GetLevel() const { return mLevel; }

private:
    GAIN mLevel = GAIN_OFF;
    SWORD mRiseStep;
    SWORD mFallStep;
    cMeterDisplayDriverBase* mDriver;
};

class cMeterDisplayDriverBase : public cAudioDriver
{
public:
    cMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep);
    ~cMeterDisplayDriverBase() override;

    virtual void ShowLevel(GAIN level) = 0;

protected:
    SWORD mRiseStep;
    SWORD mFallStep;
};
