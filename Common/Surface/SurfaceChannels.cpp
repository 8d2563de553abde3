/*
 * Creates, owns and looks up the strip objects of the surface, and passes changes of patching,
 * rotary mode and sends-on-rotaries on to the strips concerned. The slots, one vector per strip
 * type, own the strips; mAllStrips and mMixStrips are plain pointers into them, so they must be
 * cleared or rebuilt whenever strips go. Configuration strips come and go with CreateChannels and
 * DeleteChannels, while the unused strip and the MIDI strips last as long as the object. The two
 * mirrors are remembered as well as handed out, because strips made later need them too.
 */
#include "Common/Surface/SurfaceChannels.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/MixStrip.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/StripDCAChannel.h"
#include "Common/Surface/StripFXReturnChannel.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/StripInputChannel.h"
#include "Common/Surface/StripMIDIController.h"
#include "Common/Surface/StripMainChannel.h"
#include "Common/Surface/StripMatrixChannel.h"
#include "Common/Surface/StripMonitorChannel.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstdio>

// Indexed by the numeric strip type, so the order has to follow the enum. The counts size the slot
// vectors, cap most creation loops and bound the lookup in GetChannel.
const UBYTE cSurfaceChannels::kSlots[17] = {1, 48, 30, 15, 30, 15, 8, 8, 1, 1, 20, 10, 8, 16, 1, 1, 32};

cSurfaceChannels::cSurfaceChannels(cStripHost* manager, const std::string& unitPrefix,
                                   cBatteryBackedSRAMManager* sram)
    : mManager(manager)
    , mUnitPrefix(unitPrefix)
    , mUnused(std::make_unique<cStripUnusedChannel>(manager))
{
    // The vectors get their full size once and are not resized afterwards; empty slots hold null.
    // The creation code can therefore write by index without growing anything.
    for (int type = 0; type < 17; ++type)
    {
        mSlots[type].resize(kSlots[type]);
    }
    // The MIDI strips are made here and not in CreateChannels, so a new mixer configuration leaves
    // them alone.
    for (UBYTE n = 0; n < kSlots[STRIP_MIDI_STRIP]; ++n)
    {
        mSlots[STRIP_MIDI_STRIP][n] = std::make_unique<cStripMIDIController>(n, manager, unitPrefix, sram);
    }
}

// DeleteChannels spares the MIDI strips, so they are released separately.
cSurfaceChannels::~cSurfaceChannels()
{
    DeleteChannels();
    for (auto& slot : mSlots[STRIP_MIDI_STRIP])
    {
        slot.reset();
    }
    mUnused.reset();
}

// Storing into the slot destroys any strip already there. mAllStrips doesn't learn of the change
// until RebuildAllStrips runs, which both callers do at their end.
void cSurfaceChannels::CreateInput(UBYTE number, const sMixerConfigurationSettings& mixer, bool stereo)
{
    mSlots[STRIP_INPUT][number] =
        std::make_unique<cStripInputChannel>(number, mManager, mUnitPrefix, stereo, mixer, mChannelMapper);
}

void cSurfaceChannels::CreatePlain(eChannelStripType type, UBYTE number, const char* name)
{
    mSlots[type][number] = std::make_unique<cChannelStripControl>(name, type, number, mManager);
}

