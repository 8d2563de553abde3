#include "Common/Surface/PreAmpOptionDiscovery.h"

#include "KivNet/Core/SystemBuilder.h"


cPreAmpOptionDiscovery::cPreAmpOptionDiscovery(const std::string& unitPrefix, tOptionChanged changed)
    : cNetObject("PreAmp Option Discovery", kInputs)
    , mChanged(std::move(changed))
{
    for (std::atomic<bool>& option : mOptions)
    {
        option = true;
    }
    const std::string manager = unitPrefix + "PreAmp Option Manager";
    for (UWORD input = 0; input < kInputs; ++input)
    {
        AddParameterLink(manager.c_str(), static_cast<UWORD>(kFirstOption + input), GetName(),
                         static_cast<UWORD>(kFirstOption + input), false, false, true);
    }
}

cPreAmpOptionDiscovery::~cPreAmpOptionDiscovery()
{
    Unregister();
}

void cPreAmpOptionDiscovery::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < kFirstOption || method >= kFirstOption + kInputs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE input = static_cast<UBYTE>(method - kFirstOption);
    const bool option = UBYTEToBool(message->GetUBYTE(0));
    InformListeners(message);
    if (option == mOptions[input])
    {
        return;
    }
    mOptions[input] = option;
    if (mChanged)
    {
        mChanged(input);
    }
}
