#pragma once

#include "Common/Audio/Processing/InputChannelSourcePoint.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cDirectOutputDriver;

// The direct output of an input channel: a copy of the channel's signal at a tap point with its own level,
// optionally following the channel's fader and mute and compensating changes of its preamp gain.
//
// Parameters (sDirectOutputParameters): 0x1000 tap point, 0x1001 level, 0x1002 follow fader, 0x1003 follow
// mute, 0x1004 preamp compensation; the table kParameters takes and tells them. Entry methods fed by links:
// 0x100 the channel fader (wire form), 0x101 the channel mute, 0x102 the channel's preamp gain (wire form).
// Status: version 2, 3 bytes: the level.
class cDirectOutput : public cProcessingBlock, public sDirectOutputParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 55709;
    static constexpr UWORD kSecondValidityWord = 47685;

    cDirectOutput(const char* name, cDirectOutputDriver* driver, UBYTE channel, cBatteryBackedSRAMManager* sram);
    ~cDirectOutput() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // Method 12: the level back to 0 dB.
    void LoadDefaults() override;

    // Reads the stereo link of the channel's pair again and, when it changed, follows the other channel's
    // fader and mute.
    void Relink();

    GAIN GetLevel() const { return mLevel; }
    // The gain the output gets: off when it follows a muted channel, else the level plus (when it follows
    // the fader) the fader.
    GAIN EffectiveGain() const;

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cDirectOutput>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDirectOutput> kParameters;

    void ApplyGain() const;
    void ApplySource() const;
    void SetLinks(bool unlink);
    void ChannelMessage(const cKivNetMessage* message);

    cDirectOutputDriver* mDriver;
    UBYTE mChannel;
    tStored<SWORD> mLevel;
    UBYTE mTapPoint = SOURCE_POST_GATE;
    bool mFollowFader = true;
    bool mFollowMute = true;
    bool mPreampCompensation = false;
    bool mStereoLinked = false;
    GAIN mFader = GAIN_OFF;
    bool mMute = true;
    GAIN mPreampGain = 0;
    bool mFirstPreampMessage = true;
};

// The direct output's driver: the source word S (X memory, equate 235 plus the slot) and the gain word G
// (Y memory, equate 125 plus the slot).
class cDirectOutputDriver : public cProcessingDriver
{
public:
    cDirectOutputDriver(const char* name, cDSPM5637x* dsp, UBYTE slot, UBYTE channel, cBatteryBackedSRAMManager* sram);

    cDirectOutput* GetDirectOutput() const { return mDirectOutput; }

    // S = the tap point's equate address plus the slot; an unknown tap point is logged and taken as
    // "Post Delay".
    void SetSource(UBYTE tapPoint) const;
    // G = the coefficient of the gain minus 12 dB, or off below about -116 dB.
    void WriteGain(GAIN gain) const;
    void Relink() { mDirectOutput->Relink(); }

private:
    UBYTE mSlot;
    ULONG mSource;
    ULONG mGain;
    cDirectOutput* mDirectOutput;
};

// "Global Direct Outputs": the tap point and the three follow options of all 48 direct outputs, linked to
// each of them. Parameters (sDirectOutputGlobalParameters): 0x1000 tap point, 0x1001 follow fader, 0x1002
// follow mute, 0x1003 preamp compensation; a value that changes nothing is not passed on. Status: version 3,
// 5 bytes (version 2 has no preamp compensation).
class cDirectOutputGlobal : public cProcessingBlock, public sDirectOutputGlobalParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 39037;
    static constexpr UWORD kSecondValidityWord = 43924;
    static constexpr UBYTE kInputChannels = 48;

    explicit cDirectOutputGlobal(cBatteryBackedSRAMManager* sram);
    ~cDirectOutputGlobal() override;

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;
    bool AnswersLoadDefaults() const override { return false; }

private:
    using tRow = sParameterRow<cDirectOutputGlobal>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDirectOutputGlobal> kParameters;

    tStored<ULONG> mTapPoint;
    tStored<UBYTE> mFollowMute;
    tStored<UBYTE> mFollowFader;
    tStored<UBYTE> mPreampCompensation;
};
