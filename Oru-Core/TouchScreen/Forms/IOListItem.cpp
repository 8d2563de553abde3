/*
 * Builds list entries with an identifier and at most one further code; a code that the chosen
 * constructor does not take keeps its in-class default, 0 or kNoSourceType (16).
 */
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"

cIOListItem::cIOListItem(const QString& text, int identifier)
    : cAbstractListItem(nullptr)
    , mText(text)
    , mIdentifier(identifier)
{
}

cIOListItem::cIOListItem(const QString& text, sNumber number, int identifier)
    : cAbstractListItem(nullptr)
    , mNumber(number.mValue)
    , mText(text)
    , mIdentifier(identifier)
{
}

cIOListItem::cIOListItem(const QString& text, sSourceType sourceType, int identifier)
    : cAbstractListItem(nullptr)
    , mSourceType(sourceType.mValue)
    , mText(text)
    , mIdentifier(identifier)
{
}

cIOListItem::~cIOListItem() = default;
