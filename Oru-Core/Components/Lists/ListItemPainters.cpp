/*
 * Describes and paints the rows of the storage, scene and audio file lists. A row gets a painter
 * and its rectangle from the list; small helpers place text and icons, and the icons are looked up
 * at paint time. Scene rows do not keep their name but ask the scene intermediate for it, and turn
 * its queued change signals into a request to re-read the text or to repaint. The icon rectangle
 * recorded while painting is what the delete row later tests presses against.
 */
#include "Oru-Core/Components/Lists/ListItemPainters.h"

#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/Show.h"

#include <QPainter>

QImage LocationIcon(int location)
{
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    switch (location)
    {
    case LIBRARY_LOCATION_FACTORY:
        return icons->mFactory_20x20;
    case LIBRARY_LOCATION_USER:
        return icons->mUser_20x20;
    case LIBRARY_LOCATION_USB:
        return icons->mUSB_20x20;
    default:
        return QImage();
    }
}

namespace
{
// The text between two x positions (inclusive) of the row, vertically centred.
QRect Span(const QRect& row, int left, int right)
{
    return QRect(QPoint(left, row.top()), QPoint(right, row.bottom()));
}

void PaintLocationRow(QPainter* painter, const QRect& row, const QString& text, int location)
{
    // In a row from x 0 to 299 the text runs from 30 to 289; a 20 pixel icon placed at 7 ends at
    // 26, clear of it.
    painter->drawText(Span(row, row.left() + 30, row.right() - 10), Qt::AlignLeft | Qt::AlignVCenter, text);
    const QImage icon = LocationIcon(location);
    if (!icon.isNull())
    {
        painter->drawImage(row.left() + 7, row.top() + 7, icon);
    }
}

// The top of an icon centred in the band y1 + 4 .. y2 - 8 of the row.
int BandTop(const QRect& row, int iconHeight)
{
    // Row top 0, bottom 39 and an 18 pixel icon give 4 + (39 - 4 - 18 - 7) / 2 = 9: the icon
    // covers 9 to 26, with 5 free pixels above and below it in the band 4 to 31.
    return row.top() + 4 + (row.bottom() - (row.top() + 4) - iconHeight - 7) / 2;
}
} // namespace

cLibraryListWidgetPainter::cLibraryListWidgetPainter(const sLibraryKey& key, bool showType)
    : cAbstractListItem(nullptr)
    , mKey(key)
    , mShowType(showType)
{
}

cLibraryListWidgetPainter::~cLibraryListWidgetPainter() = default;

QString cLibraryListWidgetPainter::GetDescription() const
{
    return mKey.mName;
}

void cLibraryListWidgetPainter::Paint(QPainter* painter, const QRect& row)
{
    if (mShowType)
    {
        // The list box sets the font once and then lends the same painter to row after row, so
        // without restoring it this row's name and the rows after it would turn italic.
        const QFont font = painter->font();
        QFont italic = font;
        italic.setItalic(true);
        painter->setFont(italic);
        // A type longer than its column ends in an ellipsis instead of losing its first letters.
        const QRect column = Span(row, row.right() - 70, row.right() - 11);
        painter->drawText(column, Qt::AlignRight | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(mKey.mType, Qt::ElideRight, column.width()));
        painter->setFont(font);
    }
    PaintLocationRow(painter, row, mKey.mName, mKey.mLocation);
}

cSceneListWidgetPainter::cSceneListWidgetPainter(UWORD index, QObject* parent)
    : cAbstractListItem(parent)
    , mIndex(index)
{
    if (cPatchIntermediate* scenes = cComponentManagers::GetPatchIntermediate())
    {
        connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cSceneListWidgetPainter::PatchNameChanged,
                Qt::QueuedConnection);
        // The slot is virtual: connected here in the base class, it still reaches the empty
        // override of the delete row, which has no mark to refresh.
        connect(scenes, &cPatchIntermediate::PatchAllocationChanged, this,
                &cSceneListWidgetPainter::PatchAllocationChanged, Qt::QueuedConnection);
    }
}

cSceneListWidgetPainter::~cSceneListWidgetPainter() = default;

QString cSceneListWidgetPainter::GetDescription() const
{
    const cPatchIntermediate* scenes = cComponentManagers::GetPatchIntermediate();
    // Index 4 with the name Intro reads "5)  Intro". Only the number goes through arg(), so a %1
    // within a name stays as it is. Without an intermediate the number stands alone.
    return QStringLiteral("%1").arg(mIndex + 1) + QStringLiteral(")  ") +
           (scenes ? scenes->GetPatchName(static_cast<UWORD>(mIndex + 1)) : QString());
}

void cSceneListWidgetPainter::PaintText(QPainter* painter, const QRect& row) const
{
    painter->drawText(Span(row, row.left() + 5, row.right()), Qt::AlignLeft | Qt::AlignVCenter, GetDescription());
}

