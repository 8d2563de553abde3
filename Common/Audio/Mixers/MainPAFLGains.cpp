#include "Common/Audio/Mixers/MainPAFLGains.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

const cMainPAFLGains::tRow cMainPAFLGains::kParameterRows[] = {
    // A received gain is stored as it came and passed on.
    tRow::Calls<&cMainPAFLGains::SetLeftGain, &cMainPAFLGains::LeftGain>(kLeftGain, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cMainPAFLGains::RecallLeftGain>),
    tRow::Calls<&cMainPAFLGains::SetRightGain, &cMainPAFLGains::RightGain>(kRightGain, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cMainPAFLGains::RecallRightGain>),
};

// Three mains, each with its left and right gain in the status.
const cParameterTable<cMainPAFLGains> cMainPAFLGains::kParameters(cMainPAFLGains::kParameterRows, 3);

cMainPAFLGains::cMainPAFLGains(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_MAIN_PAFL_GAINS), kParameters.NumberOfParameters(), false, false)
    , mParameters(this)
    , mRegions(sram, ObjectName(OBJECT_MAIN_PAFL_GAINS))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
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
    // The status is the same for a set and for a recall: the gains keep no scene safes.
    if (!HandleStatusMethods(
            message, [this, message](bool) { SetStatus(message); }, [this, message] { GetStatus(message); }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cMainPAFLGains::SetLeftGain(UWORD main, SLONG gain)
{
    mGains.Edit(main) = static_cast<UWORD>(gain);
    mGains.Commit();
}

void cMainPAFLGains::SetRightGain(UWORD main, SLONG gain)
{
    mGains.Edit(3 + main) = static_cast<UWORD>(gain);
    mGains.Commit();
}

void cMainPAFLGains::GetStatus(const cKivNetMessage* request)
{
    // Version, then the left and right gain of each main, four bytes a main.
    cStatusWriter writer(mParameters.Message(), kStatusLength);
    writer.Byte(kStatusVersion);
    for (UWORD main = 0; main < 3; ++main)
    {
        kParameters.WriteStatus(*this, writer, main);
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
    for (UWORD main = 0; main < 3; ++main)
    {
        kParameters.ReadStatus(*this, reader, main);
    }
    mGains.Commit();
    // Every gain is told, changed or not, in the order of the methods.
    for (UBYTE i = 0; i < kGains; ++i)
    {
        kParameters.Inform(*this, static_cast<UWORD>(PARAMETER_BASE + i));
    }
}
