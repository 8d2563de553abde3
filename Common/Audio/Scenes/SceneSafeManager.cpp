/*
 * Keeps one byte per scene-safe flag in battery-backed regions, one region per kind, and passes
 * changes on to the engine and the surface as either scene safes or recall filters. A change goes
 * through the same steps: the bytes are stored, also for the linked or stereo partner where asked,
 * then Push hands them to the receiver and the Announce methods report them as parameters. Push
 * and Announce read the stored bytes back, so storing must come first. The same status image
 * serves network replies and filter files, and a file is loaded by posting it to this object as a
 * message.
 */
#include "Common/Audio/Scenes/SceneSafeManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeReceiver.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include "KivNet/Core/StatusMethods.h"

// The layout takes its record counts from the address book while the mixers take theirs from their
// own table. If the two differed, some records would have no parameter, or some parameters no
// record.
static_assert(sSceneSafeParameters::kInputs == cMixerSafeTable::kInputChannels &&
                  sSceneSafeParameters::kFXReturns == cMixerSafeTable::kFXReturnChannels &&
                  sSceneSafeParameters::kFXSends == cMixerSafeTable::kFXSends &&
                  sSceneSafeParameters::kMixes == cMixerSafeTable::kMixChannels &&
                  sSceneSafeParameters::kDCAs == cMixerSafeTable::kDCAs,
              "a run of scene-safe flags has one method per record the mixers read");

namespace
{
// A record of that many flags, every flag the value.
struct sFilledRecord
{
    // Sized for the kind with the most flags, so a filled record can stand in for one of any kind.
    // StoreRecord copies only as many bytes as the kind has.
    UBYTE mFlags[sSafeKindLayout::kMostFlags];

    explicit sFilledRecord(bool value) { memset(mFlags, value ? 1 : 0, sizeof mFlags); }
};

// The side is tested for null before it is compared. The right channel of a stereo mix gives
// false, which lets Partner name each pair from its left channel alone.
bool IsLeftOfStereoMix(const sMixerConfigurationSettings& configuration, UBYTE mixChannel)
{
    const char* side = configuration.GetMixChannelSideName(mixChannel);
    return configuration.IsStereoMixChannel(mixChannel) && side && strcmp(side, "Left") == 0;
}
} // namespace

// If both modes are asked for, safes win and filters are switched off, so at most one is active.
// With neither, flags are stored and announced but never pushed by the store methods.
cSceneSafeManager::cSceneSafeManager(const char* name, cBatteryBackedSRAMManager* sram, bool applyAsSafes,
                                     bool applyAsFilters, bool onTickList,
                                     const sMixerConfigurationSettings* mixerConfiguration)
    : cNetObject(name, kParameters.NumberOfParameters(), onTickList)
    , mApplyAsSafes(applyAsSafes)
    , mApplyAsFilters(applyAsFilters && !applyAsSafes)
    , mMixerConfiguration(mixerConfiguration)
    , mRegionSource(sram, name)
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    UseParameterTable(kParameters);
    // The order of the takes is the layout of the memory: first validity value, the regions in the
    // order of eSafeKind, second validity value. Reordering them, or changing a kind's size, would
    // make stored flags be read from the wrong place.
    mValidity.TakeFirst(mRegionSource);
    for (int kind = 0; kind < SAFE_KIND_COUNT; ++kind)
    {
        mRegions[kind] = mRegionSource.Take(SceneSafeLayout::Kind(static_cast<eSafeKind>(kind)).RegionSize());
    }
    // The lambda writes through mRegions, so every region must have been taken before this call. A
    // reset leaves every flag clear.
    mValidity.TakeSecondOrReset(mRegionSource, [&] {
        for (int kind = 0; kind < SAFE_KIND_COUNT; ++kind)
        {
            memset(mRegions[kind], 0, SceneSafeLayout::Kind(static_cast<eSafeKind>(kind)).RegionSize());
        }
    });
}