void cSurfaceChannels::CreateMix(eChannelStripType type, UBYTE number, const sMixerConfigurationSettings& mixer)
{
    char name[64];
    cChannelStripControl::sMixerLinks links;
    // The channel number a main strip carries: 0 the stereo main, 2 the mono main.
    UBYTE stripNumber = number;
    // FX sends have their own name pattern and no mix-channel number to look up. The number shown
    // counts from 1, so number 0 of a mono send ends in "Mono Channel 01".
    if (type == STRIP_MONO_FX_SEND || type == STRIP_STEREO_FX_SEND)
    {
        std::snprintf(name, sizeof name, "Surface Strip, FX Send %s Channel %02d",
                      type == STRIP_MONO_FX_SEND ? "Mono" : "Stereo", number + 1);
    }
    else
    {
        const bool main = type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN;
        std::snprintf(name, sizeof name, "Surface Strip, Mix Channel %s %02d",
                      sMixerConfigurationSettings::GetChannelStripTypeName(type),
                      main ? (type == STRIP_STEREO_MAIN ? 1 : 2) : number + 1);
        stripNumber = main ? (type == STRIP_STEREO_MAIN ? 0 : 2) : number;
        const UBYTE m = mixer.GetNumberOfMixChannel(type, stripNumber);
        links.mMixer = mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
        links.mLevel = sMixMixerParameters::kFader.Method(m);
        links.mMute = sMixMixerParameters::kMute.Method(m);
        links.mPAFL = sMixMixerParameters::kPAFL.Method(m);
    }
    std::unique_ptr<cMixStrip> strip;
    if (type == STRIP_MONO_FX_SEND || type == STRIP_STEREO_FX_SEND || type == STRIP_MONO_AUX ||
        type == STRIP_STEREO_AUX)
    {
        strip = std::make_unique<cStripAuxChannel>(name, type, stripNumber, mManager, mixer, mUnitPrefix);
    }
    else if (type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP)
    {
        strip = std::make_unique<cStripGroupChannel>(name, type, stripNumber, mManager, mixer, mUnitPrefix);
    }
    else
    {
        strip = std::make_unique<cMixStrip>(name, type, stripNumber, mManager, links);
    }
    // The setters of this class reach just the strips that exist when they are called, so a new
    // strip is given the stored mirrors here.
    strip->SetPatchMirror(mPatchMirror);
    strip->SetSourceMirror(mChannelMapper);
    // The plain pointer has to be taken before the move on the next line, which leaves strip
    // empty.
    mMixStrips.push_back(strip.get());
    mSlots[type][type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN ? 0 : number] = std::move(strip);
}

// The cast is unchecked: the caller must pass a strip derived from cMixStrip, as the main and
// matrix strips are. The slot must be within kSlots for the type.
void cSurfaceChannels::AddMixStrip(eChannelStripType type, UBYTE slot, std::unique_ptr<cChannelStripControl> strip)
{
    static_cast<cMixStrip*>(strip.get())->SetSourceMirror(mChannelMapper);
    mMixStrips.push_back(strip.get());
    mSlots[type][slot] = std::move(strip);
}

