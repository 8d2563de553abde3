#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"

#include <array>

class cChannel;
class cFormRows;
class cHistogramWidget;
class cMeterWidget;
class cParametricWidget;
class cPermissionBlockingWidget;
class cSwitchWidget;
class cValueWidget;
class QWidget;

// The "Gate" page of the processing screen: the selected input's gate. Attack, release, hold, threshold and depth
// with the transfer graph whose points drag the threshold and the depth, the side-chain level and gain-reduction
// meters and the gain-reduction history, in/out and listen, and the side-chain filter (in/out, listen, a two-band
// graph with its high-pass and low-pass frequencies).
//
// Bound once, when the page is made, to the "Channel Selector", which forwards to the gate of the selected input;
// a channel change only moves the meters and the history and re-evaluates the guards. Mixes have no gate: any
// channel but an input leaves the page on the last input. GUI thread.
class cGateForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cGateForm(QWidget* parent = nullptr);
    ~cGateForm() override;

    cChannel* GetChannel() const { return mChannel; }
    QWidget* Widget(const char* name) const;
    cGateGraphWidget* GetGraph() const;
    cParametricWidget* GetSideChainGraph() const;
    cMeterWidget* GetSideChainMeter() const;
    cMeterWidget* GetGainReductionMeter() const;
    cHistogramWidget* GetHistogram() const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetField(const char* name) const;
    const std::array<cPermissionBlockingWidget*, 2>& GetGuards() const { return mGuards; }

signals:
    void RequestGraphDragPointSelection(cGateGraphWidget::eGateDragPoint point);
    void RequestSideChainGraphBandSelection(UBYTE band);

public slots:
    void ChangeChannel(cChannel* channel);
    void GraphDragPointSelected(cGateGraphWidget::eGateDragPoint point);
    void GraphRepresentedTextFieldSelected(bool connected);
    void SideChainGraphBandSelected(SBYTE band);
    void SideChainGraphRepresentedTextFieldSelected(bool connected);

private:
    void Connect();
    void LinkGraphsAndMeters();

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
    std::array<cPermissionBlockingWidget*, 2> mGuards{};
};
