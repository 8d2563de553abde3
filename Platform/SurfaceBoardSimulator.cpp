/*
 * Every frame is recorded, checked for its framing and dispatched by its command byte; bus
 * transfers go through a second dispatch by device and operation. The scripting calls change the
 * state that later frames report, and one mutex covers both sides. Reading has effects: an
 * answered LED frame lets waiting switch releases through, and an answered rotary request clears
 * the counts. Unless the board is silent, a frame that matches no case raises the unhandled count
 * and gets an empty answer.
 */
#include "Platform/SurfaceBoardSimulator.h"

#include "Platform/BoardFlashSimulator.h"
#include "Platform/BoardFrameBytes.h"

namespace
{
using BoardFrameBytes::Byte;
using BoardFrameBytes::Reply;
using BoardFrameBytes::kFrameRecordLimit;
// A transfer has its command at byte 2, its length at 3 to 6, its device at 7 and its operation at
// 8; byte 9 is not looked at and the payload starts at 10.
constexpr int kTransferHeader = 10;

bool IsDisplayDevice(std::uint8_t device)
{
    return (device >= 3 && device <= 7) || device == 11 || device == 12;
}
} // namespace

// Both images are active low, so all bits set means every LED dark and every switch released.
cSurfaceBoardSimulator::cSurfaceBoardSimulator()
    : mVersionText(cFlashingBoardSimulator::VersionTextFor(QStringLiteral("/dev/kiv_usb_proc")))
    , mLEDImage(kLEDImageSize, '\xFF')
    , mSwitchMap(kSwitchMapSize, '\xFF')
{
}

sBoardAnswer cSurfaceBoardSimulator::HandleFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Recording comes before the silent check, so a silent board still shows what it was sent.
    // Once the limit is reached the earliest frames are kept and later ones are handled but not
    // recorded.
    if (mFrames.size() < kFrameRecordLimit)
    {
        mFrames.push_back(frame);
    }
    if (mSilent)
    {
        return sBoardAnswer();
    }
    const bool framed = BoardFrameBytes::IsFramed(frame);
    if (!framed)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    switch (Byte(frame, 2))
    {
    case kCommandVersion:
        return Reply(mVersionText);
    case kCommandDeviceTransfer:
        return HandleTransfer(frame);
    case kCommandRotaries:
        if (frame.size() == 3)
        {
            ++mRotaryRequests;
            QByteArray counts(kRotarySlots, '\0');
            for (int slot = 0; slot < kRotarySlots; ++slot)
            {
                // Each count travels as one signed byte, -3 as 0xFD, so only totals from -128 to
                // 127 arrive unchanged.
                counts[slot] = static_cast<char>(static_cast<std::int8_t>(mDetents[static_cast<size_t>(slot)]));
            }
            // Copying and clearing happen under the same lock, so a turn made by another thread
            // lands either in this answer or in the next one.
            mDetents.fill(0);
            return Reply(counts);
        }
        break;
    case kCommandBrightness:
        // The group is checked before it serves as an index: group 4 falls through to the
        // unhandled count.
        if (frame.size() == 5 && Byte(frame, 3) < kBrightnessGroups)
        {
            ++mBrightnessFrames;
            mBrightness[Byte(frame, 3)] = Byte(frame, 4);
            return sBoardAnswer();
        }
        break;
    default:
        break;
    }
    ++mUnhandled;
    return sBoardAnswer();
}

// The caller holds mMutex, which is not recursive, so calling one of the public locking methods
// from here would deadlock.
sBoardAnswer cSurfaceBoardSimulator::HandleTransfer(const QByteArray& frame)
{
    if (frame.size() < kTransferHeader)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    // Most significant byte first: 00 00 00 68 is 104. The casts come before the shifts because a
    // byte would otherwise be promoted to int, where a shift by 24 can reach the sign bit.
    const std::uint32_t length = (static_cast<std::uint32_t>(Byte(frame, 3)) << 24) |
                                 (static_cast<std::uint32_t>(Byte(frame, 4)) << 16) |
                                 (static_cast<std::uint32_t>(Byte(frame, 5)) << 8) | Byte(frame, 6);
    const std::uint8_t device = Byte(frame, 7);
    const std::uint8_t operation = Byte(frame, 8);
    // Tested ahead of the length comparison, so this request is answered whatever its length word
    // says.
    if (device == kDeviceIdentification && operation == kOperationHardwareId)
    {
        ++mHardwareIdRequests;
        return Reply(QByteArray(1, static_cast<char>(mHardwareId)));
    }
    // From here on the length has to equal the payload present: an LED frame of 114 bytes must say
    // 104.
    if (length != static_cast<std::uint32_t>(frame.size() - kTransferHeader))
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    if (device == kDeviceSwitchesAndLEDs && operation == kOperationLEDs && length == kLEDImageSize)
    {
        ++mLEDFrames;
        mLEDImage = frame.mid(kTransferHeader);
        // Made before the loop below changes the map, so a key pressed and released since the last
        // read still shows as pressed in this answer.
        const sBoardAnswer answer = Reply(mSwitchMap);
        // Every press is now read: the releases that waited for it take effect.
        for (int byte = 0; byte < kSwitchMapSize; ++byte)
        {
            const auto i = static_cast<size_t>(byte);
            // Setting a bit releases its switch: 0xFB with a waiting release of 0x04 becomes 0xFF,
            // which the next read reports.
            mSwitchMap[byte] = static_cast<char>(Byte(mSwitchMap, byte) | mWaitingReleases[i]);
            mUnreadPresses[i] = 0;
            mWaitingReleases[i] = 0;
        }
        return answer;
    }
    if (IsDisplayDevice(device) && operation == kOperationDisplay)
    {
        // The first transfer to a device creates its entry, and that is what puts it in the list
        // of DisplayDevices.
        mDisplays[device].Transfer(frame.mid(kTransferHeader));
        return sBoardAnswer();
    }
    ++mUnhandled;
    return sBoardAnswer();
}

