/*
 * Maps between table entries and the raw values a control's driver works on, and reports the
 * chosen entry as a data value and a text. The setters look up a data value's index, turn it into
 * a raw value and post it with the allowed range through Select. ValueChanged goes the other way:
 * it takes the interpreter's raw value, derives the index and emits both signals. Raw limits and
 * table belong together, so a setter that replaces the table also sets new limits.
 */
#include "Oru-Core/Components/Binding/DataRepresenter.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include <algorithm>

namespace
{
constexpr UWORD kOffsetBase = 0x8000;
constexpr UWORD kLinearStep = 256;
constexpr UWORD kOffsetStep = 16;
// The format whose interpreter makes no texts, only the change notice.
const sKivCCFormat kNoTexts{15, 0, 0};
} // namespace

sLabelTable LabelsOf(const sDataRepresenterTable* table)
{
    return table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : sLabelTable{nullptr, nullptr, 0};
}

namespace DataRepresentation
{
UWORD RawOfIndex(eUserControlDriverKind kind, bool offsetEncoding, UWORD index)
{
    if (kind == DELTA)
    {
        return index;
    }
    // Computed in unsigned so that a large index is limited instead of wrapping: linear index 300
    // gives 76800, which becomes 65535. Offset index 3 gives 0x8000 + 48 = 0x8030.
    const unsigned raw = offsetEncoding ? kOffsetBase + kOffsetStep * unsigned(index) : kLinearStep * unsigned(index);
    return static_cast<UWORD>(std::min(raw, 0xFFFFu));
}

UWORD IndexOfRaw(eUserControlDriverKind kind, bool offsetEncoding, UWORD raw, UWORD count)
{
    unsigned index = raw;
    if (kind != DELTA)
    {
        // The division rounds down, so linear raw values 512 to 767 all give index 2. An offset
        // value below 0x8000 gives 0, which keeps the subtraction from going negative.
        index = offsetEncoding ? (raw < kOffsetBase ? 0 : (raw - kOffsetBase) / kOffsetStep) : raw / kLinearStep;
    }
    // A count of 0 also yields index 0, which is then no valid entry, so callers check the count
    // before they read the table with it.
    const unsigned last = count > 0 ? count - 1u : 0u;
    return static_cast<UWORD>(std::min(index, last));
}

UWORD FullRawMinimum(eUserControlDriverKind kind, bool offsetEncoding)
{
    return RawOfIndex(kind, offsetEncoding, 0);
}

UWORD FullRawMaximum(eUserControlDriverKind kind, bool offsetEncoding, UWORD count)
{
    const UWORD last = count > 0 ? count - 1 : 0;
    // With 5 linear entries the last index is 4 and the maximum 4 * 256 + 128 = 1152, which
    // divides back to 4. For the same table DELTA ends at 4 and the offset encoding at 0x8040.
    if (kind == DELTA || offsetEncoding)
    {
        return RawOfIndex(kind, offsetEncoding, last);
    }
    // Half an entry above the last one, so the top of the control still selects it.
    return static_cast<UWORD>(std::min(kLinearStep * unsigned(last) + kLinearStep / 2, 0xFFFFu));
}
} // namespace DataRepresentation

using namespace DataRepresentation;

cUserControlDataRepresenter::cUserControlDataRepresenter(cUserControl* control, const char* driverName,
                                                         const sLabelTable* table,
                                                         cExternalControllerInterface* manager,
                                                         eUserControlDriverKind kind, UBYTE offsetEncoding)
    : cUserControlDriverWrapper(control, kind)
    , mTable(table)
    , mOffsetEncoding(offsetEncoding != 0)
{
    // An unusable table is logged but does not stop construction; the getters then return 0 or an
    // empty text.
    if (!table || table->count == 0 || !table->keys || !table->texts)
    {
        LOG_ERROR("Data representer %s without table entries", driverName ? driverName : "");
    }
    // Both limits have to be known before the driver is created, since they are passed to it as
    // its range.
    mAllowedMinimum = FullRawMinimum(kind, mOffsetEncoding);
    mAllowedMaximum = FullMaximum();
    CreateUserControlDriver(kNoTexts, control, driverName, mAllowedMinimum, mAllowedMaximum, 0, nullptr, manager);
    cTextDisplay* display = control ? control->GetTextDisplay() : nullptr;
    if (display)
    {
        connect(this, &cUserControlDataRepresenter::TextChanged, display, &cTextDisplay::TextChanged);
        // Sent by hand because the display has only just been connected and would have missed
        // anything emitted earlier.
        emit TextChanged(GetSelectedText());
    }
}

