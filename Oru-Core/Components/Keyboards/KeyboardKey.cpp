/*
 * A key stores no character itself: it keeps a pointer to a character set plus a row and column,
 * and reads positions 0 to 3 of that place whenever it builds labels or is asked what it types.
 * Position 1 is the normal character, 2 the caps one, 3 the shifted one, and 0 the upper symbol,
 * which also serves as the last fallback. Until SetUp supplies a set, each position reads as 0, so
 * the key is blank and types nothing.
 */
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"

#include "Oru-Core/Components/Pictures/TextDisplay.h"

cKeyboardKey::cKeyboardKey(QWidget* parent)
    : cSwitchWidget(parent)
{
}

cKeyboardKey::~cKeyboardKey() = default;

void cKeyboardKey::SetUp(const sCharSet* set, UBYTE row, UBYTE column, bool twoSymbols, UBYTE labelMargin,
                         const sTextStyle* singleStyle, const sTextStyle* twoSymbolStyle, eSwitchStyle style)
{
    mCharSet = set;
    mRow = row;
    mColumn = column;
    mLabelMargin = labelMargin;
    SetStyle(style);
    SetNumberOfStates(1);
    // A repeated SetUp replaces the old labels. The pointers are cleared because the branches
    // below fill only some of them, and LayOutLabels and UpdateLabel test them for null.
    delete mSingleLabel;
    delete mUpperLabel;
    delete mLowerLabel;
    mSingleLabel = mUpperLabel = mLowerLabel = nullptr;
    // A character in position 0 forces the two-label form even when twoSymbols is false.
    if (!twoSymbols && Position(0) == 0)
    {
        mSingleLabel = MakeLabel(Position(1), singleStyle);
    }
    else
    {
        if (Position(0) != 0)
        {
            mUpperLabel = MakeLabel(Position(0), twoSymbolStyle);
        }
        if (Position(1) != 0)
        {
            mLowerLabel = MakeLabel(Position(1), twoSymbolStyle);
        }
    }
    LayOutLabels();
}

QChar cKeyboardKey::GetTypedCharacter(bool caps, bool shift) const
{
    const UBYTE c0 = Position(0);
    const UBYTE c1 = Position(1);
    const UBYTE c2 = Position(2);
    const UBYTE c3 = Position(3);
    UBYTE chosen = 0;
    if (caps && shift)
    {
        // Digit key with 1, 1, !: c1 equals c2, so caps and shift give !. Letter key with a, A, A:
        // they differ, so 0 falls through to the normal a.
        chosen = c1 == c2 ? c3 : 0;
    }
    else if (caps)
    {
        chosen = c2;
    }
    else if (shift)
    {
        chosen = c3;
    }
    if (chosen == 0)
    {
        chosen = c1 != 0 ? c1 : c0;
    }
    return chosen == 0 ? QChar() : QChar::fromLatin1(static_cast<char>(chosen));
}

bool cKeyboardKey::IsBlank() const
{
    for (UBYTE position = 0; position < 4; ++position)
    {
        if (Position(position) != 0)
        {
            return false;
        }
    }
    return true;
}

void cKeyboardKey::UpdateLabel(bool caps, bool shift)
{
    if (mSingleLabel)
    {
        const QChar typed = GetTypedCharacter(caps, shift);
        // A null QChar must become an empty string here, as converting it directly would give a
        // one-character string holding U+0000.
        mSingleLabel->SetText(typed.isNull() ? QString() : QString(typed));
    }
}

void cKeyboardKey::resizeEvent(QResizeEvent* event)
{
    LayOutLabels();
    cSwitchWidget::resizeEvent(event);
}

UBYTE cKeyboardKey::Position(UBYTE position) const
{
    return mCharSet ? mCharSet->GetChar(mRow, mColumn, position) : 0;
}

cTextDisplay* cKeyboardKey::MakeLabel(UBYTE character, const sTextStyle* style)
{
    const QString text = character == 0 ? QString() : QString(QChar::fromLatin1(static_cast<char>(character)));
    auto* label = new cTextDisplay(text, style, this);
    label->SetAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

void cKeyboardKey::LayOutLabels()
{
    const int w = width();
    const int h = height();
    if (mSingleLabel)
    {
        mSingleLabel->setGeometry(0, 1, w, h - 2);
    }
    const int m = mLabelMargin;
    // With a height of 46 and a margin of 3, d is 20: the upper label starts at 3 and the lower at
    // 23.
    const int d = (h - 2 * m) / 2;
    if (mUpperLabel)
    {
        mUpperLabel->setGeometry(0, m, w, d);
    }
    if (mLowerLabel)
    {
        mLowerLabel->setGeometry(0, m + d, w, d);
    }
}
