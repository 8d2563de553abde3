#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Processing/ProcessingNetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <vector>

// The parametric EQ's intermediate: holds the user values of every band, designs each band's biquad at
// 48 kHz with the coefficient scale S, and sends the coefficients with the user values to the parameter
// objects (primary and secondary) as one band message. It ignores user changes until the primary's bypass
// value has arrived.
//
// Parameters (N bands): 0x1000 band message, 0x1001 all bands (from the primary), 0x1002 bypass (parameter
// object side), 0x1003 bypass (user side), 0x1005 allow full range (from the attributes object), then per
// band b: 0x1006 + b gain (wire form), 0x1006 + N + b frequency code, + 2N width, + 3N type, + 4N bell
// form, + 5N frequency range (read only), + 6N width range (read only). An intermediate of 1, 2, 4 or 8 bands
// walks the table of its band count (sParametricEqBandParameters).
class cParametricEqIntermediate : public cProcessingNetObject, public sParametricEqIntermediateParameters
{
public:
    static constexpr GAIN kGainLimit = 3840; // +-15 dB
    static constexpr UWORD kFullRangeLower = 10699; // 20 Hz
    static constexpr UWORD kFullRangeUpper = 56622; // 20 kHz

    cParametricEqIntermediate(const char* name, UBYTE numberOfBands, const char* primaryName,
                              const char* secondaryName, double scale, bool allowFullRange, bool tableMode,
                              const char* attributesName);
    ~cParametricEqIntermediate() override;

    // The method of a band's parameter in one of the groups (sParametricEqIntermediateParameters::eBandGroup).
    UWORD BandMethod(eBandGroup group, UBYTE band) const
    {
        return static_cast<UWORD>(kFirstBandMethod + group * mNumberOfBands + band);
    }

    // A band's own frequency range for a band count (codes); 0 to 0 for a band count without ranges (logged)
    // or a band past the count.
    static void GetFrequencyRange(UBYTE numberOfBands, UBYTE band, UWORD& lower, UWORD& upper);

protected:
    void UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

private:
    struct sUserBand
    {
        GAIN mGain = 0;
        UWORD mFrequency = 0;
        UWORD mWidth = 0;
        UBYTE mType = 0;
        UBYTE mBellForm = 0;
    };
    using tRow = sParameterRow<cParametricEqIntermediate>;
    // The table of an intermediate of tBands bands.
    template <UWORD tBands>
    struct sBandTable
    {
        using tBand = sParametricEqBandParameters<tBands>;
        static constexpr size_t kRowCount = 12;
        static const tRow kRows[kRowCount];
        static const cParameterTable<cParametricEqIntermediate> kTable;
    };
    // The table of a band count; null (logged) for one without.
    static const cParameterTable<cParametricEqIntermediate>* TableOf(UBYTE numberOfBands);

    bool BandFromPrimary(const cKivNetMessage& message);
    bool AllBandsFromPrimary(const cKivNetMessage& message);
    // A user value is taken once the primary's bypass has arrived.
    static bool Initialised(const cParametricEqIntermediate& intermediate, UWORD, SLONG)
    {
        return intermediate.mInitialised;
    }
    // The user value of a group (held inside the gain's limits); then the band is designed.
    template <eBandGroup tGroup>
    static void SetBandValue(cParametricEqIntermediate& intermediate, UWORD band, SLONG value);
    template <eBandGroup tGroup>
    static SLONG BandValue(const cParametricEqIntermediate& intermediate, UWORD band);
    void SetAllowFullFreqRange(bool allowFullRange);
    void WriteFrequencyRange(UBYTE band, cKivNetMessage& message) const;
    void NotifyUserValues(UBYTE band);
    void NotifyFrequencyRange(UBYTE band);
    // Designs the band and sends the band message to the parameter objects; nothing is sent when the band
    // cannot be designed (the reason is logged).
    void CalculateBand(UBYTE band);
    bool CalculateCoeffs(const sUserBand& values, double coefficients[5]) const;
    bool CalculateFlatResponseCoeffs(const sUserBand& values, double coefficients[5]) const;
    void WriteWidthRange(UBYTE band, cKivNetMessage& message) const;

    UBYTE mNumberOfBands;
    double mScale;
    bool mAllowFullRange;
    bool mTableMode;
    std::vector<sUserBand> mBands;
    bool mBypass = false;
    bool mInitialised = false;
};
