#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/MixerDriver.h"

class cDSPM5637x;
class cFXMixerDriver;

// "FX Return Mixer %02d": the channel mixer of two of the console's eight stereo FX returns. Mixer u has four
// channels that always form two linked pairs: FX return 2u (channels 0 and 1) and 2u + 1 (channels 2 and 3).
// The MIDI manager counts the returns as 2u + channel / 2, the scene-safe tables the channels as 4u + channel.
//
// Parameters (c channel 0-3, b bus, d DCA): 0x1000 + 32c + b send-gain matrix; 0x1080 + c fader; 0x1084 + c
// main assign; 0x1088 + c mono assign; 0x108C + c mute; 0x1090 + c main pan; 0x1094 + c PAFL; 0x1098 + 30c + b
// bus assign; 0x1110 send on; 0x1188 send pre-fader; 0x1200 send level; 0x1278 send pan; 0x12F0 + 16c + d DCA
// membership; 0x1330 + c muted by a DCA (sent only); 0x1334 + c wedge flag; 0x1338 + c IEM flag; 0x133C + b,
// 0x135A + b, 0x1378 + b bus assign, send on and send pre-fader of every channel. Its parameters are described in
// the address book and walked in one table.
class cFXMixer : public cMixer, public sFXMixerParameters
{
public:
    static constexpr UBYTE kChannels = 4;

    cFXMixer(const char* name, cFXMixerDriver* driver, cBatteryBackedSRAMManager* sram,
             const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
             UBYTE mixerIndex);
    ~cFXMixer() override;

    UBYTE GetMixerIndex() const { return mMixerIndex; }

protected:
    void ApplyStereoLinks() override;
    void InformAll() override;
    sChannelSafes GetChannelSafes(UBYTE channel) const override;
    sChannelSafes GetChannelRecallSafes(UBYTE channel) const override;
    // MIDI notifications.
    void ParameterApplied(const sParameterAddress& address, UWORD value) override;

private:
    using tRow = sParameterRow<cFXMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cFXMixer> kParameters;
    // The mute: any non-zero byte mutes, and a change is told to every listener instead of passing the
    // message on.
    static bool TakeMute(cFXMixer& mixer, UWORD channel, const cKivNetMessage& message);

    UBYTE ReturnIndex(UBYTE channel) const { return static_cast<UBYTE>(2 * mMixerIndex + channel / 2); }
    void NotifyMIDI(const sParameterAddress& address, UWORD value);

    UBYTE mMixerIndex;
};

// The DSP side of FX return mixer u, on DSP 12 + u: the send gain of channel c into bus b is the Y-memory
// word at the send-gain equate (154) + 4b + c, 0 while the channel's return pair is disabled.
class cFXMixerDriver : public cMixerDriver
{
public:
    cFXMixerDriver(const char* name, cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes,
                   cDSPM5637x* dsp, UBYTE mixerIndex, const sMixerConfigurationSettings& configuration);
    ~cFXMixerDriver() override;

    void WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain, bool polarity) override;
    // FX returns have no monitor taps.
    void WriteMonitorTapGains(UBYTE channel, GAIN left, GAIN right) override;
    // Pair 0 or 1 switched on (every gain of the mixer written again) or off (its 64 words written 0).
    void SetReturnEnabled(UBYTE pair, bool enabled);

    cFXMixer* GetFXMixer() const;

private:
    cDSPM5637x* mDSP;
    ULONG mSendGainAddress;
    bool mEnabled[2] = {true, true};
};
