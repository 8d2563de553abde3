/*
 * Carries one routing request to the point manager; an unassign task leaves the pointer it does
 * not use null.
 */
#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cAudioRecievePoint;
class cAudioSendPoint;

// One routing task of the point manager.
enum eASRPMTaskKind : ULONG
{
    ASRPM_TASK_ASSIGN = 0,
    ASRPM_TASK_UNASSIGN_TARGET = 1,
    ASRPM_TASK_UNASSIGN_SOURCE = 2,
};

struct sASRPMTask
{
    eASRPMTaskKind mKind = ASRPM_TASK_ASSIGN;
    cAudioRecievePoint* mTarget = nullptr;
    cAudioSendPoint* mSource = nullptr;
};