void cSurfaceBoardSimulator::SetHardwareId(std::uint8_t letter)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHardwareId = letter;
}

void cSurfaceBoardSimulator::SetVersionText(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersionText = text;
}

void cSurfaceBoardSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilent = silent;
}

void cSurfaceBoardSimulator::PressSwitch(int byte, std::uint8_t mask)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (byte >= 0 && byte < kSwitchMapSize)
    {
        const auto i = static_cast<size_t>(byte);
        mSwitchMap[byte] = static_cast<char>(Byte(mSwitchMap, byte) & ~mask);
        mUnreadPresses[i] = static_cast<std::uint8_t>(mUnreadPresses[i] | mask);
        // A new press cancels a release still waiting for the same switch; otherwise the next read
        // would let go a key that is held.
        mWaitingReleases[i] = static_cast<std::uint8_t>(mWaitingReleases[i] & ~mask);
    }
}

void cSurfaceBoardSimulator::ReleaseSwitch(int byte, std::uint8_t mask)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (byte >= 0 && byte < kSwitchMapSize)
    {
        const auto i = static_cast<size_t>(byte);
        // The mask is split by what has been read. With mask 0x06 and only 0x02 unread, bit 0x04
        // is released now and 0x02 waits for the next LED frame.
        const auto unread = static_cast<std::uint8_t>(mUnreadPresses[i] & mask);
        mWaitingReleases[i] = static_cast<std::uint8_t>(mWaitingReleases[i] | unread);
        mSwitchMap[byte] = static_cast<char>(Byte(mSwitchMap, byte) | (mask & ~unread));
    }
}

void cSurfaceBoardSimulator::TurnRotary(int slot, int detents)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (slot >= 0 && slot < kRotarySlots)
    {
        // Turns add up until they are read: 3 and then -1 are reported as 2.
        mDetents[static_cast<size_t>(slot)] += detents;
    }
}

std::vector<QByteArray> cSurfaceBoardSimulator::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}

int cSurfaceBoardSimulator::HardwareIdRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHardwareIdRequests;
}

int cSurfaceBoardSimulator::UnhandledFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUnhandled;
}

int cSurfaceBoardSimulator::LEDFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLEDFrames;
}

int cSurfaceBoardSimulator::RotaryRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRotaryRequests;
}

QByteArray cSurfaceBoardSimulator::LEDImage() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLEDImage;
}

bool cSurfaceBoardSimulator::IsLEDLit(int byte, std::uint8_t mask) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A byte outside the image counts as dark. With several bits in the mask, all of them have to
    // be clear.
    return byte >= 0 && byte < kLEDImageSize && (Byte(mLEDImage, byte) & mask) == 0;
}

QByteArray cSurfaceBoardSimulator::SwitchMap() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSwitchMap;
}

cSimulatedCharacterDisplay cSurfaceBoardSimulator::Display(std::uint8_t device) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Looked up with find, since inserting an entry would make an unwritten display appear in
    // DisplayDevices. The caller gets a copy to read without the lock.
    const auto found = mDisplays.find(device);
    return found == mDisplays.end() ? cSimulatedCharacterDisplay() : found->second;
}

std::vector<std::uint8_t> cSurfaceBoardSimulator::DisplayDevices() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::uint8_t> devices;
    for (const auto& entry : mDisplays)
    {
        devices.push_back(entry.first);
    }
    return devices;
}

int cSurfaceBoardSimulator::Brightness(int group) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A group out of range gives -1 too, the same as one that has received nothing.
    return group >= 0 && group < kBrightnessGroups ? mBrightness[static_cast<size_t>(group)] : -1;
}

int cSurfaceBoardSimulator::BrightnessFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBrightnessFrames;
}
