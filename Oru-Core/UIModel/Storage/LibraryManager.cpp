/*
 * Keeps the libraries of each location in a list and mirrors that list in one text file. Loading
 * runs from LoadLibraryFile through AddLibrariesFromFile into the list; a change goes the other
 * way, first into the list, then through UpdateLibraryFile to the file, then as an event for the
 * peers and a signal for the screens. The list has to be changed first, because the file is
 * written from it as a whole. Files come from cFileManager and are held until the destructor or
 * the removal of the stick gives them back.
 */
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

// Methods that hold this lock call others that take it again on the same thread, so both locks are
// entered repeatedly. The destructor releases them in reverse order, once per entry.
cLibraryManager::cLock::cLock(cLibraryManager* manager) : mManager(manager)
{
    LockRegistry();
    mManager->mMutex.lock();
}

cLibraryManager::cLock::~cLock()
{
    mManager->mMutex.unlock();
    UnlockRegistry();
}

cLibraryManager::cLibraryManager() : cSeekObject(kObjectName, kParameters, true, 0)
{
    cFileManager* files = cFileManager::Instance();
    connect(files, &cFileManager::USBHotplugChanged, this, &cLibraryManager::USBHotplugChanged);
    cLock lock(this);
    // What a store cut short left beside the files (their whole-file replacements' temporary files) goes first.
    for (int location = 0; location < kLocations; ++location)
    {
        // Without a stick there is no root folder to build a valid path from, so its location is
        // passed over here and its entry in mFiles stays null below.
        if (location != LIBRARY_LOCATION_USB || files->IsUSBPresent())
        {
            StoredFiles::RemoveLeftovers(LocationFilePath(static_cast<eLibraryLocation>(location)));
        }
    }
    mFiles[LIBRARY_LOCATION_FACTORY] = files->GetFile(sFileDef{GetFactoryLibrariesDirectory(), false}, this);
    mFiles[LIBRARY_LOCATION_USER] = files->GetFile(sFileDef{GetUserLibrariesDirectory(), false}, this);
    if (files->IsUSBPresent())
    {
        mFiles[LIBRARY_LOCATION_USB] = files->GetFile(sFileDef{LocationFilePath(LIBRARY_LOCATION_USB), false}, this);
    }
    for (int location = 0; location < kLocations; ++location)
    {
        if (mFiles[location] && mFiles[location]->Existed())
        {
            LoadLibraryFile(mFiles[location], static_cast<eLibraryLocation>(location));
        }
        mDirty[location] = false;
    }
}

// Giving a file back also stores what was written to it since its last store, so no separate save
// is needed here.
cLibraryManager::~cLibraryManager()
{
    Unregister();
    for (cFile*& file : mFiles)
    {
        if (file)
        {
            cFileManager::Instance()->ReleaseFile(file, this);
            file = nullptr;
        }
    }
}

// The results are used as paths of files, not of folders. For the stick the two parts are simply
// joined, which relies on the root path ending with "/". That path can change with SetUSBPaths, so
// it is asked for anew on each call.
QString cLibraryManager::LocationFilePath(eLibraryLocation location) const
{
    switch (location)
    {
    case LIBRARY_LOCATION_FACTORY:
        return GetFactoryLibrariesDirectory();
    case LIBRARY_LOCATION_USER:
        return GetUserLibrariesDirectory();
    case LIBRARY_LOCATION_USB:
        return cFileManager::Instance()->GetUSBRootPath() + GetLibrariesDirectory();
    default:
        return QString();
    }
}

// Gives null for a location past the last one; callers test for that instead of checking the range
// themselves.
QList<sLibrary>* cLibraryManager::List(eLibraryLocation location)
{
    return location < kLocations ? &mLibraries[location] : nullptr;
}

// Takes no lock, so the caller must hold it. The pointer leads into the list and is good only
// until that list is changed, which is why public methods hand out copies.
sLibrary* cLibraryManager::Find(const sLibraryKey& key)
{
    QList<sLibrary>* list = List(key.mLocation);
    if (!list)
    {
        return nullptr;
    }
    auto found = std::find_if(list->begin(), list->end(), [&key](const sLibrary& library) { return library.mKey == key; });
    return found == list->end() ? nullptr : &*found;
}

bool cLibraryManager::Remove(const sLibraryKey& key)
{
    QList<sLibrary>* list = List(key.mLocation);
    if (!list)
    {
        return false;
    }
    for (int i = 0; i < list->size(); ++i)
    {
        if ((*list)[i].mKey == key)
        {
            list->removeAt(i);
            return true;
        }
    }
    return false;
}

