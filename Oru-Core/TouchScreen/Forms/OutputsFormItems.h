#pragma once

// What the I/O patching page's files share of its type lists: the item types and the managers it patches through.

#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"

#include "KivNet/Core/LogRoutines.h"

#include "Oru-Core/TouchScreen/Forms/IOListItem.h"

class cAudioSendRecievePointManager;
class cSocketManager;

namespace OutputsFormItems
{
// The item types of the type lists.
enum eItemType : int
{
    ITEM_UNASSIGNED = 0,
    ITEM_INPUT = 1,
    ITEM_MONO_GROUP = 2,
    ITEM_STEREO_GROUP = 3,
    ITEM_MONO_AUX = 4,
    ITEM_STEREO_AUX = 5,
    ITEM_MONO_MATRIX = 6,
    ITEM_STEREO_MATRIX = 7,
    ITEM_MAIN_LR = 8,
    ITEM_MAIN_MC = 9,
    ITEM_PAFL_IN = 10,
    ITEM_INPUT_SOCKETS = 11,
    ITEM_OUTPUT_SOCKETS = 12,
    ITEM_RACK_FX = 13,
    ITEM_WEDGE = 14,
    ITEM_IEM = 15,
    ITEM_USB_PLAY = 16,
    ITEM_IO_PORT_IN = 17,
    ITEM_IO_PORT_OUT = 18,
    ITEM_PAFL_OUT = 19,
    ITEM_TALKBACK = 20,
    ITEM_MONITOR_OUT = 21,
};
constexpr int kNoCode = -1;
constexpr int kFixedRange = 64;

// The left side of a stereo destination stands for both; a type past the last is logged and taken as none.
inline int LeftSideEquivalent(int type)
{
    if (type < 0 || type > static_cast<int>(TARGET_PAFL))
    {
        LOG_ERROR("Unhandled eAudioTargetType:%d", type);
        return INVALID_TARGET;
    }
    return AudioPoints::IsRightSideTarget(static_cast<eAudioTargetType>(type)) ? type - 1 : type;
}

inline cAudioSendRecievePointManager* Points(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPointManager() : nullptr;
}

inline cSocketManager* Sockets(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetSocketManager() : nullptr;
}

template <class tWidget>
inline tWidget* Row(cFormRows* rows, const char* name)
{
    return rows ? rows->Get<tWidget>(name) : nullptr;
}
// The target type of an input-socket item (0 for the socket items) and the source type of an output-socket item
// (16 for the socket items).
inline int TargetOf(const cIOListItem* item)
{
    return item->GetNumber();
}
} // namespace OutputsFormItems