cSceneSafeManager::~cSceneSafeManager()
{
    // Called here because this class's members still exist at this point; by the time the base
    // destructor runs they are gone.
    Unregister();
}

// Records ------------------------------------------------------------------------------------------------

bool cSceneSafeManager::IsRecord(eSafeKind kind, UBYTE record) const
{
    return kind < SAFE_KIND_COUNT && record < SceneSafeLayout::Kind(kind).mRecords;
}

const UBYTE* cSceneSafeManager::RecordBytes(eSafeKind kind, UBYTE record) const
{
    // Records lie back to back without padding: input 2, at 13 flags a record, starts at byte 26.
    // Neither overload checks its arguments, so kind and record must already be in range.
    return mRegions[kind] + static_cast<size_t>(record) * SceneSafeLayout::Kind(kind).mFlags;
}

UBYTE* cSceneSafeManager::RecordBytes(eSafeKind kind, UBYTE record)
{
    return mRegions[kind] + static_cast<size_t>(record) * SceneSafeLayout::Kind(kind).mFlags;
}

bool cSceneSafeManager::GetFlag(eSafeKind kind, UBYTE record, UBYTE field) const
{
    // A kind, record or field out of range reads as a clear flag. The tests run in this order so
    // that the bytes are reached only once all three are known to be valid.
    return IsRecord(kind, record) && field < SceneSafeLayout::Kind(kind).mFlags && RecordBytes(kind, record)[field] != 0;
}

// The "all" state is worked out from the flags each time rather than stored, so it can't drift
// from them. A single clear flag makes it false.
bool cSceneSafeManager::IsAllSet(eSafeKind kind, UBYTE record) const
{
    if (!IsRecord(kind, record))
    {
        return false;
    }
    const UBYTE* flags = RecordBytes(kind, record);
    for (int field = 0; field < SceneSafeLayout::Kind(kind).mFlags; ++field)
    {
        if (flags[field] == 0)
        {
            return false;
        }
    }
    return true;
}

sInputSafeRecord cSceneSafeManager::GetInputSafes(UBYTE channel) const
{
    return GetRecord<sInputSafes>(SAFE_INPUT, channel);
}

sFXReturnSafeRecord cSceneSafeManager::GetFXReturnSafes(UBYTE returnChannel) const
{
    return GetRecord<sFXReturnSafes>(SAFE_FX_RETURN, returnChannel);
}

sFXSendSafeRecord cSceneSafeManager::GetFXSendSafes(UBYTE fxSend) const
{
    return GetRecord<sFXSendSafes>(SAFE_FX_SEND, fxSend);
}

sMixSafeRecord cSceneSafeManager::GetMixSafes(UBYTE mixChannel) const
{
    return GetRecord<sMixSafes>(SAFE_MIX, mixChannel);
}

sDCASafeRecord cSceneSafeManager::GetDCASafes(UBYTE dca) const
{
    return GetRecord<sDCASafes>(SAFE_DCA, dca);
}

sMixerConfigurationSettings cSceneSafeManager::MixerConfiguration() const
{
    // Returns a copy, default settings when there is no configuration, so callers never have to
    // test the pointer.
    return mMixerConfiguration ? *mMixerConfiguration : sMixerConfigurationSettings();
}

// Gives the second record of a pair when asked for the first, and -1 otherwise, including when
// asked for the second. With inputs 4 and 5 linked, 4 gives 5 and 5 gives -1. Inputs pair only
// from an even record, and mixes only from the left channel of a stereo mix.
int cSceneSafeManager::Partner(eSafeKind kind, UBYTE record) const
{
    if (kind == SAFE_INPUT && record % 2 == 0 && record + 1 < kInputChannels &&
        cInputConfigurationSource::IsPairLinked(record))
    {
        return record + 1;
    }
    if (kind == SAFE_MIX && record + 1 < kMixChannels && IsLeftOfStereoMix(MixerConfiguration(), record))
    {
        return record + 1;
    }
    return -1;
}

