/*
 * Gives tests an actuator that needs no boards: the calls are accepted and dropped, except that
 * the pre-amp switch call leaves its argument in a public flag for the test to read.
 */
#pragma once

#include "Common/Surface/ProcessingSurfaceVisibility.h"

// A processing-control actuator that only remembers whether the source controls are active.
class cNoActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    void EnablePEQSwitchControls(bool) override {}
    void EnableRotaryPEQControls(bool) override {}
    void EnableRotaryPEQLFWidthControls(bool) override {}
    void EnableRotaryPEQLFGainControls(bool) override {}
    void EnableRotaryPEQHFWidthControls(bool) override {}
    void EnableRotaryPEQHFGainControls(bool) override {}
    void EnablePadAnd48VControls(bool) override {}
    // Overwrites the flag, so on followed by off reads as false.
    void EnablePreAmpSwitchControls(bool a) override { mSource = a; }
    void EnableRotaryPreAmpControls(bool) override {}
    void EnableHPFSwitchControls(bool) override {}
    void EnableRotaryHPFControls(bool) override {}
    void EnableGateSwitchControls(bool) override {}
    void EnableRotaryGateControls(bool) override {}
    void EnableCompressorSwitchControls(bool) override {}
    void EnableRotaryCompressorControls(bool) override {}
    // False can also mean that no call has come yet.
    bool mSource = false;
};