// Expects the configuration strips to be gone already. mMixStrips is appended to and not cleared
// here, so a second call without DeleteChannels would leave pointers to destroyed strips in it.
// The order of the blocks sets the order of that list: FX sends, groups, auxes, mains, matrices.
void cSurfaceChannels::CreateChannels(const sMixerConfigurationSettings& mixer,
                                      const sInputConfigurationSettings& inputs)
{
    for (int input = 0; input < 48;)
    {
        // With pair 0 linked, input 0 becomes a stereo strip and the loop goes on at input 2,
        // leaving slot 1 null. Code that walks the input slots has to test for that.
        const bool stereo = inputs.mStereoLinked[input / 2] && input % 2 == 0;
        CreateInput(static_cast<UBYTE>(input), mixer, stereo);
        input += stereo ? 2 : 1;
    }
    // The configured count is capped by the slot count, here and in the loops below, so a larger
    // setting can't write past the vector.
    for (UBYTE n = 0; n < mixer.mMonoFXSends && n < kSlots[STRIP_MONO_FX_SEND]; ++n)
    {
        CreateMix(STRIP_MONO_FX_SEND, n, mixer);
    }
    for (UBYTE n = 0; n < mixer.mStereoFXSends && n < kSlots[STRIP_STEREO_FX_SEND]; ++n)
    {
        CreateMix(STRIP_STEREO_FX_SEND, n, mixer);
    }
    // FX returns, like the DCAs further down, are made for all their slots whatever the
    // configuration says.
    for (UBYTE r = 0; r < kSlots[STRIP_FX_RETURN]; ++r)
    {
        mSlots[STRIP_FX_RETURN][r] = std::make_unique<cStripFXReturnChannel>(r, mManager, mUnitPrefix, mixer);
    }
    const std::pair<eChannelStripType, UBYTE> mixes[] = {
        {STRIP_MONO_GROUP, mixer.mMonoGroups}, {STRIP_STEREO_GROUP, mixer.mStereoGroups},
        {STRIP_MONO_AUX, mixer.mMonoAuxes},    {STRIP_STEREO_AUX, mixer.mStereoAuxes},
    };
    for (const auto& mix : mixes)
    {
        for (UBYTE n = 0; n < mix.second && n < kSlots[mix.first]; ++n)
        {
            CreateMix(mix.first, n, mixer);
        }
    }
    // No main mode means no main strip, MAIN_MIX_LR gives the stereo one, and any other mode gives
    // both. Each sits in slot 0 of its own type.
    if (mixer.mMainMixMode != MAIN_MIX_NONE)
    {
        AddMixStrip(STRIP_STEREO_MAIN, 0,
                    std::make_unique<cStripMainChannel>(STRIP_STEREO_MAIN, mManager, mUnitPrefix, mixer));
        if (mixer.mMainMixMode != MAIN_MIX_LR)
        {
            AddMixStrip(STRIP_MONO_MAIN, 0,
                        std::make_unique<cStripMainChannel>(STRIP_MONO_MAIN, mManager, mUnitPrefix, mixer));
        }
    }
    for (UBYTE n = 0; n < mixer.mMonoMatrices && n < kSlots[STRIP_MONO_MATRIX]; ++n)
    {
        AddMixStrip(STRIP_MONO_MATRIX, n,
                    std::make_unique<cStripMatrixChannel>(STRIP_MONO_MATRIX, n, mManager, mUnitPrefix, mixer));
    }
    for (UBYTE n = 0; n < mixer.mStereoMatrices && n < kSlots[STRIP_STEREO_MATRIX]; ++n)
    {
        AddMixStrip(STRIP_STEREO_MATRIX, n,
                    std::make_unique<cStripMatrixChannel>(STRIP_STEREO_MATRIX, n, mManager, mUnitPrefix, mixer));
    }
    for (UBYTE d = 0; d < kSlots[STRIP_DCA]; ++d)
    {
        mSlots[STRIP_DCA][d] = std::make_unique<cStripDCAChannel>(d, mManager, mUnitPrefix);
    }
    for (const eChannelStripType type : {STRIP_MONO_WEDGE, STRIP_STEREO_IEM})
    {
        mSlots[type][0] = std::make_unique<cStripMonitorChannel>(type, mManager, mUnitPrefix, mChannelMapper);
    }
    // Has to come last, since it collects the strips from the slots filled above.
    RebuildAllStrips();
}

void cSurfaceChannels::DeleteChannels()
{
    // The pointer lists are emptied before the strips are destroyed, so neither list is left with
    // dangling entries.
    mAllStrips.clear();
    mMixStrips.clear();
    // Type 0 is skipped because the unused strip is held in mUnused, and the loop stops short of
    // the MIDI type to keep those strips alive.
    for (int type = 1; type < STRIP_MIDI_STRIP; ++type)
    {
        for (auto& slot : mSlots[type])
        {
            slot.reset();
        }
    }
}

// Pairs whose link is unchanged keep their strips, and with them their state and connections.
// Between a reset in the loop and the rebuild at the end mAllStrips may hold a destroyed strip, so
// nothing in between may walk it.
void cSurfaceChannels::NewInputConfiguration(const sInputConfigurationSettings& previous,
                                             const sInputConfigurationSettings& now)
{
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        if (previous.mStereoLinked[pair] == now.mStereoLinked[pair])
        {
            continue;
        }
        // A reference to the slot itself, so the reset below empties the slot.
        auto& right = mSlots[STRIP_INPUT][static_cast<size_t>(2 * pair + 1)];
        // The left strip survives in both directions and is just told whether it is stereo now.
        // Pair 3, for example, is inputs 6 and 7.
        if (auto* left = static_cast<cStripInputChannel*>(mSlots[STRIP_INPUT][static_cast<size_t>(2 * pair)].get()))
        {
            left->StereoConfigurationChanged(now.mStereoLinked[pair]);
        }
        if (now.mStereoLinked[pair])
        {
            right.reset();
        }
        else if (right)
        {
            // A pair that was linked should have no right strip. If one is there, it is logged and
            // kept instead of being replaced under its listeners.
            LOG_ERROR("Error Input Channel should be NULL");
        }
        else
        {
            // Without a host a default mixer configuration is used, so the strip can still be
            // made.
            CreateInput(static_cast<UBYTE>(2 * pair + 1),
                        mManager ? mManager->GetMixerConfiguration() : sMixerConfigurationSettings(), false);
        }
    }
    RebuildAllStrips();
}

