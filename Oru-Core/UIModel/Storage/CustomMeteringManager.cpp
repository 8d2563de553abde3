/*
 * Keeps one grid of channel-strip rows in step between memory, a text file, network listeners and
 * a recalled show. Changes arrive from SaveState, from a received message or from ReadFromFile;
 * they replace mRows under mMutex, and the signal goes out after the mutex is released. Saved and
 * received views also go to the listeners. The file is written in the background, each write
 * having a number, and a show recall ends once Written() has reached the number noted for it. A
 * recall needs ShowRecallStarting first; after that the folder and the settled configuration may
 * come in either order.
 */
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QFile>
#include <QMutexLocker>

namespace
{
const char kVersionStart[] = "{START_Kiv_VERSION}";
const char kVersionEnd[] = "{END_Kiv_VERSION}";
constexpr UWORD M_VIEW = 0x1000;

QByteArray VersionLine(int version)
{
    // For version 1 this gives "{START_Kiv_VERSION}1{END_Kiv_VERSION}" and a newline, the form
    // that VersionOf takes apart.
    return QByteArray(kVersionStart) + QByteArray::number(version) + kVersionEnd + "\n";
}

// The version of a version line, or -1.
int VersionOf(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith(kVersionStart) || !trimmed.endsWith(kVersionEnd))
    {
        return -1;
    }
    bool ok = false;
    // sizeof counts the closing zero of each literal, hence the - 1. The marks are 19 and 17
    // characters long, so a line of 37 characters leaves mid(19, 1), the single digit between
    // them.
    const int version = trimmed.mid(static_cast<int>(sizeof kVersionStart - 1),
                                    trimmed.size() - static_cast<int>(sizeof kVersionStart - 1) -
                                        static_cast<int>(sizeof kVersionEnd - 1))
                            .toInt(&ok);
    return ok ? version : -1;
}

// The entries of one row; *whole is cleared when an entry is no type and number.
QList<sChannelStripKey> ReadRowIn(const QByteArray& line, bool* whole)
{
    QList<sChannelStripKey> row;
    for (const QByteArray& part : line.split(';'))
    {
        // Every entry is closed by a semicolon, so "1,2;3,4;" splits into "1,2", "3,4" and an
        // empty part that is no error. An empty line gives an empty row in the same way.
        if (part.isEmpty())
        {
            continue;
        }
        const QList<QByteArray> fields = part.split(',');
        bool typeOk = false;
        bool numberOk = false;
        // With any other number of fields both flags stay false, so the entry is refused below and
        // fields[1] is never reached on a shorter list.
        const int type = fields.size() == 2 ? fields[0].trimmed().toInt(&typeOk) : 0;
        const int number = fields.size() == 2 ? fields[1].trimmed().toInt(&numberOk) : 0;
        if (!typeOk || !numberOk)
        {
            LOG_ERROR("Invalid channel (%s) from file", part.constData());
            *whole = false;
            // Only the bad entry is dropped; the rest of the row is still read, and the cleared
            // flag tells ParseFile about the loss.
            continue;
        }
        sChannelStripKey key;
        key.mType = static_cast<eChannelStripType>(type);
        key.mNumber = static_cast<UBYTE>(number);
        row.append(key);
    }
    return row;
}
} // namespace

cCustomMeteringManager::cCustomMeteringManager(const char* name, UBYTE index, QObject* parent)
    : QObject(parent)
    , cNetObject(name, 1)
    , mIndex(index)
    , mWriter(GetMeteringViewsDirectory() + FileName(index), [this] {
        // Posted by name, so that nothing of ours crosses the threads with the call.
        QMetaObject::invokeMethod(this, "OwnFileWritten", Qt::QueuedConnection);
    })
{
    qRegisterMetaType<tMeteringViewRows>("tMeteringViewRows");
    // The owner (the user-interface holder) connects MixerConfigurationChanged to its configuration signal.
    ReadFromFile(OwnFilePath());
}

cCustomMeteringManager::~cCustomMeteringManager()
{
    Unregister();
    // The queued view reaches the file before the manager goes, and no write posts to it afterwards.
    mWriter.Finish();
}

QByteArray cCustomMeteringManager::NameOf(UBYTE index)
{
    return QByteArray(kNamePrefix) + QByteArray::number(index);
}

