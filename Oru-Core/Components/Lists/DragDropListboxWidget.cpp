/*
 * Adds dragging rows out and dropping them in to the list box. A press stores its position; a
 * later move far enough sideways packs the pressed row's index into two bytes and runs a blocking
 * drag, while other moves go on to the base class. On the receiving side the pointer's y becomes
 * an insertion index, which PaintList() shows as a bar over the rows, and a drop is handed to the
 * listener. A static pointer, set while a drag runs, lets a list box recognise its own drag.
 */
#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

namespace
{
// A sideways move beyond this many pixels from the press drags the row out.
constexpr int kDragDistance = 25;
constexpr int kBarHeight = 8; // from y to y + 7
constexpr int kBarRise = 6;
constexpr int kRowRightGap = 13;
const QColor kBarColour(255, 0, 0, 200);
const char* const kRowMimeType = "text/plain";
} // namespace

cDragAndDropListboxWidget* cDragAndDropListboxWidget::sDraggingListbox = nullptr;

cDragAndDropListboxWidget::cDragAndDropListboxWidget(QWidget* parent)
    : cListboxWidget(parent)
{
    setAcceptDrops(true);
}

void cDragAndDropListboxWidget::SetDropIndicator(int index)
{
    if (index == mDropIndicator)
    {
        return;
    }
    mDropIndicator = index;
    cDrawingUtility::UpdateLater(GetBoxWidget());
}

int cDragAndDropListboxWidget::GetInsertionIndex(int y) const
{
    // Half a row is added so that the boundary nearer to y wins: with 40 pixel rows, unscrolled, y
    // 50 becomes 70 in row 1 and y 65 becomes 85 in row 2.
    return std::max(0, GetIndexAtPosition(y + GetRowHeight() / 2, false, false));
}

int cDragAndDropListboxWidget::GetDropIndicatorTop() const
{
    // For row height 40, indicator 3 and offset 50 this is 120 - 50 - 6 = 64. The lower bound
    // keeps the bar's last 2 pixels in view when the boundary is scrolled off the top.
    return std::max(-kBarRise, GetRowHeight() * mDropIndicator - GetScrollOffset() - kBarRise);
}

void cDragAndDropListboxWidget::PaintList(QPaintEvent* event)
{
    cListboxWidget::PaintList(event);
    if (mDropIndicator < 0)
    {
        return;
    }
    QWidget* box = GetBoxWidget();
    QPainter painter(box);
    painter.fillRect(QRect(0, GetDropIndicatorTop(), box->width() - kRowRightGap + 1, kBarHeight), kBarColour);
}

QByteArray cDragAndDropListboxWidget::EncodeRow(int row)
{
    QByteArray bytes;
    bytes.append(static_cast<char>((row >> 8) & 0xFF));
    bytes.append(static_cast<char>(row & 0xFF));
    return bytes;
}

int cDragAndDropListboxWidget::DecodeRow(const QMimeData* data)
{
    if (!data)
    {
        return -1;
    }
    const QByteArray bytes = data->data(kRowMimeType);
    if (bytes.size() != 2)
    {
        return -1;
    }
    // The casts matter where char is signed: row 200 travels as 0x00 0xC8, and 0xC8 would
    // otherwise read as -56.
    return (static_cast<UBYTE>(bytes.at(0)) << 8) | static_cast<UBYTE>(bytes.at(1));
}

void cDragAndDropListboxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    mPressX = event->x();
    mPressY = event->y();
    cListboxWidget::mousePressEvent(event);
}

void cDragAndDropListboxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    cListboxWidget::mouseReleaseEvent(event);
}

void cDragAndDropListboxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && StartDragIfMovedSideways(event))
    {
        return;
    }
    cListboxWidget::mouseMoveEvent(event);
}

bool cDragAndDropListboxWidget::StartDragIfMovedSideways(const QMouseEvent* event)
{
    if (!mDragSource || std::abs(event->x() - mPressX) <= kDragDistance || GetItemCount() == 0)
    {
        return false;
    }
    ClearPressedIndex();
    // The row comes from where the press was, not from where the pointer has drifted to since.
    const int row = GetIndexAtPosition(mPressY, false, true);
    auto* data = new QMimeData;
    data->setData(kRowMimeType, EncodeRow(row));
    sDraggingListbox = this;
    RunDrag(data);
    sDraggingListbox = nullptr;
    return true;
}

void cDragAndDropListboxWidget::RunDrag(QMimeData* data)
{
    // The drag object takes ownership of the data; an override must take it over too, since the
    // caller never deletes it.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setDragCursor(QPixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction);
}

void cDragAndDropListboxWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this || sDraggingListbox == this)
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    SetDropIndicator(GetInsertionIndex(event->pos().y()));
}

void cDragAndDropListboxWidget::dragMoveEvent(QDragMoveEvent* event)
{
    SetDropIndicator(GetInsertionIndex(event->pos().y()));
}

void cDragAndDropListboxWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    SetDropIndicator(-1);
}

void cDragAndDropListboxWidget::dropEvent(QDropEvent* event)
{
    if (!mDropListener)
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    mDropListener->ItemDropped(this, event);
    // Cleared only after the listener has run, so that it can still read the landing place from
    // GetDropIndicator().
    SetDropIndicator(-1);
}
