#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include <QWidget>

#include <memory>

class IcProcessingSourceQuery;
class cProcessingSimSurfaceVisibilityActuator;
class cProcessingSimSurfaceVisibilityManager;

// The surface's processing section on screen: pre-amp, high-pass filter, gate, four-band parametric EQ,
// compressor and PAFL, each a panel of simulated rotaries, keys and LEDs ("Control Surface Sim ..."), linked
// both ways to the surface's objects of the same name without "Sim". Which rotaries show follows the selected
// channel: a visibility manager of its own ("Control Surface Sim Procesing Form Visibility Manager") listens to
// the "Channel Selector" and applies the surface's rules, shown and hidden through the actuator.
//
// Build it while holding the registry lock (it makes network objects); GUI thread.
class cProcessingSimForm : public QWidget
{
public:
    static constexpr const char* kVisibilityManagerName = "Control Surface Sim Procesing Form Visibility Manager";

    // sources: the surface's patching questions for the visibility rules (null: no rules, nothing is hidden).
    cProcessingSimForm(QWidget* parent, const IcProcessingSourceQuery* sources = nullptr);
    ~cProcessingSimForm() override;

    // Queues the surface links of every control (unlink true removes them) and the three links from the
    // "Channel Selector" to the visibility manager (made whatever the flag).
    void LinkToSurface(bool unlink);

    cProcessingSimSurfaceVisibilityManager* GetVisibilityManager() const { return mVisibilityManager.get(); }

private:
    void BuildPanels();
    void BuildControls();
    void AttachVisibility();

    cOwnedDrivers mDrivers;
    std::unique_ptr<cProcessingSimSurfaceVisibilityActuator> mActuator;
    std::unique_ptr<cProcessingSimSurfaceVisibilityManager> mVisibilityManager;
};
