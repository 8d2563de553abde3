/*
 * Holds the stage-box link's settings and publishes its state, with cRivloMasterNodeDriver doing
 * the exchanges with the hardware. At construction the settings come out of battery-backed memory
 * and go to the driver; later changes arrive as parameter messages, a status record or a copy of
 * the defaults, and each way stores first and then hands values to the driver. MACs, link flags
 * and device records are not kept here but fetched from the driver whenever a message is filled.
 * News in the other direction only raises atomic flags, which ActionTick clears and turns into
 * messages.
 */
#include "Common/Audio/IO/RivloMasterNode.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kWrittenVersion = 2;
// One version byte, three stereo-link bytes and the monitors-port mode. A new status row needs
// this length raised, and the length accepted for version 2 in SetStatus with it.
constexpr UWORD kWrittenStatusLength = 5;
constexpr UWORD kMACLength = 6;
constexpr UWORD kLinkFlagsLength = 4;
} // namespace

// The two rows with a Recalled step make up the status record: the stereo-link bytes, then the
// mode. The link flags and device records have no function to take a message, only one to fill it.
const cRivloMasterNode::tRow cRivloMasterNode::kParameterRows[] = {
    tRow::Calls<nullptr, &cRivloMasterNode::GetStereoLinkByte>(kStereoLinks, PARAMETER_PASSED_ON)
        .Taking([](cRivloMasterNode& node, UWORD index, const cKivNetMessage& message) {
            return node.TakeStereoLink(index, message);
        })
        .Recalled([](cRivloMasterNode& node, UWORD index, SLONG value) {
            node.RecallStereoLink(index, static_cast<UBYTE>(value));
        }),
    tRow::Kept<&cRivloMasterNode::mMonitorsPortMode, &cRivloMasterNode::PushMonitorsPortMode>(kMonitorMode,
                                                                                               PARAMETER_PASSED_ON)
        .Recalled([](cRivloMasterNode& node, UWORD, SLONG value) {
            node.RecallMonitorsPortMode(static_cast<UBYTE>(value));
        }),
    tRow::Bytes(
        kPort1MAC, PARAMETER_PASSED_ON,
        [](cRivloMasterNode& node, UWORD, const cKivNetMessage& message) { return node.TakePortMAC(0, message); },
        [](const cRivloMasterNode& node, UWORD, cKivNetMessage& message) { node.FillMAC(message, 0); }),
    tRow::Bytes(
        kPort2MAC, PARAMETER_PASSED_ON,
        [](cRivloMasterNode& node, UWORD, const cKivNetMessage& message) { return node.TakePortMAC(1, message); },
        [](const cRivloMasterNode& node, UWORD, cKivNetMessage& message) { node.FillMAC(message, 1); }),
    tRow::Bytes(kLinkFlags, 0, nullptr,
                [](const cRivloMasterNode& node, UWORD, cKivNetMessage& message) { node.FillLinkFlags(message); }),
    tRow::Bytes(kDeviceRecords, 0, nullptr,
                [](const cRivloMasterNode& node, UWORD slot, cKivNetMessage& message) {
                    node.FillDeviceRecord(message, static_cast<UBYTE>(slot));
                }),
};
// Stays below the rows: statics of one source file that need initialising at run time are
// initialised in order of definition, so the table is built from finished rows.
const cParameterTable<cRivloMasterNode> cRivloMasterNode::kParameters(cRivloMasterNode::kParameterRows);

cRivloMasterNode::cRivloMasterNode(cBatteryBackedSRAMManager* sram, cRivloMasterNodeDriver* driver, const char* name)
    : cNetObject(name, kParameters.NumberOfParameters(), true, false)
    , mDriver(driver)
    , mRegions(sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mStereoLinks.Take(mRegions, 3);
    mMonitorsPortMode.Take(mRegions);
    // Without valid stored contents the settings start as no stereo links and mode 1, the same
    // values CopyDefaultToCurrent uses; keep the two places in step.
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (size_t i = 0; i < 3; ++i)
        {
            mStereoLinks.Set(i, 0);
        }
        mMonitorsPortMode = 1;
    });
    for (auto& flag : mDeviceChanged)
    {
        flag.store(false);
    }
    // The driver is still in its own constructor here and has no pointer to this node yet. The
    // calls work because it has already created its device manager, which its setters use.
    PushToDriver();
}

cRivloMasterNode::~cRivloMasterNode()
{
    Unregister();
}

