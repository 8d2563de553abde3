#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The two sides of the DCA levels and mutes object that face the mixers. The object knows the mixers only
// through these interfaces, so it stays below them: the mixers include it and call it, it includes none of them.

// A mixer with DCA members: the input mixer, an FX return mixer, an FX send mixer or the mix mixer. The DCA
// object pushes the DCAs and the console-wide PAFL options into it and asks it about its PAFLs.
class cDCAMember
{
public:
    virtual ~cDCAMember() = default;
    // A DCA's level, mute or PAFL: the member channels are worked out again.
    virtual void SetDCALevel(UBYTE dca, GAIN level) = 0;
    virtual void SetDCAMute(UBYTE dca, bool mute) = 0;
    virtual void SetDCAPAFL(UBYTE dca, bool on) = 0;
    // Every PAFL of the mixer off.
    virtual void ClearAllPAFL() = 0;
    virtual bool IsAnyChannelInDCA(UBYTE dca) const = 0;
    // A channel has its own PAFL or a DCA's, on the input side (input channels, FX returns, groups) or on the
    // mix side (auxes, mains, matrices, FX sends).
    virtual bool IsAnyInputSidePAFLActive() const = 0;
    virtual bool IsAnyMixSidePAFLActive() const = 0;

    // The options and states below concern some mixers only; the others keep the empty default.
    // Input AFL (the input side) and output AFL (the mix side).
    virtual void SetInputAFL(bool afl) { (void)afl; }
    virtual void SetOutputAFL(bool afl) { (void)afl; }
    // While an input-side PAFL is held, the mix-side PAFLs are put aside, and they come back when it ends.
    virtual void InputPAFLHoldBegan() {}
    virtual void InputPAFLHoldEnded() {}
    // True while no PAFL is active anywhere: the mains feed the PAFL buses.
    virtual void SetMainsToPAFL(bool on) { (void)on; }
};

// The listen path that follows the PAFL state: the monitor mixer.
class cPAFLMonitor
{
public:
    virtual ~cPAFLMonitor() = default;
    // The wedge and IEM flags of the channel that has just been PAFLed.
    virtual void SetMonitorFlags(bool wedge, bool iem) = 0;
    // The PAFL state changed.
    virtual void UpdatePFLTrim() = 0;
};
