/*
 * Turns the bands' meter messages into stored levels and tells the owner when a cycle brought a
 * change. EntrypointMessage picks out the meter methods and leaves the rest to the base class;
 * HandleMeterValue stores the level, counts the message and decides whether to notify. The levels
 * and the start-up countdown are atomic, so GetValue can read them while messages arrive.
 */
#include "Oru-Core/FXUnits/MultiBCompMeterNetObject.h"

#include <cmath>

cMultiBCompMeterNetObject::cMultiBCompMeterNetObject(const char* name, UBYTE cycleLength,
                                                     cMultiBCompMeterListener* owner)
    : cNetObject(name, 0, false, false), mCycleLength(cycleLength), mOwner(owner)
{
    for (auto& value : mMeterValues)
    {
        value.store(0);
    }
}

cMultiBCompMeterNetObject::~cMultiBCompMeterNetObject()
{
    Unregister();
}

QByteArray cMultiBCompMeterNetObject::MakeName(const char* prefix, int unit)
{
    return QByteArray(prefix) + " MultiBandComp4 " + QByteArray::number(unit) + " Meter Netobject";
}

void cMultiBCompMeterNetObject::EntrypointMessage(cKivNetMessage* message)
{
    // Methods below 256 wrap to a large unsigned number here, so one comparison rejects both sides
    // of the range: 255 becomes 65535.
    const UWORD band = static_cast<UWORD>(message->mMethod - kFirstMethod);
    if (band < kBands)
    {
        HandleMeterValue(message, static_cast<UBYTE>(message->mMethod & 0xFF));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cMultiBCompMeterNetObject::HandleMeterValue(const cKivNetMessage* message, UBYTE band)
{
    // A message too short to hold a level is no reading: it neither stores a value nor counts towards the cycle.
    if (!RequireLength(message, 2))
    {
        return;
    }
    const SWORD value = message->GetSWORD(0);
    if (value != mMeterValues[band].load())
    {
        mMeterValues[band].store(value);
        mChanged = true;
    }
    if (++mMessageCounter != mCycleLength)
    {
        return;
    }
    mMessageCounter = 0;
    if (mStartUpCountdown.load() != 0)
    {
        // mChanged is left set, so a change seen during start-up is reported by the 51st cycle.
        mStartUpCountdown.store(static_cast<UBYTE>(mStartUpCountdown.load() - 1));
        return;
    }
    if (mChanged)
    {
        if (mOwner)
        {
            mOwner->MeterValuesChanged();
        }
        mChanged = false;
    }
}

double cMultiBCompMeterNetObject::GetValue(UBYTE band) const
{
    if (mStartUpCountdown.load() != 0 || band >= kBands)
    {
        return 1.0;
    }
    // 5120 is 256 steps per dB times 20: -1536 is -6 dB, a gain of about 0.501.
    return std::pow(10.0, mMeterValues[band].load() / 5120.0);
}

SWORD cMultiBCompMeterNetObject::GetMeterValue(UBYTE band) const
{
    return band < kBands ? mMeterValues[band].load() : SWORD(0);
}
