#pragma once

// Lets the system builder make the links that wait for objects nobody built in a test (the surface's, another
// part's): every object a link is reported missing for gets a recording stand-in, until every link is made.
// Header only.

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandIns
{
// tick runs one action tick and delivers what it sent; the stand-ins are kept in standIns (0x1200 parameters
// each). True when the builder has nothing left to link within the tick limit.
inline bool LinkAll(const std::function<void()>& tick, std::vector<std::unique_ptr<cRecordingListener>>& standIns,
                    int tickLimit = 400)
{
    cLogCapture log;
    for (int i = 0; i < tickLimit && GetSystemBuilder()->IsLinking(); ++i)
    {
        tick();
        for (const std::string& line : log.Lines())
        {
            const size_t found = line.find("Can't find = ");
            if (found != std::string::npos)
            {
                // The name runs to the tab before the line's source location.
                const std::string name = line.substr(found + 13, line.find('\t', found) - (found + 13));
                if (!GetRegistryRouter()->FindObject(name.c_str()))
                {
                    standIns.push_back(std::make_unique<cRecordingListener>(name.c_str(), 0x1200));
                }
            }
        }
    }
    return !GetSystemBuilder()->IsLinking();
}
} // namespace StandIns
