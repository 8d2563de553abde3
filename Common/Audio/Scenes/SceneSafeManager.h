#pragma once

#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeRecords.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <cstring>
#include <utility>

class QIODevice;
class cBatteryBackedSRAMManager;
class cFilterPageCommitter;
class cSceneSafeReceiver;
class cSceneSafeSurfaceReceiver;
struct sMixerConfigurationSettings;

// The scene safes or a recall filter: yes/no flags per channel part and global object, of exactly the same
// shape for both (SceneSafeRecords.h), held in battery-backed memory. The console runs four instances:
// - "Scene safe manager" (apply-as-safes): the scene safes; its flags go to the engine and the surface as
//   scene-safe flags;
// - "Recall Filter manager" (apply-as-filters): the filter of the scene being recalled, loaded from the
//   scene's filter file just before the recall; its flags go out as recall-filter flags;
// - "Scenes Page Recall Filter manager" (neither, on the tick list): the filter being edited on the scenes
//   page; its edits are written back into the scene's filter file on the next tick;
// - "TemporaryDefaultRecallFilterManager" (neither): made at start only to write the default filter file.
//
// Battery-backed layout, 1234 bytes per instance in this order: the validity word 5058 (0x13C2), the input
// records (48 x 13), FX units (8), FX returns (16 x 7), FX sends (8 x 5), mixes (20 x 12), DCAs (16 x 4), the
// other safes (12), soft keys (14), preamps (52), MIDI strips (32 x 2), the validity word 4846 (0x12EE); the
// words in the machine's (little-endian) byte order. A wrong word clears every flag.
//
// Parameters (1371, the address book's sSceneSafeParameters, taken and answered through the parameter table):
// one byte each, 0 or 1 (another byte is logged and counts as 1), passed on as it came. An "all" parameter is 1
// when every flag of its record is; writing it sets every flag of the record, each told before the message is
// passed on. A flag that completes or breaks its record tells the record's "all" parameter after the message. A
// new listener hears the flag or "all" value kept. Parameter 1370 (clear-all) clears every flag, with or without
// a byte. Framework methods 10 (set status, versions 1 to 8) and 11 (get status, version 8, 1240 bytes); the
// same bytes are the content of every recall-filter file.
//
// Stereo pairs: a change made through the first channel of a linked input pair (input configuration) or of a
// stereo mix pair (mixer configuration) is copied to the second; a change through the second changes it alone.
//
// The mixers read the records through cMixerSafeTable; a recall (method 14) uses the safes ORed with the
// filter, a status set the blank records the mixers keep themselves.
//
// Everything runs on the dispatch thread under the registry lock; the constructors run before it starts.
class cSceneSafeManager : public cNetObject, public cMixerSafeTable, public sSceneSafeParameters
{
public:
    static constexpr UWORD kFirstValidityValue = 5058;
    static constexpr UWORD kSecondValidityValue = 4846;
    static constexpr size_t kBatteryBackedSize = 1234;
    static constexpr UBYTE kPreamps = sSceneSafeParameters::kPreamps;
    static constexpr UBYTE kSoftkeys = sSceneSafeParameters::kSoftKeys;
    static constexpr UBYTE kMIDIStrips = sSceneSafeParameters::kMIDIStrips;
    static constexpr UBYTE kFXUnits = sSceneSafeParameters::kFXUnits;
    // The mixers' counts, which the address book's are.
    using cMixerSafeTable::kDCAs;
    using cMixerSafeTable::kFXSends;

    // Takes the twelve regions and checks the validity words; announces and pushes nothing. The mixer
    // configuration is the engine's own copy, read at every use (none counts as an empty configuration).
    cSceneSafeManager(const char* name, cBatteryBackedSRAMManager* sram, bool applyAsSafes, bool applyAsFilters,
                      bool onTickList, const sMixerConfigurationSettings* mixerConfiguration = nullptr);
    ~cSceneSafeManager() override;

