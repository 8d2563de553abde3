#include "Common/Audio/IO/PalloOptionCardStatus.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/IO/PalloOptionCardDriver.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kWrittenVersion = 3;
constexpr UWORD kWrittenStatusLength = 4;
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

cPalloOptionCardStatus::cPalloOptionCardStatus(cBatteryBackedSRAMManager& sram, const char* name,
                                               cPalloOptionCardDriver* driver)
    : cOptionCardStatusBase(sram, name, kNumberOfParameters, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    mValidity.TakeFirst(mRegions);
    mConfigFlag.Take(mRegions);
    mRedundancy.Take(mRegions);
    mRoutingMode.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mConfigFlag = 0;
        mRedundancy = 1;
        mRoutingMode = PALLO_INPUTS_FROM_LINK_1;
    });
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
        LOG_ERROR("Invalid Input Routing Mode: %d", static_cast<int>(mRoutingMode.Get()));
        break;
    }
}

bool cPalloOptionCardStatus::SetInputRoutingMode(ULONG mode)
{
    if (mode > PALLO_INPUTS_SPLIT_OVER_LINKS)
    {
        LOG_ERROR("Invalid Input Routing Mode: %d", static_cast<int>(mode));
        return false;
    }
    mRoutingMode = mode;
    FlushInputRoutingToDriver();
    return true;
}

void cPalloOptionCardStatus::SetStatus(const cKivNetMessage* message)
{
    const int version = AcceptStatus(message, {{1, 2}, {2, 3}, {3, 4}}, "Mismatched version numbers");
    if (version < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    StoreConfigFlag(reader.Byte() != 0);
    mMessages.InformBool(P_CONFIG_FLAG, GetConfigFlag());
    if (version == 1)
    {
        return;
    }
    StoreRedundancy(reader.Byte() != 0);
    mMessages.InformBool(P_REDUNDANCY, GetRedundancy());
    // Version 2 has no routing mode: the inputs are split over the links when redundancy is off.
    ULONG mode = reader.Byte();
    if (version == 2)
    {
        mode = GetRedundancy() ? PALLO_INPUTS_FROM_LINK_1 : PALLO_INPUTS_SPLIT_OVER_LINKS;
    }
    if (SetInputRoutingMode(mode))
    {
        mMessages.InformUBYTE(P_INPUT_ROUTING_MODE, static_cast<UBYTE>(GetInputRoutingMode()));
    }
}

void cPalloOptionCardStatus::InformMAC(const std::array<UBYTE, 6>& mac)
{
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
    if (!StatusDue())
    {
        return;
    }
    SendCardStatus();
}

void cPalloOptionCardStatus::ReplyStatus(const cKivNetMessage* request)
{
    mControlMessage.SetLength(kWrittenStatusLength);
    mControlMessage.SetUBYTE(kWrittenVersion, 0);
    mControlMessage.SetUBYTE(GetConfigFlag() ? 1 : 0, 1);
    mControlMessage.SetUBYTE(GetRedundancy() ? 1 : 0, 2);
    mControlMessage.SetUBYTE(GetInputRoutingMode() != 0 ? 1 : 0, 3);
    SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kWrittenStatusLength);
}

void cPalloOptionCardStatus::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_CONFIG_FLAG:
        if (RequireLength(message, 1))
        {
            StoreConfigFlag(message->GetUBYTE(0) != 0);
            InformListeners(message);
        }
        break;
    case P_CARD_STATUS:
        InformListeners(message);
        break;
    case P_MAC_ADDRESS:
        // The address goes into the card's serial memory: only this unit's own objects may write it.
        if (message->mConnectionId != 0)
        {
            LOG_ERROR("MAC address write from connection %d refused", static_cast<int>(message->mConnectionId));
            break;
        }
        if (RequireLength(message, kMACLength))
        {
            std::array<UBYTE, 6> mac;
            for (UWORD i = 0; i < kMACLength; ++i)
            {
                mac[i] = message->GetUBYTE(i);
            }
            mDriver->SetMAC(mac);
            InformListeners(message);
        }
        break;
    case P_REDUNDANCY:
        if (RequireLength(message, 1))
        {
            StoreRedundancy(message->GetUBYTE(0) != 0);
            InformListeners(message);
        }
        break;
    case P_INPUT_ROUTING_MODE:
        // A refused mode is not passed on: the listeners would show a mode the card does not have.
        if (RequireLength(message, 1) && SetInputRoutingMode(message->GetUBYTE(0)))
        {
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cPalloOptionCardStatus::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case P_CONFIG_FLAG:
        mMessages.SendBool(connectionId, handle, method, GetConfigFlag());
        break;
    case P_REDUNDANCY:
        mMessages.SendBool(connectionId, handle, method, GetRedundancy());
        break;
    case P_INPUT_ROUTING_MODE:
        mMessages.SendUBYTE(connectionId, handle, method, static_cast<UBYTE>(GetInputRoutingMode()));
        break;
    case P_MAC_ADDRESS:
        WriteMAC(mMessages.Message(), mDriver->GetMAC());
        mMessages.SendMessage(connectionId, handle, method);
        break;
    default:
        LOG_ERROR("No matching method at this level.");
        break;
    }
}
