// The scene manager's services on whole scenes: names, descriptions and crossfades, deletion of every
// scene, removal of one embedded recall, scene and recall-filter transfers, and the show replacement.
//
// Everything a peer announces (scene numbers, sizes, chunk lengths) is checked before anything is copied.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <algorithm>

#include <QFile>

namespace
{
// The first show version whose scenes are numbered from 1 as now.
constexpr UBYTE kShowVersionNumberedFromOne = 3;
} // namespace

// The result tells whether the method is handled here, not whether the request succeeded: a
// refused request still returns true. Only a method without a case gives false.
bool cPatchManager::ServiceMessage(cKivNetMessage* message)
{
    // Data chunks of M_UPLOAD and M_RECEIVE_FILTER_FILE carry no scene number, so their cases
    // leave this value unused and their handlers rely on members set by an earlier message.
    const UWORD scene = message->GetUWORD(0);
    switch (message->mMethod)
    {
    case M_SCENE_NAME:
    case M_DESCRIPTION:
    case M_CROSSFADE:
        ReplySceneField(message);
        return true;
    case M_FREE_ENTRIES:
        ReplyFreeEntries(message);
        return true;
    case M_DELETE_ALL:
        DeleteAllScenes();
        return true;
    case M_REMOVE_EMBEDDED_RECALL:
        // The scene takes bytes 0 and 1 and the entry's index bytes 2 and 3, hence the length of
        // 4.
        if (RequireLength(message, 4) && cSceneFiles::IsSceneNumber(scene))
        {
            RemoveEmbeddedRecallEntry(scene, message->GetUWORD(2));
        }
        return true;
    case M_COPY:
        if (RequireLength(message, 2))
        {
            CopySceneToClipboard(scene);
        }
        return true;
    case M_PASTE:
        if (RequireLength(message, 2) && cSceneFiles::IsSceneNumber(scene))
        {
            PasteSceneFromClipboard(scene);
        }
        return true;
    case M_DOWNLOAD:
        PatchDownload(message, scene);
        return true;
    case M_UPLOAD_TARGET:
        SetUploadTarget(message, scene);
        return true;
    case M_UPLOAD:
        ReceiveUpload(message);
        return true;
    case M_SEND_FILTER_FILE:
        SendFilterFile(message, scene);
        return true;
    case M_RECEIVE_FILTER_FILE:
        ReceiveFilterFile(message);
        return true;
    case M_PRE_SHOW_RECALL:
        PreShowRecall(message);
        return true;
    case M_POST_SHOW_RECALL:
        PostShowRecall(message);
        return true;
    default:
        return false;
    }
}

void cPatchManager::ReplyFreeEntries(const cKivNetMessage* message)
{
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(mTable.CountFree(), 0);
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, 2);
}

// Opens an upload that ReceiveUpload then fills. Scene 0 is accepted along with 1 to 500, since it
// stands for the buffer rather than a numbered file, so the test is against kLastScene and not
// IsSceneNumber. A refusal also drops an upload in progress: chunks that still arrive find no
// target and are answered with M_REPLY_FAIL.
void cPatchManager::SetUploadTarget(const cKivNetMessage* message, UWORD scene)
{
    if (!RequireLength(message, 2) || scene > cSceneFiles::kLastScene)
    {
        LOG_ERROR("Upload refused: scene %d", scene);
        ReplyTo(message, M_REPLY_FAIL);
        mUploadMessages = 0;
        mUploadTarget = kNoScene;
        return;
    }
    mUploadTarget = scene;
    // ReceiveUpload takes the message that finds this count at 0 for the header, so without the
    // reset the next header would be appended as data.
    mUploadMessages = 0;
    // The upload is about to replace this scene, so the buffer must no longer count as holding it.
    if (scene == mCurrentScene)
    {
        mCurrentScene = kNoScene;
    }
}

void cPatchManager::ReplySceneField(const cKivNetMessage* message)
{
    const UWORD scene = message->GetUWORD(0);
    if (!RequireLength(message, 2) || !mTable.IsUsed(scene))
    {
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    cPatch record;
    cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(scene), record);
    switch (message->mMethod)
    {
    case M_SCENE_NAME:
        // Name and description go out at their full field size, so the length of the reply does
        // not depend on the text.
        mControlMessage.SetLength(cPatch::kNameSize);
        for (int i = 0; i < cPatch::kNameSize; ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(record.GetNameField()[i]), i);
        }
        break;
    case M_DESCRIPTION:
        mControlMessage.SetLength(cPatch::kDescriptionSize);
        for (int i = 0; i < cPatch::kDescriptionSize; ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(record.GetDescriptionField()[i]), i);
        }
        break;
    // ServiceMessage routes only three methods here, so what is left is M_CROSSFADE.
    default:
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(record.GetCrossfade(), 0);
        break;
    }
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, mControlMessage.GetLength());
}

