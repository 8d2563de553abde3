/*
 * Keeps one setting object per soft key and exchanges changes with the surface in both directions.
 * Local changes pass through StoreSetting and Replace into a queue of key indices, which
 * ActionTick empties by sending each key's current setting. Incoming messages go through
 * EntrypointMessage to the same Replace, but without queueing. One key number serves as index into
 * the settings and as offset of the parameter, with the LEDs following the switches. Signals are
 * emitted only when Replace reports a real change.
 */
#include "Oru-Core/Managers/UISoftControlManager.h"

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/SoftSettingFactory.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <algorithm>

namespace
{
// Names are copied with at most 63 characters.
constexpr size_t kMaximumSurfaceNameLength = 63;
} // namespace

// A null surface object name is taken as empty.
cUISoftControlManager::cUISoftControlManager(const char* name, const char* surfaceObjectName, UWORD switches,
                                             UWORD leds)
    : QObject(nullptr)
    , cNetObject(name, static_cast<UWORD>(switches + leds), true, false)
    , mSwitches(switches)
    , mLEDs(leds)
    , mSurfaceObjectName(std::string(surfaceObjectName ? surfaceObjectName : "").substr(0, kMaximumSurfaceNameLength))
{
    // Every slot gets an object before the links are made, because Replace and CopyOf dereference
    // the slot without a null test.
    mSettings.reserve(static_cast<size_t>(switches + leds));
    for (int key = 0; key < switches + leds; ++key)
    {
        mSettings.push_back(std::make_unique<cUnusedSoftSetting>());
    }
    // Lets the signals' UWORD argument travel through queued connections, as Qt needs when the
    // receiver lives in another thread.
    qRegisterMetaType<UWORD>("UWORD");
    // The surface's settings of a model of these keys.
    const sSoftControlManagerParameters::sKeyRuns surface = sSoftControlManagerParameters::KeyRuns(switches, leds);
    // With 10 switches, LED 2 is key 12 and its parameter is 0x1000 + 12 = 0x100C.
    for (UWORD key = 0; key < switches + leds; ++key)
    {
        AddParameterLink(mSurfaceObjectName.c_str(), surface.Setting(key), GetName(),
                         static_cast<UWORD>(kFirstParameter + key), true, false, true);
    }
}

cUISoftControlManager::~cUISoftControlManager()
{
    // Done while the settings and mutexes still exist, before the members are destroyed.
    Unregister();
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::GetSoftSwitchSetting(UWORD index) const
{
    if (index >= mSwitches)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mSwitches);
        return nullptr;
    }
    return CopyOf(index);
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::GetSoftLEDSetting(UWORD index) const
{
    if (index >= mLEDs)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mLEDs);
        return nullptr;
    }
    return CopyOf(static_cast<UWORD>(mSwitches + index));
}

std::unique_ptr<cSoftSetting> cUISoftControlManager::CopyOf(UWORD key) const
{
    // Cloning happens under the lock because Replace may destroy the stored object from another
    // thread.
    std::lock_guard<std::mutex> lock(mDataMutex);
    return mSettings[key]->Clone();
}

void cUISoftControlManager::SetSoftSwitchSetting(UWORD index, const cSoftSetting* setting)
{
    if (index >= mSwitches)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mSwitches);
        return;
    }
    // StoreSetting has released the data mutex by now, so a directly connected slot may call the
    // getters or setters without deadlock.
    if (StoreSetting(index, setting))
    {
        EmitChanged(index);
    }
}

void cUISoftControlManager::SetSoftLEDSetting(UWORD index, const cSoftSetting* setting)
{
    if (index >= mLEDs)
    {
        LOG_ERROR("Soft LED index %d greater than total number of soft switches %d", index, mLEDs);
        return;
    }
    if (StoreSetting(static_cast<UWORD>(mSwitches + index), setting))
    {
        EmitChanged(static_cast<UWORD>(mSwitches + index));
    }
}

// True means that the stored setting changed and the caller has to emit the signal; false covers
// both null and an equal setting.
bool cUISoftControlManager::StoreSetting(UWORD key, const cSoftSetting* setting)
{
    if (!setting)
    {
        LOG_ERROR("No soft key setting given for key %d; ignored", key);
        return false;
    }
    return Replace(key, *setting, true);
}

