/*
 * Passes show, hide and raise requests to one widget through queued signals, whose connections
 * SetWidget moves from the old widget to the new one.
 */
#include "Oru-Core/Components/Controls/WidgetVisibilityManager.h"

#include <QWidget>

cWidgetVisibilityManager::cWidgetVisibilityManager(QObject* parent) : QObject(parent)
{
}

void cWidgetVisibilityManager::SetWidget(QWidget* widget)
{
    if (mWidget)
    {
        disconnect(this, &cWidgetVisibilityManager::WidgetVisibilityChanged, mWidget, &QWidget::setVisible);
        disconnect(this, &cWidgetVisibilityManager::ActivateWidgetSignal, this,
                   &cWidgetVisibilityManager::ActivateWidgetSlot);
    }
    mWidget = widget;
    if (widget)
    {
        connect(this, &cWidgetVisibilityManager::WidgetVisibilityChanged, widget, &QWidget::setVisible,
                Qt::QueuedConnection);
        connect(this, &cWidgetVisibilityManager::ActivateWidgetSignal, this,
                &cWidgetVisibilityManager::ActivateWidgetSlot, Qt::QueuedConnection);
    }
}

void cWidgetVisibilityManager::ActivateWidgetSlot()
{
    // Read on delivery, not at the request: the widget may have been destroyed in between, and the
    // QPointer is then null.
    if (mWidget)
    {
        mWidget->raise();
        mWidget->activateWindow();
    }
}
