#include "Common/Audio/Processing/DigitalAttenuator.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 2;
constexpr UWORD kStatusLength = 5;
constexpr SLONG kMuteRange = 29685;
constexpr SLONG kHeadroom = 3082;
} // namespace

cDigitalAttenuator::cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver,
                                       cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, 3, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    mValidity.TakeFirst(mRegions);
    mGain.Take(mRegions);
    mPolarity.Take(mRegions);
    mMute.Take(mRegions);
    TakeSceneSafeRegion();
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        WriteStoredWord();
    }
}

cDigitalAttenuator::~cDigitalAttenuator()
{
    Unregister();
}

void cDigitalAttenuator::WriteStoredWord() const
{
    if (mMute != 0)
    {
        mDriver->WriteWord(GAIN_OFF, false);
    }
    else
    {
        mDriver->WriteWord(mGain, mPolarity != 0);
    }
}

void cDigitalAttenuator::LoadDefaults()
{
    mGain = 0;
    mPolarity = 0;
    mMute = 0;
    WriteStoredWord();
    NotifyParameter(P_GAIN);
    NotifyParameter(P_POLARITY);
    NotifyParameter(P_MUTE);
}

bool cDigitalAttenuator::HandleParameter(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_GAIN:
        if (!RequireLength(message, 2))
        {
            return true;
        }
        mGain = UWORDToSWORD(message->GetUWORD(0));
        break;
    case P_POLARITY:
        if (!RequireLength(message, 1))
        {
            return true;
        }
        mPolarity = message->GetUBYTE(0) != 0 ? 1 : 0;
        break;
    case P_MUTE:
        if (!RequireLength(message, 1))
        {
            return true;
        }
        mMute = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
        // Muting writes off; unmuting brings gain and polarity back.
        WriteStoredWord();
        InformListeners(message);
        return true;
    default:
        return false;
    }
    // A gain or polarity change reaches the DSP only while not muted.
    if (mMute == 0)
    {
        WriteStoredWord();
    }
    InformListeners(message);
    return true;
}

void cDigitalAttenuator::SetStatus(const cKivNetMessage* message)
{
    const int version = AcceptStatus(message, {{1, 4}, {2, kStatusLength}}, "Mismatched version numbers");
    if (version < 0)
    {
        return;
    }
    const GAIN gain = message->GetSWORD(1);
    const UBYTE polarity = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(3)));
    const UBYTE mute = version == 2 ? BoolToUBYTE(UBYTEToBool(message->GetUBYTE(4))) : 0;
    if (gain == mGain && polarity == mPolarity && mute == mMute)
    {
        return;
    }
    mGain = gain;
    mPolarity = polarity;
    mMute = mute;
    WriteStoredWord();
    NotifyParameter(P_GAIN);
    NotifyParameter(P_POLARITY);
    NotifyParameter(P_MUTE);
}

UWORD cDigitalAttenuator::WriteStatus(cKivNetMessage* message)
{
    message->SetLength(kStatusLength);
    message->SetUBYTE(kStatusVersion, 0);
    message->SetSWORD(mGain, 1);
    message->SetUBYTE(mPolarity, 3);
    message->SetUBYTE(mMute, 4);
    return kStatusLength;
}

bool cDigitalAttenuator::WriteParameter(UWORD method, cKivNetMessage* message)
{
    switch (method)
    {
    case P_GAIN:
        message->SetLength(2);
        message->SetUWORD(SWORDToUWORD(mGain), 0);
        return true;
    case P_POLARITY:
    case P_MUTE:
        message->SetLength(1);
        message->SetUBYTE(method == P_POLARITY ? mPolarity : mMute, 0);
        return true;
    default:
        return false;
    }
}

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, ULONG gainWord,
                                                   cBatteryBackedSRAMManager* sram, GAIN offset)
    : cProcessingDriver(dsp)
    , mGainWord(gainWord)
    , mOffset(offset)
{
    mAttenuator = new cDigitalAttenuator(name, this, sram);
    Adopt(mAttenuator);
}

void cDigitalAttenuatorDriver::WriteWord(GAIN gain, bool invert) const
{
    if (gain < mOffset - kMuteRange)
    {
        WriteY(mGainWord, 0);
        return;
    }
    WriteY(mGainWord, EngineCoeffLookup().GetCoefficient(SaturatedGain(gain - mOffset - kHeadroom), invert, false));
}
