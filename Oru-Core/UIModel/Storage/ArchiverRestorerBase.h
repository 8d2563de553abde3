#pragma once

#include "KivNet/Core/SeekObject.h"

#include <QDir>
#include <QObject>

// One group of a show's settings: written into the show's work folder by Archive and read back by Restore.
// The show manager owns every member, calls them in a fixed order and finishes a store or a recall when all
// of them answer complete; a member that finishes later than its call emits the matching signal (the show
// manager receives it queued and asks every member again, so signals are not counted).
class cArchiverRestorerBase : public QObject
{
    Q_OBJECT

public:
    explicit cArchiverRestorerBase(QObject* parent);
    ~cArchiverRestorerBase() override;

    virtual bool IsArchiveComplete() { return true; }
    virtual bool IsRestoreComplete() { return true; }
    virtual void Archive(QDir ShowArchiveFolder) = 0;
    // Told before any member restores whether the recalled show changes the mixer configuration.
    virtual void RestoreStarting(bool mixerConfigurationChanged) { Q_UNUSED(mixerConfigurationChanged); }
    virtual void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) = 0;
    // Whether the last Archive ended without its settings (a dropped or unanswered request): the show manager
    // then does not pack the show and reports the store as failed.
    virtual bool HasArchiveFailed() { return false; }

    // How long a member waits for an answer it asked for while archiving (every member).
    static void SetRequestTimeoutMs(int milliseconds);
    static int GetRequestTimeoutMs();

signals:
    void ArchiveComplete();
    void RestoreComplete();
};

// The base of the members whose settings are the status of one network object, possibly on another unit: a
// seek object that remembers where its object was found.
class cArchiverRestorerSeekObjectBase : public cArchiverRestorerBase, public cSeekObject
{
    Q_OBJECT

public:
    cArchiverRestorerSeekObjectBase(QObject* parent, const char* name);
    ~cArchiverRestorerSeekObjectBase() override;

    // Keeps the connection and handle of a successful seek; a failed one changes nothing.
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool IsFound() const { return mFound; }

public slots:
    void Archive(QDir ShowArchiveFolder) override = 0;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override = 0;

protected:
    // Posts the control message, its length and data already set, to the found object with this method.
    void PostToFoundObject(UWORD method);

    bool mFound = false;
    UWORD mFoundConnectionId = INVALID_CONNECTION;
    UWORD mFoundHandle = INVALID_HANDLE;
};
