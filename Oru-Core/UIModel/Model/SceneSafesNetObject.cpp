/*
 * Keeps a local copy of the scene safe flags as one flat array of parameters, divided into blocks
 * by kind and index. Setters turn kind and index into a parameter, store the flag and announce it;
 * getters read the array without asking the manager. AddLinkCommands ties the parameters to the
 * manager's, after which incoming flags reach EntrypointMessage, which stores them and has Report
 * translate each parameter back into a listener call. The block table drives both directions, so
 * numbering, linking and reporting change together when it is edited.
 */
#include "Oru-Core/UIModel/Model/SceneSafesNetObject.h"

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

namespace
{
// The blocks of parameters: first parameter, kinds, indexes per kind, offset to the manager's parameter, and the
// first kind number (inputs and mixes count their kinds from 1).
struct sBlock
{
    UWORD mFirst;
    UBYTE mKinds;
    UBYTE mCount;
    UWORD mOffset;
    UBYTE mFirstKind;
};
enum eBlock
{
    BLOCK_INPUT,
    BLOCK_FX_UNIT,
    BLOCK_FX_RETURN,
    BLOCK_FX_SEND,
    BLOCK_MIX,
    BLOCK_DCA,
    BLOCK_OTHER,
    BLOCK_SOFT_KEY,
    BLOCK_MIDI,
    BLOCK_PRE_AMP,
    BLOCKS,
};
// Rows are indexed by eBlock and must stay in its order. The blocks lie end to end: 13 kinds of 48
// inputs from 0x1000 end where 0x1270 begins, and the last block ends after 1230 parameters, which
// is kParameters. A block that grows therefore moves the ones behind it and changes that total.
constexpr sBlock kBlocks[BLOCKS] = {
    {0x1000, 13, 48, 48, 1}, {0x1270, 1, 8, 48, 0},   {0x1278, 7, 16, 64, 0},  {0x12E8, 5, 8, 72, 0},
    {0x1310, 12, 20, 92, 1}, {0x1400, 4, 16, 108, 0}, {cSceneSafesNetObject::kFirstOtherSafe, 1, 12, 108, 0},
    {0x144C, 1, 14, 108, 0},
    {0x145A, 2, 32, 140, 0}, {0x149A, 1, 52, 140, 0},
};
// Together these make the 52 pre-amps of the last block, stage box first.
constexpr UBYTE kStageBoxPreAmps = 48;
constexpr UBYTE kLocalPreAmps = 4;
constexpr UBYTE kPanKind = 8;

// The parameter of a kind and index of a block; 0 when either is out of range.
UWORD ParameterOf(eBlock block, UBYTE kind, UBYTE index)
{
    const sBlock& b = kBlocks[block];
    if (kind < b.mFirstKind || kind >= b.mFirstKind + b.mKinds || index >= b.mCount)
    {
        // 0 lies below every block, and SendSafe and Flag turn away parameters under
        // PARAMETER_BASE, so a set with a bad kind or index does nothing and a get reads false.
        return 0;
    }
    // Kinds lie one after another, each with all its indexes: input kind 3, channel 5 is 0x1000 +
    // 2 * 48 + 5 = 0x1065.
    return static_cast<UWORD>(b.mFirst + (kind - b.mFirstKind) * b.mCount + index);
}

// The block of a parameter; BLOCKS when it is none of them.
eBlock BlockOf(UWORD parameter)
{
    // The blocks do not overlap, so at most one matches and the search direction does not affect
    // the result.
    for (int block = BLOCKS - 1; block >= 0; --block)
    {
        const sBlock& b = kBlocks[block];
        if (parameter >= b.mFirst && parameter < b.mFirst + b.mKinds * b.mCount)
        {
            return static_cast<eBlock>(block);
        }
    }
    return BLOCKS;
}
} // namespace

// The configuration is kept as a copy, so later changes to the caller's settings do not reach this
// object. The listener and the mapper are kept as pointers and may be null: then nothing is
// reported, or no channel has a pre-amp.
cSceneSafesNetObject::cSceneSafesNetObject(const char* name, cSceneSafesNetObjectListener* listener,
                                           cChannelMapperBase* mapper,
                                           const sMixerConfigurationSettings& configuration, UBYTE softKeys)
    : cNetObject(name, kParameters), mListener(listener), mMapper(mapper), mConfiguration(configuration),
      mSoftKeys(softKeys)
{
}

