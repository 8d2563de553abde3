#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"

#include <atomic>

class cChannelMapperBase;

// Told of every safe flag that arrives from the scene safe manager (kinds and indexes as the blocks number them).
class cSceneSafesNetObjectListener
{
public:
    virtual void AllSafesReceived() = 0;
    virtual void InputChannelSafeUpdated(UBYTE kind, UBYTE channel, UBYTE flag) = 0;
    virtual void FXUnitSafeUpdated(UBYTE kind, UBYTE unit, UBYTE flag) = 0;
    virtual void FXReturnSafeUpdated(UBYTE kind, UBYTE fxReturn, UBYTE flag) = 0;
    virtual void FXSendSafeUpdated(UBYTE kind, UBYTE send, UBYTE flag) = 0;
    virtual void MixChannelSafeUpdated(UBYTE kind, UBYTE mix, UBYTE flag) = 0;
    virtual void DCASafeUpdated(UBYTE kind, UBYTE dca, UBYTE flag) = 0;
    virtual void OtherSafeUpdated(UBYTE type, UBYTE flag) = 0;
    virtual void SoftkeySafeUpdated(UBYTE key, UBYTE flag) = 0;
    virtual void MIDISafeUpdated(UBYTE kind, UBYTE strip, UBYTE flag) = 0;
    virtual void RemotePreAmpSafeUpdated(UBYTE preAmp, UBYTE flag) = 0;

protected:
    ~cSceneSafesNetObjectListener() = default;
};

// The screens' mirror of one scene safe manager (or recall-filter manager): every flag is a parameter of this
// object, linked both ways with the manager's parameter at the block's offset, so the screens read and set the
// flags here and hear of every change through the listener. Kind 0 ("Preamp") of an input or a mix channel is the
// safe of the pre-amp that feeds it.
class cSceneSafesNetObject : public cNetObject
{
public:
    static constexpr UWORD kParameters = 1230;

    enum eOtherSafeType
    {
        OTHER_PATCHBAY = 0,
        OTHER_IO_PORT,
        OTHER_OUTPUT_POLARITY,
        OTHER_TALKBACK_HPF,
        OTHER_LEFT_BANK,
        OTHER_MIDDLE_BANK,
        OTHER_RIGHT_BANK,
        OTHER_GANGING,
        OTHER_STAGE_BOX_MONITOR_MODE,
        OTHER_GLOBAL_DIRECT_OUTPUT,
        OTHER_AMM,
        OTHER_FX_GLOBAL_TAP,
        OTHER_SAFE_TYPES,
    };
    // An other safe's flag is parameter kFirstOtherSafe + its type.
    static constexpr UWORD kFirstOtherSafe = 0x1440;
    static constexpr UWORD OtherSafeParameter(eOtherSafeType type)
    {
        return static_cast<UWORD>(kFirstOtherSafe + type);
    }

    // softKeys: the number of user soft keys of this console (10 or 14).
    cSceneSafesNetObject(const char* name, cSceneSafesNetObjectListener* listener, cChannelMapperBase* mapper,
                         const sMixerConfigurationSettings& configuration, UBYTE softKeys);
    ~cSceneSafesNetObject() override;

    void SetInputChannelSafe(UBYTE kind, UBYTE channel, bool flag);
    bool GetInputChannelSafe(UBYTE kind, UBYTE channel) const;
    void SetMixChannelSafe(UBYTE kind, UBYTE mix, bool flag);
    bool GetMixChannelSafe(UBYTE kind, UBYTE mix) const;
    void SetFXUnitSafe(UBYTE kind, UBYTE unit, bool flag);
    bool GetFXUnitSafe(UBYTE kind, UBYTE unit) const;
    void SetFXReturnSafe(UBYTE kind, UBYTE fxReturn, bool flag);
    bool GetFXReturnSafe(UBYTE kind, UBYTE fxReturn) const;
    void SetFXSendSafe(UBYTE kind, UBYTE send, bool flag);
    bool GetFXSendSafe(UBYTE kind, UBYTE send) const;
    void SetDCASafe(UBYTE kind, UBYTE dca, bool flag);
    bool GetDCASafe(UBYTE kind, UBYTE dca) const;
    void SetOtherSafe(int type, bool flag);
    bool GetOtherSafe(int type) const;
    void SetSoftkeySafe(UBYTE key, bool flag);
    bool GetSoftkeySafe(UBYTE key) const;
    void SetMIDISafe(UBYTE kind, UBYTE strip, bool flag);
    bool GetMIDISafe(UBYTE kind, UBYTE strip) const;
    void SetRemotePreAmpSafe(UBYTE preAmp, bool flag);
    bool GetRemotePreAmpSafe(UBYTE preAmp) const;

    // Queues the links with the named manager; called once by the owner after construction.
    void AddLinkCommands(const char* managerName);

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The parameter of a flag (0 when the kind or index is out of range).
    static UWORD InputParameter(UBYTE kind, UBYTE channel);
    static UWORD MixParameter(UBYTE kind, UBYTE mix);
    static UWORD PreAmpParameter(UBYTE preAmp);

    // The pre-amp (0 to 51) feeding input channel c or mix channel m through the patch bay; -1 for none.
    int InputPreAmp(UBYTE channel) const;
    int MixPreAmp(UBYTE mix) const;
    // Mono auxes, mono matrices and the centre main have no pan safe.
    bool IsPanless(UBYTE mix) const;

private:
    // The pre-amp feeding a source: stage-box input s is pre-amp s, local input s (0 to 3) pre-amp 48 + s.
    static int PreAmpOfSource(int sourceType, int sourceNumber);
    bool IsHiddenMix(UBYTE mix) const;
    void SendSafe(UWORD parameter, bool flag);
    bool Flag(UWORD parameter) const;
    void Link(const char* managerName, UWORD parameter, UWORD offset);
    void Report(UWORD parameter, UBYTE flag);

    // Written by the dispatch thread as the safe manager tells a safe and by the screens as they change one; read by
    // the screens' table and in the first update of a new listener: each flag stands alone and is atomic on its own.
    std::atomic<UBYTE> mFlags[kParameters] = {};
    cSceneSafesNetObjectListener* mListener;
    cChannelMapperBase* mMapper;
    sMixerConfigurationSettings mConfiguration;
    UBYTE mSoftKeys;
    bool mAllReceived = false;
    UWORD mLastParameter = 0;
};
