// Switching inputs into and out of the automixer, solo, chair and bypass.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// Callers clear the leaving input's flag before calling, so it is found again only as the
// fallback, when no input is on.
int LowestOn(const tStoredArray<UBYTE>& on, int fallback)
{
    for (size_t n = 0; n < on.Size(); ++n)
    {
        if (on.Get(n) != 0)
        {
            return static_cast<int>(n);
        }
    }
    return fallback;
}
} // namespace

void cAutoMicMixer::SetInputOn(bool on, int n)
{
    // Ignoring a repeated request keeps mOnCount right and stops a second "on" from resetting the
    // channel's fader again.
    if (on == IsInputOn(n))
    {
        return;
    }
    const size_t index = static_cast<size_t>(n);
    sInput& input = mInput[n];
    if (on)
    {
        // The first input to join counts as the last one that was open, so in NOM mode it gets
        // full gain even before anyone speaks.
        if (mOnCount == 0)
        {
            mLastInput = n;
        }
        ++mOnCount;
        // The flag must be set before SendChangedGains, which passes over inputs that are off.
        // Outside bypass the input then stays at GAIN_OFF until a level message yields a gain.
        mOn.Set(index, 1);
        input.mGain = IsBypassed() ? 0 : GAIN_OFF;
        SendChangedGains();
        // The channel's fader goes to 0 dB once: a link with the current value at once, taken away again.
        const UWORD reset = static_cast<UWORD>(P_FADER_RESET_BASE + n);
        const UWORD fader = static_cast<UWORD>(kInputMixerFader + n);
        AddParameterLink(GetName(), reset, ObjectName(OBJECT_INPUT_MIXER), fader, false, false, true);
        AddParameterLink(GetName(), reset, ObjectName(OBJECT_INPUT_MIXER), fader, false, true, false);
        // The kept copy is set to match the fader reset, so the side-chain gain written next
        // already follows 0 dB.
        mFader.Set(index, 0);
        UpdateSideChainGain(n);
    }
    else
    {
        mOn.Set(index, 0);
        if (mLastInput == n)
        {
            mLastInput = LowestOn(mOn, n);
        }
        --mOnCount;
        // An input outside the automixer has unity automix gain.
        input.mGain = 0;
        input.mSent = 0;
        input.mUnsent = false;
        // Sent directly, because SendChangedGains would skip this input now that its flag is
        // cleared.
        SendGain(n, 0);
        // Chair and solo exist only inside the automixer. SetChair and SetSolo do not announce the
        // cleared flag themselves, so each is followed by its own Inform.
        if (IsChair(n))
        {
            SetChair(false, n);
            kParameters.Inform(*this, kChair.Method(static_cast<UWORD>(n)));
        }
        if (GetSolo() == n)
        {
            SetSolo(false, n);
            kParameters.Inform(*this, kSolo.Method(static_cast<UWORD>(n)));
        }
    }
    kParameters.Inform(*this, kOnCount);
}

void cAutoMicMixer::SetSolo(bool solo, int n)
{
    if (!solo)
    {
        // Clearing solo on an input that is not the solo one leaves the current solo alone.
        if (GetSolo() == n)
        {
            mSolo = -1;
        }
        return;
    }
    if (!IsInputOn(n))
    {
        return;
    }
    const int previous = GetSolo();
    mSolo = static_cast<SWORD>(n);
    // mSolo already holds the new input here, so the previous input's row reads as off when its
    // listeners are told.
    if (previous >= 0 && previous != n)
    {
        kParameters.Inform(*this, kSolo.Method(static_cast<UWORD>(previous)));
    }
}

void cAutoMicMixer::SetChair(bool chair, int n)
{
    // Clearing is accepted even for an input that is off, which SetInputOn relies on when it drops
    // the chair of a leaving input.
    if (!chair || IsInputOn(n))
    {
        mChair.Set(static_cast<size_t>(n), chair ? 1 : 0);
    }
}

void cAutoMicMixer::ApplyBypass()
{
    // Turning bypass off leaves the gains to the next level message.
    if (!IsBypassed())
    {
        return;
    }
    // Sends 0 dB at once, since ProcessLevels does nothing while bypassed and would not do it
    // later.
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsInputOn(n))
        {
            mInput[n].mGain = 0;
        }
    }
    SendChangedGains();
}

// Rewrites every flag, even unchanged ones. mOnCount must be 0 on entry, because each input that
// is on adds one.
void cAutoMicMixer::ApplyOnFlags(const bool flags[kInputs])
{
    for (int n = 0; n < kInputs; ++n)
    {
        const size_t index = static_cast<size_t>(n);
        sInput& input = mInput[n];
        mOn.Set(index, flags[n] ? 1 : 0);
        if (flags[n])
        {
            if (mOnCount == 0)
            {
                mLastInput = n;
            }
            ++mOnCount;
            input.mGain = GAIN_OFF;
            // Forgetting the last sent gain makes GAIN_OFF count as a change, so it goes out even
            // if it was also the last gain sent.
            input.mSent = 0;
            SendChangedGains();
        }
        else
        {
            if (mLastInput == n)
            {
                // Inputs above n still carry their earlier flags here.
                mLastInput = LowestOn(mOn, n);
            }
            input.mGain = 0;
            input.mSent = 0;
            input.mUnsent = false;
            SendGain(n, 0);
            // Chair and solo are dropped here without informing listeners, unlike in SetInputOn.
            mChair.Set(index, 0);
            if (GetSolo() == n)
            {
                mSolo = -1;
            }
        }
        // Uses the mute, follow fader and fader settings as they stand, so they must be stored
        // before this method runs.
        UpdateSideChainGain(n);
    }
}

void cAutoMicMixer::UpdateForInputConfiguration()
{
    // Stereo inputs leave first, so the second pass sees the final on flags.
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsInputOn(n) && IsStereo(n))
        {
            SetInputOn(false, n);
            kParameters.Inform(*this, kOn.Method(static_cast<UWORD>(n)));
        }
    }
    for (int n = 0; n < kInputs; ++n)
    {
        sInput& input = mInput[n];
        input.mGain = IsInputOn(n) && !IsBypassed() ? GAIN_OFF : 0;
        // With mSent at 0, every input set to GAIN_OFF is sent again; the next processed levels
        // then replace that gain.
        input.mSent = 0;
    }
    SendChangedGains();
}