cSceneSafesNetObject::~cSceneSafesNetObject()
{
    // Done in the destructor body, while the flags and the other members still exist.
    Unregister();
}

UWORD cSceneSafesNetObject::InputParameter(UBYTE kind, UBYTE channel)
{
    return ParameterOf(BLOCK_INPUT, kind, channel);
}

UWORD cSceneSafesNetObject::MixParameter(UBYTE kind, UBYTE mix)
{
    return ParameterOf(BLOCK_MIX, kind, mix);
}

UWORD cSceneSafesNetObject::PreAmpParameter(UBYTE preAmp)
{
    return ParameterOf(BLOCK_PRE_AMP, 0, preAmp);
}

int cSceneSafesNetObject::PreAmpOfSource(int sourceType, int sourceNumber)
{
    if (sourceType == SOURCE_RIVLO_INPUT && sourceNumber < kStageBoxPreAmps)
    {
        return sourceNumber;
    }
    if (sourceType == SOURCE_LOCAL_INPUT && sourceNumber < kLocalPreAmps)
    {
        return kStageBoxPreAmps + sourceNumber;
    }
    return -1;
}

// The source is looked up on each call, so kind 0 follows the current patch. Channels fed by the
// same pre-amp share one safe flag.
int cSceneSafesNetObject::InputPreAmp(UBYTE channel) const
{
    if (!mMapper || channel >= kBlocks[BLOCK_INPUT].mCount)
    {
        return -1;
    }
    const sAudioSource source = mMapper->GetInputChannelSource(channel);
    return PreAmpOfSource(source.mSourceType, source.mSourceNumber);
}

int cSceneSafesNetObject::MixPreAmp(UBYTE mix) const
{
    if (!mMapper || mix >= kBlocks[BLOCK_MIX].mCount)
    {
        return -1;
    }
    const sAudioSource source = mMapper->GetExternalAudioSourceFromMixNumber(mix);
    return PreAmpOfSource(source.mSourceType, source.mSourceNumber);
}

bool cSceneSafesNetObject::IsPanless(UBYTE mix) const
{
    const eChannelStripType type = mConfiguration.GetChannelStripTypeOfMixChannel(mix);
    // A mono main loses its pan safe only beside other mains: with 3 main mix channels it has
    // none, with 2 it keeps it.
    return type == STRIP_MONO_AUX || type == STRIP_MONO_MATRIX ||
           (type == STRIP_MONO_MAIN && mConfiguration.GetNumberOfMainMixChannels() > 2);
}

bool cSceneSafesNetObject::IsHiddenMix(UBYTE mix) const
{
    if (mix >= mConfiguration.GetTotalNumberOfMixChannels())
    {
        return true;
    }
    const char* side = mConfiguration.GetMixChannelSideName(mix);
    // The right half of a stereo pair is recognised by its side name, so this depends on the
    // configuration spelling it exactly "Right". AddLinkCommands links only the first mix of such
    // a pair.
    return mConfiguration.IsStereoMixChannel(mix) && side && std::strcmp(side, "Right") == 0;
}

bool cSceneSafesNetObject::Flag(UWORD parameter) const
{
    // The lower bound is tested first, so the subtraction cannot go negative before it is compared
    // and used as an index.
    return parameter >= PARAMETER_BASE && parameter - PARAMETER_BASE < kParameters &&
           mFlags[parameter - PARAMETER_BASE].load(std::memory_order_relaxed) != 0;
}

void cSceneSafesNetObject::SendSafe(UWORD parameter, bool flag)
{
    if (parameter < PARAMETER_BASE || parameter - PARAMETER_BASE >= kParameters)
    {
        return;
    }
    // Stored before the change is announced, so a getter called from then on already sees the new
    // value. The lock covers only the announcement; the flag itself is atomic.
    mFlags[parameter - PARAMETER_BASE].store(BoolToUBYTE(flag), std::memory_order_relaxed);
    cRegistryLocker lock;
    InformOwnUBYTE(parameter, BoolToUBYTE(flag));
}