QString cCustomMeteringManager::FileName(UBYTE index)
{
    // File names count from 1 while NameOf counts from 0: index 2 is "Custom3.dat" but ends in
    // "Name 2" on the network.
    return QStringLiteral("Custom%1.dat").arg(index + 1);
}

QString cCustomMeteringManager::OwnFilePath() const
{
    return GetMeteringViewsDirectory() + FileName(mIndex);
}

// Only a missing or different version line makes this false. A bad entry or an unended last line
// still gives true with the readable rows, so a caller that cares about losses must look at
// *problem too.
bool cCustomMeteringManager::ParseFile(const QByteArray& text, tMeteringViewRows* rows, QString* problem)
{
    rows->clear();
    QString found;
    QList<QByteArray> lines = text.split('\n');
    // A final newline ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
    {
        lines.removeLast();
    }
    else if (!text.isEmpty())
    {
        // The unended line is still read as a row. A text cut inside a number can look valid
        // ("3,12;" cut to "3,1"), so the missing newline may be the only sign of the loss.
        found = QStringLiteral("its last line has no line end");
    }
    if (lines.isEmpty() || VersionOf(lines.first()) != kVersion)
    {
        if (problem)
        {
            *problem = QStringLiteral("no version line %1").arg(kVersion);
        }
        return false;
    }
    for (int i = 1; i < lines.size(); ++i)
    {
        QByteArray line = lines[i];
        // Without this, "1,2;\r" would split into "1,2" and "\r", and the second part would be
        // refused as an entry.
        if (line.endsWith('\r'))
        {
            line.chop(1);
        }
        bool whole = true;
        rows->append(ReadRowIn(line, &whole));
        if (!whole && found.isEmpty())
        {
            // lines[0] is the version line, so i + 1 is the line number counted from 1. The first
            // problem found is the one kept.
            found = QStringLiteral("line %1 holds an entry that is no channel").arg(i + 1);
        }
    }
    if (problem)
    {
        *problem = found;
    }
    return true;
}

// The counterpart of ParseFile. A row with strips 1,2 and 3,4 followed by an empty row becomes
// "1,2;3,4;" and then a bare newline, so empty rows survive being written and read again.
QByteArray cCustomMeteringManager::ComposeFile(const tMeteringViewRows& rows)
{
    QByteArray text = VersionLine(kVersion);
    for (const QList<sChannelStripKey>& row : rows)
    {
        for (const sChannelStripKey& key : row)
        {
            text += QByteArray::number(static_cast<int>(key.mType)) + "," + QByteArray::number(key.mNumber) + ";";
        }
        text += "\n";
    }
    return text;
}

bool cCustomMeteringManager::ParseMessage(const cKivNetMessage& message, tMeteringViewRows* rows)
{
    rows->clear();
    cStatusReader reader(message);
    const UWORD rowCount = reader.Word();
    // Rows are gathered here and handed over only at the end, so a refused message leaves *rows
    // empty rather than half filled.
    tMeteringViewRows read;
    for (UWORD r = 0; r < rowCount && reader.Ok(); ++r)
    {
        const UWORD strips = reader.Word();
        // The bytes of the whole row are checked before the first strip is read, so a large count
        // in a short message starts no long loop.
        if (!reader.Has(3u * strips))
        {
            break;
        }
        QList<sChannelStripKey> row;
        for (UWORD s = 0; s < strips; ++s)
        {
            sChannelStripKey key;
            key.mType = static_cast<eChannelStripType>(reader.SignedWord());
            key.mNumber = reader.Byte();
            row.append(key);
        }
        read.append(row);
    }
    // The break above leaves fewer rows than announced, which the size comparison catches whatever
    // the reader itself reports.
    if (!reader.Ok() || read.size() != rowCount)
    {
        LOG_ERROR("Metering view message of %d bytes is shorter than its counts", message.GetLength());
        return false;
    }
    *rows = read;
    return true;
}

