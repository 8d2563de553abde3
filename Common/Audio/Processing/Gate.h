#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/MirrorIntermediate.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cGateDriver;

// The input-channel noise gate: threshold with a fixed 3 dB hysteresis, gain while closed (depth), attack,
// hold and release, and an In switch.
//
// Parameters (sGateParameters, method 0x1000 + n): 0 threshold, 1 attack, 2 hold, 3 gain (depth), 4 release,
// 5 In. Status: version 1, 24 bytes; the times' derived values are taken from it as they are.
class cGate : public cProcessingBlock, public sGateParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD kFirstValidityWord = 6500;
    static constexpr UWORD kSecondValidityWord = 8198;

    cGate(const char* name, cGateDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cGate() override;

    void LoadDefaults() override;

    // Attack and release coefficient 1 - exp(-(1/6000)/t) (0x7FFFFF at 1.0 or more), and the hold as a count
    // of 1/6000 s periods, for the time t of a code.
    static SLONG TimeCoefficient(UWORD timeCode);
    static ULONG HoldCount(UWORD timeCode);

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cGate>;
    static const tRow kParameterRows[];
    static const cParameterTable<cGate> kParameters;

    void WriteAll() const;
    void WriteThreshold() const;
    void WriteGain() const;
    void WriteIn() const;

    cGateDriver* mDriver;
    tStored<SWORD> mThreshold;
    tStored<SWORD> mGain;
    tStored<UWORD> mHoldCode;
    tStored<ULONG> mHoldCount;
    tStored<UWORD> mReleaseCode;
    tStored<SLONG> mReleaseCoefficient;
    tStored<UWORD> mAttackCode;
    tStored<SLONG> mAttackCoefficient;
    tStored<UBYTE> mIn;
};

// The gate's intermediate: mirrors the primary gate and drives the secondary one.
class cGateIntermediate : public cMirrorIntermediate
{
public:
    cGateIntermediate(const char* name, const char* primaryName, const char* secondaryName);
    ~cGateIntermediate() override;

private:
    static const tRow kParameterRows[];
    static const cParameterTable<cMirrorIntermediate> kParameters;
};

// The gate's driver: a 10-word Y-memory block at A and the In pair at B.
class cGateDriver : public cProcessingDriver
{
public:
    cGateDriver(const char* name, cDSPM5637x* dsp, ULONG addressA, ULONG addressB, cBatteryBackedSRAMManager* sram);

    cGate* GetGate() const { return mGate; }

    // A+0 the open threshold (threshold - 7690) and A+7 the close threshold, 3 dB lower (threshold - 8458).
    void WriteThresholds(GAIN threshold) const;
    void WriteAttack(SLONG coefficient) const;
    void WriteHold(ULONG count) const;
    void WriteRelease(SLONG coefficient) const;
    void WriteClosedGain(GAIN gain) const;
    void WriteIn(bool in) const;

private:
    ULONG mAddressA;
    ULONG mAddressB;
    cGate* mGate;
};
