/*
 * Runs the stage-box link's exchanges as a state machine: USBSetup sends what the current state
 * calls for, and USBReturn reads the reply and picks the next state. It starts by reading the port
 * MACs, then configures the master node and settles on link messages for the device manager,
 * leaving them for a local status read, a reconfiguration or a MAC write. Setters called from
 * outside change atomics or fields under mMutex and then queue a message, raise a request or set
 * the state. Changes seen on the link are passed to the cRivloMasterNode, which publishes them.
 */
#include "Common/Audio/IO/RivloMasterNodeDriver.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/RivloMasterNode.h"
#include "Common/Audio/IO/RivloUpdateImages.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr UBYTE kModeReadBack = 0x10;
constexpr UBYTE kModeWrite = 0x11;
constexpr UBYTE kModeLink = 0x04;
// Four leading bytes, then the two six-byte MACs at offsets 4 and 10, as MACsRead takes them
// apart.
constexpr ULONG kMACReplyLength = 16;
constexpr ULONG kStatusReplyLength = 2;
constexpr auto kSerialMemoryWait = std::chrono::milliseconds(5);
constexpr UWORD kInitialWord = 4;
// The link FPGA is configured through port pins: PROG 6, INIT 2, DONE 4.
constexpr UBYTE kProgPin = 6;
constexpr UBYTE kInitPin = 2;
constexpr UBYTE kDonePin = 4;

// True when every byte is 0x00 or 0xFF, mixtures of the two included; a single other byte makes
// the MAC count as set.
bool MACNotSet(const std::array<UBYTE, 6>& mac)
{
    for (UBYTE byte : mac)
    {
        if (byte != 0x00 && byte != 0xFF)
        {
            return false;
        }
    }
    return true;
}

// Each byte brings its own leading colon, so the text starts with one and the log formats put no
// space before it.
std::string MACText(const std::array<UBYTE, 6>& mac)
{
    std::string text;
    for (UBYTE byte : mac)
    {
        char part[4];
        snprintf(part, sizeof part, ":%02X", byte);
        text += part;
    }
    return text;
}
} // namespace

cRivloMasterNodeDriver::cRivloMasterNodeDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram)
    : cAnalogueInputDriverBase(manager)
{
    for (auto& link : mStereoLinks)
    {
        link.store(0);
    }
    for (auto& flag : mLinkFlags)
    {
        flag.store(false);
    }
    // Must exist before the master node, whose constructor pushes the stored settings through
    // SetStereoLinkByte and SetMonitorsPortMode, and these use the device manager.
    mDeviceManager = std::make_unique<cRivloDeviceManager>(this);
    mMasterNode = std::make_unique<cRivloMasterNode>(sram, this, ObjectName(OBJECT_RIVLO_MASTER_NODE));
    for (UBYTE n = 0; n < kRemoteInputs; ++n)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // Set before the input is created, so that a change its constructor makes through the
            // driver is not overwritten. mLinkReady is still false, so such a change alters the
            // word without sending anything.
            mWords[n] = kInitialWord;
        }
        mInputs[n] = new cAnalogueInput(sram, this, n, ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, n).c_str());
    }
    cFPGALoader loader(manager, kFPGADataDevice, cRivloUpdateImages::LinkFPGA(), cRivloUpdateImages::kLinkFPGALength,
                       false, 0, 0, kProgPin, kInitPin, kDonePin, 0);
    mLinkReady = loader.GetResult();
    mState.store(STATE_READ_MACS);
    // Comes last because exchanges can start from here on, and they use the state, the device
    // manager and the master node.
    AddDriver(kPriority, 1);
}

cRivloMasterNodeDriver::~cRivloMasterNodeDriver()
{
    // Comes first, so that the exchanges are ended before the objects they use are destroyed.
    RemoveDriver();
    for (cAnalogueInput*& input : mInputs)
    {
        delete input;
        input = nullptr;
    }
    // The device manager goes before the master node because DeviceChanged passes its reports on
    // to the node. Left to the members' own destruction, the order would be the opposite.
    mDeviceManager.reset();
    mMasterNode.reset();
}

// Builds a ten-byte header and appends the payload. Eight payload bytes make a total of 18, so
// bytes 0 and 1 are 0x00 and 0x12 and byte 6 is 8. Byte 6 is a single byte, which limits the
// payload to 255. A failed write is only logged; the caller is not told.
void cRivloMasterNodeDriver::WriteControl(UBYTE mode, const UBYTE* payload, ULONG length)
{
    constexpr ULONG kHeader = 10;
    std::vector<UBYTE> frame(kHeader + length, 0);
    const ULONG total = kHeader + length;
    frame[0] = static_cast<UBYTE>(total >> 8);
    frame[1] = static_cast<UBYTE>(total);
    frame[2] = 0x02;
    frame[6] = static_cast<UBYTE>(length);
    frame[7] = kControlDevice;
    frame[8] = mode;
    memcpy(frame.data() + kHeader, payload, length);
    if (!mDevice || mDevice->Write(frame.data(), total) != static_cast<long>(total))
    {
        LOG_ERROR("Error Tx File ");
    }
}

