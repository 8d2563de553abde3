#pragma once

#include <QObject>

#include <atomic>

class cUnitStageBoxDiscoveryObject;
class IcDiscoveryApplication;

// The process-wide holder of this console's own discovery object ("TR Surface Discovery Object"), from
// which every subsystem reads the unit path prefix, unit name, mixer and input configuration, engine
// status, MIDI channel and the assignment flags. The application creates it as the last step of its
// construction and destroys it with itself.
class cDiscovery : public QObject
{
    Q_OBJECT

public:
    // The singleton, created on first use; safe from any thread.
    static cDiscovery* Instance();
    // Deletes the singleton (and with it the discovery object); nothing when there is none.
    static void Destroy();

    // Creates the discovery object with that unit path (empty for this console) and the application whose
    // hooks it calls; it starts seeking at once. A second call is logged and keeps the first object.
    void CreateUnitStageBoxDiscoveryObject(const char* unitPath, IcDiscoveryApplication* application);
    // Null before creation.
    cUnitStageBoxDiscoveryObject* GetUnitStageBoxDiscoveryObject() const
    {
        return mUnitDiscoveryObject.load(std::memory_order_acquire);
    }

private:
    cDiscovery();
    // Deletes the discovery object under the registry lock, so that no message is being delivered to it.
    ~cDiscovery() override;

    std::atomic<cUnitStageBoxDiscoveryObject*> mUnitDiscoveryObject{nullptr};
};
