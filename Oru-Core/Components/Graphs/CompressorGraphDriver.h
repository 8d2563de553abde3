#pragma once

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"

#include <atomic>

class cCompressorGraphWidget;
class QWidget;

// What the compressor and gate graph drivers share: a network object on the tick list, named after its graph
// (the graph takes the name as its Qt object name), whose levels arrive as wire gains and leave, on the tick,
// only when the user changed them, so that a received value is never sent back.
class cGraphDriverBase : public cNetObject
{
public:
    cGraphDriverBase(const char* name, UWORD numberOfParameters, QWidget* widget);

protected:
    // The level of a message's wire gain in dB; false (logged) when the message is too short.
    bool ReadDecibels(const cKivNetMessage* message, float& decibels) const;
    // Whether the switch byte of a message says switched out; false (logged) when the message is too short.
    bool ReadSwitchOff(const cKivNetMessage* message, bool& switchOff) const;
    // When the value differs from the last one sent or received (or either is not a number), stores it and
    // sends the wire form of trunc(value x 256) to the method's listeners.
    void SendDecibelsIfChanged(UWORD method, float value, tNoEchoValue<float>& last);
};

// A graph driver of one graph type: parameter 0 of every graph is its switch, which the graph shows as the
// processing switched out.
template <typename Graph>
class tGraphDriver : public cGraphDriverBase
{
protected:
    static constexpr UWORD P_GRAPH_SWITCH = PARAMETER_BASE + 0;

    tGraphDriver(const char* name, UWORD numberOfParameters, Graph* widget)
        : cGraphDriverBase(name, numberOfParameters, widget)
        , mWidget(widget)
    {
    }

    // Whether the message is the switch's; a readable switch byte goes to the graph.
    bool TakeSwitchMessage(const cKivNetMessage* message)
    {
        if (message->mMethod != P_GRAPH_SWITCH)
        {
            return false;
        }
        bool switchOff = false;
        if (ReadSwitchOff(message, switchOff))
        {
            mWidget->SetSwitchOff(switchOff);
        }
        return true;
    }

    Graph* mWidget;
};

// A graph's Setup: binds its driver of that name (made under the registry lock), once; a second call is logged
// and dropped. The graph's destructor releases the binding first, so the driver goes before the graph's members.
template <typename Driver, typename Graph>
void SetupGraphDriver(Graph* graph, const char* graphClass, const char* name, tDriverBinding<Driver>*& binding,
                      bool& setUp)
{
    if (setUp)
    {
        LOG_ERROR("Trying to setup %s on a previously set up %s!", name, graphClass);
        return;
    }
    binding = new tDriverBinding<Driver>(graph);
    binding->Bind([&] { return new Driver(name, graph); });
    setUp = true;
}
template <typename Driver>
void DeleteGraphDriver(tDriverBinding<Driver>* binding)
{
    if (binding)
    {
        binding->Release();
    }
}

// The network side of the compressor graph: six parameters, linked both ways to the compressor being edited:
// 0 switch (one byte), 1 make-up gain, 2 threshold (wire gains), 3 ratio index x 256, 4 soft knee and 5
// compressor type (one byte each). Gain, threshold and ratio go back to the compressor on the tick once the
// user dragged them. The handler and the tick run on the dispatch thread under the registry mutex; the widget's
// shared values are single atomic words.
class cCompressorGraphDriver : public tGraphDriver<cCompressorGraphWidget>
{
public:
    static constexpr UWORD kNumberOfParameters = 6;
    enum eParameter : UWORD
    {
        P_SWITCH = P_GRAPH_SWITCH,
        P_MAKE_UP_GAIN = PARAMETER_BASE + 1,
        P_THRESHOLD = PARAMETER_BASE + 2,
        P_RATIO = PARAMETER_BASE + 3,
        P_SOFT_KNEE = PARAMETER_BASE + 4,
        P_TYPE = PARAMETER_BASE + 5,
    };

    cCompressorGraphDriver(const char* name, cCompressorGraphWidget* widget);
    ~cCompressorGraphDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    // The values last sent or received (any thread).
    float GetLastMakeUpGain() const { return mLastMakeUpGain.Last(); }
    float GetLastThreshold() const { return mLastThreshold.Last(); }
    UWORD GetLastRatioIndex() const { return mLastRatioIndex.Last(); }
    UBYTE GetSoftKnee() const { return mSoftKnee.load(); }
    int GetCompressorType() const { return mCompressorType.load(); }

private:
    tNoEchoValue<float> mLastMakeUpGain{0.0f};
    tNoEchoValue<float> mLastThreshold{0.0f};
    tNoEchoValue<UWORD> mLastRatioIndex{0};
    std::atomic<UBYTE> mSoftKnee{0};
    std::atomic<int> mCompressorType{0};
};
