#pragma once

#include "Common/Surface/ProcessingSurfaceVisibility.h"

// A processing-control actuator that only remembers whether the source controls are active.
class cNoActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    void SetPEQSwitchesActive(bool) override {}
    void SetPEQRotariesActive(bool) override {}
    void SetPEQLFWidthActive(bool) override {}
    void SetPEQLFGainActive(bool) override {}
    void SetPEQHFWidthActive(bool) override {}
    void SetPEQHFGainActive(bool) override {}
    void SetPhantomAndPadActive(bool) override {}
    void SetSourceControlsActive(bool a) override { mSource = a; }
    void SetPreampGainRotaryActive(bool) override {}
    void SetHPFSwitchesActive(bool) override {}
    void SetHPFRotaryActive(bool) override {}
    void SetGateControlsActive(bool) override {}
    void SetGateRotaryActive(bool) override {}
    void SetCompressorControlsActive(bool) override {}
    void SetCompressorRotariesActive(bool) override {}
    bool mSource = false;
};
