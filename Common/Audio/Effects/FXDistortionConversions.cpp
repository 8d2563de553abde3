// "Distortion" (program 33, routine 26): two channels with a drive mode, a distortion switch, six emphasis bells
// before it and a de-emphasis shelf per channel. The initialisation writes a sinc table for the program's
// oversampling filters.

#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

namespace
{
// Entries 7 and 8 hold the addresses Q+136 and Q+140, the starts of the two channels' drive words.
// They must agree with mDrive in kChannels.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_M3),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_M6),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_M3, 1024),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FXAddressX(FX_AREA_PT, 7, FX_AREA_Q, 136),
    FXAddressX(FX_AREA_PT, 8, FX_AREA_Q, 140),
    FXAddressX(FX_AREA_PT, 9, FX_AREA_M3, 2048),
    FXAddressX(FX_AREA_PT, 10, FX_AREA_M3, 4096),
    FXAddressX(FX_AREA_PT, 11, FX_AREA_M6, 512),
    FXAddressX(FX_AREA_PT, 12, FX_AREA_M3, 5120),
};
// The table fills Q+0 to Q+135, and the drive words follow directly at Q+136. A longer table would
// run into them.
constexpr int kSincWords = 136;
constexpr double kPi = 3.141592654;

// The drive words of a mode; 0 and any other mode the last row.
constexpr SLONG kDrive[4][4] = {
    {0x7FFFFF, static_cast<SLONG>(0xFF800001u), 0x0FFFFF, 0x17FFFF},
    {0x7FFFFF, static_cast<SLONG>(0xFF800001u), 0, 0x17FFFF},
    {0, 0, 0x0FFFFF, 0x07FFFF},
    {0, 0, 0, 0x07FFFF},
};

// The words of a channel: its drive words, its switch words and its de-emphasis band.
struct sChannel
{
    // The first of four consecutive words in Y:Q.
    UWORD mDrive;
    UWORD mFirstSwitch;
    UWORD mSecondSwitch;
    // The unit PEQ band of the shelf; 6 and 7 come right after the emphasis bands 0 to 5.
    UBYTE mBand;
};
constexpr sChannel kChannels[2] = {{136, 0, 8, 6}, {140, 4, 12, 7}};

void UnhandledSubType(ULONG subType)
{
    LOG_ERROR("Unhandled ParameterSubType: %d", static_cast<int>(subType));
}

// Drive and switch changes become words written to the driver, while emphasis and shelf changes go
// to the unit's PEQ setters. Handlers read their values first, consume them, and then act only if
// the values are valid and the sub-type is known.
class cDistortionConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        for (int i = 0; i < kSincWords; ++i)
        {
            // Four points per zero crossing, from -17 at i = 0 to 16.75 at i = 135, with the peak
            // at i = 68.
            const double x = i * 0.25 - 17;
            // The test for 0 avoids dividing 0 by 0 at the peak; x is exactly 0 there because 0.25
            // has an exact binary form.
            const double s = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            // Scaling by 8388607 (0x7FFFFF) keeps the peak within a signed 24-bit word. Half a
            // crossing away, at i = 70, the factor is about 0.637.
            const SLONG word = static_cast<SLONG>(std::trunc(s * 8388607));
            // The same word goes to Y and X, so both memories hold a full copy.
            driver.WriteY(FX_AREA_Q, static_cast<ULONG>(i), word);
            driver.WriteX(FX_AREA_Q, static_cast<ULONG>(i), word);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG subType = parameter.mParameterSubType;
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_DISTORTION_MODE:
            DriveChange(unit, driver, subType);
            return;
        // Frequency and gain lead to the same handler, which reads the pair again, so a change of
        // either one sets both.
        case IFX_PARAM_DISTORTION_EMPHASIS_FREQ:
        case IFX_PARAM_DISTORTION_EMPHASIS_GAIN:
            EmphasisChange(unit, subType);
            return;
        case IFX_PARAM_DISTORTION_DISTORT:
            DistortSwitch(unit, driver, subType);
            return;
        case IFX_PARAM_DISTORTION_SHELF_FREQ:
        case IFX_PARAM_DISTORTION_SHELF_ATTENUATION:
            DeEmphasisChange(unit, subType);
            return;
        default:
            LOG_ERROR("No distortion parameters handled: param type 0x%X",
                      static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, subType);
            return;
        }
    }

