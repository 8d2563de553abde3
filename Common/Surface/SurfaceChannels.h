#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <memory>
#include <string>
#include <vector>

class cBankSwitcherManager;
class cChannelStripControl;
class cStripUnusedChannel;

// The surface strip factory: one strip object for every channel of the mixer that the surface can show,
// found by its strip type and number. The unused strip lives as long as the factory; the strips of the
// configuration are made by CreateChannels and deleted by DeleteChannels. A linked stereo input pair is shown
// by its left (even) strip only.
class cSurfaceChannels
{
public:
    // Slots per strip type (0 to 16).
    static const UBYTE kSlots[17];

    cSurfaceChannels(cBankSwitcherManager* manager, const std::string& unitPrefix);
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
    // Every strip of the configuration, inputs first.
    const std::vector<cChannelStripControl*>& GetAllStrips() const { return mAllStrips; }

private:
    void CreateInput(UBYTE number);
    void RebuildAllStrips();

    cBankSwitcherManager* mManager;
    std::string mUnitPrefix;
    std::unique_ptr<cStripUnusedChannel> mUnused;
    std::vector<std::unique_ptr<cChannelStripControl>> mSlots[17];
    std::vector<cChannelStripControl*> mAllStrips;
};
