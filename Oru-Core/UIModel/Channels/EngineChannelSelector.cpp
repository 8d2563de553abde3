/*
 * Builds the channel selector from parts held by the engine and its device manager, then registers
 * it with that device manager; the destroy call undoes both steps in reverse order.
 */
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"

cChannelSelector* CreateEngineChannelSelector(cMardoBox* engine)
{
    cAudioCoreDM* core = engine ? engine->GetAudioCore() : nullptr;
    if (!core)
    {
        LOG_ERROR("No engine for the Channel Selector");
        return nullptr;
    }
    cChannelSelector* selector =
        new cChannelSelector(ObjectName(OBJECT_CHANNEL_SELECTOR), "", core->GetMixerConfiguration(),
                             core->GetInputConfiguration(), core->GetChannelMapper(), core->GetPreAmpOptionManager(),
                             engine->GetSRAMManager());
    core->AttachChannelSelector(selector);
    return selector;
}

void DestroyEngineChannelSelector(cMardoBox* engine, cChannelSelector* selector)
{
    if (!selector)
    {
        return;
    }
    // The device manager lets go of the selector before the delete, so it isn't left with a
    // pointer to freed memory. Without an engine only this step is skipped.
    if (cAudioCoreDM* core = engine ? engine->GetAudioCore() : nullptr)
    {
        core->AttachChannelSelector(nullptr);
    }
    delete selector;
}
