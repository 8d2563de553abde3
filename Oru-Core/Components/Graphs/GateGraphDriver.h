#pragma once

#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"

#include <atomic>

class cGateGraphWidget;

// The network side of the gate graph: three parameters, linked both ways to the gate being edited: 0 switch
// (one byte), 1 depth and 2 threshold (wire gains). Depth and threshold go back to the gate on the tick once
// the user dragged them. Dispatch thread, under the registry mutex.
class cGateGraphDriver : public tGraphDriver<cGateGraphWidget>
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    enum eParameter : UWORD
    {
        P_SWITCH = P_GRAPH_SWITCH,
        P_DEPTH = PARAMETER_BASE + 1,
        P_THRESHOLD = PARAMETER_BASE + 2,
    };

    cGateGraphDriver(const char* name, cGateGraphWidget* widget);
    ~cGateGraphDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    // The values last sent or received, as received (the widget limits its own copy).
    float GetLastDepth() const { return mLastDepth.Last(); }
    float GetLastThreshold() const { return mLastThreshold.Last(); }

private:
    tNoEchoValue<float> mLastDepth{0.0f};
    tNoEchoValue<float> mLastThreshold{0.0f};
};
