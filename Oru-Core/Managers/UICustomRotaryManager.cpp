/*
 * Keeps one setting per rotary and moves it both ways between the screens and the network. A
 * change from a screen is stored, flagged and signalled at once, and ActionTick later sends
 * whatever is then stored, so several quick changes go out as one message. A message from the
 * network is decoded, stored and signalled without setting a send flag. mDataMutex guards the
 * settings and mSendMutex the flags; where both are held, mDataMutex is taken first.
 */
#include "Oru-Core/Managers/UICustomRotaryManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QCoreApplication>

namespace
{
constexpr UWORD kFirstParameter = 0x1000;
constexpr UWORD kBankSwitcherFirstParameter = 0x100E;
} // namespace

cUICustomRotaryManager::cUICustomRotaryManager(const char* name)
    : QObject(nullptr)
    , cNetObject(name, NUMBER_OF_CUSTOM_ROTARIES, true, false)
{
    qRegisterMetaType<eCustomRotaryId>("eCustomRotaryId");
    qRegisterMetaType<sCustomRotarySetting>("sCustomRotarySetting");
    for (UWORD id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        AddParameterLink(kBankSwitcherName, static_cast<UWORD>(kBankSwitcherFirstParameter + id), GetName(),
                         static_cast<UWORD>(kFirstParameter + id), true, false, true);
    }
}

cUICustomRotaryManager::~cUICustomRotaryManager()
{
    Unregister();
}

QString cUICustomRotaryManager::GetModeName(eCustomRotaryMode mode)
{
    switch (mode)
    {
    case CUSTOM_ROTARY_UNUSED:
        return QCoreApplication::translate("Custom Rotary Modes", "Unused");
    case CUSTOM_ROTARY_DIRECT_OUT:
        return QCoreApplication::translate("Custom Rotary Modes", "Direct Out");
    case CUSTOM_ROTARY_SEND_LEVEL:
        return QCoreApplication::translate("Custom Rotary Modes", "Send Level");
    case CUSTOM_ROTARY_HPF_FREQUENCY:
        return QCoreApplication::translate("Custom Rotary Modes", "HPF Frequency");
    case CUSTOM_ROTARY_COMPRESSOR_THRESHOLD:
        return QCoreApplication::translate("Custom Rotary Modes", "Compressor Threshold");
    // Mode 5 is within the valid range but has no name here, so it gives the empty text.
    default:
        return QString();
    }
}

bool cUICustomRotaryManager::IsKnownId(int id)
{
    if (id == CUSTOM_ROTARY_1 || id == CUSTOM_ROTARY_2)
    {
        return true;
    }
    LOG_ERROR("Unknown Custom Rotary ID %d", id);
    return false;
}

sCustomRotarySetting cUICustomRotaryManager::GetCustomRotarySetting(eCustomRotaryId id) const
{
    if (!IsKnownId(id))
    {
        return sCustomRotarySetting();
    }
    std::lock_guard<std::mutex> lock(mDataMutex);
    return mSettings[id];
}

void cUICustomRotaryManager::SetCustomRotarySetting(eCustomRotaryId id, const sCustomRotarySetting& setting)
{
    if (!IsKnownId(id))
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        // Equality ignores the send channel outside send-level mode, so a call that alters just
        // that channel on a Direct Out rotary ends here and is not stored.
        if (setting == mSettings[id])
        {
            return;
        }
        mSettings[id] = setting;
        SignalChangesToNetwork(id);
    }
    // Emitted after the lock is released, because a directly connected slot that calls
    // GetCustomRotarySetting would otherwise block on the mutex its own thread holds.
    emit CustomRotarySetingChanged(id, setting);
}

// Flags the rotary for the next tick without touching its setting, so it can also be used to send
// an unchanged value again.
void cUICustomRotaryManager::SignalChangesToNetwork(eCustomRotaryId id)
{
    if (!IsKnownId(id))
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mSendMutex);
    mSend[id] = true;
    mPending.store(true);
}

void cUICustomRotaryManager::ActionTick()
{
    if (!mPending.load())
    {
        return;
    }
    // The flags are copied out because sending takes mDataMutex; doing that with mSendMutex held
    // would reverse the lock order of SetCustomRotarySetting and could deadlock.
    bool send[NUMBER_OF_CUSTOM_ROTARIES] = {};
    {
        std::unique_lock<std::mutex> lock(mSendMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            // The flags and mPending stay set, so the next tick tries again.
            return;
        }
        for (int id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
        {
            send[id] = mSend[id];
            mSend[id] = false;
        }
        // Cleared under the mutex that guards the flags, so a change flagged afterwards sets it
        // again and is not lost.
        mPending.store(false);
    }
    for (int id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        if (send[id])
        {
            SendCustomRotarySettingMessage(static_cast<eCustomRotaryId>(id));
        }
    }
}

void cUICustomRotaryManager::SendCustomRotarySettingMessage(eCustomRotaryId id)
{
    sCustomRotarySetting setting;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        setting = mSettings[id];
    }
    if (setting.mMode >= NUMBER_OF_CUSTOM_ROTARY_MODES)
    {
        LOG_ERROR("Unknown Custom Rotary Mode %d", setting.mMode);
        return;
    }
    const bool sendLevel = setting.mMode == CUSTOM_ROTARY_SEND_LEVEL;
    // Rotary index 1 in send-level mode sends three bytes on 0x1001: 2, the strip type and the
    // strip number.
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kFirstParameter + id), sendLevel ? 3 : 1);
    message.SetUBYTE(setting.mMode, 0);
    if (sendLevel)
    {
        message.SetUBYTE(setting.mSendChannel.mType, 1);
        message.SetUBYTE(setting.mSendChannel.mNumber, 2);
    }
    InformListeners(&message);
}

void cUICustomRotaryManager::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod >= kFirstParameter && message->mMethod < kFirstParameter + NUMBER_OF_CUSTOM_ROTARIES)
    {
        NewCustomRotarySettingMessage(message, static_cast<eCustomRotaryId>(message->mMethod - kFirstParameter));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUICustomRotaryManager::NewCustomRotarySettingMessage(cKivNetMessage* message, eCustomRotaryId id)
{
    cStatusReader reader(*message);
    sCustomRotarySetting setting;
    setting.mMode = static_cast<eCustomRotaryMode>(reader.Byte());
    if (setting.mMode == CUSTOM_ROTARY_SEND_LEVEL)
    {
        setting.mSendChannel.mType = static_cast<eChannelStripType>(reader.Byte());
        setting.mSendChannel.mNumber = reader.Byte();
    }
    else if (setting.mMode >= NUMBER_OF_CUSTOM_ROTARY_MODES)
    {
        LOG_ERROR("Unknown Custom Rotary Mode %d", setting.mMode);
    }
    // One check after the reads covers both the one-byte and the three-byte form, before anything
    // is stored.
    if (!reader.Ok())
    {
        LOG_ERROR("Custom rotary setting of %d bytes too short for mode %d; ignored", message->GetLength(),
                  setting.mMode);
        return;
    }
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        changed = setting != mSettings[id];
        // Outside send-level mode the message carries no channel, so the stored one returns to the
        // default key.
        mSettings[id] = setting;
    }
    if (changed)
    {
        emit CustomRotarySetingChanged(id, setting);
    }
    InformListeners(message);
}
