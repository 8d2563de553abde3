#include "Oru-Core/Components/Frames/FormWindow.h"

#include <QList>
#include <QPointer>

cFormWindow::cFormWindow(QWidget* parent)
    : QWidget(parent)
    , mLayout(new cLayeredWidgetLayout(kFormScreenRect, this))
{
    connect(this, &cFormWindow::AddToLayer, this, &cFormWindow::AddingToLayer);
    connect(this, &cFormWindow::RemoveFromLayer, this, &cFormWindow::RemovingFromLayer);
}

cFormWindow::~cFormWindow()
{
    // A page that goes can hand a widget back to the window's layers (an open context menu gives the toolbar's
    // button back): its children go first, while this window and its layered layout are whole, instead of from
    // QWidget's destructor, which deletes the layout before the children.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QPointer<QWidget>> pages;
    for (QWidget* child : children)
    {
        pages.append(child);
    }
    for (const QPointer<QWidget>& page : pages)
    {
        delete page.data();
    }
}

void cFormWindow::AddingToLayer(sLayeredWidgetDetail detail)
{
    mLayout->AddWidgetToLayer(detail);
}

void cFormWindow::RemovingFromLayer(QWidget* widget)
{
    mLayout->RemoveWidgetFromLayer(widget);
}
