/*
 * Turns one-byte parameter messages about metering points into a Qt signal on the object's own
 * thread. The constructor queues links from the two global points to this object's two methods.
 * EntrypointMessage stores the arriving type in the atomic of its location, then either signals
 * directly or marks the location and posts SourceTypesStored. The queued EmitStoredChanges then
 * reads the atomics back and signals for each marked location.
 */
#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QThread>

namespace
{
// Its own parameters, which hear the global metering points of the same order.
constexpr UWORD M_INPUT_SOURCE = PARAMETER_BASE + 0;
constexpr UWORD M_MIX_SOURCE = PARAMETER_BASE + 1;
} // namespace

cMeteringSourcesSlaveQObject::cMeteringSourcesSlaveQObject(const char* name, QObject* parent)
    : QObject(parent)
    , cNetObject(name, 2, false, false)
{
    // Queued connections carry their arguments as metatypes, so both names must be registered
    // before a receiver can take the signal that way.
    qRegisterMetaType<eMeterType>("eMeterType");
    qRegisterMetaType<cMeteringSourcesSlaveQObject::eMeterLocation>("cMeteringSourcesSlaveQObject::eMeterLocation");
    setObjectName(QString::fromLatin1(GetName()));
    const char* global = ObjectName(OBJECT_GLOBAL_METERING_SOURCES);
    AddParameterLink(global, sMeteringSourcesGlobalParameters::P_INPUT_POINT, GetName(), M_INPUT_SOURCE, false, false,
                     false);
    AddParameterLink(global, sMeteringSourcesGlobalParameters::P_MIX_POINT, GetName(), M_MIX_SOURCE, false, false,
                     false);
    // Queued, so the slot runs from the event loop of this object's thread although the signal is
    // emitted on the dispatch thread.
    connect(this, &cMeteringSourcesSlaveQObject::SourceTypesStored, this,
            &cMeteringSourcesSlaveQObject::EmitStoredChanges, Qt::QueuedConnection);
}

cMeteringSourcesSlaveQObject::~cMeteringSourcesSlaveQObject()
{
    Unregister();
}

void cMeteringSourcesSlaveQObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_INPUT_SOURCE && message->mMethod != M_MIX_SOURCE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    const auto type = static_cast<eMeterType>(message->GetUBYTE(0));
    const eMeterLocation location = message->mMethod == M_INPUT_SOURCE ? INPUT_METERS : MIX_METERS;
    (location == INPUT_METERS ? mInputSourceType : mMixSourceType).store(type);
    if (QThread::currentThread() == thread())
    {
        emit MeteringSourceTypeChanged(type, location);
        return;
    }
    // From the dispatch thread: the change is carried over as a bit and read back on the object's thread.
    mPendingLocations.fetch_or(1u << location);
    emit SourceTypesStored();
}

void cMeteringSourcesSlaveQObject::EmitStoredChanges()
{
    // Taking and clearing the bits before loading the types loses no change: a later store sets
    // its bit again and posts another call. Two quick mix changes (bit value 2) may give one
    // signal with the newest type, and the second call then finds 0.
    const unsigned pending = mPendingLocations.exchange(0);
    if (pending & (1u << INPUT_METERS))
    {
        emit MeteringSourceTypeChanged(mInputSourceType.load(), INPUT_METERS);
    }
    if (pending & (1u << MIX_METERS))
    {
        emit MeteringSourceTypeChanged(mMixSourceType.load(), MIX_METERS);
    }
}
