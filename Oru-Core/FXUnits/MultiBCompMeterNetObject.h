#pragma once

#include "KivNet/Core/NetObject.h"

#include <QByteArray>

#include <atomic>

// Told once per meter cycle in which a band's gain change moved. Called on the message-dispatch thread: it may only
// store flags and post a deferred repaint.
class cMultiBCompMeterListener
{
public:
    virtual ~cMultiBCompMeterListener() = default;
    virtual void MeterValuesChanged() = 0;
};

// The live gain change of the multiband compressor's bands: methods 256 + band (256 to 259) carry a band's change
// as a signed word in 1/256 dB (0 none, negative a reduction). One cycle is as many messages as there are bands,
// of whichever bands; the first 50 cycles after creation are ignored while the meters settle, and the owner hears
// at most once per cycle, only when something changed.
class cMultiBCompMeterNetObject : public cNetObject
{
public:
    static constexpr UWORD kFirstMethod = 256;
    static constexpr int kBands = 4;
    static constexpr UBYTE kStartUpCycles = 50;

    cMultiBCompMeterNetObject(const char* name, UBYTE cycleLength, cMultiBCompMeterListener* owner);
    ~cMultiBCompMeterNetObject() override;

    // "<prefix> MultiBandComp4 <unit> Meter Netobject" (unit 1 to 8), for both the four- and the three-band panel.
    static QByteArray MakeName(const char* prefix, int unit);

    void EntrypointMessage(cKivNetMessage* message) override;

    // The band's linear gain, 10^(value / 5120); 1.0 until the start-up cycles have passed.
    double GetValue(UBYTE band) const;
    SWORD GetMeterValue(UBYTE band) const;
    UBYTE GetStartUpCountdown() const { return mStartUpCountdown.load(); }

private:
    void HandleMeterValue(const cKivNetMessage* message, UBYTE band);

    const UBYTE mCycleLength;
    cMultiBCompMeterListener* const mOwner;
    std::atomic<SWORD> mMeterValues[kBands];
    std::atomic<UBYTE> mStartUpCountdown{kStartUpCycles};
    UBYTE mMessageCounter = 0;
    bool mChanged = false;
};
