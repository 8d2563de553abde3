#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstring>

namespace
{
constexpr UWORD kRecordLength = 20;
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

using tRepeater = cRivloDeviceStatusRepeater;
const tRepeater::tRow tRepeater::kParameterRows[] = {
    tRow::Bytes(
        kRecord, PARAMETER_PASSED_ON,
        [](tRepeater& repeater, UWORD slot, const cKivNetMessage& message) {
            repeater.RecordArrived(slot, message);
            return true;
        },
        [](const tRepeater& repeater, UWORD slot, cKivNetMessage& message) { repeater.FillRecord(message, slot); }),
    tRow::Calls<nullptr, &tRepeater::FieldValue<FIELD_PRESENT>>(kPresent),
    tRow::Calls<nullptr, &tRepeater::FieldValue<FIELD_LINK_PORT>>(kLinkPort),
    tRow::Calls<nullptr, &tRepeater::FieldValue<FIELD_POSITION>>(kPosition),
    tRow::Calls<nullptr, &tRepeater::FieldValue<FIELD_BOARD_ID>>(kBoardId),
    tRow::Calls<nullptr, &tRepeater::FieldValue<FIELD_STATUS_FLAG_6>>(kStatusFlag6),
    tRow::Bytes(kUpdateStatus, 0, nullptr,
                [](const tRepeater& repeater, UWORD slot, cKivNetMessage& message) {
                    repeater.FillUpdateStatus(message, slot);
                }),
    tRow::Bytes(kQOSError, 0, nullptr),
    tRow::Bytes(kDescription, 0, nullptr,
                [](const tRepeater& repeater, UWORD slot, cKivNetMessage& message) {
                    repeater.FillDescription(message, slot);
                }),
};
const cParameterTable<tRepeater> tRepeater::kParameters(tRepeater::kParameterRows);

cRivloDeviceStatusRepeater::cRivloDeviceStatusRepeater(const char* name)
    : cNetObject(name, kParameters.NumberOfParameters(), false, false)
    , mMessages(this)
{
    UseParameterTable(kParameters);
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        AddParameterLink(ObjectName(OBJECT_RIVLO_MASTER_NODE), sRivloMasterNodeParameters::kDeviceRecords.Method(slot),
                         name, kRecord.Method(slot), false, false, true);
    }
}

cRivloDeviceStatusRepeater::~cRivloDeviceStatusRepeater()
{
    Unregister();
}

void cRivloDeviceStatusRepeater::RecordArrived(int a, const cKivNetMessage& message)
{
    sSlot& slot = mSlots[static_cast<size_t>(a)];
    static_assert(sizeof(kRecordFields) / sizeof(kRecordFields[0]) == FIELD_COUNT, "one row per field");
    const bool first = !slot.mSeen;
    slot.mSlotIndex = message.GetUBYTE(0);
    bool describe = false;
    for (size_t f = 0; f < FIELD_COUNT; ++f)
    {
        const sRecordField& field = kRecordFields[f];
        const UBYTE byte = message.GetUBYTE(field.mByte);
        const UBYTE value = field.mFlag ? (byte != 0 ? 1 : 0) : byte;
        if (first || slot.mFields[f] != value)
        {
            slot.mFields[f] = value;
            const UWORD method = static_cast<UWORD>(field.mParameter + a);
            if (field.mParameter == P_UPDATE_STATUS)
            {
                // Told as its one byte, not as a new listener hears it.
                mMessages.InformUBYTE(method, value);
            }
            else
            {
                kParameters.Inform(*this, method);
            }
            describe = describe || field.mDescribes;
        }
    }
    bool rose = false;
    for (int k = 0; k < 6; ++k)
    {
        const bool on = message.GetUBYTE(static_cast<SLONG>(kFirstStatusFlag + k)) != 0;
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
        kParameters.Inform(*this, kDescription.Method(static_cast<UWORD>(a)));
    }
    slot.mSeen = true;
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

void cRivloDeviceStatusRepeater::FillRecord(cKivNetMessage& message, int a) const
{
    const sSlot& slot = mSlots[static_cast<size_t>(a)];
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
}

void cRivloDeviceStatusRepeater::FillUpdateStatus(cKivNetMessage& message, int a) const
{
    message.SetLength(kUpdateStatusLength);
    message.SetUBYTE(mSlots[static_cast<size_t>(a)].mFields[FIELD_UPDATE_STATUS], 0);
    for (UWORD i = 1; i < kUpdateStatusLength; ++i)
    {
        message.SetUBYTE(0, i);
    }
}

void cRivloDeviceStatusRepeater::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (kQOSError.Holds(parameter))
    {
        LOG_ERROR("Sync to source not implemented for M_DEVICE_QOS_ERROR");
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}
