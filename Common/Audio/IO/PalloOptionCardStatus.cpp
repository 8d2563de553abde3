/*
 * Publishes the card's settings and status on the network and keeps the settings in battery-backed
 * memory. Single writes arrive through the rows of the parameter table, whole statuses through
 * SetStatus; for the settings both end in the same Store methods or SetInputRoutingMode, which
 * store the value and then pass it to the driver. The MAC address and the card status stay with
 * the driver and are fetched from it when needed. ActionTick sends the card status out
 * periodically, and each sending also asks the card for a fresh one.
 */
#include "Common/Audio/IO/PalloOptionCardStatus.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/IO/PalloOptionCardDriver.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kWrittenVersion = 3;
constexpr UWORD kWrittenStatusLength = 4;
// 1 + 1 + 3 + 4 + 2 + 4 bytes, as SendCardStatus writes them: the 24-bit values take four bytes
// each.
constexpr UWORD kCardStatusLength = 15;
constexpr UWORD kMACLength = 6;

// The address as a message's data, in byte order.
void WriteMAC(cKivNetMessage& message, const std::array<UBYTE, 6>& mac)
{
    message.SetLength(kMACLength);
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        message.SetUBYTE(mac[i], i);
    }
}
} // namespace

const cPalloOptionCardStatus::tRow cPalloOptionCardStatus::kParameterRows[] = {
    tRow::Of(
        kConfigFlag, PARAMETER_PASSED_ON,
        [](cPalloOptionCardStatus& status, UWORD, SLONG on) { status.StoreConfigFlag(on != 0); },
        [](const cPalloOptionCardStatus& status, UWORD) { return SLONG{status.GetConfigFlag() ? 1 : 0}; }),
    tRow::Bytes(kCardStatus, PARAMETER_PASSED_ON,
                [](cPalloOptionCardStatus&, UWORD, const cKivNetMessage&) { return true; }),
    tRow::Bytes(
        kMACAddress, PARAMETER_PASSED_ON,
        [](cPalloOptionCardStatus& status, UWORD, const cKivNetMessage& message) { return status.TakeMAC(message); },
        [](const cPalloOptionCardStatus& status, UWORD, cKivNetMessage& message) {
            // No copy is kept here; a new listener gets the driver's address.
            WriteMAC(message, status.mDriver->GetMAC());
        }),
    tRow::Of(
        kRedundancy, PARAMETER_PASSED_ON,
        [](cPalloOptionCardStatus& status, UWORD, SLONG on) { status.StoreRedundancy(on != 0); },
        [](const cPalloOptionCardStatus& status, UWORD) { return SLONG{status.GetRedundancy() ? 1 : 0}; }),
    // The status holds the mode as on or off, written after the fields of the table.
    tRow::Of(kInputRoutingMode, PARAMETER_PASSED_ON | PARAMETER_STATUS_OWN_PLACE, nullptr,
             [](const cPalloOptionCardStatus& status, UWORD) {
                 return SLONG{static_cast<UBYTE>(status.GetInputRoutingMode())};
             })
        .Taking([](cPalloOptionCardStatus& status, UWORD, const cKivNetMessage& message) {
            // A refused mode is not passed on: the listeners would show a mode the card does not have.
            return status.SetInputRoutingMode(message.GetUBYTE(0));
        }),
};
const cParameterTable<cPalloOptionCardStatus> cPalloOptionCardStatus::kParameters(
    cPalloOptionCardStatus::kParameterRows);

cPalloOptionCardStatus::cPalloOptionCardStatus(cBatteryBackedSRAMManager& sram, const char* name,
                                               cPalloOptionCardDriver* driver)
    : cOptionCardStatusBase(sram, name, kParameters.NumberOfParameters(), kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    // The two validity words enclose the settings: a new setting is taken between them and needs a
    // default in the reset below.
    mValidity.TakeFirst(mRegions);
    mConfigFlag.Take(mRegions);
    mRedundancy.Take(mRegions);
    mRoutingMode.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mConfigFlag = 0;
        mRedundancy = 1;
        mRoutingMode = PALLO_INPUTS_FROM_LINK_1;
    });
    // The driver starts with its own configuration byte, 0xC1, so the settings must be handed
    // over. The defaults leave it at 0xC1; with redundancy on, a stored flag of 1 makes it 0xD1.
    mDriver->SetConfigFlag(GetConfigFlag());
    mDriver->SetRedundancy(GetRedundancy());
    FlushInputRoutingToDriver();
}

cPalloOptionCardStatus::~cPalloOptionCardStatus()
{
    Unregister();
}

void cPalloOptionCardStatus::StoreConfigFlag(bool on)
{
    mConfigFlag = on ? 1 : 0;
    mDriver->SetConfigFlag(on);
}

void cPalloOptionCardStatus::StoreRedundancy(bool on)
{
    mRedundancy = on ? 1 : 0;
    mDriver->SetRedundancy(on);
}

