#include "Common/Audio/Effects/FXGlobalTapTempo.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

cFXGlobalTapTempo::cFXGlobalTapTempo(cDSPM5637x* dsp, cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO), 2, false, false)
    , mDSP(dsp)
    , mRegions(sram, ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    mValidity.TakeFirst(mRegions);
    mTempo.Take(mRegions);
    mFlag.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mTempo = kDefaultTempoMs;
        mFlag = 0;
    });
    WriteDSP();
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    Unregister();
}

void cFXGlobalTapTempo::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this] { return mSceneSafe || mRecallFilter; }, [this, message] { SetStatus(message); },
            [this, message] {
                cStatusWriter writer(mControlMessage, kStatusLength);
                writer.Word(GetTempo());
                writer.Byte(mFlag.Get());
                if (writer.Complete(GetName()))
                {
                    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
                }
            }))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_TEMPO:
        SetTempo(message);
        break;
    case P_FLAG:
        if (RequireLength(message, 1))
        {
            mFlag = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cFXGlobalTapTempo::SetTempo(cKivNetMessage* message)
{
    if (!RequireLength(message, 2))
    {
        return;
    }
    const UWORD received = message->GetUWORD(0);
    const UWORD minimum = cFXTapUtility::GetMinimumDelay();
    const UWORD maximum = cFXTapUtility::GetMaximumDelay();
    const UWORD tempo = received < minimum ? minimum : (received > maximum ? maximum : received);
    if (tempo == GetTempo())
    {
        return;
    }
    mTempo = tempo;
    WriteDSP();
    if (tempo == received)
    {
        InformListeners(message);
    }
    else
    {
        InformOwnUWORD(P_TEMPO, tempo);
    }
}

void cFXGlobalTapTempo::SetStatus(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    if (!reader.Has(kStatusLength))
    {
        RequireLength(message, kStatusLength);
        return;
    }
    mTempo = reader.Word();
    mFlag = reader.Byte();
    InformOwnUWORD(P_TEMPO, GetTempo());
    InformOwnUBYTE(P_FLAG, mFlag.Get());
    WriteDSP();
}

void cFXGlobalTapTempo::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case P_TEMPO:
        SendOwnUWORD(connectionId, handle, method, GetTempo());
        break;
    case P_FLAG:
        SendOwnUBYTE(connectionId, handle, method, mFlag.Get());
        break;
    default:
        LOG_ERROR("Method undefined at this level");
        break;
    }
}

void cFXGlobalTapTempo::SetTempoFromMIDIClock(UWORD tempoMs)
{
    (void)tempoMs;
}

void cFXGlobalTapTempo::WriteDSP()
{
    if (!mDSP)
    {
        return;
    }
    const ULONG samples = cFXTapUtility::MsToSamples(GetTempo());
    mDSP->WriteULONGYMem(SymbolAddress(SYMBOL_TAP_TEMPO_FIRST, 0), samples);
    mDSP->WriteULONGYMem(SymbolAddress(SYMBOL_TAP_TEMPO_SECOND, 0), samples);
}
