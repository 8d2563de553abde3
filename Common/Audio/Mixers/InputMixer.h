#pragma once

#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/MixerDriver.h"

class cInputMixerDriver;
class cMixerGangs;
struct sInputConfigurationSettings;

// "Input Mixer": the channel mixer of the 48 input channels. Adds to the mixer base its parameter numbering,
// the stereo links of the unit's input configuration, channel gangs (a change to one member of a gang that
// shares that aspect reaches every member), the MIDI notifications and the operations of the MIDI manager
// and of the channel ganging.
//
// Parameters (c channel 0-47, b bus, d DCA): 0x1000 + 32c + b send-gain matrix; 0x1600 + c fader; 0x1630 + c
// main assign; 0x1660 + c mono assign; 0x1690 + c mute; 0x16C0 + c main pan; 0x16F0 + c PAFL; 0x1720 + 30c + b
// bus assign; 0x1CC0 send on; 0x2260 send pre-fader; 0x2800 send level; 0x2DA0 send pan; 0x3340 + 16c + d DCA
// membership; 0x3640 + c muted by a DCA (sent only); 0x3670 + c wedge flag; 0x36A0 + c IEM flag; 0x36D0 + b,
// 0x36EE + b, 0x370C + b bus assign, send on and send pre-fader of every channel; 0x372A + c level offset.
// Its parameters are described in the address book and walked in one table: a message is applied, then passed
// on as it came; a new listener is told the value now.
class cInputMixer : public cMixer, public cInputMixerGangCopies, public sInputMixerParameters
{
public:
    static constexpr UBYTE kChannels = 48;

    cInputMixer(cInputMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                const sMixerConfigurationSettings& configuration, const sInputConfigurationSettings& inputConfiguration,
                cDCALevelsAndMutes* dcaLevelsAndMutes, cMixerGangs* gangs);
    ~cInputMixer() override;

    // The input stereo links changed: links applied, every gain recomputed, everything informed.
    void ApplyInputConfiguration();

    // For the channel ganging, when a gang is formed: one kind of setting copied, each copied parameter of
    // the target informed.
    void CopyFaderLevel(UBYTE from, UBYTE to) override;
    void CopyMute(UBYTE from, UBYTE to) override;
    void CopyMainPan(UBYTE from, UBYTE to) override;
    // The pans of the even buses 0, 2, ... 28.
    void CopySendPans(UBYTE from, UBYTE to) override;
    // Main and mono assign, the bus assigns, send ons, pre-faders and levels, the DCA memberships.
    void CopyRouting(UBYTE from, UBYTE to) override;

protected:
    void ApplyStereoLinks() override;
    void InformAll() override;
    sChannelSafes GetChannelSafes(UBYTE channel) const override;
    sChannelSafes GetChannelRecallSafes(UBYTE channel) const override;
    // Gangs and MIDI notifications.
    void ParameterApplied(const sParameterAddress& address, UWORD value) override;

private:
    using tRow = sParameterRow<cInputMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cInputMixer> kParameters;

    void PropagateToGang(const sParameterAddress& address, UWORD value);
    void NotifyMIDI(const sParameterAddress& address, UWORD value);

    const sInputConfigurationSettings& mInputConfiguration;
    cMixerGangs* mGangs;
};

// The DSP side of the input mixer: channel c runs on DSP c / 8; its send gains are the Y-memory words of the
// send-gain block (equate 128) + 8 x bus + c mod 8, its monitor taps the words of equates 129 and 130.
class cInputMixerDriver : public cMixerDriver
{
public:
    cInputMixerDriver(cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes, cMixerGangs* gangs,
                      const sMixerConfigurationSettings& configuration,
                      const sInputConfigurationSettings& inputConfiguration);
    ~cInputMixerDriver() override;

    void WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain, bool polarity) override;
    void WriteMonitorTapGains(UBYTE channel, GAIN left, GAIN right) override;
    void ApplyInputConfiguration();

    cInputMixer* GetInputMixer() const;

private:
    ULONG mSendGainAddress;
    ULONG mMonitorTapLeftAddress;
    ULONG mMonitorTapRightAddress;
};
