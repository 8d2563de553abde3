/*
 * Gives list rows their default behaviour: the description is drawn centred in the row and a press
 * is reported as not handled. The text item supplies a fixed string as description.
 */
#include "Oru-Core/Components/Lists/AbstractListItem.h"

#include <QPainter>

cAbstractListItem::cAbstractListItem(QObject* parent)
    : QObject(parent)
{
}

cAbstractListItem::~cAbstractListItem() = default;

void cAbstractListItem::Paint(QPainter* painter, const QRect& row)
{
    if (painter)
    {
        painter->drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, GetDescription());
    }
}

bool cAbstractListItem::HandlePress(int)
{
    return false;
}

cTextListItem::cTextListItem(const QString& text, QObject* parent)
    : cAbstractListItem(parent)
    , mText(text)
{
}

QString cTextListItem::GetDescription() const
{
    return mText;
}
