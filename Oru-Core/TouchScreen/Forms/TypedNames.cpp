/*
 * Checks a typed name against the alphanumeric character set and a maximum length, letting empty
 * names pass.
 */
#include "Oru-Core/TouchScreen/Forms/TypedNames.h"

#include "Common/Shared/CharSetValidator.h"

bool IsAcceptableTypedName(const QString& name, int maximumLength)
{
    const cCharSetValidator validator(CHAR_SET_ALPHANUMERIC, maximumLength);
    return name.isEmpty() || validator.IsAcceptable(name);
}
