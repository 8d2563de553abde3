#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <atomic>
#include <functional>

// The row choice of a list that a switch object carries as its one-byte state: the current row index (255 when
// the list has no selection) and the position in 1/256 rows that the rotary's deltas move. The list box's and
// the combo box's switch drivers share it. The dispatch thread reads and sets it while the GUI thread reports
// the user's choices: both fields are atomic and read and written whole.
class cListboxSwitchState
{
public:
    // Selects a row of the list (the row is valid for the list's count at the time of the call).
    using tSelect = std::function<void(int row)>;

    UBYTE GetIndex() const { return mIndex.load(); }
    UWORD GetPosition() const { return mPosition.load(); }

    // An index beyond the list becomes its last row; a new index is stored and selected.
    void SetIndex(UBYTE index, int rowCount, const tSelect& select);
    // A state from the network: SetIndex, then the position follows the index.
    void SetState(UBYTE state, int rowCount, const tSelect& select);
    // A rotary delta: scaled so that the whole list takes about 85 detents (one row per detent from 87 rows on),
    // clamped to the list; an empty list ignores it.
    void ApplyDelta(SWORD delta, int rowCount, const tSelect& select);
    // The list reports its selection (-1 none): a different index is kept as its low byte.
    void SelectionChanged(int index);

private:
    std::atomic<UBYTE> mIndex{0};
    std::atomic<UWORD> mPosition{0};
};
