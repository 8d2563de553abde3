// The automixer's status: the whole of its settings, as scenes store them. No version byte: 357 bytes is the
// full layout, 211 bytes the earlier one without bypass, follow fader, mutes and fader levels.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// Offsets of the status fields.
constexpr UWORD kOnAt = 0;
constexpr UWORD kSoloAt = 48;
constexpr UWORD kModeAt = 50;
constexpr UWORD kHPFAt = 51;
constexpr UWORD kLPFAt = 53;
constexpr UWORD kOffAttenuationAt = 55;
constexpr UWORD kHoldAt = 57;
constexpr UWORD kNOMAttenuationAt = 59;
constexpr UWORD kPriorityAt = 60;
constexpr UWORD kChairAt = 156;
constexpr UWORD kChairDuckAt = 204;
constexpr UWORD kChairDuckSignedAt = 206;
constexpr UWORD kBestMicAt = 208;
constexpr UWORD kSensitivityAt = 209;
constexpr UWORD kBypassAt = 211;
constexpr UWORD kFollowFaderAt = 212;
constexpr UWORD kMuteAt = 213;
constexpr UWORD kFaderAt = 261;

constexpr int kSensitivityOffset = 2048;
constexpr int kSensitivityStep = 16;

UWORD Sensitivity(int index)
{
    return static_cast<UWORD>((index + kSensitivityOffset) * kSensitivityStep);
}
} // namespace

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
    bool on[kInputs];
    for (int n = 0; n < kInputs; ++n)
    {
        on[n] = UBYTEToBool(message->GetUBYTE(static_cast<UWORD>(kOnAt + n)));
    }
    RemoveStereoInputs(on);
    const SWORD solo = static_cast<SWORD>(message->GetUWORD(kSoloAt));
    mSolo = solo >= 0 && solo < kInputs ? solo : static_cast<SWORD>(-1);
    mMode = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(kModeAt)));
    mHPF = message->GetUWORD(kHPFAt);
    mLPF = message->GetUWORD(kLPFAt);
    mOffAttenuation = UWORDToSWORD(message->GetUWORD(kOffAttenuationAt));
    mHold = static_cast<UWORD>(message->GetUWORD(kHoldAt) >> 2);
    mNOMAttenuation = message->GetUBYTE(kNOMAttenuationAt);
    for (int n = 0; n < kInputs; ++n)
    {
        const size_t index = static_cast<size_t>(n);
        mPriority.Set(index, UWORDToSWORD(message->GetUWORD(static_cast<UWORD>(kPriorityAt + 2 * n))));
        mChair.Set(index, BoolToUBYTE(UBYTEToBool(message->GetUBYTE(static_cast<UWORD>(kChairAt + n)))));
    }
    mChairDuck = UWORDToSWORD(message->GetUWORD(kChairDuckAt));
    mBestMic = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(kBestMicAt)));
    mChairSensitivity = static_cast<SWORD>((static_cast<int>(message->GetUWORD(kSensitivityAt)) - 0x8000) /
                                           kSensitivityStep);
    if (full)
    {
        mBypass = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(kBypassAt)));
        mFollowFader = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(kFollowFaderAt)));
        for (int n = 0; n < kInputs; ++n)
        {
            const size_t index = static_cast<size_t>(n);
            mMute.Set(index, BoolToUBYTE(UBYTEToBool(message->GetUBYTE(static_cast<UWORD>(kMuteAt + n)))));
            mFader.Set(index, UWORDToSWORD(message->GetUWORD(static_cast<UWORD>(kFaderAt + 2 * n))));
        }
    }
    else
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
    cKivNetMessage& status = mControlMessage;
    status.SetLength(kStatusLength);
    for (int n = 0; n < kInputs; ++n)
    {
        const size_t index = static_cast<size_t>(n);
        status.SetUBYTE(mOn.Get(index), static_cast<UWORD>(kOnAt + n));
        status.SetUWORD(SWORDToUWORD(mPriority.Get(index)), static_cast<UWORD>(kPriorityAt + 2 * n));
        status.SetUBYTE(mChair.Get(index), static_cast<UWORD>(kChairAt + n));
        status.SetUBYTE(mMute.Get(index), static_cast<UWORD>(kMuteAt + n));
        status.SetUWORD(SWORDToUWORD(mFader.Get(index)), static_cast<UWORD>(kFaderAt + 2 * n));
    }
    status.SetUWORD(static_cast<UWORD>(mSolo.Get()), kSoloAt);
    status.SetUBYTE(mMode.Get(), kModeAt);
    status.SetUWORD(mHPF.Get(), kHPFAt);
    status.SetUWORD(mLPF.Get(), kLPFAt);
    status.SetUWORD(SWORDToUWORD(mOffAttenuation.Get()), kOffAttenuationAt);
    status.SetUWORD(static_cast<UWORD>(mHold.Get() * 4), kHoldAt);
    status.SetUBYTE(mNOMAttenuation.Get(), kNOMAttenuationAt);
    status.SetUWORD(SWORDToUWORD(mChairDuck.Get()), kChairDuckAt);
    status.SetUWORD(static_cast<UWORD>(mChairDuck.Get()), kChairDuckSignedAt);
    status.SetUBYTE(mBestMic.Get(), kBestMicAt);
    status.SetUWORD(Sensitivity(mChairSensitivity.Get()), kSensitivityAt);
    status.SetUBYTE(mBypass.Get(), kBypassAt);
    status.SetUBYTE(mFollowFader.Get(), kFollowFaderAt);
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
}
