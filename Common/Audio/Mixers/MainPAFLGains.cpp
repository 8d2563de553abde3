#include "Common/Audio/Mixers/MainPAFLGains.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

cMainPAFLGains::cMainPAFLGains(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_MAIN_PAFL_GAINS), kGains, false, false)
    , mParameters(this)
    , mRegions(sram, ObjectName(OBJECT_MAIN_PAFL_GAINS))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    mValidity.TakeFirst(mRegions);
    mGains.Attach(mRegions, kGains);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (UBYTE i = 0; i < kGains; ++i)
        {
            mGains.Edit(i) = 0;
        }
        mGains.Commit();
    });
}

cMainPAFLGains::~cMainPAFLGains()
{
    Unregister();
}

void cMainPAFLGains::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kGains)
    {
        if (RequireLength(message, 2))
        {
            mGains.Edit(method - PARAMETER_BASE) = message->GetUWORD(0);
            mGains.Commit();
            InformListeners(message);
        }
        return;
    }
    // The status is the same for a set and for a recall: the gains keep no scene safes.
    if (!HandleStatusMethods(
            message, [this, message](bool) { SetStatus(message); }, [this, message] { GetStatus(message); }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cMainPAFLGains::GetStatus(const cKivNetMessage* request)
{
    // Version, then A_i and B_i of each main, four bytes a main.
    cStatusWriter writer(mParameters.Message(), kStatusLength);
    writer.Byte(kStatusVersion);
    for (UBYTE i = 0; i < 3; ++i)
    {
        writer.Word(mGains[i]);
        writer.Word(mGains[3 + i]);
    }
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cMainPAFLGains::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Version number mismatch") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    for (UBYTE i = 0; i < 3; ++i)
    {
        mGains.Edit(i) = reader.Word();
        mGains.Edit(3 + i) = reader.Word();
    }
    mGains.Commit();
    for (UBYTE i = 0; i < kGains; ++i)
    {
        mParameters.InformUWORD(static_cast<UWORD>(PARAMETER_BASE + i), mGains[i]);
    }
}

void cMainPAFLGains::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter >= PARAMETER_BASE && parameter < PARAMETER_BASE + kGains)
    {
        mParameters.SendUWORD(connectionId, handle, method, mGains[parameter - PARAMETER_BASE]);
    }
}