void cRivloMasterNodeDriver::SendRivloMessage(const sRivloMessage& message)
{
    const ULONG n = std::min<ULONG>(message.mLength, sRivloMessage::kMaximumLength);
    // Ten header bytes, the message and one closing byte: a 20-byte message gives 31, with 21 in
    // byte 6 and the closing byte at index 30.
    const ULONG total = n + 11;
    std::vector<UBYTE> frame(total, 0);
    frame[0] = static_cast<UBYTE>(total >> 8);
    frame[1] = static_cast<UBYTE>(total);
    frame[2] = 0x02;
    frame[6] = static_cast<UBYTE>(n + 1);
    frame[7] = kLinkDevice;
    frame[8] = kModeLink;
    memcpy(frame.data() + 10, message.mData.data(), n);
    // A read request (bit 7 of byte 0) ends in 0x55, any other message in 0xAA.
    frame[10 + n] = (message.mData[0] & 0x80) ? 0x55 : 0xAA;
    // Remembered for USBReturn, which reads as many bytes back as were sent after the header. The
    // cap on n keeps this within its reply buffer.
    mReplyLength = static_cast<UBYTE>(n + 1);
    if (!mDevice || mDevice->Write(frame.data(), total) != static_cast<long>(total))
    {
        LOG_ERROR("Error Tx File ");
    }
}

bool cRivloMasterNodeDriver::USBSetup()
{
    switch (mState.load())
    {
    case STATE_READ_MACS: {
        // As long as the reply: four command bytes, then zeros where the two MACs come back.
        UBYTE payload[16] = {0x80, 0x03, 0x00, 0x00};
        WriteControl(kModeReadBack, payload, sizeof payload);
        return true;
    }
    case STATE_CONFIGURE: {
        const std::array<UBYTE, 6> port1 = GetPortMAC(0);
        const std::array<UBYTE, 6> port2 = GetPortMAC(1);
        // Only the last three bytes of each MAC are passed: for 02:00:00:12:34:56 they are 12, 34
        // and 56.
        const UBYTE payload[8] = {0x20, port1[3], port1[4], port1[5], port2[3], port2[4], port2[5],
                                  mMasterNodeSetting};
        WriteControl(kModeWrite, payload, sizeof payload);
        return true;
    }
    case STATE_WRITE_MACS:
        // A MAC write takes four exchanges. Steps 0 and 2 send the same short command, ahead of
        // the three-byte one of step 1 and the MACs of step 3.
        if (mMACWriteStep == 0 || mMACWriteStep == 2)
        {
            const UBYTE payload[2] = {0x80, 0x06};
            WriteControl(kModeWrite, payload, sizeof payload);
        }
        else if (mMACWriteStep == 1)
        {
            const UBYTE payload[3] = {0x80, 0x01, 0x00};
            WriteControl(kModeWrite, payload, sizeof payload);
        }
        else
        {
            UBYTE payload[16] = {0x80, 0x02, 0x00, 0x00};
            const std::array<UBYTE, 6> port1 = GetPortMAC(0);
            const std::array<UBYTE, 6> port2 = GetPortMAC(1);
            memcpy(payload + 4, port1.data(), 6);
            memcpy(payload + 10, port2.data(), 6);
            WriteControl(kModeWrite, payload, sizeof payload);
        }
        return true;
    case STATE_LOCAL_STATUS: {
        const UBYTE payload[2] = {0x00, 0x00};
        WriteControl(kModeReadBack, payload, sizeof payload);
        return true;
    }
    default: {
        const bool due = IsPending();
        // The device manager decides whether there is anything to send, so this is the one state
        // whose setup can return false.
        const bool sent = mDeviceManager->SetupUSBMessageIfRequired(due);
        SetPending(false);
        return sent;
    }
    }
}