void cSceneSafesNetObject::SetInputChannelSafe(UBYTE kind, UBYTE channel, bool flag)
{
    if (kind == 0)
    {
        const int preAmp = InputPreAmp(channel);
        if (preAmp >= 0)
        {
            SetRemotePreAmpSafe(static_cast<UBYTE>(preAmp), flag);
        }
        // Without a pre-amp behind the channel the request is dropped. Kind 0 has no parameter in
        // the input block, whose kinds start at 1.
        return;
    }
    SendSafe(InputParameter(kind, channel), flag);
}

bool cSceneSafesNetObject::GetInputChannelSafe(UBYTE kind, UBYTE channel) const
{
    if (kind == 0)
    {
        const int preAmp = InputPreAmp(channel);
        return preAmp >= 0 && GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp));
    }
    return Flag(InputParameter(kind, channel));
}

void cSceneSafesNetObject::SetMixChannelSafe(UBYTE kind, UBYTE mix, bool flag)
{
    if (kind == 0)
    {
        const int preAmp = MixPreAmp(mix);
        if (preAmp >= 0)
        {
            SetRemotePreAmpSafe(static_cast<UBYTE>(preAmp), flag);
        }
        return;
    }
    if (kind == kPanKind && IsPanless(mix))
    {
        return;
    }
    SendSafe(MixParameter(kind, mix), flag);
}

bool cSceneSafesNetObject::GetMixChannelSafe(UBYTE kind, UBYTE mix) const
{
    // Checked ahead of kind 0 too, so a hidden mix reads false even when a pre-amp feeds it.
    if (IsHiddenMix(mix) || (kind == kPanKind && IsPanless(mix)))
    {
        return false;
    }
    if (kind == 0)
    {
        const int preAmp = MixPreAmp(mix);
        return preAmp >= 0 && GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp));
    }
    return Flag(MixParameter(kind, mix));
}

void cSceneSafesNetObject::SetFXUnitSafe(UBYTE kind, UBYTE unit, bool flag)
{
    SendSafe(ParameterOf(BLOCK_FX_UNIT, kind, unit), flag);
}

bool cSceneSafesNetObject::GetFXUnitSafe(UBYTE kind, UBYTE unit) const
{
    return Flag(ParameterOf(BLOCK_FX_UNIT, kind, unit));
}

void cSceneSafesNetObject::SetFXReturnSafe(UBYTE kind, UBYTE fxReturn, bool flag)
{
    SendSafe(ParameterOf(BLOCK_FX_RETURN, kind, fxReturn), flag);
}

bool cSceneSafesNetObject::GetFXReturnSafe(UBYTE kind, UBYTE fxReturn) const
{
    return Flag(ParameterOf(BLOCK_FX_RETURN, kind, fxReturn));
}

void cSceneSafesNetObject::SetFXSendSafe(UBYTE kind, UBYTE send, bool flag)
{
    SendSafe(ParameterOf(BLOCK_FX_SEND, kind, send), flag);
}

bool cSceneSafesNetObject::GetFXSendSafe(UBYTE kind, UBYTE send) const
{
    // Sends beyond the configured number are not linked with the manager, so they read false
    // whatever the array holds.
    return send < mConfiguration.mMonoFXSends + mConfiguration.mStereoFXSends &&
           Flag(ParameterOf(BLOCK_FX_SEND, kind, send));
}

void cSceneSafesNetObject::SetDCASafe(UBYTE kind, UBYTE dca, bool flag)
{
    SendSafe(ParameterOf(BLOCK_DCA, kind, dca), flag);
}

bool cSceneSafesNetObject::GetDCASafe(UBYTE kind, UBYTE dca) const
{
    return Flag(ParameterOf(BLOCK_DCA, kind, dca));
}

void cSceneSafesNetObject::SetOtherSafe(int type, bool flag)
{
    // Checked as an int before narrowing to UBYTE; otherwise 256 would turn into 0 and address
    // OTHER_PATCHBAY.
    if (type < 0 || type >= OTHER_SAFE_TYPES)
    {
        LOG_ERROR("Unknown Other safe type %d", type);
        return;
    }
    SendSafe(ParameterOf(BLOCK_OTHER, 0, static_cast<UBYTE>(type)), flag);
}

