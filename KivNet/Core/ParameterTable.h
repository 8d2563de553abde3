#pragma once

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterDescriptor.h"
#include "KivNet/Core/StatusFieldForm.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

// An object's parameters as data: one row per parameter (or per run of them), naming its descriptor and how the
// object takes and gives the value. One walker reads the rows for all that an object does with its parameters:
// decode a parameter message and hand the value to the setter, answer a new listener with the current value,
// tell every listener of a change of the object's own, and write and read the status record.
//
// A value reaches the setters and leaves the getters in its unit (a gain as the GAIN, not its wire form); the
// descriptor's form says how it stands in a message and in the status. The runs of a table are laid out over the
// object's channels alike: index i of a run (method mMethod + i) is item i / channels of channel i % channels,
// which is the order of the status fields of one channel.

// What a row does beyond handing a received value to its setter, or-ed.
enum eParameterRowFlag : UBYTE
{
    // A received value goes on to the other listeners as it came.
    PARAMETER_PASSED_ON = 0x01,
    // A new listener makes the object tell every listener of the parameter, not only the new one.
    PARAMETER_INFORMS_ALL = 0x02,
    // A value applied from a status record that differs is not told to the listeners.
    PARAMETER_QUIET_RECALL = 0x04,
    // The object places this status field itself, among fields the table does not describe: the walk of the
    // status leaves it out.
    PARAMETER_STATUS_OWN_PLACE = 0x08,
    // A received value equal to the current one changes nothing and is not passed on.
    PARAMETER_CHANGES_ONLY = 0x10,
    // A status record's value goes to the setter and to every listener even when it equals the current one.
    PARAMETER_RECALL_ALWAYS = 0x20,
    // A received value the object does not keep as it came (held inside a limit, say) is told as kept to every
    // listener, the sender too; one kept as it came is passed on when the row passes values on.
    PARAMETER_TELLS_KEPT = 0x40,
};

// The walker as a network object reaches it, whatever the object's class.
class cParameterTableBase
{
public:
    // The descriptor of a method's parameter; null when no row has it. A run of one method per position counts
    // the positions given.
    virtual const sParameterDescriptor* Describe(UWORD method, UWORD positions) const = 0;
    // Takes a parameter message whose method a row with a setter has: a message shorter than the value's form is
    // logged and dropped, otherwise the setter gets the value and a row passing it on hands the message to the
    // other listeners. False when no row takes the method.
    virtual bool Receive(cNetObject& object, cKivNetMessage* message, UWORD positions) const = 0;
    // The current value of a parameter written into the message (data and length); false without one.
    virtual bool Write(const cNetObject& object, UWORD method, cKivNetMessage& message, UWORD positions) const = 0;
    // Answers a new listener of a parameter with its current value; false when the table has none for it.
    virtual bool Reply(cNetObject& object, UWORD connectionId, UWORD handle, UWORD method, UWORD parameter,
                       UWORD positions) const = 0;

protected:
    ~cParameterTableBase() = default;

    // The network object's own messages (the walker is its friend).
    static bool RequireLength(const cNetObject& object, const cKivNetMessage* message, UWORD length)
    {
        return object.RequireLength(message, length);
    }
    static cKivNetMessage& StartValue(cNetObject& object, bool toListeners, UWORD parameter)
    {
        return object.StartOwnValue(toListeners, parameter, 0);
    }
    static void SendValue(cNetObject& object, bool toListeners, UWORD connectionId, UWORD handle, UWORD method)
    {
        object.SendOwnValue(toListeners, connectionId, handle, method);
    }

    // A value of a form read from the start of a message, and written there (length included).
    static SLONG Decode(eParameterForm form, const cKivNetMessage& message);
    static void Encode(eParameterForm form, SLONG value, cKivNetMessage& message);
};

inline SLONG cParameterTableBase::Decode(eParameterForm form, const cKivNetMessage& message)
{
    switch (form)
    {
    case eParameterForm::FLAG:
        return BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
    case eParameterForm::NONZERO:
        return message.GetUBYTE(0) != 0 ? 1 : 0;
    case eParameterForm::WORD:
        return message.GetUWORD(0);
    case eParameterForm::GAIN:
        return UWORDToSWORD(message.GetUWORD(0));
    case eParameterForm::LONG:
        return message.GetSLONG(0);
    default:
        return message.GetUBYTE(0);
    }
}

