#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"

#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr const char* kGlobalMeteringSources = "Global Metering Sources";
constexpr UWORD M_INPUT_SOURCE = 0x1000;
constexpr UWORD M_MIX_SOURCE = 0x1001;
} // namespace

cMeteringSourcesSlaveQObject::cMeteringSourcesSlaveQObject(const char* name, QObject* parent)
    : QObject(parent)
    , cNetObject(name, 2, false, false)
{
    qRegisterMetaType<eMeterType>("eMeterType");
    qRegisterMetaType<cMeteringSourcesSlaveQObject::eMeterLocation>("cMeteringSourcesSlaveQObject::eMeterLocation");
    setObjectName(QString::fromLatin1(GetName()));
    AddParameterLink(kGlobalMeteringSources, M_INPUT_SOURCE, GetName(), M_INPUT_SOURCE, false, false, false);
    AddParameterLink(kGlobalMeteringSources, M_MIX_SOURCE, GetName(), M_MIX_SOURCE, false, false, false);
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
    if (message->mMethod == M_INPUT_SOURCE)
    {
        mInputSourceType.store(type);
        emit MeteringSourceTypeChanged(type, INPUT_METERS);
    }
    else
    {
        mMixSourceType.store(type);
        emit MeteringSourceTypeChanged(type, MIX_METERS);
    }
}
