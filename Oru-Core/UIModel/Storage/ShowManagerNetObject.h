#pragma once

#include "KivNet/Core/NetObject.h"

#include <mutex>
#include <QObject>
#include <QString>

#include <string>

class cShowManager;

// Tells the network-object world whether a show is being recalled (parameter 0, one byte, read-only) and the name
// of the show recalled last (parameter 1, the name and a zero byte); a name sent to parameter 1 from outside
// becomes this console's last recalled show. Network object "Show Manager Net Object".
class cShowManagerNetObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Show Manager Net Object";

    explicit cShowManagerNetObject(cShowManager* manager);
    ~cShowManagerNetObject() override;

    void ShowRecallStarted();
    void ShowRecallFinished();
    void InformRecallState();
    // Links the recall state to the PC editor's "Editor Connection Manager", informed at once.
    void LinkToEditor();

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UBYTE GetRecallState() const { return mRecallState; }
    QByteArray GetLastShowRecalled() const;

private slots:
    void LocalLastShowRecalled(QString ShowName);
    void RemoteLastShowRecalled(std::string ShowName);

private:
    void FillName(cKivNetMessage& message) const;

    cShowManager* mManager;
    UBYTE mRecallState = 0;
    QByteArray mName;
    mutable std::mutex mNameMutex;
};