// The result stays owned by this class and is valid until the strip is deleted or replaced.
// Callers must handle null: input 1 has no strip while pair 0 is linked.
cChannelStripControl* cSurfaceChannels::GetChannel(eChannelStripType type, UBYTE number) const
{
    if (type > STRIP_MIDI_STRIP)
    {
        LOG_ERROR("Unknown eChannelStripType 0x%X", static_cast<unsigned>(type));
        return nullptr;
    }
    if (type == STRIP_NONE)
    {
        return mUnused.get();
    }
    // These types have a single slot, but a caller's number need not be 0: the mono main is
    // channel number 2 and is still found in slot 0.
    if (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN || type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM)
    {
        number = 0;
    }
    if (number >= kSlots[type])
    {
        return nullptr;
    }
    return mSlots[type][number].get();
}

cChannelStripControl* cSurfaceChannels::GetUnusedChannel() const
{
    return mUnused.get();
}

void cSurfaceChannels::RebuildAllStrips()
{
    // Inputs by slot, FX returns, DCAs, the mix strips, then the mono wedge and the stereo IEM.
    mAllStrips.clear();
    for (const eChannelStripType type : {STRIP_INPUT, STRIP_FX_RETURN, STRIP_DCA})
    {
        for (const auto& slot : mSlots[type])
        {
            if (slot)
            {
                mAllStrips.push_back(slot.get());
            }
        }
    }
    // The mix strips are taken from their own list and not from the slots, which keeps their
    // creation order.
    mAllStrips.insert(mAllStrips.end(), mMixStrips.begin(), mMixStrips.end());
    for (const eChannelStripType type : {STRIP_MONO_WEDGE, STRIP_STEREO_IEM})
    {
        if (mSlots[type][0])
        {
            mAllStrips.push_back(mSlots[type][0].get());
        }
    }
}

namespace
{
// Lets the patching notices below pass over FX sends, which share mMixStrips with the other mixes.
bool IsFXSend(const cChannelStripControl* strip)
{
    return strip->GetStripType() == STRIP_MONO_FX_SEND || strip->GetStripType() == STRIP_STEREO_FX_SEND;
}
} // namespace

void cSurfaceChannels::InputSourcesChanged()
{
    for (auto& strip : mSlots[STRIP_INPUT])
    {
        if (strip)
        {
            strip->SourcesChanged();
        }
    }
}

// A number past the last slot or an empty slot is ignored. The strip gets the input number along
// with the phase of the change.
void cSurfaceChannels::InputSourceChanging(UBYTE input, bool before)
{
    if (cChannelStripControl* strip = input < mSlots[STRIP_INPUT].size() ? mSlots[STRIP_INPUT][input].get() : nullptr)
    {
        strip->SourceChanging(input, before);
    }
}

void cSurfaceChannels::MixSourcesChanged()
{
    for (cChannelStripControl* strip : mMixStrips)
    {
        if (!IsFXSend(strip))
        {
            strip->SourcesChanged();
        }
    }
    // The monitor strips are not in mMixStrips, so they need a loop of their own to have their
    // patch labels remade.
    for (const eChannelStripType type : {STRIP_MONO_WEDGE, STRIP_STEREO_IEM})
    {
        if (cChannelStripControl* strip = GetChannel(type, 0))
        {
            strip->SourcesChanged();
        }
    }
}

// The mix channel isn't matched to a strip here: all strips but the FX sends get the number, and
// it is for them to decide whether it concerns them.
void cSurfaceChannels::MixSourceChanging(UBYTE mixChannel, bool before)
{
    for (cChannelStripControl* strip : mMixStrips)
    {
        if (!IsFXSend(strip))
        {
            strip->SourceChanging(mixChannel, before);
        }
    }
}

