/*
 * Finds the frame for a level by bisection and loads its picture file on first request;
 * FrameOfLevel gives the index that GetFrame takes.
 */
#include "Oru-Core/Components/Meters/VUMeterImages.h"

#include "KivNet/Core/LogRoutines.h"

// Files beyond the frame count are dropped; with too few, the set is only as long as the list.
sVUMeterImages::sVUMeterImages(UWORD frames, const sVUMeterLevelTable* levels, const QStringList& files)
    : mLevels(levels)
    , mFiles(files.mid(0, frames))
    , mFrames(static_cast<size_t>(mFiles.size()))
    , mLoaded(static_cast<size_t>(mFiles.size()), false)
{
    if (files.size() < frames)
    {
        LOG_ERROR("VU meter frames: %d files for %d frames", static_cast<int>(files.size()), frames);
    }
}

sVUMeterImages::~sVUMeterImages() = default;

UWORD sVUMeterImages::FrameOfLevel(SWORD level) const
{
    if (!mLevels || mLevels->mHighestIndex == 0 || level < mLevels->mLevels[0])
    {
        return 0;
    }
    UWORD low = 0;
    UWORD high = mLevels->mHighestIndex;
    if (level >= mLevels->mLevels[high])
    {
        return high;
    }
    // Invariant: levels[low] <= level < levels[high].
    while (high - low > 1)
    {
        // With entries 0, 10, 20, 30 and level 25, the middle is 1, then 2, and frame 2 is
        // returned.
        const UWORD middle = static_cast<UWORD>((low + high) / 2);
        if (level >= mLevels->mLevels[middle])
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
    }
    return low;
}

const QPixmap& sVUMeterImages::GetFrame(UWORD frame) const
{
    static const QPixmap kNone;
    if (frame >= mFrames.size())
    {
        return kNone;
    }
    if (!mLoaded[frame])
    {
        mFrames[frame] = QPixmap(mFiles[frame]);
        // Set even when the file could not be read, so it is tried only once.
        mLoaded[frame] = true;
    }
    return mFrames[frame];
}
