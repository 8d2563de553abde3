#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/IO/OptionCardDriverBase.h"
#include "Common/Audio/IO/OptionCardStatusBase.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class cMADIOptionCardStatus;

// The driver of the MADI card (identity 4). Writes the card's configuration byte and input routing mask once,
// then reads the card's status on every request; each status read also carries the current configuration and
// mask, so a changed setting reaches the card inside the next read. Exchanges with device 0x16 run on the
// action-tick thread; the setters run on the message-dispatch thread and only change fields and flags.
class cMADIOptionCardDriver : public tOptionCardWithStatus<cMADIOptionCardStatus>
{
public:
    static constexpr UBYTE kDevice = 0x16;
    static constexpr UBYTE kPriority = 21;

    explicit cMADIOptionCardDriver(cUSBManager* manager);
    ~cMADIOptionCardDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void ServiceAtOnce() override;
    void CreateStatusObject(cBatteryBackedSRAMManager& sram) override;

    void SetModeA(UBYTE mode);
    void SetRedundantLink(bool on);
    void SetAuxBNCMode(UBYTE mode);
    void SetFlagB(bool on);
    void SetInputRouting(UBYTE mask);
    // The last three status bytes; asks the card for new ones.
    std::array<UBYTE, 3> RequestStatus();

    // Bits 0-1 mode A, bit 2 redundant link, bits 3-4 aux BNC mode, bit 5 flag B.
    UBYTE GetConfiguration() const { return mConfiguration.load(); }
    UBYTE GetInputRouting() const { return mRouting.load(); }

private:
    void Rebuild();
    void MarkRequest() { mRequestPending.store(true); }
    // A setting the card's frames are made from: changed under the lock, then the frames are made again and
    // sent at the next request.
    template <typename T>
    void ChangeSetting(T& setting, T value);

    std::mutex mMutex; // the four configuration fields and the card status
    UBYTE mModeA = 0;
    bool mRedundantLink = true;
    UBYTE mAuxBNCMode = 3;
    bool mFlagB = false;
    std::array<UBYTE, 3> mCardStatus{};
    std::atomic<UBYTE> mConfiguration{0x1C};
    std::atomic<UBYTE> mRouting{0};
    std::atomic<UBYTE> mState{0}; // 0 write the configuration, 1 read the status
    std::atomic<bool> mRequestPending{false};
    std::atomic<bool> mAwaitingReply{false};
    std::atomic<bool> mFirstStatusReceived{false};
};

// "MADI Set-up Option Card": the MADI card's settings, kept in battery-backed memory and in the scene status,
// and the card's status once a second. Parameters: 0x1000 the card status (1, then three bytes), 0x1001 mode
// A, 0x1002 redundant link, 0x1003 aux BNC mode (0, 1 or 3; a 2 is stored and passed on as 3), 0x1004 flag B,
// 0x1005 the input routing mask (bit i: inputs 8i+1 to 8i+8 from link 2). Status version 1: the five settings.
class cMADIOptionCardStatus : public cOptionCardStatusBase, public sMADIOptionCardParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x6553;
    static constexpr UWORD kSecondValidityWord = 0x8395;

    cMADIOptionCardStatus(cBatteryBackedSRAMManager& sram, const char* name, cMADIOptionCardDriver* driver);
    ~cMADIOptionCardStatus() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    void SetStatus(const cKivNetMessage* message);
    // Answers a status request (11) with the status this object writes.
    void ReplyStatus(const cKivNetMessage* request);

    // The stored value of a setting parameter (0x1001-0x1005).
    UBYTE GetSetting(UWORD parameter) const;

private:
    // The settings: their messages, the answer to a new listener and the status fields walk this table; a
    // received setting is stored and the value stored passed on, a recalled one stored and told to every
    // listener, changed or not. The card status is only told, by the tick.
    using tRow = sParameterRow<cMADIOptionCardStatus>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMADIOptionCardStatus> kParameters;

    // Stores a setting (an aux BNC mode of 2 as 3), hands it to the driver and returns what was stored.
    UBYTE Store(UWORD parameter, UBYTE value);
    template <UWORD tParameter>
    static void StoreValue(cMADIOptionCardStatus& status, UWORD, SLONG value);
    template <UWORD tParameter>
    static SLONG SettingValue(const cMADIOptionCardStatus& status, UWORD);
    // A received setting stored; the others hear the value stored, which may not be the one received.
    template <UWORD tParameter>
    static bool TakeSetting(cMADIOptionCardStatus& status, UWORD, const cKivNetMessage& message);

    cMADIOptionCardDriver* mDriver;
    tStored<ULONG> mModeA;
    tStored<UBYTE> mRedundantLink;
    tStored<ULONG> mAuxBNCMode;
    tStored<ULONG> mFlagB;
    tStored<UBYTE> mInputRouting;
};
