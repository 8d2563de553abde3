#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstring>

namespace
{
constexpr UWORD kRecordLength = 20;
constexpr UWORD kMasterNodeRecords = 0x1008;
constexpr UWORD kDescriptionLength = 21;
constexpr UWORD kUpdateStatusLength = 4;
} // namespace

cRivloDeviceStatusRepeater::cRivloDeviceStatusRepeater(const char* name)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mMessages(this)
{
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        AddParameterLink(ObjectName(OBJECT_RIVLO_MASTER_NODE), static_cast<UWORD>(kMasterNodeRecords + slot), name,
                         static_cast<UWORD>(P_RECORD + slot), false, false, true);
    }
}

cRivloDeviceStatusRepeater::~cRivloDeviceStatusRepeater()
{
    Unregister();
}

void cRivloDeviceStatusRepeater::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= P_RECORD && method < P_RECORD + kSlots)
    {
        if (RequireLength(message, kRecordLength))
        {
            RecordArrived(method - P_RECORD, message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cRivloDeviceStatusRepeater::RecordArrived(int a, cKivNetMessage* message)
{
    sSlot& slot = mSlots[static_cast<size_t>(a)];
    const bool first = !slot.mSeen;
    auto field = [&](auto& stored, auto value, UWORD parameter) {
        if (first || stored != value)
        {
            stored = value;
            mMessages.InformUBYTE(static_cast<UWORD>(parameter + a), static_cast<UBYTE>(value));
            return true;
        }
        return false;
    };
    slot.mSlotIndex = message->GetUBYTE(0);
    field(slot.mPresent, message->GetUBYTE(7) != 0, P_PRESENT);
    bool describe = field(slot.mBoardId, message->GetUBYTE(8), P_BOARD_ID);
    describe = field(slot.mLinkPort, message->GetUBYTE(10), P_LINK_PORT) || describe;
    describe = field(slot.mPosition, message->GetUBYTE(11), P_POSITION) || describe;
    field(slot.mUpdateStatus, message->GetUBYTE(12), P_UPDATE_STATUS);
    field(slot.mStatusFlag6, message->GetUBYTE(13) != 0, P_STATUS_FLAG_6);
    bool rose = false;
    for (int k = 0; k < 6; ++k)
    {
        const bool on = message->GetUBYTE(static_cast<SLONG>(14 + k)) != 0;
        if ((k == 1 || k == 3 || k == 5) && on && !slot.mStatusFlags[static_cast<size_t>(k)])
        {
            rose = true;
        }
        slot.mStatusFlags[static_cast<size_t>(k)] = on;
    }
    if (rose)
    {
        // Once, even when several of the flags rose together.
        cKivNetMessage& event = mMessages.Message();
        event.SetLength(0);
        mMessages.InformMessage(static_cast<UWORD>(P_QOS_ERROR + (slot.mSlotIndex & 3)));
    }
    if (describe)
    {
        FillDescription(mMessages.Message(), a);
        mMessages.InformMessage(static_cast<UWORD>(P_DESCRIPTION + a));
    }
    slot.mSeen = true;
    InformListeners(message);
}

std::string cRivloDeviceStatusRepeater::GetDeviceDescription(UBYTE a) const
{
    if (a >= kSlots)
    {
        return std::string();
    }
    const sSlot& slot = mSlots[a];
    const char* link = nullptr;
    switch (slot.mLinkPort)
    {
    case 0:
        link = "No Link";
        break;
    case 1:
        link = "Rivlo";
        break;
    case 2:
        link = "Expander";
        break;
    default:
        LOG_ERROR("Unhandled device link number: %d", slot.mLinkPort);
        return std::string();
    }
    const char* board = nullptr;
    switch (slot.mBoardId)
    {
    case 0:
    case 16:
        board = "Velta1";
        break;
    case 1:
    case 17:
        board = "Velta2";
        break;
    case 2:
    case 18:
        board = "Velta3";
        break;
    case 4:
        board = "TarvoCompact";
        break;
    case 255:
        board = "No Device";
        break;
    default:
        LOG_ERROR("Unhandled board id: %d", slot.mBoardId);
        return std::string();
    }
    return std::string(link) + " (" + board + ")";
}

void cRivloDeviceStatusRepeater::FillDescription(cKivNetMessage& message, int a) const
{
    std::string text = GetDeviceDescription(static_cast<UBYTE>(a));
    if (text.size() > kLongestDescription)
    {
        LOG_ERROR("Device %d description '%s' is too long, truncating", a, text.c_str());
        text.resize(kLongestDescription);
    }
    message.SetLength(kDescriptionLength);
    for (UWORD i = 0; i < kDescriptionLength; ++i)
    {
        message.SetUBYTE(i < text.size() ? static_cast<UBYTE>(text[i]) : 0, i);
    }
}

void cRivloDeviceStatusRepeater::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < P_RECORD || parameter >= P_RECORD + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    const int a = (parameter - P_RECORD) % kSlots;
    const sSlot& slot = mSlots[static_cast<size_t>(a)];
    const UWORD group = static_cast<UWORD>(parameter - a);
    cKivNetMessage& message = mMessages.Message();
    switch (group)
    {
    case P_RECORD:
        message.SetLength(kRecordLength);
        for (UWORD i = 0; i < kRecordLength; ++i)
        {
            message.SetUBYTE(0, i);
        }
        message.SetUBYTE(slot.mSlotIndex, 0);
        message.SetUBYTE(slot.mPresent ? 1 : 0, 7);
        message.SetUBYTE(slot.mBoardId, 8);
        message.SetUBYTE(slot.mLinkPort, 10);
        message.SetUBYTE(slot.mPosition, 11);
        message.SetUBYTE(slot.mUpdateStatus, 12);
        message.SetUBYTE(slot.mStatusFlag6 ? 1 : 0, 13);
        for (int k = 0; k < 6; ++k)
        {
            message.SetUBYTE(slot.mStatusFlags[static_cast<size_t>(k)] ? 1 : 0, 14 + k);
        }
        break;
    case P_PRESENT:
        mMessages.SendBool(connectionId, handle, method, slot.mPresent);
        return;
    case P_LINK_PORT:
        mMessages.SendUBYTE(connectionId, handle, method, slot.mLinkPort);
        return;
    case P_POSITION:
        mMessages.SendUBYTE(connectionId, handle, method, slot.mPosition);
        return;
    case P_BOARD_ID:
        mMessages.SendUBYTE(connectionId, handle, method, slot.mBoardId);
        return;
    case P_STATUS_FLAG_6:
        mMessages.SendBool(connectionId, handle, method, slot.mStatusFlag6);
        return;
    case P_UPDATE_STATUS:
        message.SetLength(kUpdateStatusLength);
        message.SetUBYTE(slot.mUpdateStatus, 0);
        for (UWORD i = 1; i < kUpdateStatusLength; ++i)
        {
            message.SetUBYTE(0, i);
        }
        break;
    case P_QOS_ERROR:
        LOG_ERROR("Sync to source not implemented for M_DEVICE_QOS_ERROR");
        return;
    default:
        FillDescription(message, a);
        break;
    }
    mMessages.SendMessage(connectionId, handle, method);
}
