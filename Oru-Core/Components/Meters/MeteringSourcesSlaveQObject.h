#pragma once

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/NetObject.h"

#include <QMetaType>
#include <QObject>

#include <atomic>

// Mirrors the two metering-source settings of "Global Metering Sources" (the tap point of the input meters and of
// the mix meters) into a Qt signal, so that a metering screen learns which tap its meters show. The links carry
// no inform-now: until the first change the types are the initial 5 ("Post Delay") and 18 ("Post Fader").
class cMeteringSourcesSlaveQObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    enum eMeterLocation
    {
        INPUT_METERS = 0,
        MIX_METERS = 1,
    };

    // Create it under the registry lock.
    cMeteringSourcesSlaveQObject(const char* name, QObject* parent = nullptr);
    ~cMeteringSourcesSlaveQObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    eMeterType GetInputSourceType() const { return mInputSourceType; }
    eMeterType GetMixSourceType() const { return mMixSourceType; }

signals:
    // Emitted on the object's own thread, so a receiver never reads values copied by another thread.
    void MeteringSourceTypeChanged(eMeterType NewSourceType, cMeteringSourcesSlaveQObject::eMeterLocation MeterLocation);
    // Emitted on the dispatch thread once a type is stored; carries nothing, the types are in the atomics.
    void SourceTypesStored();

private slots:
    void EmitStoredChanges();

private:
    // The locations whose type changed since the last EmitStoredChanges(), one bit each.
    std::atomic<unsigned> mPendingLocations{0};
    // Written on the dispatch thread, read by the owning form on the GUI thread.
    std::atomic<eMeterType> mInputSourceType{METER_INPUT_POST_DELAY};
    std::atomic<eMeterType> mMixSourceType{METER_MIX_POST_FADER_MUTE};
};

Q_DECLARE_METATYPE(eMeterType)
Q_DECLARE_METATYPE(cMeteringSourcesSlaveQObject::eMeterLocation)
