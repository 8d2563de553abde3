#pragma once

#include <functional>

class cChannelManager;
class cPatchIntermediate;
class cSwitchStyleManager;

// What the widgets need of the user-interface managers, handed to them by the managers' owner (the
// user-interface manager holder installs its external-controller manager's answer and its switch style manager
// when it is set up). The widgets live below the managers and never include them. GUI thread.
class cComponentManagers
{
public:
    cComponentManagers() = delete;

    // Whether the console has an external controller (the touch-and-turn encoder) that controls can be
    // attached to. Without an installed answer there is none.
    static void SetExternalControllerQuery(std::function<bool()> query);
    static bool IsExternalControllerAvailable();

    // The shared switch style manager, or null while none is installed (switches then draw nothing).
    static void SetSwitchStyleManager(cSwitchStyleManager* manager);
    static cSwitchStyleManager* GetSwitchStyleManager();

    // The channel manager the channel-strip tiles find their channels in, or null before the holder has made it
    // (tiles then show no channel).
    static void SetChannelManager(cChannelManager* manager);
    static cChannelManager* GetChannelManager();

    // The screens' live copy of the scenes' names and allocations, or null before the first enquiry completed.
    static void SetPatchIntermediate(cPatchIntermediate* intermediate);
    static cPatchIntermediate* GetPatchIntermediate();
};
