#include "Oru-Core/Components/Keyboards/HexValidator.h"

#include <QRegularExpression>

namespace
{
bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool WholeMatch(const QString& pattern, const QString& text)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}
} // namespace

cHexValidator::cHexValidator(QObject* parent)
    : QValidator(parent)
{
}

cHexValidator::~cHexValidator() = default;

QValidator::State cHexValidator::validate(QString& text, int& position) const
{
    if (text.isEmpty())
    {
        return Acceptable;
    }
    text = text.toUpper();
    if (text.endsWith(QLatin1Char(',')))
    {
        text.chop(1);
        position = std::min(position, static_cast<int>(text.size()));
    }
    return mVarAllowed ? ValidateWithVar(text, position) : ValidateBytes(text, position);
}

QValidator::State cHexValidator::ValidateBytes(QString& text, int& position) const
{
    int digitsBefore = 0;
    for (int i = 0; i < position && i < text.size(); ++i)
    {
        digitsBefore += IsHexDigit(text[i]) ? 1 : 0;
    }
    QString bare = text;
    bare.remove(QLatin1Char(','));
    QString spaced;
    for (int i = 0; i < bare.size(); ++i)
    {
        if (i > 0 && i % 2 == 0)
        {
            spaced.append(QLatin1Char(','));
        }
        spaced.append(bare[i]);
    }
    text = spaced;
    if (digitsBefore > 0)
    {
        // Just after the n-th digit: n digits and a comma after every pair before it.
        position = digitsBefore + (digitsBefore - 1) / 2;
    }
    int digits = 0;
    for (const QChar c : bare)
    {
        digits += IsHexDigit(c) ? 1 : 0;
    }
    if ((digits + 1) / 2 > mMaximumBytes)
    {
        return Invalid;
    }
    return WholeMatch(QStringLiteral("(?:[0-9A-F]{2},)*[0-9A-F]{1,2}"), text) ? Acceptable : Invalid;
}

QValidator::State cHexValidator::ValidateWithVar(QString& text, int& position) const
{
    int commasBefore = 0;
    for (int i = 0; i < position && i < text.size(); ++i)
    {
        commasBefore += text[i] == QLatin1Char(',') ? 1 : 0;
    }
    position -= commasBefore;
    QString bare = text;
    bare.remove(QLatin1Char(','));
    QString spaced;
    int cursor = position;
    int run = 0;
    for (int i = 0; i < bare.size(); ++i)
    {
        const QChar c = bare[i];
        spaced.append(c);
        bool comma = false;
        if (IsHexDigit(c))
        {
            run = run + 1;
            if (run == 2)
            {
                comma = true;
                run = 0;
            }
        }
        else
        {
            run = 0;
            comma = c == QLatin1Char('>');
        }
        if (comma)
        {
            if (i + 1 <= position)
            {
                ++cursor;
            }
            spaced.append(QLatin1Char(','));
        }
    }
    if (spaced.endsWith(QLatin1Char(',')))
    {
        spaced.chop(1);
    }
    text = spaced;
    position = std::min(cursor, static_cast<int>(text.size()));
    if (text.count(QLatin1Char(',')) + 1 > mMaximumBytes)
    {
        return Invalid;
    }
    if (WholeMatch(QStringLiteral("(?:([0-9A-F]{2},)|<VAR>,)*(([0-9A-F]{1,2})|<VAR>)"), text))
    {
        return Acceptable;
    }
    return WholeMatch(QStringLiteral("(?:[0-9A-F,<VR>])*"), text) ? Intermediate : Invalid;
}
