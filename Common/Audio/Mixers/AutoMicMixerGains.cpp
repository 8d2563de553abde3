// The automix gains: the level message of every action tick, NOM mode with its open-microphone update, gain
// sharing, and sending the gains that changed.

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
// Best mic: every input but the loudest is heard 2 dB lower, so a new talker takes over only when louder by more.
constexpr GAIN kBestMicMargin = 512;
// NOM attenuation per doubling of the open inputs, by selector.
constexpr int kStepPerDoubling[] = {-768, -1152, -1536};

// The off code becomes -96 dB, the floor that the activity test and the choice of the loudest
// input compare against.
GAIN FloorLevel(UWORD word)
{
    const GAIN level = static_cast<GAIN>(word);
    return level == GAIN_OFF ? cAutoMicMixer::kLevelFloor : level;
}
} // namespace

void cAutoMicMixer::ProcessLevels(const cKivNetMessage* message)
{
    // ApplyBypass has already set the gains to 0 dB; processing levels now would overwrite them.
    if (IsBypassed())
    {
        return;
    }
    // A short level message is not read at all.
    if (!RequireLength(message, kLevelsLength))
    {
        return;
    }
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsInputOn(n))
        {
            // Activity levels fill the first 96 bytes and side levels the next 96: input index 5
            // is read at bytes 10 and 106. Inputs that are off keep old levels, which the
            // calculations below skip.
            mInput[n].mActivity = FloorLevel(message->GetUWORD(static_cast<UWORD>(2 * n)));
            mInput[n].mSide = FloorLevel(message->GetUWORD(static_cast<UWORD>(2 * (kInputs + n))));
        }
    }
    const bool nom = GetMode() != kModePelmic;
    const bool bestMic = mBestMic.Get() != 0;
    if (nom && bestMic)
    {
        for (int n = 0; n < kInputs; ++n)
        {
            // mLoudest is still the choice from the previous message. If it sits at -5120 (-20
            // dB), a rival at -4864 counts as -5376 and loses, while one at -4352 counts as -4864
            // and takes over. Chairs are lowered too, and the chair threshold is compared with
            // that lowered level.
            if (IsInputOn(n) && n != mLoudest)
            {
                mInput[n].mSide = static_cast<GAIN>(mInput[n].mSide - kBestMicMargin);
            }
        }
    }
    if (!nom)
    {
        GainSharingCalc();
    }
    else
    {
        if (bestMic)
        {
            // Has to come before NOMCalc, whose open-microphone update lets only mLoudest open
            // among the non-chair inputs.
            ChooseLoudest();
        }
        NOMCalc();
    }
    SendChangedGains();
}

void cAutoMicMixer::ChooseLoudest()
{
    int loudest = -1;
    for (int n = 0; n < kInputs; ++n)
    {
        // The strict comparison gives a tie to the lower-numbered input, and levels at or below
        // the floor never qualify.
        if (IsInputOn(n) && !IsChair(n) && mInput[n].mSide > kLevelFloor &&
            (loudest < 0 || mInput[n].mSide > mInput[loudest].mSide))
        {
            loudest = n;
        }
    }
    // In silence the previous choice stands, so that input keeps its advantage when speech
    // resumes.
    if (loudest >= 0)
    {
        mLoudest = loudest;
    }
}

void cAutoMicMixer::GainSharingCalc()
{
    // Every second level message only.
    if (!mAlternate)
    {
        mAlternate = true;
        return;
    }
    double sum = 0.0;
    for (int n = 0; n < kInputs; ++n)
    {
        if (!IsInputOn(n))
        {
            continue;
        }
        sInput& input = mInput[n];
        // The priority is added in place; this does not build up, because ProcessLevels reads
        // mSide afresh from every message before calling here.
        input.mSide = static_cast<GAIN>(input.mSide + mPriority.Get(static_cast<size_t>(n)));
        const int wholeDB = input.mSide / 256;
        const double amplitude = std::pow(10.0, wholeDB / 20.0);
        sum += amplitude * amplitude;
    }
    // Two inputs at -20 dB give a sum of 0.02 and a total of about -4349, so each gets about -770,
    // or -3 dB. With no input on, the logarithm of 0 gives minus infinity, but then the loop below
    // does not use it.
    const double total = 20.0 * std::log10(std::sqrt(sum)) * 256.0;
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsInputOn(n))
        {
            mInput[n].mGain = static_cast<GAIN>(TruncateToSLONG(mInput[n].mSide - total));
        }
    }
    mAlternate = false;
}