bool cSceneSafeManager::IsSecondOfPair(eSafeKind kind, UBYTE record) const
{
    // The question is put to the record before, since Partner answers only for the first of a
    // pair. The test for 0 comes first because 0 - 1 would wrap to 255 as a UBYTE.
    return record > 0 && Partner(kind, static_cast<UBYTE>(record - 1)) == record;
}

// Setting and handing on --------------------------------------------------------------------------------

void cSceneSafeManager::StoreFlag(eSafeKind kind, UBYTE record, UBYTE field, bool value)
{
    // Stored as exactly 1 or 0. The partner gets the same byte below, which keeps both halves of a
    // pair equal in this field.
    RecordBytes(kind, record)[field] = value ? 1 : 0;
    const int partner = Partner(kind, record);
    if (partner >= 0)
    {
        RecordBytes(kind, static_cast<UBYTE>(partner))[field] = value ? 1 : 0;
    }
    if (mApplyAsSafes || mApplyAsFilters)
    {
        // Comes after the store because Push takes the flags from the region, not from its
        // arguments.
        Push(kind, record, field, mApplyAsSafes);
    }
}

// The flags must hold at least as many bytes as the kind has fields. Callers that visit every
// record themselves, or mean one channel alone, pass false for partnerFollows.
void cSceneSafeManager::StoreRecord(eSafeKind kind, UBYTE record, const UBYTE* flags, bool partnerFollows)
{
    const size_t size = SceneSafeLayout::Kind(kind).mFlags;
    memcpy(RecordBytes(kind, record), flags, size);
    const int partner = partnerFollows ? Partner(kind, record) : -1;
    if (partner >= 0)
    {
        memcpy(RecordBytes(kind, static_cast<UBYTE>(partner)), flags, size);
    }
    if (mApplyAsSafes || mApplyAsFilters)
    {
        // A field of -1 stands for the whole record.
        Push(kind, record, -1, mApplyAsSafes);
    }
}

void cSceneSafeManager::StoreRecordValue(eSafeKind kind, UBYTE record, bool value, bool partnerFollows)
{
    const sFilledRecord filled(value);
    StoreRecord(kind, record, filled.mFlags, partnerFollows);
}