private:
    // The channel of a sub-type, or null (logged) for another.
    static const sChannel* Channel(ULONG subType)
    {
        if (subType == IFX_SUB_DISTORTION_CHAN_1 || subType == IFX_SUB_DISTORTION_CHAN_2)
        {
            // Indexing by the difference needs the two channel sub-types to be consecutive,
            // channel 1 first.
            return &kChannels[subType - IFX_SUB_DISTORTION_CHAN_1];
        }
        UnhandledSubType(subType);
        return nullptr;
    }

    static void DriveChange(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        cFXValues values(unit);
        const UWORD mode = values.Raw(IFX_PARAM_DISTORTION_MODE, subType);
        values.ConsumeAll();
        // Looked up after consuming, so a value with an unknown sub-type is logged here but not
        // left unconsumed.
        const sChannel* channel = Channel(subType);
        if (!values.Valid() || !channel)
        {
            return;
        }
        // The raw value is used directly as the row. A mode above 3 takes row 0, so mode 7 writes
        // 0x7FFFFF, -0x7FFFFF, 0x0FFFFF and 0x17FFFF.
        const SLONG* words = kDrive[mode <= 3 ? mode : 0];
        for (UWORD word = 0; word < 4; ++word)
        {
            driver.WriteY(FX_AREA_Q, channel->mDrive + word, words[word]);
        }
    }

    // Q+0, 4, 8 and 12 lie inside the range Initialise fills, at whole-number points where the
    // sinc word is 0. Initialise therefore has to run before the switch is converted, or it would
    // replace the switch words with 0.
    static void DistortSwitch(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        cFXValues values(unit);
        const UWORD distort = values.Raw(IFX_PARAM_DISTORTION_DISTORT, subType);
        values.ConsumeAll();
        const sChannel* channel = Channel(subType);
        if (!values.Valid() || !channel)
        {
            return;
        }
        if (distort != 0)
        {
            driver.WriteY(FX_AREA_Q, channel->mFirstSwitch, 0x1FFF);
            driver.WriteX(FX_AREA_Q, channel->mFirstSwitch, 0x1FFF);
            driver.WriteY(FX_AREA_Q, channel->mSecondSwitch, 0x400000);
        }
        else
        {
            driver.WriteY(FX_AREA_Q, channel->mFirstSwitch, cFXManagerDriver::kUnityWord);
            driver.WriteY(FX_AREA_Q, channel->mSecondSwitch, 0x080000);
            driver.WriteX(FX_AREA_Q, channel->mSecondSwitch, 0x080000);
        }
    }

    // Bands 0-5 from sub-types 79-84: frequency, then gain.
    static void EmphasisChange(cFXManagerNetObject& unit, ULONG subType)
    {
        cFXValues values(unit);
        const UWORD frequency = values.Raw(IFX_PARAM_DISTORTION_EMPHASIS_FREQ, subType);
        const UWORD gain = values.Raw(IFX_PARAM_DISTORTION_EMPHASIS_GAIN, subType);
        values.ConsumeAll();
        // Tested before validity, so an unknown sub-type is logged even when its values are not
        // valid.
        if (subType < IFX_SUB_DISTORTION_BAND_0 || subType > IFX_SUB_DISTORTION_BAND_5)
        {
            UnhandledSubType(subType);
            return;
        }
        if (!values.Valid())
        {
            return;
        }
        // Sub-type 81 gives band 2. The range check above keeps the difference within 0 to 5,
        // clear of the shelf bands.
        const UBYTE band = static_cast<UBYTE>(subType - IFX_SUB_DISTORTION_BAND_0);
        unit.SetPEQFreq(band, frequency);
        unit.SetPEQGain(band, gain);
    }

    static void DeEmphasisChange(cFXManagerNetObject& unit, ULONG subType)
    {
        cFXValues values(unit);
        const UWORD frequency = values.Raw(IFX_PARAM_DISTORTION_SHELF_FREQ, subType);
        const UWORD gain = values.Raw(IFX_PARAM_DISTORTION_SHELF_ATTENUATION, subType);
        values.ConsumeAll();
        const sChannel* channel = Channel(subType);
        if (!values.Valid() || !channel)
        {
            return;
        }
        // Channel 1 sets band 6 and channel 2 band 7; the frequency and attenuation are passed on
        // raw.
        unit.SetPEQFreq(channel->mBand, frequency);
        unit.SetPEQGain(channel->mBand, gain);
    }
};
} // namespace

const cFXEffectConversions& FXDistortionConversions()
{
    static const cDistortionConversions conversions;
    return conversions;
}
