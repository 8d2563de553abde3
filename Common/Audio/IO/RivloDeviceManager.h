#pragma once

#include "Common/Audio/IO/RivloLinkMessage.h"

#include <array>
#include <deque>
#include <list>
#include <mutex>
#include <string>

// What the device manager needs of the master node driver that owns it.
class cRivloLinkOwner
{
public:
    virtual ~cRivloLinkOwner() = default;
    // Writes one link message to the master node.
    virtual void SendRivloMessage(const sRivloMessage& message) = 0;
    // Link port 1 or 2 is up.
    virtual bool IsPortUp(int port) const = 0;
    virtual UWORD GetPreampWord(UBYTE input) const = 0;
    virtual UBYTE GetStereoLinkByte(int index) const = 0;
    virtual UBYTE GetMonitorsPortMode() const = 0;
    // A device slot changed (the master node object publishes it on its next tick).
    virtual void DeviceChanged(UBYTE slot) = 0;
    virtual void RequestLocalStatus() = 0;
    // The MAC of a device configured without update, as its Discovery Reply carries it (least significant
    // byte first).
    virtual void SetRemoteMAC(const UBYTE* mac) = 0;
};

// Where the device manager finds the names it sends to the personal-monitor devices: the audio core.
class cRivloNameSource
{
public:
    virtual ~cRivloNameSource() = default;
    // The source (type and number) of entry `entry` of the link outputs' patch table (64 entries).
    virtual bool GetLinkOutputSource(int entry, UBYTE* sourceType, UBYTE* sourceNumber) const = 0;
    // The name of a channel strip, or null.
    virtual const char* GetStripName(UBYTE stripType, UBYTE number) const = 0;
    virtual UBYTE GetMonoFXSends() const = 0;
    virtual UBYTE GetStereoFXSends() const = 0;
};

// One device slot of the link; a device's id is its slot index. Slot 0: the main stage box on port 1; slot 1:
// the second device on port 1; slot 3: the device on port 2; slot 2 is never filled.
struct sRivloDevice
{
    std::array<UBYTE, 6> mMAC{}; // as the Discovery Reply carries it
    bool mPresent = false;
    UBYTE mBoardId = 0xFF;
    UBYTE mDeviceId = 0;
    UBYTE mLinkPort = 0;
    UBYTE mPosition = 0xFF;
    SLONG mAge = 0;
    SLONG mUpdateStatus = 0; // 0 none, 1 updating, 2 finished, 3 failed
    bool mUpdateEntryMiss = false;
    bool mStatusFlag6 = false;
    std::array<bool, 6> mStatusFlags{};
};

// Speaks the stage-box link's message protocol on top of the master node driver: queues link messages and
// hands them to the driver one per USB exchange, keeps every message that wants an answer until it is
// confirmed or its time-out has run out (resending it up to its retry limit), discovers, identifies, checks
// and configures the devices, polls their status, removes those that fall silent or whose port goes down,
// sends the personal-monitor channel names, and updates a device whose image differs from the console's.
//
// The tick and the replies run on the action-tick thread; the message builders are also called from the
// message-dispatch thread. The queue mutex guards the send queue; the link mutex the awaiting-reply list, the
// slots and the update; the tick holds the link mutex, then the queue mutex (both recursive).
class cRivloDeviceManager
{
public:
    static constexpr int kSlots = 4;
    static constexpr size_t kQueueLimit = 64;
    static constexpr SLONG kTickMs = 40;
    static constexpr SLONG kUpdateTimeLimitMs = 80000;
    static constexpr int kPersonalMonitorChannels = 40;
    static constexpr int kLongestRead = sRivloMessage::kMaximumLength - 1;

    enum eUpdateState
    {
        UPDATE_IDLE = 0,
        UPDATE_ENTERING = 1,
        UPDATE_SENDING = 2,
        UPDATE_AWAITING_RESTART = 3,
    };

    explicit cRivloDeviceManager(cRivloLinkOwner* owner);

    void SetNameSource(const cRivloNameSource* source);

    void AddMessageToQueue(const sRivloMessage& message, bool resend = false);
    // The driver's link exchange: the periodic work when due (once per action tick), then at most one message
    // to the driver; true when one was sent.
    bool SetupUSBMessageIfRequired(bool due);
    // The bytes the master node answered to a link exchange.
    void ProcessReply(const UBYTE* reply, ULONG length);

    void SendSoftReset(UBYTE device);
    void SendDiscovery();
    void SendDevicePoke();
    void SendGetDeviceStatus(UBYTE device);
    void SendSetDeviceConfig(UBYTE device, UBYTE parameter, UBYTE value);
    void SendMicPreSettings(UBYTE block);
    void SendChannelName(UBYTE index, const UBYTE* name, bool stereoLinked, UBYTE sourceType, UBYTE sourceNumber);
    void SendAssignID(const UBYTE* mac, UBYTE id);
    void SendKeepAlive();

    void RemoveDevice(UBYTE slot);
    bool IsDevicePresent(UBYTE slot) const;
    sRivloDevice GetDevice(UBYTE slot) const;

    // The firmware update.
    void EnterUpdateMode(UBYTE device, bool is48k);
    void SendNextUpdateData();
    void UpdateFailed();

    // Inspection.
    size_t QueuedMessages() const;
    size_t AwaitingReply() const;
    UBYTE PeekNextSequence() const { return mSequence; }
    int GetUpdateState() const;
    SLONG GetRemainingUpdateBytes() const;
    int GetKeepAlivePeriod() const { return mKeepAlivePeriod; }

private:
    sRivloMessage NewMessage(std::initializer_list<UBYTE> bytes, bool reply, SLONG timeout, UBYTE retryLimit);
    UBYTE NextSequence();
    void PeriodicWork();
    void AgeAwaitingReplies();
    void GiveUp(const sRivloMessage& message);
    void OncePerSecond();
    void SendNextChannelName();
    void HandleConfirmation(const sRivloMessage& matched);
    void HandleDeviceStatus(const UBYTE* message);
    void HandleDiscoveryReply(const UBYTE* message);
    void ConfigureDevice(UBYTE slot, const UBYTE* reply);
    void LowerRetryLimits(UBYTE device, UBYTE command, int argumentIndex, int argument);

    cRivloLinkOwner* mOwner;
    const cRivloNameSource* mNameSource = nullptr;
    mutable std::recursive_mutex mQueueMutex;
    mutable std::recursive_mutex mLinkMutex;
    UBYTE mSequence = 0;
    std::deque<sRivloMessage> mQueue;
    std::list<sRivloMessage> mAwaiting;
    std::array<sRivloDevice, kSlots> mDevices{};
    std::array<std::array<UBYTE, 6>, 4> mRecentDiscoveries{};
    UBYTE mPendingRead = 0;
    bool mExpectingData = false;
    int mSecondCounter = 1;
    int mStatusCounter = 0;
    int mKeepAliveCounter = 2;
    int mKeepAlivePeriod = 2;
    int mChannelNameIndex = 0;

    // The update (link mutex).
    int mUpdateState = UPDATE_IDLE;
    UBYTE mUpdatingDevice = 0;
    SLONG mImageSize = 0;
    SLONG mRemaining = 0;
    SLONG mUpdateTimerMs = 0;
    const UBYTE* mImage = nullptr;
    ULONG mImageBase = 0;
};
