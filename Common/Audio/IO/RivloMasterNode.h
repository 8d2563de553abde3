#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <array>
#include <atomic>

class cBatteryBackedSRAMManager;
class cRivloMasterNodeDriver;

// "Rivlo Master Node": the stage-box link as the rest of the system sees and sets it. The personal-monitor
// stereo-link bytes and the monitors-port mode are kept in battery-backed memory and in the scene status; the
// port MACs, the link status of the ports and one record per device slot are published on the tick after the
// driver or the device manager said they changed.
//
// Parameters (sRivloMasterNodeParameters): 0x1000-0x1002 the stereo-link bytes, 0x1003 the monitors-port mode,
// 0x1004 and 0x1005 the MACs of link ports 1 and 2 (display order; a set message carries the MAC last byte first
// and is accepted only from this unit's own objects, since it goes into the master node's serial memory), 0x1007
// the four link flags, 0x1008-0x100B the 20-byte device records of slots 0-3. Status version 1 (stereo-link byte
// 0) and 2 (the three bytes and the mode) read, version 2 written, both walked in the table's status rows.
class cRivloMasterNode : public cNetObject, public sRivloMasterNodeParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0xAB56;
    static constexpr UWORD kSecondValidityWord = 0x17E1;
    static constexpr UWORD kDeviceRecordLength = kDeviceRecordBytes;

    cRivloMasterNode(cBatteryBackedSRAMManager* sram, cRivloMasterNodeDriver* driver, const char* name);
    ~cRivloMasterNode() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    void SetStatus(const cKivNetMessage* message);
    // Answers a status request (11) with the status this object writes.
    void ReplyStatus(const cKivNetMessage* request);

    // Notifications from the action-tick thread; the next tick publishes.
    void DeviceChanged(UBYTE slot);
    void LinkStatusChanged() { mLinkStatusChanged.store(true); }
    void MACsChanged() { mMACsChanged.store(true); }

    void SetSceneSafe(bool safe) { mRecallBlock.SetSceneSafe(safe); }
    void SetRecallFilter(bool filtered) { mRecallBlock.SetRecallFilter(filtered); }

    UBYTE GetStereoLinkByte(int index) const { return mStereoLinks.Get(static_cast<size_t>(index)); }
    UBYTE GetMonitorsPortMode() const { return mMonitorsPortMode.Get(); }
    // The 20-byte record of a device slot.
    std::array<UBYTE, kDeviceRecordLength> DeviceRecord(UBYTE slot) const;

private:
    // The settings, the MACs, the link flags and the device records: their messages and the answer to a new
    // listener walk this table, and so do the status reply and a status record read. A stereo-link byte goes to
    // the driver (all three again) and on to the other listeners when it changed; the mode goes to the driver and
    // on always; a MAC from this unit's own objects goes to the master node's serial memory and on.
    using tRow = sParameterRow<cRivloMasterNode>;
    static const tRow kParameterRows[];
    static const cParameterTable<cRivloMasterNode> kParameters;

    void PushToDriver();
    void PushMonitorsPortMode();
    void InformSettings();
    void FillMAC(cKivNetMessage& message, int port) const;
    // The defaults copied over the settings (every setting told).
    void CopyDefaultToCurrent();
    // A setting of a status record, kept without a word; a change is noted for SetStatus to tell.
    void RecallStereoLink(UWORD index, UBYTE value);
    void RecallMonitorsPortMode(UBYTE value);
    // A received stereo-link byte and port MAC; true when it goes on to the other listeners.
    bool TakeStereoLink(UWORD index, const cKivNetMessage& message);
    bool TakePortMAC(int port, const cKivNetMessage& message);
    void FillLinkFlags(cKivNetMessage& message) const;
    void FillDeviceRecord(cKivNetMessage& message, UBYTE slot) const;

    cRivloMasterNodeDriver* mDriver;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStoredArray<UBYTE> mStereoLinks;
    tStored<UBYTE> mMonitorsPortMode;
    cParameterMessages mMessages;
    std::array<std::atomic<bool>, 4> mDeviceChanged{};
    std::atomic<bool> mLinkStatusChanged{false};
    std::atomic<bool> mMACsChanged{false};
    cRecallBlock mRecallBlock;
    // Whether the status record being read changed a setting.
    bool mRecalledChange = false;
};
