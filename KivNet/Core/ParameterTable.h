#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <cstddef>

// An object's parameters as data: one row per run of methods of one kind (the faders of every channel, the DCA
// assignments of every channel), read by one walker for the three things an object does with them: decode a
// parameter message and run its setter, answer a new listener with the current value, and write and read its
// status record.
//
// The runs of a table are laid out over the object's channels alike: index i of a run (method mFirst + i) is item
// i / channels of channel i % channels. A row of one item per channel has as many methods as there are channels.

// What else a row is.
enum eParameterRowFlags : UBYTE
{
    // A new listener makes the object tell every listener of the method, not only the new one.
    PARAMETER_INFORMS_ALL = 0x01,
};

template <typename tObject>
struct sParameterRow
{
    UWORD mFirst; // the first method of the run
    UWORD mCount; // the number of methods in the run
    UBYTE mSize;  // the bytes of a value: 1, or 2 for a big-endian word
    UBYTE mFlags; // eParameterRowFlags
    // A value received in a message; null: the object only sends this parameter, a message to it is not one.
    void (tObject::*mSet)(UWORD index, UWORD value);
    // The value a new listener is told.
    UWORD (tObject::*mGet)(UWORD index) const;
    // The value in the status record, and the value of a status record applied; null: not in the status.
    UWORD (tObject::*mStore)(UWORD index) const;
    void (tObject::*mRecall)(UWORD index, UWORD value);
};

template <typename tObject>
class cParameterTable
{
public:
    using tRow = sParameterRow<tObject>;

    template <size_t tCount>
    constexpr cParameterTable(const tRow (&rows)[tCount], UWORD channels)
        : mRows(rows)
        , mCount(tCount)
        , mChannels(channels)
    {
    }

    // The row a method belongs to, and the method's index in its run; null when no row has it.
    const tRow* Find(UWORD method, UWORD& index) const
    {
        for (size_t r = 0; r < mCount; ++r)
        {
            const tRow& row = mRows[r];
            if (method >= row.mFirst && method - row.mFirst < row.mCount)
            {
                index = static_cast<UWORD>(method - row.mFirst);
                return &row;
            }
        }
        return nullptr;
    }

    // The row of a parameter message the object takes (a row with a setter), or null.
    const tRow* FindSettable(UWORD method, UWORD& index) const
    {
        const tRow* row = Find(method, index);
        return row && row->mSet ? row : nullptr;
    }

    // Runs the row's setter with the value at the start of the message (its length checked by the caller).
    static void Apply(tObject& object, const tRow& row, UWORD index, const cKivNetMessage& message)
    {
        (object.*row.mSet)(index, row.mSize == 2 ? message.GetUWORD(0) : message.GetUBYTE(0));
    }

    // Answers a new listener of a parameter through the object's messages (SendUBYTE, SendUWORD, InformUBYTE,
    // InformUWORD); false when no row has the parameter.
    template <typename tMessages>
    bool ReplyToNewListener(const tObject& object, tMessages& messages, UWORD connectionId, UWORD handle, UWORD method,
                            UWORD parameter) const
    {
        UWORD index = 0;
        const tRow* row = Find(parameter, index);
        if (!row || !row->mGet)
        {
            return false;
        }
        const UWORD value = (object.*row->mGet)(index);
        if (row->mFlags & PARAMETER_INFORMS_ALL)
        {
            if (row->mSize == 2)
            {
                messages.InformUWORD(parameter, value);
            }
            else
            {
                messages.InformUBYTE(parameter, static_cast<UBYTE>(value));
            }
        }
        else if (row->mSize == 2)
        {
            messages.SendUWORD(connectionId, handle, method, value);
        }
        else
        {
            messages.SendUBYTE(connectionId, handle, method, static_cast<UBYTE>(value));
        }
        return true;
    }

    // The bytes of the status fields of every channel.
    UWORD StatusBytes() const
    {
        UWORD bytes = 0;
        for (size_t r = 0; r < mCount; ++r)
        {
            if (mRows[r].mStore)
            {
                bytes = static_cast<UWORD>(bytes + mRows[r].mCount * mRows[r].mSize);
            }
        }
        return bytes;
    }

    // The status fields of one channel, in row order and within a row in item order, written with the writer's
    // Byte and Word.
    template <typename tWriter>
    void WriteStatus(const tObject& object, tWriter& writer, UWORD channel) const
    {
        ForEachStatusField(channel, [&](const tRow& row, UWORD index) {
            const UWORD value = (object.*row.mStore)(index);
            if (row.mSize == 2)
            {
                writer.Word(value);
            }
            else
            {
                writer.Byte(static_cast<UBYTE>(value));
            }
        });
    }

    // The status fields of one channel read in the same order, each handed to its row's recall.
    template <typename tReader>
    void ReadStatus(tObject& object, tReader& reader, UWORD channel) const
    {
        ForEachStatusField(channel, [&](const tRow& row, UWORD index) {
            const UWORD value = row.mSize == 2 ? reader.Word() : reader.Byte();
            (object.*row.mRecall)(index, value);
        });
    }

private:
    template <typename tVisit>
    void ForEachStatusField(UWORD channel, tVisit visit) const
    {
        if (mChannels == 0)
        {
            return;
        }
        for (size_t r = 0; r < mCount; ++r)
        {
            const tRow& row = mRows[r];
            if (!row.mStore)
            {
                continue;
            }
            for (UWORD index = channel; index < row.mCount; index = static_cast<UWORD>(index + mChannels))
            {
                visit(row, index);
            }
        }
    }

    const tRow* mRows;
    size_t mCount;
    UWORD mChannels;
};
