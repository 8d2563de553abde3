/*
 * Runs the link protocol from one periodic exchange. The Send methods build messages and append
 * them to the queue; SetupUSBMessageIfRequired does the tick's work when due, then hands the owner
 * either a pending read or the front of the queue. A sent message that expects a reply moves to
 * the awaiting list, where AgeAwaitingReplies lets it grow old and then queues it again or gives
 * it up. Code that needs both mutexes takes the link mutex first, then the queue mutex; the
 * reverse order could deadlock against the tick.
 */
#include "Common/Audio/IO/RivloDeviceManager.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// 25 ticks of kTickMs (40 ms) make 1000 ms; the status period of 12 ticks is 480 ms.
constexpr int kTicksPerSecond = 25;
constexpr int kStatusPeriodTicks = 12;
constexpr SLONG kDeviceSilenceMs = 4000;
// The 40 personal-monitor channels use entries 20 to 59 of the link outputs' patch table.
constexpr int kPersonalMonitorFirstEntry = 20;

// The channel strip (type, number) of a personal-monitor source, or false for none.
bool StripOfSource(UBYTE type, UBYTE number, UBYTE monoFX, UBYTE stereoFX, UBYTE* stripType, UBYTE* stripNumber)
{
    *stripNumber = number;
    // Source types come in pairs that share a strip type. Where the number is halved, two
    // neighbouring source numbers name one strip: type 9 with number 4 or 5 gives strip 2.
    switch (type)
    {
    case 3:
    case 4:
        *stripType = 1;
        return true;
    case 8:
    case 17:
        *stripType = 2;
        return true;
    case 9:
    case 18:
        *stripType = 3;
        *stripNumber = number / 2;
        return true;
    case 10:
    case 19:
        *stripType = 4;
        return true;
    case 11:
    case 20:
        *stripType = 5;
        *stripNumber = number / 2;
        return true;
    case 12:
    case 21:
        if (number == 2)
        {
            *stripType = 8;
            *stripNumber = 2;
        }
        else
        {
            *stripType = 9;
            *stripNumber = 0;
        }
        return true;
    case 13:
    case 22:
        *stripType = 10;
        return true;
    case 14:
    case 23:
        *stripType = 11;
        *stripNumber = number / 2;
        return true;
    case 25:
        // Mono sends are numbered first and stereo sends follow. With 4 mono and 2 stereo sends,
        // number 3 is mono strip 3, number 5 is stereo strip 1 and number 6 has no strip.
        if (number < monoFX)
        {
            *stripType = 6;
            return true;
        }
        if (number < monoFX + stereoFX)
        {
            *stripType = 7;
            *stripNumber = static_cast<UBYTE>(number - monoFX);
            return true;
        }
        return false;
    case 26:
        *stripType = 14;
        return true;
    case 29:
        *stripType = 15;
        return true;
    default:
        return false;
    }
}
} // namespace

cRivloDeviceManager::cRivloDeviceManager(cRivloLinkOwner* owner)
    : mOwner(owner)
{
}

void cRivloDeviceManager::SetNameSource(const cRivloNameSource* source)
{
    // The tick reads this pointer under the link mutex. A null source stops the channel names,
    // since PeriodicWork tests it before each one.
    std::lock_guard<std::recursive_mutex> lock(mLinkMutex);
    mNameSource = source;
}

UBYTE cRivloDeviceManager::NextSequence()
{
    const UBYTE sequence = mSequence;
    // Numbers run from 0 to 254 and start again at 0, so 255 is never handed out.
    mSequence = static_cast<UBYTE>(mSequence >= 254 ? 0 : mSequence + 1);
    return sequence;
}

sRivloMessage cRivloDeviceManager::NewMessage(std::initializer_list<UBYTE> bytes, bool reply, SLONG timeout,
                                              UBYTE retryLimit)
{
    sRivloMessage message;
    std::copy(bytes.begin(), bytes.end(), message.mData.begin());
    // The length is that of the listed bytes; a builder that fills in more bytes afterwards must
    // set the length itself.
    message.mLength = static_cast<UBYTE>(bytes.size());
    message.mReplyExpected = reply;
    message.mTimeout = timeout;
    message.mRetryLimit = retryLimit;
    return message;
}

