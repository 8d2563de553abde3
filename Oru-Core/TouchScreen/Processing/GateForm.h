#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPage.h"

#include <array>

class cChannel;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class QWidget;

// The "Gate" page of the processing screen: the selected input's gate. Attack, release, hold, threshold and depth
// with the transfer graph whose points drag the threshold and the depth, the side-chain level and gain-reduction
// meters and the gain-reduction history, in/out and listen, and the side-chain filter (in/out, listen, a two-band
// graph with its high-pass and low-pass frequencies).
//
// Bound once, when the page is made, to the "Channel Selector", which forwards to the gate of the selected input;
// a channel change only moves the meters and the history and re-evaluates the guards. Mixes have no gate: any
// channel but an input leaves the page on the last input. GUI thread.
class cGateForm : public cDynamicsPage
{
    Q_OBJECT

public:
    explicit cGateForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGateForm() override;

    cGateGraphWidget* GetGraph() const;
    const std::array<cPermissionBlockingWidget*, 2>& GetGuards() const { return mGuards; }

signals:
    void RequestGraphDragPointSelection(cGateGraphWidget::eGateDragPoint point);

public slots:
    void ChangeChannel(cChannel* channel);
    void GraphDragPointSelected(cGateGraphWidget::eGateDragPoint point);
    void GraphRepresentedTextFieldSelected(bool connected);

private:
    void Connect();

    std::array<cPermissionBlockingWidget*, 2> mGuards{};
};
