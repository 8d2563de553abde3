/*
 * Keeps rows of strip tiles and one drop marker, mTarget, that moves between them. A drag first
 * passes PrepareCopyDrop or PrepareOwnMove, then HandleDragMove shifts the marker, and finally
 * DropStrips fills it or OwnMoveNotDropped takes it away. Several methods use mRows.first()
 * unchecked, so the list must not stay empty: the constructor, ClearRows and DeleteLastRow append
 * a fresh row where needed. A null mFocusedRow stands for no single row being in focus. Tiles
 * handed to the insert, set and append methods belong to the manager from then on, and unwanted
 * ones are deleted.
 */
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"

#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutTargetSlot.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QCursor>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

cStripLayoutManager::cStripLayoutManager(bool prefill, UBYTE stripsPerRow, UBYTE maximumRows, bool showScaleLabels,
                                         bool retainUnassigned, bool dragEnabled, bool preShowTarget, QWidget* parent)
    : cStripDropConsumer(dragEnabled, parent)
    , mPrefill(prefill)
    , mStripsPerRow(stripsPerRow)
    , mMaximumRows(maximumRows)
    , mHasMaximum(maximumRows != 0)
    , mShowScaleLabels(showScaleLabels)
    , mRetainUnassigned(retainUnassigned)
    , mRowsLayout(new QVBoxLayout(this))
    , mOverwrite(prefill)
    , mPreShowTarget(preShowTarget)
{
    if (mStripsPerRow == 0)
    {
        LOG_ERROR("A strip layout needs at least one strip per row; one is used");
        mStripsPerRow = 1;
    }
    mRowsLayout->setContentsMargins(0, 0, 0, 0);
    mTarget = new cStripLayoutTargetSlot(this);
    AppendRow(new cStripLayoutRow(mPrefill, mStripsPerRow, mShowScaleLabels, this));
}

cStripLayoutManager::~cStripLayoutManager() = default;

cChannelStripWidget* cStripLayoutManager::NewTile(sChannelStripKey key, bool interactive, QWidget* parent) const
{
    return new cChannelStripWidget(key, interactive, true, true, cChannelStripWidget::kNarrowStyle, parent);
}

bool cStripLayoutManager::IsEmpty() const
{
    if (mPrefill)
    {
        // Prefilled rows never count as empty, so the hint of paintEvent does not appear for them.
        return false;
    }
    return std::all_of(mRows.begin(), mRows.end(), [](const cStripLayoutRow* row) { return row->GetStrips().isEmpty(); });
}

bool cStripLayoutManager::IsRetained(const cChannelStripWidget* strip) const
{
    // Unless unassigned strips are kept, a tile needs a channel or must be a spacer to enter the
    // layout.
    return mRetainUnassigned || strip->HasChannel() || strip->IsSpacer();
}