void cRivloMasterNodeDriver::USBReturn()
{
    switch (mState.load())
    {
    case STATE_READ_MACS: {
        UBYTE reply[kMACReplyLength] = {};
        ReadReply(reply, kMACReplyLength);
        MACsRead(reply);
        mState.store(STATE_CONFIGURE);
        break;
    }
    case STATE_CONFIGURE:
        mState.store(STATE_LINK_MESSAGE);
        break;
    case STATE_WRITE_MACS:
        // Step 0 moves on at once, while steps 1 to 3 each wait 5 ms first, so a full write holds
        // this thread for at least 15 ms. The state then returns to STATE_READ_MACS, which reads
        // the MACs back and leads on to a new configuration.
        if (mMACWriteStep == 0)
        {
            mMACWriteStep = 1;
        }
        else if (mMACWriteStep < 3)
        {
            std::this_thread::sleep_for(kSerialMemoryWait);
            ++mMACWriteStep;
        }
        else
        {
            std::this_thread::sleep_for(kSerialMemoryWait);
            mMACWriteStep = 0;
            mState.store(STATE_READ_MACS);
        }
        break;
    case STATE_LOCAL_STATUS: {
        UBYTE reply[kStatusReplyLength] = {};
        ReadReply(reply, kStatusReplyLength);
        bool changed = false;
        for (int i = 0; i < 4; ++i)
        {
            const bool on = (reply[1] >> i) & 1;
            // The exchange stands to the left of the || so that it runs for each flag; the other
            // way round, the first change would stop the later flags being stored. A reply byte of
            // 0x05 sets flags 0 and 2, which IsPortUp reports as both ports up.
            changed = mLinkFlags[static_cast<size_t>(i)].exchange(on) != on || changed;
        }
        if (changed)
        {
            mMasterNode->LinkStatusChanged();
        }
        mState.store(STATE_LINK_MESSAGE);
        break;
    }
    default: {
        UBYTE reply[sRivloMessage::kMaximumLength + 1] = {};
        const ULONG received = ReadReply(reply, mReplyLength);
        mDeviceManager->ProcessReply(reply, received);
        // Requests are served only after a link message, one at a time. If both are raised the
        // local status goes first, and the reconfiguration flag stays set until a later link
        // message returns.
        if (mStatusRequest.exchange(false))
        {
            mState.store(STATE_LOCAL_STATUS);
        }
        else if (mReconfigurationRequest.exchange(false))
        {
            mState.store(STATE_CONFIGURE);
        }
        break;
    }
    }
}

void cRivloMasterNodeDriver::MACsRead(const UBYTE* reply)
{
    std::array<UBYTE, 6> port1;
    std::array<UBYTE, 6> port2;
    memcpy(port1.data(), reply + 4, 6);
    memcpy(port2.data(), reply + 10, 6);
    {
        // Held only for the copy; the logging below works on the local arrays.
        std::lock_guard<std::mutex> lock(mMutex);
        mPortMACs[0] = port1;
        mPortMACs[1] = port2;
    }
    if (MACNotSet(port1))
    {
        LOG_ERROR("Surface Rivlo port MAC Address is not set");
    }
    LOG_EVENT("Surface Rivlo port MAC Address%s", MACText(port1).c_str());
    if (MACNotSet(port2))
    {
        LOG_ERROR("Surface Expander port MAC Address is not set");
    }
    LOG_EVENT("Surface Expander port MAC Address%s", MACText(port2).c_str());
    // Reached after the read at start and after the read-back of a write, so listeners hear what
    // the serial memory returned. An unset MAC is logged but still stored and published.
    mMasterNode->MACsChanged();
}

void cRivloMasterNodeDriver::PreampChanged(UBYTE input)
{
    if (mLinkReady)
    {
        // Settings go out in blocks of eight inputs, so a change to input 17 sends block 2; the 48
        // inputs give blocks 0 to 5.
        mDeviceManager->SendMicPreSettings(static_cast<UBYTE>(input / 8));
    }
}

// Reads, changes and stores the word under one lock, so two setters working on different bits of
// the same input cannot undo each other.
template <typename tChange>
void cRivloMasterNodeDriver::ChangePreampWord(UBYTE input, tChange change)
{
    if (input >= kRemoteInputs)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWords[input] = change(mWords[input]);
    }
    // Called with the lock released: the mutex is not recursive, and GetPreampWord takes it again
    // for whoever reads the words to send them.
    PreampChanged(input);
}

void cRivloMasterNodeDriver::SetPreampGain(UBYTE input, GAIN gain)
{
    ChangePreampWord(input, [gain](UWORD word) { return WithGain(word, gain); });
}

void cRivloMasterNodeDriver::SetPreampPad(UBYTE input, bool pad)
{
    ChangePreampWord(input, [pad](UWORD word) { return WithBit(word, kPadBit, pad); });
}

void cRivloMasterNodeDriver::SetPreampPhantomPower(UBYTE input, bool phantomPower)
{
    ChangePreampWord(input, [phantomPower](UWORD word) { return WithBit(word, kPhantomPowerBit, phantomPower); });
}

