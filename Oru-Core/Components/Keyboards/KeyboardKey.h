#pragma once

#include "Common/Shared/KeyCharSets.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QChar>

class cTextDisplay;
struct sTextStyle;

// A character key of the on-screen keyboards: a switch that reads its character from one key of a character set
// and shows it, as one centred label (letters, digits) or as two symbols, the shifted one above the normal one.
// The key itself types nothing: its keyboard asks it which character the current caps and shift states type.
// GUI thread.
class cKeyboardKey : public cSwitchWidget
{
    Q_OBJECT

public:
    explicit cKeyboardKey(QWidget* parent);
    ~cKeyboardKey() override;

    // Takes the key (row and column of the set) and its looks; a two-symbol key with a symbol above shows two
    // labels, any other key one label with its normal character (none when the key has no character).
    void SetUp(const sCharSet* set, UBYTE row, UBYTE column, bool twoSymbols, UBYTE labelMargin,
               const sTextStyle* singleStyle, const sTextStyle* twoSymbolStyle, eSwitchStyle style);

    // The key's place in the character set, before its set-up.
    void SetPlace(UBYTE row, UBYTE column)
    {
        mRow = row;
        mColumn = column;
    }

    // The character the key types in these states (a null character for none): with caps and shift the shifted
    // character of a key whose caps character is its normal one, with caps alone the caps character, with shift
    // alone the shifted one; otherwise, and where the chosen one is missing, the normal character, else the
    // fallback.
    QChar GetTypedCharacter(bool caps, bool shift) const;
    // The set leaves the key's place empty: it has no character in any position and types nothing.
    bool IsBlank() const;
    // A one-label key shows what it would type now; two-symbol labels never change.
    void UpdateLabel(bool caps, bool shift);

    UBYTE GetRow() const { return mRow; }
    UBYTE GetColumn() const { return mColumn; }
    cTextDisplay* GetSingleLabel() const { return mSingleLabel; }
    cTextDisplay* GetUpperLabel() const { return mUpperLabel; }
    cTextDisplay* GetLowerLabel() const { return mLowerLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UBYTE Position(UBYTE position) const;
    cTextDisplay* MakeLabel(UBYTE character, const sTextStyle* style);
    void LayOutLabels();

    const sCharSet* mCharSet = nullptr;
    UBYTE mRow = 0;
    UBYTE mColumn = 0;
    UBYTE mLabelMargin = 0;
    cTextDisplay* mSingleLabel = nullptr;
    cTextDisplay* mUpperLabel = nullptr;
    cTextDisplay* mLowerLabel = nullptr;
};