void cCustomMeteringManager::ComposeMessage(const tMeteringViewRows& rows, cKivNetMessage& message)
{
    // The length must match what is written below: 2 bytes for the row count, then 2 per row and 3
    // per strip. Two rows with 2 and 0 strips take 2 + (2 + 6) + 2 = 12 bytes.
    int length = 2;
    for (const QList<sChannelStripKey>& row : rows)
    {
        length += 2 + 3 * row.size();
    }
    cStatusWriter writer(message, static_cast<UWORD>(length));
    writer.Word(static_cast<UWORD>(rows.size()));
    for (const QList<sChannelStripKey>& row : rows)
    {
        writer.Word(static_cast<UWORD>(row.size()));
        for (const sChannelStripKey& key : row)
        {
            writer.SignedWord(static_cast<SWORD>(key.mType));
            writer.Byte(key.mNumber);
        }
    }
}

// Two things decide what happens after reading: whether the path is the own file, and whether a
// problem was named. An own file that reads whole is not written again, a missing one is created,
// one with a problem is kept, and another file's rows always go into the own file.
void cCustomMeteringManager::ReadFromFile(const QString& path)
{
    tMeteringViewRows rows;
    bool failed = false;
    QString problem;
    QFile file(path);
    QByteArray onItsWay;
    const bool own = path == OwnFilePath();
    if (own && mWriter.Pending(&onItsWay))
    {
        // The file is still being written: the view on its way to it is the file's content.
        failed = !ParseFile(onItsWay, &rows);
    }
    else if (!file.exists() && path == OwnFilePath())
    {
        // A new console has no views yet: its first start, no fault.
        LOG_EVENT("No CustomMetering file Custom%d.dat: a first start, the view begins with one empty row",
                  mIndex + 1);
        failed = true;
    }
    else if (!file.exists())
    {
        LOG_ERROR("Couldn't get CustomMetering file");
        failed = true;
    }
    else if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumFileSize)
    {
        LOG_ERROR("Could not get file");
        failed = true;
        // An open file here means that the size was the reason. Naming it as a problem makes an
        // oversized own file one that is kept, not replaced.
        if (file.isOpen())
        {
            problem = QStringLiteral("larger than %1 bytes").arg(kMaximumFileSize);
        }
    }
    else if (!ParseFile(file.read(kMaximumFileSize), &rows, &problem))
    {
        failed = true;
    }
    file.close();
    // A failed read, or a file with nothing but its version line, still yields one empty row for
    // the screens to show.
    if (rows.isEmpty())
    {
        rows.append(QList<sChannelStripKey>());
    }
    const QString taken = QStringLiteral("%1 rows read").arg(failed ? 0 : rows.size());
    // mFileKept limits the report to the first time; later configuration changes read the same
    // file again without keeping and reporting it anew.
    if (!problem.isEmpty() && own && !mFileKept)
    {
        StoredFiles::KeepUnreadAndReport(path, "Metering view", problem, taken);
    }
    else if (!problem.isEmpty() && !own)
    {
        LOG_ERROR("Metering view file %s not read whole (%s): %s", path.toLocal8Bit().constData(),
                  problem.toLocal8Bit().constData(), taken.toLocal8Bit().constData());
    }
    // Taken only after the disk has been read, so callers of GetRows do not wait for the file.
    QMutexLocker lock(&mMutex);
    mRows = rows;
    if (own && (mFileKept || !problem.isEmpty()))
    {
        // Kept as it is until the view changes.
        mFileKept = true;
    }
    else if (!own || failed)
    {
        WriteOwnFile(rows);
    }
    // Released before the signal, because a directly connected slot may call GetRows, and QMutex
    // is not recursive by default: locking it twice in one thread would hang.
    lock.unlock();
    emit SavedStateHasChanged(rows);
}

void cCustomMeteringManager::WriteOwnFile(const tMeteringViewRows& rows)
{
    // The queued text replaces the file, so from here on there is no unread content left to keep.
    mFileKept = false;
    mLastQueuedWrite = mWriter.Write(ComposeFile(rows));
}

void cCustomMeteringManager::OwnFileWritten()
{
    mWriter.HandOver().Acquire();
    EndShowRecallOnceWritten();
}

