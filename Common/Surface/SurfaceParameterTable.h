#pragma once

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstddef>
#include <cstring>

// A network object's parameters as data: one row per parameter, or per run of parameters (one per bus or per
// strip position), saying how the value stands in a message, where a received value goes, how a reply to a new
// listener reads it and where it stands in the object's status. cParameterTableObject walks such a table, so
// that the objects do not repeat the same decoding, length checks and reply building by hand.

// How a parameter's value stands in its messages.
enum class eParameterForm : UBYTE
{
    FLAG,    // one byte, read as a boolean (another value than 0 or 1 is logged): 0 or 1 is kept
    NONZERO, // one byte, on when not 0 (quietly): 0 or 1 is kept
    BYTE,  // one byte as it came
    WORD,  // two bytes
    RANGE, // lower and upper (two bytes each) and a flag byte; replies only
    TEXT,  // a text with its terminating zero; replies only
};

// Short names of the forms the tables use, taken by a function that writes its table with
// `using namespace ParameterForms;`.
namespace ParameterForms
{
constexpr eParameterForm kFlag = eParameterForm::FLAG;
constexpr eParameterForm kByte = eParameterForm::BYTE;
constexpr eParameterForm kWord = eParameterForm::WORD;
constexpr eParameterForm kRange = eParameterForm::RANGE;
} // namespace ParameterForms

// What a row does beyond storing a received value.
enum eParameterRowFlag : UBYTE
{
    // A received value is passed on to the listeners as it came.
    PARAMETER_ECHO = 1,
    // The value is sent to a new listener.
    PARAMETER_NEW_LISTENER = 2,
    // The value is part of the status (at the row's status byte).
    PARAMETER_STATUS = 4,
    // A received value is stored in the row's kept byte.
    PARAMETER_KEPT = 8,
};

// A value as a reply carries it.
struct sParameterValue
{
    UWORD mValue = 0; // the byte or word; a range's lower bound
    UWORD mUpper = 0;
    UBYTE mFlag = 0;
    const char* mText = "";
};

template <typename tObject>
struct sSurfaceParameterRow
{
    // A run as long as the object has strip positions.
    static constexpr UBYTE kPerPosition = 0;

    // Setters and readers are plain functions (a lambda written in a member of the object has its access).
    using tReceive = void (*)(tObject& object, UBYTE index, UWORD value);
    using tRead = sParameterValue (*)(const tObject& object, UBYTE index);
    using tStored = UBYTE* tObject::*;

    UWORD mFirst = 0;
    // Parameters in the run; the accessors get the index within it.
    UBYTE mCount = 1;
    eParameterForm mForm = eParameterForm::BYTE;
    UBYTE mFlags = 0;
    // A received value goes to the setter, or to the kept byte (which replies and the status then read).
    tReceive mReceive = nullptr;
    tRead mRead = nullptr;
    tStored mStored = nullptr;
    UBYTE mStatusByte = 0;

    // A parameter (or a run) taken from messages by a setter.
    static constexpr sSurfaceParameterRow Received(UWORD first, UBYTE count, eParameterForm form, tReceive receive)
    {
        sSurfaceParameterRow row = Of(first, count, form, 0);
        row.mReceive = receive;
        return row;
    }
    // Setters that rows share, made from the object's members: a byte kept, then the object's show function
    // called; flag k of a run kept, then handed to the object's inform function when its test (given k) says
    // that flag is the one shown.
    template <auto tByte, auto tShow>
    static void KeepAndShow(tObject& object, UBYTE, UWORD value)
    {
        object.*tByte = static_cast<UBYTE>(value);
        (object.*tShow)();
    }
    template <auto tFlags, auto tShown, auto tInform>
    static void KeepAndInformShown(tObject& object, UBYTE k, UWORD value)
    {
        (object.*tFlags)[k] = static_cast<UBYTE>(value);
        if ((object.*tShown)(k))
        {
            (object.*tInform)((object.*tFlags)[k]);
        }
    }

