#include "Common/Audio/Channels/InputChannel.h"

#include "Common/Audio/Engine/SymbolAddress.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Routing/SideChainSelect.h"

#include <cstdio>

namespace
{
// Safe-record bytes of an input channel.
constexpr int kSafeAttenuator = 6;
constexpr int kSafeHighPassFilter = 7;
constexpr int kSafeInsert = 8;
constexpr int kSafeParametricEQ = 9;
constexpr int kSafeDynamics = 10;
constexpr int kSafeDelay = 11;
constexpr int kSafeDirectOutput = 12;
} // namespace

cInputChannel::cInputChannel(UBYTE channel, cBatteryBackedSRAMManager* sram)
    : mDSP(cDSPM5637x::GetDSP(static_cast<UBYTE>(channel / 8)))
    , mChannel(channel)
    , mSlot(static_cast<UBYTE>(channel % 8))
{
    const ULONG s = mSlot;
    const int number = channel + 1;
    char name[64];
    auto named = [&](const char* format) {
        snprintf(name, sizeof name, format, number);
        return name;
    };
    mDigitalAttenuator =
        std::make_unique<cDigitalAttenuatorDriver>(named("Digital Attenuator Input Channel %02d"), mDSP,
                                                   SymbolAddress(124, s), sram, cDigitalAttenuatorDriver::kInputOffset);
    mHighPassFilter = std::make_unique<cHighPassFilterDriver>(named("Highpass Filter Input Channel %02d"), mDSP,
                                                              SymbolAddress(206, 0), SymbolAddress(176, 10 * s), sram);
    mGateSideChainFilter = std::make_unique<cParametricEQDriver>(
        named("SCF Gate, Input Channel %02d"), 2, mDSP, SymbolAddress(206, 0), SymbolAddress(177, 10 * s), sram);
    mGate = std::make_unique<cGateDriver>(named("Gate, Input Channel %02d"), mDSP, SymbolAddress(248, 10 * s),
                                          SymbolAddress(123, 2 * s), sram);
    mParametricEQ = std::make_unique<cParametricEQDriver>(named("Parametric EQ, Input Channel %02d"), 4, mDSP,
                                                          SymbolAddress(206, 0), SymbolAddress(179, 20 * s), sram);
    mCompressorSideChainFilter = std::make_unique<cParametricEQDriver>(
        named("SCF Comp, Input Channel %02d"), 2, mDSP, SymbolAddress(206, 0), SymbolAddress(178, 10 * s), sram);
    mCompressor = std::make_unique<cCompressorDriver>(named("Compressor, Input Channel %02d"), mDSP,
                                                      SymbolAddress(250, 25 * s), SymbolAddress(121, 2 * s), sram);
    mDirectOutput =
        std::make_unique<cDirectOutputDriver>(named("Direct Output, Input Channel %02d"), mDSP, mSlot, channel, sram);
    mInsert = std::make_unique<cInsertDriver>(named("Insert, Input Channel %02d"), mDSP, SymbolAddress(237, s),
                                              SymbolAddress(57, s), SymbolAddress(68, s), SymbolAddress(126, s),
                                              SymbolAddress(133, s), sram);
    const UBYTE blockBase = static_cast<UBYTE>(channel - mSlot);
    mGateSideChainSource =
        std::make_unique<cSideChainSelectDriver>(named("Gate side chain source, Input Channel %02d"), mDSP, mSlot,
                                                 blockBase, MARDO_INPUT_CHANNEL, 233, 66, 66, sram, nullptr);
    mCompressorSideChainSource =
        std::make_unique<cSideChainSelectDriver>(named("Compressor side chain source, Input Channel %02d"), mDSP, mSlot,
                                                 blockBase, MARDO_INPUT_CHANNEL, 234, 67, 59, sram, nullptr);
    mDelay = std::make_unique<cInputDelayDriver>(named("Delay, Input Channel %02d"), SymbolAddress(127, 0),
                                                 static_cast<UBYTE>(channel / 8), s, sram);
}

cInputChannel::~cInputChannel()
{
    mHighPassFilter.reset();
    mGateSideChainFilter.reset();
    mGate.reset();
    mParametricEQ.reset();
    mCompressorSideChainFilter.reset();
    mCompressor.reset();
    mDigitalAttenuator.reset();
    mDirectOutput.reset();
    mGateSideChainSource.reset();
    mCompressorSideChainSource.reset();
    mInsert.reset();
    mDelay.reset();
}

void cInputChannel::ResetToDefaults()
{
    mDigitalAttenuator->LoadDefaults();
    mHighPassFilter->LoadDefaults();
    mGateSideChainFilter->LoadDefaults();
    mCompressorSideChainFilter->LoadDefaults();
    mParametricEQ->LoadDefaults();
    mGate->LoadDefaults();
    mCompressor->LoadDefaults();
    mDirectOutput->LoadDefaults();
    mInsert->LoadDefaults();
    mDelay->LoadDefaults();
}

void cInputChannel::SetSceneSafes(const UBYTE* record)
{
    SetFlags(record, true);
}

void cInputChannel::SetRecallFilters(const UBYTE* record)
{
    SetFlags(record, false);
}

void cInputChannel::SetFlags(const UBYTE* record, bool sceneSafe)
{
    auto set = [sceneSafe](cProcessingDriver& driver, UBYTE flag) {
        sceneSafe ? driver.SetSceneSafe(flag) : driver.SetRecallFilter(flag);
    };
    auto select = [sceneSafe](cSideChainSelectDriver& driver, UBYTE flag) {
        sceneSafe ? driver.GetSelect()->SetSceneSafe(flag != 0) : driver.GetSelect()->SetRecallFilter(flag != 0);
    };
    set(*mDigitalAttenuator, record[kSafeAttenuator]);
    set(*mHighPassFilter, record[kSafeHighPassFilter]);
    set(*mInsert, record[kSafeInsert]);
    set(*mParametricEQ, record[kSafeParametricEQ]);
    set(*mGateSideChainFilter, record[kSafeDynamics]);
    set(*mGate, record[kSafeDynamics]);
    set(*mCompressorSideChainFilter, record[kSafeDynamics]);
    set(*mCompressor, record[kSafeDynamics]);
    select(*mGateSideChainSource, record[kSafeDynamics]);
    select(*mCompressorSideChainSource, record[kSafeDynamics]);
    set(*mDelay, record[kSafeDelay]);
    set(*mDirectOutput, record[kSafeDirectOutput]);
}

void cInputChannel::SetInsertReturn(bool patched)
{
    patched ? mInsert->Assign() : mInsert->Unassign();
}

void cInputChannel::UpdateDirectOutput()
{
    mDirectOutput->Relink();
}
