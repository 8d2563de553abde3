#include "Oru-Core/Components/Frames/FormWindow.h"

cFormWindow::cFormWindow(QWidget* parent)
    : QWidget(parent)
    , mLayout(new cLayeredWidgetLayout(kFormScreenRect, this))
{
    connect(this, &cFormWindow::AddToLayer, this, &cFormWindow::AddingToLayer);
    connect(this, &cFormWindow::RemoveFromLayer, this, &cFormWindow::RemovingFromLayer);
}

void cFormWindow::AddingToLayer(sLayeredWidgetDetail detail)
{
    mLayout->AddWidgetToLayer(detail);
}

void cFormWindow::RemovingFromLayer(QWidget* widget)
{
    mLayout->RemoveWidgetFromLayer(widget);
}
