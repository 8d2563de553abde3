/*
 * Paints the inside of a list box from pictures prepared beforehand. CreatePixmaps() gathers what
 * depends on the widget's size and the row height, so it has to run again after either changes;
 * Paint() then combines those pictures with the list's current offset, selection and press. It
 * works from back to front: flat background, track, handle, and for each visible row its
 * background, a highlight overlay and the item's own content.
 */
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"

#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include <QPainter>

#include <algorithm>

namespace
{
const QColor kBoxColour(80, 80, 80);
const QColor kTrackColour(51, 51, 51);
const QColor kTextColour(189, 189, 189);
// The selected and the pressed row lay their translucent overlay on this flat grey instead of the row's dark-edged
// gradient, so that their fill is even, and their item draws on it in the pen of that fill: black on the yellow
// and the orange of the selection, white on the blue of a press (each 4.5:1 or better against its fill).
const QColor kHighlightBase(80, 80, 80);
const QColor kSelectedTextColour(0, 0, 0);
const QColor kPressedTextColour(255, 255, 255);
// The rows end this far from the right edge, leaving room for the scroll track.
constexpr int kRowRightGap = 13;
} // namespace

cListboxBoxWidget::cListboxBoxWidget(cListboxWidget* listbox)
    : QWidget(listbox)
    , mListbox(listbox)
{
    // Qt does not clear the widget first, so Paint() must cover every pixel; its opening
    // fillRect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void cListboxBoxWidget::CreatePixmaps()
{
    const int w = width();
    const int h = height();
    // This is 2 pixels narrower and 4 lower than the area a row is given in Paint(), so the box
    // colour shows as a gap between rows.
    const QSize rowSize(w - 14, mListbox->GetRowHeight() - 4);
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mRowBackground = factory->GetListboxBoxBackground(rowSize);
    mHighlightBackground = cDrawingUtility::NewTransparentPixmap(rowSize);
    if (!mHighlightBackground.isNull())
    {
        QPainter base(&mHighlightBackground);
        base.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(0, 0, rowSize.width(), rowSize.height()), 5, 5);
        base.fillPath(outline, kHighlightBase);
    }
    mSelectedConnectedOverlay = factory->GetListboxItemOverlay(rowSize, OVERLAY_ORANGE);
    mSelectedOverlay = factory->GetListboxItemOverlay(rowSize, OVERLAY_YELLOW);
    mPressedOverlay = factory->GetListboxItemOverlay(rowSize, OVERLAY_BLUE);
    mScrollTrack = QPainterPath();
    mScrollTrack.setFillRule(Qt::WindingFill);
    mScrollTrack.addRect(w - 9, 4, 6, h - 8);
    mScrollTrack.addRect(w - 8, 3, 4, 1);
    mScrollTrack.addRect(w - 8, h - 4, 4, 1);
    mScrollHandle = factory->GetScrollBarHandle(QSize(GetScrollHandleWidth(), GetScrollHandleHeight()));
}

QRect cListboxBoxWidget::GetScrollHandleRect() const
{
    if (mListbox->GetMaxScrollOffset() == 0)
    {
        return QRect(0, 0, 0, 0);
    }
    const float scale = mListbox->GetScrollHandleScale();
    // The scale is list pixels per handle pixel: offset 200 at scale 4 puts the handle at 50. A
    // scale of 0 is kept out of the division, and min() below stops the handle at the bottom edge.
    const int fromOffset = scale > 0.0f ? static_cast<int>(static_cast<float>(mListbox->GetScrollOffset()) / scale)
                                        : 0;
    const int top = std::min(fromOffset, height() - GetScrollHandleHeight());
    return QRect(width() - GetScrollHandleWidth(), top, mScrollHandle.width(), mScrollHandle.height());
}

void cListboxBoxWidget::Paint(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBoxColour);
    painter.fillPath(mScrollTrack, kTrackColour);
    const QList<cAbstractListItem*>& items = mListbox->GetItems();
    if (items.isEmpty())
    {
        return;
    }
    // Comes before the handle and the rows, since both depend on the scroll offset that centring
    // may move.
    mListbox->CentreSelectionIfPending();
    if (mListbox->GetMaxScrollOffset() != 0)
    {
        painter.drawPixmap(GetScrollHandleRect().topLeft(), mScrollHandle);
    }
    painter.setFont(mListbox->GetTextFont());

    const int rowHeight = mListbox->GetRowHeight();
    // The division, the remainder and the loop step below all need a positive height.
    if (rowHeight <= 0)
    {
        return;
    }
    const int offset = mListbox->GetScrollOffset();
    const int selected = mListbox->GetSelectedIndex();
    const int pressed = mListbox->GetPressedIndex();
    const bool attached = mListbox->IsShownAsConnected();
    // Offset 100 with 40 pixel rows starts at row 2 with top -20, half hidden; in a height of 120
    // the tops are -20, 20, 60 and 100, which are rows 2 to 5.
    int row = offset / rowHeight;
    for (int top = -(offset % rowHeight); top < height() && row < items.size(); top += rowHeight, ++row)
    {
        // The last column is width - 13, right beside the 12 columns of the scroll handle.
        const QRect area(0, top, width() - kRowRightGap + 1, rowHeight);
        cAbstractListItem* item = items.at(row);
        const QPixmap* overlay = nullptr;
        QColor pen = kTextColour;
        if (row == selected)
        {
            overlay = attached ? &mSelectedConnectedOverlay : &mSelectedOverlay;
            pen = kSelectedTextColour;
        }
        else if (row == pressed)
        {
            overlay = &mPressedOverlay;
            pen = kPressedTextColour;
        }
        // A null entry still gets its background and highlight. An item that paints its own
        // background loses only this picture: the overlay is still laid down before it draws.
        if (!item || !item->mPaintsOwnBackground)
        {
            painter.drawPixmap(area.topLeft(), overlay ? mHighlightBackground : mRowBackground);
        }
        if (overlay)
        {
            painter.drawPixmap(area.topLeft(), *overlay);
        }
        if (item)
        {
            // Set for each row, because an item may leave the shared painter with another pen or
            // brush.
            painter.setPen(pen);
            painter.setBrush(pen);
            item->Paint(&painter, area);
        }
    }
}
