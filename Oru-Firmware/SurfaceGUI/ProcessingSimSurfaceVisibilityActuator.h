#pragma once

#include "Common/Surface/ProcessingSurfaceVisibility.h"

#include <QObject>

#include <memory>

class QWidget;
class cWidgetVisibilityManager;

// The simulator's side of the surface's processing-visibility rules: of the fifteen groups of processing
// controls it shows or hides the nine that are rotaries (each a widget attached by its setter), through a
// widget visibility manager each, so a call from the dispatch thread reaches its widget queued on the GUI
// thread. The groups of switches and LEDs have no effect here.
class cProcessingSimSurfaceVisibilityActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    cProcessingSimSurfaceVisibilityActuator();
    ~cProcessingSimSurfaceVisibilityActuator() override;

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

    // The widget each group shows or hides (replacing one attached before).
    void SetRotaryPEQControls(QWidget* widget);
    void SetRotaryPEQLFGainControls(QWidget* widget);
    void SetRotaryPEQLFWidthControls(QWidget* widget);
    void SetRotaryPEQHFGainControls(QWidget* widget);
    void SetRotaryPEQHFWidthControls(QWidget* widget);
    void SetRotaryPreAmpControls(QWidget* widget);
    void SetRotaryHPFControls(QWidget* widget);
    void SetRotaryGateControls(QWidget* widget);
    void SetRotaryCompressorControls(QWidget* widget);

private:
    enum eGroup
    {
        GROUP_PEQ,
        GROUP_PEQ_LF_GAIN,
        GROUP_PEQ_LF_WIDTH,
        GROUP_PEQ_HF_GAIN,
        GROUP_PEQ_HF_WIDTH,
        GROUP_PREAMP,
        GROUP_HPF,
        GROUP_GATE,
        GROUP_COMPRESSOR,
        NUMBER_OF_GROUPS,
    };
    void Show(eGroup group, bool visible);
    void Attach(eGroup group, QWidget* widget, const char* setter);

    std::unique_ptr<cWidgetVisibilityManager> mManagers[NUMBER_OF_GROUPS];
};
