/*
 * Sets up an automatic microphone mixer whose settings are kept in battery-backed memory. The
 * constructor binds the settings to their memory regions, keeps them or loads defaults depending
 * on two validity marks, and then works out each input's starting gain and links the parameters to
 * the Input Mixer and the metering source. Inputs that are half of a stereo pair are taken out of
 * the automix at that point. Status messages are handled here, and other messages go to the base
 * class.
 */
#include "Common/Audio/Mixers/AutoMicMixer.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// Chair thresholds in dB by sensitivity index.
const int kChairThresholdDB[cAutoMicMixer::kChairThresholds] = {0, -20, -25, -30, -34, -40, -45, -50, -60, -64, -72};
} // namespace

cAutoMicMixer::cAutoMicMixer(ULONG filterBlockAddress, cBatteryBackedSRAMManager* sram,
                             const sInputConfigurationSettings* inputConfiguration)
    : cNetObject(ObjectName(OBJECT_AUTO_MIC_MIXER), kParameters.NumberOfParameters(), false, false)
    , mFilterBlockAddress(filterBlockAddress)
    , mInputConfiguration(inputConfiguration)
    , mRegions(sram, ObjectName(OBJECT_AUTO_MIC_MIXER))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    // Has to come before anything reads a setting, as the validity check below already looks at
    // the regions taken here.
    TakeRegions();
    if (mValidity.IsValid())
    {
        // Stored settings stay and only the working state is rebuilt. LoadDefaults ends with the
        // same call, so on both paths mOnCount is 0 before the loop below counts it up.
        ResetRuntimeState();
    }
    else
    {
        LoadDefaults();
        // Written after the defaults are complete: if the start is cut short before this, the
        // marks stay invalid and the defaults are loaded again next time.
        mValidity.Write();
    }
    bool flags[kInputs];
    for (int n = 0; n < kInputs; ++n)
    {
        flags[n] = IsInputOn(n);
    }
    // The loop below writes the result back to mOn, so an input dropped here stays off in the
    // stored settings, even if its pair is unlinked later.
    RemoveStereoInputs(flags);
    for (int n = 0; n < kInputs; ++n)
    {
        mOn.Set(static_cast<size_t>(n), flags[n] ? 1 : 0);
        sInput& input = mInput[n];
        if (flags[n])
        {
            ++mOnCount;
            // The reset has left every input closed, so one in the automix starts at GAIN_OFF.
            // Under bypass it starts at 0, the same gain as an input outside the automix.
            input.mGain = IsBypassed() ? 0 : GAIN_OFF;
        }
        else
        {
            input.mGain = 0;
            // Solo and chair are for inputs in the automixer only, as when an input is switched out: a solo kept
            // on an input that has become half of a stereo pair would hold every other input down.
            mChair.Set(static_cast<size_t>(n), 0);
            if (GetSolo() == n)
            {
                mSolo = -1;
            }
        }
        input.mSent = input.mGain;
        UpdateSideChainGain(n);
    }
    LinkParameters();
    UseParameterTable(kParameters);
}

cAutoMicMixer::~cAutoMicMixer()
{
    // Called while this class's members still exist; from the base destructor its overrides would
    // no longer be reached.
    Unregister();
}

void cAutoMicMixer::TakeRegions()
{
    // The order and the sizes are the layout of the memory image.
    mValidity.TakeFirst(mRegions);
    mOn.Take(mRegions, kInputs);
    mSolo.Take(mRegions);
    mMode.Take(mRegions);
    mHPF.Take(mRegions);
    mLPF.Take(mRegions);
    mOffAttenuation.Take(mRegions);
    mHold.Take(mRegions);
    mNOMAttenuation.Take(mRegions);
    mPriority.Take(mRegions, kInputs);
    mChair.Take(mRegions, kInputs);
    mChairDuck.Take(mRegions);
    // Keeps its place in the image: without it, mBestMic and everything after it would move and
    // read old memory from the wrong place.
    mReserved.Take(mRegions);
    mBestMic.Take(mRegions);
    mChairSensitivity.Take(mRegions);
    mBypass.Take(mRegions);
    mFollowFader.Take(mRegions);
    mMute.Take(mRegions, kInputs);
    mFader.Take(mRegions, kInputs);
    // Stands behind all the settings, so the two marks enclose them. A change in their total size
    // moves this mark away from where an older image has it.
    mValidity.TakeSecond(mRegions);
}

