#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

#include <QMetaType>
#include <QObject>
#include <QString>

enum eCopyPasteResetTask : UBYTE
{
    CPR_TASK_NONE = 0,
    CPR_TASK_COPY = 1,
    CPR_TASK_PASTE = 2,
    CPR_TASK_RESET = 3,
};

// "UI Copy Paste Reset Status": follows the surface's Copy, Paste and Reset switches and the copy-paste-reset
// manager's results and turns them into the pending task (for the top-level dialog) and one line of status
// text (for the south toolbar). Texts show only while a switch is held; releasing it clears the line. Messages
// run on the dispatch thread; receivers connect queued.
class cUICopyPasteResetManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Copy Paste Reset Status";

    cUICopyPasteResetManager();
    ~cUICopyPasteResetManager() override;

    // A target's name; any other value is logged and gives the empty text.
    static QString GetTargetName(eCopyPasteResetTarget target);
    static QString GetTaskName(int task);
    static QString GetDoneName(int task);
    static QString GetRefusalText(int code);

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void StatusStringChanged(QString Status);
    void TaskPendingChanged(eCopyPasteResetTask Task);

private:
    eCopyPasteResetTask mPendingTask = CPR_TASK_NONE;
    bool mIdle = false;
};

Q_DECLARE_METATYPE(eCopyPasteResetTask)