void cRivloDeviceManager::AddMessageToQueue(const sRivloMessage& message, bool resend)
{
    (void)resend;
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    // A message that finds the queue full is dropped with a log entry; the caller gets no result
    // to test.
    if (mQueue.size() > kQueueLimit)
    {
        LOG_ERROR("mRivloMessageQueue is full with %d elements.", static_cast<int>(kQueueLimit));
        return;
    }
    mQueue.push_back(message);
}

void cRivloDeviceManager::SendSoftReset(UBYTE device)
{
    // The first byte counts the bytes that follow it: 4 here, in a message of 5.
    AddMessageToQueue(NewMessage({4, device, NextSequence(), RIVLO_SOFT_RESET, 0}, true, 250, 7));
}

void cRivloDeviceManager::SendDiscovery()
{
    // Not resent when unanswered, because OncePerSecond queues a new discovery anyway while no
    // update runs.
    AddMessageToQueue(NewMessage({3, sRivloMessage::kAllDevices, NextSequence(), RIVLO_DISCOVERY}, true, 250, 0));
}

void cRivloDeviceManager::SendDevicePoke()
{
    AddMessageToQueue(NewMessage({3, sRivloMessage::kAllDevices, NextSequence(), RIVLO_DEVICE_POKE}, true, 250, 0));
}

void cRivloDeviceManager::SendGetDeviceStatus(UBYTE device)
{
    AddMessageToQueue(NewMessage({3, device, NextSequence(), RIVLO_GET_DEVICE_STATUS}, true, 250, 0));
}

void cRivloDeviceManager::LowerRetryLimits(UBYTE device, UBYTE command, int argumentIndex, int argument)
{
    // The caller must hold the link mutex. A negative argumentIndex matches any argument. The
    // entry stays listed until it expires: with no resend so far it is then given up (0 equals 0),
    // but one already resent twice is dropped silently, as 2 is above the limit of 0.
    for (sRivloMessage& entry : mAwaiting)
    {
        if (entry.Command() == command && (device == sRivloMessage::kAllDevices || entry.Device() == device) &&
            (argumentIndex < 0 || entry.mData[static_cast<size_t>(argumentIndex)] == argument))
        {
            entry.mRetryLimit = 0;
        }
    }
}

void cRivloDeviceManager::SendSetDeviceConfig(UBYTE device, UBYTE parameter, UBYTE value)
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    std::lock_guard<std::recursive_mutex> queue(mQueueMutex);
    // An earlier value of the same parameter still awaiting its answer is not resent.
    LowerRetryLimits(device, RIVLO_SET_DEVICE_CONFIG, 4, parameter);
    AddMessageToQueue(NewMessage({5, device, NextSequence(), RIVLO_SET_DEVICE_CONFIG, parameter, value}, true, 250, 7));
}

void cRivloDeviceManager::SendMicPreSettings(UBYTE block)
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    std::lock_guard<std::recursive_mutex> queue(mQueueMutex);
    sRivloMessage message = NewMessage({20, sRivloMessage::kAllDevices, NextSequence(), RIVLO_MIC_PRE_SETTINGS, block},
                                       true, 100, 7);
    // Words go in from the highest input down, high byte first. For block 1, input 15 fills bytes
    // 5 and 6 and input 8 fills bytes 19 and 20.
    for (int k = 0; k < 8; ++k)
    {
        const UWORD word = mOwner->GetPreampWord(static_cast<UBYTE>(8 * block + 7 - k));
        message.mData[static_cast<size_t>(5 + 2 * k)] = static_cast<UBYTE>(word >> 8);
        message.mData[static_cast<size_t>(6 + 2 * k)] = static_cast<UBYTE>(word);
    }
    message.mLength = 21;
    // A block still queued takes the new words in place, keeping its own sequence number.
    bool replaced = false;
    for (sRivloMessage& queued : mQueue)
    {
        if (queued.Command() == RIVLO_MIC_PRE_SETTINGS && queued.mData[4] == block)
        {
            const UBYTE sequence = queued.Sequence();
            queued = message;
            queued.mData[2] = sequence;
            replaced = true;
        }
    }
    if (replaced)
    {
        // Takes back the sequence number drawn for this message, which the replaced entry did not
        // use. Stepping back from 0 gives 254, the reverse of NextSequence.
        mSequence = static_cast<UBYTE>(mSequence == 0 ? 254 : mSequence - 1);
        return;
    }
    LowerRetryLimits(sRivloMessage::kAllDevices, RIVLO_MIC_PRE_SETTINGS, 4, block);
    AddMessageToQueue(message);
}

