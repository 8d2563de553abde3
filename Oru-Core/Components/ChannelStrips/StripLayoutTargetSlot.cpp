/*
 * Moves one marker widget through the rows during a drag and finally puts the strips where it
 * stands. ShowAt() either lays it over existing strips or inserts it into the row as a strip. The
 * mode records which, because only an inserted marker has to be taken out of the row again.
 * Cancelling and committing both end in Reset(), which makes the marker ready for the next drag.
 */
#include "Oru-Core/Components/ChannelStrips/StripLayoutTargetSlot.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

namespace
{
const QColor kReplace(255, 50, 50, 150);
const QColor kInsert(50, 255, 50, 150);
} // namespace

cStripLayoutTargetSlot::cStripLayoutTargetSlot(cStripLayoutManager* manager)
    : cChannelStripWidget(sChannelStripKey(), true, false, true, kNarrowStyle, manager)
    , mManager(manager)
{
    hide();
}

void cStripLayoutTargetSlot::ShowAt(cStripLayoutRow* row, UBYTE position, int kind, UBYTE count)
{
    // Repeated calls for the place the marker already has change nothing, so the row is not
    // rebuilt at every move; kind, count and the left flag stay as they were too.
    if (!row || (mMode != MODE_NONE && mRow == row && mPosition == position))
    {
        return;
    }
    // Has to come before the new values are stored, since it clears row and position. It also
    // takes the marker out of its row, so that the checks below see only the real contents.
    Cancel();
    mRow = row;
    mPosition = position;
    mKind = kind;
    mCount = count;
    mLeft = 0;

    cChannelStripWidget* item = row->StripAt(position);
    const bool overwrite = mManager->IsPrefilled();
    // A strip from elsewhere replaces in a prefilled layout or a full row; an own strip replaces
    // only in a full row. In all other cases, also past the last strip, the marker is inserted.
    const bool layOver = item && ((kind == KIND_OTHER_PRODUCER && (overwrite || row->IsFull())) ||
                                  (kind == KIND_OWN_MOVE && row->IsFull()));
    if (layOver)
    {
        // The marker ends at the row's edge even when more strips are dragged: position 2 with
        // count 4 in a full row of four covers positions 2 and 3.
        const int last = std::min({position + count - 1, row->GetStripsPerRow() - 1,
                                   static_cast<int>(row->GetStrips().size()) - 1});
        const cChannelStripWidget* lastStrip = row->StripAt(std::max<int>(last, position));
        // The strips' geometry is relative to their parent, so the marker needs the same parent to
        // cover them.
        setParent(item->parentWidget());
        setGeometry(QRect(item->geometry().topLeft(), lastStrip->geometry().bottomRight()));
        mMode = MODE_LAID_OVER;
    }
    else
    {
        const bool wasEmpty = mManager->IsEmpty();
        row->InsertStrip(position, this);
        mManager->RedrawIfEmpty(wasEmpty);
        mMode = MODE_INSERTED;
    }

    bool wrap = false;
    bool crop = false;
    if (count >= 2)
    {
        const int perRow = std::max<int>(1, row->GetStripsPerRow());
        // With four positions, three strips from position 3 need (3 + 3 - 1) / 4 + 1 = 2 rows. In
        // the last row that reports a crop and no wrap; with one row below it, a wrap and no crop.
        const int rowsNeeded = (position + count - 1) / perRow + 1;
        if (rowsNeeded > 1)
        {
            const QList<cStripLayoutRow*>& rows = mManager->GetRows();
            const int index = rows.indexOf(row);
            wrap = index != rows.size() - 1;
            crop = (rows.size() - index) < rowsNeeded;
        }
    }
    // Both are sent even when false, which takes back an earlier report.
    emit mManager->ReportDropWillWrap(wrap);
    emit mManager->ReportDropWillCrop(crop);
    // Needed after the change of parent, because setParent() hides a widget.
    show();
    raise();
    repaint();
}

void cStripLayoutTargetSlot::TakeOutOfRow(bool leavePlaceholder)
{
    if (mMode == MODE_INSERTED && mRow)
    {
        // The marker is looked up rather than taken at mPosition, as the insertion may have
        // clamped it to a lower index.
        const int index = mRow->IndexOf(this);
        if (index >= 0)
        {
            mRow->TakeStripAt(index, leavePlaceholder);
        }
    }
}

void cStripLayoutTargetSlot::Reset()
{
    // Back under the manager, the marker is no longer deleted along with a row.
    setParent(mManager);
    hide();
    mRow = nullptr;
    mPosition = 255;
    mMode = MODE_NONE;
    mCount = 0;
}

void cStripLayoutTargetSlot::Cancel()
{
    if (mMode == MODE_NONE)
    {
        return;
    }
    hide();
    TakeOutOfRow(false);
    mManager->RedrawIfEmpty(mManager->IsEmpty());
    Reset();
}

void cStripLayoutTargetSlot::CancelWithPlaceholder()
{
    if (mMode == MODE_NONE)
    {
        return;
    }
    hide();
    TakeOutOfRow(true);
    Reset();
}

void cStripLayoutTargetSlot::AddStripsAtTarget(const QList<sChannelStripKey>& keys)
{
    if (mMode == MODE_NONE)
    {
        LOG_ERROR("Drop target has become invalid");
        return;
    }
    QList<cChannelStripWidget*> strips;
    for (const sChannelStripKey& key : keys)
    {
        strips.append(mManager->NewTile(key, true, mManager));
    }
    Commit(strips);
}

// Takes over the strips: each one is placed in a row or deleted.
void cStripLayoutTargetSlot::Commit(const QList<cChannelStripWidget*>& strips)
{
    hide();
    cStripLayoutRow* row = mRow;
    const int position = mPosition;
    if (mMode == MODE_LAID_OVER)
    {
        for (int i = 0; i < strips.size(); ++i)
        {
            // Past the end of the chain the new strip is deleted and null comes back, which delete
            // accepts.
            delete row->ReplaceStripAt(position + i, strips.at(i));
        }
    }
    else if (mMode == MODE_INSERTED)
    {
        // The marker goes first, so that it takes up no position while the strips are inserted.
        TakeOutOfRow(false);
        for (int i = 0; i < strips.size(); ++i)
        {
            // Positions beyond the row continue in the next rows (made where there are none), so the dropped
            // strips keep their order and the strips that stood from the marker on follow them.
            cStripLayoutRow* into = row;
            int at = position + i;
            const int perRow = std::max<int>(1, row->GetStripsPerRow());
            while (at >= perRow)
            {
                at -= perRow;
                if (!into->GetNextRow())
                {
                    into->AddRow();
                }
                into = into->GetNextRow();
            }
            // With four positions, A B C and the marker at 1, dropping X Y Z gives A X B C, then A
            // X Y B with C pushed on, then A X Y Z with B pushed in front of C.
            into->InsertStrip(at, strips.at(i));
        }
    }
    else
    {
        qDeleteAll(strips);
    }
    Reset();
}

void cStripLayoutTargetSlot::paintEvent(QPaintEvent* event)
{
    (void)event;
    QColor brush = Qt::transparent;
    // Tested first, since it applies to a laid-over and an inserted marker alike. A marker left by
    // strips from elsewhere matches no case and shows just its outline.
    if (mKind == KIND_OWN_MOVE && mLeft)
    {
        brush = kReplace;
    }
    else if (mMode == MODE_LAID_OVER && !mLeft)
    {
        brush = kReplace;
    }
    else if (mMode == MODE_INSERTED && !mLeft)
    {
        brush = kInsert;
    }
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brush);
    // The half-pixel inset keeps the one-pixel outline inside the widget.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