inline void cParameterTableBase::Encode(eParameterForm form, SLONG value, cKivNetMessage& message)
{
    switch (form)
    {
    case eParameterForm::WORD:
        message.SetLength(2);
        message.SetUWORD(static_cast<UWORD>(value), 0);
        return;
    case eParameterForm::GAIN:
        message.SetLength(2);
        message.SetUWORD(SWORDToUWORD(static_cast<GAIN>(value)), 0);
        return;
    case eParameterForm::LONG:
        message.SetLength(4);
        message.SetSLONG(value, 0);
        return;
    default:
        message.SetLength(1);
        message.SetUBYTE(static_cast<UBYTE>(value), 0);
        return;
    }
}

// How a row reads and sets a value kept in a member of the object: a number, a flag or enumeration, a kept value
// with Get() and assignment (a battery-backed one), or an array of them (or a pointer to them) indexed by the run.
namespace ParameterValues
{
template <class tKept>
constexpr bool kPlain = std::is_arithmetic_v<tKept> || std::is_enum_v<tKept>;

template <class tKept>
SLONG Read(const tKept& kept)
{
    if constexpr (kPlain<tKept>)
    {
        return static_cast<SLONG>(kept);
    }
    else
    {
        return static_cast<SLONG>(kept.Get());
    }
}

template <class tKept>
void Assign(tKept& kept, SLONG value)
{
    if constexpr (std::is_same_v<tKept, bool>)
    {
        kept = value != 0;
    }
    else if constexpr (kPlain<tKept>)
    {
        kept = static_cast<tKept>(value);
    }
    else
    {
        kept = static_cast<std::decay_t<decltype(kept.Get())>>(value);
    }
}

// The kept item of a member for index i of its run: the member itself, or element i of an array or of the
// memory a pointer shows.
template <class tMember>
auto& Item(tMember& member, UWORD index)
{
    if constexpr (std::is_array_v<tMember> || std::is_pointer_v<tMember>)
    {
        return member[index];
    }
    else
    {
        (void)index;
        return member;
    }
}
// The bytes of a range reply (lower, upper, flag) and of a text reply (with its terminating zero).
inline void WriteRange(cKivNetMessage& message, UWORD lower, UWORD upper, bool flag)
{
    message.SetLength(5);
    message.SetUWORD(lower, 0);
    message.SetUWORD(upper, 2);
    message.SetUBYTE(flag ? 1 : 0, 4);
}
inline void WriteText(cKivNetMessage& message, const char* text)
{
    message.SetLength(static_cast<UWORD>(std::strlen(text) + 1));
    message.SetString(text, 0);
}
} // namespace ParameterValues

template <class tObject>
struct sParameterRow
{
    // Setters and getters are plain functions: a lambda written in the table's initializer (a static member of the
    // object's class) has the class's access, and the builders below make them from members.
    using tSet = void (*)(tObject& object, UWORD index, SLONG value);
    using tGet = SLONG (*)(const tObject& object, UWORD index);
    // Writes the value of a form the object lays out itself (RANGE, TEXT, DATA) into the message, length included.
    using tWrite = void (*)(const tObject& object, UWORD index, cKivNetMessage& message);
    // Reads a received message itself (bytes of its own, or a value whose meaning the message's length gives);
    // false when it refused the message, which then goes no further.
    using tTake = bool (*)(tObject& object, UWORD index, const cKivNetMessage& message);
    // Whether a received value is taken at all; the check logs a value it refuses, which then changes nothing.
    using tAccept = bool (*)(const tObject& object, UWORD index, SLONG value);

    // The parameter; null for a field of the status that no message carries (a value the object derives).
    const sParameterDescriptor* mParameter = nullptr;
    UBYTE mFlags = 0;
    // A received value (null: a message to the parameter is not taken here).
    tSet mSet = nullptr;
    // The current value (null: the table has none to tell).
    tGet mGet = nullptr;
    // A value of a status record applied (null: the setter, when the value differs from the current one, and then
    // every listener is told).
    tSet mRecall = nullptr;
    tWrite mWrite = nullptr;
    // A received message read by the object itself, in place of the setter (null: the setter takes the value).
    tTake mTake = nullptr;
    // The check of a received value before the setter (null: every value is taken).
    tAccept mAccept = nullptr;
    // The form of a field without a parameter.
    eParameterForm mFieldForm = eParameterForm::BYTE;