bool cSceneSafesNetObject::GetOtherSafe(int type) const
{
    if (type < 0 || type >= OTHER_SAFE_TYPES)
    {
        LOG_ERROR("Unknown Other safe type %d", type);
        return false;
    }
    return Flag(ParameterOf(BLOCK_OTHER, 0, static_cast<UBYTE>(type)));
}

void cSceneSafesNetObject::SetSoftkeySafe(UBYTE key, bool flag)
{
    SendSafe(ParameterOf(BLOCK_SOFT_KEY, 0, key), flag);
}

bool cSceneSafesNetObject::GetSoftkeySafe(UBYTE key) const
{
    return Flag(ParameterOf(BLOCK_SOFT_KEY, 0, key));
}

void cSceneSafesNetObject::SetMIDISafe(UBYTE kind, UBYTE strip, bool flag)
{
    SendSafe(ParameterOf(BLOCK_MIDI, kind, strip), flag);
}

bool cSceneSafesNetObject::GetMIDISafe(UBYTE kind, UBYTE strip) const
{
    return Flag(ParameterOf(BLOCK_MIDI, kind, strip));
}

void cSceneSafesNetObject::SetRemotePreAmpSafe(UBYTE preAmp, bool flag)
{
    SendSafe(PreAmpParameter(preAmp), flag);
}

bool cSceneSafesNetObject::GetRemotePreAmpSafe(UBYTE preAmp) const
{
    return Flag(PreAmpParameter(preAmp));
}

void cSceneSafesNetObject::Link(const char* managerName, UWORD parameter, UWORD offset)
{
    AddParameterLink(managerName, static_cast<UWORD>(parameter + offset), GetName(), parameter, true, false, true);
    // Each link overwrites this, so it ends as the parameter linked last, which EntrypointMessage
    // takes as the sign that the whole set has arrived.
    mLastParameter = parameter;
}

void cSceneSafesNetObject::AddLinkCommands(const char* managerName)
{
    // Cleared before linking, so that AllSafesReceived is told once for this set of links.
    mAllReceived = false;
    auto linkBlock = [this, managerName](eBlock block, UBYTE firstIndex, UBYTE endIndex, UBYTE step) {
        const sBlock& b = kBlocks[block];
        for (UBYTE index = firstIndex; index < endIndex; index = static_cast<UBYTE>(index + step))
        {
            // Kinds count from 0 here, as rows within the block, unlike the kind numbers
            // ParameterOf takes: row 0 of the inputs is kind 1.
            for (UBYTE kind = 0; kind < b.mKinds; ++kind)
            {
                Link(managerName, static_cast<UWORD>(b.mFirst + kind * b.mCount + index), b.mOffset);
            }
        }
    };
    linkBlock(BLOCK_INPUT, 0, kBlocks[BLOCK_INPUT].mCount, 1);
    linkBlock(BLOCK_FX_UNIT, 0, kBlocks[BLOCK_FX_UNIT].mCount, 1);
    linkBlock(BLOCK_FX_RETURN, 0, kBlocks[BLOCK_FX_RETURN].mCount, 1);
    linkBlock(BLOCK_FX_SEND, 0, static_cast<UBYTE>(mConfiguration.mMonoFXSends + mConfiguration.mStereoFXSends), 1);
    const UWORD mixes = mConfiguration.GetTotalNumberOfMixChannels();
    // A stereo mix advances by two, so only its first channel is linked: with four mixes of which
    // 0 and 1 are a pair, 0, 2 and 3 are linked.
    for (UWORD mix = 0; mix < mixes && mix < kBlocks[BLOCK_MIX].mCount;
         mix = static_cast<UWORD>(mix + (mConfiguration.IsStereoMixChannel(static_cast<UBYTE>(mix)) ? 2 : 1)))
    {
        linkBlock(BLOCK_MIX, static_cast<UBYTE>(mix), static_cast<UBYTE>(mix + 1), 1);
    }
    linkBlock(BLOCK_DCA, 0, kBlocks[BLOCK_DCA].mCount, 1);
    linkBlock(BLOCK_OTHER, 0, kBlocks[BLOCK_OTHER].mCount, 1);
    // Capped at the block's 14 keys, since a larger index would run into the MIDI block.
    linkBlock(BLOCK_SOFT_KEY, 0, mSoftKeys < kBlocks[BLOCK_SOFT_KEY].mCount ? mSoftKeys : kBlocks[BLOCK_SOFT_KEY].mCount,
              1);
    linkBlock(BLOCK_MIDI, 0, kBlocks[BLOCK_MIDI].mCount, 1);
    // Linked last and in full on every console, so mLastParameter always ends at 0x149A + 51 =
    // 0x14CD. Any block added after this one moves the parameter that completes the set.
    linkBlock(BLOCK_PRE_AMP, 0, kBlocks[BLOCK_PRE_AMP].mCount, 1);
}