// Edits one field through the buffer: the scene is made current first, so that the change lands on
// its contents, and is then stored again. The new value starts at byte 2, after the scene number.
// Scene 0 may be edited too; a number above 500 is dropped without a reply.
void cPatchManager::EditScene(const cKivNetMessage* message)
{
    const UWORD scene = message->GetUWORD(0);
    if (scene > cSceneFiles::kLastScene)
    {
        return;
    }
    MakeCurrent(scene, false);
    const char* text = reinterpret_cast<const char*>(message->GetDataPointer(2));
    if (message->mMethod == P_NAME)
    {
        mBuffer->SetName(QByteArray(text, cPatch::kNameSize));
    }
    else if (message->mMethod == P_DESCRIPTION)
    {
        mBuffer->SetDescription(QByteArray(text, cPatch::kDescriptionSize));
    }
    else
    {
        mBuffer->SetCrossfade(message->GetUWORD(2));
    }
    StoreCurrentScene();
}

// Does nothing while the table is closed, as PreShowRecall leaves it.
void cPatchManager::DeleteAllScenes()
{
    if (!mTable.IsOpen())
    {
        return;
    }
    mCurrentScene = 0;
    InformEmpty(P_ALL_DELETED);
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        // IsUsed decides which files to remove, so the table may be cleared only after this loop.
        if (mTable.IsUsed(scene))
        {
            cSceneFiles::RemoveFile(cSceneFiles::SceneFilePath(scene));
            cSceneFiles::RemoveFile(cSceneFiles::FilterFilePath(scene));
        }
        // The flags count from 0 and the scenes from 1: scene 1 has flag 0 and scene 500 has flag
        // 499. They are cleared for unused scenes as well.
        mHasData[scene - 1] = false;
    }
    mTable.ClearAll();
    BroadcastHasData(1);
}

// The index counts from 0 over the embedded recalls alone, not over all entries of the scene. An
// index past the last of them removes nothing, and the scene is then neither stored nor announced
// as changed.
void cPatchManager::RemoveEmbeddedRecallEntry(UWORD scene, UWORD index)
{
    cPatch record;
    ReadPatchFromFlash(scene, record);
    const QByteArray embedded = ObjectName(OBJECT_EMBEDDED_SCENE_RECALL);
    UWORD counted = 0;
    bool removed = false;
    CompactEntries(record, [&](const sPatchEntry& entry) {
        if (entry.mName != embedded)
        {
            return true;
        }
        // The count advances on each embedded recall, so at most one matches. With entries A,
        // recall, B, recall and index 1, the first recall sees 0 and stays, the second sees 1 and
        // is dropped.
        const bool drop = counted++ == index;
        removed = removed || drop;
        return !drop;
    });
    if (!removed)
    {
        return;
    }
    // A scene left without data is deleted rather than stored empty.
    if (record.GetLength() == 0)
    {
        DeleteScene(scene);
    }
    else
    {
        StorePatchToFlash(scene, record);
    }
    // The buffer may still hold the removed entry. Giving up the current scene and the dirty mark
    // keeps a later store from bringing it back.
    if (scene == mCurrentScene)
    {
        mCurrentScene = kNoScene;
        mDirty = false;
    }
    InformScene(P_CONTENTS_CHANGED, scene);
}