    constexpr eParameterForm Form() const { return mParameter ? mParameter->mForm : mFieldForm; }
    // Whether the walk of the status record has the field (a record of the row's own bytes has a walk of its own).
    constexpr bool InStatus() const
    {
        return !mInRecord && (!mParameter || (mParameter->InStatus() && !(mFlags & PARAMETER_STATUS_OWN_PLACE)));
    }

    // A row of plain functions.
    static constexpr sParameterRow Of(const sParameterDescriptor& parameter, UBYTE flags, tSet set,
                                      tGet get = nullptr, tSet recall = nullptr)
    {
        sParameterRow row;
        row.mParameter = &parameter;
        row.mFlags = flags;
        row.mSet = set;
        row.mGet = get;
        row.mRecall = recall;
        return row;
    }
    // A value kept in a member: a received value goes into it, then each hook (a member function of no arguments,
    // writing the DSP words, say) runs; its getter reads the member.
    template <auto tMember, auto... tHooks>
    static constexpr sParameterRow Kept(const sParameterDescriptor& parameter, UBYTE flags = 0)
    {
        return Of(parameter, flags, &KeepThen<tMember, tHooks...>, &ReadKept<tMember>);
    }
    // A value kept in one item of an array member (one parameter of several kept side by side).
    template <auto tMember, UWORD tItem>
    static constexpr sParameterRow KeptAt(const sParameterDescriptor& parameter, UBYTE flags = 0)
    {
        return Of(parameter, flags, &AssignAt<tMember, tItem>, &ReadAt<tMember, tItem>);
    }
    // A value taken and given by member functions: a setter of (index, value) or (value), a getter of (index) or
    // () const; a null setter: the object only tells it.
    template <auto tSetter, auto tGetter>
    static constexpr sParameterRow Calls(const sParameterDescriptor& parameter, UBYTE flags = 0)
    {
        return Of(parameter, flags, SetterOf<tSetter>(), GetterOf<tGetter>());
    }
    // A value only told, read from a member.
    template <auto tMember>
    static constexpr sParameterRow Told(const sParameterDescriptor& parameter, UBYTE flags = 0)
    {
        return Of(parameter, flags, nullptr, &ReadKept<tMember>);
    }
    // A field of the status record that no message carries: a value the object derives from a parameter and keeps
    // as the status has it. Such fields are taken before the record's parameters are applied, so that a
    // parameter's recall may use them.
    template <auto tMember>
    static constexpr sParameterRow Field(eParameterForm form)
    {
        sParameterRow row;
        row.mFieldForm = form;
        row.mGet = &ReadKept<tMember>;
        row.mRecall = &Assign<tMember>;
        return row;
    }

    // The same row with a recall of its own, or a writer of the value's bytes.
    constexpr sParameterRow Recalled(tSet recall) const
    {
        sParameterRow row = *this;
        row.mRecall = recall;
        return row;
    }
    constexpr sParameterRow Written(tWrite write) const
    {
        sParameterRow row = *this;
        row.mWrite = write;
        return row;
    }
    // The same row reading received messages itself, or checking a received value first.
    constexpr sParameterRow Taking(tTake take) const
    {
        sParameterRow row = *this;
        row.mTake = take;
        return row;
    }
    constexpr sParameterRow Accepting(tAccept accept) const
    {
        sParameterRow row = *this;
        row.mAccept = accept;
        return row;
    }
    // A row whose received messages the object reads itself, and whose value a writer lays out (either may be
    // null: a parameter only told, or only taken).
    static constexpr sParameterRow Bytes(const sParameterDescriptor& parameter, UBYTE flags, tTake take,
                                         tWrite write = nullptr)
    {
        sParameterRow row;
        row.mParameter = &parameter;
        row.mFlags = flags;
        row.mTake = take;
        row.mWrite = write;
        return row;
    }

