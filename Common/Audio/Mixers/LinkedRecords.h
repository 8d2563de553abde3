#pragma once

#include "Common/Audio/Engine/BatteryBackedRecords.h"

// Battery-backed records of which two consecutive ones may form a stereo pair: both flagged mLinked, the
// first flagged mLeft. A setting addressed to the left record of a pair applies to both.
template <typename T>
class cLinkedRecords : public cBatteryBackedRecords<T>
{
public:
    // A pair that would start on the last record has no right record to follow it.
    bool IsLinkedLeft(size_t index) const
    {
        const T& record = (*this)[index];
        return record.mLinked != 0 && record.mLeft != 0 && index + 1 < this->Size();
    }

    bool IsLinkedRight(size_t index) const
    {
        const T& record = (*this)[index];
        return record.mLinked != 0 && record.mLeft == 0;
    }

    // Applies a change to the record and, on the left of a linked pair, to its right record.
    template <typename tChange>
    void ForPair(size_t index, tChange change)
    {
        change(this->Edit(index));
        if (IsLinkedLeft(index))
        {
            change(this->Edit(index + 1));
        }
    }
};

// A change of one setting of a record, made at the index and, for a stereo pair of places (a stereo send's two
// buses or destinations), at the next index too: the change is called as change(record, index).
template <typename tChange>
auto AtIndexAndPair(int index, bool pair, tChange& change)
{
    return [index, pair, &change](auto& record) {
        change(record, index);
        if (pair)
        {
            change(record, index + 1);
        }
    };
}
