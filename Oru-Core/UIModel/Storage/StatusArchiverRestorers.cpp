/*
 * Stores the whole status of one network object in a text file of the show folder and sends it
 * back on recall. Archive only posts a request and returns; the reply arrives in
 * EntrypointMessage, which writes the file and then reports completion. Restore reads the file
 * within the call and posts its bytes as one message. The state and the request number decide
 * whether a reply or the time-out ends a store, and the registry lock guards the control message
 * that both directions fill. The derived classes supply the object path and the file name; some
 * add lines of their own or a closing message.
 */
#include "Oru-Core/UIModel/Storage/StatusArchiverRestorers.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QTextStream>
#include <QTimer>

namespace
{
// Restore accepts this number only. Raising it makes it refuse the shows stored until then, unless
// Restore learns to read both layouts.
constexpr UBYTE kStatusFileVersion = 1;
constexpr int kAssignmentFlags = cStageBoxDiscoveryObjectBase::kNumberOfAssignmentFlags;

// May return null, so callers test the result before they use it.
cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}
} // namespace

// The error text is built from mFile, which must therefore stay declared before it. With the class
// name "cAudioClockSourceArchiverRestorer" it reads "cAudioClockSourceArchiverRestorer::Seek
// Failed / Incomplete."
cStatusArchiverRestorer::cStatusArchiverRestorer(QObject* parent, const char* name, const std::string& soughtPath,
                                                 sMemberFile file)
    : cArchiverRestorerSeekObjectBase(parent, name), mFile(std::move(file)),
      mSeekFailedText(mFile.mClassName[0] ? std::string(mFile.mClassName) + "::Seek Failed / Incomplete."
                                          : std::string("Seek Failed / Incomplete."))
{
    Seek(soughtPath.c_str());
}

cStatusArchiverRestorer::~cStatusArchiverRestorer() = default;

const char* cStatusArchiverRestorer::SeekFailedText() const
{
    return mSeekFailedText.c_str();
}

void cStatusArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    mArchiveComplete = false;
    mArchiveFailed = false;
    // For an object that was not found no request is posted and no timer started; the member
    // counts as complete at once.
    if (!mFound)
    {
        LOG_ERROR("%s", SeekFailedText());
        mArchiveComplete = true;
        return;
    }
    // Each request has its own number, which its timer carries along. If request 1 is answered and
    // request 2 starts soon after, the timer of 1 still fires, finds mRequest at 2 and leaves the
    // new request alone.
    const unsigned request = ++mRequest;
    {
        // Folder and state are in place before the request is posted, so a reply handled on
        // another thread finds where to write and that it is awaited.
        cRegistryLocker lock;
        mArchiveFolder = ShowArchiveFolder;
        mState = STATE_WAITING;
        mControlMessage.SetLength(0);
        PostToFoundObject(M_ALL_GET_CURRENT_STORE);
    }
    // With this object as the timer's context, Qt drops the call if the object is deleted first.
    QTimer::singleShot(GetRequestTimeoutMs(), this, [this, request] { RequestTimedOut(request); });
}

void cStatusArchiverRestorer::RequestTimedOut(unsigned request)
{
    // Archive sets the waiting state under the same lock, so it cannot do so between the test and
    // the finish below.
    cRegistryLocker lock;
    if (request != mRequest.load() || mState != STATE_WAITING)
    {
        return;
    }
    LOG_ERROR("Archive request timed out: %s", mFile.mClassName);
    FinishArchive(true);
}

void cStatusArchiverRestorer::FinishArchive(bool failed)
{
    // The order matters: the idle state comes first, so a later reply is no longer taken for the
    // awaited one. The failure flag is set before the completion flag, so whoever sees the store
    // complete reads the matching result, and both are set before the signal goes out.
    mState = STATE_IDLE;
    mArchiveFailed = failed;
    mArchiveComplete = true;
    emit ArchiveComplete();
}

void cStatusArchiverRestorer::EntrypointMessage(cKivNetMessage* message)
{
    // Only a reply that is waited for ends here. Everything else goes on to the seek object, so an
    // M_REPLY_OK in the idle state never overwrites a show file.
    switch (message->mMethod)
    {
    case M_REPLY_OK:
        if (mState == STATE_WAITING)
        {
            // The file is written before completion is reported, since completion tells others
            // that this member is done with the folder.
            WriteStatus(message);
            FinishArchive(false);
            return;
        }
        break;
    case M_REPLY_FAIL:
        if (mState == STATE_WAITING)
        {
            LOG_ERROR("Archive Failure");
            FinishArchive(false);
            return;
        }
        LOG_ERROR("M_REPLY_FAIL, in State %d", mState.load());
        break;
    default:
        break;
    }
    cSeekObject::EntrypointMessage(message);
}

void cStatusArchiverRestorer::WriteStatus(const cKivNetMessage* reply)
{
    cHeldFile file(ShowFiles::MemberFilePath(mArchiveFolder, mFile.mSubfolder, mFile.mFileName.toLatin1().constData()),
                   this);
    file.Rewrite(kStatusFileVersion, [this, reply](QTextStream& stream) {
        // Restore reads in this same order, status line first and then the extra lines; a change
        // on one side needs the same change on the other.
        stream << ShowFiles::StatusLine(reply->GetDataPointer(0), reply->GetLength()) << '\n';
        WriteExtraLines(stream);
    });
}

void cStatusArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    // The version line in the member's own file decides whether it can be read, not the version of
    // the show.
    Q_UNUSED(ShowVersion);
    {
        // The inner block ends the life of the held file before RestoreFinished runs.
        cHeldFile file(
            ShowFiles::MemberFilePath(ShowArchiveFolder, mFile.mSubfolder, mFile.mFileName.toLatin1().constData()), this);
        UBYTE version = 0;
        const bool versionRead = file.ReadVersion(version) && version == kStatusFileVersion;
        const QString line = versionRead ? file.Stream().readLine() : QString();
        // Every byte of a status line ends with a comma: a line that does not was cut short, and an object given
        // a part of its status would take it for a whole one of an older version. (An empty line is a status
        // without data.)
        if (versionRead && !line.isEmpty() && !line.endsWith(QLatin1Char(',')))
        {
            LOG_ERROR("Show file %s not read whole (its status line is cut short): nothing restored",
                      file->GetFileName().toLocal8Bit().constData());
        }
        else if (versionRead)
        {
            const std::vector<UBYTE> bytes = ShowFiles::ParseStatusLine(line);
            {
                // The lock covers both the filling and the posting, as mControlMessage is shared
                // with Archive. It is let go before the extra lines are read.
                cRegistryLocker lock;
                // The length comes first, then each byte goes to its own offset: three bytes give
                // length 3 and offsets 0 to 2. With no bytes an empty message is still posted.
                mControlMessage.SetLength(static_cast<UWORD>(bytes.size()));
                for (size_t i = 0; i < bytes.size(); ++i)
                {
                    mControlMessage.SetUBYTE(bytes[i], static_cast<SLONG>(i));
                }
                PostToFoundObject(M_ALL_SET_CURRENT_STORE);
            }
            ReadExtraLines(file.Stream());
        }
        else
        {
            LOG_ERROR("Invalid Version");
        }
    }
    RestoreFinished();
}

// The prefix goes into the sought path only; the file's place in the show folder does not depend
// on it.
cAudioClockSourceArchiverRestorer::cAudioClockSourceArchiverRestorer(QObject* parent, const QString& prefix)
    : cStatusArchiverRestorer(parent, "Audio Clock Source Archiver Restorer",
                              (prefix + QStringLiteral("Audio Clock Source")).toStdString(),
                              {"cAudioClockSourceArchiverRestorer", "AudioClockSource",
                               QStringLiteral("AudioClockSource.dat")})
{
}

// The sought name also names the file, which keeps several of these objects apart in their one
// subfolder. Renaming an object would therefore lose the link to files already stored.
cPEQAttributesArchiverRestorer::cPEQAttributesArchiverRestorer(QObject* parent, const QString& prefix,
                                                               const char* name, const char* sought)
    : cStatusArchiverRestorer(parent, name, (prefix + QLatin1String(sought)).toStdString(),
                              {"cPEQAttributesArchiverRestorer", "PEQAttributes",
                               QLatin1String(sought) + QStringLiteral(".dat")})
{
}

cBankSwitcherManagerArchiverRestorer::cBankSwitcherManagerArchiverRestorer(QObject* parent)
    : cStatusArchiverRestorer(parent, "Bank Switcher Manager Archiver Restorer", "Bank Switcher Manager",
                              {"cBankSwitcherManagerArchiverRestorer", "BankSwitcher",
                               QStringLiteral("BankSwitcher.dat")})
{
}

void cBankSwitcherManagerArchiverRestorer::RestoreFinished()
{
    // The control message may still hold the status bytes that Restore sent, so it is emptied
    // before it is used again for this bare trigger.
    cRegistryLocker lock;
    mControlMessage.SetLength(0);
    PostToFoundObject(static_cast<UWORD>(PARAMETER_BASE + 8));
}

cSignalGeneratorArchiverRestorer::cSignalGeneratorArchiverRestorer(QObject* parent, const QString& prefix)
    : cStatusArchiverRestorer(parent, "Signal Generator Archiver Restorer",
                              (prefix + QStringLiteral("Signal Generator Manager")).toStdString(),
                              {"cSignalGeneratorArchiverRestorer", "SignalGenerator",
                               QStringLiteral("SignalGenerator.dat")})
{
}

void cSignalGeneratorArchiverRestorer::WriteExtraLines(QTextStream& stream)
{
    // Without a discovery object every flag is written as false, so the file keeps its full number
    // of lines.
    cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    for (int n = 0; n < kAssignmentFlags; ++n)
    {
        stream << ShowFiles::BoolText(discovery && discovery->GetSignalGeneratorFlag(n)) << '\n';
    }
}

void cSignalGeneratorArchiverRestorer::ReadExtraLines(QTextStream& stream)
{
    // All lines are read before the lock is taken, so no file access holds up the dispatch thread.
    // Without a discovery object the values are dropped.
    bool flags[kAssignmentFlags];
    for (bool& on : flags)
    {
        on = ShowFiles::ReadBoolLine(stream);
    }
    // One taking of the registry for all of them: during a recall the dispatch thread is busy with its messages.
    if (cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery())
    {
        cRegistryLocker lock;
        for (int n = 0; n < kAssignmentFlags; ++n)
        {
            discovery->SetSignalGeneratorFlag(n, flags[n]);
        }
    }
}

cSceneSafesArchiverRestorer::cSceneSafesArchiverRestorer(QObject* parent, const QString& prefix)
    : cStatusArchiverRestorer(parent, "Scene Safe Archiver Restorer",
                              (prefix + QStringLiteral("Scene safe manager")).toStdString(),
                              {"", "SceneSafes", QStringLiteral("SceneSafes.dat")})
{
}
