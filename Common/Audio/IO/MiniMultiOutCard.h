#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/IO/MardoLink.h"
#include "Common/Audio/IO/OptionCardDriverBase.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/StatusMethods.h"

#include <atomic>
#include <memory>
#include <mutex>

class cMiniMultiOutput;

// The driver of the mini multi-out card (identity 6), which feeds personal-monitor mixers on two serial
// links. Once its status object hands it the stereo-link setting it writes the card's configuration; from
// then on it polls one link per tick, the two in turn, through the links' chain codecs. Exchanges with device
// 0x16 run on the action-tick thread; SetSetting runs on the message-dispatch thread.
class cMiniMultiOutCardDriver : public tOptionCardWithStatus<cMiniMultiOutput>
{
public:
    static constexpr UBYTE kDevice = 0x16;
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kMode = 0x10;
    static constexpr ULONG kConfigurationReplyLength = 7;

    explicit cMiniMultiOutCardDriver(cUSBManager* manager);
    ~cMiniMultiOutCardDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateStatusObject(cBatteryBackedSRAMManager& sram) override;

    // Stores the stereo-link byte with its two halves swapped and marks the configuration to be written.
    void SetSetting(UBYTE setting);

    UBYTE GetSettingByte() const { return mSetting.load(); }
    bool IsConfigured() const { return mConfigured.load(); }
    // The chain of a link (0 or 1); read it only while the action tick is not running the exchanges.
    const cMardoLink& GetLink(int index) const { return mLinks[index & 1]; }
    int GetNextLink() const { return mLinkIndex.load(); }

private:
    std::atomic<UBYTE> mSetting{0};
    std::atomic<bool> mConfigurationPending{false};
    std::atomic<bool> mConfigurationAwaited{false};
    std::atomic<bool> mConfigured{false};
    cMardoLink mLinks[2];
    std::atomic<int> mLinkIndex{0};
    ULONG mReplyLength = 0;
    bool mPollAwaited = false;
};

// "Mini Multi-Out Set-up Option Card": the stereo-link flags of the card's 16 outputs (0x1000, bit k for the
// pair 2k, 2k+1) and a second setting kept and reported only (0x1001), in battery-backed memory and in the
// scene status (version 1: 1, then the two bytes).
class cMiniMultiOutput : public cNetObject, public sMiniMultiOutParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x9365;
    static constexpr UWORD kSecondValidityWord = 0x5579;

    cMiniMultiOutput(cBatteryBackedSRAMManager& sram, cMiniMultiOutCardDriver* driver, const char* name);
    ~cMiniMultiOutput() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    void SetStatus(const cKivNetMessage* message);
    // Answers a status request (11) with the status this object writes.
    void ReplyStatus(const cKivNetMessage* request);

    void SetSceneSafe(bool safe) { mRecallBlock.SetSceneSafe(safe); }
    void SetRecallFilter(bool filtered) { mRecallBlock.SetRecallFilter(filtered); }

    UBYTE GetStereoLinks() const { return mStereoLinks.Get(); }
    UBYTE GetSecondSetting() const { return mSecondSetting.Get(); }

private:
    // The two settings: their messages, the answer to a new listener and the status fields walk this table; a
    // received setting is kept (the stereo links handed to the driver) and passed on, a recalled one told to
    // every listener, changed or not.
    using tRow = sParameterRow<cMiniMultiOutput>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMiniMultiOutput> kParameters;

    void HandStereoLinksToDriver();

    cMiniMultiOutCardDriver* mDriver;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<UBYTE> mStereoLinks;
    tStored<UBYTE> mSecondSetting;
    cRecallBlock mRecallBlock;
};