void cLibraryManager::LogKey(const char* text, const sLibraryKey& key)
{
    LOG_ERROR("%s Name: \"%s\"  Loc: %d  Type: \"%s\"", text, key.mName.toLocal8Bit().constData(),
              static_cast<int>(key.mLocation), key.mType.toLocal8Bit().constData());
}

// With a null copy this is a plain test for existence. When the key is not found, copy is left as
// it was.
bool cLibraryManager::FindLibrary(const sLibraryKey& key, sLibrary* copy)
{
    cLock lock(this);
    const sLibrary* library = Find(key);
    if (library && copy)
    {
        *copy = *library;
    }
    return library != nullptr;
}

bool cLibraryManager::IsLibraryUnique(const sLibraryKey& key)
{
    cLock lock(this);
    return Find(key) == nullptr;
}

// Changes the list in memory only. The caller has to see to the file, the peers and the signal,
// which lets a load add many libraries without rewriting the file for each.
bool cLibraryManager::AddLibraryToList(const sLibrary& library)
{
    cLock lock(this);
    QList<sLibrary>* list = List(library.mKey.mLocation);
    if (!list || Find(library.mKey))
    {
        return false;
    }
    list->append(library);
    return true;
}

// Matches are appended, so keys already in the caller's list stay there.
void cLibraryManager::GetLibraryKeys(QList<sLibraryKey>& keys, eLibraryLocation location, const QString& type)
{
    cLock lock(this);
    if (const QList<sLibrary>* list = List(location))
    {
        for (const sLibrary& library : *list)
        {
            if (library.mKey.mType == type)
            {
                keys.append(library.mKey);
            }
        }
    }
}

void cLibraryManager::GetAllLibraryKeys(QList<sLibraryKey>& keys, eLibraryLocation location)
{
    cLock lock(this);
    if (const QList<sLibrary>* list = List(location))
    {
        for (const sLibrary& library : *list)
        {
            keys.append(library.mKey);
        }
    }
}

tLibraryData cLibraryManager::GetCopyOfLibraryDataList(const sLibraryKey& key)
{
    cLock lock(this);
    if (const sLibrary* library = Find(key))
    {
        return library->mData;
    }
    LogKey("Library not found.", key);
    return tLibraryData();
}

bool cLibraryManager::CanStoreLibrary()
{
    cLock lock(this);
    // With 249 user libraries there is room for one more; with 250 the answer is false.
    return mLibraries[LIBRARY_LOCATION_USER].size() < kMaximumUserLibraries;
}

// Returns 0 when renamed, 1 when the new key is already taken and 2 when the library does not
// exist. Renaming a library to the name it already has finds the library itself and gives 1.
UBYTE cLibraryManager::RenameLibrary(const sLibraryKey& key, const QString& newName)
{
    cLock lock(this);
    sLibrary* library = Find(key);
    if (!library)
    {
        return 2;
    }
    const sLibraryKey newKey(newName, key.mLocation, key.mType);
    if (Find(newKey))
    {
        return 1;
    }
    library->mKey = newKey;
    UpdateLibraryFile(key.mLocation);
    AddRenameEvent(key, newKey);
    Changed(key.mLocation);
    return 0;
}

// The copy keeps name and type and changes only the location, so copying a library to where it
// already is ends in LIBRARY_EXISTS. A destination without a list gives the same result.
cLibraryManager::eLibraryCopyResult cLibraryManager::CopyLibrary(const sLibraryKey& key, eLibraryLocation destination)
{
    cLock lock(this);
    const sLibrary* library = Find(key);
    if (!library)
    {
        LogKey("Library not found.", key);
        return LIBRARY_NOT_FOUND;
    }
    sLibrary copy;
    copy.mKey = sLibraryKey(key.mName, destination, key.mType);
    copy.mData = library->mData;
    QList<sLibrary>* list = List(destination);
    if (!list || Find(copy.mKey))
    {
        return LIBRARY_EXISTS;
    }
    list->append(copy);
    UpdateLibraryFile(destination);
    if (destination == LIBRARY_LOCATION_USER)
    {
        AddUpdateEvent(copy.mKey);
    }
    else if (destination == LIBRARY_LOCATION_USB)
    {
        SyncDisk();
    }
    // The signal is emitted with the locks held. Slots called directly may use this manager again,
    // because its mutex is recursive, but they keep other threads waiting until they return.
    Changed(destination);
    return LIBRARY_COPIED;
}

void cLibraryManager::DeleteLibrary(const sLibraryKey& key)
{
    cLock lock(this);
    if (!Remove(key))
    {
        LogKey("Library not found.", key);
        return;
    }
    LibraryRemoved(key);
}