    // The functions the builders make.
    template <auto tMember>
    static SLONG ReadKept(const tObject& object, UWORD index)
    {
        return ParameterValues::Read(ParameterValues::Item(object.*tMember, index));
    }
    template <auto tMember>
    static void Assign(tObject& object, UWORD index, SLONG value)
    {
        ParameterValues::Assign(ParameterValues::Item(object.*tMember, index), value);
    }
    template <auto tMember, UWORD tItem>
    static SLONG ReadAt(const tObject& object, UWORD)
    {
        return ParameterValues::Read(ParameterValues::Item(object.*tMember, tItem));
    }
    template <auto tMember, UWORD tItem>
    static void AssignAt(tObject& object, UWORD, SLONG value)
    {
        ParameterValues::Assign(ParameterValues::Item(object.*tMember, tItem), value);
    }
    template <auto tMember, auto... tHooks>
    static void KeepThen(tObject& object, UWORD index, SLONG value)
    {
        Assign<tMember>(object, index, value);
        ((object.*tHooks)(), ...);
    }
    template <auto tSetter>
    static constexpr tSet SetterOf()
    {
        if constexpr (std::is_same_v<decltype(tSetter), std::nullptr_t>)
        {
            return nullptr;
        }
        else
        {
            return &CallSetter<tSetter>;
        }
    }
    template <auto tGetter>
    static constexpr tGet GetterOf()
    {
        if constexpr (std::is_same_v<decltype(tGetter), std::nullptr_t>)
        {
            return nullptr;
        }
        else
        {
            return &CallGetter<tGetter>;
        }
    }
    template <auto tSetter>
    static void CallSetter(tObject& object, UWORD index, SLONG value)
    {
        if constexpr (std::is_invocable_v<decltype(tSetter), tObject&, UWORD, SLONG>)
        {
            (object.*tSetter)(index, value);
        }
        else
        {
            (void)index;
            (object.*tSetter)(value);
        }
    }
    template <auto tGetter>
    static SLONG CallGetter(const tObject& object, UWORD index)
    {
        if constexpr (std::is_invocable_v<decltype(tGetter), const tObject&, UWORD>)
        {
            return static_cast<SLONG>((object.*tGetter)(index));
        }
        else
        {
            (void)index;
            return static_cast<SLONG>((object.*tGetter)());
        }
    }

    // ---- Status fields that are records of the row's own bytes ----
    // A row whose field of the status record is the bytes its message carries: each item of the run a record of
    // a fixed width (or of the width its bytes give, Measured), written as a reply would be (the row's writer, or
    // its getter's value in its form) and read back whole into the row's recall of records (null: its take, or
    // else its value to its recall or setter).
    // A field without a parameter (Field) is one item of its form. The rows of such a record stand in the
    // table in the record's order; the record walk (cParameterTable::WriteRecords, ReadRecords) has them alone.
    using tRecallRecord = void (*)(tObject& object, UWORD index, const cKivNetMessage& record);
    // The bytes of item index's record (null: the descriptor's width).
    using tRecordWidth = UWORD (*)(const tObject& object, UWORD index);

    bool mInRecord = false;
    tRecallRecord mRecallRecord = nullptr;
    tRecordWidth mRecordWidth = nullptr;

    // The same row as a field of records in the status record.
    constexpr sParameterRow InRecord(tRecallRecord recall = nullptr, tRecordWidth width = nullptr) const
    {
        sParameterRow row = *this;
        row.mInRecord = true;
        row.mRecallRecord = recall;
        row.mRecordWidth = width;
        return row;
    }
    UWORD RecordWidth(const tObject& object, UWORD index) const
    {
        if (mRecordWidth)
        {
            return mRecordWidth(object, index);
        }
        if (mParameter)
        {
            return mParameter->Width();
        }
        return StatusFieldForm::Width(mFieldForm);
    }

    // A record whose width its own bytes give (a setting of a kind of its own length): the bytes of the record at
    // the start of the bytes ahead, 0 when they hold no whole one. Reading, it stands for the width.
    using tMeasureRecord = UWORD (*)(const cKivNetMessage& ahead);
    tMeasureRecord mMeasureRecord = nullptr;

    constexpr sParameterRow Measured(tMeasureRecord measure) const
    {
        sParameterRow row = *this;
        row.mMeasureRecord = measure;
        return row;
    }
};

template <class tObject>
class cParameterTable final : public cParameterTableBase
{
public:
    using tRow = sParameterRow<tObject>;