    // A parameter (or a run) only sent to new listeners.
    static constexpr sSurfaceParameterRow Replied(UWORD first, UBYTE count, eParameterForm form, tRead read)
    {
        sSurfaceParameterRow row = Of(first, count, form, PARAMETER_NEW_LISTENER);
        row.mRead = read;
        return row;
    }
    // A kept byte: stored when received, sent to new listeners, and (with PARAMETER_STATUS) at a byte of the
    // status.
    static constexpr sSurfaceParameterRow Kept(UWORD first, eParameterForm form, tStored stored, UBYTE flags,
                                        UBYTE statusByte = 0)
    {
        sSurfaceParameterRow row = Of(first, 1, form, static_cast<UBYTE>(flags | PARAMETER_NEW_LISTENER | PARAMETER_KEPT));
        row.mStored = stored;
        row.mStatusByte = statusByte;
        return row;
    }
    // A kept byte sent to new listeners, which the object takes from messages by hand (it checks the value).
    static constexpr sSurfaceParameterRow Shown(UWORD first, eParameterForm form, tStored stored)
    {
        sSurfaceParameterRow row = Of(first, 1, form, PARAMETER_NEW_LISTENER);
        row.mStored = stored;
        return row;
    }

private:
    static constexpr sSurfaceParameterRow Of(UWORD first, UBYTE count, eParameterForm form, UBYTE flags)
    {
        sSurfaceParameterRow row;
        row.mFirst = first;
        row.mCount = count;
        row.mForm = form;
        row.mFlags = flags;
        return row;
    }
};

// The rows of one object.
template <typename tObject>
class cSurfaceParameterTable
{
public:
    using tRow = sSurfaceParameterRow<tObject>;

    template <size_t N>
    constexpr cSurfaceParameterTable(const tRow (&rows)[N])
        : mRows(rows)
        , mSize(N)
    {
    }

    // The row holding a parameter and the parameter's index in its run; null when none does.
    const tRow* Find(UWORD method, UBYTE positions, UBYTE* index) const
    {
        for (size_t r = 0; r < mSize; ++r)
        {
            const tRow& row = mRows[r];
            const UBYTE count = row.mCount == tRow::kPerPosition ? positions : row.mCount;
            if (method >= row.mFirst && method - row.mFirst < count)
            {
                *index = static_cast<UBYTE>(method - row.mFirst);
                return &row;
            }
        }
        return nullptr;
    }

    const tRow* begin() const { return mRows; }
    const tRow* end() const { return mRows + mSize; }

private:
    const tRow* mRows;
    size_t mSize;
};

// The bytes of a value in a message of its form.
inline UWORD ParameterLength(eParameterForm form, const sParameterValue& value)
{
    switch (form)
    {
    case eParameterForm::WORD:
        return 2;
    case eParameterForm::RANGE:
        return 5;
    case eParameterForm::TEXT:
        return static_cast<UWORD>(std::strlen(value.mText) + 1);
    default:
        return 1;
    }
}

// A network object whose parameters are described by tables.
class cParameterTableObject : public cNetObject
{
public:
    using cNetObject::cNetObject;

protected:
    // Takes a message whose method is in the table: the length its form needs is checked (a short one is
    // logged and dropped), the value goes to the row's setter or kept byte, and an echoing row passes the
    // message on. False when the method is not in the table or the row takes nothing from messages.
    template <typename tObject>
    bool ReceiveParameter(const cSurfaceParameterTable<tObject>& table, cKivNetMessage* message, UBYTE positions = 0)
    {
        UBYTE index = 0;
        const auto* row = table.Find(message->mMethod, positions, &index);
        if (!row || (!row->mReceive && !(row->mFlags & PARAMETER_KEPT)))
        {
            return false;
        }
        if (!RequireLength(message, row->mForm == eParameterForm::WORD ? 2 : 1))
        {
            return true;
        }
        UWORD value = row->mForm == eParameterForm::WORD ? message->GetUWORD(0) : message->GetUBYTE(0);
        if (row->mForm == eParameterForm::FLAG)
        {
            value = BoolToUBYTE(UBYTEToBool(static_cast<UBYTE>(value)));
        }
        else if (row->mForm == eParameterForm::NONZERO)
        {
            value = BoolToUBYTE(value != 0);
        }
        tObject* self = static_cast<tObject*>(this);
        if (row->mReceive)
        {
            row->mReceive(*self, index, value);
        }
        else
        {
            *(self->*row->mStored) = static_cast<UBYTE>(value);
        }
        if (row->mFlags & PARAMETER_ECHO)
        {
            InformListeners(message);
        }
        return true;
    }