// Answers with a series of M_REPLY_OK messages, the header first and then the data in chunks. No
// end mark follows: the length in the header tells the receiver when the scene is complete, just
// as ReceiveUpload works it out for the other direction.
void cPatchManager::PatchDownload(const cKivNetMessage* message, UWORD scene)
{
    if (!cSceneFiles::IsSceneNumber(scene))
    {
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    cPatch record;
    ReadPatchFromFlash(scene, record);
    mSendMessage.mConnectionId = message->mConnectionId;
    mSendMessage.mDestination = message->mSource;
    mSendMessage.mSource = GetHandle();
    mSendMessage.mMethod = M_REPLY_OK;
    record.BuildHeader(&mSendMessage);
    PostNetMessage(&mSendMessage);
    ULONG position = 0;
    // The position carries the progress from one chunk to the next, and the loop ends when the
    // record has no more data to give.
    while (record.GetDataChunk(&mSendMessage, position))
    {
        mSendMessage.mMethod = M_REPLY_OK;
        PostNetMessage(&mSendMessage);
    }
}

// Takes one message of an upload per call: the header first, then chunks until the announced
// length is reached. SetUploadTarget must come before. While more data is due nothing is answered;
// the sender gets its reply with the last chunk or at the first failure.
void cPatchManager::ReceiveUpload(const cKivNetMessage* message)
{
    if (mUploadTarget == kNoScene)
    {
        LOG_ERROR("Scene data without an upload target");
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    const bool header = mUploadMessages++ == 0;
    if (header)
    {
        mUpload->Clear();
        mUploadPosition = 0;
        // The header's length is checked against the data area by the record.
        if (!mUpload->ExtractHeader(message))
        {
            mUploadTarget = kNoScene;
            ReplyTo(message, M_REPLY_FAIL);
            return;
        }
        // With data announced, the reply waits for the chunks. A length of 0 means none will
        // follow, so such a scene is dealt with and answered right here.
        if (mUpload->GetLength() != 0)
        {
            return;
        }
        // A scene without data is stored for the sake of its name, but one whose name starts with
        // "Empty" is just an empty place and gets no file.
        if (!mUpload->GetName().startsWith("Empty") && !StorePatchToFlash(mUploadTarget, *mUpload))
        {
            LOG_ERROR("Failed to store Preset Name");
            ReplyTo(message, M_REPLY_FAIL);
            return;
        }
        ReplyTo(message, M_REPLY_OK);
        return;
    }
    // A chunk past the announced length is refused by the record and ends the upload.
    if (!mUpload->AppendData(message, mUploadPosition))
    {
        mUploadTarget = kNoScene;
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    if (mUploadPosition != mUpload->GetLength())
    {
        return;
    }
    // Scene 0 has no numbered file, so the finished record becomes the buffer itself. The swap
    // avoids a copy, and the former buffer is cleared when the next header arrives.
    if (mUploadTarget == 0)
    {
        std::swap(mBuffer, mUpload);
        mCurrentScene = 0;
        mDirty = false;
    }
    else if (!StorePatchToFlash(mUploadTarget, *mUpload))
    {
        LOG_ERROR("Failed to store Scene");
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    mUploadTarget = kNoScene;
    ReplyTo(message, M_REPLY_OK);
}

// The announcement is 6 bytes, the scene at 0 and the file size at 2, and the raw file follows in
// chunks. A closed table, an unused scene or a number outside 1 to 500 gives size 0 and no chunks.
void cPatchManager::SendFilterFile(const cKivNetMessage* message, UWORD scene)
{
    QByteArray bytes;
    if (mTable.IsOpen() && cSceneFiles::IsSceneNumber(scene))
    {
        // Changes still held by the open filter page are committed first, or the file sent would
        // lack them.
        if (mFilterPage && scene == mFilterPageScene)
        {
            mFilterPage->CommitChanges(false);
        }
        if (mTable.IsUsed(scene))
        {
            cSceneFiles::ReadFile(cSceneFiles::FilterFilePath(scene), cSceneFiles::MaximumFilterFileSize(), bytes);
        }
    }
    mControlMessage.SetLength(6);
    mControlMessage.SetUWORD(scene, 0);
    mControlMessage.SetULONG(static_cast<ULONG>(bytes.size()), 2);
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, 6);
    for (int offset = 0; offset < bytes.size(); offset += cPatch::kChunkSize)
    {
        // The last chunk is cut to what remains: a file 10 bytes longer than two chunks goes out
        // as two full messages and one of 10 bytes.
        const int length = std::min<int>(cPatch::kChunkSize, bytes.size() - offset);
        mControlMessage.SetLength(static_cast<UWORD>(length));
        for (int i = 0; i < length; ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(bytes[offset + i]), i);
        }
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, static_cast<UWORD>(length));
    }
}

// Receives what SendFilterFile sends. The first message announces scene and size, and
// mFilterUploadActive makes the later ones count as raw data. If 10 bytes are announced, chunks of
// 6 and 4 complete the file, while 6 and 5 would make 11 and end the transfer with a failure.
void cPatchManager::ReceiveFilterFile(const cKivNetMessage* message)
{
    if (!mFilterUploadActive)
    {
        const UWORD scene = message->GetUWORD(0);
        const ULONG size = message->GetULONG(2);
        if (!RequireLength(message, 6) || !cSceneFiles::IsSceneNumber(scene) ||
            size > static_cast<ULONG>(cSceneFiles::MaximumFilterFileSize()))
        {
            LOG_ERROR("Recall filter transfer refused: scene %d, %u bytes", scene, static_cast<unsigned>(size));
            ReplyTo(message, M_REPLY_FAIL);
            return;
        }
        mFilterUploadActive = true;
        mFilterUploadScene = scene;
        mFilterUploadSize = size;
        mFilterUploadBytes.clear();
    }
    else
    {
        if (static_cast<ULONG>(mFilterUploadBytes.size()) + message->GetLength() > mFilterUploadSize)
        {
            LOG_ERROR("Recall filter transfer longer than announced");
            mFilterUploadActive = false;
            ReplyTo(message, M_REPLY_FAIL);
            return;
        }
        mFilterUploadBytes.append(reinterpret_cast<const char*>(message->GetDataPointer(0)), message->GetLength());
    }
    // An announced size of 0 is complete at once and goes on below with its first message.
    if (static_cast<ULONG>(mFilterUploadBytes.size()) != mFilterUploadSize)
    {
        return;
    }
    const UWORD scene = mFilterUploadScene;
    bool written = false;
    if (mFilterUploadSize != 0)
    {
        // A filter file needs a scene in the table, since SendFilterFile reads it for used scenes
        // only.
        if (!mTable.IsUsed(scene))
        {
            CreateEmptyScene(scene);
        }
        // The file is written in one go once all bytes are in, so a broken transfer leaves the old
        // filter in place.
        written = cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(scene), mFilterUploadBytes);
    }
    else if (mTable.IsUsed(scene))
    {
        // Size 0 puts the default filter back instead of writing an empty file; an unused scene is
        // left without one.
        written = cSceneFiles::CopyFile(cSceneFiles::DefaultFilterFilePath(), cSceneFiles::FilterFilePath(scene),
                                        cSceneFiles::MaximumFilterFileSize());
    }
    // The filter page shows this very scene, so it must read the new file, or its next commit
    // could put the old settings back.
    if (written && scene == mFilterPageScene)
    {
        mSuppressFilterNotice = true;
        RecallFilterPageForceReadFilter(scene);
    }
    mFilterUploadActive = false;
    mFilterUploadBytes.clear();
    ReplyTo(message, M_REPLY_OK);
}

