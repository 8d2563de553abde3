#include "Common/Shared/CharSetValidator.h"

cCharSetValidator::cCharSetValidator(eCharSet charSet, int maximumLength, QObject* parent)
    : QValidator(parent)
    , mMaximumLength(maximumLength)
    , mAllowedCharacters(QStringLiteral(" "))
{
    const sCharSet* set = cKeyCharSets::GetCharSet(charSet);
    for (UBYTE row = 0; row < set->mRows; ++row)
    {
        for (UBYTE key = 0; key < set->mKeysPerRow[row]; ++key)
        {
            for (UBYTE position = 0; position < sCharSet::kNumberOfPositions; ++position)
            {
                const QChar character = QChar::fromLatin1(static_cast<char>(set->GetChar(row, key, position)));
                if (!character.isNull() && !mAllowedCharacters.contains(character, Qt::CaseSensitive))
                {
                    mAllowedCharacters.append(character);
                }
            }
        }
    }
}

cCharSetValidator::~cCharSetValidator() = default;

QValidator::State cCharSetValidator::validate(QString& text, int& position) const
{
    (void)position;
    if (text.length() > mMaximumLength)
    {
        return Invalid;
    }
    if (text.isEmpty())
    {
        return Intermediate;
    }
    for (const QChar character : text)
    {
        if (!mAllowedCharacters.contains(character, Qt::CaseSensitive))
        {
            return Invalid;
        }
    }
    return Acceptable;
}

bool cCharSetValidator::IsAcceptable(const QString& text) const
{
    QString copy = text;
    int position = 0;
    return validate(copy, position) == Acceptable;
}
