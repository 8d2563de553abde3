#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "KivNet/Core/NetObject.h"

#include <vector>

// "Metering Repeater": takes the eleven meter blocks of one metering cycle from the engine's "Metering
// Sources" and republishes every meter as a parameter of its own (3 bytes: the level as a signed big-endian
// word, then 0 for a reading or 1 for a reset value), so that any meter links to exactly one parameter. On
// the way it keeps the peak indicators (lit for ten cycles after a level of -767 or more), a history of the
// last 300 readings of every gain-reduction meter, the PAFL meters of the channel selected for PAFL and a
// summary of the analyser bands.
//
// A block that arrives while the router holds more than 1000 queued messages is dropped whole and counted,
// so that meters never pile up behind themselves. A block shorter than its count is logged and treated as
// dropped: nothing is read past a message's end.
//
// Messages arrive on the dispatch thread under the registry mutex; a history is copied out under the same
// mutex (CopyMeteringCache).
class cMardoMeteringRepeater : public cNetObject
{
public:
    static constexpr const char* kObjectName = sConsoleObjectNames::kMeteringRepeater;
    static constexpr UWORD kNumberOfParameters = 1114;
    static constexpr int kBlocks = 11;
    static constexpr UWORD kFirstBlock = 0x1000;
    static constexpr ULONG kDropLimit = 1000;

    static constexpr int kInputs = 48;
    static constexpr int kMixes = 20;
    static constexpr int kFXUnits = 8;
    static constexpr int kRTABands = 31;
    static constexpr int kHistories = 116;
    static constexpr int kHistoryCapacity = 300;
    static constexpr int kHoldCycles = 10;
    static constexpr GAIN kPeakThreshold = -767;
    static constexpr GAIN kPAFLResetLevel = static_cast<GAIN>(0xA000);

    // Methods the repeater sends or takes besides the republished meters.
    static constexpr UWORD M_RTA_SUMMARY = 0x136D;
    static constexpr UWORD M_RTA_PEAK_BAND = 0x13AC;
    static constexpr UWORD M_FIRST_PAFL_METER = 0x13EE;
    // The meters of the channel selected for PAFL, from M_FIRST_PAFL_METER on, that the processing pages show:
    // the gate's and the compressor's gain reduction and side chain, the compressor's output, the PEQ's and
    // the GEQ's (left, and right for a stereo channel; the GEQ's of a mix only).
    enum eSelectedMeter : UWORD
    {
        M_SELECTED_GATE_REDUCTION = 0x13EE,
        M_SELECTED_GATE_SIDE_CHAIN = 0x13EF,
        M_SELECTED_COMP_REDUCTION = 0x13F0,
        M_SELECTED_COMP_SIDE_CHAIN = 0x13F1,
        M_SELECTED_COMP_OUT_LEFT = 0x13F3,
        M_SELECTED_COMP_OUT_RIGHT = 0x13F4,
        M_SELECTED_PEQ_LEFT = 0x13F5,
        M_SELECTED_PEQ_RIGHT = 0x13F6,
        M_SELECTED_GEQ_LEFT = 0x13F7,
        M_SELECTED_GEQ_RIGHT = 0x13F8,
    };
    static constexpr UWORD M_PAFL_SELECTION = 0x13FD;
    static constexpr UWORD M_FIRST_PEAK = 0x13FE;
    static constexpr UWORD M_FIRST_INPUT_PEAK = 0x13FE;
    static constexpr UWORD M_FIRST_MIX_PEAK = 0x142E;
    static constexpr UWORD M_FIRST_PAFL_PEAK = 0x1442;
    static constexpr UWORD M_FIRST_FX_SEND_PEAK = 0x1448;
    static constexpr UWORD M_FIRST_FX_RETURN_PEAK = 0x1450;
    static constexpr UWORD M_LAST_PEAK = 0x1457;
    static constexpr UWORD M_CYCLE_END_METER = 0x1458;
    static constexpr UWORD M_CYCLE_END = 0x1459;
    static constexpr int kPeaks = M_LAST_PEAK - M_FIRST_PEAK + 1;
    static constexpr int kSummaryLength = 63;

    // A history of gain-reduction readings: a ring of 300 values read oldest first.
    struct sMeteringCache
    {
        GAIN* mValues = nullptr;
        UWORD mCapacity = kHistoryCapacity;
        UWORD mOldest = 1;
        UWORD mNewest = 0;
        UWORD mCount = 0;

        void Append(GAIN value);
        // Value k (0 = oldest) of the count held.
        GAIN At(int k) const { return mValues[(mOldest + k) % mCapacity]; }
    };

    cMardoMeteringRepeater();
    ~cMardoMeteringRepeater() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The history of a gain-reduction meter method (0x118D-0x11EC the inputs' gate and compressor, 0x12E5-0x12F8
    // the mixes' compressor); any other method is logged and gives history 0.
    static int GetMeteringCacheIndex(UWORD method);
    // The readings of that history, oldest first, copied under the registry mutex (any thread).
    std::vector<GAIN> CopyMeteringCache(UWORD method) const;

    // Queues (or removes) the one-way links from the engine's metering sources (the unit path prefix and
    // "Metering Sources") to the repeater's block methods.
    static void LinkToMeteringSources(const char* unitPathPrefix, bool unlink);

    ULONG GetDroppedBlocks() const { return mDroppedBlocks; }
    // Whether an indicator (method 0x13FE-0x1457) is lit.
    bool IsPeakLit(UWORD method) const;

protected:
    // Whether input pair n is stereo-linked, from this unit's input configuration (the channel model's source).
    virtual bool IsInputPairStereoLinked(int pair) const;

private:
    enum ePAFLSelection
    {
        PAFL_NONE,
        PAFL_INPUT,
        PAFL_MIX,
        PAFL_FX_RETURN,
    };
    struct sPeakIndicator
    {
        UBYTE mHold = 0;
        bool mChanged = false;
    };

    void HandleBlock(const cKivNetMessage* message);
    bool ReadBlock(const cKivNetMessage* message, int block, int count);
    void RepublishBlock(int block, int count, UWORD firstMethod);
    void LightPeaks(int block, int count);
    void LightFXPeaks(int count);
    void HandleRTABlock();
    void EndOfCycle();
    void PassOn(const cKivNetMessage* message);

    void SelectPAFL(const cKivNetMessage* message);
    void SendPAFLMeters(int block);
    void LightPAFLPeaks(int block);
    // The value at a position of the block now held, or of the pair from it on when stereo is selected.
    GAIN Value(int block, int position) const;
    GAIN Pair(int block, int position) const;

    void Light(UWORD peakMethod);
    void Reset(UWORD peakMethod);
    void SendMeter(UWORD method, GAIN value, UBYTE flag);

    sPeakIndicator mPeaks[kPeaks];
    ULONG mDroppedBlocks = 0;
    ePAFLSelection mPAFLSelection = PAFL_NONE;
    UBYTE mPAFLNumber = 0;
    bool mPAFLStereo = false;
    GAIN mPAFLRemembered = kPAFLResetLevel;
    sMeteringCache mHistories[kHistories];
    GAIN* mHistoryValues;
    // The values of the blocks of the current cycle as they arrived; a block's row is rewritten on arrival.
    GAIN mBlockValues[kBlocks][128] = {};
    cKivNetMessage mMeterMessage;
    cKivNetMessage mSummaryMessage;
};