void cAutoMicMixer::LoadDefaults()
{
    for (size_t n = 0; n < kInputs; ++n)
    {
        mOn.Set(n, 0);
        mPriority.Set(n, 0);
        mChair.Set(n, 0);
        mMute.Set(n, 0);
        mFader.Set(n, 0);
    }
    // Input numbers start at 0, so -1 stands for no solo.
    mSolo = -1;
    mMode = kModeNOM;
    mHPF = kDefaultHPF;
    mLPF = kDefaultLPF;
    mOffAttenuation = kDefaultOffAttenuation;
    mHold = kDefaultHold;
    mNOMAttenuation = 0;
    mChairDuck = kDefaultChairDuck;
    mReserved = 0;
    mBestMic = 1;
    mChairSensitivity = kDefaultChairSensitivity;
    mBypass = 0;
    mFollowFader = 0;
    // Comes last because it derives the chair threshold from the sensitivity set above.
    ResetRuntimeState();
}

void cAutoMicMixer::ResetRuntimeState()
{
    mAlternate = false;
    mOnCount = 0;
    mOpenChairs = 0;
    for (sInput& input : mInput)
    {
        input.mHold = 0;
        input.mOpen = false;
        input.mActivity = 0;
        input.mSide = 0;
    }
    mLastInput = -1;
    mLoudest = 0;
    // Not a repeat without effect: it brings a stored index back into range and derives
    // mChairThreshold, which is not part of the memory image.
    SetChairSensitivity(mChairSensitivity.Get());
    CalculateSideChainFilters();
    WriteSideChainFilters();
    WriteDetectorConstants();
}

void cAutoMicMixer::LinkParameters()
{
    const char* self = GetName();
    const char* inputMixer = ObjectName(OBJECT_INPUT_MIXER);
    for (UWORD n = 0; n < kInputs; ++n)
    {
        // The gains run from this object to the Input Mixer's levels, while the two links after it
        // bring that mixer's mutes and faders in. All three use the same input number n on both
        // sides.
        AddParameterLink(self, static_cast<UWORD>(P_GAIN_BASE + n), inputMixer,
                         static_cast<UWORD>(kInputMixerLevelOffset + n), true, false, true);
        AddParameterLink(inputMixer, static_cast<UWORD>(kInputMixerMute + n), self, static_cast<UWORD>(P_MUTE_BASE + n),
                         false, false, true);
        AddParameterLink(inputMixer, static_cast<UWORD>(kInputMixerFader + n), self,
                         static_cast<UWORD>(P_FADER_BASE + n), false, false, true);
    }
    AddParameterLink(ObjectName(OBJECT_METERING_SOURCES), kMeteringLevels, self, P_LEVELS, false, false, false);
}

GAIN cAutoMicMixer::ChairThreshold(int index)
{
    if (index < 0 || index >= kChairThresholds)
    {
        return 0;
    }
    // Converts to steps of 1/256 dB: index 4 is -34 dB and gives -8704. An index outside the table
    // gives 0, which is also the value of entry 0.
    return static_cast<GAIN>(kChairThresholdDB[index] * 256);
}

void cAutoMicMixer::SetChairSensitivity(int index)
{
    // The table has entries 0 to 10 only: an index outside them is held at the nearest end.
    if (index < 0)
    {
        index = 0;
    }
    else if (index >= kChairThresholds)
    {
        index = kChairThresholds - 1;
    }
    // Stores the limited index, not the one asked for: 12 is kept as 10, with a threshold of -72
    // dB, or -18432.
    mChairSensitivity = static_cast<SWORD>(index);
    mChairThreshold = ChairThreshold(index);
}

bool cAutoMicMixer::IsStereo(int n) const
{
    // Neighbouring inputs share one entry, so 4 and 5 both look at entry 2. Without an input
    // configuration every input counts as mono.
    return mInputConfiguration && mInputConfiguration->mStereoLinked[n / 2];
}

// Clears both halves of a linked pair and leaves the other flags as they were; it never switches
// an input on.
void cAutoMicMixer::RemoveStereoInputs(bool flags[kInputs]) const
{
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsStereo(n))
        {
            flags[n] = false;
        }
    }
}

void cAutoMicMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool direct) {
                // The recall block guards only the setting of a status. When it refuses, the
                // settings stay as they are, while a request for the status is answered
                // regardless.
                if (mRecallBlock.Allows(direct))
                {
                    SetStatus(message);
                }
            },
            [this, message] { ReplyStatus(message); }))
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cAutoMicMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // The copies of the channels' faders are only heard from the Input Mixer: a new listener of one is not
    // answered.
    if (kFader.Holds(parameter))
    {
        LOG_ERROR("Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  UpdateNewObject needs "
                  "overloading to enable sync-up",
                  GetName(), parameter, handle);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}