void cSceneListWidgetPainter::Paint(QPainter* painter, const QRect& row)
{
    PaintText(painter, row);
    const cPatchIntermediate* scenes = cComponentManagers::GetPatchIntermediate();
    if (scenes && scenes->IsPatchAllocated(static_cast<UWORD>(mIndex + 1)))
    {
        const QImage& tick = cImageManager::Instance()->mIconImages->mGreen_Tick_18x18;
        mIconRect = QRect(row.right() - 7 - tick.width(), BandTop(row, tick.height()), tick.width(), tick.height());
        painter->drawImage(mIconRect.topLeft(), tick);
    }
    if (mHighlighted)
    {
        // Painted last and half transparent, so that it tints the text and the tick as well.
        painter->fillRect(row, QColor(128, 40, 22, 128));
    }
}

void cSceneListWidgetPainter::PatchNameChanged(UWORD PatchNumber)
{
    // A scene row hears the changes of other scenes too and picks out its own; the signal counts
    // from 1, mIndex from 0.
    if (PatchNumber == mIndex + 1)
    {
        emit DescriptionChanged();
    }
}

void cSceneListWidgetPainter::PatchAllocationChanged(UWORD PatchNumber)
{
    if (PatchNumber == mIndex + 1)
    {
        emit NeedsRepaint();
    }
}

cSceneListWidgetPainterWithDelete::cSceneListWidgetPainterWithDelete(UWORD index, UWORD cuePosition,
                                                                     QObject* parent)
    : cSceneListWidgetPainter(index, parent)
    , mCuePosition(cuePosition)
{
}

cSceneListWidgetPainterWithDelete::~cSceneListWidgetPainterWithDelete() = default;

void cSceneListWidgetPainterWithDelete::Paint(QPainter* painter, const QRect& row)
{
    PaintText(painter, row);
    const QImage& bin = cImageManager::Instance()->mIconImages->mDustbinIcon_21x22;
    mIconRect = QRect(row.right() - 7 - bin.width(), BandTop(row, bin.height()), bin.width(), bin.height());
    painter->drawImage(mIconRect.topLeft(), bin);
}

bool cSceneListWidgetPainterWithDelete::HandlePress(int x)
{
    // Until the first paint the rectangle is empty and no press is taken. Only x is compared, so
    // the icon's columns count over the whole row height. The test relies on the list painting its
    // rows from x 0, which makes painter and row coordinates agree.
    if (mIconRect.isEmpty() || x < mIconRect.left() || x > mIconRect.right())
    {
        return false;
    }
    emit RequestDeletion(this);
    return true;
}

void cSceneListWidgetPainterWithDelete::PatchAllocationChanged(UWORD PatchNumber)
{
    (void)PatchNumber;
}

// The show is read only here; describing and painting work from the copied name and location and
// never follow mShow, which GetShow() merely hands out.
cShowListWidgetPainter::cShowListWidgetPainter(const cShow* show)
    : cAbstractListItem(nullptr)
    , mShow(show)
    , mName(show ? show->GetName() : QString())
    , mLocation(show ? static_cast<int>(show->GetLocation()) : -1)
{
}

cShowListWidgetPainter::~cShowListWidgetPainter() = default;

QString cShowListWidgetPainter::GetDescription() const
{
    return mName;
}

void cShowListWidgetPainter::Paint(QPainter* painter, const QRect& row)
{
    PaintLocationRow(painter, row, mName, mLocation);
}

cUSBAudioFileListWidgetPainter::cUSBAudioFileListWidgetPainter(const QFileInfo& file, const cUSBAudioFileOwner* owner)
    : cAbstractListItem(nullptr)
    , mFile(file)
    , mOwner(owner)
{
}

cUSBAudioFileListWidgetPainter::~cUSBAudioFileListWidgetPainter() = default;

QString cUSBAudioFileListWidgetPainter::GetDescription() const
{
    return mFile.fileName();
}

bool cUSBAudioFileListWidgetPainter::Matches(const QString& path) const
{
    // A null string compares equal to an empty one, so the first test keeps "no file" from
    // matching a row without a path. The text must match exactly, so the owner has to report
    // absolute paths in the same form.
    return !path.isNull() && path == mFile.absoluteFilePath();
}

void cUSBAudioFileListWidgetPainter::Paint(QPainter* painter, const QRect& row)
{
    painter->drawText(Span(row, row.left() + 4, row.right() - 4), Qt::AlignCenter, GetDescription());
    if (!mOwner)
    {
        return;
    }
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    const QPoint place(row.left() + 8, row.top() + 10);
    // The owner is asked anew at each paint, and the row emits no NeedsRepaint() when the answer
    // changes, so the repaint has to be triggered from outside. The three icons share one place; a
    // later match covers an earlier one.
    if (Matches(mOwner->GetRecordingFilePath()))
    {
        painter->drawImage(place, icons->mSmallRecord);
    }
    if (Matches(mOwner->GetPlayingFilePath()))
    {
        painter->drawImage(place, icons->mSmallPlay);
    }
    if (Matches(mOwner->GetPausedFilePath()))
    {
        painter->drawImage(place, icons->mSmallPause);
    }
}