void cRivloMasterNode::PushToDriver()
{
    for (int i = 0; i < 3; ++i)
    {
        mDriver->SetStereoLinkByte(i, GetStereoLinkByte(i));
    }
    PushMonitorsPortMode();
}

void cRivloMasterNode::PushMonitorsPortMode()
{
    mDriver->SetMonitorsPortMode(GetMonitorsPortMode());
}

void cRivloMasterNode::InformSettings()
{
    for (UWORD i = 0; i < kStereoLinks.mCount; ++i)
    {
        kParameters.Inform(*this, kStereoLinks.Method(i));
    }
    kParameters.Inform(*this, kMonitorMode);
}

// Only marks the slot, so several changes before a tick give one message with the newest record.
// Slots of 4 and above are ignored.
void cRivloMasterNode::DeviceChanged(UBYTE slot)
{
    if (slot < mDeviceChanged.size())
    {
        mDeviceChanged[slot].store(true);
    }
}

// The settings are read by the table's walk, each kept without a word (RecallStereoLink, RecallMonitorsPortMode);
// what the node tells after depends on the record. A version 2 record that changed any setting hands every
// setting to the driver and tells every setting; a version 1 record carries the first stereo-link byte alone,
// which the walk reads over the other settings as they are.
void cRivloMasterNode::SetStatus(const cKivNetMessage* message)
{
    const int version = AcceptStatus(message, {{1, 2}, {2, 5}}, "Mismatched version numbers");
    if (version < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    // The four setting bytes without the version, used only to widen a version 1 record to the
    // full row walk.
    UBYTE settings[kWrittenStatusLength - 1] = {};
    if (version == 1)
    {
        cStatusWriter current(settings, sizeof settings);
        kParameters.WriteStatus(*this, current);
        // With current settings 0, 3, 0, 1 and a version 1 record carrying 5, the walk reads 5, 3,
        // 0, 1: the last three equal what is stored, so only stereo-link byte 0 can count as
        // changed.
        settings[0] = message->GetUBYTE(1);
        reader = cStatusReader(settings, sizeof settings);
    }
    // Cleared before the walk because the Recall methods only ever set it; left over from an
    // earlier record it would make an unchanged one be told.
    mRecalledChange = false;
    kParameters.ReadStatus(*this, reader);
    if (!mRecalledChange)
    {
        return;
    }
    if (version == 1)
    {
        mDriver->SetStereoLinkByte(0, GetStereoLinkByte(0));
        kParameters.Inform(*this, kStereoLinks.Method(0));
        return;
    }
    PushToDriver();
    InformSettings();
}

// Unlike TakeStereoLink, this neither calls the driver nor informs anyone, so SetStatus can push
// and tell once after all settings are in place.
void cRivloMasterNode::RecallStereoLink(UWORD index, UBYTE value)
{
    if (value != GetStereoLinkByte(index))
    {
        mStereoLinks.Set(index, value);
        mRecalledChange = true;
    }
}

void cRivloMasterNode::RecallMonitorsPortMode(UBYTE value)
{
    if (value != GetMonitorsPortMode())
    {
        mMonitorsPortMode = value;
        mRecalledChange = true;
    }
}

void cRivloMasterNode::ReplyStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kWrittenStatusLength);
    writer.Byte(kWrittenVersion);
    kParameters.WriteStatus(*this, writer);
    // Nothing is sent unless the writer reports the record complete, so the status rows and
    // kWrittenStatusLength have to agree.
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kWrittenStatusLength);
    }
}

