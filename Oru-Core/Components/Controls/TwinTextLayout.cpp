/*
 * Measures two text displays by size hint and font ascent, then sets them next to each other with
 * their baselines level. A layout pass enters through setGeometry, which hands the stored widgets
 * and alignment to PlaceTextDisplays; that function is static and keeps no state, so it also works
 * without a layout.
 */
#include "Oru-Core/Components/Controls/TwinTextLayout.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <algorithm>

namespace
{
struct sPlacedDisplay
{
    int mWidth = -1;
    int mHeight = -1;
    int mAscent = 0;
};

sPlacedDisplay Measure(const cTextDisplay* display)
{
    sPlacedDisplay placed;
    if (display)
    {
        const QSize hint = display->sizeHint();
        placed.mWidth = hint.width() < 0 ? -1 : hint.width();
        placed.mHeight = hint.height() < 0 ? -1 : hint.height();
        placed.mAscent = display->GetFontAscent();
    }
    return placed;
}
} // namespace

cTwinTextLayout::cTwinTextLayout(QWidget* parent)
    : cItemPairLayout(parent)
{
}

void cTwinTextLayout::SetWidgets(QWidget* first, QWidget* second, int alignment)
{
    SetItemWidget(0, first);
    SetItemWidget(1, second);
    mAlignment = alignment;
}

cTextDisplay* cTwinTextLayout::Display(int index) const
{
    QLayoutItem* item = Item(index);
    // A widget that is not a cTextDisplay gives null here and is skipped when placing.
    return item ? qobject_cast<cTextDisplay*>(item->widget()) : nullptr;
}

void cTwinTextLayout::PlaceTextDisplays(const QRect& rect, cTextDisplay* first, cTextDisplay* second, int alignment)
{
    const sPlacedDisplay one = Measure(first);
    const sPlacedDisplay two = Measure(second);

    const int top = rect.top() + (rect.height() - one.mHeight) / 2;
    int firstTop = top;
    int secondTop = top;
    // With ascents 20 and 12 the second display moves down by 8, so both baselines lie 20 below
    // the common top.
    if (two.mAscent > one.mAscent)
    {
        firstTop = top + two.mAscent - one.mAscent;
    }
    else
    {
        secondTop = top + one.mAscent - two.mAscent;
    }

    int x = 0;
    switch (alignment)
    {
    case ALIGN_LEFT:
        x = rect.left();
        break;
    case ALIGN_CENTRE:
        x = rect.left() + (rect.width() - one.mWidth - two.mWidth) / 2;
        break;
    case ALIGN_RIGHT:
        // QRect's right() is the last column inside, hence the 1: for a rectangle from 0 with
        // width 100 and displays 30 and 20 wide, x is 99 + 1 - 50 = 50.
        x = rect.right() + 1 - one.mWidth - two.mWidth;
        break;
    default:
        LOG_ERROR("Unhandled enum value");
        break;
    }

    if (first)
    {
        first->setGeometry(x, firstTop, one.mWidth, one.mHeight);
    }
    if (second)
    {
        second->setGeometry(x + one.mWidth, secondTop, two.mWidth, two.mHeight);
    }
}

void cTwinTextLayout::addItem(QLayoutItem* item)
{
    // The layout owns what it is given; an item it does not hold is deleted.
    delete item;
}

QSize cTwinTextLayout::minimumSize() const
{
    const QSize first = Item(0) ? Item(0)->minimumSize() : QSize(-1, -1);
    const QSize second = Item(1) ? Item(1)->minimumSize() : QSize(0, 0);
    const QMargins margins = contentsMargins();
    // Widths add up and the larger height counts: 30 by 20 beside 20 by 12 needs 50 by 20 plus
    // margins.
    return QSize(first.width() + second.width() + margins.left() + margins.right(),
                 std::max(first.height(), second.height()) + margins.top() + margins.bottom());
}

void cTwinTextLayout::setGeometry(const QRect& rect)
{
    // The base class records the rectangle, so geometry() reports it afterwards.
    QLayout::setGeometry(rect);
    PlaceTextDisplays(rect, Display(0), Display(1), mAlignment);
}
