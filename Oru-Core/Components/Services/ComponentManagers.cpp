/*
 * Holds the query and the manager pointers that the widgets fetch when they need them. The
 * pointers are borrowed: nothing here deletes a manager, so its owner has to set null before the
 * manager goes.
 */
#include "Oru-Core/Components/Services/ComponentManagers.h"

namespace
{
std::function<bool()>& ExternalControllerQuery()
{
    // Constructed on first use, so the query can be set or asked even while other files' static
    // objects are still being initialised.
    static std::function<bool()> query;
    return query;
}

cSwitchStyleManager* gSwitchStyleManager = nullptr;
cChannelManager* gChannelManager = nullptr;
cPatchIntermediate* gPatchIntermediate = nullptr;
} // namespace

void cComponentManagers::SetExternalControllerQuery(std::function<bool()> query)
{
    ExternalControllerQuery() = std::move(query);
}

bool cComponentManagers::IsExternalControllerAvailable()
{
    const std::function<bool()>& query = ExternalControllerQuery();
    // Calling an empty std::function would throw, so an absent check is answered here with false.
    return query ? query() : false;
}

void cComponentManagers::SetSwitchStyleManager(cSwitchStyleManager* manager)
{
    gSwitchStyleManager = manager;
}

cSwitchStyleManager* cComponentManagers::GetSwitchStyleManager()
{
    return gSwitchStyleManager;
}

void cComponentManagers::SetChannelManager(cChannelManager* manager)
{
    gChannelManager = manager;
}

cChannelManager* cComponentManagers::GetChannelManager()
{
    return gChannelManager;
}

void cComponentManagers::SetPatchIntermediate(cPatchIntermediate* intermediate)
{
    gPatchIntermediate = intermediate;
}

cPatchIntermediate* cComponentManagers::GetPatchIntermediate()
{
    return gPatchIntermediate;
}
