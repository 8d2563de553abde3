#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"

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

    void EntrypointMessage(cKivNetMessage* message) override;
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

    void RecordArrived(int slot, cKivNetMessage* message);
    void FillDescription(cKivNetMessage& message, int slot) const;

    std::array<sSlot, kSlots> mSlots{};
    cParameterMessages mMessages;
};
