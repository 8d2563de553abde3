#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The state machine by which a discovery object identifies a unit: find its identification object, ask for
// the box type, link to the unit name, ask for the status. Each state and event has one row: the next
// state and the action to run. The table is data; the discovery objects only look it up.

enum eIdentificationState : UBYTE
{
    IDENTIFICATION_SEEKING = 0,
    IDENTIFICATION_WAITING_TO_RETRY = 1,
    IDENTIFICATION_WAITING_FOR_BOX_TYPE = 2,
    IDENTIFICATION_WAITING_FOR_NAME = 3,
    IDENTIFICATION_WAITING_FOR_STATUS = 4,
    IDENTIFICATION_IDENTIFIED = 5,
    IDENTIFICATION_STATE_COUNT = 6,
};

enum eIdentificationEvent : UBYTE
{
    IDENTIFICATION_REPLY = 0,         // a reply (method 2), or the unit name arriving
    IDENTIFICATION_FAILURE = 1,       // a failure (method 3)
    IDENTIFICATION_RETRY_TIMEOUT = 2, // the retry count-down ran out
    IDENTIFICATION_EVENT_COUNT = 3,
};

enum eIdentificationAction : UBYTE
{
    IDENTIFICATION_ACTION_NONE = 0,
    IDENTIFICATION_ACTION_ERROR,            // logs "ACTION_ERROR"
    IDENTIFICATION_ACTION_SEEK,             // asks the registry for the identification object
    IDENTIFICATION_ACTION_STORE_HANDLE,     // stores the found handle, then asks for the box type
    IDENTIFICATION_ACTION_REQUEST_BOX_TYPE, // asks for the box type
    IDENTIFICATION_ACTION_STORE_UNIT_TYPE,  // stores the unit type and version, then links the unit name
    IDENTIFICATION_ACTION_REQUEST_STATUS,   // asks for the status
    IDENTIFICATION_ACTION_STORE_STATUS,     // stores the status and finishes (by family)
};

struct sIdentificationTransition
{
    eIdentificationState mNextState;
    eIdentificationAction mAction;
};

extern const sIdentificationTransition kIdentificationStateTable[IDENTIFICATION_STATE_COUNT]
                                                                [IDENTIFICATION_EVENT_COUNT];