void cRivloMasterNode::EntrypointMessage(cKivNetMessage* message)
{
    // A message handled here goes no further, so the status methods meet the recall block before
    // the base class can see them.
    if (HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        return;
    }
    if (message->mMethod == M_ALL_COPY_DEFAULT_TO_CURRENT_STORE)
    {
        CopyDefaultToCurrent();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// Pushes and tells every setting even if none differs from its default.
void cRivloMasterNode::CopyDefaultToCurrent()
{
    for (size_t i = 0; i < 3; ++i)
    {
        mStereoLinks.Set(i, 0);
    }
    mMonitorsPortMode = 1;
    PushToDriver();
    InformSettings();
}

bool cRivloMasterNode::TakeStereoLink(UWORD index, const cKivNetMessage& message)
{
    const UBYTE value = message.GetUBYTE(0);
    // Compared before Set overwrites the old value. The driver gets the bytes whether or not they
    // changed; the result only decides if the other listeners hear of it.
    const bool changed = value != GetStereoLinkByte(index);
    mStereoLinks.Set(index, value);
    for (int i = 0; i < 3; ++i)
    {
        mDriver->SetStereoLinkByte(i, GetStereoLinkByte(i));
    }
    return changed;
}

bool cRivloMasterNode::TakePortMAC(int port, const cKivNetMessage& message)
{
    // The MAC goes into the master node's serial memory: only this unit's own objects may write it.
    if (message.mConnectionId != 0)
    {
        LOG_ERROR("MAC address write from connection %d refused", static_cast<int>(message.mConnectionId));
        return false;
    }
    // Checked before the loop below, which reads six bytes from the message.
    if (!RequireLength(&message, kMACLength))
    {
        return false;
    }
    std::array<UBYTE, 6> mac;
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        // Turns the message's last-byte-first order into display order: message byte 5 becomes
        // mac[0] and byte 0 becomes mac[5].
        mac[i] = message.GetUBYTE(static_cast<SLONG>(kMACLength - 1 - i));
    }
    // Only starts the write. The driver reads the serial memory back afterwards and calls
    // MACsChanged, so a later tick publishes the MACs as read.
    mDriver->SetPortMAC(port, mac);
    return true;
}

// Sends display order, first byte first, the reverse of what TakePortMAC expects in a set message.
void cRivloMasterNode::FillMAC(cKivNetMessage& message, int port) const
{
    const std::array<UBYTE, 6> mac = mDriver->GetPortMAC(port);
    message.SetLength(kMACLength);
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        message.SetUBYTE(mac[i], i);
    }
}

void cRivloMasterNode::FillLinkFlags(cKivNetMessage& message) const
{
    message.SetLength(kLinkFlagsLength);
    for (int i = 0; i < 4; ++i)
    {
        message.SetUBYTE(mDriver->GetLinkFlag(i) ? 1 : 0, i);
    }
}

// Layout: byte 0 the slot, 1-6 the MAC, 7 presence, 8-11 board, device, port and position, 12 the
// update status, 13 flag 6, 14-19 the six other flags. The device holds its MAC last byte first,
// so it is reversed here. With no device manager the driver gives a default device.
std::array<UBYTE, cRivloMasterNode::kDeviceRecordLength> cRivloMasterNode::DeviceRecord(UBYTE slot) const
{
    const sRivloDevice device = mDriver->GetDevice(slot);
    std::array<UBYTE, kDeviceRecordLength> record{};
    record[0] = slot;
    for (int i = 0; i < 6; ++i)
    {
        record[static_cast<size_t>(1 + i)] = device.mMAC[static_cast<size_t>(5 - i)];
    }
    record[7] = device.mPresent ? 1 : 0;
    record[8] = device.mBoardId;
    record[9] = device.mDeviceId;
    record[10] = device.mLinkPort;
    record[11] = device.mPosition;
    record[12] = static_cast<UBYTE>(device.mUpdateStatus);
    record[13] = device.mStatusFlag6 ? 1 : 0;
    for (int k = 0; k < 6; ++k)
    {
        record[static_cast<size_t>(14 + k)] = device.mStatusFlags[static_cast<size_t>(k)] ? 1 : 0;
    }
    return record;
}

void cRivloMasterNode::FillDeviceRecord(cKivNetMessage& message, UBYTE slot) const
{
    const std::array<UBYTE, kDeviceRecordLength> record = DeviceRecord(slot);
    message.SetLength(kDeviceRecordLength);
    for (UWORD i = 0; i < kDeviceRecordLength; ++i)
    {
        message.SetUBYTE(record[i], i);
    }
}

void cRivloMasterNode::ActionTick()
{
    for (UBYTE slot = 0; slot < mDeviceChanged.size(); ++slot)
    {
        // The flag is cleared before the record is read. A change arriving while the message is
        // being filled sets it again and is published on the next tick; clearing afterwards would
        // lose it.
        if (mDeviceChanged[slot].exchange(false))
        {
            FillDeviceRecord(mMessages.Message(), slot);
            mMessages.InformMessage(static_cast<UWORD>(P_DEVICE_RECORDS + slot));
        }
    }
    if (mLinkStatusChanged.exchange(false))
    {
        FillLinkFlags(mMessages.Message());
        mMessages.InformMessage(P_LINK_FLAGS);
    }
    if (mMACsChanged.exchange(false))
    {
        // Each fill is followed at once by its own inform, before the message from mMessages is
        // filled again for the other port.
        FillMAC(mMessages.Message(), 0);
        mMessages.InformMessage(P_PORT1_MAC);
        FillMAC(mMessages.Message(), 1);
        mMessages.InformMessage(P_PORT2_MAC);
    }
}
