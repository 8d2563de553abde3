#pragma once

#include "Oru-Core/Components/Binding/SwitchControl.h"

#include <QColor>

// A switch control without a picture: a rounded rectangle filled with the off colour at state 0 and the on colour
// at any other state, bound like a button through a switch driver (a frame that lights while a process is in).
// The driver may set the state on the dispatch thread: the colour follows the atomic state, the repaint is
// deferred to the GUI thread.
class cSwitchableColouredPanel : public cSwitchControlWidget
{
    Q_OBJECT

public:
    cSwitchableColouredPanel(QWidget* parent, const QColor& offColour, const QColor& onColour);
    ~cSwitchableColouredPanel() override;

    // A new state takes its colour and asks for a repaint; the same state does nothing.
    void SetState(UBYTE state) override;

    const QColor& GetCurrentColour() const { return GetCurrentState() != 0 ? mOnColour : mOffColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor mOffColour;
    const QColor mOnColour;
};