void cPalloOptionCardStatus::FlushInputRoutingToDriver()
{
    switch (mRoutingMode.Get())
    {
    case PALLO_INPUTS_FROM_LINK_1:
        mDriver->SetRoutingByte(0x00);
        break;
    case PALLO_INPUTS_SPLIT_OVER_LINKS:
        mDriver->SetRoutingByte(0xF0);
        break;
    default:
        // Reached by a mode from memory, which has not passed the check in SetInputRoutingMode;
        // the driver keeps its routing byte.
        LOG_ERROR("Invalid Input Routing Mode: %d", static_cast<int>(mRoutingMode.Get()));
        break;
    }
}

bool cPalloOptionCardStatus::SetInputRoutingMode(ULONG mode)
{
    if (mode > PALLO_INPUTS_SPLIT_OVER_LINKS)
    {
        LOG_ERROR("Invalid Input Routing Mode: %d", static_cast<int>(mode));
        // Nothing is stored or sent to the driver, so the earlier mode stays in force.
        return false;
    }
    mRoutingMode = mode;
    FlushInputRoutingToDriver();
    return true;
}

void cPalloOptionCardStatus::SetStatus(const cKivNetMessage* message)
{
    // Pairs of version and length: version 1 is the version byte and the flag, 2 adds redundancy,
    // 3 the routing mode. A negative result means the message is not applied.
    const int version = AcceptStatus(message, {{1, 2}, {2, 3}, {3, 4}}, "Mismatched version numbers");
    if (version < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    StoreConfigFlag(reader.Byte() != 0);
    // Informing comes after storing, so that listeners are told the new value.
    kParameters.Inform(*this, P_CONFIG_FLAG);
    if (version == 1)
    {
        return;
    }
    StoreRedundancy(reader.Byte() != 0);
    kParameters.Inform(*this, P_REDUNDANCY);
    // Version 2 has no routing mode: the inputs are split over the links when redundancy is off.
    ULONG mode = reader.Byte();
    if (version == 2)
    {
        mode = GetRedundancy() ? PALLO_INPUTS_FROM_LINK_1 : PALLO_INPUTS_SPLIT_OVER_LINKS;
    }
    // A refused mode leaves the flag and redundancy above applied; only the mode's listeners hear
    // nothing.
    if (SetInputRoutingMode(mode))
    {
        kParameters.Inform(*this, P_INPUT_ROUTING_MODE);
    }
}

void cPalloOptionCardStatus::InformMAC(const std::array<UBYTE, 6>& mac)
{
    // The message object is shared with SendCardStatus, so it is filled and sent in one go.
    WriteMAC(mMessages.Message(), mac);
    mMessages.InformMessage(P_MAC_ADDRESS);
}

void cPalloOptionCardStatus::SendCardStatus()
{
    const cPalloOptionCardDriver::sCardStatus status = mDriver->RequestStatus();
    cStatusWriter writer(mMessages.Message(), kCardStatusLength);
    writer.Byte(1);
    writer.Byte(status.mStatus);
    for (UBYTE byte : status.mBytes)
    {
        writer.Byte(byte);
    }
    writer.Long(status.mFirstValue);
    writer.Word(status.mSecondValue);
    writer.Long(status.mThirdValue);
    mMessages.InformMessage(P_CARD_STATUS);
}

void cPalloOptionCardStatus::ActionTick()
{
    // Ticks 1 to 24 end here; the 25th sends and the count starts again.
    if (!StatusDue())
    {
        return;
    }
    SendCardStatus();
}

void cPalloOptionCardStatus::ReplyStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kWrittenStatusLength);
    writer.Byte(kWrittenVersion);
    kParameters.WriteStatus(*this, writer);
    writer.Byte(GetInputRoutingMode() != 0 ? 1 : 0);
    // Nothing is sent unless the writer reports completion, so another status field needs
    // kWrittenStatusLength raised too.
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kWrittenStatusLength);
    }
}

bool cPalloOptionCardStatus::TakeMAC(const cKivNetMessage& message)
{
    // The address goes into the card's serial memory: only this unit's own objects may write it.
    if (message.mConnectionId != 0)
    {
        LOG_ERROR("MAC address write from connection %d refused", static_cast<int>(message.mConnectionId));
        return false;
    }
    std::array<UBYTE, 6> mac;
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        mac[i] = message.GetUBYTE(i);
    }
    // The driver stores the address, starts the write sequence and calls back InformMAC.
    mDriver->SetMAC(mac);
    return true;
}

void cPalloOptionCardStatus::EntrypointMessage(cKivNetMessage* message)
{
    // The recall block gets the first look at a message; what the helper does not handle takes the
    // ordinary path through the base class.
    if (!HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        cNetObject::EntrypointMessage(message);
    }
}
