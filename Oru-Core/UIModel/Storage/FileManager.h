#pragma once

#include "Oru-Core/UIModel/Storage/File.h"

#include <QFile>
#include <QHash>
#include <mutex>
#include <QObject>
#include <QString>

// The process-wide file manager. Every settings file is opened through it: an owner asks for a cFile by its
// definition, naming itself as requester, holds it alone until it gives it back, and the file is then closed
// and forgotten. The manager also watches for the USB memory stick: once a second it looks for the marker file
// the computer keeps while a stick is mounted and signals every change; it holds the stick's root folder for
// everybody who builds paths on the stick.
class cFileManager : public QObject
{
    Q_OBJECT

public:
    // The singleton, created on first use. It belongs to the application's main thread, where its poll runs.
    static cFileManager* Instance();
    // Deletes the singleton (at program end).
    static void DeleteInstance();

    // The file of that definition for the requester: a new one is opened (its folders created); a file that
    // another requester holds gives null. A null requester is logged and leaves the file without holder.
    cFile* GetFile(const sFileDef& definition, void* requester);
    // The holder gives the file back: it is closed and deleted. Nothing happens for anyone else.
    void ReleaseFile(cFile* file, void* requester);

    // Stores the marker path and the root folder (with a trailing "/" unless empty), reports a present stick as
    // gone and (re)starts the 1000 ms poll for the marker.
    void SetUSBPaths(const QString& markerPath, const QString& rootPath);

    bool IsUSBPresent() const;
    // The stick's root folder, ending with "/" (empty until SetUSBPaths).
    QString GetUSBRootPath() const;

signals:
    void USBHotplugChanged(bool USBPresent);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    cFileManager();
    ~cFileManager() override;

    void RestartPoll();

    QHash<QString, cFile*> mFiles;
    QFile mUSBMarkerFile;
    QString mUSBRootPath;
    bool mUSBPresent = false;
    bool mPollRunning = false;
    int mPollTimerId = 0;
    mutable std::mutex mMutex;
};