cUserControlDataRepresenter::~cUserControlDataRepresenter() = default;

UWORD cUserControlDataRepresenter::FullMaximum() const
{
    return FullRawMaximum(GetKind(), mOffsetEncoding, Count());
}

UWORD cUserControlDataRepresenter::GetIndex() const
{
    // A NON_LINEAR driver is refused here, because IndexOfRaw would read its value with the linear
    // step of 256.
    if (GetKind() == NON_LINEAR)
    {
        LOG_ERROR("GetIndex incorectly called for a NON_LINEAR");
        return 0;
    }
    auto* interpreter = qobject_cast<cKivCCValueInterpreterQObject*>(GetDriverQObject());
    // Without an interpreter the lowest allowed raw value stands in, which gives the first allowed
    // entry.
    const UWORD raw = interpreter ? interpreter->GetValue() : mAllowedMinimum;
    return IndexOfRaw(GetKind(), mOffsetEncoding, raw, Count());
}

UWORD cUserControlDataRepresenter::GetSelectedData() const
{
    return Count() > 0 && mTable->keys ? mTable->keys[GetIndex()] : 0;
}

QString cUserControlDataRepresenter::GetSelectedText() const
{
    return Count() > 0 && mTable->texts ? mTable->texts[GetIndex()] : QString();
}

QString cUserControlDataRepresenter::TextOfRaw(UWORD raw) const
{
    return Count() > 0 && mTable->texts ? mTable->texts[IndexOfRaw(GetKind(), mOffsetEncoding, raw, Count())]
                                        : QString();
}

UWORD cUserControlDataRepresenter::RawOfData(UWORD data) const
{
    UWORD index = 0;
    if (mTable && mTable->keys)
    {
        const UWORD* end = mTable->keys + mTable->count;
        const UWORD* found = std::find(mTable->keys, end, data);
        index = found == end ? 0 : static_cast<UWORD>(found - mTable->keys);
    }
    // This limits to the table's full range, not to the allowed one; Select applies the allowed
    // range afterwards.
    return std::clamp(RawOfIndex(GetKind(), mOffsetEncoding, index), FullRawMinimum(GetKind(), mOffsetEncoding),
                      FullMaximum());
}

bool cUserControlDataRepresenter::IsDataSelectable(UWORD data) const
{
    if (!mTable || !mTable->keys)
    {
        return false;
    }
    const UWORD* end = mTable->keys + mTable->count;
    const UWORD* found = std::find(mTable->keys, end, data);
    if (found == end)
    {
        return false;
    }
    const UWORD index = static_cast<UWORD>(found - mTable->keys);
    // Both limits are turned back into indexes, so the half entry above a linear maximum drops
    // out: with 5 entries, raw limits 256 and 1152 allow indexes 1 to 4.
    return index >= IndexOfRaw(GetKind(), mOffsetEncoding, mAllowedMinimum, Count()) &&
           index <= IndexOfRaw(GetKind(), mOffsetEncoding, mAllowedMaximum, Count());
}

void cUserControlDataRepresenter::Select(UWORD minimum, UWORD maximum, UWORD selection)
{
    mAllowedMinimum = minimum;
    // std::clamp below requires a lower bound no greater than the upper one, so a reversed range
    // shrinks to its minimum: 512 and 256 allow only 512.
    mAllowedMaximum = std::max(maximum, minimum);
    PostContinuousControllerRangeAndValue(mAllowedMinimum, mAllowedMaximum,
                                          std::clamp(selection, mAllowedMinimum, mAllowedMaximum));
}