// Expects the library to be out of the list already and the lock to be held: the file is rewritten
// from what the list still contains.
void cLibraryManager::LibraryRemoved(const sLibraryKey& key)
{
    UpdateLibraryFile(key.mLocation);
    if (key.mLocation == LIBRARY_LOCATION_USER)
    {
        AddDeleteEvent(key);
    }
    else if (key.mLocation == LIBRARY_LOCATION_USB)
    {
        SyncDisk();
    }
    Changed(key.mLocation);
}

// Empties the memory only. The file keeps its libraries until UpdateLibraryFile runs, so the
// stick's list can be cleared when the stick goes without touching its file.
void cLibraryManager::ClearLibraries(eLibraryLocation location)
{
    cLock lock(this);
    if (QList<sLibrary>* list = List(location))
    {
        list->clear();
    }
}

// Rewrites the whole file from the list; an empty list leaves just the version line. A location
// without an open file, such as an absent stick, is skipped.
void cLibraryManager::UpdateLibraryFile(eLibraryLocation location)
{
    cLock lock(this);
    QList<sLibrary>* list = List(location);
    cFile* file = list ? mFiles[location] : nullptr;
    if (!file)
    {
        return;
    }
    file->WriteVersion(kFileVersion);
    QTextStream& stream = *file->GetTextStream();
    for (const sLibrary& library : qAsConst(*list))
    {
        library.Serialize(stream);
    }
    // The text must reach the content before the cut, since Truncate cuts at the current position.
    // If 900 bytes shrink to 600, the cut at 600 drops the last 300 bytes of the old text, which
    // would otherwise be read as libraries again.
    file->Flush();
    file->Truncate();
    file->Flush();
}

QString cLibraryManager::sFileRead::TakenText() const
{
    QString text = QStringLiteral("%1 libraries read").arg(mTaken);
    if (!mCutLibrary.isEmpty())
    {
        text += QStringLiteral(", \"%1\" left out").arg(mCutLibrary);
    }
    return text;
}

// Adds to what the location already holds, so a caller that wants to replace its libraries clears
// it first. A bad, cut or duplicate library is left out and reading goes on with the next
// "[Library]" line.
cLibraryManager::sFileRead cLibraryManager::AddLibrariesFromFile(cFile* file, eLibraryLocation location)
{
    cLock lock(this);
    sFileRead read;
    if (!file || !List(location))
    {
        return read;
    }
    // Where the stream stands: behind the version line, or at the start of a show's file (whose version line is
    // then passed over like any line that is no library's).
    const QByteArray& content = file->GetContent();
    qint64 start = file->GetTextStream()->pos();
    if (start == 0 && content.startsWith(cFile::kVersionStart))
    {
        // For a version line with a one-digit number the line end is at index 37 (19 + 1 + 17
        // bytes before it), so start becomes 38. Without any line end indexOf gives -1 and start
        // stays 0.
        start = content.indexOf('\n') + 1;
    }
    QTextStream& stream = *file->GetTextStream();
    QList<sLibrary> taken;
    bool twice = false;
    while (!stream.atEnd())
    {
        if (stream.readLine() != QLatin1String("[Library]"))
        {
            continue;
        }
        sLibrary library;
        library.mKey = sLibraryKey(QStringLiteral("NoNameSetYet"), location, QStringLiteral("InvalidType"));
        bool closed = false;
        if (!library.Deserialize(stream, &closed))
        {
            LOG_ERROR("Error DeSerializing Library");
            continue;
        }
        if (!closed)
        {
            // The file ends inside the library: what it holds of it is a part only, and is not taken.
            read.mCutLibrary = library.mKey.mName;
            continue;
        }
        // The location being loaded decides, whatever Deserialize left in the key. A user library
        // file from a show or a stick thus ends up under the location asked for.
        library.mKey.mLocation = location;
        if (!AddLibraryToList(library))
        {
            LogKey("Library not unique.", library.mKey);
            twice = true;
            continue;
        }
        taken.append(library);
    }
    read.mTaken = taken.size();
    // Only the bytes behind the version line are compared with the libraries taken. A problem
    // found here takes precedence; a duplicate is named only when there is no other.
    read.mProblem = LibraryFileProblem(content.mid(static_cast<int>(start)), taken, read.mCutLibrary);
    if (twice && read.mProblem.isEmpty())
    {
        read.mProblem = QStringLiteral("a library twice");
    }
    return read;
}

