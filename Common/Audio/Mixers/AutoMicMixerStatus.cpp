// The automixer's status: the whole of its settings, as scenes store them, walked in its status rows. No version
// byte: 357 bytes is the full layout, 211 bytes the earlier one without bypass, follow fader, mutes and fader
// levels.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr int kSensitivityOffset = 2048;
constexpr int kSensitivityStep = 16;

UWORD Sensitivity(int index)
{
    return static_cast<UWORD>((index + kSensitivityOffset) * kSensitivityStep);
}
} // namespace

template <auto tValue>
constexpr cAutoMicMixer::tRow cAutoMicMixer::StoredValue(const sParameterDescriptor& parameter)
{
    return tRow::Of(parameter, 0, nullptr, &tRow::ReadKept<tValue>, &tRow::Assign<tValue>).InRecord();
}

template <auto tRun>
constexpr cAutoMicMixer::tRow cAutoMicMixer::StoredRun(const sParameterDescriptor& run)
{
    return tRow::Of(
               run, 0, nullptr,
               [](const cAutoMicMixer& mixer, UWORD n) -> SLONG { return (mixer.*tRun).Get(n); },
               [](cAutoMicMixer& mixer, UWORD n, SLONG value) {
                   using tValue = decltype((mixer.*tRun).Get(0));
                   (mixer.*tRun).Set(n, static_cast<tValue>(value));
               })
        .InRecord();
}

// The status record, each setting as its message carries it (a flag read as the flag it stands for, a gain as
// its wire word). The automixer takes no message through these rows: it decodes its messages itself.
const cAutoMicMixer::tRow cAutoMicMixer::kStatusRows[] = {
    // The on flags are gathered and switched on together (SetStatus).
    StoredRun<&cAutoMicMixer::mOn>(kOn),
    // The solo input (-1: none) as a word; a number past the inputs is none.
    tRow::Field<&cAutoMicMixer::mSolo>(kWord)
        .Recalled([](cAutoMicMixer& mixer, UWORD, SLONG value) {
            const SWORD solo = static_cast<SWORD>(value);
            mixer.mSolo = solo >= 0 && solo < kInputs ? solo : static_cast<SWORD>(-1);
        })
        .InRecord(),
    StoredValue<&cAutoMicMixer::mMode>(kMode),
    StoredValue<&cAutoMicMixer::mHPF>(kHPF),
    StoredValue<&cAutoMicMixer::mLPF>(kLPF),
    StoredValue<&cAutoMicMixer::mOffAttenuation>(kOffAttenuation),
    tRow::Of(
        kHold, 0, nullptr,
        [](const cAutoMicMixer& mixer, UWORD) -> SLONG { return mixer.mHold.Get() * 4; },
        [](cAutoMicMixer& mixer, UWORD, SLONG value) { mixer.mHold = static_cast<UWORD>(value >> 2); })
        .InRecord(),
    StoredValue<&cAutoMicMixer::mNOMAttenuation>(kNOMAttenuation),
    StoredRun<&cAutoMicMixer::mPriority>(kPriority),
    StoredRun<&cAutoMicMixer::mChair>(kChair),
    StoredValue<&cAutoMicMixer::mChairDuck>(kChairDuck),
    // The chair duck again as a signed word, not read.
    tRow::Field<&cAutoMicMixer::mChairDuck>(kWord).Recalled(nullptr).InRecord(),
    StoredValue<&cAutoMicMixer::mBestMic>(kBestMic),
    tRow::Of(
        kChairSensitivity, 0, nullptr,
        [](const cAutoMicMixer& mixer, UWORD) -> SLONG { return Sensitivity(mixer.mChairSensitivity.Get()); },
        [](cAutoMicMixer& mixer, UWORD, SLONG value) {
            mixer.mChairSensitivity = static_cast<SWORD>((static_cast<int>(value) - 0x8000) / kSensitivityStep);
        })
        .InRecord(),
    // The earlier layout ends here.
    StoredValue<&cAutoMicMixer::mBypass>(kBypass),
    StoredValue<&cAutoMicMixer::mFollowFader>(kFollowFader),
    StoredRun<&cAutoMicMixer::mMute>(kMute),
    StoredRun<&cAutoMicMixer::mFader>(kFader),
};
const cParameterTable<cAutoMicMixer> cAutoMicMixer::kStatus(cAutoMicMixer::kStatusRows);

