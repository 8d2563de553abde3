#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

class cRotaryUSBDriver;
class cSwitchLEDUSBDriver;

// Switches the surface's processing controls of one kind on or off (true = active).
class cProcessingSurfaceVisibilityActuatorInterface
{
public:
    virtual ~cProcessingSurfaceVisibilityActuatorInterface() = default;
    virtual void EnablePEQSwitchControls(bool active) = 0;
    virtual void EnableRotaryPEQControls(bool active) = 0;
    virtual void EnableRotaryPEQLFWidthControls(bool active) = 0;
    virtual void EnableRotaryPEQLFGainControls(bool active) = 0;
    virtual void EnableRotaryPEQHFWidthControls(bool active) = 0;
    virtual void EnableRotaryPEQHFGainControls(bool active) = 0;
    virtual void EnablePadAnd48VControls(bool active) = 0;
    virtual void EnablePreAmpSwitchControls(bool active) = 0;
    virtual void EnableRotaryPreAmpControls(bool active) = 0;
    virtual void EnableHPFSwitchControls(bool active) = 0;
    virtual void EnableRotaryHPFControls(bool active) = 0;
    virtual void EnableGateSwitchControls(bool active) = 0;
    virtual void EnableRotaryGateControls(bool active) = 0;
    virtual void EnableCompressorSwitchControls(bool active) = 0;
    virtual void EnableRotaryCompressorControls(bool active) = 0;
};

// The real surface's actuator: each kind is a section of the switch and LED driver or of the rotary driver.
// It starts with every processing control off.
class cProcessingSurfaceVisibilityActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    cProcessingSurfaceVisibilityActuator(cSwitchLEDUSBDriver* leds, cRotaryUSBDriver* rotaries);

    void EnablePEQSwitchControls(bool active) override;
    void EnableRotaryPEQControls(bool active) override;
    void EnableRotaryPEQLFWidthControls(bool active) override;
    void EnableRotaryPEQLFGainControls(bool active) override;
    void EnableRotaryPEQHFWidthControls(bool active) override;
    void EnableRotaryPEQHFGainControls(bool active) override;
    void EnablePadAnd48VControls(bool active) override;
    void EnablePreAmpSwitchControls(bool active) override;
    void EnableRotaryPreAmpControls(bool active) override;
    void EnableHPFSwitchControls(bool active) override;
    void EnableRotaryHPFControls(bool active) override;
    void EnableGateSwitchControls(bool active) override;
    void EnableRotaryGateControls(bool active) override;
    void EnableCompressorSwitchControls(bool active) override;
    void EnableRotaryCompressorControls(bool active) override;

private:
    cSwitchLEDUSBDriver* mLEDs;
    cRotaryUSBDriver* mRotaries;
};

// What the visibility rules ask of the patching: whether a channel's source is an analogue input with a
// pre-amp, whether it has a source at all (kind 0 input, 2 mix), and the pre-amp option byte of an input.
class IcProcessingSourceQuery
{
public:
    virtual ~IcProcessingSourceQuery() = default;
    virtual bool HasPreAmpSource(UBYTE kind, UBYTE number) const = 0;
    virtual bool HasSource(UBYTE kind, UBYTE number) const = 0;
    virtual UBYTE GetPreAmpOption(UBYTE input) const = 0;
};

// Decides, each time the selected channel changes, which processing controls of the surface are active, from
// the channel's type, its source, its pre-amp option, the types of its outer PEQ bands and the user's
// permissions.
class cProcessingSurfaceVisibilityManager
{
public:
    // The processing kinds of a channel and the PEQ band types the rules know.
    static constexpr UBYTE kInputChannel = 0;
    static constexpr UBYTE kMixOutput = 2;
    enum ePEQBandType : UBYTE
    {
        PEQ_BAND_PARAMETRIC = 0,
        PEQ_BAND_LOW_SHELF = 1,
        PEQ_BAND_HIGH_SHELF = 2,
        PEQ_BAND_LOW_PASS = 3,
        PEQ_BAND_HIGH_PASS = 4,
    };

    cProcessingSurfaceVisibilityManager(cProcessingSurfaceVisibilityActuatorInterface* actuator,
                                        const IcProcessingSourceQuery* sources);
    virtual ~cProcessingSurfaceVisibilityManager();

    void UpdateSurfaceControls(UBYTE kind, eChannelStripType type, UBYTE number, UBYTE lowType, UBYTE highType);

private:
    void SetPreampPart(UBYTE sourceKind, UBYTE number, bool permitted, bool optionAllows);
    void SetHPFAndGate(bool active);
    void SetCompressor(bool active);

    cProcessingSurfaceVisibilityActuatorInterface* mActuator;
    const IcProcessingSourceQuery* mSources;
};