    // Answers a new listener of a parameter the table sends to new listeners; false for any other.
    template <typename tObject>
    bool ReplyParameter(const cSurfaceParameterTable<tObject>& table, UWORD connectionId, UWORD handle, UWORD method,
                        UWORD parameter, UBYTE positions = 0)
    {
        UBYTE index = 0;
        const auto* row = table.Find(parameter, positions, &index);
        if (!row || !(row->mFlags & PARAMETER_NEW_LISTENER))
        {
            return false;
        }
        const sParameterValue value = ReadParameter(*row, index);
        const UWORD length = ParameterLength(row->mForm, value);
        mControlMessage.SetLength(length);
        switch (row->mForm)
        {
        case eParameterForm::WORD:
            mControlMessage.SetUWORD(value.mValue, 0);
            break;
        case eParameterForm::RANGE:
            mControlMessage.SetUWORD(value.mValue, 0);
            mControlMessage.SetUWORD(value.mUpper, 2);
            mControlMessage.SetUBYTE(value.mFlag, 4);
            break;
        case eParameterForm::TEXT:
            mControlMessage.SetString(value.mText, 0);
            break;
        default:
            mControlMessage.SetUBYTE(static_cast<UBYTE>(value.mValue), 0);
            break;
        }
        SendControlMessage(connectionId, handle, method, length);
        return true;
    }

    // The status bytes of the table's status rows.
    template <typename tObject>
    void WriteStatusBytes(const cSurfaceParameterTable<tObject>& table, UBYTE* status) const
    {
        for (const auto& row : table)
        {
            if (row.mFlags & PARAMETER_STATUS)
            {
                status[row.mStatusByte] = static_cast<UBYTE>(ReadParameter(row, 0).mValue);
            }
        }
    }

    // The table's kept status rows from a status (whose length the caller checked): each value that differs
    // from the kept one is kept and sent to the listeners, in the table's order.
    template <typename tObject>
    void ApplyStatusBytes(const cSurfaceParameterTable<tObject>& table, const cKivNetMessage* status)
    {
        tObject* self = static_cast<tObject*>(this);
        for (const auto& row : table)
        {
            if (!(row.mFlags & PARAMETER_STATUS) || !(row.mFlags & PARAMETER_KEPT))
            {
                continue;
            }
            const UBYTE received = status->GetUBYTE(row.mStatusByte);
            const UBYTE value = row.mForm == eParameterForm::FLAG ? BoolToUBYTE(UBYTEToBool(received)) : received;
            UBYTE* kept = self->*row.mStored;
            if (value != *kept)
            {
                *kept = value;
                InformOwnUBYTE(row.mFirst, value);
            }
        }
    }

private:
    template <typename tObject>
    sParameterValue ReadParameter(const sSurfaceParameterRow<tObject>& row, UBYTE index) const
    {
        const tObject* self = static_cast<const tObject*>(this);
        if (row.mRead)
        {
            return row.mRead(*self, index);
        }
        sParameterValue value;
        if (row.mStored)
        {
            value.mValue = *(self->*row.mStored);
        }
        return value;
    }
};
