#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Mixers/MardoChannelType.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cFXMixerDriver;
class cFXSendMixerDriver;
class cMixMixer;
class cMixer;
class cMonitorManagerDriver;

// Tap points of a monitor source: 0 none, 1-9 the tap points of a channel, 10-13 the taps of an effect unit.
enum eMonitorSourcePoint : UBYTE
{
    MONITOR_NONE = 0,
    MONITOR_FIRST_CHANNEL_POINT = 1,
    MONITOR_LAST_CHANNEL_POINT = 9,
    MONITOR_FIRST_FX_POINT = 10,
    MONITOR_LAST_FX_POINT = 13,
};

// "Monitor Manager": selects which tap of which channel or effect unit feeds the monitor path. While it
// switches, the old and the new channel taps are muted; the DSP pointers change on the fourth tick after the
// selection. While a monitor source is selected the normal PAFL buses of every mixer are disabled.
//
// Parameter 0x1000 selects a source: byte 0 the tap point; for points 1-9 the channel type, the channel and
// the right-hand channel; for points 10-13 the effect unit.
class cMonitorManager : public cNetObject, public sMonitorManagerParameters
{
public:
    static constexpr UBYTE kFXMixers = 4;
    static constexpr UBYTE kSwitchTicks = 3;
    // A channel tapped at point 2 is heard 12.04 dB down.
    static constexpr GAIN kPoint2TapGain = -3082;

    enum eState : UBYTE
    {
        STATE_IDLE = 0,
        STATE_COUNTING_DOWN = 1,
        STATE_APPLY = 2,
    };

    cMonitorManager(cMonitorManagerDriver* driver, cMixer* inputMixer, cFXMixerDriver* const* fxReturnDrivers,
                    cMixMixer* mixMixer, cFXSendMixerDriver* const* fxSendDrivers);
    ~cMonitorManager() override;

    void ActionTick() override;

    eState GetState() const { return mState; }
    UBYTE GetSourcePoint() const { return mSourcePoint; }

private:
    // The selection, taken by the table (a new listener is not answered: the manager tells only changes).
    using tRow = sParameterRow<cMonitorManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMonitorManager> kParameters;

    // A selection message: refused (false) when it is too short or names no existing channel, pair or unit.
    static bool TakeSource(cMonitorManager& manager, UWORD index, const cKivNetMessage& message);
    void SelectSource(const cKivNetMessage& message);
    // Checks a selection message; logs and refuses one that names no existing channel, pair or unit.
    bool IsValidSelection(const cKivNetMessage* message) const;
    void SetChannelTaps(GAIN gain);
    void SetPAFLDisabled(bool disabled);

    cMonitorManagerDriver* mDriver;
    cMixer* mInputMixer;
    cFXMixerDriver* mFXReturnDrivers[kFXMixers] = {};
    cMixMixer* mMixMixer;
    cFXSendMixerDriver* mFXSendDrivers[kFXMixers] = {};
    eState mState = STATE_IDLE;
    UBYTE mCountdown = 0;
    UBYTE mChannelType = MARDO_INPUT_CHANNEL;
    UBYTE mChannel = 1;
    UBYTE mRightChannel = 1;
    UBYTE mUnit = 0;
    UBYTE mSourcePoint = MONITOR_NONE;
};

// The DSP writes of the monitor source selection: the two tap pointers of DSP 11's listen path (symbols 241
// and 242) for a channel tap, the switch words of the effect units (symbols 189 and 190) for an effect tap.
class cMonitorManagerDriver
{
public:
    cMonitorManagerDriver(cMixer* inputMixer, cFXMixerDriver* const* fxReturnDrivers, cMixMixer* mixMixer,
                          cFXSendMixerDriver* const* fxSendDrivers);
    virtual ~cMonitorManagerDriver();

    cMonitorManagerDriver(const cMonitorManagerDriver&) = delete;
    cMonitorManagerDriver& operator=(const cMonitorManagerDriver&) = delete;

    void NewMonitorSettings(UBYTE channelType, UBYTE channel, UBYTE rightChannel, UBYTE unit, UBYTE point);
    void ClearFXMonitorSettings(UBYTE unit, UBYTE point);

    cMonitorManager* GetMonitorManager() const { return mManager; }

private:
    cMonitorManager* mManager = nullptr;
};
