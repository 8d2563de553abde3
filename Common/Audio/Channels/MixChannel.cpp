/*
 * Builds the processing drivers of one mix channel on the DSPs that follow those of the input
 * channels, four mix channels to a DSP. Defaults, flags and insert patching are handed on to these
 * drivers, and the flags also reach the name manager when there is one. Two numbers are in play:
 * the mix channel number picks the DSP and slot, while the separate number passed in goes into
 * most object names and addresses the name manager. The attenuator can also be given a gain
 * directly and later be told to write its stored one again.
 */
#include "Common/Audio/Channels/MixChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/GraphicEQ.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Routing/SideChainSelect.h"

#include <string>

namespace
{
// Safe-record bytes of a mix channel.
constexpr int kSafeAttenuator = 0;
constexpr int kSafeInsert = 1;
constexpr int kSafeParametricEQ = 2;
constexpr int kSafeCompressor = 3;
constexpr int kSafeGraphicEQ = 4;
// The positions jump from 4 to 10; bytes 5 to 9 of the record are not read by this class.
constexpr int kSafeDelay = 10;
constexpr int kSafeName = 11;

// The 48 input channels, eight to a DSP, take DSPs 0 to 5.
constexpr UBYTE kFirstMixDSP = 6;
// At 5 words a band, 28 bands make the 140 words per slot used for the graphic EQ's coefficients
// below.
constexpr UBYTE kGraphicEQBands = 28;
} // namespace

// Mix channel 13 lands on DSP 9 (6 + 13 / 4) at slot 1, so its parametric EQ starts at offset 20,
// its graphic EQ at 140 and its compressor at 25. The highest usable mix channel is 39, on DSP 15;
// 40 would ask for DSP 16, one past the last.
cMixChannel::cMixChannel(UBYTE mixChannel, cNameColourManager* names, cBatteryBackedSRAMManager* sram, UBYTE number,
                         const char* typeWord, const char* sideWord,
                         const sMixerConfigurationSettings* mixerConfiguration)
    : mDSP(cDSPM5637x::GetDSP(static_cast<UBYTE>(kFirstMixDSP + mixChannel / 4)))
    , mMixChannel(mixChannel)
    , mNumber(number)
    , mSlot(static_cast<UBYTE>(mixChannel % 4))
    , mNames(names)
{
    const ULONG t = mSlot;
    const UBYTE dspNumber = static_cast<UBYTE>(kFirstMixDSP + mixChannel / 4);
    std::string name;
    // The text lives in the shared string, so the pointer must be used before the next call or the
    // assignment to name further down.
    auto named = [&](eEngineObject object) {
        name = MixObjectName(object, typeWord, number, sideWord);
        return name.c_str();
    };
    // One mailbox address serves the parametric EQ, the graphic EQ and the side-chain filter; each
    // driver gets its own destination beside it.
    const ULONG mailbox = SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0);
    mDigitalAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        named(OBJECT_MIX_DIGITAL_ATTENUATOR), mDSP, SymbolAddress(SYMBOL_MIX_ATTENUATOR_GAIN, t), sram,
        cDigitalAttenuatorDriver::kMixOffset);
    mParametricEQ = std::make_unique<cParametricEQDriver>(named(OBJECT_MIX_PARAMETRIC_EQ), 4, mDSP, mailbox,
                                                          SymbolAddress(SYMBOL_MIX_PEQ_COEFFICIENTS, 20 * t), sram);
    mGraphicEQ = std::make_unique<cGraphicEqDriver>(named(OBJECT_MIX_GRAPHIC_EQ), kGraphicEQBands, mDSP, mailbox,
                                                    SymbolAddress(SYMBOL_MIX_GEQ_COEFFICIENTS, 140 * t),
                                                    SymbolAddress(SYMBOL_GRAPHIC_EQ_SWITCH, 2 * t), sram);
    mCompressorSideChainFilter = std::make_unique<cParametricEQDriver>(
        named(OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER), 2, mDSP, mailbox,
        SymbolAddress(SYMBOL_MIX_COMPRESSOR_KEY_FILTER, 10 * t), sram);
    mCompressor = std::make_unique<cCompressorDriver>(named(OBJECT_MIX_COMPRESSOR), mDSP,
                                                      SymbolAddress(SYMBOL_COMPRESSOR_WORDS, 25 * t),
                                                      SymbolAddress(SYMBOL_COMPRESSOR_MIX_GAINS, 2 * t), sram);
    // This block alone is named by the mix channel number instead of by type word, number and side
    // word.
    name = ObjectName(OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_SOURCE, mixChannel);
    // The base is the first mix channel on the DSP, 12 for mix channel 13. Both tap arguments are
    // the same symbol here, and the mixer configuration is passed on, which input channels leave
    // null.
    mCompressorSideChainSource = std::make_unique<cSideChainSelectDriver>(
        name.c_str(), mDSP, mSlot, static_cast<UBYTE>(mixChannel - mSlot), MARDO_MIX_CHANNEL,
        SYMBOL_COMPRESSOR_KEY_SELECT, SYMBOL_MIX_KEY_TAP, SYMBOL_MIX_KEY_TAP, sram, mixerConfiguration);
    // The mix DSPs 7 and 9 find their insert returns through a symbol of their own.
    const eDSPSymbol returnSymbol =
        dspNumber == 7 || dspNumber == 9 ? SYMBOL_MIX_INSERT_RETURN_ODD_DSP : SYMBOL_MIX_INSERT_RETURN;
    // Mix channels 4 to 7 (DSP 7) and 12 to 15 (DSP 9) get the separate return symbol; the others,
    // including those on DSPs 11, 13 and 15, use the common one.
    mInsert = std::make_unique<cInsertDriver>(
        named(OBJECT_MIX_INSERT), mDSP, SymbolAddress(SYMBOL_INSERT_SOURCE_SELECT, t), SymbolAddress(returnSymbol, t),
        SymbolAddress(SYMBOL_MIX_BEFORE_INSERT, t), SymbolAddress(SYMBOL_MIX_INSERT_SEND_GAIN, t),
        SymbolAddress(SYMBOL_MIX_INSERT_THROUGH_GAIN, t), sram);
    mDelay = std::make_unique<cMixDelayDriver>(named(OBJECT_MIX_DELAY), SymbolAddress(SYMBOL_MIX_DELAY_GAIN, 0),
                                               dspNumber, t, sram);
}

