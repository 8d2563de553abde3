#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"

#include <QMetaType>
#include <QObject>

#include <atomic>
#include <mutex>

enum eCustomRotaryId : int
{
    CUSTOM_ROTARY_1 = 0,
    CUSTOM_ROTARY_2 = 1,
    NUMBER_OF_CUSTOM_ROTARIES = 2,
};

enum eCustomRotaryMode : UBYTE
{
    CUSTOM_ROTARY_UNUSED = 0,
    CUSTOM_ROTARY_DIRECT_OUT = 1,
    CUSTOM_ROTARY_SEND_LEVEL = 2,
    CUSTOM_ROTARY_HPF_FREQUENCY = 3,
    CUSTOM_ROTARY_COMPRESSOR_THRESHOLD = 4,
    CUSTOM_ROTARY_MODE_5 = 5,
    NUMBER_OF_CUSTOM_ROTARY_MODES = 6,
};

// What one custom rotary does; the send channel counts only for a send level.
struct sCustomRotarySetting
{
    eCustomRotaryMode mMode = CUSTOM_ROTARY_DIRECT_OUT;
    sChannelStripKey mSendChannel;

    bool operator==(const sCustomRotarySetting& other) const
    {
        return mMode == other.mMode && (mMode != CUSTOM_ROTARY_SEND_LEVEL || mSendChannel == other.mSendChannel);
    }
    bool operator!=(const sCustomRotarySetting& other) const { return !(*this == other); }
};

// The screens' copy of the two custom rotary settings, "UI Custom Rotary Manager", kept in step with the
// surface's "Bank Switcher Manager" (its 0x100E and 0x100F with our 0x1000 and 0x1001). A setting travels as
// the mode byte, followed in send-level mode by the strip type and number of the send channel. Changes from the
// screens go out on the next tick (send mutex by try-lock only); incoming settings are never echoed.
class cUICustomRotaryManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Custom Rotary Manager";
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";

    explicit cUICustomRotaryManager(const char* name = kObjectName);
    ~cUICustomRotaryManager() override;

    sCustomRotarySetting GetCustomRotarySetting(eCustomRotaryId id) const;
    void SetCustomRotarySetting(eCustomRotaryId id, const sCustomRotarySetting& setting);
    void SignalChangesToNetwork(eCustomRotaryId id);

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

    // The translated name of a mode as the setup page shows it (context "Custom Rotary Modes").
    static QString GetModeName(eCustomRotaryMode mode);

signals:
    void CustomRotarySetingChanged(eCustomRotaryId CustomID, sCustomRotarySetting Setting);

private:
    static bool IsKnownId(int id);
    void NewCustomRotarySettingMessage(cKivNetMessage* message, eCustomRotaryId id);
    void SendCustomRotarySettingMessage(eCustomRotaryId id);

    mutable std::mutex mDataMutex;
    std::mutex mSendMutex;
    sCustomRotarySetting mSettings[NUMBER_OF_CUSTOM_ROTARIES];
    bool mSend[NUMBER_OF_CUSTOM_ROTARIES] = {};
    std::atomic<bool> mPending{false};
};

Q_DECLARE_METATYPE(eCustomRotaryId)
Q_DECLARE_METATYPE(sCustomRotarySetting)