    // Where the flags go when they change (safes and filters instances); either may be null.
    void SetEngineReceiver(cSceneSafeReceiver* receiver) { mEngine = receiver; }
    void SetSurfaceReceiver(cSceneSafeSurfaceReceiver* receiver) { mSurface = receiver; }
    void SetMixerConfiguration(const sMixerConfigurationSettings* configuration) { mMixerConfiguration = configuration; }

    // The status methods; the parameters go to the table.
    void EntrypointMessage(cKivNetMessage* message) override;
    // With a scene manager: CommitChanges without force.
    void ActionTick() override;

    // Pushes every stored flag as scene-safe flags (the safes instance, once the surface exists): the engine's
    // records, else "MardoBox doesn't exist"; then the surface's MIDI strips, its soft keys and the
    // strip-assignment flags, else "Surface doesn't exist".
    void InitialiseSafes();
    // Null logs "PatchManager was NULL for %s".
    void SetPatchManager(cFilterPageCommitter* patchManager);
    // With force or a change since the last commit: has the scene manager write this manager's file image into
    // the filter file of the scenes page's scene.
    void CommitChanges(bool force);
    bool HasChanges() const { return mChanged; }

    // Sets every flag of every existing channel (FX sends and mixes of the current configuration) to the
    // value, announcing each; does not mark a change.
    void SetAll(bool value);
    // Clears every mix, FX unit and FX send flag (announced); the safes instance pushes its input and FX
    // return records again.
    void MixerConfigurationChanged();
    // Clears the 13 flags of one input channel (its partner stays), announces its 14 parameters, pushes it.
    void ClearInputChannel(UBYTE channel);

    // The 1240-byte file image (status version 8) in one write; false when the device took fewer bytes.
    bool WriteFile(QIODevice* device) const;
    // Reads the device (at most the latest status size) and posts its bytes to this object as a set status
    // (method 10), under the registry lock; it is applied later on the dispatch thread, before anything posted
    // afterwards.
    bool ReadFile(QIODevice* device);
    // The status message, version 8.
    void WriteStatus(cKivNetMessage& message) const;

    // Writes "DefaultSceneFilter.def" in the data folder (made when missing) from a fresh
    // "TemporaryDefaultRecallFilterManager", which takes its battery-backed regions and goes again.
    static bool WriteDefaultRecallFilter(cBatteryBackedSRAMManager* sram,
                                         const sMixerConfigurationSettings* mixerConfiguration);

    // Readers.
    bool GetFlag(eSafeKind kind, UBYTE record, UBYTE field) const;
    // Every flag of the record is set.
    bool IsAllSet(eSafeKind kind, UBYTE record) const;
    template <typename tRecord>
    tRecord GetRecord(eSafeKind kind, UBYTE record) const
    {
        tRecord copy;
        if (IsRecord(kind, record) && SceneSafeLayout::Kind(kind).mFlags == tRecord::kSize)
        {
            memcpy(copy.mFlags, RecordBytes(kind, record), sizeof copy.mFlags);
        }
        return copy;
    }
    bool IsApplyingAsSafes() const { return mApplyAsSafes; }
    bool IsApplyingAsFilters() const { return mApplyAsFilters; }

    // cMixerSafeTable, for the mixers.
    sInputSafeRecord GetInputSafes(UBYTE channel) const override;
    sFXReturnSafeRecord GetFXReturnSafes(UBYTE returnChannel) const override;
    sFXSendSafeRecord GetFXSendSafes(UBYTE fxSend) const override;
    sMixSafeRecord GetMixSafes(UBYTE mixChannel) const override;
    sDCASafeRecord GetDCASafes(UBYTE dca) const override;

private:
    bool IsRecord(eSafeKind kind, UBYTE record) const;
    const UBYTE* RecordBytes(eSafeKind kind, UBYTE record) const;
    UBYTE* RecordBytes(eSafeKind kind, UBYTE record);
    sMixerConfigurationSettings MixerConfiguration() const;
    // The second channel of the pair whose first channel this is, or -1.
    int Partner(eSafeKind kind, UBYTE record) const;
    bool IsSecondOfPair(eSafeKind kind, UBYTE record) const;

