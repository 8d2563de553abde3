#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

// What applies an output's polarity: the channel mapper, which owns the polarity object and writes an
// output again whenever its flag changes.
class cOutputPolarityTarget
{
public:
    virtual ~cOutputPolarityTarget() = default;
    virtual void ApplyLocalOutput(UBYTE output) = 0;
    virtual void ApplyRivloOutput(UBYTE output) = 0;
    virtual void ApplyIOPortOutput(UBYTE output) = 0;
};

// "Output Socket Polarity": one invert flag per physical output: 0x1000 + i the 24 local outputs,
// 0x1018 + i the 64 Rivlo outputs, 0x1058 + i the 64 I/O port outputs. Status: version 1, 153 bytes.
class cOutputPolarity : public cProcessingBlock, public sOutputPolarityParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 26405;
    static constexpr UWORD kSecondValidityWord = 61372;
    static constexpr UWORD kFlags = kLocalOutputs + kRivloOutputs + kIOPortOutputs;

    cOutputPolarity(const char* name, cBatteryBackedSRAMManager* sram, cOutputPolarityTarget* channelMapper);
    ~cOutputPolarity() override;

    void LoadDefaults() override;

    bool IsLocalOutputInverted(UBYTE output) const { return output < kLocalOutputs && Flag(output) != 0; }
    bool IsRivloOutputInverted(UBYTE output) const
    {
        return output < kRivloOutputs && Flag(static_cast<UWORD>(kLocalOutputs + output)) != 0;
    }
    bool IsIOPortOutputInverted(UBYTE output) const
    {
        return output < kIOPortOutputs && Flag(static_cast<UWORD>(kLocalOutputs + kRivloOutputs + output)) != 0;
    }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cOutputPolarity>;
    static const tRow kParameterRows[];
    static const cParameterTable<cOutputPolarity> kParameters;

    // Flags counted over all outputs, in parameter order.
    UBYTE Flag(UWORD flag) const;
    void SetFlag(UWORD flag, UBYTE value);
    // Stores a flag and has the channel mapper apply that output again.
    void Apply(UWORD flag, bool invert);

    cOutputPolarityTarget* mChannelMapper;
    tStoredArray<UBYTE> mLocal;
    tStoredArray<UBYTE> mRivlo;
    tStoredArray<UBYTE> mIOPort;
};
