/*
 * Picks the setting class for a function number and fills it from a record or a message. The
 * readers peek at the function byte without moving the position, build a blank setting of that
 * class, then let it read itself from the same byte on. A null result means the bytes ran out;
 * content that is merely wrong is logged and still gives a setting.
 */
#include "Common/Surface/SoftSettingFactory.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"

// The values given here are placeholders that a following read replaces. The result is not null
// even for an unknown function, so the readers below use it without a test.
std::unique_ptr<cSoftSetting> cSoftSettingFactory::CreateBlankSoftSetting(eSoftFunction function)
{
    const sChannelStripKey none;
    switch (function)
    {
    case SOFT_FUNCTION_UNUSED:
        return std::make_unique<cUnusedSoftSetting>();
    case SOFT_FUNCTION_ON:
    case SOFT_FUNCTION_MUTE:
    case SOFT_FUNCTION_SEL:
    case SOFT_FUNCTION_MIX:
    case SOFT_FUNCTION_PAFL:
    case SOFT_FUNCTION_TALKBACK_ASSIGN:
        return std::make_unique<cChannelBasedSoftSetting>(function, none);
    case SOFT_FUNCTION_SEL_MIX_PAFL_OLD:
        // The number of arguments picks the form: without a scene the combo gets function 6, with
        // one, as further down, function 18.
        return std::make_unique<cPAFLComboSoftSetting>(none, 0);
    case SOFT_FUNCTION_LEVEL_UP:
    case SOFT_FUNCTION_LEVEL_DOWN:
        return std::make_unique<cLevelSoftSetting>(function, none, 0, 0);
    case SOFT_FUNCTION_SEND_LEVEL_UP:
    case SOFT_FUNCTION_SEND_LEVEL_DOWN:
        return std::make_unique<cSendLevelSoftSetting>(function, none, none, 0, 0);
    case SOFT_FUNCTION_TAP_TEMPO_OLD:
        return std::make_unique<cTapTempoSoftSettingUnversioned>(0, true);
    case SOFT_FUNCTION_SCENE_RECALL:
        return std::make_unique<cSceneRecallSoftSetting>(0);
    case SOFT_FUNCTION_CUSTOM_MIDI_OLD:
        return std::make_unique<cCustomMIDISoftSettingUnversioned>();
    case SOFT_FUNCTION_PAFL_CLEAR:
        return std::make_unique<cPAFLClearSoftSetting>();
    case SOFT_FUNCTION_SCENE_GO_OLD:
        return std::make_unique<cSceneGoSoftSettingUnversioned>(0);
    case SOFT_FUNCTION_SCENE_SELECT:
        return std::make_unique<cSceneSelectSoftSetting>(0);
    case SOFT_FUNCTION_SEL_MIX_PAFL_SCENE:
        return std::make_unique<cPAFLComboSoftSetting>(none, 0, 0);
    case SOFT_FUNCTION_SCENE_GO:
        return std::make_unique<cSceneGoSoftSetting>(0);
    case SOFT_FUNCTION_CUSTOM_MIDI:
        return std::make_unique<cCustomMIDISoftSetting>();
    case SOFT_FUNCTION_TAP_TEMPO:
        return std::make_unique<cTapTempoSoftSetting>(true, 0, true);
    default:
        break;
    }
    LOG_ERROR("Unknown Softkey function: %d", function);
    // When reading, an unknown byte such as 30 ends up here; the unused setting then takes that
    // one byte, logs it and keeps 30 as its function.
    return std::make_unique<cUnusedSoftSetting>();
}

std::unique_ptr<cSoftSetting> cSoftSettingFactory::CreateSoftSettingFromBBSRAM(const UBYTE* record)
{
    // The record is read before any check, so it must not be null and must hold kRecordSize bytes.
    std::unique_ptr<cSoftSetting> setting = CreateBlankSoftSetting(static_cast<eSoftFunction>(record[0]));
    UWORD position = 0;
    if (!setting->ReadFromBBSRAM(record, &position, cSoftSetting::kRecordSize))
    {
        return nullptr;
    }
    return setting;
}

std::unique_ptr<cSoftSetting> cSoftSettingFactory::CreateSoftSettingFromMessage(const cKivNetMessage* message,
                                                                                UWORD* position)
{
    // The function byte must exist before it is peeked at: position 4 needs 5 bytes. On this path
    // the position is unchanged.
    if (!message->HasBytes(*position + 1))
    {
        return nullptr;
    }
    std::unique_ptr<cSoftSetting> setting =
        CreateBlankSoftSetting(static_cast<eSoftFunction>(message->GetUBYTE(*position)));
    // UnpackMessage() stores the position even when it fails, so after null from here it may
    // already have moved into the setting.
    if (!setting->UnpackMessage(message, position))
    {
        return nullptr;
    }
    return setting;
}

std::unique_ptr<cSoftSetting> cSoftSettingFactory::CreateSoftSettingFromMessage(const cKivNetMessage* message)
{
    // The end position is dropped, so bytes that follow the setting go unreported.
    UWORD position = 0;
    return CreateSoftSettingFromMessage(message, &position);
}
