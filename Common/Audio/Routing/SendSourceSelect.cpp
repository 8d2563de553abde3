/*
 * Stores the tap point of one bus and turns it into a DSP write. Messages, recalls, resets and
 * defaults all end in cSendSourceSelect::SetSource, which saves the point and, for a bus in use,
 * calls the driver. The driver translates the point into an equate value and writes it to the tap
 * word of each input DSP it finds.
 */
#include "Common/Audio/Routing/SendSourceSelect.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstring>

const cSendSourceSelect::tRow cSendSourceSelect::kParameterRows[] = {
    tRow::Calls<&cSendSourceSelect::SetSourceMessage, &cSendSourceSelect::SourceValue>(kSource, PARAMETER_PASSED_ON),
};
const cParameterTable<cSendSourceSelect> cSendSourceSelect::kParameters(cSendSourceSelect::kParameterRows);

cSendSourceSelect::cSendSourceSelect(const char* name, cSendSourceSelectDriver* driver, cBatteryBackedSRAMManager* sram,
                                     bool unusedBus)
    : cSourceSelectObject(name, sram)
    , mDriver(driver)
    , mUnusedBus(unusedBus)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mSource = mRegions.Take(sizeof(ULONG));
    mSafe = mRegions.Take(1);
    if (mValidity.TakeSecondOrReset(mRegions, [&] { Reset(); }))
    {
        // Stores the same point again for the sake of the driver call, which brings the DSPs in
        // line with the kept value; Reset has already done this on the other path.
        SetSource(GetSource());
    }
}

cSendSourceSelect::~cSendSourceSelect()
{
    Unregister();
}

ULONG cSendSourceSelect::GetSource() const
{
    ULONG point;
    memcpy(&point, mSource, sizeof point);
    return point;
}

void cSendSourceSelect::SetSource(ULONG point)
{
    // Saved unchecked, before the driver translates it: an unknown point such as 9 is reported
    // back as 9 while the DSPs tap after the delay.
    memcpy(mSource, &point, sizeof point);
    if (!mUnusedBus && mDriver)
    {
        mDriver->SetSource(point);
    }
}

void cSendSourceSelect::Reset()
{
    SetSceneSafe(false);
    SetRecallFilter(false);
    SetSource(SOURCE_POST_DELAY);
}

void cSendSourceSelect::LoadDefaults()
{
    // Unlike Reset, leaves the scene safe and recall filter flags alone.
    SetSource(SOURCE_POST_DELAY);
    InformAll();
}

UWORD cSendSourceSelect::WriteStatus(cKivNetMessage* message) const
{
    cStatusWriter writer(*message, 2);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    // One version byte and one point byte; SetStatus accepts just this length.
    return 2;
}

void cSendSourceSelect::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, 2}}, "SetStatus - version mismatch") < 0)
    {
        return;
    }
    // A point that differs is taken and told to every listener.
    cStatusReader reader(*message);
    reader.Skip(1);
    // The table row ends in SetSource, so a recalled point also reaches the DSPs.
    kParameters.ReadStatus(*this, reader);
}

cSendSourceSelectDriver::cSendSourceSelectDriver(const char* name, UBYTE busNumber, cBatteryBackedSRAMManager* sram,
                                                 bool unusedBus)
    : mBusNumber(busNumber)
{
    if (busNumber >= kBuses)
    {
        LOG_ERROR("BusNumber out of range");
    }
    // Must be set before the select is created, because the select's constructor already calls
    // back into SetSource, which writes to this address.
    mTapAddress = cMardoDSPs::GetEquateValue(static_cast<UWORD>(SYMBOL_FIRST_SEND_TAP + busNumber));
    mNetObject = new cSendSourceSelect(name, this, sram, unusedBus);
}

cSendSourceSelectDriver::~cSendSourceSelectDriver()
{
    // The select keeps a raw pointer to this driver, so it goes while the driver still exists.
    DeleteNetObject();
}

void cSendSourceSelectDriver::SetSource(ULONG point)
{
    UWORD equate = 0;
    if (!InputChannelSourcePoints::GetEquate(point, equate))
    {
        LOG_ERROR("Unknown Aux Send Source");
        InputChannelSourcePoints::GetEquate(SOURCE_POST_DELAY, equate);
    }
    const ULONG value = cMardoDSPs::GetEquateValue(equate);
    for (UBYTE dsp = 0; dsp < kInputDSPs; ++dsp)
    {
        if (cDSPM5637x* target = cDSPM5637x::GetDSP(dsp))
        {
            target->WriteULONGXMem(mTapAddress, value);
        }
    }
}
