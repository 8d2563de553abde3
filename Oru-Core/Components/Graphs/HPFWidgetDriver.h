#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"

class QWidget;

// The high-pass band of a parametric-EQ graph as its driver sees it. The frequency code and the filter type are
// single words, read on the dispatch thread and written by the GUI thread through the graph.
class cHPFBandInterface
{
public:
    virtual ~cHPFBandInterface() = default;

    virtual void SetHPFIn(bool in) = 0;
    virtual void SetHPFFrequency(UWORD frequencyCode) = 0;
    virtual void SetHPFType(int type) = 0;
    virtual UWORD GetHPFFrequency() const = 0;
    virtual int GetHPFType() const = 0;
};

// The network side of a parametric-EQ graph's high-pass band, linked both ways to the band being edited: 1 in
// (one byte, received only), 2 frequency code (two bytes) and 3 filter type (one byte). A frequency or type the
// user changed on the graph goes out on the tick; one received is not sent back. On the tick list; the handler
// and the tick run on the dispatch thread under the registry mutex. The graph takes the driver's name as its Qt
// object name. Create and delete it under the registry lock.
class cHPFWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    enum eParameter : UWORD
    {
        P_HPF_IN = PARAMETER_BASE + 1,
        P_FREQUENCY = PARAMETER_BASE + 2,
        P_TYPE = PARAMETER_BASE + 3,
    };

    cHPFWidgetDriver(const char* name, cHPFBandInterface* band, QWidget* graph);
    ~cHPFWidgetDriver() override;

    // Sends the last type, then the last frequency, to their listeners (the graph's Setup does it at once).
    void SendAll();

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

private:
    cHPFBandInterface* mBand;
    tNoEchoValue<UWORD> mLastFrequency{0};
    tNoEchoValue<int> mLastType{0};
};
