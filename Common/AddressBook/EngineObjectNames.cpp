/*
 * Prints engine object names from the name table. Each public function asks Row for the object in
 * the form it can print, and returns an empty name when Row refuses, so a format only meets the
 * arguments it was written for.
 */
#include "Common/AddressBook/EngineObjectNames.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstdio>

namespace
{
// The row of an object asked for in a given form; null (logged) when there is none.
const sObjectNameRow* Row(eEngineObject object, eObjectNameForm form)
{
    // The range test must come first, as it guards the table access after it.
    if (object >= OBJECT_COUNT || kObjectNames[object].mForm != form)
    {
        LOG_ERROR("No engine object name of form %d for object %d", static_cast<int>(form), static_cast<int>(object));
        return nullptr;
    }
    return &kObjectNames[object];
}
} // namespace

const char* ObjectName(eEngineObject object)
{
    const sObjectNameRow* row = Row(object, NAME_FIXED);
    return row ? row->mFormat : "";
}

std::string ObjectName(eEngineObject object, int index)
{
    // Reads the table before Row has checked the object, so it needs its own range test; an object
    // out of range is then refused and logged by Row.
    const bool slot = object < OBJECT_COUNT && kObjectNames[object].mForm == NAME_SLOT;
    const sObjectNameRow* row = Row(object, slot ? NAME_SLOT : NAME_NUMBERED);
    if (!row)
    {
        return std::string();
    }
    char name[96];
    snprintf(name, sizeof name, row->mFormat, slot ? index : index + 1);
    return name;
}

std::string ObjectName(eEngineObject object, int index, const char* sideWord)
{
    const sObjectNameRow* row = Row(object, NAME_SIDE);
    if (!row)
    {
        return std::string();
    }
    char name[96];
    snprintf(name, sizeof name, row->mFormat, index + 1, sideWord ? sideWord : "");
    return name;
}

std::string MixObjectName(eEngineObject object, const char* typeWord, int index, const char* sideWord)
{
    const sObjectNameRow* row = Row(object, NAME_MIX);
    if (!row)
    {
        return std::string();
    }
    char name[96];
    // Null words become "" because "%s" must not be given a null pointer.
    snprintf(name, sizeof name, row->mFormat, typeWord ? typeWord : "", index + 1, sideWord ? sideWord : "");
    return name;
}
