// The automixer's parameter table: the rows of its status record, in the record's order, which also take their
// messages, then the parameters outside the record. Every received value goes on to the other listeners as it
// came; an On, solo or chair the automixer refuses is told, as the flag it keeps, to every listener instead.

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr int kSensitivityOffset = 2048;
constexpr int kSensitivityStep = 16;
constexpr UBYTE kTellsKept = PARAMETER_PASSED_ON | PARAMETER_TELLS_KEPT;

UWORD Sensitivity(int index)
{
    return static_cast<UWORD>((index + kSensitivityOffset) * kSensitivityStep);
}

int SensitivityIndex(SLONG word)
{
    return (static_cast<int>(word) - 0x8000) / kSensitivityStep;
}
} // namespace

template <auto tValue, auto... tHooks>
constexpr cAutoMicMixer::tRow cAutoMicMixer::StoredValue(const sParameterDescriptor& parameter)
{
    return tRow::Of(parameter, PARAMETER_PASSED_ON, &tRow::KeepThen<tValue, tHooks...>, &tRow::ReadKept<tValue>,
                    &tRow::Assign<tValue>)
        .InRecord();
}

template <auto tRun>
SLONG cAutoMicMixer::RunItem(const cAutoMicMixer& mixer, UWORD n)
{
    return (mixer.*tRun).Get(n);
}

template <auto tRun>
void cAutoMicMixer::SetRunItem(cAutoMicMixer& mixer, UWORD n, SLONG value)
{
    using tValue = decltype((mixer.*tRun).Get(0));
    (mixer.*tRun).Set(n, static_cast<tValue>(value));
}

template <auto tRun>
constexpr cAutoMicMixer::tRow cAutoMicMixer::StoredRun(const sParameterDescriptor& run, tRow::tSet set, UBYTE flags)
{
    return tRow::Of(run, flags, set, &RunItem<tRun>, &SetRunItem<tRun>).InRecord();
}

void cAutoMicMixer::OnMessage(UWORD n, SLONG on)
{
    // An input of a stereo pair stays out.
    if (on == 0 || !IsStereo(n))
    {
        SetInputOn(on != 0, n);
    }
}

void cAutoMicMixer::SoloMessage(UWORD n, SLONG solo)
{
    SetSolo(solo != 0, n);
}

void cAutoMicMixer::ChairMessage(UWORD n, SLONG chair)
{
    SetChair(chair != 0, n);
}

void cAutoMicMixer::MuteMessage(UWORD n, SLONG mute)
{
    mMute.Set(n, BoolToUBYTE(mute != 0));
    UpdateSideChainGain(n);
}

void cAutoMicMixer::FaderMessage(UWORD n, SLONG fader)
{
    mFader.Set(n, fader == GAIN_OFF ? kLevelFloor : static_cast<GAIN>(fader));
    UpdateSideChainGain(n);
}

void cAutoMicMixer::GainMessage(UWORD n, SLONG)
{
    mInput[n].mUnsent = true;
}

SLONG cAutoMicMixer::SoloValue(UWORD n) const
{
    return BoolToUBYTE(GetSolo() == n);
}

SLONG cAutoMicMixer::GainValue(UWORD n) const
{
    return mInput[n].mGain;
}

void cAutoMicMixer::UpdateSideChainGains()
{
    for (int n = 0; n < kInputs; ++n)
    {
        UpdateSideChainGain(n);
    }
}

