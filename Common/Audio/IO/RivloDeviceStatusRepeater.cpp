#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstring>

namespace
{
constexpr UWORD kRecordLength = 20;
constexpr UWORD kMasterNodeRecords = 0x1008;
constexpr UWORD kDescriptionLength = 21;
constexpr UWORD kUpdateStatusLength = 4;
constexpr UWORD kFirstStatusFlag = 14;

// A field of the record with a parameter of its own: the parameter's run, its byte in the record, whether any
// byte but 0 stands for 1, and whether a change of it changes the description.
struct sRecordField
{
    UWORD mParameter;
    UWORD mByte;
    bool mFlag;
    bool mDescribes;
};

// One row per field, in the order of the repeater's fields.
const sRecordField kRecordFields[] = {
    {cRivloDeviceStatusRepeater::P_PRESENT, 7, true, false},
    {cRivloDeviceStatusRepeater::P_BOARD_ID, 8, false, true},
    {cRivloDeviceStatusRepeater::P_LINK_PORT, 10, false, true},
    {cRivloDeviceStatusRepeater::P_POSITION, 11, false, true},
    {cRivloDeviceStatusRepeater::P_UPDATE_STATUS, 12, false, false},
    {cRivloDeviceStatusRepeater::P_STATUS_FLAG_6, 13, true, false},
};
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
    static_assert(sizeof(kRecordFields) / sizeof(kRecordFields[0]) == FIELD_COUNT, "one row per field");
    const bool first = !slot.mSeen;
    slot.mSlotIndex = message->GetUBYTE(0);
    bool describe = false;
    for (size_t f = 0; f < FIELD_COUNT; ++f)
    {
        const sRecordField& field = kRecordFields[f];
        const UBYTE byte = message->GetUBYTE(field.mByte);
        const UBYTE value = field.mFlag ? (byte != 0 ? 1 : 0) : byte;
        if (first || slot.mFields[f] != value)
        {
            slot.mFields[f] = value;
            mMessages.InformUBYTE(static_cast<UWORD>(field.mParameter + a), value);
            describe = describe || field.mDescribes;
        }
    }
    bool rose = false;
    for (int k = 0; k < 6; ++k)
    {
        const bool on = message->GetUBYTE(static_cast<SLONG>(kFirstStatusFlag + k)) != 0;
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
    const UBYTE linkPort = slot.mFields[FIELD_LINK_PORT];
    const UBYTE boardId = slot.mFields[FIELD_BOARD_ID];
    switch (linkPort)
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
        LOG_ERROR("Unhandled device link number: %d", linkPort);
        return std::string();
    }
    const char* board = nullptr;
    switch (boardId)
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
        LOG_ERROR("Unhandled board id: %d", boardId);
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
        for (size_t f = 0; f < FIELD_COUNT; ++f)
        {
            message.SetUBYTE(slot.mFields[f], kRecordFields[f].mByte);
        }
        for (int k = 0; k < 6; ++k)
        {
            message.SetUBYTE(slot.mStatusFlags[static_cast<size_t>(k)] ? 1 : 0, kFirstStatusFlag + k);
        }
        break;
    case P_UPDATE_STATUS:
        message.SetLength(kUpdateStatusLength);
        message.SetUBYTE(slot.mFields[FIELD_UPDATE_STATUS], 0);
        for (UWORD i = 1; i < kUpdateStatusLength; ++i)
        {
            message.SetUBYTE(0, i);
        }
        break;
    case P_QOS_ERROR:
        LOG_ERROR("Sync to source not implemented for M_DEVICE_QOS_ERROR");
        return;
    case P_DESCRIPTION:
        FillDescription(message, a);
        break;
    default:
        for (size_t f = 0; f < FIELD_COUNT; ++f)
        {
            if (kRecordFields[f].mParameter == group)
            {
                mMessages.SendUBYTE(connectionId, handle, method, slot.mFields[f]);
                return;
            }
        }
        return;
    }
    mMessages.SendMessage(connectionId, handle, method);
}
