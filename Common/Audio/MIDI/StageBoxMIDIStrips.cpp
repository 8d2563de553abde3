/*
 * Translates between the 7-bit strip numbers of MIDI messages and the console's channel strip
 * keys, and scales 7-bit values to and from gains and switches. StripOfNumber splits a number into
 * kind and index and NumberOf joins them again; the two key functions build on that pair and use
 * the mixer configuration to tell mono from stereo FX sends and to find the mixes. Nothing is
 * remembered between calls, so both directions agree only when they are given the same
 * configuration.
 */
#include "Common/Audio/MIDI/StageBoxMIDIStrips.h"

#include "KivNet/Core/LogRoutines.h"

namespace MIDIStrips
{
namespace
{
// Lies outside the 7-bit range, so it cannot be mistaken for a strip number.
constexpr UBYTE kNoNumber = 0xFF;
constexpr GAIN kLowestPreampGain = 1280;  // +5 dB
constexpr GAIN kPreampGainSpan = 14080;   // 55 dB
} // namespace

// The tests run upwards, and each relies on the ones before it having failed. 40 gives input 8 and
// 100 gives mix 4, while 85 is past the inputs but below the mixes and gives KIND_NONE.
sStrip StripOfNumber(UBYTE number)
{
    if (number < kFirstFXReturn)
    {
        return {KIND_FX_SEND, number};
    }
    if (number < kFirstDCA)
    {
        return {KIND_FX_RETURN, static_cast<UBYTE>(number - kFirstFXReturn)};
    }
    if (number < kFirstInput)
    {
        return {KIND_DCA, static_cast<UBYTE>(number - kFirstDCA)};
    }
    if (number < kFirstInput + kInputs)
    {
        return {KIND_INPUT, static_cast<UBYTE>(number - kFirstInput)};
    }
    if (number >= kFirstMixChannel && number < kFirstMixChannel + kMixChannels)
    {
        return {KIND_MIX, static_cast<UBYTE>(number - kFirstMixChannel)};
    }
    return {};
}

// The index is not checked against its kind: DCA 16 would give 32, which is input 0. Callers test
// the range themselves.
UBYTE NumberOf(eKind kind, UBYTE index)
{
    switch (kind)
    {
    case KIND_FX_SEND:
        return index;
    case KIND_FX_RETURN:
        return static_cast<UBYTE>(kFirstFXReturn + index);
    case KIND_DCA:
        return static_cast<UBYTE>(kFirstDCA + index);
    case KIND_INPUT:
        return static_cast<UBYTE>(kFirstInput + index);
    case KIND_MIX:
        return static_cast<UBYTE>(kFirstMixChannel + index);
    default:
        return kNoNumber;
    }
}

bool ChannelStripKeyToUBYTE(const sChannelStripKey& key, const sMixerConfigurationSettings& configuration,
                            UBYTE& number)
{
    if (IsMixStripType(key.mType))
    {
        const UBYTE mixChannel = configuration.GetNumberOfMixChannel(key);
        if (!configuration.DoesMixChannelExist(key) || mixChannel >= kMixChannels)
        {
            LOG_ERROR("Mix Channel Type %d Number %d does not exist", static_cast<int>(key.mType),
                      static_cast<int>(key.mNumber));
            return false;
        }
        number = NumberOf(KIND_MIX, mixChannel);
        return true;
    }
    switch (key.mType)
    {
    case STRIP_INPUT:
        // The number is written even when the key is out of range, so it may be used only when the
        // result is true. The FX return and DCA cases work the same way.
        number = NumberOf(KIND_INPUT, key.mNumber);
        return key.mNumber < kInputs;
    case STRIP_MONO_FX_SEND:
        if (key.mNumber >= configuration.mMonoFXSends)
        {
            LOG_ERROR("Mono FX Send Channel %d does not exist", static_cast<int>(key.mNumber));
            return false;
        }
        number = key.mNumber;
        return true;
    case STRIP_STEREO_FX_SEND:
        if (key.mNumber >= configuration.mStereoFXSends)
        {
            LOG_ERROR("Stereo FX Send Channel %d does not exist", static_cast<int>(key.mNumber));
            return false;
        }
        // Stereo sends follow the mono ones: with 4 mono sends, stereo send 1 becomes number 5.
        // The limit below keeps the sum out of the FX returns, which begin at 8.
        number = static_cast<UBYTE>(key.mNumber + configuration.mMonoFXSends);
        return number < kFXSends;
    case STRIP_FX_RETURN:
        number = NumberOf(KIND_FX_RETURN, key.mNumber);
        return key.mNumber < kFXReturns;
    case STRIP_DCA:
        number = NumberOf(KIND_DCA, key.mNumber);
        return key.mNumber < kDCAs;
    default:
        return false;
    }
}

sChannelStripKey ChannelStripKeyOfNumber(UBYTE number, const sMixerConfigurationSettings& configuration)
{
    const sStrip strip = StripOfNumber(number);
    switch (strip.mKind)
    {
    case KIND_FX_SEND:
        // Undoes the offset added in ChannelStripKeyToUBYTE: with 4 mono sends, index 5 is stereo
        // send 1 again.
        return strip.mIndex < configuration.mMonoFXSends
                   ? sChannelStripKey{STRIP_MONO_FX_SEND, strip.mIndex}
                   : sChannelStripKey{STRIP_STEREO_FX_SEND,
                                      static_cast<UBYTE>(strip.mIndex - configuration.mMonoFXSends)};
    case KIND_FX_RETURN:
        return {STRIP_FX_RETURN, strip.mIndex};
    case KIND_DCA:
        return {STRIP_DCA, strip.mIndex};
    case KIND_INPUT:
        return {STRIP_INPUT, strip.mIndex};
    case KIND_MIX:
        return {configuration.GetChannelStripTypeOfMixChannel(strip.mIndex),
                configuration.GetMixIndexOfMixChannel(strip.mIndex)};
    default:
        return {};
    }
}

UBYTE SelectionIndexOf(const sChannelStripKey& key, const sMixerConfigurationSettings& configuration)
{
    switch (key.mType)
    {
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
    case STRIP_MONO_MAIN:
        return configuration.GetBusNumberForMix(key);
    case STRIP_STEREO_MAIN:
        return 0;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return configuration.GetNumberOfMixChannel(key);
    case STRIP_FX_RETURN:
        return static_cast<UBYTE>(2 * key.mNumber);
    default:
        return key.mNumber;
    }
}

UWORD LevelToGain(UBYTE value)
{
    // The highest value, 127, gives 35327, just under +10 dB, so the result fits the 16-bit word.
    return value == 0 ? 0 : static_cast<UWORD>(value * kLevelStep + kLowestLevelGain);
}

UBYTE GainToLevel(UWORD gain)
{
    if (gain == 0)
    {
        return 0;
    }
    if (gain < kLowestLevelGain)
    {
        return 1;
    }
    // 0x8000 (0 dB) gives 13824 / 129, so level 107. A gain made by LevelToGain from 100, 31844,
    // comes back as 100.
    const unsigned level = (gain - kLowestLevelGain) / kLevelStep;
    return static_cast<UBYTE>(level > 127 ? 127 : level);
}

bool SwitchOf(UBYTE value)
{
    return value >= 64;
}

UBYTE SwitchValue(bool on)
{
    return on ? 0x7F : 0x00;
}

GAIN PreampGainOf(UBYTE value)
{
    // Multiplying before dividing keeps the fraction until the end: 64 gives 901120 / 127 = 7095,
    // and with the lowest gain 8375, about +32.7 dB.
    return static_cast<GAIN>(kLowestPreampGain + (value * kPreampGainSpan) / 127);
}
} // namespace MIDIStrips
