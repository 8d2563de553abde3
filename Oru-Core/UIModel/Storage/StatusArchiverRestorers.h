#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include <QString>

#include <atomic>
#include <string>

class QTextStream;

// A member whose settings are the whole status of one network object: it seeks the object once when it is
// built, asks it for its status when a show is stored (writing version line 1 and the status line when the
// reply comes) and sends the stored status back when a show is recalled.
//
// A request that is never answered would hold the store back for ever: after the reply time-out the member
// logs "Archive request timed out", counts as complete and marks the archive as failed.
class cStatusArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
    Q_OBJECT

public:
    struct sMemberFile
    {
        const char* mClassName;  // the class name in the seek-failed error
        const char* mSubfolder;  // below the show folder
        QString mFileName;       // in the subfolder
    };

    // Seeks soughtPath at once.
    cStatusArchiverRestorer(QObject* parent, const char* name, const std::string& soughtPath, sMemberFile file);
    ~cStatusArchiverRestorer() override;

    bool IsArchiveComplete() override { return mArchiveComplete.load(); }
    bool HasArchiveFailed() override { return mArchiveFailed.load(); }
    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
    void EntrypointMessage(cKivNetMessage* message) override;

protected:
    // After the status line, while the file is written / read (version 1 only).
    virtual void WriteExtraLines(QTextStream& stream) { Q_UNUSED(stream); }
    virtual void ReadExtraLines(QTextStream& stream) { Q_UNUSED(stream); }
    // After the file has been given back, whatever the version said.
    virtual void RestoreFinished() {}

    const char* SeekFailedText() const;

private:
    enum eState
    {
        STATE_IDLE = 0,
        STATE_WAITING = 1,
    };
    void WriteStatus(const cKivNetMessage* reply);
    void FinishArchive(bool failed);
    void RequestTimedOut(unsigned request);

    sMemberFile mFile;
    std::string mSeekFailedText;
    std::atomic<int> mState{STATE_IDLE};
    std::atomic<bool> mArchiveComplete{false};
    std::atomic<bool> mArchiveFailed{false};
    std::atomic<unsigned> mRequest{0};
    QDir mArchiveFolder;
};

// "Audio Clock Source" into "AudioClockSource/AudioClockSource.dat".
class cAudioClockSourceArchiverRestorer : public cStatusArchiverRestorer
{
    Q_OBJECT

public:
    cAudioClockSourceArchiverRestorer(QObject* parent, const QString& prefix);
};

// An engine PEQ range object ("Input Type PEQ Attributes", "Mix Type PEQ Attributes") into
// "PEQAttributes/<sought name>.dat".
class cPEQAttributesArchiverRestorer : public cStatusArchiverRestorer
{
    Q_OBJECT

public:
    cPEQAttributesArchiverRestorer(QObject* parent, const QString& prefix, const char* name, const char* sought);
};

// The surface's "Bank Switcher Manager" into "BankSwitcher/BankSwitcher.dat"; every restore ends with its
// parameter 8, which makes the bank switchers resolve their strips again.
class cBankSwitcherManagerArchiverRestorer : public cStatusArchiverRestorer
{
    Q_OBJECT

public:
    explicit cBankSwitcherManagerArchiverRestorer(QObject* parent);

protected:
    void RestoreFinished() override;
};

// The "Signal Generator Manager" into "SignalGenerator/SignalGenerator.dat", followed by the 20 signal
// generator assignment flags of this unit's discovery object.
class cSignalGeneratorArchiverRestorer : public cStatusArchiverRestorer
{
    Q_OBJECT

public:
    cSignalGeneratorArchiverRestorer(QObject* parent, const QString& prefix);

protected:
    void WriteExtraLines(QTextStream& stream) override;
    void ReadExtraLines(QTextStream& stream) override;
};

// The engine's "Scene safe manager" into "SceneSafes/SceneSafes.dat".
class cSceneSafesArchiverRestorer : public cStatusArchiverRestorer
{
    Q_OBJECT

public:
    cSceneSafesArchiverRestorer(QObject* parent, const QString& prefix);
};