    // Stores one flag (and the partner's), then hands the record to the receivers of this instance's role.
    void StoreFlag(eSafeKind kind, UBYTE record, UBYTE field, bool value);
    // Stores a whole record (and, when the partner follows, the partner's), then hands it on.
    void StoreRecord(eSafeKind kind, UBYTE record, const UBYTE* flags, bool partnerFollows);
    void StoreRecordValue(eSafeKind kind, UBYTE record, bool value, bool partnerFollows);
    // Hands a record to the receivers; field -1 when the whole record changed.
    void Push(eSafeKind kind, UBYTE record, int field, bool asSafes);
    void PushKind(eSafeKind kind, bool asSafes);

    // One-byte messages to the inform lists: one parameter (and with alsoNext the next, the partner's).
    void Announce(UWORD parameter, bool value, bool alsoNext);
    void AnnounceFlags(eSafeKind kind, UBYTE record, bool alsoNext);
    void AnnounceAll(eSafeKind kind, UBYTE record, bool alsoNext);
    // Stores the value in every flag of the record and announces its flags and its "all" parameter.
    void SetRecordTo(eSafeKind kind, UBYTE record, bool value, bool partnerFollows);
    void StoreAndAnnounce(eSafeKind kind, UBYTE record, const UBYTE* flags, bool partnerFollows);

    // The parameter table (SceneSafeParameters.cpp): one row per run of the layout's kinds, then clear-all.
    using tRow = sParameterRow<cSceneSafeManager>;
    struct sRows;
    static const sRows kParameterRows;
    static const cParameterTable<cSceneSafeManager> kParameters;
    template <size_t tIndex>
    static constexpr tRow RowAt();
    template <size_t... tIndices>
    static constexpr sRows MakeRows(std::index_sequence<tIndices...>);
    // The rows' functions: flag run tRun of a kind (index: the record, or for a run over the fields the field),
    // a kind's "all" parameters (index: the record), clear-all.
    template <eSafeKind tKind, int tRun>
    static bool TakeFlag(cSceneSafeManager& manager, UWORD index, const cKivNetMessage& message);
    template <eSafeKind tKind, int tRun>
    static SLONG FlagOf(const cSceneSafeManager& manager, UWORD index);
    template <eSafeKind tKind>
    static void AllTo(cSceneSafeManager& manager, UWORD record, SLONG value);
    template <eSafeKind tKind>
    static SLONG AllOf(const cSceneSafeManager& manager, UWORD record);
    static bool TakeClearAll(cSceneSafeManager& manager, UWORD index, const cKivNetMessage& message);
    // A flag message: the flag stored, the message passed on as it came, then the record's "all" parameter told
    // when it changed.
    void FlagMessage(eSafeKind kind, UBYTE record, UBYTE field, const cKivNetMessage& message);
    // An "all" message's value: every flag of the record (and of its partner) stored, each told.
    void AllMessage(eSafeKind kind, UBYTE record, bool value);
    void ClearEveryFlag();

    // The status record (SceneSafeStatus.cpp), described by its layout: what a record is read with, and the
    // layout with its hooks, which store and tell what is read (matching the FX sends and mixes to the
    // configuration, clearing what a version lacks).
    struct sStatusRead;
    struct sStatusRecord;
    void SetStatus(const cKivNetMessage* message);

    bool mApplyAsSafes;
    bool mApplyAsFilters;
    const sMixerConfigurationSettings* mMixerConfiguration;
    cSceneSafeReceiver* mEngine = nullptr;
    cSceneSafeSurfaceReceiver* mSurface = nullptr;
    cFilterPageCommitter* mPatchManager = nullptr;
    bool mChanged = false;

    cRegionSource mRegionSource;
    cValidityWords mValidity;
    UBYTE* mRegions[SAFE_KIND_COUNT] = {};
};
