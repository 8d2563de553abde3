/*
 * Turns the value and the deltas of a network controller into movement of a list box. The value
 * itself is not stored here: GetValue() computes it from the list's position on each call, and
 * SetValue() writes it back as a position. ApplyDelta() converts detents into whole rows, with an
 * accumulator for short lists and acceleration for long ones, and MoveRows() turns those rows into
 * a new value.
 */
#include "Oru-Core/Components/Lists/ListboxCCDeltaDriverQObject.h"

#include "Oru-Core/Components/Binding/ContinuousControlValues.h"
#include "Oru-Core/Components/Binding/ListboxRotaryAttachment.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr UWORD kLargest = 0xFFFF;

} // namespace

cListboxCCDeltaDriverQObject::cListboxCCDeltaDriverQObject(cListboxWidget* listbox, const char* name,
                                                           cExternalControllerInterface* manager)
    : QObject(listbox)
    , cContinuousControllerWithDeltaDriver(name, 0, kLargest, false, true)
    , mListbox(listbox)
    , mManager(manager)
{
    ListboxRotaryAttachment::AttachDriver(
        this, mManager, mListbox, name, [this] { return mNetObject ? mNetObject->GetName() : nullptr; },
        M_CONTINUOUS_CONTROLLER_DELTA);
}

cListboxCCDeltaDriverQObject::~cListboxCCDeltaDriverQObject()
{
    ListboxRotaryAttachment::DetachDriver(mManager, mListbox);
}

UBYTE cListboxCCDeltaDriverQObject::IsTouched()
{
    return mListbox && mListbox->IsTouched() ? 1 : 0;
}

UWORD cListboxCCDeltaDriverQObject::GetValue()
{
    const float position = mListbox ? mListbox->GetPosition() : 0.0f;
    return ContinuousControlValues::ValueOfPosition(position, mMinimum, mMaximum, mMinimumIsOff);
}

void cListboxCCDeltaDriverQObject::SetValue(UWORD value)
{
    if (mListbox)
    {
        mListbox->StorePosition(ContinuousControlValues::PositionOfValue(value, mMinimum, mMaximum, mMinimumIsOff));
    }
}

long long cListboxCCDeltaDriverQObject::AcceleratedRows(int rowCount, SWORD delta)
{
    if (rowCount <= 0)
    {
        return 0;
    }
    return std::max<long long>(1, ContinuousControlValues::AcceleratedSteps(rowCount, delta));
}

void cListboxCCDeltaDriverQObject::ApplyDelta(SWORD delta)
{
    const int n = mListbox ? mListbox->GetItemCount() : 0;
    if (n == 0 || delta == 0)
    {
        return;
    }
    if (n >= mRowUnit)
    {
        const long long rows = AcceleratedRows(n, delta);
        MoveRows(delta < 0 ? -rows : rows);
        return;
    }
    // A short list needs up to ten detents per row: 100 rows give 256 / 100 = 2, while 10 rows
    // give 25, cut to 10. Fewer than 256 rows keep the threshold at 1 or more.
    const int threshold = std::min<int>(mRowUnit / n, mMostDetentsPerRow);
    const long rows = ContinuousControlValues::GatherDeltaUnits(mAccumulator, delta, threshold);
    if (rows != 0)
    {
        MoveRows(rows);
    }
}

void cListboxCCDeltaDriverQObject::MoveRows(long long rows)
{
    // Needs a list box with at least one row, because the count is a divisor below; ApplyDelta()
    // returns early otherwise.
    const int n = mListbox->GetItemCount();
    const long long current = GetValue();
    // With 300 rows, one row is 65535 / 300 = 218 units. Above 65535 rows the quotient is 0, and
    // the nudge below does the moving.
    const long long target = std::clamp<long long>(current + rows * (kLargest / n), 0, kLargest);
    SetValue(static_cast<UWORD>(target));
    if (GetValue() != current)
    {
        return;
    }
    // There is no nudge at the ends: 0xFFFF + 1 would wrap to 0 in the cast and throw the list to
    // its other end.
    if (rows > 0 && current != kLargest)
    {
        SetValue(static_cast<UWORD>(current + 1));
    }
    else if (rows < 0 && current != 0)
    {
        SetValue(static_cast<UWORD>(current - 1));
    }
}