void cRivloDeviceManager::SendChannelName(UBYTE index, const UBYTE* name, bool stereoLinked, UBYTE sourceType,
                                          UBYTE sourceNumber)
{
    sRivloMessage message =
        NewMessage({15, sRivloMessage::kAllDevices, NextSequence(), RIVLO_CHANNEL_NAMES, index}, true, 250, 0);
    // Copies exactly 8 bytes whatever they hold, so the caller must supply a full 8-byte,
    // zero-filled buffer and not a shorter string.
    memcpy(message.mData.data() + 5, name, 8);
    message.mData[13] = stereoLinked ? 1 : 0;
    message.mData[14] = sourceType;
    message.mData[15] = sourceNumber;
    message.mLength = 16;
    AddMessageToQueue(message);
}

void cRivloDeviceManager::SendAssignID(const UBYTE* mac, UBYTE id)
{
    sRivloMessage message =
        NewMessage({10, sRivloMessage::kAllDevices, NextSequence(), RIVLO_ASSIGN_ID}, true, 1000, 7);
    // The message is addressed to all devices; the MAC in bytes 4 to 9 singles out the one meant,
    // and byte 10 carries its new id.
    memcpy(message.mData.data() + 4, mac, 6);
    message.mData[10] = id;
    message.mLength = 11;
    AddMessageToQueue(message);
}

void cRivloDeviceManager::SendKeepAlive()
{
    // The length stays 1, so bytes 2 and 3 lie beyond it. No reply is expected, so the message
    // never enters the awaiting list and its time-out and retry limit have no effect.
    sRivloMessage message = NewMessage({0x00}, false, 250, 7);
    message.mData[2] = sRivloMessage::kNoSequence;
    message.mData[3] = RIVLO_KEEP_ALIVE;
    AddMessageToQueue(message);
}

bool cRivloDeviceManager::SetupUSBMessageIfRequired(bool due)
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    std::lock_guard<std::recursive_mutex> queue(mQueueMutex);
    if (due)
    {
        PeriodicWork();
    }
    // Update data is fed in only while both lists hold at most two messages, which leaves room for
    // the other traffic and keeps the image from flooding the queue.
    if (mAwaiting.size() <= 2 && mUpdateState != UPDATE_IDLE && mQueue.size() <= 2 && mRemaining != 0)
    {
        SendNextUpdateData();
    }
    // A pending read goes ahead of the queue and uses up this exchange. For 10 bytes the request
    // starts with 0x8A and is 11 bytes long.
    if (mPendingRead != 0)
    {
        sRivloMessage request;
        request.mData[0] = static_cast<UBYTE>(0x80 + mPendingRead);
        request.mLength = static_cast<UBYTE>(mPendingRead + 1);
        mPendingRead = 0;
        mExpectingData = true;
        mOwner->SendRivloMessage(request);
        return true;
    }
    if (mQueue.empty())
    {
        return false;
    }
    // Copied, not referenced, because pop_front destroys the element.
    const sRivloMessage front = mQueue.front();
    mQueue.pop_front();
    mOwner->SendRivloMessage(front);
    if (front.mReplyExpected)
    {
        if (mAwaiting.size() > kQueueLimit)
        {
            LOG_ERROR("mRivloMessagesAwaitingReply is full with %d elements.", static_cast<int>(kQueueLimit));
        }
        else
        {
            mAwaiting.push_back(front);
            // Age counts from the moment of sending, so time spent in the queue does not use up
            // the time-out.
            mAwaiting.back().mAge = 0;
        }
    }
    return true;
}

