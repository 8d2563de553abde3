#pragma once

#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneObjectList.h"

// The console's scene manager "Patch Manager": the scene manager with the console's list of scene objects
// (cSceneObjectList), taken from the engine's mixer configuration and its fitted option card.
class cOruPatchManager : public cPatchManager
{
public:
    cOruPatchManager(const char* name, cSceneSafeManager* recallFilters, cSceneSafeManager* filterPage,
                     const sMixerConfigurationSettings* mixerConfiguration,
                     cSceneObjectList::tOptionCardObject optionCardObject);

    bool GetNextObject(bool restart, std::string& name, UBYTE* selectors, UBYTE& selectorCount) override;

private:
    cSceneObjectList mObjects;
};
