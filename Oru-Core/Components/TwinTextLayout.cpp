#include "Oru-Core/Components/TwinTextLayout.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/TextDisplay.h"

#include <QWidgetItem>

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
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

cTwinTextLayout::~cTwinTextLayout()
{
    delete mFirstItem;
    delete mSecondItem;
}

void cTwinTextLayout::SetWidgets(QWidget* first, QWidget* second, int alignment)
{
    delete mFirstItem;
    delete mSecondItem;
    mFirstItem = nullptr;
    mSecondItem = nullptr;
    mFirst = first;
    mSecond = second;
    if (first)
    {
        addChildWidget(first);
        mFirstItem = new QWidgetItem(first);
    }
    if (second)
    {
        addChildWidget(second);
        mSecondItem = new QWidgetItem(second);
    }
    mAlignment = alignment;
    invalidate();
}

void cTwinTextLayout::PlaceTextDisplays(const QRect& rect, cTextDisplay* first, cTextDisplay* second, int alignment)
{
    const sPlacedDisplay one = Measure(first);
    const sPlacedDisplay two = Measure(second);

    const int top = rect.top() + (rect.height() - one.mHeight) / 2;
    int firstTop = top;
    int secondTop = top;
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
    // Only the two widgets given to SetWidgets are held.
    (void)item;
}

Qt::Orientations cTwinTextLayout::expandingDirections() const
{
    return {};
}

QSize cTwinTextLayout::minimumSize() const
{
    const QSize first = mFirstItem ? mFirstItem->minimumSize() : QSize(-1, -1);
    const QSize second = mSecondItem ? mSecondItem->minimumSize() : QSize(0, 0);
    const QMargins margins = contentsMargins();
    return QSize(first.width() + second.width() + margins.left() + margins.right(),
                 std::max(first.height(), second.height()) + margins.top() + margins.bottom());
}

QSize cTwinTextLayout::sizeHint() const
{
    return minimumSize();
}

void cTwinTextLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    PlaceTextDisplays(rect, mFirstItem ? qobject_cast<cTextDisplay*>(mFirst) : nullptr,
                      mSecondItem ? qobject_cast<cTextDisplay*>(mSecond) : nullptr, mAlignment);
}

QLayoutItem* cTwinTextLayout::itemAt(int index) const
{
    switch (index)
    {
    case 0:
        return mFirstItem;
    case 1:
        return mSecondItem;
    default:
        return nullptr;
    }
}

QLayoutItem* cTwinTextLayout::takeAt(int index)
{
    QLayoutItem* item = nullptr;
    switch (index)
    {
    case 0:
        std::swap(item, mFirstItem);
        mFirst = nullptr;
        break;
    case 1:
        std::swap(item, mSecondItem);
        mSecond = nullptr;
        break;
    default:
        break;
    }
    return item;
}

int cTwinTextLayout::count() const
{
    return (mFirstItem ? 1 : 0) + (mSecondItem ? 1 : 0);
}