void cSceneSafesNetObject::Report(UWORD parameter, UBYTE flag)
{
    const eBlock block = BlockOf(parameter);
    if (block == BLOCKS || !mListener)
    {
        return;
    }
    const sBlock& b = kBlocks[block];
    // Reverses ParameterOf: 0x1065 lies 101 into the inputs, and 101 / 48 + 1 gives kind 3, 101 %
    // 48 channel 5. Kind 0 never comes out for an input or a mix; a change of its safe is told as
    // a pre-amp, and the listener has to relate that to channels.
    const UBYTE kind = static_cast<UBYTE>((parameter - b.mFirst) / b.mCount + b.mFirstKind);
    const UBYTE index = static_cast<UBYTE>((parameter - b.mFirst) % b.mCount);
    switch (block)
    {
    case BLOCK_INPUT:
        mListener->InputChannelSafeUpdated(kind, index, flag);
        break;
    case BLOCK_FX_UNIT:
        mListener->FXUnitSafeUpdated(kind, index, flag);
        break;
    case BLOCK_FX_RETURN:
        mListener->FXReturnSafeUpdated(kind, index, flag);
        break;
    case BLOCK_FX_SEND:
        mListener->FXSendSafeUpdated(kind, index, flag);
        break;
    case BLOCK_MIX:
        mListener->MixChannelSafeUpdated(kind, index, flag);
        break;
    case BLOCK_DCA:
        mListener->DCASafeUpdated(kind, index, flag);
        break;
    case BLOCK_OTHER:
        mListener->OtherSafeUpdated(index, flag);
        break;
    case BLOCK_SOFT_KEY:
        mListener->SoftkeySafeUpdated(index, flag);
        break;
    case BLOCK_MIDI:
        mListener->MIDISafeUpdated(kind, index, flag);
        break;
    // Only the pre-amp block is left here, as BLOCKS has already returned.
    default:
        mListener->RemotePreAmpSafeUpdated(index, flag);
        break;
    }
}

void cSceneSafesNetObject::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < PARAMETER_BASE || method - PARAMETER_BASE >= kParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The length is checked before the flag byte is read.
    if (!RequireLength(message, 1))
    {
        return;
    }
    // Passing through bool reduces the received byte to one of two values before it is stored and
    // reported.
    const UBYTE flag = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
    // Stored before Report, so a listener that calls a getter from its callback reads the new
    // flag.
    mFlags[method - PARAMETER_BASE].store(flag, std::memory_order_relaxed);
    Report(method, flag);
    if (BlockOf(method) == BLOCK_OTHER)
    {
        // Only the other safes are passed on to objects listening to this one; UpdateNewObject
        // gives a new listener their current value.
        InformListeners(message);
    }
    // Comes after Report, so the listener has the last flag before it hears that all have arrived.
    // This relies on the flags arriving in the order they were linked.
    if (!mAllReceived && method == mLastParameter)
    {
        mAllReceived = true;
        if (mListener)
        {
            mListener->AllSafesReceived();
        }
    }
}

void cSceneSafesNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Besides limiting the first update to the other safes, this keeps the index into mFlags in
    // range.
    if (BlockOf(parameter) != BLOCK_OTHER)
    {
        return;
    }
    // One byte, the same layout EntrypointMessage requires of an incoming flag.
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(mFlags[parameter - PARAMETER_BASE].load(std::memory_order_relaxed), 0);
    PostControlMessage(connectionId, handle, method);
}
