// The scene manager's scene buffer, its files and its allocation table.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/LogRoutines.h"

#include <QBuffer>

#include <cstring>
#include <vector>

// Moves scenes between the single working buffer, the scene files and the allocation table. A
// change of scene first writes an edited buffer back under its old number, then reads the new
// scene together with its recall filter. The table says whether a scene exists and mHasData
// whether it holds entries; storing, deleting and rebuilding update both and broadcast the flags.
// When a scene about to be read is in the table but its file is gone, the table is rebuilt from
// the folder.
void cPatchManager::MakeCurrent(UWORD scene, bool forRequestPass)
{
    // The scene already in the buffer is not read again, so edits not yet stored survive a
    // repeated call.
    if (scene == mCurrentScene)
    {
        return;
    }
    // This has to come before mCurrentScene changes, because StoreCurrentScene writes the buffer
    // under that number.
    if (mDirty)
    {
        StoreCurrentScene();
    }
    mCurrentScene = scene;
    // A request pass on scene 0 collects fresh statuses, so it starts from a cleared buffer; other
    // callers get the contents of the scene 0 file.
    if (scene == 0 && forRequestPass)
    {
        mBuffer->Clear();
        mBuffer->SetName(QByteArrayLiteral("Current "));
        return;
    }
    ReadPatchFromFlash(scene, *mBuffer);
}

void cPatchManager::StoreCurrentScene()
{
    // Scene 0 and kNoScene have no numbered file: for them only the dirty mark is dropped.
    // WriteSceneZero writes scene 0.
    if (cSceneFiles::IsSceneNumber(mCurrentScene))
    {
        // The name "Empty   " is not kept on a scene that has entries.
        if (mBuffer->GetName() == "Empty   " && mBuffer->GetLength() != 0)
        {
            mBuffer->SetName(QByteArrayLiteral("No Name "));
        }
        StorePatchToFlash(mCurrentScene, *mBuffer);
    }
    mDirty = false;
}

bool cPatchManager::StorePatchToFlash(UWORD scene, const cPatch& record)
{
    if (!cSceneFiles::IsSceneNumber(scene) || !mTable.IsOpen())
    {
        return false;
    }
    // No action tick is posted while the scene's files are written.
    const cApplicationRunningPause noTicks;
    // Filter edits still open on the scenes page for this scene are committed along with the
    // store.
    if (mFilterPage && scene == mFilterPageScene)
    {
        mFilterPage->CommitChanges(true);
    }
    // A used scene's file is replaced as a whole when the new one is written; a new scene starts with the
    // default recall filter.
    if (!mTable.IsUsed(scene))
    {
        mTable.Take(scene);
        if (!cSceneFiles::CopyFile(cSceneFiles::DefaultFilterFilePath(), cSceneFiles::FilterFilePath(scene),
                                   cSceneFiles::MaximumFilterFileSize()))
        {
            LOG_ERROR("Copy failed, Recall Filter for Scene %d may not be at defaults", scene);
        }
    }
    // Slot scene - 1 belongs to the scene: scene 1 uses slot 0 and scene 500 slot 499. The return
    // value below reports the scene file alone; a failed filter copy is only logged.
    mHasData[scene - 1] = record.GetLength() != 0;
    BroadcastHasData(0);
    return cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(scene), record);
}

// Fills the record and, for a numbered scene, also loads mRecallFilters, so a read changes the
// active recall filter too. With the table closed or a number out of range the record stays as it
// came.
void cPatchManager::ReadPatchFromFlash(UWORD scene, cPatch& record)
{
    if (scene == 0)
    {
        record.Clear();
        cSceneFiles::ReadScene(cSceneFiles::SceneZeroFilePath(), record);
        return;
    }
    if (!mTable.IsOpen() || !cSceneFiles::IsSceneNumber(scene))
    {
        return;
    }
    // Committed first, because LoadFilter below reads the filter file and would otherwise miss the
    // page's open edits.
    if (mFilterPage && scene == mFilterPageScene)
    {
        mFilterPage->CommitChanges(false);
    }
    // The second attempt is for a table that was wrong. If scene 12 is marked used but has no
    // file, the first round rebuilds the table from the folder; the second then finds 12 free and
    // returns a cleared record.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!mTable.IsUsed(scene))
        {
            record.Clear();
            if (mRecallFilters)
            {
                mRecallFilters->SetAll(false);
            }
            return;
        }
        if (cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene)))
        {
            record.Clear();
            // An unreadable file gives an empty record, not a partly filled one; the scene's
            // filter is still loaded.
            if (!cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(scene), record))
            {
                LOG_ERROR("Failed to open patch file");
                record.Clear();
            }
            LoadFilter(mRecallFilters, scene);
            return;
        }
        LOG_ERROR("Patch allocation table pointing to non existent patch: %d - possibly corrupt", scene);
        LOG_ERROR("Resetting allocation table");
        ResetPatchAllocationTable();
    }
}