// The status record's rows, each setting as its message carries it (a flag read as the flag it stands for, a gain
// as its wire word), then the parameters outside it.
const cAutoMicMixer::tRow cAutoMicMixer::kParameterRows[] = {
    // The on flags of a status are gathered and switched on together (SetStatus).
    StoredRun<&cAutoMicMixer::mOn>(kOn, &tRow::CallSetter<&cAutoMicMixer::OnMessage>, kTellsKept),
    // The solo input (-1: none) as a word; a number past the inputs is none.
    tRow::Field<&cAutoMicMixer::mSolo>(kWord)
        .Recalled([](cAutoMicMixer& mixer, UWORD, SLONG value) {
            const SWORD solo = static_cast<SWORD>(value);
            mixer.mSolo = solo >= 0 && solo < kInputs ? solo : static_cast<SWORD>(-1);
        })
        .InRecord(),
    StoredValue<&cAutoMicMixer::mMode, &cAutoMicMixer::WriteDetectorConstants>(kMode),
    StoredValue<&cAutoMicMixer::mHPF, &cAutoMicMixer::CalculateSideChainFilters,
                &cAutoMicMixer::WriteSideChainFilters>(kHPF),
    StoredValue<&cAutoMicMixer::mLPF, &cAutoMicMixer::CalculateSideChainFilters,
                &cAutoMicMixer::WriteSideChainFilters>(kLPF),
    StoredValue<&cAutoMicMixer::mOffAttenuation>(kOffAttenuation),
    tRow::Of(
        kHold, PARAMETER_PASSED_ON,
        [](cAutoMicMixer& mixer, UWORD, SLONG value) { mixer.mHold = static_cast<UWORD>(value >> 2); },
        [](const cAutoMicMixer& mixer, UWORD) -> SLONG { return mixer.mHold.Get() * 4; },
        [](cAutoMicMixer& mixer, UWORD, SLONG value) { mixer.mHold = static_cast<UWORD>(value >> 2); })
        .InRecord(),
    StoredValue<&cAutoMicMixer::mNOMAttenuation>(kNOMAttenuation),
    StoredRun<&cAutoMicMixer::mPriority>(kPriority),
    StoredRun<&cAutoMicMixer::mChair>(kChair, &tRow::CallSetter<&cAutoMicMixer::ChairMessage>, kTellsKept),
    StoredValue<&cAutoMicMixer::mChairDuck>(kChairDuck),
    // The chair duck again as a signed word, not read.
    tRow::Field<&cAutoMicMixer::mChairDuck>(kWord).Recalled(nullptr).InRecord(),
    StoredValue<&cAutoMicMixer::mBestMic>(kBestMic),
    // A received index outside the thresholds is held at the nearest end (and goes on as it came); a status's
    // index is kept as it stands until the thresholds are set up afresh.
    tRow::Of(
        kChairSensitivity, PARAMETER_PASSED_ON,
        [](cAutoMicMixer& mixer, UWORD, SLONG value) { mixer.SetChairSensitivity(SensitivityIndex(value)); },
        [](const cAutoMicMixer& mixer, UWORD) -> SLONG { return Sensitivity(mixer.mChairSensitivity.Get()); },
        [](cAutoMicMixer& mixer, UWORD, SLONG value) {
            mixer.mChairSensitivity = static_cast<SWORD>(SensitivityIndex(value));
        })
        .InRecord(),
    // The earlier layout ends here.
    StoredValue<&cAutoMicMixer::mBypass, &cAutoMicMixer::ApplyBypass>(kBypass),
    StoredValue<&cAutoMicMixer::mFollowFader, &cAutoMicMixer::UpdateSideChainGains>(kFollowFader),
    StoredRun<&cAutoMicMixer::mMute>(kMute, &tRow::CallSetter<&cAutoMicMixer::MuteMessage>),
    // The copies of the faders are only heard from the Input Mixer (UpdateNewObject).
    StoredRun<&cAutoMicMixer::mFader>(kFader, &tRow::CallSetter<&cAutoMicMixer::FaderMessage>),

    // Outside the status record.
    tRow::Bytes(kLevels, PARAMETER_PASSED_ON,
                [](cAutoMicMixer& mixer, UWORD, const cKivNetMessage& message) {
                    mixer.ProcessLevels(&message);
                    return true;
                }),
    tRow::Calls<&cAutoMicMixer::GainMessage, &cAutoMicMixer::GainValue>(kGain, PARAMETER_PASSED_ON),
    tRow::Calls<&cAutoMicMixer::SoloMessage, &cAutoMicMixer::SoloValue>(kSolo, kTellsKept),
    // The count is only told; a message to it (or to a fader reset) goes on and changes nothing.
    tRow::Of(
        kOnCount, PARAMETER_PASSED_ON, [](cAutoMicMixer&, UWORD, SLONG) {},
        [](const cAutoMicMixer& mixer, UWORD) -> SLONG { return mixer.mOnCount; }),
    tRow::Of(
        kFaderReset, PARAMETER_PASSED_ON, [](cAutoMicMixer&, UWORD, SLONG) {},
        [](const cAutoMicMixer&, UWORD) -> SLONG { return 0; }),
};
const cParameterTable<cAutoMicMixer> cAutoMicMixer::kParameters(cAutoMicMixer::kParameterRows);