    template <size_t tCount>
    constexpr cParameterTable(const tRow (&rows)[tCount], UWORD channels = 1)
        : mRows(rows)
        , mCount(tCount)
        , mChannels(channels)
    {
    }

    // The row of a method and the method's index in its run; null when no row has it.
    const tRow* Find(UWORD method, UWORD& index, UWORD positions = 0) const
    {
        for (const tRow& row : *this)
        {
            if (row.mParameter && row.mParameter->Holds(method, positions))
            {
                index = static_cast<UWORD>(method - row.mParameter->mMethod);
                return &row;
            }
        }
        return nullptr;
    }
    const tRow* begin() const { return mRows; }
    const tRow* end() const { return mRows + mCount; }

    // The parameters an object of the table counts (its highest method's, from the first parameter on).
    UWORD NumberOfParameters(UWORD positions = 0) const
    {
        UWORD count = 0;
        for (const tRow& row : *this)
        {
            if (row.mParameter)
            {
                const sParameterDescriptor& parameter = *row.mParameter;
                const UWORD end =
                    static_cast<UWORD>(parameter.mMethod + (parameter.mCount == 0 ? positions : parameter.mCount));
                count = end - PARAMETER_BASE > count ? static_cast<UWORD>(end - PARAMETER_BASE) : count;
            }
        }
        return count;
    }

    const sParameterDescriptor* Describe(UWORD method, UWORD positions = 0) const override
    {
        UWORD index = 0;
        const tRow* row = Find(method, index, positions);
        return row ? row->mParameter : nullptr;
    }

    bool Receive(cNetObject& object, cKivNetMessage* message, UWORD positions = 0) const override
    {
        UWORD index = 0;
        const tRow* row = Find(message->mMethod, index, positions);
        if (!row || (!row->mSet && !row->mTake))
        {
            return false;
        }
        if (!RequireLength(object, message, row->mParameter->Width()))
        {
            return true;
        }
        if (row->mTake)
        {
            if (row->mTake(Self(object), index, *message) && (row->mFlags & PARAMETER_PASSED_ON))
            {
                object.InformListeners(message);
            }
            return true;
        }
        const SLONG value = Decode(row->Form(), *message);
        if ((row->mFlags & PARAMETER_CHANGES_ONLY) && row->mGet && row->mGet(Self(object), index) == value)
        {
            return true;
        }
        if (row->mAccept && !row->mAccept(Self(object), index, value))
        {
            return true;
        }
        row->mSet(Self(object), index, value);
        if ((row->mFlags & PARAMETER_TELLS_KEPT) && row->mGet && row->mGet(Self(object), index) != value)
        {
            Inform(Self(object), message->mMethod, positions);
            return true;
        }
        if (row->mFlags & PARAMETER_PASSED_ON)
        {
            object.InformListeners(message);
        }
        return true;
    }

    bool Write(const cNetObject& object, UWORD method, cKivNetMessage& message, UWORD positions = 0) const override
    {
        UWORD index = 0;
        const tRow* row = Find(method, index, positions);
        return row && WriteValue(Self(object), *row, index, message);
    }

    bool Reply(cNetObject& object, UWORD connectionId, UWORD handle, UWORD method, UWORD parameter,
               UWORD positions = 0) const override
    {
        UWORD index = 0;
        const tRow* row = Find(parameter, index, positions);
        if (!row || (!row->mGet && !row->mWrite))
        {
            return false;
        }
        const bool everyListener = (row->mFlags & PARAMETER_INFORMS_ALL) != 0;
        WriteValue(Self(object), *row, index, StartValue(object, everyListener, parameter));
        SendValue(object, everyListener, connectionId, handle, method);
        return true;
    }

    // Tells every listener of a parameter its current value (a change of the object's own).
    void Inform(tObject& object, UWORD method, UWORD positions = 0) const
    {
        UWORD index = 0;
        const tRow* row = Find(method, index, positions);
        if (row && WriteValue(object, *row, index, StartValue(object, true, method)))
        {
            SendValue(object, true, 0, 0, method);
        }
    }

    // The bytes of the status fields of every channel.
    UWORD StatusBytes() const
    {
        UWORD bytes = 0;
        for (const tRow& row : *this)
        {
            if (row.InStatus())
            {
                const UWORD count = row.mParameter ? row.mParameter->mCount : mChannels;
                bytes = static_cast<UWORD>(bytes + count * StatusFieldForm::Width(row.Form()));
            }
        }
        return bytes;
    }