// Picks the receiver by kind and the call by mode. The field matters only for the kinds SAFE_OTHER
// and SAFE_SOFTKEY; for the rest the whole record is sent whichever flag changed. A receiver that
// isn't set is skipped without a log entry. Kind and record must be in range, as nothing here
// checks them.
void cSceneSafeManager::Push(eSafeKind kind, UBYTE record, int field, bool asSafes)
{
    switch (kind)
    {
    case SAFE_INPUT:
        if (mEngine)
        {
            const sInputSafes flags = GetRecord<sInputSafes>(kind, record);
            asSafes ? mEngine->InputSceneSafeChanged(record, flags) : mEngine->InputRecallFilterChanged(record, flags);
        }
        break;
    case SAFE_FX_UNIT:
        if (mEngine)
        {
            const UBYTE flag = RecordBytes(kind, record)[0];
            asSafes ? mEngine->FXSceneSafeChanged(record, flag) : mEngine->FXRecallFilterChanged(record, flag);
        }
        break;
    case SAFE_FX_RETURN:
        if (mEngine)
        {
            const sFXReturnSafes flags = GetRecord<sFXReturnSafes>(kind, record);
            asSafes ? mEngine->FXReturnSceneSafeChanged(record, flags)
                    : mEngine->FXReturnRecallFilterChanged(record, flags);
        }
        break;
    case SAFE_FX_SEND:
        if (mEngine)
        {
            const sFXSendSafes flags = GetRecord<sFXSendSafes>(kind, record);
            asSafes ? mEngine->FXSendSceneSafeChanged(record, flags) : mEngine->FXSendRecallFilterChanged(record, flags);
        }
        break;
    case SAFE_MIX:
        if (mEngine)
        {
            const sMixSafes flags = GetRecord<sMixSafes>(kind, record);
            asSafes ? mEngine->MixSceneSafeChanged(record, flags) : mEngine->MixRecallFilterChanged(record, flags);
        }
        break;
    case SAFE_DCA:
        if (mEngine)
        {
            const sDCASafes flags = GetRecord<sDCASafes>(kind, record);
            asSafes ? mEngine->DCASceneSafeChanged(record, flags) : mEngine->DCARecallFilterChanged(record, flags);
        }
        break;
    case SAFE_OTHER:
    {
        // The engine hears of its own flags, the surface of the strip-assignment flags.
        const sOtherSafes flags = GetRecord<sOtherSafes>(kind, record);
        // A negative field passes both this test and the surface's, so a whole record reaches both
        // receivers. A single flag reaches exactly one: the patchbay flag goes to the engine, a
        // strip-assignment flag to the surface.
        if (mEngine && (field < 0 || !sOtherSafes::IsSurfaceFlag(field)))
        {
            asSafes ? mEngine->OtherSceneSafeChanged(flags) : mEngine->OtherRecallFilterChanged(flags);
        }
        if (mSurface && (field < 0 || sOtherSafes::IsSurfaceFlag(field)))
        {
            asSafes ? mSurface->SetStripAssignsSceneSafe(flags) : mSurface->SetStripAssignsRecallFilter(flags);
        }
        break;
    }
    case SAFE_SOFTKEY:
        if (mSurface)
        {
            const UBYTE* flags = RecordBytes(kind, record);
            // The surface takes keys one at a time, so a negative field sends each key in turn and
            // any other field sends just the key with that number.
            for (UBYTE key = 0; key < kSoftkeys; ++key)
            {
                if (field < 0 || field == key)
                {
                    asSafes ? mSurface->SetUserKeySceneSafe(key, flags[key] != 0)
                            : mSurface->SetUserKeyRecallFilter(key, flags[key] != 0);
                }
            }
        }
        break;
    case SAFE_PREAMP:
        if (mEngine)
        {
            const bool flag = RecordBytes(kind, record)[0] != 0;
            asSafes ? mEngine->PreampSceneSafeChanged(record, flag) : mEngine->PreampRecallFilterChanged(record, flag);
        }
        break;
    case SAFE_MIDI_STRIP:
        if (mSurface)
        {
            const sMIDIStripSafes flags = GetRecord<sMIDIStripSafes>(kind, record);
            asSafes ? mSurface->SetMIDIStripSceneSafe(record, flags) : mSurface->SetMIDIStripRecallFilter(record, flags);
        }
        break;
    case SAFE_KIND_COUNT:
        break;
    }
}

void cSceneSafeManager::PushKind(eSafeKind kind, bool asSafes)
{
    for (UBYTE record = 0; record < SceneSafeLayout::Kind(kind).mRecords; ++record)
    {
        Push(kind, record, -1, asSafes);
    }
}

// Announcing ---------------------------------------------------------------------------------------------

void cSceneSafeManager::Announce(UWORD parameter, bool value, bool alsoNext)
{
    // The parameter is the number without PARAMETER_BASE, which is added here. The next number
    // belongs to the same flag of the following record, because each run has one method per
    // record; so alsoNext reports the partner of a pair without a second lookup.
    InformOwnUBYTE(static_cast<UWORD>(PARAMETER_BASE + parameter), value ? 1 : 0);
    if (alsoNext)
    {
        InformOwnUBYTE(static_cast<UWORD>(PARAMETER_BASE + parameter + 1), value ? 1 : 0);
    }
}