// Called after each finished write and also straight from RestoreFromShow. The direct call matters
// when the noted write was finished earlier, since no further notice would come for it. With
// mShowViewWrite at 7, Written() at 6 keeps waiting and 7 ends the recall.
void cCustomMeteringManager::EndShowRecallOnceWritten()
{
    if (!mAwaitingShowView || mWriter.Written() < mShowViewWrite)
    {
        return;
    }
    // Both flags are cleared before the signal, so a slot that asks IsShowRecallPending or starts
    // another recall finds this one ended.
    mAwaitingShowView = false;
    mShowRecallPending = false;
    emit ShowRecalled();
}

void cCustomMeteringManager::ReplaceRows(const tMeteringViewRows& rows)
{
    {
        // The rows change and the write is queued under one lock, so with two threads the last
        // view queued is also the one in mRows.
        QMutexLocker lock(&mMutex);
        mRows = rows;
        WriteOwnFile(rows);
    }
    emit SavedStateHasChanged(rows);
}

tMeteringViewRows cCustomMeteringManager::GetRows() const
{
    QMutexLocker lock(&mMutex);
    return mRows;
}

void cCustomMeteringManager::SaveState(tMeteringViewRows rows)
{
    // Done before the registry is locked, so the slots of SavedStateHasChanged do not run under
    // that lock because of this call.
    ReplaceRows(rows);
    cRegistryLocker lock;
    ComposeMessage(rows, mViewMessage);
    mViewMessage.mMethod = M_VIEW;
    mViewMessage.mSource = GetHandle();
    mViewMessage.mConnectionId = 0xFFFF;
    InformListeners(&mViewMessage);
}

void cCustomMeteringManager::MixerConfigurationChanged()
{
    if (mShowRecallPending && mAwaitingShowView)
    {
        // The show's view is taken over and on its way to the file.
        return;
    }
    if (mShowRecallPending)
    {
        // During a recall this call is the sign that the configuration has settled; the own file
        // is not read, as the show's view is about to replace it.
        mMixerConfigurationSettled = true;
        RestoreFromShow();
        return;
    }
    ReadFromFile(OwnFilePath());
}

// Clears what an earlier recall left, above all its folder, so that RestoreFromShow cannot go on
// with the former show. When the configuration does not differ there is no change to wait for, and
// the folder alone is enough.
void cCustomMeteringManager::ShowRecallStarting(bool mixerConfigurationDiffers)
{
    mShowRecallPending = true;
    mMixerConfigurationSettled = !mixerConfigurationDiffers;
    mShowFolderSet = false;
    mAwaitingShowView = false;
}

void cCustomMeteringManager::RestoreFromShowFolder(const QDir& folder)
{
    mShowFolder = folder;
    mShowFolderSet = true;
    RestoreFromShow();
}

void cCustomMeteringManager::RestoreFromShow()
{
    if (!mShowRecallPending)
    {
        LOG_ERROR("RestoreFromShow called when no show recalling");
        return;
    }
    // Whichever of folder and configuration comes first returns here; the second one passes.
    // mAwaitingShowView stops a repeated call from reading the show's file twice.
    if (!mShowFolderSet || !mMixerConfigurationSettled || mAwaitingShowView)
    {
        return;
    }
    const QString path = mShowFolder.absolutePath() + QLatin1Char('/') + FileName(mIndex);
    if (QFile::exists(path))
    {
        ReadFromFile(path);
    }
    else
    {
        LOG_ERROR("Could not get file");
    }
    // The recall ends once the file holds what was queued for it by now (the show's view, or an older one when
    // the show had none).
    {
        // Other threads may queue writes meanwhile. That only raises the number, so the recall may
        // end later but not before the show's view is written.
        QMutexLocker lock(&mMutex);
        mShowViewWrite = mLastQueuedWrite;
    }
    mAwaitingShowView = true;
    EndShowRecallOnceWritten();
}

void cCustomMeteringManager::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_VIEW)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    tMeteringViewRows rows;
    if (!ParseMessage(*message, &rows))
    {
        // A refused message changes no rows and is not passed on to the listeners.
        return;
    }
    ReplaceRows(rows);
    InformListeners(message);
}

void cCustomMeteringManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != M_VIEW)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    // GetRows hands out a copy taken under the mutex, so the message is composed without holding
    // it.
    ComposeMessage(GetRows(), mControlMessage);
    SendControlMessage(connectionId, handle, method, mControlMessage.GetLength());
}