// First half of a show replacement, with PostShowRecall as the second. The closed table keeps
// DeleteAllScenes and SendFilterFile away from the scene files in between, and forgetting both
// scene numbers keeps the buffer and filter page from being matched with a scene of the new show.
void cPatchManager::PreShowRecall(const cKivNetMessage* message)
{
    if (mState != STATE_IDLE)
    {
        LOG_ERROR("Patch Manager Not Idle");
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    mTable.Close();
    mCurrentScene = kNoScene;
    mFilterPageScene = kNoScene;
    kParameters.Inform(*this, P_CURRENT_SCENE);
    mBuffer->Clear();
    mBuffer->SetName(QByteArrayLiteral("Empty   "));
    mDirty = false;
    ReplyTo(message, M_REPLY_OK);
}

void cPatchManager::PostShowRecall(const cKivNetMessage* message)
{
    if (mState != STATE_IDLE)
    {
        LOG_ERROR("Patch Manager Not Idle");
        ReplyTo(message, M_REPLY_FAIL);
        return;
    }
    // The table must be read before the shift, which asks it which scenes exist, and the broadcast
    // must follow the shift to report the final numbers.
    ReadPatchAllocationTable();
    // Versions 0 to 2 are shifted. A message without the version byte is taken as numbered the
    // present way.
    if (RequireLength(message, 1) && message->GetUBYTE(0) < kShowVersionNumberedFromOne)
    {
        ShiftTableDown();
    }
    BroadcastHasData(1);
    BeginRecall(0);
    ReplyTo(message, M_REPLY_OK);
}

// With scenes 1, 2 and 4 in use, the former 1 is dropped, 2 becomes 1 and 4 becomes 3. The loop
// must run upwards, so that each place has been vacated before the next scene moves into it.
void cPatchManager::ShiftTableDown()
{
    // The files carry their scene's number, so they are renamed with their entry: scene i + 1's files become
    // scene i's, replacing the former scene 1's, and no later store can write over another scene's files.
    for (UWORD scene = cSceneFiles::kFirstScene; scene < cSceneFiles::kLastScene; ++scene)
    {
        const UWORD from = static_cast<UWORD>(scene + 1);
        // QFile::rename does not overwrite an existing file, so the place is emptied first.
        cSceneFiles::RemoveFile(cSceneFiles::SceneFilePath(scene));
        cSceneFiles::RemoveFile(cSceneFiles::FilterFilePath(scene));
        mTable.Clear(scene);
        mHasData[scene - 1] = false;
        if (!mTable.IsUsed(from))
        {
            continue;
        }
        QFile::rename(cSceneFiles::SceneFilePath(from), cSceneFiles::SceneFilePath(scene));
        QFile::rename(cSceneFiles::FilterFilePath(from), cSceneFiles::FilterFilePath(scene));
        mTable.Take(scene);
        mHasData[scene - 1] = mHasData[from - 1];
        mTable.Clear(from);
        mHasData[from - 1] = false;
    }
    // Nothing moves into the last place, so it ends up empty.
    cSceneFiles::RemoveFile(cSceneFiles::SceneFilePath(cSceneFiles::kLastScene));
    cSceneFiles::RemoveFile(cSceneFiles::FilterFilePath(cSceneFiles::kLastScene));
    mTable.Clear(cSceneFiles::kLastScene);
    mHasData[cSceneFiles::kLastScene - 1] = false;
}