    // The status fields of one channel, in row order and within a row in item order, written with the writer's
    // Byte, Word and Long.
    template <class tWriter>
    void WriteStatus(const tObject& object, tWriter& writer, UWORD channel = 0) const
    {
        ForEachField(channel, [&](const tRow& row, UWORD index) {
            StatusFieldForm::Write(row.Form(), writer, row.mGet(object, index));
        });
    }

    // The status fields of one channel read in the same order: first each field without a parameter is taken,
    // then each parameter goes to its recall, or, when it differs from the current value, to its setter, and every
    // listener hears it.
    template <class tReader>
    void ReadStatus(tObject& object, tReader& reader, UWORD channel = 0) const
    {
        tReader fields = reader;
        ForEachField(channel, [&](const tRow& row, UWORD index) {
            const SLONG value = StatusFieldForm::Read(row.Form(), fields);
            if (!row.mParameter)
            {
                row.mRecall(object, index, value);
            }
        });
        ForEachField(channel, [&](const tRow& row, UWORD index) {
            const SLONG value = StatusFieldForm::Read(row.Form(), reader);
            if (!row.mParameter)
            {
                return;
            }
            if (row.mRecall)
            {
                row.mRecall(object, index, value);
                return;
            }
            const bool always = (row.mFlags & PARAMETER_RECALL_ALWAYS) != 0;
            if (!row.mSet || (!always && row.mGet && row.mGet(object, index) == value))
            {
                return;
            }
            row.mSet(object, index, value);
            if (!(row.mFlags & PARAMETER_QUIET_RECALL))
            {
                Inform(object, row.mParameter->Method(index));
            }
        });
    }

    // The status fields of one channel decoded in the same order into values (at most as many as given), for a
    // record the object takes whole rather than field by field; the number of fields read.
    template <class tReader, size_t tCount>
    size_t ReadStatusFields(tReader& reader, SLONG (&values)[tCount], UWORD channel = 0) const
    {
        size_t count = 0;
        ForEachField(channel, [&](const tRow& row, UWORD) {
            const SLONG value = StatusFieldForm::Read(row.Form(), reader);
            if (count < tCount)
            {
                values[count++] = value;
            }
        });
        return count;
    }

    // ---- The record walk: status fields that are records of a row's own bytes ----
    // The rows in the record (sParameterRow::InRecord), in row order and within a row in item order; each item
    // is the bytes of its message.

    // The bytes of the records, and where the record of a method's item starts among them (the bytes before it;
    // -1 when no row of the record has the method).
    UWORD RecordBytes(const tObject& object) const
    {
        UWORD bytes = 0;
        ForEachRecord([&](const tRow& row, UWORD index) {
            bytes = static_cast<UWORD>(bytes + row.RecordWidth(object, index));
            return true;
        });
        return bytes;
    }
    SLONG RecordOffset(const tObject& object, UWORD method) const
    {
        SLONG offset = 0;
        SLONG found = -1;
        ForEachRecord([&](const tRow& row, UWORD index) {
            if (row.mParameter && row.mParameter->Method(index) == method)
            {
                found = offset;
                return false;
            }
            offset += row.RecordWidth(object, index);
            return true;
        });
        return found;
    }

    // Writes every record with the writer's Bytes.
    template <class tWriter>
    void WriteRecords(const tObject& object, tWriter& writer) const
    {
        cKivNetMessage item;
        ForEachRecord([&](const tRow& row, UWORD index) {
            if (WriteValue(object, row, index, item))
            {
                writer.Bytes(item.GetDataPointer(0), item.GetLength());
            }
            return true;
        });
    }

