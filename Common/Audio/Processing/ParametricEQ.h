#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

#include <vector>

class cParametricEQDriver;

// The band types of a parametric EQ band.
enum eParametricEqType : UBYTE
{
    PEQ_BELL = 0,
    PEQ_LOW_SHELF = 1,
    PEQ_HIGH_SHELF = 2,
    PEQ_LOW_PASS = 3,
    PEQ_HIGH_PASS = 4,
    PEQ_NOTCH = 5,
};

// One band of a parametric EQ: its five coefficient words (c0 to c4, each the real coefficient x 2^23) and
// the user values they were designed from.
struct sPEQBand
{
    SLONG mCoefficients[5] = {};
    GAIN mGain = 0;
    UWORD mFrequency = 0;
    UWORD mWidth = 0;
    UBYTE mType = 0;
    UBYTE mBellForm = 0;

    // The band message (30 bytes) and the band record of the all-bands message (28 bytes).
    static constexpr UWORD kMessageLength = 30;
    static constexpr UWORD kRecordLength = 28;
    void WriteMessage(cKivNetMessage* message, UBYTE band) const;
    void ReadMessage(const cKivNetMessage* message);
    void WriteRecord(cKivNetMessage* message, SLONG offset) const;
    void ReadRecord(const cKivNetMessage* message, SLONG offset);
    bool SameUserValues(const sPEQBand& other) const;
};

// The parametric EQ block of N bands: the 4-band channel EQ of input and mix channels and FX returns, the
// 2-band side-chain filters of gates and compressors and the 1-band talkback filter. It keeps per band the
// coefficients and the user values (scenes recall coefficients) and the bypass flag, and loads each band into
// the DSP through its driver's coefficient mailbox. The coefficients are designed by the intermediate.
//
// Parameters: 0x1000 band message (write only), 0x1001 all bands, 0x1002 bypass. Status: version 1,
// 23 N + 2 bytes.
class cParametricEQ : public cProcessingBlock, public sParametricEQParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kFirstValidityWord = 48561;
    static constexpr UWORD kSecondValidityWord = 43981;
    static constexpr UWORD kDefaultWidth = 2688;

    cParametricEQ(const char* name, UBYTE numberOfBands, cParametricEQDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cParametricEQ() override;

    void LoadDefaults() override;

    UBYTE GetNumberOfBands() const { return mNumberOfBands; }
    sPEQBand GetBand(UBYTE band) const;
    bool IsBypassed() const { return mBypass != 0; }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;
    void UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

private:
    using tRow = sParameterRow<cParametricEQ>;
    static const tRow kParameterRows[];
    static const cParameterTable<cParametricEQ> kParameters;

    bool TakeBand(const cKivNetMessage& message);
    bool TakeAllBands(const cKivNetMessage& message);
    void StoreBand(UBYTE band, const sPEQBand& values);
    void LoadBand(UBYTE band) const;
    UWORD AllBandsLength() const { return static_cast<UWORD>(sPEQBand::kRecordLength * mNumberOfBands + 1); }
    UWORD StatusLength() const { return static_cast<UWORD>(23 * mNumberOfBands + 2); }

    cParametricEQDriver* mDriver;
    UBYTE mNumberOfBands;
    tStoredArray<SLONG> mCoefficients;
    tStoredArray<SWORD> mGains;
    tStoredArray<UWORD> mFrequencies;
    tStoredArray<UWORD> mWidths;
    tStoredArray<UBYTE> mTypes;
    tStoredArray<UBYTE> mBellForms;
    tStored<UBYTE> mBypass;
};

// The parametric EQ's driver: owns the parameter object and loads bands through the coefficient mailbox M
// (X memory) into the block's coefficients at C (five words a band).
class cParametricEQDriver : public cProcessingDriver
{
public:
    cParametricEQDriver(const char* name, UBYTE numberOfBands, cDSPM5637x* dsp, ULONG mailbox, ULONG blockBase,
                        cBatteryBackedSRAMManager* sram);

    cParametricEQ* GetParametricEQ() const { return mEQ; }

    // Loads band b's coefficients (c0 to c4): M+1 = c4 ... M+5 = c0, then M+0 = C + 5b.
    void LoadBand(UBYTE band, const SLONG coefficients[5]) const;

private:
    ULONG mMailbox;
    ULONG mBlockBase;
    cParametricEQ* mEQ;
};

// The "20-20kHz PEQ Range" option shared by all input-type or all mix-type 4-band EQs ("Input Type PEQ
// Attributes", "Mix Type PEQ Attributes"). Parameter 0x1000 allow full range (a byte). Status: version 1,
// 2 bytes. It has no recall block.
class cPEQAttributesNetObject : public cProcessingBlock, public sPEQAttributesParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 49169;
    static constexpr UWORD kSecondValidityWord = 43962;

    cPEQAttributesNetObject(const char* name, cBatteryBackedSRAMManager* sram, bool defaultValue);
    ~cPEQAttributesNetObject() override;

    void LoadDefaults() override;
    bool IsRecallBlocked() const override { return false; }
    bool AllowsFullRange() const { return mAllowFullRange != 0; }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cPEQAttributesNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPEQAttributesNetObject> kParameters;

    bool mDefault;
    tStored<UBYTE> mAllowFullRange;
};
