#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/GraphicEQ.h"
#include "Common/Audio/Processing/ProcessingNetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <vector>

// The graphic EQ's intermediate, on the tick list. Band faders change user gains; on the next tick the
// intermediate corrects all gains for the summing of overlapping neighbour bands
// (ModifyGainsForCombinationalGainReduction), then designs the changed bands' bells and sends them to the
// parameter objects, at most five bands a tick (a full redesign takes six ticks).
//
// Methods (N bands): 0x1000 In, 0x1001 flatten, 0x1002 all bands, 0x1003 GEQ type, 0x1004 narrow-cut
// switch, 0x1005 band coefficients (sent only: band, c0..c4), 0x1006 change notice (sent only), then per
// band b: 0x1007 + b user gain, 0x1007 + N + b band message (to and from the parameter objects),
// 0x1007 + 2N + b corrected gain (sent only), 0x1007 + 3N + b frequency code (read only). Its table is that of
// the mix channels' 28 bands.
class cGraphicEqIntermediate : public cProcessingNetObject, public sGraphicEqIntermediateParameters
{
public:
    static constexpr int kBandsPerTick = 5;
    static constexpr UWORD kBandCoefficientsLength = 21;

    cGraphicEqIntermediate(const char* name, UBYTE numberOfBands, const char* primaryName, const char* secondaryName);
    ~cGraphicEqIntermediate() override;

    void ActionTick() override;
    // A new listener of the band coefficients hears every band's; a band message is never told.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UWORD BandMessageMethod(UBYTE band) const { return static_cast<UWORD>(M_FIRST_USER_GAIN + mNumberOfBands + band); }
    UWORD CorrectedGainMethod(UBYTE band) const
    {
        return static_cast<UWORD>(M_FIRST_USER_GAIN + 2 * mNumberOfBands + band);
    }
    UWORD FrequencyMethod(UBYTE band) const
    {
        return static_cast<UWORD>(M_FIRST_USER_GAIN + 3 * mNumberOfBands + band);
    }

    // The corrected gain of a band in dB (a multiple of 1/256 dB).
    float GetCorrectedGain(UBYTE band) const { return mBands[band].mCorrected; }

    // Runs the combinational gain correction over the user gains; bands whose result differs from what they
    // last sent become dirty.
    void ModifyGainsForCombinationalGainReduction();
    // The bell of a band for a corrected gain: c0 to c4 as DSP words; false (logged) for an unknown shape.
    bool Bell(UBYTE band, float gain, SLONG coefficients[5]) const;

private:
    using tRow = sParameterRow<cGraphicEqIntermediate>;
    static const tRow kParameterRows[];
    static const cParameterTable<cGraphicEqIntermediate> kParameters;

    struct sBand
    {
        UWORD mUserGain = WIRE_GAIN_UNITY;
        float mCorrected = 0.0f;
        bool mCut = false;
        int mBellShape = 0;
        float mLastSent = 0.0f;
        bool mDirty = false;
    };

    void BandFromParameterObject(const cKivNetMessage& message, UBYTE band);
    bool AllBandsFromPrimary(const cKivNetMessage& message);
    void Flatten();
    void SetType(UBYTE type);
    void SetNarrowCut(bool narrowCut);
    // Designs up to the limit of dirty bands from the rotating start; true when the pass came round to its
    // start. Band messages for the parameter objects go out only when asked for.
    bool DesignDirtyBands(int limit, bool bandMessages);
    void SendBandCoefficients(UBYTE band, const SLONG coefficients[5]);
    void NotifyCorrectedGains();
    void SendChangeNotice();
    void ShapeAndRow(UBYTE band, int& shape, int& row) const;

    UBYTE mNumberOfBands;
    std::vector<sBand> mBands;
    UBYTE mStart = 0;
    bool mChanged = false;
    bool mRecompute = false;
    UBYTE mIn = 0;
    UBYTE mType = 0;
    bool mNarrowCut = false;
};