void cAutoMicMixer::SetStatus(const cKivNetMessage* message)
{
    // Only the two layouts are read, so nothing past the received data is ever touched.
    const UWORD length = message->GetLength();
    const bool full = length >= kStatusLength;
    if (!full && length != kEarlierStatusLength)
    {
        LOG_ERROR("AutoMicMixer status of %d bytes ignored", length);
        return;
    }
    // The earlier layout's reader runs out before the bypass: the fields after it keep their values here.
    bool on[kInputs] = {};
    cStatusReader reader(*message);
    kStatus.ReadRecords(*this, reader, [&](const tRow& row, UWORD n, const cKivNetMessage& record) {
        if (row.mParameter == &kOn)
        {
            on[n] = UBYTEToBool(record.GetUBYTE(0));
            return;
        }
        kStatus.ApplyRecord(*this, row, n, record);
    });
    RemoveStereoInputs(on);
    if (!full)
    {
        // The earlier layout carries no copies of the channels' mutes and faders: fetch them afresh.
        mBypass = 0;
        mFollowFader = 0;
        const char* inputMixer = ObjectName(OBJECT_INPUT_MIXER);
        for (UWORD n = 0; n < kInputs; ++n)
        {
            const UWORD mute = static_cast<UWORD>(kInputMixerMute + n);
            const UWORD fader = static_cast<UWORD>(kInputMixerFader + n);
            AddParameterLink(inputMixer, mute, GetName(), static_cast<UWORD>(P_MUTE_BASE + n), false, true, false);
            AddParameterLink(inputMixer, fader, GetName(), static_cast<UWORD>(P_FADER_BASE + n), false, true, false);
            AddParameterLink(inputMixer, mute, GetName(), static_cast<UWORD>(P_MUTE_BASE + n), false, false, true);
            AddParameterLink(inputMixer, fader, GetName(), static_cast<UWORD>(P_FADER_BASE + n), false, false, true);
        }
    }
    ResetRuntimeState();
    ApplyOnFlags(on);
    ApplyBypass();
    InformAll();
}

void cAutoMicMixer::InformAll()
{
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUBYTE(static_cast<UWORD>(P_ON_BASE + n), mOn.Get(static_cast<size_t>(n)));
    }
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUBYTE(static_cast<UWORD>(P_SOLO_BASE + n), BoolToUBYTE(GetSolo() == n));
    }
    InformOwnUBYTE(P_MODE, mMode.Get());
    InformOwnUWORD(P_HPF, mHPF.Get());
    InformOwnUWORD(P_LPF, mLPF.Get());
    InformOwnUWORD(P_OFF_ATTENUATION, SWORDToUWORD(mOffAttenuation.Get()));
    InformOwnUWORD(P_HOLD, static_cast<UWORD>(mHold.Get() * 4));
    InformOwnUBYTE(P_NOM_ATTENUATION, mNOMAttenuation.Get());
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUWORD(static_cast<UWORD>(P_PRIORITY_BASE + n), SWORDToUWORD(mPriority.Get(static_cast<size_t>(n))));
    }
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUBYTE(static_cast<UWORD>(P_CHAIR_BASE + n), mChair.Get(static_cast<size_t>(n)));
    }
    InformOwnUWORD(P_CHAIR_DUCK, SWORDToUWORD(mChairDuck.Get()));
    InformOwnUBYTE(P_BEST_MIC, mBestMic.Get());
    InformOwnUWORD(P_CHAIR_SENSITIVITY, Sensitivity(mChairSensitivity.Get()));
    InformOwnUBYTE(P_ON_COUNT, static_cast<UBYTE>(mOnCount));
    InformOwnUBYTE(P_BYPASS, mBypass.Get());
    InformOwnUBYTE(P_FOLLOW_FADER, mFollowFader.Get());
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUBYTE(static_cast<UWORD>(P_MUTE_BASE + n), mMute.Get(static_cast<size_t>(n)));
    }
    for (int n = 0; n < kInputs; ++n)
    {
        InformOwnUWORD(static_cast<UWORD>(P_FADER_BASE + n), SWORDToUWORD(mFader.Get(static_cast<size_t>(n))));
    }
}

void cAutoMicMixer::ReplyStatus(const cKivNetMessage* message)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    kStatus.WriteRecords(*this, writer);
    writer.Complete(GetName());
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
}
