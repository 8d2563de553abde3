#pragma once

#include "Oru-Core/Components/Binding/SwitchControl.h"

#include <QColor>

// A plain panel that shows a network switch's state as its colour: the first
// colour for state 0, the second for any other state. It takes no touches
// itself; the controls placed on it do. GUI thread.
class cSwitchableColouredPanel : public cSwitchControlWidget
{
    Q_OBJECT

public:
    cSwitchableColouredPanel(QColor off, QColor on, QWidget* parent);
    ~cSwitchableColouredPanel() override;

    void SetState(UBYTE state) override;
    QColor CurrentColour() const { return GetCurrentState() ? mOn : mOff; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mOff;
    QColor mOn;
};
