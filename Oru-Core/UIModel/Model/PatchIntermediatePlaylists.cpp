// The playlists of the scene intermediate: the cue list, the selected playlist and the next scene the surface and
// the forms step through.

#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include "KivNet/Core/RegistryRouter.h"

// The playlist number indexes mPlaylists unchecked, so callers must pass a valid one;
// SelectPlaylist refuses numbers above PLAYLIST_CUE_LIST.
UWORD cPatchIntermediate::PlaylistLength(UBYTE playlist) const
{
    return static_cast<UWORD>(mPlaylists[playlist].size());
}

UWORD cPatchIntermediate::SceneAt(UWORD position) const
{
    if (position >= PlaylistLength(mSelectedPlaylist))
    {
        return kNone;
    }
    return mPlaylists[mSelectedPlaylist][position];
}

UWORD cPatchIntermediate::FirstPositionWithScene() const
{
    for (UWORD position = 0; position < PlaylistLength(mSelectedPlaylist); ++position)
    {
        if (SceneAt(position) != kNone)
        {
            return position;
        }
    }
    return kNone;
}

// Callers already hold the registry lock. The position is stored before the signals go out, so a
// directly connected slot reads the new one. It is not range-checked: past the end, SceneAt gives
// kNone and both signals still go out.
void cPatchIntermediate::MoveNext(UWORD position)
{
    mNextPosition = position;
    const UWORD scene = SceneAt(position);
    emit NextPatchIndexChanged(position);
    emit NextPatchChanged(GetPatchName(scene), scene);
}

void cPatchIntermediate::InformNextCrossfade()
{
    const UWORD scene = SceneAt(mNextPosition);
    if (IsScene(scene))
    {
        // Scenes count from 1 and crossfades from 0, so scene 1 reads mCrossfades[0]; the IsScene
        // test guards that index.
        InformOwnUWORD(P_NEXT_CROSSFADE, mCrossfades[scene - 1]);
    }
}

void cPatchIntermediate::SelectPlaylist(UBYTE playlist)
{
    cRegistryLocker lock;
    if (playlist > PLAYLIST_CUE_LIST || playlist == mSelectedPlaylist)
    {
        return;
    }
    // Set before the search, which looks through the selected playlist.
    mSelectedPlaylist = playlist;
    MoveNext(FirstPositionWithScene());
}

void cPatchIntermediate::SetNextPatchIndex(UWORD position)
{
    cRegistryLocker lock;
    MoveNext(position);
    InformNextCrossfade();
}

void cPatchIntermediate::StepNextPatch()
{
    StepForward(false);
}

void cPatchIntermediate::StepForward(bool storedOnly)
{
    cRegistryLocker lock;
    const UWORD length = PlaylistLength(mSelectedPlaylist);
    if (mNextPosition >= length)
    {
        return;
    }
    // With entries 3, kNone, 7 and the next position at 0, position 1 is skipped and 2 is chosen;
    // with storedOnly, scene 7 also needs mHasData[6]. When nothing fits, the next position stays.
    for (UWORD position = static_cast<UWORD>(mNextPosition + 1); position < length; ++position)
    {
        const UWORD scene = SceneAt(position);
        if (scene != kNone && (!storedOnly || (IsScene(scene) && mHasData[scene - 1])))
        {
            MoveNext(position);
            return;
        }
    }
}

void cPatchIntermediate::StepPreviousPatch()
{
    cRegistryLocker lock;
    const UWORD length = PlaylistLength(mSelectedPlaylist);
    if (mNextPosition == 0)
    {
        return;
    }
    if (mNextPosition >= length)
    {
        // From beyond the list (or none) to its start.
        if (length != 0 && mNextPosition != kNone)
        {
            MoveNext(0);
        }
        return;
    }
    // The test comes before the decrement, so a start at 2 visits 1, then 0, and stops.
    for (UWORD position = mNextPosition; position-- > 0;)
    {
        if (SceneAt(position) != kNone)
        {
            MoveNext(position);
            return;
        }
    }
}

void cPatchIntermediate::StepNextStoredPatch()
{
    StepForward(true);
}

void cPatchIntermediate::RecallNextPatch()
{
    cRegistryLocker lock;
    const UWORD scene = SceneAt(mNextPosition);
    if (scene != kNone)
    {
        RecallPatch(scene);
    }
}

void cPatchIntermediate::ReadCueList()
{
    QVector<UWORD>& cueList = mPlaylists[PLAYLIST_CUE_LIST];
    // This also resizes the list, so it is kScenes long even without a reader, and entries a
    // shorter cue list does not reach stay kNone.
    cueList.fill(kNone, kScenes);
    if (!mReadCueList)
    {
        return;
    }
    const QVector<int> positions = mReadCueList();
    for (int i = 0; i < kScenes && i < positions.size(); ++i)
    {
        const int index = positions[i];
        // Indexes from 0 become scene numbers from 1: 4, -1, 0 are stored as 5, kNone, 1.
        cueList[i] = index >= 0 && index < kScenes ? static_cast<UWORD>(index + 1) : kNone;
    }
}

void cPatchIntermediate::PlaylistChanged()
{
    cRegistryLocker lock;
    ReadCueList();
    // The cue list is reread even while another playlist is selected, but then the next position
    // is left alone.
    if (mSelectedPlaylist == PLAYLIST_CUE_LIST)
    {
        MoveNext(FirstPositionWithScene());
    }
}
