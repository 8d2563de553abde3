/*
 * Keeps the chosen clock source and passes it to the DSP board as a code. A source from memory, a
 * message or a status goes through Store to the driver, which saves the code and raises a flag;
 * the next USBSetup lowers the flag and sends one frame. The driver owns the selector, and the
 * selector calls back into the driver while it is being constructed.
 */
#include "Common/Audio/IO/ClockSourceSelector.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/IO/PLLStatusDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"

namespace
{
constexpr UBYTE kStatusLength = 2;
// The highest type in the bit maps below. Larger types are turned away before the shift, which
// would be undefined from 32 on.
constexpr UBYTE kLastCardType = 14;
// The option-card source's code by card type: bit n set for the types of each code.
constexpr ULONG kCardTypesCode3 = (1u << 3) | (1u << 4) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 14);
constexpr ULONG kCardTypesCode2 = (1u << 2) | (1u << 8);
} // namespace

const cClockSourceSelector::tRow cClockSourceSelector::kParameterRows[] = {
    tRow::Calls<&cClockSourceSelector::StoreMessage, &cClockSourceSelector::SourceValue>(kSource, PARAMETER_PASSED_ON),
};
// Statics in one file are initialised in the order of their definition, so the table stays below
// the rows it is built from.
const cParameterTable<cClockSourceSelector> cClockSourceSelector::kParameters(cClockSourceSelector::kParameterRows);

cClockSourceSelector::cClockSourceSelector(cBatteryBackedSRAMManager* sram, cClockSourceSelectorDriver* driver)
    : cNetObject(ObjectName(OBJECT_AUDIO_CLOCK_SOURCE), kParameters.NumberOfParameters(), false, false)
    , mDriver(driver)
    , mRegions(sram, ObjectName(OBJECT_AUDIO_CLOCK_SOURCE))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mSource.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] { mSource = CLOCK_SOURCE_INTERNAL; });
    // Also raises the driver's changed flag, so the first run sends a frame even when the source
    // is internal.
    Store(GetSource());
}

cClockSourceSelector::~cClockSourceSelector()
{
    Unregister();
}

void cClockSourceSelector::Store(ULONG source)
{
    mSource = source;
    if (mDriver)
    {
        mDriver->SetClockSource(source);
    }
}

void cClockSourceSelector::EntrypointMessage(cKivNetMessage* message)
{
    if (!HandleDirectStatusMethods(
            message,
            [this, message] {
                if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") >= 0)
                {
                    cStatusReader reader(*message);
                    reader.Skip(1);
                    kParameters.ReadStatus(*this, reader);
                }
            },
            [this, message] {
                cStatusWriter writer(mControlMessage, kStatusLength);
                writer.Byte(kStatusVersion);
                kParameters.WriteStatus(*this, writer);
                if (writer.Complete(GetName()))
                {
                    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
                }
            }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

cClockSourceSelectorDriver::cClockSourceSelectorDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram,
                                                       UBYTE optionCardType)
    : cUSBDriverBase(manager)
    , mOptionCardType(optionCardType)
{
    // The selector calls SetClockSource on this driver at once, which works because the card type,
    // the code and the flag are initialised before this body runs.
    mSelector = new cClockSourceSelector(sram, this);
    mPLLStatusDriver = new cPLLStatusDriver(this);
    AddDriver(kPriority, 0);
}

cClockSourceSelectorDriver::~cClockSourceSelectorDriver()
{
    // Leaves the board's table before the owned objects are deleted.
    RemoveDriver();
    delete mPLLStatusDriver;
    mPLLStatusDriver = nullptr;
    delete mSelector;
    mSelector = nullptr;
}

UBYTE cClockSourceSelectorDriver::GetClockSourceUBYTEFromEnum(ULONG source) const
{
    switch (source)
    {
    case CLOCK_SOURCE_INTERNAL:
        return 0;
    case CLOCK_SOURCE_OPTION_CARD:
        if (mOptionCardType > kLastCardType)
        {
            return 0;
        }
        if (kCardTypesCode3 & (1u << mOptionCardType))
        {
            return 3;
        }
        // Type 8 has its bit in the second map and gives 2; type 5 is in neither map and gives 0.
        return (kCardTypesCode2 & (1u << mOptionCardType)) ? 2 : 0;
    default:
        LOG_ERROR("Invalid eClockSource");
        return 0;
    }
}

void cClockSourceSelectorDriver::SetClockSource(ULONG source)
{
    // The code is stored before the flag, so a thread that sees the flag finds this code or a
    // newer one.
    mClockCode.store(GetClockSourceUBYTEFromEnum(source));
    mChanged.store(true);
}

bool cClockSourceSelectorDriver::USBSetup()
{
    // Reads and clears the flag in one step, before the code is loaded. A change that comes in
    // between raises it again and is sent at the next run; several changes between two runs send
    // only the last code.
    if (!mChanged.exchange(false))
    {
        return false;
    }
    const UBYTE frame[kFrameLength] = {0x00, kFrameLength, 0x02, 0x00, 0x00, 0x00, 0x04,
                                       0x10, 0x15,         0x01, 0x00, 0x00, 0x00, mClockCode.load()};
    WriteFrame(frame, kFrameLength);
    return true;
}
