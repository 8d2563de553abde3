#pragma once

#include "Common/Audio/MIDI/StageBoxMIDIStrips.h"
#include "KivNet/Core/KivNetTypes.h"

class cAnalogueInputDriverBase;
class cDCALevelsAndMutes;
class cFXMixer;
class cFXSendMixer;
class cInputMixer;
class cMixMixer;
class cMixer;

// The mixer objects and pre-amp drivers the unit's MIDI control acts on; any of them may be absent.
struct sStageBoxMIDIMixers
{
    static constexpr UBYTE kFXMixers = 4;

    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    cDCALevelsAndMutes* mDCALevelsAndMutes = nullptr;
    cFXMixer* mFXReturnMixers[kFXMixers] = {};
    cFXSendMixer* mFXSendMixers[kFXMixers] = {};
    // Pre-amps 0-47 and 48-51.
    cAnalogueInputDriverBase* mStageBoxPreamps = nullptr;
    cAnalogueInputDriverBase* mLocalPreamps = nullptr;
};

// One value received by MIDI and not yet applied.
template <typename T>
struct tPendingValue
{
    T mValue{};
    bool mChanged = false;

    void Set(T value)
    {
        mValue = value;
        mChanged = true;
    }
    // True (once) when a value waits; the flag is cleared.
    bool Take(T& value)
    {
        if (!mChanged)
        {
            return false;
        }
        mChanged = false;
        value = mValue;
        return true;
    }
};

// What one strip may receive: mute, fader (a gain word), main-mix assignment, DCA assignments and send levels.
// DCAs use the mute and fader alone, FX sends the mute, fader and DCA assignments.
struct sPendingStrip
{
    tPendingValue<bool> mMute;
    tPendingValue<UWORD> mFader;
    tPendingValue<bool> mDCA[MIDIStrips::kDCAs];
    tPendingValue<bool> mMain;
    tPendingValue<UWORD> mSend[MIDIStrips::kSendLevels];
};

// The values received by MIDI, kept until the end of the manager's tick applies them to the mixers (so that many
// messages within one tick cost one change each), in a fixed order: inputs, mix channels, DCAs, then FX
// returns and FX sends index by index, then pre-amp gains. A change applied this way is not sent out again
// as MIDI (the mixers' own operations for MIDI do not report back).
class cStageBoxMIDIPendingValues
{
public:
    // Null for a kind without strips or an index out of range.
    sPendingStrip* Strip(MIDIStrips::eKind kind, UBYTE index);
    // Pre-amp 0-51 gain in 1/256 dB; null out of range.
    tPendingValue<GAIN>* PreampGain(UBYTE preamp);

    void Apply(const sStageBoxMIDIMixers& mixers);

private:
    sPendingStrip mInputs[MIDIStrips::kInputs];
    sPendingStrip mMixes[MIDIStrips::kMixChannels];
    sPendingStrip mDCAs[MIDIStrips::kDCAs];
    sPendingStrip mFXReturns[MIDIStrips::kFXReturns];
    sPendingStrip mFXSends[MIDIStrips::kFXSends];
    tPendingValue<GAIN> mPreampGains[MIDIStrips::kPreamps];
};