void cAutoMicMixer::UpdateOpenMics(int& open, int& openChairs)
{
    open = 0;
    openChairs = 0;
    const bool bestMic = mBestMic.Get() != 0;
    const UBYTE hold = static_cast<UBYTE>(mHold.Get());
    for (int n = 0; n < kInputs; ++n)
    {
        sInput& input = mInput[n];
        if (!IsInputOn(n))
        {
            input.mOpen = false;
            continue;
        }
        const bool chair = IsChair(n);
        // A chair opens on its side level against the threshold, while the other inputs open on
        // their activity level. A chair that is not hot can stay open only through its hold.
        const bool chairHot = chair && input.mSide > mChairThreshold;
        const bool eligible = input.mActivity > kLevelFloor && !chair && (!bestMic || n == mLoudest);
        if (chairHot)
        {
            input.mOpen = true;
            input.mHold = kChairHold;
            ++open;
            ++openChairs;
        }
        else if (eligible)
        {
            input.mOpen = true;
            // The hold is reloaded on every tick the input qualifies, so it counts from the last
            // one. With a hold of 75 the input stays open for 75 more level messages and closes on
            // the 76th.
            input.mHold = hold;
            ++open;
        }
        else if (input.mOpen && input.mHold > 0)
        {
            --input.mHold;
            ++open;
            openChairs += chair ? 1 : 0;
        }
        else if (input.mOpen)
        {
            input.mOpen = false;
            // If several inputs close in the same pass, the highest-numbered one is remembered. An
            // input that was switched off closes above without being recorded.
            mLastInput = n;
        }
    }
}

void cAutoMicMixer::NOMCalc()
{
    int open = 0;
    UpdateOpenMics(open, mOpenChairs);
    // A chair that is open only through its hold still counts here, so the ducking lasts until the
    // chair closes.
    const GAIN duck = mOpenChairs > 0 ? mChairDuck.Get() : static_cast<GAIN>(0);
    GAIN attenuation = 0;
    if (open >= 2)
    {
        const UBYTE selector = mNOMAttenuation.Get();
        int step = kStepPerDoubling[0];
        if (selector < 3)
        {
            step = kStepPerDoubling[selector];
        }
        else
        {
            LOG_ERROR("Unhandled mAttenPerOpenMic: %d", selector);
        }
        // log10(open) * 10 / 3 is close to the base-2 logarithm. With four inputs open and a step
        // of -768 the result is about -1541, or -6 dB; a single open input gets no attenuation.
        attenuation = static_cast<GAIN>(TruncateToSLONG(step * std::log10(static_cast<double>(open)) * 10.0 / 3.0));
    }
    const int solo = GetSolo();
    if (solo >= 0 && solo < kInputs)
    {
        for (int n = 0; n < kInputs; ++n)
        {
            if (IsInputOn(n))
            {
                mInput[n].mGain = n == solo ? 0 : GAIN_OFF;
            }
        }
        // Solo overrides the gains only. The open flags and holds were already updated above, so
        // they are current when solo ends.
        return;
    }
    for (int n = 0; n < kInputs; ++n)
    {
        if (!IsInputOn(n))
        {
            continue;
        }
        sInput& input = mInput[n];
        if (!input.mOpen)
        {
            input.mGain = mOffAttenuation.Get();
        }
        else
        {
            input.mGain = IsChair(n) ? attenuation : static_cast<GAIN>(attenuation + duck);
        }
    }
    // The last microphone that closed stays at full gain until another one opens.
    if (open == 0 && mLastInput >= 0)
    {
        mInput[mLastInput].mGain = 0;
    }
}

void cAutoMicMixer::SendChangedGains()
{
    for (int n = 0; n < kInputs; ++n)
    {
        sInput& input = mInput[n];
        // mUnsent, set by GainMessage, forces a send even when the computed gain has not moved.
        if (IsInputOn(n) && (input.mGain != input.mSent || input.mUnsent))
        {
            input.mSent = input.mGain;
            input.mUnsent = false;
            SendGain(n, input.mGain);
        }
    }
}

// Sends without looking at the on flag, which lets an input that has just left the automixer be
// set back to 0 dB.
void cAutoMicMixer::SendGain(int n, GAIN gain)
{
    InformOwnUWORD(static_cast<UWORD>(P_GAIN_BASE + n), SWORDToUWORD(gain));
}
