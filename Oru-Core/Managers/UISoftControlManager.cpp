#include "Oru-Core/Managers/UISoftControlManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <algorithm>

namespace
{
// The surface object's first setting parameter: after its recall flag and the N + M key states.
constexpr UWORD kSurfaceFirstState = 0x1001;
// Names are copied with at most 63 characters.
constexpr size_t kMaximumSurfaceNameLength = 63;
// An unassigned key: the function byte 0 and nothing after it.
const QByteArray kUnusedSetting(1, '\0');

// A copy with bytes of its own. Settings cross between the screens' thread and the dispatch thread; a shared
// buffer would be freed by whichever thread drops it last, through reference counts the thread checker does not
// see inside Qt, so no buffer is shared across the data mutex.
QByteArray OwnCopy(const QByteArray& setting)
{
    return QByteArray(setting.constData(), setting.size());
}
} // namespace

cUISoftControlManager::cUISoftControlManager(const char* name, const char* surfaceObjectName, UWORD switches,
                                             UWORD leds)
    : QObject(nullptr)
    , cNetObject(name, static_cast<UWORD>(switches + leds), true, false)
    , mSwitches(switches)
    , mLEDs(leds)
    , mSurfaceObjectName(std::string(surfaceObjectName ? surfaceObjectName : "").substr(0, kMaximumSurfaceNameLength))
    , mSettings(static_cast<size_t>(switches + leds), kUnusedSetting)
{
    qRegisterMetaType<UWORD>("UWORD");
    const UWORD firstSurfaceSetting = static_cast<UWORD>(kSurfaceFirstState + switches + leds);
    for (UWORD key = 0; key < switches + leds; ++key)
    {
        AddParameterLink(mSurfaceObjectName.c_str(), static_cast<UWORD>(firstSurfaceSetting + key), GetName(),
                         static_cast<UWORD>(kFirstParameter + key), true, false, true);
    }
}

cUISoftControlManager::~cUISoftControlManager()
{
    Unregister();
}

QByteArray cUISoftControlManager::GetSoftSwitchSetting(UWORD index) const
{
    if (index >= mSwitches)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mSwitches);
        return QByteArray();
    }
    std::lock_guard<std::mutex> lock(mDataMutex);
    return OwnCopy(mSettings[index]);
}

QByteArray cUISoftControlManager::GetSoftLEDSetting(UWORD index) const
{
    if (index >= mLEDs)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mLEDs);
        return QByteArray();
    }
    std::lock_guard<std::mutex> lock(mDataMutex);
    return OwnCopy(mSettings[mSwitches + index]);
}

void cUISoftControlManager::SetSoftSwitchSetting(UWORD index, const QByteArray& setting)
{
    if (index >= mSwitches)
    {
        LOG_ERROR("Soft switch index %d greater than total number of soft switches %d", index, mSwitches);
        return;
    }
    if (StoreSetting(index, setting))
    {
        EmitChanged(index);
    }
}

void cUISoftControlManager::SetSoftLEDSetting(UWORD index, const QByteArray& setting)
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

bool cUISoftControlManager::StoreSetting(UWORD key, const QByteArray& setting)
{
    if (setting.isEmpty())
    {
        LOG_ERROR("Soft key setting without its function byte for key %d; ignored", key);
        return false;
    }
    std::lock_guard<std::mutex> lock(mDataMutex);
    if (mSettings[key] == setting)
    {
        return false;
    }
    mSettings[key] = OwnCopy(setting);
    if (key < mSwitches)
    {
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
    if (!mPending.load())
    {
        return;
    }
    std::vector<UWORD> switches;
    std::vector<UWORD> leds;
    {
        std::unique_lock<std::mutex> lock(mSendMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            return;
        }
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
    QByteArray setting;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        setting = OwnCopy(mSettings[key]);
    }
    cKivNetMessage& message =
        StartOwnChange(static_cast<UWORD>(kFirstParameter + key), static_cast<UWORD>(setting.size()));
    for (int i = 0; i < setting.size(); ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(setting.at(i)), i);
    }
    InformListeners(&message);
}

void cUISoftControlManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < kFirstParameter || method >= kFirstParameter + mSwitches + mLEDs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    const auto key = static_cast<UWORD>(method - kFirstParameter);
    const QByteArray setting(reinterpret_cast<const char*>(message->GetDataPointer()), message->GetLength());
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        changed = mSettings[key] != setting;
        if (changed)
        {
            mSettings[key] = setting;
        }
    }
    if (changed)
    {
        EmitChanged(key);
    }
    InformListeners(message);
}