bool cUISoftControlManager::Replace(UWORD key, const cSoftSetting& setting, bool send)
{
    // Compared in the current form, in which every kept setting is; the copy is made before the data mutex is
    // taken.
    std::unique_ptr<cSoftSetting> copy = setting.Clone();
    std::lock_guard<std::mutex> lock(mDataMutex);
    // An equal setting ends here, with nothing queued and no signal, so a slot that writes the
    // same value back does not start a loop.
    if (*mSettings[key] == *copy)
    {
        return false;
    }
    mSettings[key] = std::move(copy);
    if (!send)
    {
        return true;
    }
    // Under the data mutex, so the tick sends the setting stored here or a later one (data, then send mutex).
    if (key < mSwitches)
    {
        // Each queue holds indices within its own group: with 10 switches, key 12 is queued as LED
        // 2, and ActionTick adds the 10 again.
        QueueForSending(mSwitchQueue, key);
    }
    else
    {
        QueueForSending(mLEDQueue, static_cast<UWORD>(key - mSwitches));
    }
    return true;
}

void cUISoftControlManager::QueueForSending(std::vector<UWORD>& queue, UWORD index)
{
    // The flag is set under the same mutex that ActionTick holds while it takes the queues and
    // clears the flag, so an entry cannot be left behind with the flag down.
    std::lock_guard<std::mutex> lock(mSendMutex);
    if (std::find(queue.begin(), queue.end(), index) == queue.end())
    {
        queue.push_back(index);
    }
    mPending.store(true);
}

void cUISoftControlManager::EmitChanged(UWORD key)
{
    if (key < mSwitches)
    {
        emit SwitchSettingChanged(key);
    }
    else
    {
        emit LEDSettingChanged(static_cast<UWORD>(key - mSwitches));
    }
}

void cUISoftControlManager::ActionTick()
{
    // Spares an idle tick the mutex.
    if (!mPending.load())
    {
        return;
    }
    std::vector<UWORD> switches;
    std::vector<UWORD> leds;
    {
        // If a setter holds the mutex, the flag stays set and the queues stay full, so a later
        // tick picks them up.
        std::unique_lock<std::mutex> lock(mSendMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            return;
        }
        // Swapping empties the queues and lets the sending run after the lock is released.
        // SendSetting takes the data mutex through CopyOf, and doing that with the send mutex held
        // would reverse the lock order and could deadlock with Replace.
        switches.swap(mSwitchQueue);
        leds.swap(mLEDQueue);
        mPending.store(false);
    }
    for (UWORD index : switches)
    {
        SendSetting(index);
    }
    for (UWORD index : leds)
    {
        SendSetting(static_cast<UWORD>(mSwitches + index));
    }
}

void cUISoftControlManager::SendSetting(UWORD key)
{
    // The setting is read now, not when it was queued, so the latest value goes out. Size and
    // contents come from the same copy and agree even if the key changes meanwhile; such a change
    // queues the key again for another tick.
    const std::unique_ptr<cSoftSetting> setting = CopyOf(key);
    cKivNetMessage& message =
        StartOwnChange(static_cast<UWORD>(kFirstParameter + key), setting->GetPackedSize());
    setting->PackMessage(&message);
    InformListeners(&message);
}

void cUISoftControlManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // The upper bound is exclusive: with 10 switches and 4 LEDs, 0x1000 to 0x100D are handled here
    // and anything else goes to the base class.
    if (method < kFirstParameter || method >= kFirstParameter + mSwitches + mLEDs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const auto key = static_cast<UWORD>(method - kFirstParameter);
    // The message is decoded before any state is touched, so one that cannot be read leaves the
    // stored setting unchanged and is not passed on.
    const std::unique_ptr<cSoftSetting> setting = cSoftSettingFactory::CreateSoftSettingFromMessage(message);
    if (!setting)
    {
        LOG_ERROR("Soft key setting for key %d ends early (%d bytes); ignored", key, message->GetLength());
        return;
    }
    // Kept, never queued: an incoming setting is not echoed.
    if (Replace(key, *setting, false))
    {
        EmitChanged(key);
    }
    // Runs even when the setting equalled the stored one; only the signal depends on a change.
    InformListeners(message);
}
