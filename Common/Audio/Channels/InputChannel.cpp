/*
 * Builds the processing drivers of one input channel, each pointed at the words its slot owns in
 * the memory of the DSP it shares with seven other channels. After construction the class computes
 * nothing itself: defaults, safe and recall flags, insert patching and direct output changes are
 * passed on to the drivers concerned. Scene safes and recall filters go through one shared
 * routine, so both use the same assignment of record bytes to blocks.
 */
#include "Common/Audio/Channels/InputChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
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

#include <string>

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

// Eight channels share a DSP: channel 13 is on DSP 1 (13 / 8) at slot 5 (13 % 8). Offsets below
// are the slot times the number of words one channel takes in that table. The order of creation
// must stay as it is, since the battery-backed regions follow it.
cInputChannel::cInputChannel(UBYTE channel, cBatteryBackedSRAMManager* sram)
    : mDSP(cDSPM5637x::GetDSP(static_cast<UBYTE>(channel / 8)))
    , mChannel(channel)
    , mSlot(static_cast<UBYTE>(channel % 8))
{
    const ULONG s = mSlot;
    std::string name;
    // The returned pointer refers to the shared string and is good only until the next call, so
    // each statement names just one block.
    auto named = [&](eEngineObject object) {
        name = ObjectName(object, channel);
        return name.c_str();
    };
    mDigitalAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        named(OBJECT_INPUT_DIGITAL_ATTENUATOR), mDSP, SymbolAddress(SYMBOL_INPUT_ATTENUATOR_GAIN, s), sram,
        cDigitalAttenuatorDriver::kInputOffset);
    // Each filter block is given the same mailbox address, offset 0, whatever the slot; only the
    // destination of the coefficients differs. At slot 5 this filter's words start at offset 50.
    mHighPassFilter = std::make_unique<cHighPassFilterDriver>(
        named(OBJECT_INPUT_HIGH_PASS_FILTER), mDSP, SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0),
        SymbolAddress(SYMBOL_INPUT_HPF_COEFFICIENTS, 10 * s), sram);
    mGateSideChainFilter = std::make_unique<cParametricEQDriver>(
        named(OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER), 2, mDSP, SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0),
        SymbolAddress(SYMBOL_INPUT_GATE_KEY_FILTER, 10 * s), sram);
    mGate = std::make_unique<cGateDriver>(named(OBJECT_INPUT_GATE), mDSP, SymbolAddress(SYMBOL_GATE_WORDS, 10 * s),
                                          SymbolAddress(SYMBOL_GATE_SWITCH, 2 * s), sram);
    // Four bands take 20 words per channel and the two-band side-chain filters take 10, so a band
    // is 5 words. Changing a band count means changing the stride with it.
    mParametricEQ = std::make_unique<cParametricEQDriver>(
        named(OBJECT_INPUT_PARAMETRIC_EQ), 4, mDSP, SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0),
        SymbolAddress(SYMBOL_INPUT_PEQ_COEFFICIENTS, 20 * s), sram);
    mCompressorSideChainFilter = std::make_unique<cParametricEQDriver>(
        named(OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER), 2, mDSP, SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0),
        SymbolAddress(SYMBOL_INPUT_COMPRESSOR_KEY_FILTER, 10 * s), sram);
    // At slot 5 the compressor's words start at offset 125 and its mix gains at offset 10.
    mCompressor = std::make_unique<cCompressorDriver>(named(OBJECT_INPUT_COMPRESSOR), mDSP,
                                                      SymbolAddress(SYMBOL_COMPRESSOR_WORDS, 25 * s),
                                                      SymbolAddress(SYMBOL_COMPRESSOR_MIX_GAINS, 2 * s), sram);
    mDirectOutput =
        std::make_unique<cDirectOutputDriver>(named(OBJECT_INPUT_DIRECT_OUTPUT), mDSP, mSlot, channel, sram);
    mInsert = std::make_unique<cInsertDriver>(
        named(OBJECT_INPUT_INSERT), mDSP, SymbolAddress(SYMBOL_INSERT_SOURCE_SELECT, s),
        SymbolAddress(SYMBOL_INPUT_INSERT_RETURN, s), SymbolAddress(SYMBOL_TAP_POST_GATE, s),
        SymbolAddress(SYMBOL_INPUT_INSERT_SEND_GAIN, s), SymbolAddress(SYMBOL_INPUT_INSERT_THROUGH_GAIN, s), sram);
    // The first channel on this DSP: for channel 13 it is 13 - 5 = 8.
    const UBYTE blockBase = static_cast<UBYTE>(channel - mSlot);
    mGateSideChainSource = std::make_unique<cSideChainSelectDriver>(
        named(OBJECT_INPUT_GATE_SIDE_CHAIN_SOURCE), mDSP, mSlot, blockBase, MARDO_INPUT_CHANNEL,
        SYMBOL_GATE_KEY_SELECT, SYMBOL_TAP_POST_HPF, SYMBOL_TAP_POST_HPF, sram, nullptr);
    // Unlike the gate's source, which is given the same tap twice, this one gets two different
    // taps. The last argument is the mixer configuration, which only mix channels supply.
    mCompressorSideChainSource = std::make_unique<cSideChainSelectDriver>(
        named(OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_SOURCE), mDSP, mSlot, blockBase, MARDO_INPUT_CHANNEL,
        SYMBOL_COMPRESSOR_KEY_SELECT, SYMBOL_TAP_POST_INSERT_RETURN, SYMBOL_TAP_POST_PEQ, sram, nullptr);
    // The delay is given the table's start, the DSP number and the slot instead of an address
    // already moved to the slot.
    mDelay = std::make_unique<cInputDelayDriver>(named(OBJECT_INPUT_DELAY), SymbolAddress(SYMBOL_INPUT_DELAY_GAIN, 0),
                                                 static_cast<UBYTE>(channel / 8), s, sram);
}

// The explicit resets fix the order of destruction; left to the members it would be the reverse of
// their declaration, with the delay first and the attenuator last. A new block needs a line here,
// or it is destroyed after all of these.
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

// The record must hold at least 13 bytes, as it is indexed up to 12 without a check. Bytes 0 to 5
// are not read.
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
    // Processing drivers receive the byte unchanged, whereas the source selects below take a bool,
    // so any non-zero value counts as set.
    auto set = [sceneSafe](cProcessingDriver& driver, UBYTE flag) {
        sceneSafe ? driver.SetSceneSafe(flag) : driver.SetRecallFilter(flag);
    };
    // The flag of a source select belongs to the select object the driver holds, so it is reached
    // through GetSelect.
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
    // Both selects follow byte 10 like the gate and compressor, so a recall treats the dynamics
    // blocks and their key sources alike.
    select(*mGateSideChainSource, record[kSafeDynamics]);
    select(*mCompressorSideChainSource, record[kSafeDynamics]);
    set(*mDelay, record[kSafeDelay]);
    set(*mDirectOutput, record[kSafeDirectOutput]);
}

void cInputChannel::SetInsertReturn(bool patched)
{
    // The patch state is not kept here; each call goes straight to the insert driver.
    patched ? mInsert->Assign() : mInsert->Unassign();
}

void cInputChannel::UpdateDirectOutput()
{
    mDirectOutput->Relink();
}
