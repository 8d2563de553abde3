#pragma once

#include <cstdio>
#include <string>

// A network name from its printf format and one or two numbers ("Test Input Fader %02d", "%s MonitorFader ..." is
// built by its caller), as the test dialogs and the surface simulator name their drivers and the surface's objects.
inline std::string NumberedName(const char* format, int first, int second = 0)
{
    char name[128];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}