void cRivloDeviceManager::PeriodicWork()
{
    if (mUpdateState != UPDATE_IDLE)
    {
        // The limit of 80000 ms is passed on the 2001st tick counted; the device being updated is
        // then removed.
        mUpdateTimerMs += kTickMs;
        if (mUpdateTimerMs > kUpdateTimeLimitMs)
        {
            RemoveDevice(mUpdatingDevice);
        }
    }
    AgeAwaitingReplies();
    // The counter starts at 1, so the first round comes after 24 ticks and later ones after 25.
    if (++mSecondCounter >= kTicksPerSecond)
    {
        mSecondCounter = 0;
        OncePerSecond();
    }
    if (!mOwner->IsPortUp(1))
    {
        RemoveDevice(0);
        RemoveDevice(1);
    }
    if (!mOwner->IsPortUp(2))
    {
        RemoveDevice(2);
        RemoveDevice(3);
    }
    if (++mStatusCounter >= kStatusPeriodTicks)
    {
        mStatusCounter = 0;
        for (UBYTE slot = 0; slot < kSlots; ++slot)
        {
            // A device in the middle of its update (status 1) is not polled.
            if (mDevices[slot].mPresent && mDevices[slot].mUpdateStatus != 1)
            {
                SendGetDeviceStatus(slot);
            }
        }
        mOwner->RequestLocalStatus();
    }
    if (mUpdateState == UPDATE_IDLE && mNameSource)
    {
        SendNextChannelName();
    }
    // Counter and period both start at 2, so the first tick already sends a keep-alive; with that
    // period the next ones follow every second tick, 80 ms apart.
    if (++mKeepAliveCounter >= mKeepAlivePeriod)
    {
        SendKeepAlive();
        mKeepAliveCounter = 0;
    }
}

void cRivloDeviceManager::AgeAwaitingReplies()
{
    // Expired entries leave the list first; a failed update during the walk then only removes what remains.
    std::vector<sRivloMessage> expired;
    for (auto it = mAwaiting.begin(); it != mAwaiting.end();)
    {
        // Age grows in steps of 40 ms, so a time-out of 250 is reached at 280 and the entry
        // expires on the eighth pass.
        if (it->mAge < it->mTimeout)
        {
            it->mAge += kTickMs;
            ++it;
            continue;
        }
        expired.push_back(*it);
        it = mAwaiting.erase(it);
    }
    for (sRivloMessage& entry : expired)
    {
        const UBYTE command = entry.Command();
        const bool updateMessage = command == RIVLO_ENTER_UPDATE_MODE || command == RIVLO_UPDATE_DATA ||
                                   command == RIVLO_ENTER_UPDATE_MODE_48K;
        if (updateMessage && entry.mRetryLimit == 0xFF)
        {
            continue; // removed by a failed update earlier in this walk
        }
        // There are three outcomes: below the limit the message is resent, at the limit it is
        // given up, and above it, after LowerRetryLimits, it just disappears.
        if (entry.mRetries < entry.mRetryLimit)
        {
            ++entry.mRetries;
            // The copy keeps its sequence number and retry count and returns to the awaiting list
            // once it is sent again.
            AddMessageToQueue(entry, true);
        }
        else if (entry.mRetries == entry.mRetryLimit)
        {
            GiveUp(entry);
            // This also holds when no update was running; the marking touches update messages
            // alone, so other expired messages still get their retries.
            if (mUpdateState == UPDATE_IDLE)
            {
                // The update failed: the other update messages of this walk are gone with it.
                for (sRivloMessage& other : expired)
                {
                    const UBYTE c = other.Command();
                    if (&other != &entry && (c == RIVLO_ENTER_UPDATE_MODE || c == RIVLO_UPDATE_DATA ||
                                             c == RIVLO_ENTER_UPDATE_MODE_48K))
                    {
                        other.mRetryLimit = 0xFF;
                    }
                }
            }
        }
    }
}

