/*
 * Keeps a fixed list of names in memory and mirrors it to one text file: a version line, then one
 * name per line. The list is filled with blanks first and then overlaid with what the file holds,
 * so its length stays at kNames and a check against kNames is enough for an index. File objects
 * come from the file manager through GetFile and go back to it in ReadFile and WriteFile.
 * mFileKept links the two: a console file read in part sets it, which holds back the destructor's
 * write, and a changed name or a show recall clears it.
 */
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Model/LazyInstance.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QFile>
#include <mutex>
#include <QTextStream>

namespace
{
tLazyInstance<cQuickNameManager> gInstance;
} // namespace

cQuickNameManager* cQuickNameManager::Instance()
{
    return gInstance.Get([] { return new cQuickNameManager; });
}

void cQuickNameManager::DestroyInstance()
{
    // Deleting the object runs its destructor, so this call can still write the names file.
    delete gInstance.Take();
}

cQuickNameManager::cQuickNameManager()
{
    // ReadFile compares and assigns by index, so the blanks must be in place before it runs.
    for (int i = 0; i < kNames; ++i)
    {
        mNames.append(QString());
    }
    StoredFiles::RemoveLeftovers(GetQuickNameDirectory() + QLatin1String(kChannelQuickNameFileName));
    if (cFile* file = GetFile(QUICK_NAME_CHANNEL, GetQuickNameDirectory()))
    {
        ReadFile(QUICK_NAME_CHANNEL, file);
    }
}

cQuickNameManager::~cQuickNameManager()
{
    if (!mFileKept)
    {
        WriteFile(QUICK_NAME_CHANNEL);
    }
}

QString cQuickNameManager::GetQuickNameAtIndex(eQuickNameType type, UWORD index) const
{
    if (index >= kNames)
    {
        LOG_ERROR("Invalid quick name index");
        return QString();
    }
    return type == QUICK_NAME_CHANNEL ? mNames[index] : QString();
}

void cQuickNameManager::SetQuickNameAtIndex(eQuickNameType type, const QString& name, UWORD index)
{
    if (index >= kNames)
    {
        LOG_ERROR("Invalid quick name index");
        return;
    }
    // An unchanged name returns before mFileKept is cleared, so entering the same text again
    // neither rewrites a kept file nor signals the screens.
    if (type != QUICK_NAME_CHANNEL || mNames[index] == name)
    {
        return;
    }
    mNames[index] = name;
    mFileKept = false;
    WriteFile(type);
    emit QuickNamesChanged(type);
}

QStringList cQuickNameManager::GetQuickNames(eQuickNameType type) const
{
    return type == QUICK_NAME_CHANNEL ? mNames : QStringList();
}

cFile* cQuickNameManager::GetFile(eQuickNameType type, const QString& folder)
{
    if (type != QUICK_NAME_CHANNEL)
    {
        LOG_ERROR("Unknown Quick Name type");
        return nullptr;
    }
    QString path = folder;
    // QDir::absolutePath, which a recall passes in, normally has no slash at its end.
    if (!path.endsWith(QLatin1Char('/')))
    {
        path += QLatin1Char('/');
    }
    cFile* file = cFileManager::Instance()->GetFile(sFileDef{path + QLatin1String(kChannelQuickNameFileName), false}, this);
    if (!file)
    {
        LOG_ERROR("Could not get file");
    }
    return file;
}

