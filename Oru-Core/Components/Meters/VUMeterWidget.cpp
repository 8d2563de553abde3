/*
 * Values arriving through NewMeterValueLog go into mBallistics, UpdateFrame turns the resulting
 * level into a frame number, and paintEvent draws whatever number mFrame then holds. Drawing and
 * calculation meet only in that atomic number and the image set, so painting never touches the
 * ballistics. Setup has to supply the images first; until then UpdateFrame and paintEvent return
 * without doing anything. ResetUnlocked puts level and frame back to the resting position of the
 * current meter type.
 */
#include "Oru-Core/Components/Meters/VUMeterWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/VUMeterImages.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

cVUMeterWidget::cVUMeterWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

cVUMeterWidget::~cVUMeterWidget()
{
    // This runs while the members of this class still exist, before the base classes are
    // destroyed.
    DeleteMeterNetObject();
}

void cVUMeterWidget::Setup(const char* name, const sVUMeterImages* images, bool fixSize, GAIN rise, GAIN fall,
                           GAIN offset)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name));
    {
        cRegistryLocker lock;
        // The images must be stored before the Reset below, because ScaleEntry reads its table
        // through mImages.
        mImages = images;
        mFrame.store(0);
        mBallistics.Reset(ScaleEntry(0));
        mRise = rise;
        mFall = fall;
        mOffset = offset;
        mBallistics.SetAttack(rise);
        mBallistics.SetRelease(fall);
    }
    // Without a first frame there is no size to take, so the expanding policy from the constructor
    // stays in force.
    if (fixSize && images && images->GetNumberOfFrames() > 0)
    {
        const QPixmap& first = images->GetFrame(0);
        setFixedSize(first.size());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    cDrawingUtility::UpdateLater(this);
}

// A negative index means the last entry and an index past the end is capped to it, so callers can
// ask for the top of the scale with -1. Without a table the entry is 0.
GAIN cVUMeterWidget::ScaleEntry(int index) const
{
    const sVUMeterLevelTable* table = mImages ? mImages->GetLevelTable() : nullptr;
    if (!table || !table->mLevels)
    {
        return 0;
    }
    return table->mLevels[index < 0 ? table->mHighestIndex : std::min<int>(index, table->mHighestIndex)];
}

// This is a binary search, so the table must ascend. With entries -60, -40, -20, 0 and level -30,
// middle 1 (-40) is too low and low becomes 2, then middle 2 (-20) fits and frame 2 results. Of
// equal entries the first wins.
UWORD cVUMeterWidget::FrameOfLevel(const sVUMeterImages& images, GAIN level)
{
    const sVUMeterLevelTable* table = images.GetLevelTable();
    const UWORD count = images.GetNumberOfFrames();
    if (!table || !table->mLevels || count == 0)
    {
        return 0;
    }
    UWORD frame = table->mHighestIndex;
    if (level < table->mLevels[frame])
    {
        // The smallest entry at or above the level.
        UWORD low = 0;
        UWORD high = frame;
        while (low < high)
        {
            const UWORD middle = static_cast<UWORD>((low + high) / 2);
            if (table->mLevels[middle] >= level)
            {
                high = middle;
            }
            else
            {
                low = static_cast<UWORD>(middle + 1);
            }
        }
        frame = low;
    }
    frame = static_cast<UWORD>(frame % 256);
    // The table may be longer than the series of frames; entry 120 with 100 frames gives frame 99.
    return frame < count ? frame : static_cast<UWORD>(count - 1);
}

void cVUMeterWidget::UpdateFrame(bool force)
{
    if (!mImages)
    {
        return;
    }
    const UWORD frame = FrameOfLevel(*mImages, mBallistics.Level());
    // A value that leaves the needle on the same frame costs no repaint; force requests one
    // regardless, as resizeEvent does.
    if (force || frame != mFrame.load())
    {
        mFrame.store(frame);
        cDrawingUtility::UpdateLater(this);
    }
}

void cVUMeterWidget::NewMeterValueLog(GAIN value)
{
    const int type = mType.load();
    if (type == 0)
    {
        mBallistics.Take(static_cast<GAIN>(value + mOffset));
    }
    else if (type == 1)
    {
        mBallistics.Take(value);
    }
    else
    {
        LOG_ERROR("Unahndled Type: %d", type);
        mBallistics.MarkHasLevel();
    }
    UpdateFrame(false);
}

// The caller must hold the registry lock, as both callers here do.
void cVUMeterWidget::ResetUnlocked()
{
    const int type = mType.load();
    if (type == 0)
    {
        mBallistics.Reset(ScaleEntry(0));
        mFrame.store(0);
    }
    else if (type == 1)
    {
        mBallistics.Reset(ScaleEntry(-1));
        const sVUMeterLevelTable* table = mImages ? mImages->GetLevelTable() : nullptr;
        mFrame.store(table ? table->mHighestIndex : 0);
    }
    else
    {
        LOG_ERROR("Unahndled Type: %d", type);
    }
}

void cVUMeterWidget::ResetMeterBallistics()
{
    cRegistryLocker lock;
    ResetUnlocked();
}

void cVUMeterWidget::SetMeterType(int type)
{
    cRegistryLocker lock;
    mType.store(type);
    ResetUnlocked();
    UpdateFrame(false);
}

void cVUMeterWidget::PositionChanged(float position)
{
    if (!mImages || mImages->GetNumberOfFrames() == 0)
    {
        return;
    }
    cRegistryLocker lock;
    // The position is a fraction of the frame range: with 101 frames, 0.5 gives index 50. The
    // index selects a scale entry, and UpdateFrame searches the frame from that level again.
    const int index = static_cast<int>((mImages->GetNumberOfFrames() - 1) * position) % 256;
    mBallistics.SetLevel(ScaleEntry(index));
    UpdateFrame(false);
}

void cVUMeterWidget::LinkChanged(bool unlinked)
{
    if (unlinked)
    {
        cRegistryLocker lock;
        mFrame.store(0);
        mBallistics.SetLevel(ScaleEntry(0));
    }
}

void cVUMeterWidget::paintEvent(QPaintEvent*)
{
    if (!mImages)
    {
        return;
    }
    const QPixmap& frame = mImages->GetFrame(mFrame.load());
    if (!frame.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, frame);
    }
}

void cVUMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mImages)
    {
        UpdateFrame(true);
    }
}
