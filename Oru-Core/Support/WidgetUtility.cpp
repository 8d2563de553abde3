/*
 * Implements stateless helpers for widget transparency, child deletion, object-name checks and
 * enlarged touch areas.
 */
#include "Oru-Core/Support/WidgetUtility.h"

#include "KivNet/Core/LogRoutines.h"

#include <QObject>
#include <QPalette>
#include <QVector>
#include <QWidget>

void cWidgetUtility::ApplyBackgroundPalette(QWidget* widget)
{
    if (!widget)
    {
        LOG_ERROR("No widget to give the background palette");
        return;
    }
    // Edits a copy of the current palette, so the other colour roles keep their brushes.
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0)));
    widget->setPalette(palette);
}

void cWidgetUtility::DeleteChildren(QObject* object)
{
    if (!object)
    {
        LOG_ERROR("No object to delete the children of");
        return;
    }
    // The list is read afresh each time, since deleting one child may remove others too.
    while (!object->children().isEmpty())
    {
        // A deleted child leaves its parent's list.
        delete object->children().first();
    }
}

void cWidgetUtility::PrintObjectParentPath(QObject* object)
{
    QVector<QObject*> chain;
    for (QObject* current = object; current; current = current->parent())
    {
        chain.prepend(current);
    }
    for (QObject* current : chain)
    {
        if (current->objectName().isEmpty())
        {
            LOG_ERROR("Invalid Object Path: Empty object name in path");
        }
    }
}

bool cWidgetUtility::IsPointWithinTouchArea(const QWidget* widget, const QPoint& point)
{
    if (!widget)
    {
        return false;
    }
    // A 100 by 40 widget accepts x from -20 to 119 and y from -20 to 59, as QRect's right edge is
    // left plus width less one.
    return QRect(0, 0, widget->width(), widget->height())
        .adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin)
        .contains(point);
}
