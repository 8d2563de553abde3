#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QPixmap>
#include <QStringList>

#include <vector>

// The levels a needle meter's frames stand for: frame i for levels from entry i up (1/256 dB, rising), the
// last frame for everything at or above the highest entry.
struct sVUMeterLevelTable
{
    const SWORD* mLevels;
    UWORD mHighestIndex;
};

// The frames of a needle meter, one picture file per frame, each made into a pixmap the first time it is drawn;
// the level table is the caller's and must outlive the set. GUI thread.
struct sVUMeterImages
{
    sVUMeterImages(UWORD frames, const sVUMeterLevelTable* levels, const QStringList& files);
    virtual ~sVUMeterImages();

    UWORD GetNumberOfFrames() const { return static_cast<UWORD>(mFiles.size()); }
    const sVUMeterLevelTable* GetLevelTable() const { return mLevels; }
    const QStringList& GetFiles() const { return mFiles; }
    // The frame of a level: the highest entry at or below it (bisection), frame 0 below the first.
    UWORD FrameOfLevel(SWORD level) const;
    // The frame's pixmap, loaded on first use (null for a frame beyond the set or a file that cannot be read).
    const QPixmap& GetFrame(UWORD frame) const;

private:
    const sVUMeterLevelTable* mLevels;
    QStringList mFiles;
    mutable std::vector<QPixmap> mFrames;
    mutable std::vector<bool> mLoaded;
};
