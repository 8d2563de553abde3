#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <array>
#include <string>

// "Rivlo Device Status Repeater": splits the master node's 20-byte device records into one parameter per field
// and per slot a (0-3), sending a field only when it changed (every field on a slot's first record), raises
// an event when status flag 1, 3 or 5 comes on, and describes each device in a short text.
//
// Parameters (the address book's sRivloDeviceStatusParameters): 0x1000+a the record, 0x1004+a present, 0x1008+a
// link port, 0x100C+a position, 0x1010+a board id, 0x1014+a status flag 6, 0x1018+a update status (4 bytes to a
// new listener), 0x101C+a the event (no data), 0x1020+a the description (at most 20 characters, NUL-terminated,
// 21 bytes).
class cRivloDeviceStatusRepeater : public cNetObject, public sRivloDeviceStatusParameters
{
public:
    static constexpr const char* kObjectName = "Rivlo Device Status Repeater";
    static constexpr UWORD kNumberOfParameters = 36;
    static constexpr size_t kLongestDescription = 20;

    explicit cRivloDeviceStatusRepeater(const char* name = kObjectName);
    ~cRivloDeviceStatusRepeater() override;

    // A new listener of the event is refused with a log; every other parameter is the table's.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // "Rivlo (Velta1)" and the like; empty (after an error log) for an unknown port or board.
    std::string GetDeviceDescription(UBYTE slot) const;

private:
    // The fields of a record that have a parameter of their own, in the order they are told.
    enum eField : UBYTE
    {
        FIELD_PRESENT,
        FIELD_BOARD_ID,
        FIELD_LINK_PORT,
        FIELD_POSITION,
        FIELD_UPDATE_STATUS,
        FIELD_STATUS_FLAG_6,
        FIELD_COUNT,
    };
    struct sSlot
    {
        UBYTE mSlotIndex = 0;
        // As told: a flag 0 or 1, any other field its byte. No device, no position until a record says so.
        std::array<UBYTE, FIELD_COUNT> mFields{0, 0xFF, 0, 0xFF, 0, 0};
        std::array<bool, 6> mStatusFlags{};
        bool mSeen = false;
    };

    // The record, the fields, the update status and the description: a record's message and the answer to a new
    // listener walk this table. A received record tells each field that changed, the event when a flag rose and
    // the description when it changed, and is then passed on as it came.
    using tRow = sParameterRow<cRivloDeviceStatusRepeater>;
    static const tRow kParameterRows[];
    static const cParameterTable<cRivloDeviceStatusRepeater> kParameters;

    void RecordArrived(int slot, const cKivNetMessage& message);
    // The record of a slot rebuilt from its fields (the bytes without a field of their own 0).
    void FillRecord(cKivNetMessage& message, int slot) const;
    void FillUpdateStatus(cKivNetMessage& message, int slot) const;
    void FillDescription(cKivNetMessage& message, int slot) const;
    template <eField tField>
    UBYTE FieldValue(UWORD slot) const
    {
        return mSlots[slot].mFields[tField];
    }

    std::array<sSlot, kSlots> mSlots{};
    cParameterMessages mMessages;
};
