#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/MirrorIntermediate.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cDelayDriver;

// One delay line of an input channel, a mix channel or a PFL bus, set in samples. A change reaches the DSP
// on the next tick, or, with mute while changing, the output is muted on the next tick and the new delay
// written with unity gain three ticks later.
//
// Parameters (sDelayParameters): 0x1000 delay (samples), 0x1001 bypass (written as 0 samples), 0x1002 mute
// while changing (fed by "Delay Settings"), 0x1003 recalled delay and 0x1004 recalled bypass (ignored while
// scene-safe or recall-filtered). Status: version 3, 4 bytes.
class cDelay : public cProcessingBlock, public sDelayParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x66B5;
    static constexpr UWORD kSecondValidityWord = 0x36A8;

    enum eChangeState : UBYTE
    {
        CHANGE_IDLE = 0,
        CHANGE_PENDING = 1,
        CHANGE_APPLY = 2,
    };

    // settingsParameter: the parameter of "Delay Settings" that feeds the mute-while-changing flag.
    cDelay(const char* name, cDelayDriver* driver, UWORD settingsParameter, cBatteryBackedSRAMManager* sram);
    ~cDelay() override;

    void ActionTick() override;
    // Bypass off, then delay 0, each sent to every listener.
    void LoadDefaults() override;
    // The delay keeps its recall-block flags when the device manager loads its defaults.
    void DriverLoadDefaults() override { LoadDefaults(); }

    void SetDelay(UWORD delay);
    void SetBypass(bool bypass);

    UWORD GetDelay() const { return mDelay; }
    bool IsBypassed() const { return mBypass != 0; }
    eChangeState GetChangeState() const { return mState; }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cDelay>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDelay> kParameters;

    // Stores a value; a different one marks the change pending. True when it differed.
    bool StoreDelay(UWORD delay);
    bool StoreBypass(bool bypass);
    void MarkPending();

    cDelayDriver* mDriver;
    tStored<UWORD> mDelay;
    tStored<UBYTE> mBypass;
    bool mDelayChanged = true;
    bool mBypassChanged = false;
    bool mMuteWhileChanging = false;
    eChangeState mState = CHANGE_PENDING;
    UBYTE mCountdown = 3;
};

// The driver of a delay line: writes the delay through the DSP's delay-line base (equate 239) and the output
// gain through the gain base given by the channel, both at the channel offset.
class cDelayDriver : public cProcessingDriver
{
public:
    ~cDelayDriver() override = default;

    // The output gain word (Y memory, gain base plus offset); a mix delay writes both its stages.
    virtual void SetOutputGain(GAIN gain);
    virtual void SetOutputUnity();
    virtual void WriteDelay(UWORD samples) = 0;

    cDelay* GetDelay() const { return mDelay; }

protected:
    cDelayDriver(const char* name, UWORD settingsParameter, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                 cBatteryBackedSRAMManager* sram);

    // A two-stage line: the first stage holds up to 4094 samples (written + 1), the second the rest.
    void WriteTwoStages(UWORD samples, ULONG secondStageOffset) const;
    static SLONG GainWord(GAIN gain);

    ULONG mDelayBase;
    ULONG mGainBase;
    UBYTE mDSPNumber;
    ULONG mChannelOffset;

private:
    cDelay* mDelay;
};

// "Delay, Input Channel %02d": fed by "Delay Settings" parameter 1.
class cInputDelayDriver : public cDelayDriver
{
public:
    cInputDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                      cBatteryBackedSRAMManager* sram);
    void WriteDelay(UWORD samples) override;
};

// "Mix Delay, %s Channel %02d %s": fed by "Delay Settings" parameter 3; two stages, the second 4 words on,
// and the gain written to both stages.
class cMixDelayDriver : public cDelayDriver
{
public:
    cMixDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                    cBatteryBackedSRAMManager* sram);
    void SetOutputGain(GAIN gain) override;
    void SetOutputUnity() override;
    void WriteDelay(UWORD samples) override;
};

// "PFL %02d Delay": fed by "Delay Settings" parameter 5; two stages, the second 2 words on.
class cPFLDelayDriver : public cDelayDriver
{
public:
    cPFLDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                    cBatteryBackedSRAMManager* sram);
    void WriteDelay(UWORD samples) override;
};

// The delay intermediate of an input channel (or linked pair) or a mix: ties the two delay objects of a pair
// together; it computes nothing. Parameter 0 delay and 1 bypass are mirrored.
class cDelayIntermediate : public cMirrorIntermediate
{
public:
    cDelayIntermediate(const char* name, const char* firstName, const char* secondName);
    ~cDelayIntermediate() override;

private:
    static const tRow kParameterRows[];
    static const cParameterTable<cMirrorIntermediate> kParameters;
};
