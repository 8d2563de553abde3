#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/LogRoutines.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// A copy with storage of its own: values cross between the screens' thread and the dispatch thread, and a shared
// buffer would be freed by whichever thread drops it last, through reference counts the thread checker does not
// see inside Qt; so no stored value shares its buffer with a caller.
inline QString OwnCopy(const QString& text)
{
    return QString(text.constData(), text.size());
}
template <typename T> T OwnCopy(const T& value)
{
    return value;
}

// A table slot of the name and colour manager: its row (-1 for a key without table) and its place in the row.
struct sNameColourSlot
{
    int mRow = -1;
    int mSlot = 0;
    bool Valid() const { return mRow >= 0; }
};

// One side of the screens' name and colour manager: the names, or the colours. It holds the values of every
// table slot, the listeners registered per slot and the key lists of a change: the keys whose listeners must be
// told (while tracking), the keys to send (while sending) and the keys waiting for the next tick.
//
// Locks, in the order they are taken: the change mutex (a whole change, held by the caller), then the pending
// mutex (moving keys for the tick, released again; the tick only ever tries it) or the listener mutex (listener
// lists and event keys); the value mutex is innermost and held only to read or write one value, so reads never
// wait for a change and may come from any thread.
template <typename TValue, typename TListener>
class cNameColourSide
{
public:
    using sSlot = sNameColourSlot;
    struct sEvent
    {
        TListener* mListener;
        eChannelStripType mType;
        UBYTE mNumber;
        TValue mValue;
    };
    using tSlotOf = std::function<sSlot(const sChannelStripKey&)>;
    using tCurrent = std::function<TValue(const sChannelStripKey&)>;
    using tTell = void (TListener::*)(sChannelStripKey, TValue);

    cNameColourSide(const std::vector<int>& rowSizes, const TValue& initial, const char* notTrackingText, tTell tell)
        : mNotTrackingText(notTrackingText)
        , mTell(tell)
    {
        for (int size : rowSizes)
        {
            mValues.emplace_back(static_cast<size_t>(size), initial);
            mListeners.emplace_back(static_cast<size_t>(size));
        }
    }

    std::mutex& ChangeMutex() { return mChangeMutex; }

    TValue Read(const sSlot& slot) const
    {
        std::lock_guard<std::mutex> lock(mValueMutex);
        return OwnCopy(mValues[slot.mRow][slot.mSlot]);
    }

    // Under the change mutex: a change begins, whose keys are told and, for a local change, sent.
    void Begin(bool send)
    {
        mTracking = true;
        mSending = mSending || send;
    }
    // Under the change mutex: stores a value that differs from the stored one and records its key.
    void Store(const sSlot& slot, const sChannelStripKey& key, const TValue& value)
    {
        {
            std::lock_guard<std::mutex> lock(mValueMutex);
            TValue& stored = mValues[slot.mRow][slot.mSlot];
            if (stored == value)
            {
                return;
            }
            stored = OwnCopy(value);
        }
        if (mTracking)
        {
            std::lock_guard<std::mutex> lock(mListenerMutex);
            AppendOnce(mEventKeys, key);
        }
        if (mSending)
        {
            AppendOnce(mSendKeys, key);
        }
    }
    // Under the change mutex: the keys to send wait for the next tick.
    void MoveSendsToPending()
    {
        {
            std::lock_guard<std::mutex> lock(mPendingMutex);
            mPending.insert(mPending.end(), mSendKeys.begin(), mSendKeys.end());
            mPendingFlag.store(true);
        }
        mSendKeys.clear();
        mSending = false;
    }
    // Under the change mutex: one event per listener of each recorded key, with the key's current value; keys
    // that follow a recorded one (the right input of a linked pair) are told too. Ends the tracking.
    std::vector<sEvent> CreateEvents(const tSlotOf& slotOf, const tCurrent& current,
                                     const std::function<bool(sChannelStripKey&)>& follower)
    {
        std::vector<sEvent> events;
        std::lock_guard<std::mutex> lock(mListenerMutex);
        if (!mTracking)
        {
            LOG_ERROR("%s", mNotTrackingText);
        }
        for (size_t i = 0; i < mEventKeys.size(); ++i)
        {
            const sChannelStripKey key = mEventKeys[i];
            sChannelStripKey next = key;
            if (follower(next))
            {
                AppendOnce(mEventKeys, next);
            }
            const sSlot slot = slotOf(key);
            if (!slot.Valid())
            {
                continue;
            }
            const TValue value = current(key);
            for (TListener* listener : mListeners[slot.mRow][slot.mSlot])
            {
                events.push_back({listener, key.mType, key.mNumber, value});
            }
        }
        mEventKeys.clear();
        mTracking = false;
        return events;
    }
    // With no mutex held.
    void Tell(const std::vector<sEvent>& events) const
    {
        for (const sEvent& event : events)
        {
            (event.mListener->*mTell)(sChannelStripKey{event.mType, event.mNumber}, event.mValue);
        }
    }

    void AddListener(const sSlot& slot, TListener* listener)
    {
        std::lock_guard<std::mutex> lock(mListenerMutex);
        AppendOnce(mListeners[slot.mRow][slot.mSlot], listener);
    }
    void RemoveListener(const sSlot& slot, TListener* listener)
    {
        std::lock_guard<std::mutex> lock(mListenerMutex);
        std::vector<TListener*>& list = mListeners[slot.mRow][slot.mSlot];
        const auto found = std::find(list.begin(), list.end(), listener);
        if (found != list.end())
        {
            list.erase(found);
        }
    }

    // On the tick: when keys wait and the pending mutex is free, sends each in turn; otherwise the next tick
    // tries again.
    void SendPending(const std::function<void(const sChannelStripKey&)>& send)
    {
        if (!mPendingFlag.load())
        {
            return;
        }
        std::unique_lock<std::mutex> lock(mPendingMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            return;
        }
        mPendingFlag.store(false);
        while (!mPending.empty())
        {
            const sChannelStripKey key = mPending.front();
            mPending.pop_front();
            send(key);
        }
    }

private:
    template <typename T> static void AppendOnce(std::vector<T>& list, const T& item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end())
        {
            list.push_back(item);
        }
    }

    const char* mNotTrackingText;
    tTell mTell;
    std::vector<std::vector<TValue>> mValues;
    std::vector<std::vector<std::vector<TListener*>>> mListeners;

    mutable std::mutex mValueMutex;
    std::mutex mChangeMutex;
    std::mutex mListenerMutex;
    std::mutex mPendingMutex;

    bool mTracking = false;
    bool mSending = false;
    std::vector<sChannelStripKey> mEventKeys;
    std::vector<sChannelStripKey> mSendKeys;
    std::deque<sChannelStripKey> mPending;
    std::atomic<bool> mPendingFlag{false};
};
