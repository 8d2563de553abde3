#pragma once

#include "Oru-Core/Components/Lists/AbstractListItem.h"

#include <QString>

// One entry of the I/O patching page's selection lists: the text it shows (centred in its row, as every plain
// row) and the codes the page acts on when it is chosen: a source type (16: none), a second number of the page's
// choosing and the page's identifier of the entry. The list does not own it; the page that makes it deletes it.
class cIOListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    static constexpr int kNoSourceType = 16;

    // The two codes are told apart by their types.
    struct sNumber
    {
        int mValue;
    };
    struct sSourceType
    {
        int mValue;
    };

    cIOListItem(const QString& text, int identifier);
    cIOListItem(const QString& text, sNumber number, int identifier);
    cIOListItem(const QString& text, sSourceType sourceType, int identifier);
    ~cIOListItem() override;

    QString GetDescription() const override { return mText; }

    int GetSourceType() const { return mSourceType; }
    int GetNumber() const { return mNumber; }
    int GetIdentifier() const { return mIdentifier; }

private:
    int mSourceType = kNoSourceType;
    int mNumber = 0;
    QString mText;
    int mIdentifier;
};
