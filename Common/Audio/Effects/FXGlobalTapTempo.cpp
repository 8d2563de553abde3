/*
 * Holds a tap tempo in milliseconds and a flag, keeps both in battery-backed memory, and offers
 * them as parameters of a network object. Construction restores the saved values or sets defaults,
 * then loads the DSP. Later, a tempo message or a whole status block changes the members, tells
 * the listeners and writes the tempo to the DSP as a number of samples. The flag is stored and
 * reported but plays no part in the DSP write.
 */
#include "Common/Audio/Effects/FXGlobalTapTempo.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

const cFXGlobalTapTempo::tRow cFXGlobalTapTempo::kParameterRows[] = {
    tRow::Calls<nullptr, &cFXGlobalTapTempo::TempoValue>(kTempo)
        .Taking(&cFXGlobalTapTempo::TakeTempo)
        .Recalled(&tRow::CallSetter<&cFXGlobalTapTempo::RecallTempo>),
    // Kept and passed on; the effects engine does not read it.
    tRow::Kept<&cFXGlobalTapTempo::mFlag>(kTempoFlag, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXGlobalTapTempo::RecallFlag>),
};
const cParameterTable<cFXGlobalTapTempo> cFXGlobalTapTempo::kParameters(cFXGlobalTapTempo::kParameterRows);

cFXGlobalTapTempo::cFXGlobalTapTempo(cDSPM5637x* dsp, cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO), kParameters.NumberOfParameters(), false, false)
    , mDSP(dsp)
    , mRegions(sram, ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    UseParameterTable(kParameters);
    // The two validity values are taken on either side of the data they guard. The second step
    // must come last, since its lambda replaces the tempo and flag with defaults when the check
    // fails.
    mValidity.TakeFirst(mRegions);
    mTempo.Take(mRegions);
    mFlag.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mTempo = kDefaultTempoMs;
        mFlag = 0;
    });
    // Runs after the restore, so the DSP starts with the tempo now held, whether saved or default.
    WriteDSP();
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    Unregister();
}

void cFXGlobalTapTempo::EntrypointMessage(cKivNetMessage* message)
{
    if (!HandleStatusMethods(
            message, [this] { return mSceneSafe || mRecallFilter; }, [this, message] { SetStatus(message); },
            [this, message] { GetStatus(message); }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

bool cFXGlobalTapTempo::TakeTempo(cFXGlobalTapTempo& tapTempo, UWORD, const cKivNetMessage& message)
{
    const UWORD received = message.GetUWORD(0);
    const UWORD minimum = static_cast<UWORD>(kTempo.mMinimum);
    const UWORD maximum = static_cast<UWORD>(kTempo.mMaximum);
    const UWORD tempo = received < minimum ? minimum : (received > maximum ? maximum : received);
    // Compared after limiting: a request above the maximum, when the tempo is already there,
    // counts as no change and causes neither a DSP write nor a notice.
    if (tempo == tapTempo.GetTempo())
    {
        return false;
    }
    tapTempo.mTempo = tempo;
    tapTempo.WriteDSP();
    // The sender's message can be passed on only if its value is the one stored; after limiting,
    // listeners must be told the stored tempo instead.
    if (tempo == received)
    {
        tapTempo.InformListeners(&message);
    }
    else
    {
        kParameters.Inform(tapTempo, P_TEMPO);
    }
    return true;
}

void cFXGlobalTapTempo::GetStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    kParameters.WriteStatus(*this, writer);
    // The reply goes out only if the writer reports the status complete.
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kStatusLength);
    }
}

void cFXGlobalTapTempo::SetStatus(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    // A message without the full length is refused before anything is read, so the tempo and flag
    // are never half updated.
    if (!reader.Has(kStatusLength))
    {
        RequireLength(message, kStatusLength);
        return;
    }
    kParameters.ReadStatus(*this, reader);
    // Both told, changed or not.
    kParameters.Inform(*this, P_TEMPO);
    kParameters.Inform(*this, P_FLAG);
    WriteDSP();
}

void cFXGlobalTapTempo::SetTempoFromMIDIClock(UWORD tempoMs)
{
    (void)tempoMs;
}

void cFXGlobalTapTempo::WriteDSP()
{
    // Without a DSP the object still stores and reports its tempo; only the hardware write is left
    // out.
    if (!mDSP)
    {
        return;
    }
    const ULONG samples = cFXTapUtility::MsToSamples(GetTempo());
    // Both words get the same sample count, in two separate writes.
    mDSP->WriteULONGYMem(SymbolAddress(SYMBOL_TAP_TEMPO_FIRST, 0), samples);
    mDSP->WriteULONGYMem(SymbolAddress(SYMBOL_TAP_TEMPO_SECOND, 0), samples);
}
