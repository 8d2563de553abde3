// The scene manager's clipboard: a copy of one scene's file and its recall-filter file, pasted into another
// scene under that scene's own name and description and without the copied scene's embedded recalls.

#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"

void cPatchManager::CopySceneToClipboard(UWORD scene)
{
    cSceneFiles::RemoveFile(GetCopiedPatchFile());
    cSceneFiles::RemoveFile(GetCopiedPatchFilterFile());
    mClipboardScene = kNoScene;
    if (!cSceneFiles::IsSceneNumber(scene) || !mTable.IsUsed(scene))
    {
        return;
    }
    // The scenes page's unsaved filter edits belong to the copy.
    if (mFilterPage && scene == mFilterPageScene)
    {
        mFilterPage->CommitChanges(false);
    }
    if (!cSceneFiles::CopyFile(cSceneFiles::SceneFilePath(scene), GetCopiedPatchFile(), cPatch::kMaximumFileSize))
    {
        LOG_ERROR("Failed to copy Scene %d", scene);
        return;
    }
    if (!cSceneFiles::CopyFile(cSceneFiles::FilterFilePath(scene), GetCopiedPatchFilterFile(),
                               cSceneFiles::MaximumFilterFileSize()))
    {
        LOG_ERROR("Copy failed, Recall Filter for Scene %d may not be at defaults", scene);
    }
    mClipboardScene = scene;
}

void cPatchManager::PasteSceneFromClipboard(UWORD scene)
{
    if (mClipboardScene == kNoScene || !cSceneFiles::IsSceneNumber(scene) || !mTable.IsOpen())
    {
        return;
    }
    // The clipboard is read before the target is touched: a clipboard that cannot be read (a file of /tmp
    // removed or replaced meanwhile) leaves the target as it was.
    auto copied = std::make_unique<cPatch>();
    if (!cSceneFiles::ReadScene(GetCopiedPatchFile(), *copied))
    {
        LOG_ERROR("Failed to read the copied Scene");
        return;
    }
    MakeCurrent(scene, false);
    UBYTE refresh = 0;
    QByteArray name = mBuffer->GetName();
    if (name.isEmpty())
    {
        name = QByteArrayLiteral("Scene ") + QByteArray::number(scene);
        refresh = 1;
    }
    const QByteArray description(mBuffer->GetDescriptionField(), cPatch::kDescriptionSize);

    // The target's files are written over through a temporary file each, never removed first.
    FilterEmbeddedRecallEntries(*copied, false);
    copied->SetName(name);
    copied->SetDescription(description);
    if (!mTable.IsUsed(scene))
    {
        mTable.Take(scene);
    }
    if (!cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(scene), *copied))
    {
        LOG_ERROR("Failed to store Scene");
    }
    if (!cSceneFiles::CopyFile(GetCopiedPatchFilterFile(), cSceneFiles::FilterFilePath(scene),
                               cSceneFiles::MaximumFilterFileSize()) &&
        !cSceneFiles::CopyFile(cSceneFiles::DefaultFilterFilePath(), cSceneFiles::FilterFilePath(scene),
                               cSceneFiles::MaximumFilterFileSize()))
    {
        LOG_ERROR("Copy failed, Recall Filter for Scene %d may not be at defaults", scene);
    }

    mBuffer->Clear();
    mDirty = false;
    ReadPatchFromFlash(scene, *mBuffer);
    mHasData[scene - 1] = mBuffer->GetLength() != 0;
    if (scene == mFilterPageScene)
    {
        RecallFilterPageForceReadFilter(scene);
    }
    BroadcastHasData(refresh);
    if (mHasData[scene - 1])
    {
        InformScene(P_CONTENTS_CHANGED, scene);
    }
    InformScene(P_FILTER_CHANGED, scene);
}