    // Reads the records in the same order and applies each as it comes (ApplyRecord); false when the reader ran
    // short (the items before were applied: a caller checks the record's length first).
    template <class tReader>
    bool ReadRecords(tObject& object, tReader& reader) const
    {
        return ReadRecords(object, reader, [&](const tRow& row, UWORD index, const cKivNetMessage& record) {
            ApplyRecord(object, row, index, record);
        });
    }
    // One item's record, whole, to its row's recall of records, or else to its take, or else its value in the
    // row's form to its recall or its setter.
    static void ApplyRecord(tObject& object, const tRow& row, UWORD index, const cKivNetMessage& record)
    {
        if (row.mRecallRecord)
        {
            row.mRecallRecord(object, index, record);
        }
        else if (row.mTake)
        {
            row.mTake(object, index, record);
        }
        else if (row.mRecall || row.mSet)
        {
            (row.mRecall ? row.mRecall : row.mSet)(object, index, Decode(row.Form(), record));
        }
    }
    // The same, each record handed to visit(row, index, record) instead: for an object that decodes the whole
    // record before it applies any of it. A record of counts of its own (a status of another model's keys, the
    // counts its header gives) names them: the record rows in turn hold as many items as counts says, a row past
    // the counts its own.
    template <class tReader, class tVisit>
    bool ReadRecords(const tObject& object, tReader& reader, tVisit visit,
                     std::initializer_list<UWORD> counts = {}) const
    {
        cKivNetMessage item;
        cKivNetMessage ahead;
        return ForEachRecord(
            [&](const tRow& row, UWORD index) {
                UWORD width = 0;
                if (row.mMeasureRecord)
                {
                    tReader peek = reader;
                    ahead.SetLength(static_cast<UWORD>(peek.Remaining()));
                    if (ahead.GetLength() > 0)
                    {
                        peek.Bytes(ahead.GetDataPointer(0), ahead.GetLength());
                        width = row.mMeasureRecord(ahead);
                    }
                    if (width == 0)
                    {
                        return false;
                    }
                }
                else
                {
                    width = row.RecordWidth(object, index);
                }
                if (!reader.Has(width))
                {
                    return false;
                }
                item.SetLength(width);
                reader.Bytes(item.GetDataPointer(0), width);
                visit(row, index, static_cast<const cKivNetMessage&>(item));
                return true;
            },
            counts);
    }

    // ---- Records of runs counted when the object runs ----
    // Writes every record as WriteRecords does, the n-th record row holding counts' n-th count of items (a run of
    // one method per position, whose descriptor has 0 methods, as many as the object's positions), as the
    // ReadRecords that takes counts reads them.
    template <class tWriter>
    void WriteRecords(const tObject& object, tWriter& writer, std::initializer_list<UWORD> counts) const
    {
        cKivNetMessage item;
        ForEachRecord(
            [&](const tRow& row, UWORD index) {
                if (WriteValue(object, row, index, item))
                {
                    writer.Bytes(item.GetDataPointer(0), item.GetLength());
                }
                return true;
            },
            counts);
    }

private:
    // Visits each item of the record's rows while visit gives true; false when one gave false. The n-th record
    // row holds counts' n-th count of items when there is one.
    template <class tVisit>
    bool ForEachRecord(tVisit visit, std::initializer_list<UWORD> counts = {}) const
    {
        const UWORD* count = counts.begin();
        for (const tRow& row : *this)
        {
            if (!row.mInRecord)
            {
                continue;
            }
            const UWORD own = row.mParameter ? row.mParameter->mCount : 1;
            const UWORD items = count != counts.end() ? *count++ : own;
            for (UWORD index = 0; index < items; ++index)
            {
                if (!visit(row, index))
                {
                    return false;
                }
            }
        }
        return true;
    }

    static tObject& Self(cNetObject& object) { return static_cast<tObject&>(object); }
    static const tObject& Self(const cNetObject& object) { return static_cast<const tObject&>(object); }

    static bool WriteValue(const tObject& object, const tRow& row, UWORD index, cKivNetMessage& message)
    {
        if (row.mWrite)
        {
            row.mWrite(object, index, message);
            return true;
        }
        if (!row.mGet)
        {
            return false;
        }
        Encode(row.Form(), row.mGet(object, index), message);
        return true;
    }

    template <class tVisit>
    void ForEachField(UWORD channel, tVisit visit) const
    {
        for (const tRow& row : *this)
        {
            if (!row.InStatus())
            {
                continue;
            }
            const UWORD count = row.mParameter ? row.mParameter->mCount : mChannels;
            for (UWORD index = channel; index < count; index = static_cast<UWORD>(index + mChannels))
            {
                visit(row, index);
            }
        }
    }

    const tRow* mRows;
    size_t mCount;
    UWORD mChannels;
};