// The mirror is kept for strips that CreateMix makes later as well as given to the present ones.
// It isn't owned, so it must outlive its use by the strips.
void cSurfaceChannels::SetPatchMirror(const cSurfaceChannelMapper* mirror)
{
    mPatchMirror = mirror;
    for (cChannelStripControl* strip : mMixStrips)
    {
        static_cast<cMixStrip*>(strip)->SetPatchMirror(mirror);
    }
}

void cSurfaceChannels::RefreshLowerDisplays()
{
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->RefreshLowerDisplay();
    }
    // RebuildAllStrips leaves the MIDI strips out of mAllStrips, so they are redrawn separately.
    for (auto& strip : mSlots[STRIP_MIDI_STRIP])
    {
        if (strip)
        {
            strip->RefreshLowerDisplay();
        }
    }
}

void cSurfaceChannels::NewCustomRotaryMode(UBYTE id)
{
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->CustomRotaryModeChanged(id);
    }
}

// Stored first for strips still to be created, then handed to the mix, input and monitor strips.
// The casts rely on each slot type holding its own strip class. A null mapper is passed on in the
// same way.
void cSurfaceChannels::SetChannelMapperDiscovery(IcPatchSourceMirror* mapper)
{
    mChannelMapper = mapper;
    for (cChannelStripControl* strip : mMixStrips)
    {
        static_cast<cMixStrip*>(strip)->SetSourceMirror(mapper);
    }
    for (auto& strip : mSlots[STRIP_INPUT])
    {
        if (strip)
        {
            static_cast<cStripInputChannel*>(strip.get())->SetChannelMapper(mapper);
        }
    }
    for (const eChannelStripType type : {STRIP_MONO_WEDGE, STRIP_STEREO_IEM})
    {
        if (mSlots[type][0])
        {
            static_cast<cStripMonitorChannel*>(mSlots[type][0].get())->SetChannelMapper(mapper);
        }
    }
}

void cSurfaceChannels::SendOnRotariesChanged(eChannelStripType type, UBYTE number)
{
    // Decides which strips have a send to the changed mix. The range tests depend on the enum
    // order, groups, auxes, FX sends, mains, matrices. For a matrix the range from groups to
    // matrices, less the FX sends and the matrices themselves, leaves groups, auxes and mains.
    const auto told = [type](const cChannelStripControl* strip) {
        const eChannelStripType own = strip->GetStripType();
        if (type >= STRIP_MONO_AUX && type <= STRIP_STEREO_FX_SEND)
        {
            return own == STRIP_INPUT || own == STRIP_FX_RETURN || (own >= STRIP_MONO_GROUP && own <= STRIP_STEREO_AUX);
        }
        return own != STRIP_MONO_FX_SEND && own != STRIP_STEREO_FX_SEND && own != STRIP_MONO_MATRIX &&
               own != STRIP_STEREO_MATRIX && own >= STRIP_MONO_GROUP && own <= STRIP_STEREO_MATRIX;
    };
    // The mains lie inside the accepted range, so they have to be excluded by name. The test comes
    // before the loop because the lambda treats any type outside auxes and FX sends as a matrix.
    if (type < STRIP_MONO_AUX || type > STRIP_STEREO_MATRIX || type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN)
    {
        LOG_ERROR("Send on rotaries changed for invalid channel type");
        return;
    }
    for (cChannelStripControl* strip : mAllStrips)
    {
        if (told(strip))
        {
            strip->SendOnRotariesChanged(type, number);
        }
    }
}

void cSurfaceChannels::SetMIDIStripSceneSafe(UBYTE n, bool safe)
{
    // GetChannel returns null for a number of 32 or more, so such a call does nothing. The cast
    // holds because the MIDI slots are filled with cStripMIDIController alone.
    if (cChannelStripControl* strip = GetChannel(STRIP_MIDI_STRIP, n))
    {
        static_cast<cStripMIDIController*>(strip)->SetSceneSafe(safe);
    }
}

void cSurfaceChannels::SetMIDIStripRecallFilter(UBYTE n, bool filtered)
{
    if (cChannelStripControl* strip = GetChannel(STRIP_MIDI_STRIP, n))
    {
        static_cast<cStripMIDIController*>(strip)->SetRecallFilter(filtered);
    }
}
