#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <memory>
#include <string>
#include <vector>

class cStripHost;
class cBatteryBackedSRAMManager;
class cChannelStripControl;
class cStripUnusedChannel;
class cSurfaceChannelMapper;
class IcPatchSourceMirror;

// The surface strip factory: one strip object for every channel of the mixer that the surface can show,
// found by its strip type and number. The unused strip and the 32 MIDI strips live as long as the factory;
// the strips of the configuration are made by CreateChannels and deleted by DeleteChannels: the inputs (a
// linked stereo pair shown by its left, even, strip only), the FX sends, the eight FX returns, the groups, the
// auxes, the mains of the main mode, the matrices, the 16 DCAs, the mono wedge and the stereo IEM. Inputs, mix
// strips and FX returns are linked to the engine's mixers; the DCA, monitor and MIDI strips carry their names
// and numbers here.
class cSurfaceChannels
{
public:
    // Slots per strip type (0 to 16).
    static const UBYTE kSlots[17];

    // The MIDI strips keep their messages in the battery-backed memory (null: ordinary memory).
    cSurfaceChannels(cStripHost* manager, const std::string& unitPrefix,
                     cBatteryBackedSRAMManager* sram = nullptr);
    virtual ~cSurfaceChannels();

    cSurfaceChannels(const cSurfaceChannels&) = delete;
    cSurfaceChannels& operator=(const cSurfaceChannels&) = delete;

    void CreateChannels(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs);
    void DeleteChannels();
    // Adds or removes the right-hand strips of the input pairs whose link differs from the previous one.
    void NewInputConfiguration(const sInputConfigurationSettings& previous, const sInputConfigurationSettings& now);

    // Null for an empty or out-of-range slot; types 0, 8, 9, 14 and 15 ignore the number; another type is
    // logged.
    cChannelStripControl* GetChannel(eChannelStripType type, UBYTE number) const;
    cChannelStripControl* GetUnusedChannel() const;
    const std::string& GetUnitPrefix() const { return mUnitPrefix; }

    // The patching changed (from the surface's channel mapper): every input strip's sources; input n's source,
    // before and after the change; every mix strip's sources and patch label (FX sends apart, then the wedge and
    // the IEM); mix channel m's source, before and after the change.
    void InputSourcesChanged();
    void InputSourceChanging(UBYTE input, bool before);
    void MixSourcesChanged();
    void MixSourceChanging(UBYTE mixChannel, bool before);
    // The surface's mapper of the patching (null: none): the input strips link their gain to their sources.
    void SetChannelMapperDiscovery(IcPatchSourceMirror* mapper);
    IcPatchSourceMirror* GetChannelMapperDiscovery() const { return mChannelMapper; }
    // The sends-on-rotaries flag of a mix changed: the strips showing its sends choose their fader source
    // (for an aux or FX send the inputs, groups, auxes and FX returns; for a matrix every mix strip that sends
    // to matrices). Any other type is logged.
    void SendOnRotariesChanged(eChannelStripType type, UBYTE number);
    // The scene-safe and recall-filter flags of MIDI strip n (a recall leaves a safe or filtered strip as it is).
    void SetMIDIStripSceneSafe(UBYTE n, bool safe);
    void SetMIDIStripRecallFilter(UBYTE n, bool filtered);
    // Every strip of the configuration redraws its lower display (the encoder function or the user's
    // permissions changed), then every MIDI strip; every strip of the configuration follows a custom rotary's
    // new mode.
    void RefreshLowerDisplays();
    void NewCustomRotaryMode(UBYTE id);
    // The surface's mirror of the patch bay (null: none), which the mix strips read their patch labels from;
    // every mix strip's label is made again.
    void SetPatchMirror(const cSurfaceChannelMapper* mirror);

    // Every strip of the configuration, inputs first.
    const std::vector<cChannelStripControl*>& GetAllStrips() const { return mAllStrips; }
    // The mix strips in creation order.
    const std::vector<cChannelStripControl*>& GetMixStrips() const { return mMixStrips; }

private:
    void CreateInput(UBYTE number, const sMixerConfigurationSettings& mixer, bool stereo);
    void CreateMix(eChannelStripType type, UBYTE number, const sMixerConfigurationSettings& mixer);
    void CreatePlain(eChannelStripType type, UBYTE number, const char* name);
    // A strip of its own class appended to the mix-strip list.
    void AddMixStrip(eChannelStripType type, UBYTE slot, std::unique_ptr<cChannelStripControl> strip);
    void RebuildAllStrips();

    cStripHost* mManager;
    std::string mUnitPrefix;
    IcPatchSourceMirror* mChannelMapper = nullptr;
    std::unique_ptr<cStripUnusedChannel> mUnused;
    std::vector<std::unique_ptr<cChannelStripControl>> mSlots[17];
    std::vector<cChannelStripControl*> mAllStrips;
    std::vector<cChannelStripControl*> mMixStrips;
    const cSurfaceChannelMapper* mPatchMirror = nullptr;
};
