/*
 * Carries depth and threshold both ways between the network and the gate widget. An arriving level
 * is recorded as the last known value and then shown in the widget. On the tick, a value the user
 * has dragged goes out if it differs from that record.
 */
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"

#include "Oru-Core/Components/Graphs/GateGraphWidget.h"

cGateGraphDriver::cGateGraphDriver(const char* name, cGateGraphWidget* widget)
    : tGraphDriver(name, kNumberOfParameters, widget)
{
}

cGateGraphDriver::~cGateGraphDriver()
{
    Unregister();
}

void cGateGraphDriver::EntrypointMessage(cKivNetMessage* message)
{
    if (TakeSwitchMessage(message))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_DEPTH:
    case P_THRESHOLD:
    {
        float level = 0.0f;
        if (ReadDecibels(message, level))
        {
            (message->mMethod == P_DEPTH ? mLastDepth : mLastThreshold).Received(level);
            // The widget takes both values at once, so the one this message did not carry comes
            // from its own record.
            mWidget->SetDepthAndThreshold(mLastDepth.Last(), mLastThreshold.Last());
        }
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cGateGraphDriver::ActionTick()
{
    if (!mWidget->IsDepthUntouched())
    {
        SendDecibelsIfChanged(P_DEPTH, mWidget->GetDepth(), mLastDepth);
    }
    if (!mWidget->IsThresholdUntouched())
    {
        SendDecibelsIfChanged(P_THRESHOLD, mWidget->GetThreshold(), mLastThreshold);
    }
}
