#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cGraphicEqDriver;

// One band of the graphic EQ as it travels: the user gain (wire form) and the five coefficient words c0 to
// c4 (22 bytes).
struct sGEQBand
{
    static constexpr UWORD kLength = 22;

    UWORD mGain = WIRE_GAIN_UNITY;
    SLONG mCoefficients[5] = {};

    void Write(cKivNetMessage* message, SLONG offset) const;
    void Read(const cKivNetMessage* message, SLONG offset);
};

// The graphic EQ block of mix channels (28 bands): keeps per band the user gain and the coefficients its
// intermediate designed, the GEQ type and an In switch applied as a pair of DSP gains.
//
// Methods: 0x1000 In, 0x1002 all bands (In, type, then the 22-byte band records), 0x1003 GEQ type,
// 0x1007 + b band b. Status: version 2, 17 N + 3 bytes (version 1 has no type byte).
class cGraphicEq : public cProcessingBlock, public sGraphicEqParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 13681;
    static constexpr UWORD kSecondValidityWord = 8582;
    static constexpr UBYTE kTypes = 4;
    // The coefficients of a flat band at scale 8, c0 to c4.
    static const SLONG kFlatBand[5];

    cGraphicEq(const char* name, UBYTE numberOfBands, cGraphicEqDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cGraphicEq() override;

    // Method 12: every band flat at 0 dB and In off; the type stays.
    void LoadDefaults() override;
    // The driver's load defaults also resets the type.
    void DriverLoadDefaults() override;

    UBYTE GetNumberOfBands() const { return mNumberOfBands; }
    sGEQBand GetBand(UBYTE band) const;
    bool IsIn() const { return mIn != 0; }
    UBYTE GetType() const { return mType; }

    static UWORD AllBandsLength(UBYTE bands) { return static_cast<UWORD>(sGEQBand::kLength * bands + 2); }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cGraphicEq>;
    static const tRow kParameterRows[];
    static const cParameterTable<cGraphicEq> kParameters;

    bool TakeAllBands(const cKivNetMessage& message);
    void WriteIn() const;
    void StoreBand(UBYTE band, const sGEQBand& values);
    void LoadBand(UBYTE band) const;
    void LoadAll() const;

    cGraphicEqDriver* mDriver;
    UBYTE mNumberOfBands;
    tStoredArray<SLONG> mCoefficients;
    tStoredArray<UWORD> mGains;
    tStored<UBYTE> mIn;
    tStored<UBYTE> mType;
};

// The graphic EQ's driver: bands go through the coefficient mailbox M (X memory) into the block at C (five
// words a band); In is the Y-memory pair at I (on: I = 0x7FFFFF, I+1 = 0; off: I = 0, I+1 = 0x7FFFFF).
class cGraphicEqDriver : public cProcessingDriver
{
public:
    cGraphicEqDriver(const char* name, UBYTE numberOfBands, cDSPM5637x* dsp, ULONG mailbox, ULONG blockBase,
                     ULONG inPair, cBatteryBackedSRAMManager* sram);

    cGraphicEq* GetGraphicEq() const { return mEQ; }

    void LoadBand(UBYTE band, const SLONG coefficients[5]) const;
    void WriteIn(bool in) const;

private:
    ULONG mMailbox;
    ULONG mBlockBase;
    ULONG mInPair;
    cGraphicEq* mEQ;
};
