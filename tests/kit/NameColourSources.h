#pragma once

// The name colour managers that the screens' name and colour manager links to: the engine's, one per strip type
// (the monitor's with the wedge and the IEM), and the surface's MIDI strips, each as the engine builds it
// (named from 1, no prefix). Header only: tests that include it link CommonAudio and OruCore.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Oru-Core/Managers/UINameColourManager.h"

#include <memory>
#include <string>
#include <vector>

class cNameColourSources
{
public:
    // unitPathPrefix goes in front of the engine's names (not the surface's).
    explicit cNameColourSources(cBatteryBackedSRAMManager* sram, const std::string& unitPathPrefix = std::string())
    {
        struct sSource
        {
            eEngineObject mObject;
            eChannelStripType mType;
        };
        const sSource sources[] = {
            {OBJECT_INPUT_NAME_COLOURS, STRIP_INPUT},
            {OBJECT_MONO_GROUP_NAME_COLOURS, STRIP_MONO_GROUP},
            {OBJECT_STEREO_GROUP_NAME_COLOURS, STRIP_STEREO_GROUP},
            {OBJECT_MONO_AUX_NAME_COLOURS, STRIP_MONO_AUX},
            {OBJECT_STEREO_AUX_NAME_COLOURS, STRIP_STEREO_AUX},
            {OBJECT_MONO_FX_SEND_NAME_COLOURS, STRIP_MONO_FX_SEND},
            {OBJECT_STEREO_FX_SEND_NAME_COLOURS, STRIP_STEREO_FX_SEND},
            {OBJECT_MAIN_NAME_COLOURS, STRIP_STEREO_MAIN},
            {OBJECT_MONO_MATRIX_NAME_COLOURS, STRIP_MONO_MATRIX},
            {OBJECT_STEREO_MATRIX_NAME_COLOURS, STRIP_STEREO_MATRIX},
            {OBJECT_FX_RETURN_NAME_COLOURS, STRIP_FX_RETURN},
            {OBJECT_DCA_NAME_COLOURS, STRIP_DCA},
            {OBJECT_MONITOR_NAME_COLOURS, STRIP_MONO_WEDGE},
            {OBJECT_MIDI_STRIP_NAME_COLOURS, STRIP_MIDI_STRIP},
        };
        for (const sSource& source : sources)
        {
            const bool monitor = source.mObject == OBJECT_MONITOR_NAME_COLOURS;
            const bool surface = source.mObject == OBJECT_MIDI_STRIP_NAME_COLOURS;
            const std::string name = (surface ? std::string() : unitPathPrefix) + ObjectName(source.mObject);
            const int channels = monitor ? 2 : cUINameColourManager::GetChannelCount(source.mType);
            mManagers.push_back(std::make_unique<cNameColourManager>(name.c_str(), static_cast<UBYTE>(channels), 1, "",
                                                                     sram, 1));
        }
    }

    // The engine's manager of a strip type (the monitor's for the wedge and the IEM).
    cNameColourManager& Of(eChannelStripType type) const
    {
        static const int kIndexOfType[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 12, 12, 13};
        return *mManagers[kIndexOfType[type]];
    }

private:
    std::vector<std::unique_ptr<cNameColourManager>> mManagers;
};
