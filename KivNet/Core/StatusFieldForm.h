#pragma once

#include "KivNet/Core/ParameterDescriptor.h"
#include "KivNet/Core/ValueConversions.h"

// How a field of a status record of each form stands in the record: its bytes, and how the record's reader and
// writer (Byte, Word and Long, big-endian) take and give it. A flag reads as 0 or 1 (another byte is taken as 1),
// a gain as the signed word; every other form of one byte reads as it came. Shared by the parameter table's walk
// of the status and by the status layouts of records that follow a configuration.
namespace StatusFieldForm
{
constexpr UWORD Width(eParameterForm form)
{
    return form == eParameterForm::WORD || form == eParameterForm::GAIN ? 2 : form == eParameterForm::LONG ? 4 : 1;
}

template <class tReader>
SLONG Read(eParameterForm form, tReader& reader)
{
    switch (form)
    {
    case eParameterForm::FLAG:
        return BoolToUBYTE(UBYTEToBool(reader.Byte()));
    case eParameterForm::NONZERO:
        return reader.Byte() != 0 ? 1 : 0;
    case eParameterForm::WORD:
        return reader.Word();
    case eParameterForm::GAIN:
        return static_cast<SWORD>(reader.Word());
    case eParameterForm::LONG:
        return static_cast<SLONG>(reader.Long());
    default:
        return reader.Byte();
    }
}

template <class tWriter>
void Write(eParameterForm form, tWriter& writer, SLONG value)
{
    switch (Width(form))
    {
    case 2:
        writer.Word(static_cast<UWORD>(value));
        break;
    case 4:
        writer.Long(static_cast<ULONG>(value));
        break;
    default:
        writer.Byte(static_cast<UBYTE>(value));
        break;
    }
}
} // namespace StatusFieldForm
