/*
 * Turns three kinds of incoming message into signals for the screens: the pending task, the result
 * of a finished task and a refusal. The pending-task message sets mIdle and the other two consult
 * it, so a result that arrives after the switch is released changes nothing on screen. The static
 * Get functions turn raw message bytes into text; for tasks and refusals an empty text means there
 * is nothing to show.
 */
#include "Oru-Core/Managers/UICopyPasteResetManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr UWORD kRefusalParameter = 0x1000;
constexpr UWORD kPendingParameter = 0x1001;
constexpr UWORD kDoneParameter = 0x1002;
// Works out to 0x101C, since 28 decimal is 0x1C.
constexpr UWORD kSwitchInterpreterPendingTask = 0x1000 + 28;
} // namespace

cUICopyPasteResetManager::cUICopyPasteResetManager()
    : QObject(nullptr)
    , cNetObject(kObjectName, 6)
{
    // The enum is an argument of TaskPendingChanged, and Qt can copy it into a queued connection
    // only once its type is registered.
    qRegisterMetaType<eCopyPasteResetTask>("eCopyPasteResetTask");
    const char* manager = cCopyPasteResetSwitchInterpreter::kManagerName;
    AddParameterLink(manager, 0x1004, kObjectName, kRefusalParameter, false, false, false);
    AddParameterLink(cCopyPasteResetSwitchInterpreter::kObjectName, kSwitchInterpreterPendingTask, kObjectName,
                     kPendingParameter, false, false, false);
    AddParameterLink(manager, 0x1003, kObjectName, kDoneParameter, false, false, false);
    // Our 0x1003 to 0x1005 feed the manager's 0x1000 to 0x1002 in the same order; with the three
    // incoming parameters they fill the six declared above.
    for (UWORD request = 0; request < 3; ++request)
    {
        AddParameterLink(kObjectName, static_cast<UWORD>(0x1003 + request), manager,
                         static_cast<UWORD>(0x1000 + request), false, false, false);
    }
}

cUICopyPasteResetManager::~cUICopyPasteResetManager()
{
    Unregister();
}

QString cUICopyPasteResetManager::GetTargetName(eCopyPasteResetTarget target)
{
    static const char* const kNames[] = {"Channel", "Mix Assignments", "Preamp and Trim", "Preamp", "Trim",
                                         "High Pass Filter", "Gate", "Gate Sidechain Filter", "PEQ", "GEQ",
                                         "Compressor", "Compressor Sidechain Filter"};
    // The range check must come before the lookup, because target 1 is entry 0 of the table:
    // target 7 reads entry 6, "Gate". A new target needs its name at the matching place.
    if (target < CPR_TARGET_CHANNEL || target > CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER)
    {
        LOG_ERROR("Unknown target %d", target);
        return QString();
    }
    return tr(kNames[target - 1], "Copy/Paste/Reset");
}

QString cUICopyPasteResetManager::GetTaskName(int task)
{
    switch (task)
    {
    case CPR_TASK_COPY:
        return tr("Copy", "Copy/Paste/Reset");
    case CPR_TASK_PASTE:
        return tr("Paste", "Copy/Paste/Reset");
    case CPR_TASK_RESET:
        return tr("Reset", "Copy/Paste/Reset");
    default:
        return QString();
    }
}

QString cUICopyPasteResetManager::GetDoneName(int task)
{
    switch (task)
    {
    case CPR_TASK_COPY:
        return tr("Copied", "Copy/Paste/Reset");
    case CPR_TASK_PASTE:
        return tr("Pasted", "Copy/Paste/Reset");
    case CPR_TASK_RESET:
        return tr("Reset", "Copy/Paste/Reset");
    default:
        return QString();
    }
}

QString cUICopyPasteResetManager::GetRefusalText(int code)
{
    switch (code)
    {
    case 1:
        return tr("Cannot copy this");
    case 3:
        return tr("Cannot paste here", "Copy/Paste/Reset");
    case 5:
        return tr("Cannot reset this", "Copy/Paste/Reset");
    default:
        return QString();
    }
}

void cUICopyPasteResetManager::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kPendingParameter:
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        mPendingTask = static_cast<eCopyPasteResetTask>(message->GetUBYTE(0));
        emit TaskPendingChanged(mPendingTask);
        const QString name = GetTaskName(mPendingTask);
        // An empty name, as for CPR_TASK_NONE, clears the line; task 1 shows "Copy...".
        emit StatusStringChanged(name.isEmpty() ? QString() : tr("%1...", "%1: Task").arg(name));
        mIdle = mPendingTask == CPR_TASK_NONE;
        return;
    }
    case kDoneParameter:
        if (!mIdle && RequireLength(message, 2))
        {
            // Bytes 1 and 7 give "Copied Gate". Passing both texts to one arg call replaces both
            // markers in a single pass.
            emit StatusStringChanged(
                tr("%1 %2", "%1: Task %2: Target")
                    .arg(GetDoneName(message->GetUBYTE(0)),
                         GetTargetName(static_cast<eCopyPasteResetTarget>(message->GetUBYTE(1)))));
        }
        return;
    case kRefusalParameter:
        if (RequireLength(message, 1))
        {
            const QString refusal = GetRefusalText(message->GetUBYTE(0));
            // A code without a text leaves the line as it is.
            if (!refusal.isEmpty() && !mIdle)
            {
                emit StatusStringChanged(refusal);
            }
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}
