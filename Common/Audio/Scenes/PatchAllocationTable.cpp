/*
 * Keeps one fixed-size record per scene in a memory-mapped file. Open checks the path, forces the
 * file to its exact size and maps it; it then either empties a resized table, which the caller has
 * to fill through Rebuild, or drops used records that carry another scene's names. Access to a
 * single record goes through Entry, whose null result for a bad scene number or a missing mapping
 * becomes false or an empty name in the callers.
 */
#include "Common/Audio/Scenes/PatchAllocationTable.h"

#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/LogRoutines.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kUsedOffset = 0;
constexpr int kSceneNameOffset = 1;
constexpr int kFilterNameOffset = 51;

QByteArray FieldName(const UBYTE* field)
{
    const char* text = reinterpret_cast<const char*>(field);
    // The search stops at the field's 50 bytes, so a field without a NUL is not read on into the
    // next field or record.
    const size_t length = strnlen(text, cPatchAllocationTable::kNameFieldSize);
    // A field without its NUL holds no name.
    if (length >= static_cast<size_t>(cPatchAllocationTable::kNameFieldSize))
    {
        return QByteArray();
    }
    return QByteArray(text, static_cast<int>(length));
}

void SetFieldName(UBYTE* field, const QByteArray& name)
{
    memset(field, 0, cPatchAllocationTable::kNameFieldSize);
    // At most 49 bytes are copied over the zeroed field, so its last byte stays NUL and FieldName
    // can read the name back.
    memcpy(field, name.constData(), std::min<size_t>(name.size(), cPatchAllocationTable::kNameFieldSize - 1));
}
} // namespace

cPatchAllocationTable::~cPatchAllocationTable()
{
    Close();
}

cPatchAllocationTable::eOpenResult cPatchAllocationTable::Open(const QString& path)
{
    Close();
    if (!cSceneFiles::IsPlainFileOrAbsent(path))
    {
        LOG_ERROR("Failed to open patch allocation");
        return OPEN_FAILED;
    }
    mFile.setFileName(path);
    if (!mFile.open(QIODevice::ReadWrite))
    {
        LOG_ERROR("Failed to open patch allocation");
        return OPEN_FAILED;
    }
    // A file that Open has just created has size 0 and therefore takes the resize path too.
    const bool resized = mFile.size() != kFileSize;
    // Opened again after a resize, so that the mapping sees the new size.
    if (resized && (!mFile.resize(kFileSize) || (mFile.close(), !mFile.open(QIODevice::ReadWrite))))
    {
        LOG_ERROR("Failed to open patch allocation");
        mFile.close();
        return OPEN_FAILED;
    }
    mMap = mFile.map(0, kFileSize);
    if (!mMap)
    {
        LOG_ERROR("Failed to open patch allocation");
        mFile.close();
        return OPEN_FAILED;
    }
    if (resized)
    {
        // What a table of another size held is no table: it is rebuilt from the folder.
        ClearAll();
        return OPEN_RESIZED;
    }
    ClearForeignEntries();
    return OPEN_MAPPED;
}

void cPatchAllocationTable::Close()
{
    // Both steps are conditional and the pointer is reset, so Close may run repeatedly: Open calls
    // it first and the destructor calls it last.
    if (mMap)
    {
        mFile.unmap(mMap);
        mMap = nullptr;
    }
    if (mFile.isOpen())
    {
        mFile.close();
    }
}

UBYTE* cPatchAllocationTable::Entry(UWORD scene) const
{
    if (!mMap || !cSceneFiles::IsSceneNumber(scene))
    {
        return nullptr;
    }
    // Scene numbers start at 1 and records at 0: scene 1 lies at offset 0, scene 500 at 499 * 101
    // = 50399, and its record ends at 50500, the file size.
    return mMap + static_cast<size_t>(scene - 1) * kEntrySize;
}

bool cPatchAllocationTable::IsUsed(UWORD scene) const
{
    const UBYTE* entry = Entry(scene);
    return entry && entry[kUsedOffset] != 0;
}

bool cPatchAllocationTable::Take(UWORD scene)
{
    UBYTE* entry = Entry(scene);
    if (!entry)
    {
        return false;
    }
    entry[kUsedOffset] = 1;
    SetFieldName(entry + kSceneNameOffset, cSceneFiles::SceneFileName(scene).toLatin1());
    SetFieldName(entry + kFilterNameOffset, cSceneFiles::FilterFileName(scene).toLatin1());
    return true;
}

bool cPatchAllocationTable::Free(UWORD scene)
{
    UBYTE* entry = Entry(scene);
    if (!entry)
    {
        return false;
    }
    entry[kUsedOffset] = 0;
    return true;
}

bool cPatchAllocationTable::Clear(UWORD scene)
{
    UBYTE* entry = Entry(scene);
    if (!entry)
    {
        return false;
    }
    memset(entry, 0, kEntrySize);
    return true;
}

void cPatchAllocationTable::ClearAll()
{
    if (mMap)
    {
        memset(mMap, 0, static_cast<size_t>(kFileSize));
    }
}

UWORD cPatchAllocationTable::CountFree() const
{
    UWORD free = 0;
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        free = static_cast<UWORD>(free + (IsUsed(scene) ? 0 : 1));
    }
    return free;
}

QByteArray cPatchAllocationTable::StoredSceneFileName(UWORD scene) const
{
    const UBYTE* entry = Entry(scene);
    return entry ? FieldName(entry + kSceneNameOffset) : QByteArray();
}

QByteArray cPatchAllocationTable::StoredFilterFileName(UWORD scene) const
{
    const UBYTE* entry = Entry(scene);
    return entry ? FieldName(entry + kFilterNameOffset) : QByteArray();
}

bool cPatchAllocationTable::HasOwnNames(UWORD scene) const
{
    return Entry(scene) && StoredSceneFileName(scene) == cSceneFiles::SceneFileName(scene).toLatin1() &&
           StoredFilterFileName(scene) == cSceneFiles::FilterFileName(scene).toLatin1();
}

void cPatchAllocationTable::ClearForeignEntries()
{
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        if (IsUsed(scene) && !HasOwnNames(scene))
        {
            // The log gives the zero-based record index, so scene 1 appears as entry 0.
            LOG_ERROR("Patch allocation entry %d names files other than its own and is cleared", scene - 1);
            Clear(scene);
        }
    }
}

QVector<UWORD> cPatchAllocationTable::Rebuild(const QString& folder)
{
    ClearAll();
    QVector<UWORD> entered;
    if (!mMap)
    {
        return entered;
    }
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
    {
        const UWORD scene = cSceneFiles::SceneNumberOfFileName(name);
        // The number 0 marks a name that belongs to no scene. The used check keeps a scene from
        // being entered twice when two file names give the same number.
        if (scene != 0 && !IsUsed(scene))
        {
            Take(scene);
            entered.push_back(scene);
        }
    }
    // The folder is listed in text order, where "Patch10.dat" comes before "Patch2.dat", so the
    // numbers need sorting.
    std::sort(entered.begin(), entered.end());
    return entered;
}
