#include "Common/Audio/Processing/DigitalAttenuator.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/StatusRecord.h"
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
    : cProcessingBlock(name, kParameters.NumberOfParameters(), false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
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

// In the order of the status; muting writes off, unmuting brings gain and polarity back.
const cDigitalAttenuator::tRow cDigitalAttenuator::kParameterRows[] = {
    tRow::Kept<&cDigitalAttenuator::mGain, &cDigitalAttenuator::WriteUnlessMuted>(kGain, PARAMETER_PASSED_ON),
    tRow::Kept<&cDigitalAttenuator::mPolarity, &cDigitalAttenuator::WriteUnlessMuted>(kPolarity, PARAMETER_PASSED_ON),
    tRow::Kept<&cDigitalAttenuator::mMute, &cDigitalAttenuator::WriteStoredWord>(kMute, PARAMETER_PASSED_ON),
};
const cParameterTable<cDigitalAttenuator> cDigitalAttenuator::kParameters(cDigitalAttenuator::kParameterRows);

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

void cDigitalAttenuator::WriteUnlessMuted() const
{
    if (mMute == 0)
    {
        WriteStoredWord();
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

void cDigitalAttenuator::SetStatus(const cKivNetMessage* message)
{
    const int version = AcceptStatus(message, {{1, 4}, {2, kStatusLength}}, "Mismatched version numbers");
    if (version < 0)
    {
        return;
    }
    // Version 1 ends before the mute, which its reader gives as 0. The record is taken whole: when anything
    // differs, every setting changes at once, is written once and is told.
    cStatusReader reader(message->GetDataPointer(1), version == 1 ? 3 : kStatusLength - 1);
    SLONG fields[3] = {};
    kParameters.ReadStatusFields(reader, fields);
    if (fields[0] == mGain && fields[1] == mPolarity && fields[2] == mMute)
    {
        return;
    }
    mGain = static_cast<GAIN>(fields[0]);
    mPolarity = static_cast<UBYTE>(fields[1]);
    mMute = static_cast<UBYTE>(fields[2]);
    WriteStoredWord();
    NotifyParameter(P_GAIN);
    NotifyParameter(P_POLARITY);
    NotifyParameter(P_MUTE);
}

UWORD cDigitalAttenuator::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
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