cAnalogueInput* cRivloMasterNodeDriver::GetAnalogueInput(UBYTE input)
{
    if (input >= kRemoteInputs)
    {
        LOG_ERROR("Invalid Port Number %d", input);
        return nullptr;
    }
    // The driver keeps ownership; the pointer is valid until the driver's destructor deletes the
    // inputs.
    return mInputs[input];
}

bool cRivloMasterNodeDriver::IsPortUp(int port) const
{
    // Ports count from 1 here, and any number other than 1 is answered with port 2's flag.
    // SetPortMAC and GetPortMAC count from 0.
    return port == 1 ? mLinkFlags[0].load() : mLinkFlags[2].load();
}

UWORD cRivloMasterNodeDriver::GetPreampWord(UBYTE input) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // An input out of range reads as 0, not as the initial word.
    return input < kRemoteInputs ? mWords[input] : 0;
}

UBYTE cRivloMasterNodeDriver::GetStereoLinkByte(int index) const
{
    return index >= 0 && index < 3 ? mStereoLinks[static_cast<size_t>(index)].load() : 0;
}

void cRivloMasterNodeDriver::DeviceChanged(UBYTE slot)
{
    mMasterNode->DeviceChanged(slot);
}

void cRivloMasterNodeDriver::SetRemoteMAC(const UBYTE* mac)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (int i = 0; i < 6; ++i)
        {
            // The MAC arrives last byte first and is kept in display order, like the port MACs.
            mRemoteMAC[static_cast<size_t>(i)] = mac[5 - i];
        }
    }
    mMasterNode->MACsChanged();
}

void cRivloMasterNodeDriver::SetPortMAC(int port, const std::array<UBYTE, 6>& mac)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPortMACs[static_cast<size_t>(port & 1)] = mac;
    }
    // Starts the sequence from its first step. Step 3 writes both MACs together, so the other
    // port's MAC goes out again as held in mPortMACs.
    mMACWriteStep = 0;
    mState.store(STATE_WRITE_MACS);
}

std::array<UBYTE, 6> cRivloMasterNodeDriver::GetPortMAC(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPortMACs[static_cast<size_t>(port & 1)];
}

std::array<UBYTE, 6> cRivloMasterNodeDriver::GetRemoteMAC() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRemoteMAC;
}

void cRivloMasterNodeDriver::SetStereoLinkByte(int index, UBYTE value)
{
    if (index < 0 || index > 2)
    {
        return;
    }
    mStereoLinks[static_cast<size_t>(index)].store(value);
    // Only byte 0 is sent on to the devices, and without comparing it to the old value.
    // TakeStereoLink hands over all three bytes, so a change to byte 1 or 2 also sends byte 0
    // again.
    if (index == 0)
    {
        for (UBYTE device = 0; device < 2; ++device)
        {
            if (mDeviceManager->IsDevicePresent(device))
            {
                mDeviceManager->SendSetDeviceConfig(device, 36, value);
            }
        }
    }
}

bool cRivloMasterNodeDriver::IsStereoLinked(int channel) const
{
    if (channel < 0 || channel >= 40)
    {
        return false;
    }
    // One bit serves a pair of channels and one byte sixteen channels. Channel 21 gives byte 1 and
    // bit 2, the same as channel 20; channels 32 to 39 use bits 0 to 3 of byte 2.
    return (GetStereoLinkByte(channel / 16) >> ((channel % 16) / 2)) & 1;
}

void cRivloMasterNodeDriver::SetMonitorsPortMode(UBYTE mode)
{
    // The member starts at 1, so pushing mode 1 at start sends the devices nothing.
    if (mMonitorsPortMode.exchange(mode) != mode)
    {
        for (UBYTE device = 0; device < 2; ++device)
        {
            mDeviceManager->SendSetDeviceConfig(device, 12, mode);
        }
    }
    // Raised even for an unchanged mode. USBReturn picks it up after a link message and goes to
    // STATE_CONFIGURE.
    mReconfigurationRequest.store(true);
}

sRivloDevice cRivloMasterNodeDriver::GetDevice(UBYTE slot) const
{
    // The test covers the time when the driver is being destroyed and the master node outlives the
    // device manager.
    return mDeviceManager ? mDeviceManager->GetDevice(slot) : sRivloDevice();
}

void cRivloMasterNodeDriver::SetRemoteInputGain(UBYTE input, GAIN gain)
{
    if (input >= kRemoteInputs)
    {
        return;
    }
    // Goes through the input object; calling SetPreampGain directly would change the driver's word
    // and leave the input unaware of it.
    mInputs[input]->SetGain(gain);
}
