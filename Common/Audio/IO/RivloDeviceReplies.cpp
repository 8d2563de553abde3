// The replies of the Rivlo devices: status, discovery and the configuration of a device found, and its removal
// when it falls silent or goes.

#include "Common/Audio/IO/RivloDeviceManager.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <cstring>

namespace
{
// A device's MAC counts as not set when its last three bytes (as shown) are all 0xFF or all 0x00.
bool MACNotSet(const UBYTE* shown)
{
    const bool allFF = shown[0] == 0xFF && shown[1] == 0xFF && shown[2] == 0xFF;
    const bool allZero = shown[0] == 0x00 && shown[1] == 0x00 && shown[2] == 0x00;
    return allFF || allZero;
}

const char* SlotName(UBYTE slot)
{
    switch (slot)
    {
    case 0:
        return "Rivlo";
    case 1:
        return "Rivlo Expander";
    default:
        return "Surface Expander";
    }
}
} // namespace

void cRivloDeviceManager::ProcessReply(const UBYTE* reply, ULONG length)
{
    if (!mExpectingData)
    {
        const UBYTE pending = length > 1 ? reply[1] : 0;
        if (pending > kLongestRead)
        {
            LOG_ERROR("Link read count %d out of range", static_cast<int>(pending));
            mPendingRead = kLongestRead;
        }
        else
        {
            mPendingRead = pending;
        }
        return;
    }
    mExpectingData = false;
    // The message is reply bytes 1 to 25; bytes the reply did not carry read as 0.
    UBYTE message[sRivloMessage::kMaximumLength] = {};
    if (length > 1)
    {
        memcpy(message, reply + 1, std::min<ULONG>(length - 1, sRivloMessage::kMaximumLength));
    }
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    for (sRivloDevice& device : mDevices)
    {
        if (device.mPresent && device.mDeviceId == message[4])
        {
            device.mAge = 0;
        }
    }
    const UBYTE command = message[3];
    if (command == RIVLO_CONFIRMATION || command == RIVLO_DEVICE_STATUS_MESSAGE)
    {
        // Sequence numbers repeat every 255 messages, and an update sends thousands: an older entry with the
        // same number is an earlier message still unanswered, not the one answered now. Only the newest match
        // leaves the list (a broadcast other than Mic Pre Settings and Assign ID stays for more answers); older
        // ones time out and are resent.
        auto newest = mAwaiting.end();
        for (auto it = mAwaiting.begin(); it != mAwaiting.end(); ++it)
        {
            if (it->Sequence() == message[2])
            {
                newest = it;
            }
        }
        const bool found = newest != mAwaiting.end();
        sRivloMessage matched;
        if (found)
        {
            matched = *newest;
            const bool toAll = newest->Device() == sRivloMessage::kAllDevices &&
                               newest->Command() != RIVLO_MIC_PRE_SETTINGS && newest->Command() != RIVLO_ASSIGN_ID;
            if (!toAll)
            {
                mAwaiting.erase(newest);
            }
        }
        if (!found)
        {
            return;
        }
        if (command == RIVLO_CONFIRMATION)
        {
            HandleConfirmation(matched);
        }
        else
        {
            HandleDeviceStatus(message);
        }
        return;
    }
    if (command == RIVLO_DISCOVERY_REPLY && mUpdateState == UPDATE_IDLE)
    {
        HandleDiscoveryReply(message);
    }
}

void cRivloDeviceManager::HandleDeviceStatus(const UBYTE* message)
{
    const UBYTE slot = message[4];
    if (slot >= kSlots)
    {
        return;
    }
    sRivloDevice& device = mDevices[slot];
    const UBYTE bits = message[6];
    bool changed = device.mStatusFlag6 != ((bits & 0x40) != 0);
    device.mStatusFlag6 = (bits & 0x40) != 0;
    for (int k = 0; k < 6; ++k)
    {
        const bool on = (bits >> k) & 1;
        changed = changed || device.mStatusFlags[static_cast<size_t>(k)] != on;
        device.mStatusFlags[static_cast<size_t>(k)] = on;
    }
    if (changed)
    {
        mOwner->DeviceChanged(slot);
    }
}