void cRivloDeviceManager::OncePerSecond()
{
    if (mUpdateState == UPDATE_IDLE)
    {
        SendDiscovery();
    }
    SendDevicePoke();
    // Runs from the last row down so that each row is copied before it is overwritten. Row 0 is
    // then cleared for the new second, and the oldest row drops out.
    for (size_t row = mRecentDiscoveries.size() - 1; row > 0; --row)
    {
        mRecentDiscoveries[row] = mRecentDiscoveries[row - 1];
    }
    mRecentDiscoveries[0].fill(0);
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        sRivloDevice& device = mDevices[slot];
        if (!device.mPresent)
        {
            continue;
        }
        // A device whose age is not reset passes at 0, 1000, 2000 and 3000 and is removed on the
        // fifth check.
        if (device.mAge >= kDeviceSilenceMs)
        {
            RemoveDevice(slot);
        }
        else
        {
            device.mAge += 1000;
        }
    }
}

void cRivloDeviceManager::SendNextChannelName()
{
    const int index = mChannelNameIndex;
    // One name goes out per call, so a full round of 40 channels takes 40 ticks, or 1.6 seconds.
    mChannelNameIndex = (mChannelNameIndex + 1) % kPersonalMonitorChannels;
    UBYTE type = 0;
    UBYTE number = 0;
    mNameSource->GetLinkOutputSource(kPersonalMonitorFirstEntry + index, &type, &number);
    UBYTE name[8] = {};
    UBYTE stripType = 0;
    UBYTE stripNumber = 0;
    // A source without a strip, or a strip without a name, still sends a message, with eight zero
    // bytes that blank the name.
    if (StripOfSource(type, number, mNameSource->GetMonoFXSends(), mNameSource->GetStereoFXSends(), &stripType,
                      &stripNumber))
    {
        if (const char* text = mNameSource->GetStripName(stripType, stripNumber))
        {
            // At most eight characters, zero-filled; no terminator when all eight are used.
            for (size_t k = 0; k < sizeof name && text[k] != '\0'; ++k)
            {
                name[k] = static_cast<UBYTE>(text[k]);
            }
        }
    }
    // Each byte covers 16 channels with one bit per pair. Channel 37 reads byte 2, bit 2 (37 % 16
    // = 5, halved to 2), which it shares with channel 36.
    const UBYTE links = mOwner->GetStereoLinkByte(index / 16);
    const bool stereo = (links >> ((index % 16) / 2)) & 1;
    SendChannelName(static_cast<UBYTE>(index), name, stereo, type, number);
}

bool cRivloDeviceManager::IsDevicePresent(UBYTE slot) const
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    return slot < kSlots && mDevices[slot].mPresent;
}

sRivloDevice cRivloDeviceManager::GetDevice(UBYTE slot) const
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    // Returns a copy, so the caller can use it after the lock is released. A slot out of range
    // gives a default device, which is not present.
    return slot < kSlots ? mDevices[slot] : sRivloDevice();
}

size_t cRivloDeviceManager::QueuedMessages() const
{
    // The queue has its own mutex; the awaiting list and the update state below are read under the
    // link mutex.
    std::lock_guard<std::recursive_mutex> queue(mQueueMutex);
    return mQueue.size();
}

size_t cRivloDeviceManager::AwaitingReply() const
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    return mAwaiting.size();
}

int cRivloDeviceManager::GetUpdateState() const
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    return mUpdateState;
}

SLONG cRivloDeviceManager::GetRemainingUpdateBytes() const
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    return mRemaining;
}