void cPatchManager::WriteSceneZero()
{
    const cApplicationRunningPause noTicks;
    cSceneFiles::WriteScene(cSceneFiles::SceneZeroFilePath(), *mBuffer);
}

// A filter file that cannot be read leaves the manager with everything set to false, so no filter
// of the previous scene stays in force.
void cPatchManager::LoadFilter(cSceneSafeManager* manager, UWORD scene)
{
    if (!manager)
    {
        return;
    }
    QByteArray image;
    if (cSceneFiles::ReadFile(cSceneFiles::FilterFilePath(scene), cSceneFiles::MaximumFilterFileSize(), image))
    {
        QBuffer device(&image);
        device.open(QIODevice::ReadOnly);
        manager->ReadFile(&device);
        return;
    }
    manager->SetAll(false);
}

void cPatchManager::ReadPatchAllocationTable()
{
    const cPatchAllocationTable::eOpenResult result = mTable.Open(GetPatchMapFile());
    if (result == cPatchAllocationTable::OPEN_FAILED)
    {
        return;
    }
    // The entries of a resized table are not relied on; the scene files in the folder decide.
    if (result == cPatchAllocationTable::OPEN_RESIZED)
    {
        ResetPatchAllocationTable();
        return;
    }
    cPatch record;
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        mHasData[scene - 1] = false;
        if (!mTable.IsUsed(scene))
        {
            continue;
        }
        // Only the entry is freed here, without a rebuild, since this loop visits each scene
        // anyway.
        if (!cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene)))
        {
            LOG_ERROR("Patch allocation table pointing to non existent patch: %d - possibly corrupt", scene - 1);
            mTable.Free(scene);
            continue;
        }
        record.Clear();
        // The header is enough, as only the length of the entries is needed. A scene whose header
        // cannot be read stays used, with its flag false.
        if (!cSceneFiles::ReadSceneHeader(cSceneFiles::SceneFilePath(scene), record))
        {
            LOG_ERROR("Failed to open patch file");
            continue;
        }
        mHasData[scene - 1] = record.GetLength() != 0;
    }
}

void cPatchManager::ResetPatchAllocationTable()
{
    // Every scene file of the folder is entered under the number its name carries.
    std::memset(mHasData, 0, sizeof mHasData);
    cPatch record;
    for (UWORD scene : mTable.Rebuild(GetPatchesDirectory()))
    {
        record.Clear();
        if (!cSceneFiles::ReadSceneHeader(cSceneFiles::SceneFilePath(scene), record))
        {
            LOG_ERROR("Failed to open patch file");
            continue;
        }
        mHasData[scene - 1] = record.GetLength() != 0;
    }
    BroadcastHasData(1);
}

void cPatchManager::BroadcastHasData(UBYTE refresh)
{
    if (!mTable.IsOpen())
    {
        return;
    }
    cKivNetMessage& message = StartOwnChange(P_HAS_DATA, 0);
    WriteHasData(message, refresh);
    InformListeners(&message);
}