void cSceneSafeManager::AnnounceFlags(eSafeKind kind, UBYTE record, bool alsoNext)
{
    const sSafeKindLayout& layout = SceneSafeLayout::Kind(kind);
    const UBYTE* flags = RecordBytes(kind, record);
    // The loop runs in parameter order while the bytes lie in field order, so mParameterFields
    // translates between them. For an input, the first parameter (k = 0) reports byte 6, not byte
    // 0.
    for (int k = 0; k < layout.mFlags; ++k)
    {
        Announce(static_cast<UWORD>(layout.FlagMethod(k, record) - PARAMETER_BASE),
                 flags[layout.mParameterFields[k]] != 0, alsoNext);
    }
}

void cSceneSafeManager::AnnounceAll(eSafeKind kind, UBYTE record, bool alsoNext)
{
    // Kinds without an "all" parameter must be left out here, since AllParameter has no number of
    // theirs to give.
    if (SceneSafeLayout::Kind(kind).HasAllParameter())
    {
        Announce(SceneSafeLayout::AllParameter(kind, record), IsAllSet(kind, record), alsoNext);
    }
}

void cSceneSafeManager::StoreAndAnnounce(eSafeKind kind, UBYTE record, const UBYTE* flags, bool partnerFollows)
{
    // The partner is announced with this record's values, which is right only because StoreRecord
    // copies the same bytes to it. Both therefore depend on the same partnerFollows.
    const bool alsoNext = partnerFollows && Partner(kind, record) >= 0;
    StoreRecord(kind, record, flags, partnerFollows);
    AnnounceFlags(kind, record, alsoNext);
    AnnounceAll(kind, record, alsoNext);
}

void cSceneSafeManager::SetRecordTo(eSafeKind kind, UBYTE record, bool value, bool partnerFollows)
{
    const sFilledRecord filled(value);
    StoreAndAnnounce(kind, record, filled.mFlags, partnerFollows);
}

// Messages -----------------------------------------------------------------------------------------------