void cStripLayoutManager::RedrawIfEmpty(bool wasEmpty)
{
    // Callers read IsEmpty before they insert; the repaint then removes the hint text that the
    // first strip replaces.
    if (wasEmpty)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

cStripLayoutRow* cStripLayoutManager::RowAt(int row, const char* request) const
{
    if (row < 0 || row >= mRows.size())
    {
        LOG_ERROR("%s: row %d out of range (%d rows)", request, row, static_cast<int>(mRows.size()));
        return nullptr;
    }
    return mRows.at(row);
}

void cStripLayoutManager::AppendRow(cStripLayoutRow* row)
{
    // Equal stretch shares the height evenly among the visible rows.
    mRowsLayout->addWidget(row, 1);
    mRows.append(row);
    ReportRowCount();
    // Sends the row's drag events through this object's event filter, without which no drop on the
    // row would arrive.
    WatchWidget(row);
    // While one row is in focus the others are hidden, and a new row has to join them.
    if (mFocusedRow)
    {
        row->hide();
    }
}

void cStripLayoutManager::ReportRowCount()
{
    // A maximum of 0 means no limit, so this then reports false for any number of rows.
    emit AtMaxNumberOfRows(mHasMaximum && mRows.size() == mMaximumRows);
}

void cStripLayoutManager::RemoveLastRow()
{
    if (mRows.isEmpty())
    {
        return;
    }
    cStripLayoutRow* last = mRows.takeLast();
    if (last == mFocusedRow)
    {
        // Compared and cleared before the row is deleted, so that GetFocusedRowIndex and AppendRow
        // do not work with a dead pointer.
        mFocusedRow = nullptr;
    }
    // The marker can be a child of this row, and Qt deletes children with their parent; it is
    // therefore cancelled while the row still exists.
    if (mTarget->GetRow() == last || mTarget->parentWidget() == last)
    {
        mTarget->Cancel();
    }
    delete last;
    if (!mRows.isEmpty())
    {
        // The row above must not keep pointing at the deleted one.
        mRows.last()->SetNextRow(nullptr);
    }
    ReportRowCount();
}

void cStripLayoutManager::AddStrip(sChannelStripKey key, UBYTE row, UBYTE position)
{
    InsertStripAt(NewTile(key, IsDragEnabled(), this), row, position);
}

void cStripLayoutManager::InsertStripAt(cChannelStripWidget* strip, UBYTE row, UBYTE position)
{
    if (!strip)
    {
        return;
    }
    // Takes the tile in every case: one that is not retained, or whose row is out of range, is
    // deleted here.
    cStripLayoutRow* into = IsRetained(strip) ? RowAt(row, "InsertStripAt") : nullptr;
    if (!into)
    {
        delete strip;
        return;
    }
    const bool wasEmpty = IsEmpty();
    into->InsertStrip(position, strip);
    RedrawIfEmpty(wasEmpty);
}

void cStripLayoutManager::SetStripAt(cChannelStripWidget* strip, UBYTE row, UBYTE position)
{
    if (!strip)
    {
        return;
    }
    cStripLayoutRow* into = RowAt(row, "SetStripAt");
    const cChannelStripWidget* current = into ? into->StripAt(position) : nullptr;
    // Replaces an existing tile by one with a different key. With no tile at the position, an
    // equal key or a tile that is not retained, the layout stays as it is and the new tile is
    // deleted below.
    if (current && current->GetKey() != strip->GetKey() && IsRetained(strip))
    {
        // ReplaceStripAt hands back the tile that was there, which is deleted at once.
        delete into->ReplaceStripAt(position, strip);
        return;
    }
    delete strip;
}

void cStripLayoutManager::SetStripKeyAt(sChannelStripKey key, UBYTE row, UBYTE position)
{
    const cStripLayoutRow* into = RowAt(row, "SetStripKeyAt");
    const cChannelStripWidget* current = into ? into->StripAt(position) : nullptr;
    // Checked before NewTile, so that setting the same key again does not build a widget just to
    // delete it.
    if (current && current->GetKey() == key)
    {
        return;
    }
    SetStripAt(NewTile(key, IsDragEnabled(), this), row, position);
}

void cStripLayoutManager::AppendStrip(cChannelStripWidget* strip)
{
    if (!strip)
    {
        return;
    }
    if (!IsRetained(strip))
    {
        delete strip;
        return;
    }
    const bool wasEmpty = IsEmpty();
    // Goes to the first row, whichever row is in focus.
    mRows.first()->AppendStrip(strip);
    RedrawIfEmpty(wasEmpty);
}

void cStripLayoutManager::ClearRows()
{
    // The marker may sit in one of the rows, so it is cancelled before they are deleted.
    mTarget->Cancel();
    while (!mRows.isEmpty())
    {
        cStripLayoutRow* last = mRows.takeLast();
        delete last;
    }
    // Must precede AppendRow, which would otherwise hide the new row.
    mFocusedRow = nullptr;
    AppendRow(new cStripLayoutRow(mPrefill, mStripsPerRow, mShowScaleLabels, this));
    cDrawingUtility::UpdateLater(this);
}

void cStripLayoutManager::AddNextRow()
{
    if (mHasMaximum && mRows.size() >= mMaximumRows)
    {
        LOG_ERROR("Can't add rows past maximum");
        return;
    }
    mRows.first()->AddRow();
}

void cStripLayoutManager::DeleteLastRow()
{
    // This can be called from the event loop of a running drag, when the row may be the one
    // holding the marker.
    if (IsDragInProgress())
    {
        return;
    }
    RemoveLastRow();
    if (mRows.isEmpty())
    {
        // Keeps at least one row for the methods that use mRows.first().
        AppendRow(new cStripLayoutRow(mPrefill, mStripsPerRow, mShowScaleLabels, this));
    }
    cDrawingUtility::UpdateLater(this);
}

void cStripLayoutManager::FocusOnRow(SBYTE row)
{
    // -1 ends the focus and shows all rows again.
    if (row == -1)
    {
        for (cStripLayoutRow* each : mRows)
        {
            each->show();
        }
        mFocusedRow = nullptr;
        return;
    }
    if (row < 0 || row >= mRows.size())
    {
        LOG_ERROR("Row out of range!");
        return;
    }
    cStripLayoutRow* focused = mRows.at(row);
    if (focused == mFocusedRow)
    {
        return;
    }
    mFocusedRow = focused;
    for (cStripLayoutRow* each : mRows)
    {
        each->setVisible(each == focused);
    }
    if (!IsDragInProgress())
    {
        return;
    }
    // A layer switched while a strip is dragged: the marker moves into the row now shown.
    const UBYTE count = mTarget->GetCount();
    // The count was read beforehand because an own move is cancelled here, while ShowAt below
    // still needs the number of strips. From then on the marker is shown as for another producer's
    // strips.
    if (mTarget->GetMode() != cStripLayoutTargetSlot::MODE_NONE &&
        mTarget->GetKind() == cStripLayoutTargetSlot::KIND_OWN_MOVE)
    {
        OwnMoveNotDropped();
    }
    const QPoint cursor = focused->mapFromGlobal(QCursor::pos());
    // With the cursor outside the row no marker is placed now; it follows when the drag enters a
    // row.
    if (focused->rect().contains(cursor))
    {
        mTarget->ShowAt(focused, focused->PositionFromX(cursor.x()), cStripLayoutTargetSlot::KIND_OTHER_PRODUCER, count);
    }
}

int cStripLayoutManager::GetFocusedRowIndex() const
{
    return mFocusedRow ? mRows.indexOf(mFocusedRow) : -1;
}

QList<QList<sChannelStripKey>> cStripLayoutManager::GetStripLayout() const
{
    QList<QList<sChannelStripKey>> layout;
    for (const cStripLayoutRow* row : mRows)
    {
        QList<sChannelStripKey> keys;
        for (const cChannelStripWidget* strip : row->GetStrips())
        {
            keys.append(strip->GetKey());
        }
        layout.append(keys);
    }
    return layout;
}

void cStripLayoutManager::SelectionCountChanged(UBYTE count)
{
    const int focused = GetFocusedRowIndex();
    const bool last = focused >= 0 && focused == mRows.size() - 1;
    // With 8 strips per row and row 1 of 3 in focus, 9 strips wrap into the next row. From the
    // last row there is nothing to wrap into, so no wrap is reported.
    emit ReportDropWillWrap(count > mStripsPerRow && !last);
    // Compares the count with the places from the focused row to the last: row 1 of 3 with 8 per
    // row leaves 16, so 17 strips would be cropped.
    emit ReportDropWillCrop((mRows.size() - focused) * mStripsPerRow < count);
}

void cStripLayoutManager::PrepareCopyDrop(UBYTE count)
{
    // Without the early marker, none is placed until the drag reaches a row.
    if (!mPreShowTarget)
    {
        return;
    }
    cStripLayoutRow* row = mFocusedRow;
    UBYTE position = 0;
    if (row)
    {
        position = row->FirstFreePosition();
        // 255 stands for no free position; the marker then goes to the start of the focused row.
        if (position == 255)
        {
            position = 0;
        }
    }
    else
    {
        // The first row at position 0 is the fallback; the first row with a free position takes
        // its place.
        row = mRows.first();
        for (cStripLayoutRow* each : mRows)
        {
            if (each->FirstFreePosition() != 255)
            {
                row = each;
                position = each->FirstFreePosition();
                break;
            }
        }
    }
    mTarget->ShowAt(row, position, cStripLayoutTargetSlot::KIND_OTHER_PRODUCER, count);
}

void cStripLayoutManager::PrepareOwnMove(cChannelStripWidget* strip)
{
    auto* row = qobject_cast<cStripLayoutRow*>(strip ? strip->parentWidget() : nullptr);
    // The strip must sit directly in a row that lists it; otherwise nothing is taken out and no
    // marker is placed.
    if (!row || row->IndexOf(strip) < 0)
    {
        return;
    }
    // The strip leaves its row now (its picture was taken); it is deleted once the touch that began the drag has
    // been handled, since that touch is still being delivered to it.
    row->TakeStripAt(row->IndexOf(strip), false);
    // Deletion waits for the event loop, so the strip is hidden to vanish at once.
    strip->hide();
    strip->deleteLater();
    mTarget->SetLeft(false);
    mTarget->update();
    const QPoint cursor = row->mapFromGlobal(QCursor::pos());
    // The marker opens where the cursor is, with a count of 1, because a move carries a single
    // strip.
    mTarget->ShowAt(row, row->PositionFromX(cursor.x()), cStripLayoutTargetSlot::KIND_OWN_MOVE, 1);
}

void cStripLayoutManager::HandleDragEnter(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count)
{
    // Coming back over a row cancels an earlier leave, which would otherwise make DropStrips
    // discard the strips.
    if (mTarget->GetMode() != cStripLayoutTargetSlot::MODE_NONE && !mPreShowTarget)
    {
        mTarget->SetLeft(false);
    }
    if (mTarget->GetKind() == cStripLayoutTargetSlot::KIND_OWN_MOVE)
    {
        mTarget->SetLeft(false);
        mTarget->update();
    }
    // Entering also places the marker, so it does not wait for the first move event.
    HandleDragMove(watched, x, y, fromOtherProducer, count);
}

void cStripLayoutManager::HandleDragMove(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count)
{
    (void)y;
    auto* row = qobject_cast<cStripLayoutRow*>(watched);
    if (!row)
    {
        return;
    }
    mTarget->ShowAt(row, row->PositionFromX(x),
                    fromOtherProducer ? cStripLayoutTargetSlot::KIND_OTHER_PRODUCER : cStripLayoutTargetSlot::KIND_OWN_MOVE,
                    count);
}

void cStripLayoutManager::HandleDragLeave(QObject* watched)
{
    (void)watched;
    // With the early marker a copy does not count as having left, so it can be released elsewhere
    // and still land at the marker. An own move is marked as left in either mode, by the second
    // test.
    if (mTarget->GetMode() != cStripLayoutTargetSlot::MODE_NONE && !mPreShowTarget)
    {
        mTarget->SetLeft(true);
    }
    if (mTarget->GetKind() == cStripLayoutTargetSlot::KIND_OWN_MOVE)
    {
        mTarget->SetLeft(true);
        mTarget->update();
    }
}

void cStripLayoutManager::DropStrips(QList<sChannelStripKey> keys)
{
    if (mTarget->GetMode() != cStripLayoutTargetSlot::MODE_NONE)
    {
        // Also reached for a copy that no widget accepted: if the drag had left the rows and no
        // early marker is used, the strips are discarded; otherwise they go in at the marker.
        if (!mPreShowTarget && mTarget->HasLeft())
        {
            mTarget->Cancel();
        }
        else
        {
            mTarget->AddStripsAtTarget(keys);
            emit DropOperationChangedInternalState();
        }
    }
    // The selection's wrap and crop warnings end with the drop, even when nothing was inserted.
    emit ReportDropWillWrap(false);
    emit ReportDropWillCrop(false);
}

void cStripLayoutManager::OwnMoveNotDropped()
{
    // mOverwrite starts as the prefill setting, so prefilled layouts cancel through the
    // placeholder variant. The strip itself already left its row in PrepareOwnMove.
    if (mOverwrite)
    {
        mTarget->CancelWithPlaceholder();
    }
    else
    {
        mTarget->Cancel();
    }
    emit DropOperationChangedInternalState();
}

void cStripLayoutManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Two percent of the height, kept between 2 and 10: height 300 gives 6, height 50 gives 2
    // instead of 1, and height 900 gives 10 instead of 18.
    mRowsLayout->setSpacing(std::clamp(height() * 2 / 100, 2, 10));
}

void cStripLayoutManager::paintEvent(QPaintEvent* event)
{
    (void)event;
    // The hint invites a drag, so it is left out where dragging is disabled or strips are already
    // present.
    if (!IsDragEnabled() || !IsEmpty())
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.setPen(QColor(180, 180, 180));
    painter.setFont(*SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_16)->mFont);
    painter.drawText(rect(), Qt::AlignCenter, tr("Drag-and-Drop Channel Strips to start"));
}
