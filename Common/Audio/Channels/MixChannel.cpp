#include "Common/Audio/Channels/MixChannel.h"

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

#include <cstdio>

namespace
{
// Safe-record bytes of a mix channel.
constexpr int kSafeAttenuator = 0;
constexpr int kSafeInsert = 1;
constexpr int kSafeParametricEQ = 2;
constexpr int kSafeCompressor = 3;
constexpr int kSafeGraphicEQ = 4;
constexpr int kSafeDelay = 10;
constexpr int kSafeName = 11;

constexpr UBYTE kFirstMixDSP = 6;
constexpr UBYTE kGraphicEQBands = 28;
} // namespace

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
    char name[96];
    auto named = [&](const char* block) {
        snprintf(name, sizeof name, "%s, %s Channel %02d %s", block, typeWord ? typeWord : "", number + 1,
                 sideWord ? sideWord : "");
        return name;
    };
    mDigitalAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        named("Digital Attenuator"), mDSP, SymbolAddress(134, t), sram, cDigitalAttenuatorDriver::kMixOffset);
    mParametricEQ = std::make_unique<cParametricEQDriver>(named("Parametric EQ"), 4, mDSP, SymbolAddress(206, 0),
                                                          SymbolAddress(183, 20 * t), sram);
    mGraphicEQ = std::make_unique<cGraphicEqDriver>(named("Graphic EQ"), kGraphicEQBands, mDSP, SymbolAddress(206, 0),
                                                    SymbolAddress(184, 140 * t), SymbolAddress(136, 2 * t), sram);
    mCompressorSideChainFilter = std::make_unique<cParametricEQDriver>(
        named("SCF Comp"), 2, mDSP, SymbolAddress(206, 0), SymbolAddress(181, 10 * t), sram);
    mCompressor = std::make_unique<cCompressorDriver>(named("Compressor"), mDSP, SymbolAddress(250, 25 * t),
                                                      SymbolAddress(121, 2 * t), sram);
    snprintf(name, sizeof name, "Compressor side chain source, Mix Channel %02d", mixChannel + 1);
    mCompressorSideChainSource =
        std::make_unique<cSideChainSelectDriver>(name, mDSP, mSlot, static_cast<UBYTE>(mixChannel - mSlot),
                                                 MARDO_MIX_CHANNEL, 234, 80, 80, sram, mixerConfiguration);
    // The mix DSPs 7 and 9 find their insert returns through a symbol of their own.
    const UWORD returnSymbol = dspNumber == 7 || dspNumber == 9 ? 76 : 75;
    mInsert =
        std::make_unique<cInsertDriver>(named("Insert"), mDSP, SymbolAddress(237, t), SymbolAddress(returnSymbol, t),
                                        SymbolAddress(78, t), SymbolAddress(144, t), SymbolAddress(143, t), sram);
    mDelay = std::make_unique<cMixDelayDriver>(named("Mix Delay"), SymbolAddress(137, 0), dspNumber, t, sram);
}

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
    cSideChainSelect* select = mCompressorSideChainSource->GetSelect();
    sceneSafe ? select->SetSceneSafe(record[kSafeCompressor] != 0)
              : select->SetRecallFilter(record[kSafeCompressor] != 0);
    set(*mGraphicEQ, record[kSafeGraphicEQ]);
    set(*mDelay, record[kSafeDelay]);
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

void cMixChannel::OverrideAttenuator(GAIN gain)
{
    mDigitalAttenuator->WriteGain(gain);
}

void cMixChannel::RestoreAttenuator()
{
    mDigitalAttenuator->WriteStored();
}