// Collects the lines and a problem text first, releases the file, then applies the names and
// reports. With 12 whole lines, entries 0 to 11 are replaced, 12 to 14 keep what they held, and
// the problem reads "12 names where 15 belong". A wrong version yields no lines, so no name
// changes.
void cQuickNameManager::ReadFile(eQuickNameType type, cFile* file)
{
    if (!file)
    {
        LOG_ERROR("Couldn't get QuickNames file");
        WriteFile(type);
        return;
    }
    // Taken now, because the file object must not be used once it has been released below.
    const QString path = file->GetFileName();
    const bool own = path == GetQuickNameDirectory() + QLatin1String(kChannelQuickNameFileName);
    // A new file (made empty by the file manager) is not a file read in part.
    const bool fresh = file->GetSize() == 0;
    QStringList lines;
    QString problem;
    UBYTE version = 0;
    if (!fresh && !file->ReadVersion(version))
    {
        problem = QStringLiteral("no version line");
    }
    else if (!fresh && version != kVersion)
    {
        problem = QStringLiteral("version %1").arg(version);
    }
    else if (!fresh)
    {
        bool ended = true;
        lines = file->ReadRemainingLines(&ended);
        if (!ended)
        {
            // The last name may be cut short: it is not taken.
            lines.removeLast();
            problem = QStringLiteral("its last line has no line end");
        }
        else if (lines.size() != kNames)
        {
            problem = QStringLiteral("%1 names where %2 belong").arg(lines.size()).arg(kNames);
        }
        // A longer list would index past mNames in the loop below: 17 lines are cut to 15, while
        // the problem text already holds the count of 17.
        while (lines.size() > kNames)
        {
            lines.removeLast();
        }
    }
    cFileManager::Instance()->ReleaseFile(file, this);
    bool changed = false;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i] != mNames[i])
        {
            mNames[i] = lines[i];
            changed = true;
        }
    }
    if (changed)
    {
        emit QuickNamesChanged(type);
    }
    if (problem.isEmpty())
    {
        // An empty file has no problem text and ends here. WriteFile works on the console's
        // folder, so an empty file in a show folder leads to the console's file being written with
        // the names in memory.
        if (fresh)
        {
            WriteFile(type);
        }
        return;
    }
    const QString taken = QStringLiteral("%1 names read").arg(lines.size());
    if (own)
    {
        // Written again only when a name changes.
        StoredFiles::KeepUnreadAndReport(path, "Quick name", problem, taken);
        mFileKept = true;
        return;
    }
    // A show's file is only logged and does not set mFileKept, as the console's file is not the
    // one in doubt.
    LOG_ERROR("Quick name file %s not read whole (%s): %s", path.toLocal8Bit().constData(),
              problem.toLocal8Bit().constData(), taken.toLocal8Bit().constData());
}

void cQuickNameManager::WriteFile(eQuickNameType type)
{
    cFile* file = GetFile(type, GetQuickNameDirectory());
    if (!file)
    {
        return;
    }
    file->Rewrite(kVersion, [this](QTextStream& stream) {
        for (const QString& name : qAsConst(mNames))
        {
            stream << name << '\n';
        }
    });
    cFileManager::Instance()->ReleaseFile(file, this);
}

void cQuickNameManager::RestoreFromDirectory(const QDir& folder)
{
    if (cFile* file = GetFile(QUICK_NAME_CHANNEL, folder.absolutePath()))
    {
        ReadFile(QUICK_NAME_CHANNEL, file);
    }
    // The console's file is to hold the recalled names even if it was kept at start-up. When the
    // show gives no names, the ones already in memory are written.
    mFileKept = false;
    WriteFile(QUICK_NAME_CHANNEL);
}

cQuickNameArchiverRestorer::cQuickNameArchiverRestorer(QObject* parent) : cArchiverRestorerBase(parent)
{
}

void cQuickNameArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    const QString folder = ShowArchiveFolder.absoluteFilePath(QStringLiteral("QuickName"));
    QDir().mkpath(folder);
    // The file on disk is archived, not mNames; a changed name is written at once by its setter,
    // so no write is needed first.
    ShowFiles::LinkOrCopy(GetQuickNameDirectory() + QLatin1String(kChannelQuickNameFileName),
                          folder + QLatin1Char('/') + QLatin1String(kChannelQuickNameFileName));
}

void cQuickNameArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    cQuickNameManager::Instance()->RestoreFromDirectory(
        QDir(ShowArchiveFolder.absoluteFilePath(QStringLiteral("QuickName"))));
}