// The deleted scene stays the current one, with an empty buffer. Clearing mDirty matters:
// otherwise the next change of scene would store the buffer and create the scene again.
void cPatchManager::DeleteScene(UWORD scene)
{
    if (scene == mCurrentScene)
    {
        mBuffer->Clear();
        mDirty = false;
        if (mRecallFilters)
        {
            mRecallFilters->SetAll(false);
        }
    }
    if (scene == mFilterPageScene && mFilterPage)
    {
        mFilterPage->SetAll(false);
    }
    if (mTable.IsOpen() && mTable.IsUsed(scene))
    {
        cSceneFiles::RemoveFile(cSceneFiles::SceneFilePath(scene));
        cSceneFiles::RemoveFile(cSceneFiles::FilterFilePath(scene));
        mTable.Free(scene);
        // Read before the flag is cleared, so that listeners hear of changed contents only if the
        // scene had entries.
        const bool hadData = mHasData[scene - 1];
        mHasData[scene - 1] = false;
        BroadcastHasData(1);
        if (hadData)
        {
            InformScene(P_CONTENTS_CHANGED, scene);
        }
    }
}

void cPatchManager::CreateEmptyScene(UWORD scene)
{
    if (!cSceneFiles::IsSceneNumber(scene) || !mTable.IsOpen())
    {
        return;
    }
    mTable.Take(scene);
    mHasData[scene - 1] = false;
    BroadcastHasData(0);
    cPatch empty;
    cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(scene), empty);
}

// CompactEntries returns nothing, so a removal is recognised by the shorter length. A numbered
// scene that loses its last entry is deleted, which also clears the dirty mark set here.
void cPatchManager::RemoveEntries(const char* name)
{
    const ULONG before = mBuffer->GetLength();
    CompactEntries(*mBuffer, [name](const sPatchEntry& entry) { return entry.mName != name; });
    if (mBuffer->GetLength() != before)
    {
        mDirty = true;
        if (mBuffer->GetLength() == 0 && cSceneFiles::IsSceneNumber(mCurrentScene))
        {
            DeleteScene(mCurrentScene);
        }
    }
}

void cPatchManager::FilterEmbeddedRecallEntries(cPatch& record, bool keep)
{
    const QByteArray embedded = ObjectName(OBJECT_EMBEDDED_SCENE_RECALL);
    CompactEntries(record, [&embedded, keep](const sPatchEntry& entry) { return (entry.mName == embedded) == keep; });
}

// Copies the accepted entries to a side buffer and back, so the record is not overwritten while it
// is still being read. With entries at 0 to 40, 40 to 70 and 70 to 100, dropping the second moves
// the third to 40 and sets the length to 70. Reading stops at the first entry that ReadEntry
// rejects, and everything from there on is dropped.
void cPatchManager::CompactEntries(cPatch& record, const std::function<bool(const sPatchEntry&)>& keep)
{
    std::vector<UBYTE> kept;
    kept.reserve(record.GetLength());
    ULONG position = 0;
    sPatchEntry entry;
    while (record.ReadEntry(position, entry))
    {
        if (keep(entry))
        {
            kept.insert(kept.end(), record.GetData() + entry.mPosition, record.GetData() + entry.mNext);
        }
        position = entry.mNext;
    }
    if (!kept.empty())
    {
        std::memcpy(record.GetData(), kept.data(), kept.size());
    }
    record.SetLength(static_cast<ULONG>(kept.size()));
}

void cPatchManager::OpenFilterPage(UWORD scene)
{
    // The page's edits belong to the scene it has shown so far, so they are committed before
    // mFilterPageScene changes.
    if (mFilterPage)
    {
        mFilterPage->CommitChanges(false);
    }
    if (!mTable.IsUsed(scene))
    {
        mFilterPageScene = scene;
        if (mFilterPage)
        {
            mFilterPage->SetAll(false);
        }
        return;
    }
    RecallFilterPageForceReadFilter(scene);
    mFilterPageScene = scene;
}

// Replaces what the page shows with the filter file and commits nothing first; a caller that wants
// to keep open edits commits them beforehand, as OpenFilterPage does.
void cPatchManager::RecallFilterPageForceReadFilter(UWORD scene)
{
    if (!cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene)))
    {
        LOG_ERROR("Patch allocation table pointing to non existent patch: %d - possibly corrupt", scene);
        LOG_ERROR("Resetting allocation table");
        ResetPatchAllocationTable();
        if (!mTable.IsUsed(scene))
        {
            if (mFilterPage)
            {
                mFilterPage->SetAll(false);
            }
            return;
        }
    }
    LoadFilter(mFilterPage, scene);
}
