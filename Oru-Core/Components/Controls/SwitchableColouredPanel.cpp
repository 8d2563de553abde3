#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>

cSwitchableColouredPanel::cSwitchableColouredPanel(QWidget* parent, const QColor& offColour, const QColor& onColour)
    : cSwitchControlWidget(parent)
    , mOffColour(offColour)
    , mOnColour(onColour)
{
}

cSwitchableColouredPanel::~cSwitchableColouredPanel()
{
    EmitAboutToBeDeleted();
}

void cSwitchableColouredPanel::SetState(UBYTE state)
{
    if (mCurrentState.exchange(state) == state)
    {
        return;
    }
    cDrawingUtility::UpdateLater(this);
}

void cSwitchableColouredPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width(), height()), 6, 6);
    painter.setClipPath(outline);
    painter.fillPath(outline, QBrush(GetCurrentColour()));
}
