/*
 * Carries out show and hide decisions for the simulated rotaries by keeping one widget visibility
 * manager per group in an array indexed by the group enum. A setter goes through Attach to give a
 * group's manager its widget, and an Enable call for a rotary goes through Show to the manager at
 * the same index, so the enum value is what ties a rule to a widget. The managers live from
 * constructor to destructor, and changing a widget replaces only what its manager points at.
 */
#include "Oru-Firmware/SurfaceGUI/ProcessingSimSurfaceVisibilityActuator.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/WidgetVisibilityManager.h"

cProcessingSimSurfaceVisibilityActuator::cProcessingSimSurfaceVisibilityActuator()
{
    // Fills every slot before another method can run, which Show relies on. The widgets come
    // later, through Attach.
    for (auto& manager : mManagers)
    {
        manager = std::make_unique<cWidgetVisibilityManager>(nullptr);
    }
}

cProcessingSimSurfaceVisibilityActuator::~cProcessingSimSurfaceVisibilityActuator()
{
    // Runs from the last group down to 0, the reverse of creation. The index has to be signed,
    // since the loop ends when it reaches -1.
    for (int group = NUMBER_OF_GROUPS - 1; group >= 0; --group)
    {
        mManagers[group].reset();
    }
}

// Precondition: the group's slot holds a manager, because it is used without a test.
void cProcessingSimSurfaceVisibilityActuator::Show(eGroup group, bool visible)
{
    mManagers[group]->SetWidgetVisible(visible);
}

void cProcessingSimSurfaceVisibilityActuator::Attach(eGroup group, QWidget* widget, const char* setter)
{
    // The test is on the manager, not on the widget: a null widget is handed on as it is. With an
    // empty slot the call logs the setter's name, for example "SetRotaryGateControls: NULL
    // pointer", and attaches nothing.
    if (!mManagers[group])
    {
        LOG_ERROR("%s: NULL pointer", setter);
        return;
    }
    mManagers[group]->SetWidget(widget);
}

// The groups of switches and LEDs: nothing of them is simulated.
void cProcessingSimSurfaceVisibilityActuator::EnablePEQSwitchControls(bool) {}
void cProcessingSimSurfaceVisibilityActuator::EnablePadAnd48VControls(bool) {}
void cProcessingSimSurfaceVisibilityActuator::EnablePreAmpSwitchControls(bool) {}
void cProcessingSimSurfaceVisibilityActuator::EnableHPFSwitchControls(bool) {}
void cProcessingSimSurfaceVisibilityActuator::EnableGateSwitchControls(bool) {}
void cProcessingSimSurfaceVisibilityActuator::EnableCompressorSwitchControls(bool) {}

// Reaches the GROUP_PEQ manager only. The LF and HF width and gain groups have managers of their
// own and are switched by the four calls below.
void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPEQControls(bool active)
{
    Show(GROUP_PEQ, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPEQLFWidthControls(bool active)
{
    Show(GROUP_PEQ_LF_WIDTH, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPEQLFGainControls(bool active)
{
    Show(GROUP_PEQ_LF_GAIN, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPEQHFWidthControls(bool active)
{
    Show(GROUP_PEQ_HF_WIDTH, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPEQHFGainControls(bool active)
{
    Show(GROUP_PEQ_HF_GAIN, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryPreAmpControls(bool active)
{
    Show(GROUP_PREAMP, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryHPFControls(bool active)
{
    Show(GROUP_HPF, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryGateControls(bool active)
{
    Show(GROUP_GATE, active);
}

void cProcessingSimSurfaceVisibilityActuator::EnableRotaryCompressorControls(bool active)
{
    Show(GROUP_COMPRESSOR, active);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPEQControls(QWidget* widget)
{
    Attach(GROUP_PEQ, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPEQLFGainControls(QWidget* widget)
{
    Attach(GROUP_PEQ_LF_GAIN, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPEQLFWidthControls(QWidget* widget)
{
    Attach(GROUP_PEQ_LF_WIDTH, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPEQHFGainControls(QWidget* widget)
{
    Attach(GROUP_PEQ_HF_GAIN, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPEQHFWidthControls(QWidget* widget)
{
    Attach(GROUP_PEQ_HF_WIDTH, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryPreAmpControls(QWidget* widget)
{
    Attach(GROUP_PREAMP, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryHPFControls(QWidget* widget)
{
    Attach(GROUP_HPF, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryGateControls(QWidget* widget)
{
    Attach(GROUP_GATE, widget, __func__);
}

void cProcessingSimSurfaceVisibilityActuator::SetRotaryCompressorControls(QWidget* widget)
{
    Attach(GROUP_COMPRESSOR, widget, __func__);
}
