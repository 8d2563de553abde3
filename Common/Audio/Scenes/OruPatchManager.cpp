/*
 * Plugs the console's scene object list into the general scene manager, handing out its objects
 * one by one through GetNextObject().
 */
#include "Common/Audio/Scenes/OruPatchManager.h"

#include <utility>

cOruPatchManager::cOruPatchManager(const char* name, cSceneSafeManager* recallFilters, cSceneSafeManager* filterPage,
                                   const sMixerConfigurationSettings* mixerConfiguration,
                                   cSceneObjectList::tOptionCardObject optionCardObject)
    : cPatchManager(name, recallFilters, filterPage)
    , mObjects(mixerConfiguration, std::move(optionCardObject))
{
}

bool cOruPatchManager::GetNextObject(bool restart, std::string& name, UBYTE* selectors, UBYTE& selectorCount)
{
    (void)selectors;
    // No object gets selector bytes here: the count is zeroed and the buffer left untouched.
    selectorCount = 0;
    return mObjects.GetNextObject(restart, name);
}
