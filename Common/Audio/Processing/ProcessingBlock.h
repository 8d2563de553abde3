#pragma once

#include "Common/Audio/Processing/ProcessingNetObject.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/AudioDriver.h"

class cDSPM5637x;

// The parameter object of a processing block: the named object that keeps the block's settings in
// battery-backed memory (framed by two validity words of its own), answers the framework methods and one
// method per parameter, and drives the DSP through its driver.
//
// Framework methods: 10 sets the status (always applied; scene safes are the caller's business), 14 recalls
// it from a scene unless the scene-safe or the recall-filter flag is set, 11 answers the status, 12 loads the
// defaults (for blocks that answer it). Parameter methods go to HandleParameter; anything it does not take,
// and every other method, goes to the network object's handler.
class cProcessingBlock : public cProcessingNetObject
{
public:
    void EntrypointMessage(cKivNetMessage* message) override;

    // The recall-block flags: a non-zero value keeps a scene recall (method 14) away.
    void SetSceneSafe(UBYTE flag);
    void SetRecallFilter(UBYTE flag);
    bool IsSceneSafe() const;
    bool IsRecallFiltered() const { return mRecallFilter; }
    virtual bool IsRecallBlocked() const { return IsSceneSafe() || IsRecallFiltered(); }

    // Method 12.
    virtual void LoadDefaults() {}
    // The driver's load defaults: both recall-block flags cleared, then the defaults. Blocks that keep their
    // flags override it.
    virtual void DriverLoadDefaults();

    bool HasValidMemory() const { return mValidity.IsValid(); }

protected:
    cProcessingBlock(const char* name, UWORD numberOfParameters, bool tick, cBatteryBackedSRAMManager* sram,
                     UWORD firstValidityWord, UWORD secondValidityWord);

    // A parameter message (0x1000 and up); false sends it to the network object's handler. By default the
    // block's parameter table takes it.
    virtual bool HandleParameter(cKivNetMessage* message) { return ReceiveParameter(message); }
    virtual void SetStatus(const cKivNetMessage* message) = 0;
    // Writes the status message (length included) and returns its length.
    virtual UWORD WriteStatus(cKivNetMessage* message) = 0;
    // Whether method 12 is answered; blocks without it leave the method to the network object's handler.
    virtual bool AnswersLoadDefaults() const { return true; }

    // Keeps the scene-safe flag in a battery-backed region taken now (it then survives power cycles);
    // otherwise it lives in ordinary memory.
    void TakeSceneSafeRegion();

    cRegionSource mRegions;
    cValidityWords mValidity;

private:
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    bool mSceneSafeInMemory = false;
    tStored<UBYTE> mStoredSceneSafe;
};

// The driver of a processing block: owns the parameter object and writes the DSP words of the block through
// the DSP object of its channel.
class cProcessingDriver : public cAudioDriver
{
public:
    ~cProcessingDriver() override;

    // Hands on the channel's requests that concern the block as a whole.
    void LoadDefaults();
    void SetSceneSafe(UBYTE flag);
    void SetRecallFilter(UBYTE flag);

    cDSPM5637x* GetDSP() const { return mDSP; }
    cProcessingBlock* GetBlock() const { return mBlock; }

    void WriteX(ULONG address, SLONG value) const;
    void WriteY(ULONG address, SLONG value) const;
    // Loads one biquad section through a coefficient mailbox (X memory): the five words, in the order given,
    // to M+1 .. M+5, then the address the DSP program copies them to into M+0.
    void LoadMailbox(ULONG mailbox, ULONG target, const SLONG words[5]) const;
    // The same for a section held as c0 to c4: c4 goes first.
    void LoadBiquad(ULONG mailbox, ULONG target, const SLONG coefficients[5]) const;

protected:
    explicit cProcessingDriver(cDSPM5637x* dsp);
    // Takes ownership of the parameter object.
    void Adopt(cProcessingBlock* block);

private:
    cDSPM5637x* mDSP;
    cProcessingBlock* mBlock = nullptr;
};
