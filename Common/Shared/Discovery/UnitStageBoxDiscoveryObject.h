#pragma once

#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"

// The discovery object of this console itself ("TR Surface Discovery Object", held by cDiscovery): it
// identifies the console's own mix engine, on the tick list, seeking from its construction. Its hooks call
// the application: the first complete enquiry, later mixer configurations (with 0) and later input
// configurations. Without an application the hooks do nothing.
class cUnitStageBoxDiscoveryObject : public cStageBoxDiscoveryObjectBase
{
public:
    static constexpr const char* kObjectName = "TR Surface Discovery Object";

    cUnitStageBoxDiscoveryObject(const char* name, const char* unitPath, IcDiscoveryApplication* application);
    ~cUnitStageBoxDiscoveryObject() override;

protected:
    void MixerConfigurationChanged() override;
    void InputConfigurationChanged() override;
    void DiscoveryComplete() override;

private:
    IcDiscoveryApplication* mApplication;
};