void cLibraryManager::KeepUnreadFile(cFile* file, const QString& why, const QString& taken)
{
    // The first change rewrites the file with what was read and would lose the rest: keep it as it is.
    StoredFiles::KeepUnreadAndReport(file->GetFileName(), "Library", why, taken);
}

// Reads versions 0 and 1. From 2 on, or without a version line, no library is taken and the file
// is kept aside, because the next change to this location would overwrite it.
void cLibraryManager::LoadLibraryFile(cFile* file, eLibraryLocation location)
{
    cLock lock(this);
    if (!file)
    {
        return;
    }
    // An empty file has no version line to read and nothing to lose, so it is written at once
    // instead of being reported as unread.
    if (file->GetSize() == 0)
    {
        UpdateLibraryFile(location);
        return;
    }
    UBYTE version = 0;
    if (!file->ReadVersion(version))
    {
        KeepUnreadFile(file, QStringLiteral("no version line"), QStringLiteral("no library read"));
    }
    else if (version >= 2)
    {
        KeepUnreadFile(file, QStringLiteral("version %1").arg(version), QStringLiteral("no library read"));
    }
    else
    {
        const sFileRead read = AddLibrariesFromFile(file, location);
        if (!read.mProblem.isEmpty())
        {
            KeepUnreadFile(file, read.mProblem, read.TakenText());
        }
    }
}

// A null file leaves the user location without libraries, and the user file is rewritten to match.
// The show's file is only read; the result goes to the manager's own user file.
void cLibraryManager::RestoreUserLibraries(cFile* file)
{
    cLock lock(this);
    ClearLibraries(LIBRARY_LOCATION_USER);
    if (file)
    {
        // Back at position 0, AddLibrariesFromFile recognises the version line itself and leaves
        // it out of its comparison.
        file->Rewind();
        const sFileRead read = AddLibrariesFromFile(file, LIBRARY_LOCATION_USER);
        if (!read.mProblem.isEmpty())
        {
            // The show's archive keeps the file as it is.
            LOG_ERROR("Library file %s of the show not read whole (%s): %s",
                      file->GetFileName().toLocal8Bit().constData(), read.mProblem.toLocal8Bit().constData(),
                      read.TakenText().toLocal8Bit().constData());
        }
    }
    UpdateLibraryFile(LIBRARY_LOCATION_USER);
    Changed(LIBRARY_LOCATION_USER);
}

// The old list goes first in either case, so libraries of a previous stick cannot mix with or
// block those of the next one. The file is held while the stick is present and given back when it
// goes; the screens are told both times.
void cLibraryManager::USBHotplugChanged(bool USBPresent)
{
    cLock lock(this);
    ClearLibraries(LIBRARY_LOCATION_USB);
    cFileManager* files = cFileManager::Instance();
    if (USBPresent)
    {
        if (!mFiles[LIBRARY_LOCATION_USB])
        {
            StoredFiles::RemoveLeftovers(LocationFilePath(LIBRARY_LOCATION_USB));
            mFiles[LIBRARY_LOCATION_USB] =
                files->GetFile(sFileDef{LocationFilePath(LIBRARY_LOCATION_USB), false}, this);
        }
        if (mFiles[LIBRARY_LOCATION_USB] && mFiles[LIBRARY_LOCATION_USB]->Existed())
        {
            LoadLibraryFile(mFiles[LIBRARY_LOCATION_USB], LIBRARY_LOCATION_USB);
        }
        else
        {
            LOG_ERROR("Failed to Aquire USB File");
        }
    }
    else if (mFiles[LIBRARY_LOCATION_USB])
    {
        files->ReleaseFile(mFiles[LIBRARY_LOCATION_USB], this);
        mFiles[LIBRARY_LOCATION_USB] = nullptr;
    }
    Changed(LIBRARY_LOCATION_USB);
}

// Like the two methods below, this only notes the change in order of occurrence and raises
// mPending. Deletions and data changes leave the second key at its default; a rename needs both
// the old and the new key.
void cLibraryManager::AddDeleteEvent(const sLibraryKey& key)
{
    cLock lock(this);
    mChangeEvents.append({CHANGE_DELETED, key, sLibraryKey()});
    mPending = true;
}

void cLibraryManager::AddUpdateEvent(const sLibraryKey& key)
{
    cLock lock(this);
    mChangeEvents.append({CHANGE_DATA, key, sLibraryKey()});
    mPending = true;
}

void cLibraryManager::AddRenameEvent(const sLibraryKey& oldKey, const sLibraryKey& newKey)
{
    cLock lock(this);
    mChangeEvents.append({CHANGE_KEY, oldKey, newKey});
    mPending = true;
}