// Destroys the blocks in a fixed order that differs from that of creation: the attenuator, created
// first, goes next to last, just before the delay. Add any new block here as well.
cMixChannel::~cMixChannel()
{
    mParametricEQ.reset();
    mGraphicEQ.reset();
    mCompressorSideChainFilter.reset();
    mCompressor.reset();
    mCompressorSideChainSource.reset();
    mInsert.reset();
    mDigitalAttenuator.reset();
    mDelay.reset();
}

void cMixChannel::ResetToDefaults()
{
    mDigitalAttenuator->LoadDefaults();
    mParametricEQ->LoadDefaults();
    mGraphicEQ->LoadDefaults();
    mCompressorSideChainFilter->LoadDefaults();
    mCompressor->LoadDefaults();
    // The source select is reset through its select object, not with LoadDefaults. Input channels
    // leave their source selects untouched at this point.
    mCompressorSideChainSource->GetSelect()->Reset();
    mInsert->LoadDefaults();
    mDelay->LoadDefaults();
}

void cMixChannel::SetSceneSafes(const UBYTE* record)
{
    SetFlags(record, true);
}

void cMixChannel::SetRecallFilters(const UBYTE* record)
{
    SetFlags(record, false);
}

// Serves both kinds of flag so that they share one assignment of bytes to blocks. The record is
// read up to byte 11 and neither its length nor a null pointer is checked.
void cMixChannel::SetFlags(const UBYTE* record, bool sceneSafe)
{
    auto set = [sceneSafe](cProcessingDriver& driver, UBYTE flag) {
        sceneSafe ? driver.SetSceneSafe(flag) : driver.SetRecallFilter(flag);
    };
    set(*mDigitalAttenuator, record[kSafeAttenuator]);
    set(*mInsert, record[kSafeInsert]);
    set(*mParametricEQ, record[kSafeParametricEQ]);
    set(*mCompressorSideChainFilter, record[kSafeCompressor]);
    set(*mCompressor, record[kSafeCompressor]);
    // Shares byte 3 with the compressor and its side-chain filter, so the three are kept or
    // recalled together; the select takes a bool, hence the comparison with 0.
    cSideChainSelect* select = mCompressorSideChainSource->GetSelect();
    sceneSafe ? select->SetSceneSafe(record[kSafeCompressor] != 0)
              : select->SetRecallFilter(record[kSafeCompressor] != 0);
    set(*mGraphicEQ, record[kSafeGraphicEQ]);
    set(*mDelay, record[kSafeDelay]);
    // A channel built without a name manager ignores the name byte. The manager is addressed by
    // mNumber, not by the mix channel number.
    if (mNames)
    {
        sceneSafe ? mNames->SetSceneSafe(mNumber, record[kSafeName] != 0)
                  : mNames->SetRecallFilter(mNumber, record[kSafeName] != 0);
    }
}

void cMixChannel::SetInsertReturn(bool patched)
{
    patched ? mInsert->Assign() : mInsert->Unassign();
}

// Passes the gain straight to the attenuator driver and notes nothing about it here, so whoever
// overrides must also call RestoreAttenuator when done.
void cMixChannel::OverrideAttenuator(GAIN gain)
{
    mDigitalAttenuator->WriteGain(gain);
}

void cMixChannel::RestoreAttenuator()
{
    // Has the driver write the gain it has stored, so the caller need not remember the value from
    // before the override.
    mDigitalAttenuator->WriteStored();
}