void cUserControlDataRepresenter::SetFullRange(const sLabelTable* table)
{
    // The table must be replaced first, because FullMaximum counts its entries. The driver learns
    // of the new limits only through the Select that callers make next.
    mTable = table;
    mAllowedMinimum = FullRawMinimum(GetKind(), mOffsetEncoding);
    mAllowedMaximum = FullMaximum();
}

void cUserControlDataRepresenter::SetData(const sLabelTable* table)
{
    SetFullRange(table);
    Select(mAllowedMinimum, mAllowedMaximum, mAllowedMinimum);
    ValueChanged();
}

void cUserControlDataRepresenter::SetDataSelectAndReport(const sLabelTable* table, UWORD data)
{
    SetFullRange(table);
    Select(mAllowedMinimum, mAllowedMaximum, RawOfData(data));
    ValueChanged();
}

void cUserControlDataRepresenter::SetDataAndSelect(const sLabelTable* table, UWORD data)
{
    SetFullRange(table);
    const UWORD raw = RawOfData(data);
    Select(mAllowedMinimum, mAllowedMaximum, raw);
    // The text comes from the raw value just computed, so it does not depend on the posted value
    // having reached the interpreter. SelectedDataChanged is not emitted here.
    emit TextChanged(TextOfRaw(raw));
}

void cUserControlDataRepresenter::SetDataWithRange(const sLabelTable* table, UWORD minimumData, UWORD maximumData,
                                                   UWORD data)
{
    mTable = table;
    const UWORD minimum = RawOfData(minimumData);
    // If the maximum's entry comes before the minimum's in the table, the range shrinks to the
    // minimum entry. An unknown maximum counts as entry 0 and has the same effect.
    const UWORD maximum = std::max(RawOfData(maximumData), minimum);
    const UWORD raw = std::clamp(RawOfData(data), minimum, maximum);
    Select(minimum, maximum, raw);
    emit TextChanged(TextOfRaw(raw));
}

void cUserControlDataRepresenter::SetDataWithSpan(const sLabelTable* table, UWORD firstData, UWORD number,
                                                  UWORD data)
{
    // The span counts data values, not table entries: first value 10 and number 4 give the range
    // 10 to 13.
    SetDataWithRange(table, firstData, static_cast<UWORD>(firstData + number - 1), data);
}

void cUserControlDataRepresenter::SetDataRangeAndValue(UWORD minimumData, UWORD maximumData, UWORD data)
{
    Select(RawOfData(minimumData), RawOfData(maximumData), RawOfData(data));
    ValueChanged();
}

void cUserControlDataRepresenter::SetMinimumData(UWORD data)
{
    const UWORD minimum = RawOfData(data);
    // The new minimum also becomes the selection. If it lies above the current maximum, Select
    // raises the maximum to it.
    Select(minimum, mAllowedMaximum, minimum);
    ValueChanged();
}

void cUserControlDataRepresenter::SetSelectedData(UWORD data)
{
    Select(mAllowedMinimum, mAllowedMaximum, RawOfData(data));
    ValueChanged();
}

void cUserControlDataRepresenter::SetDisplayedData(UWORD data)
{
    // Limited here although Select does so again, so that the text below belongs to the entry
    // actually posted.
    const UWORD raw = std::clamp(RawOfData(data), mAllowedMinimum, mAllowedMaximum);
    Select(mAllowedMinimum, mAllowedMaximum, raw);
    emit TextChanged(TextOfRaw(raw));
}

void cUserControlDataRepresenter::SelectLowest()
{
    Select(mAllowedMinimum, mAllowedMaximum, mAllowedMinimum);
    ValueChanged();
}

void cUserControlDataRepresenter::SelectHighest()
{
    // On a full linear range this posts the value half an entry above the last one, which still
    // maps to the last index.
    Select(mAllowedMinimum, mAllowedMaximum, mAllowedMaximum);
    ValueChanged();
}

void cUserControlDataRepresenter::ValueChanged()
{
    if (Count() == 0 || !mTable->keys || !mTable->texts)
    {
        return;
    }
    // Read once, so both signals use the same index even if a receiver of the first moves the
    // control.
    const UWORD index = GetIndex();
    emit SelectedDataChanged(mTable->keys[index]);
    emit TextChanged(mTable->texts[index]);
}