void cRivloDeviceManager::HandleDiscoveryReply(const UBYTE* message)
{
    const UBYTE* mac = message + 4;
    const UBYTE boardId = message[10];
    const UBYTE port = message[13];
    for (const auto& row : mRecentDiscoveries)
    {
        if (memcmp(row.data(), mac, 6) == 0)
        {
            return;
        }
    }
    if ((port == 1 && !mOwner->IsPortUp(1)) || (port == 2 && !mOwner->IsPortUp(2)))
    {
        return;
    }
    for (size_t row = mRecentDiscoveries.size() - 1; row > 0; --row)
    {
        mRecentDiscoveries[row] = mRecentDiscoveries[row - 1];
    }
    memcpy(mRecentDiscoveries[0].data(), mac, 6);
    const sRivloBoardType* board = FindRivloBoardType(boardId);
    if (!board)
    {
        return;
    }
    if ((port == 1 && mDevices[0].mPresent && mDevices[1].mPresent) || (port == 2 && mDevices[3].mPresent))
    {
        return;
    }
    const eRivloBoardKind kind = RivloBoardKind(boardId);
    UBYTE slot = 0;
    UBYTE position = 0xFF;
    if (port == 1)
    {
        if (!mDevices[0].mPresent)
        {
            slot = kind == RIVLO_BOARD_VELTA2 ? 1 : 0;
            position = 0;
        }
        else
        {
            slot = 1;
            position = 1;
        }
    }
    else if (port == 2)
    {
        slot = 3;
        position = 2;
    }
    const bool allowed = (slot == 0 && (kind == RIVLO_BOARD_VELTA1 || kind == RIVLO_BOARD_VELTA3)) ||
                         (slot == 1 && (kind == RIVLO_BOARD_VELTA2 || kind == RIVLO_BOARD_VELTA3)) ||
                         (slot == 3 && kind == RIVLO_BOARD_VELTA2);
    if (!allowed || mDevices[slot].mPresent)
    {
        LOG_ERROR("Device %s cannot be plugged in here. Please consult documentation for valid system "
                  "configurations.",
                  board->mName);
        return;
    }
    sRivloDevice& device = mDevices[slot];
    device.mBoardId = boardId;
    device.mDeviceId = slot;
    device.mLinkPort = port;
    device.mPosition = position;
    memcpy(device.mMAC.data(), mac, 6);
    device.mPresent = true;
    device.mAge = 0;
    device.mUpdateEntryMiss = false;
    mOwner->DeviceChanged(slot);
    SendAssignID(mac, slot);
    bool updating = false;
    if (message[11] == board->mVersionMajor && message[12] == board->mVersionMinor)
    {
        ConfigureDevice(slot, message);
    }
    else
    {
        EnterUpdateMode(slot, true);
        EnterUpdateMode(slot, false);
        updating = true;
    }
    const UBYTE shownLast[3] = {message[6], message[5], message[4]};
    if (MACNotSet(shownLast))
    {
        LOG_ERROR("Discovered device MAC address is not set");
    }
    if (!updating)
    {
        mOwner->SetRemoteMAC(mac);
    }
}

void cRivloDeviceManager::ConfigureDevice(UBYTE slot, const UBYTE* reply)
{
    const UBYTE boardId = mDevices[slot].mBoardId;
    const sRivloBoardType* board = FindRivloBoardType(boardId);
    const eRivloBoardKind kind = RivloBoardKind(boardId);
    const UBYTE x = mOwner->GetStereoLinkByte(0);
    const UBYTE m = mOwner->GetMonitorsPortMode();
    const UBYTE n = static_cast<UBYTE>(board->mInputs / 8 + (kind == RIVLO_BOARD_VELTA2 ? 2 : 0));
    char mac[64];
    snprintf(mac, sizeof mac, "MAC Address: %02x:%02x:%02x:%02x:%02x:%02x", reply[9], reply[8], reply[7], reply[6],
             reply[5], reply[4]);
    auto found = [&]() { LOG_EVENT("Found %s %s, %s", SlotName(slot), board->mName, mac); };
    auto config = [&](UBYTE parameter, UBYTE value) { SendSetDeviceConfig(slot, parameter, value); };
    if (slot == 0)
    {
        if (kind == RIVLO_BOARD_VELTA1)
        {
            SendMicPreSettings(2);
        }
        SendMicPreSettings(0);
        SendMicPreSettings(1);
        config(36, x);
        config(12, m);
        found();
        config(4, 0);
        config(39, n);
        config(5, 0);
    }
    else if (slot == 1 && kind == RIVLO_BOARD_VELTA3)
    {
        SendMicPreSettings(3);
        SendMicPreSettings(5);
        config(36, x);
        config(12, m);
        config(48, 1);
        found();
        config(4, 3);
        config(39, n);
        config(5, 3);
    }
    else if (slot == 1)
    {
        SendMicPreSettings(3);
        config(48, 1);
        found();
        config(4, 1);
        config(39, n);
        config(5, 1);
    }
    else
    {
        SendMicPreSettings(4);
        found();
        config(4, 2);
        config(39, n);
        config(5, 13);
    }
}

void cRivloDeviceManager::RemoveDevice(UBYTE slot)
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    if (slot >= kSlots || !mDevices[slot].mPresent)
    {
        return;
    }
    sRivloDevice& device = mDevices[slot];
    device.mBoardId = 0xFF;
    device.mPosition = 0xFF;
    device.mPresent = false;
    if (slot == mUpdatingDevice)
    {
        if (mUpdateState == UPDATE_ENTERING || mUpdateState == UPDATE_SENDING)
        {
            SendSoftReset(slot);
            UpdateFailed();
        }
        else if (mUpdateState == UPDATE_AWAITING_RESTART)
        {
            device.mUpdateStatus = 2;
            mUpdateState = UPDATE_IDLE;
        }
    }
    for (sRivloMessage& entry : mAwaiting)
    {
        if (entry.Device() == device.mDeviceId)
        {
            entry.mRetryLimit = 0;
        }
    }
    mOwner->DeviceChanged(slot);
}