void cSceneSafeManager::EntrypointMessage(cKivNetMessage* message)
{
    // Status messages are dealt with directly by the two lambdas; anything the helper doesn't
    // handle goes on to the base class. The reply is sent with the length of version 8, 1240
    // bytes, whatever version was last read.
    if (!HandleDirectStatusMethods(
            message, [this, message] { SetStatus(message); },
            [this, message] {
                WriteStatus(mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK,
                                   SceneSafeLayout::kLatestStatusSize);
            }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

// Whole-manager operations -------------------------------------------------------------------------------

void cSceneSafeManager::SetAll(bool value)
{
    // One copy serves both counts below, so the FX sends and the mixes are limited by the same
    // configuration.
    const sMixerConfigurationSettings configuration = MixerConfiguration();
    for (UBYTE preamp = 0; preamp < kPreamps; ++preamp)
    {
        SetRecordTo(SAFE_PREAMP, preamp, value, false);
    }
    for (UBYTE channel = 0; channel < kInputChannels; ++channel)
    {
        // The second of a pair is skipped because the call for the first stores and announces
        // both. With inputs 4 and 5 linked, the call for 4 covers 5.
        if (!IsSecondOfPair(SAFE_INPUT, channel))
        {
            SetRecordTo(SAFE_INPUT, channel, value, true);
        }
    }
    for (UBYTE unit = 0; unit < kFXUnits; ++unit)
    {
        SetRecordTo(SAFE_FX_UNIT, unit, value, false);
    }
    for (UBYTE channel = 0; channel < kFXReturnChannels; ++channel)
    {
        SetRecordTo(SAFE_FX_RETURN, channel, value, false);
    }
    // Only sends that exist in the configuration are set, and the cap keeps the records in range.
    // The mixes below are limited the same way; records past either count keep the flags they had.
    const int fxSends = std::min<int>(configuration.mMonoFXSends + configuration.mStereoFXSends, kFXSends);
    for (UBYTE send = 0; send < fxSends; ++send)
    {
        SetRecordTo(SAFE_FX_SEND, send, value, false);
    }
    const int mixes = std::min<int>(configuration.GetTotalNumberOfMixChannels(), kMixChannels);
    for (UBYTE channel = 0; channel < mixes; ++channel)
    {
        if (!IsSecondOfPair(SAFE_MIX, channel))
        {
            SetRecordTo(SAFE_MIX, channel, value, true);
        }
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        SetRecordTo(SAFE_DCA, dca, value, false);
    }
    SetRecordTo(SAFE_SOFTKEY, 0, value, false);
    SetRecordTo(SAFE_OTHER, 0, value, false);
    for (UBYTE strip = 0; strip < kMIDIStrips; ++strip)
    {
        SetRecordTo(SAFE_MIDI_STRIP, strip, value, false);
    }
}

void cSceneSafeManager::ClearEveryFlag()
{
    // Every record whether its channel exists or not, in this order.
    static constexpr eSafeKind kOrder[] = {SAFE_MIX,       SAFE_FX_UNIT, SAFE_FX_SEND, SAFE_INPUT,   SAFE_FX_RETURN,
                                           SAFE_DCA,       SAFE_OTHER,   SAFE_PREAMP,  SAFE_SOFTKEY, SAFE_MIDI_STRIP};
    for (const eSafeKind kind : kOrder)
    {
        for (UBYTE record = 0; record < SceneSafeLayout::Kind(kind).mRecords; ++record)
        {
            // Partners aren't followed, because the loops visit every record anyway and would
            // otherwise store and announce the second of a pair twice.
            SetRecordTo(kind, record, false, false);
        }
    }
    // Makes the next CommitChanges commit even when it isn't forced.
    mChanged = true;
}

void cSceneSafeManager::MixerConfigurationChanged()
{
    // A mix, FX unit or FX send record may stand for a different channel under the new
    // configuration, so its flags are dropped for every record, in use or not. Inputs and FX
    // returns keep theirs; in safes mode they are sent again below.
    for (const eSafeKind kind : {SAFE_MIX, SAFE_FX_UNIT, SAFE_FX_SEND})
    {
        for (UBYTE record = 0; record < SceneSafeLayout::Kind(kind).mRecords; ++record)
        {
            SetRecordTo(kind, record, false, false);
        }
    }
    if (mApplyAsSafes)
    {
        PushKind(SAFE_INPUT, true);
        PushKind(SAFE_FX_RETURN, true);
    }
}

void cSceneSafeManager::ClearInputChannel(UBYTE channel)
{
    if (channel >= kInputChannels)
    {
        LOG_ERROR("%s - input channel %d out of range", GetName(), channel);
        return;
    }
    // Only this channel is cleared: for input 4 linked to 5, the flags of 5 stay as they are.
    SetRecordTo(SAFE_INPUT, channel, false, false);
}

void cSceneSafeManager::InitialiseSafes()
{
    if (!mApplyAsSafes && !mApplyAsFilters)
    {
        return;
    }
    // At least one mode is active past the return above, and the constructor rules out both, so
    // false here means filters.
    const bool asSafes = mApplyAsSafes;
    // The engine and the surface are handled apart: if one is missing an error is logged and the
    // other still gets its flags.
    if (mEngine)
    {
        for (const eSafeKind kind : {SAFE_INPUT, SAFE_FX_UNIT, SAFE_FX_RETURN, SAFE_FX_SEND, SAFE_MIX, SAFE_DCA})
        {
            PushKind(kind, asSafes);
        }
        // An engine flag as the field: the engine's half of the record alone.
        Push(SAFE_OTHER, 0, sOtherSafes::OTHER_PATCHBAY, asSafes);
        PushKind(SAFE_PREAMP, asSafes);
    }
    else
    {
        LOG_ERROR("MardoBox doesn't exist");
    }
    if (mSurface)
    {
        PushKind(SAFE_MIDI_STRIP, asSafes);
        // Keys are limited both to those the surface has and to those with a flag, then pushed one
        // by one. Pushing the whole record instead would also address keys the surface lacks.
        const UBYTE keys = std::min<UBYTE>(mSurface->GetNumberOfUserSwitches(), kSoftkeys);
        for (UBYTE key = 0; key < keys; ++key)
        {
            Push(SAFE_SOFTKEY, 0, key, asSafes);
        }
        // A strip-assignment flag as the field: the surface's half of the record alone.
        Push(SAFE_OTHER, 0, sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_1, asSafes);
    }
    else
    {
        LOG_ERROR("Surface doesn't exist");
    }
}

void cSceneSafeManager::SetPatchManager(cFilterPageCommitter* patchManager)
{
    // A null pointer is refused and any manager set earlier stays in use.
    if (!patchManager)
    {
        LOG_ERROR("PatchManager was NULL for %s", GetName());
        return;
    }
    mPatchManager = patchManager;
}

void cSceneSafeManager::CommitChanges(bool force)
{
    if (!mPatchManager)
    {
        LOG_ERROR("PatchManager was NULL for %s", GetName());
        return;
    }
    if (force || mChanged)
    {
        // Cleared before the commit, so that a change marked while it runs isn't lost but leads to
        // another commit.
        mChanged = false;
        mPatchManager->CommitFilterPageFilter();
    }
}

void cSceneSafeManager::ActionTick()
{
    // Tested here as well as in CommitChanges, so that a manager without a patch manager doesn't
    // log an error at every tick.
    if (mPatchManager)
    {
        CommitChanges(false);
    }
}

// Files --------------------------------------------------------------------------------------------------

bool cSceneSafeManager::WriteFile(QIODevice* device) const
{
    if (!device)
    {
        LOG_ERROR("%s - no device to write to", GetName());
        return false;
    }
    // The file holds the bytes of a status message and nothing else, which is what lets ReadFile
    // post them back as one. A write that comes up short returns false.
    cKivNetMessage image;
    WriteStatus(image);
    return device->write(reinterpret_cast<const char*>(image.GetDataPointer(0)), image.GetLength()) ==
           image.GetLength();
}

bool cSceneSafeManager::ReadFile(QIODevice* device)
{
    if (!device)
    {
        LOG_ERROR("%s - no device to read from", GetName());
        return false;
    }
    // Reads no more than the latest version's 1240 bytes. The message gets the length actually
    // read, so a shorter file of an earlier version, such as 1126 bytes for version 1, keeps its
    // own length.
    const QByteArray bytes = device->read(SceneSafeLayout::kLatestStatusSize);
    cKivNetMessage message;
    message.SetLength(static_cast<UWORD>(bytes.size()));
    for (int i = 0; i < bytes.size(); ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(bytes[i]), i);
    }
    // The message is addressed from this object to itself, so a file takes the same route as a
    // status sent over the network. A result of true says that the message was posted, not that
    // its contents were accepted.
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    message.mConnectionId = 0;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    cRegistryLocker lock;
    PostNetMessage(&message);
    return true;
}

bool cSceneSafeManager::WriteDefaultRecallFilter(cBatteryBackedSRAMManager* sram,
                                                 const sMixerConfigurationSettings* mixerConfiguration)
{
    // Without the folder there is nowhere to put the file, so the function gives up before a
    // temporary manager is built.
    if (!cSceneFiles::MakeFolder(GetDataDirectory()))
    {
        return false;
    }
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    {
        // The temporary manager has both modes off, so it passes nothing to an engine or a
        // surface, and it stays off the tick list. The inner scope destroys it, and so unregisters
        // it, before the file is written; the image survives because the buffer is declared
        // outside.
        const cSceneSafeManager manager(ObjectName(OBJECT_TEMPORARY_DEFAULT_RECALL_FILTER_MANAGER), sram, false, false,
                                        false, mixerConfiguration);
        manager.WriteFile(&image);
    }
    return cSceneFiles::WriteFile(cSceneFiles::DefaultFilterFilePath(), image.data());
}
