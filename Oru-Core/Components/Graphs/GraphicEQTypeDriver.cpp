/*
 * Receives the graphic-EQ type from the network and maps types to fader looks. A type message is
 * checked for length and its byte is passed on unfiltered to the owner; range checking happens
 * only when a look is requested.
 */
#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// Relies on the fader styles lying in groups of three, in the order of the types. Digital (2) with
// the editor offset 1 is 3 * 2 + 1 = 7 places after the first, which is style 10.
eFaderStyle StyleOfType(eGEQType type, int offset)
{
    if (type < GEQ_TYPE_CONSTANT_Q || type > GEQ_TYPE_HYBRID)
    {
        LOG_ERROR("UnhandledGEQType");
        return static_cast<eFaderStyle>(FADER_STYLE_DBX2231_LARGE + offset);
    }
    return static_cast<eFaderStyle>(FADER_STYLE_DBX2231_LARGE + 3 * type + offset);
}
} // namespace

cGraphicEQTypeDriver::cGraphicEQTypeDriver(const char* name)
    : cNetObject(name, 1, false, false)
{
}

cGraphicEQTypeDriver::~cGraphicEQTypeDriver()
{
    Unregister();
    ForgetParameterLinksOf(GetName());
}

void cGraphicEQTypeDriver::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == M_TYPE)
    {
        if (RequireLength(message, 1))
        {
            GEQTypeChanged(message->GetUBYTE(0));
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

eFaderStyle cGraphicEQTypeDriver::GetFaderStyleFromGEQType(eGEQType type)
{
    return StyleOfType(type, 0);
}

eFaderStyle cGraphicEQTypeDriver::GetEditorFaderStyleFromGEQType(eGEQType type)
{
    return StyleOfType(type, 1);
}

eFaderStyle cGraphicEQTypeDriver::GetOverviewFaderStyleFromGEQType(eGEQType type)
{
    return StyleOfType(type, 2);
}
