/*
 * Keeps one flag per input in step with the engine's option manager through parameter links and
 * calls the owner back when a flag flips. The parameter table routes each received option to
 * TakeOption, which writes the atomics that GetPreAmpOption reads.
 */
#include "Common/Surface/PreAmpOptionDiscovery.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"

const cPreAmpOptionDiscovery::tRow cPreAmpOptionDiscovery::kParameterRows[] = {
    tRow::Bytes(kOption, 0, &cPreAmpOptionDiscovery::TakeOption),
};
const cParameterTable<cPreAmpOptionDiscovery>
    cPreAmpOptionDiscovery::kParameters(cPreAmpOptionDiscovery::kParameterRows);

cPreAmpOptionDiscovery::cPreAmpOptionDiscovery(const std::string& unitPrefix, tOptionChanged changed)
    : cNetObject("PreAmp Option Discovery", kParameters.NumberOfParameters())
    , mChanged(std::move(changed))
{
    UseParameterTable(kParameters);
    for (std::atomic<bool>& option : mOptions)
    {
        option = true;
    }
    const std::string manager = unitPrefix + ObjectName(OBJECT_PREAMP_OPTION_MANAGER);
    for (UWORD input = 0; input < kInputs; ++input)
    {
        AddParameterLink(manager.c_str(), kOption.Method(input), GetName(), kOption.Method(input), false, false, true);
    }
}

cPreAmpOptionDiscovery::~cPreAmpOptionDiscovery()
{
    // Runs before the members that TakeOption uses are destroyed.
    Unregister();
}

bool cPreAmpOptionDiscovery::TakeOption(cPreAmpOptionDiscovery& discovery, UWORD input, const cKivNetMessage& message)
{
    const bool option = UBYTEToBool(message.GetUBYTE(0));
    discovery.InformListeners(&message);
    if (option == discovery.mOptions[input])
    {
        // A repeated option still counts as handled; it has reached the listeners but does not
        // disturb the owner.
        return true;
    }
    // Stored before the callback, so an owner that calls GetPreAmpOption from it gets the new
    // flag.
    discovery.mOptions[input] = option;
    if (discovery.mChanged)
    {
        discovery.mChanged(static_cast<UBYTE>(input));
    }
    return true;
}
