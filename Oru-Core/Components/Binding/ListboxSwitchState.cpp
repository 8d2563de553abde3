/*
 * Keeps a row index and a finer position for one list, so that small rotary deltas add up until
 * they reach another row. Network states, deltas and the list's own reports all change the same
 * pair, and SetIndex calls select only for a new index.
 */
#include "Oru-Core/Components/Binding/ListboxSwitchState.h"

#include <algorithm>

namespace
{
constexpr int kRowUnit = 256;
} // namespace

void cListboxSwitchState::SetIndex(UBYTE index, int rowCount, const tSelect& select)
{
    UBYTE chosen = index;
    if (chosen >= rowCount)
    {
        chosen = static_cast<UBYTE>(rowCount - 1);
    }
    if (chosen != mIndex.load())
    {
        // Stored before select, so that a report of the same row finds no difference in
        // SelectionChanged and leaves the partial position alone.
        mIndex.store(chosen);
        select(chosen);
    }
}

void cListboxSwitchState::SetState(UBYTE state, int rowCount, const tSelect& select)
{
    SetIndex(state, rowCount, select);
    mPosition.store(static_cast<UWORD>(mIndex.load() * kRowUnit));
}

void cListboxSwitchState::ApplyDelta(SWORD delta, int rowCount, const tSelect& select)
{
    if (rowCount <= 0)
    {
        return;
    }
    const int last = rowCount - 1;
    const int maximum = static_cast<UWORD>(last * kRowUnit);
    const int k = 3 * (last & 0xFF);
    // For 30 rows a detent moves 3 * 29 = 87 units, so the 7424 units of the list take about 85
    // detents.
    const int scale = k == 0 ? 1 : std::min(k, kRowUnit);
    const SWORD step = static_cast<SWORD>(delta * scale);
    const int moved = mPosition.load() + step;
    int index = 0;
    if (moved > maximum)
    {
        mPosition.store(static_cast<UWORD>(maximum));
        index = last;
    }
    else if (moved < 0)
    {
        mPosition.store(0);
        index = 0;
    }
    else
    {
        mPosition.store(static_cast<UWORD>(moved));
        index = moved / kRowUnit;
    }
    SetIndex(static_cast<UBYTE>(index), rowCount, select);
}

void cListboxSwitchState::SelectionChanged(int index)
{
    if (index != mIndex.load())
    {
        mIndex.store(static_cast<UBYTE>(index));
        mPosition.store(static_cast<UWORD>(index * kRowUnit));
    }
}
