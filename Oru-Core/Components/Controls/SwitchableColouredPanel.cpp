#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"

#include <QMetaObject>
#include <QPainter>

cSwitchableColouredPanel::cSwitchableColouredPanel(QColor off, QColor on, QWidget* parent)
    : cSwitchControlWidget(parent), mOff(off), mOn(on)
{
    RegisterSwitchStateType();
}

cSwitchableColouredPanel::~cSwitchableColouredPanel()
{
    EmitAboutToBeDeleted();
}

void cSwitchableColouredPanel::SetState(UBYTE state)
{
    // The driver sets the state on the dispatch thread; the picture follows on
    // the GUI thread.
    mCurrentState.store(state);
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::AutoConnection);
}

void cSwitchableColouredPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentColour());
}
