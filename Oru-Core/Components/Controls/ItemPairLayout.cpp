/*
 * Keeps two layout items in fixed slots and owns them: what SetItem puts in is deleted on
 * replacement or with the layout, unless takeAt has handed it out. Derived layouts supply the
 * minimum size and read the slots through Item.
 */
#include "Oru-Core/Components/Controls/ItemPairLayout.h"

#include <QWidgetItem>

#include <utility>

cItemPairLayout::cItemPairLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

cItemPairLayout::~cItemPairLayout()
{
    delete mItems[0];
    delete mItems[1];
}

void cItemPairLayout::SetItemWidget(int index, QWidget* widget)
{
    QLayoutItem* item = nullptr;
    if (widget)
    {
        addChildWidget(widget);
        item = new QWidgetItem(widget);
    }
    SetItem(index, item);
}

void cItemPairLayout::SetItem(int index, QLayoutItem* item)
{
    // Deleting a QWidgetItem leaves its widget alive, since the item does not own it.
    delete mItems[index];
    mItems[index] = item;
    invalidate();
}

Qt::Orientations cItemPairLayout::expandingDirections() const
{
    return {};
}

QSize cItemPairLayout::sizeHint() const
{
    return minimumSize();
}

QLayoutItem* cItemPairLayout::itemAt(int index) const
{
    return index == 0 || index == 1 ? mItems[index] : nullptr;
}

QLayoutItem* cItemPairLayout::takeAt(int index)
{
    if (index != 0 && index != 1)
    {
        return nullptr;
    }
    // The slot is emptied without a delete, so ownership passes to the caller and the other item
    // keeps its index.
    return std::exchange(mItems[index], nullptr);
}

int cItemPairLayout::count() const
{
    return (mItems[0] ? 1 : 0) + (mItems[1] ? 1 : 0);
}
