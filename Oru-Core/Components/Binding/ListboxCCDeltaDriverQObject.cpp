/*
 * Presents a list box's position as a 16-bit value and moves it by rotary deltas. The position
 * itself lives in the list box: GetValue rounds it to a step and SetValue writes it back as a
 * fraction. ApplyDelta picks the gearing by list length, with AcceleratedRows for long lists and
 * gathered detents for short ones, and both ways end in MoveRows. The list box's connection
 * signals go on to ListboxRotaryAttachment under the name of this driver's network object.
 */
#include "Oru-Core/Components/Binding/ListboxCCDeltaDriverQObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/ListboxRotaryAttachment.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Binding/ValueInterpreterExternalController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr UWORD kLargest = 0xFFFF;

// The least part of the list one delta of that size moves, so that a fast turn crosses a long list quickly.
double LeastFraction(int m)
{
    if (m <= 6)
    {
        return 0.0;
    }
    if (m <= 8)
    {
        return 0.02;
    }
    if (m <= 10)
    {
        return 0.04;
    }
    if (m <= 12)
    {
        return 0.06;
    }
    // Starts from the last step's 0.06 and rises with the delta, faster beyond 26. A delta of 15
    // gives 0.10 of the list, and 30 gives 0.30 + 0.10 = 0.40.
    double fraction = 0.06 + 0.01 * (m - 12) * 4.0 / 3.0;
    if (m > 26)
    {
        fraction += 0.02 * (m - 26) * 5.0 / 4.0;
    }
    return fraction;
}
} // namespace

cListboxCCDeltaDriverQObject::cListboxCCDeltaDriverQObject(cListboxWidget* listbox, const char* name,
                                                           cExternalControllerInterface* manager)
    : QObject(listbox)
    , cContinuousControllerWithDeltaDriver(name, 0, kLargest, false, true)
    , mListbox(listbox)
    , mManager(manager)
{
    if (!mListbox)
    {
        LOG_ERROR("List box driver %s without a list box", name);
        return;
    }
    mListbox->SetControlName(QString::fromLatin1(name));
    connect(mListbox, &cListboxWidget::ToggleConnection, this, &cListboxCCDeltaDriverQObject::ToggleConnection);
    connect(mListbox, &cListboxWidget::ConnectionRequested, this, &cListboxCCDeltaDriverQObject::ConnectionRequested);
    connect(mListbox, &cListboxWidget::DisconnectionRequested, this,
            &cListboxCCDeltaDriverQObject::DisconnectionRequested);
}

cListboxCCDeltaDriverQObject::~cListboxCCDeltaDriverQObject()
{
    if (mManager && mListbox)
    {
        mManager->ForgetWidget(mListbox);
    }
}

UBYTE cListboxCCDeltaDriverQObject::IsTouched()
{
    return mListbox && mListbox->IsTouched() ? 1 : 0;
}

UWORD cListboxCCDeltaDriverQObject::GetValue()
{
    const double position = mListbox ? mListbox->GetPosition() : 0.0;
    // Adding 0.5 before truncation rounds to the nearest step, which makes up for the float
    // fraction that SetValue stores.
    const long long value =
        mMinimum + static_cast<long long>(std::trunc(position * mNumberOfSteps + 0.5));
    const UWORD clamped = static_cast<UWORD>(std::clamp<long long>(value, mMinimum, mMaximum));
    return mMinimumIsOff && clamped == mMinimum ? 0 : clamped;
}

void cListboxCCDeltaDriverQObject::SetValue(UWORD value)
{
    if (!mListbox)
    {
        return;
    }
    UWORD v = mMinimumIsOff && value == 0 ? mMinimum : value;
    v = std::clamp(v, mMinimum, mMaximum);
    mListbox->StorePosition(static_cast<float>(v - mMinimum) / static_cast<float>(mNumberOfSteps));
}

long long cListboxCCDeltaDriverQObject::AcceleratedRows(int rowCount, SWORD delta)
{
    if (rowCount <= 0)
    {
        return 0;
    }
    const int m = std::abs(static_cast<int>(delta));
    const int h = (m + 1) / 2;
    // The larger of half the delta in rows and the least fraction wins. In 1000 rows a delta of 5
    // moves 3 rows, while 10 moves 40 (0.04 of the list) instead of 5.
    const double fraction = std::max(static_cast<double>(h) / rowCount, LeastFraction(m));
    return std::max<long long>(1, static_cast<long long>(rowCount * fraction));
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
    const int threshold = std::min<int>(mRowUnit / n, mMostDetentsPerRow);
    const int gathered = mAccumulator + delta;
    // Whole rows are taken out and the signed remainder waits for the next delta. With a threshold
    // of 4 and 3 already gathered, a delta of 6 makes 9: two rows move and 1 is kept.
    if (gathered >= threshold)
    {
        mAccumulator = static_cast<SWORD>(gathered % threshold);
        MoveRows(gathered / threshold);
    }
    else if (gathered <= -threshold)
    {
        mAccumulator = static_cast<SWORD>(-((-gathered) % threshold));
        MoveRows(gathered / threshold);
    }
    else
    {
        mAccumulator = static_cast<SWORD>(gathered);
    }
}

void cListboxCCDeltaDriverQObject::MoveRows(long long rows)
{
    const int n = mListbox->GetItemCount();
    const long long current = GetValue();
    // The count must not be zero here, which ApplyDelta ensures. Ten rows give 6553 units per row;
    // a list of more than 65535 rows gives 0.
    const long long target = std::clamp<long long>(current + rows * (kLargest / n), 0, kLargest);
    SetValue(static_cast<UWORD>(target));
    if (GetValue() != current)
    {
        return;
    }
    // Reached when the value reads back unchanged, for example because the units per row came to
    // 0. One unit in the turning direction still moves the list, except at its ends.
    if (rows > 0 && current != kLargest)
    {
        SetValue(static_cast<UWORD>(current + 1));
    }
    else if (rows < 0 && current != 0)
    {
        SetValue(static_cast<UWORD>(current - 1));
    }
}

void cListboxCCDeltaDriverQObject::ConnectionRequested()
{
    // Without a network object the name is null, and Connect then does nothing.
    ListboxRotaryAttachment::Connect(mManager, mListbox, mNetObject ? mNetObject->GetName() : nullptr, M_CONTINUOUS_CONTROLLER_DELTA);
}

void cListboxCCDeltaDriverQObject::DisconnectionRequested()
{
    ListboxRotaryAttachment::Disconnect(mManager, mListbox);
}

void cListboxCCDeltaDriverQObject::ToggleConnection()
{
    ListboxRotaryAttachment::Toggle(mManager, mListbox, mNetObject ? mNetObject->GetName() : nullptr, M_CONTINUOUS_CONTROLLER_DELTA);
}
