#pragma once

// A row of one drag-and-drop list dragged over another and dropped there, as Qt delivers it: the enter, move and
// drop events with the row's encoded data, sent straight to the target list. Header only; the caller settles.

#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>

namespace ListDrops
{
// The source row (its encoded index) dropped on the target list at the point y (x 40).
inline void Drop(cDragAndDropListboxWidget* target, int row, int y)
{
    QMimeData data;
    data.setData(QStringLiteral("text/plain"), cDragAndDropListboxWidget::EncodeRow(row));
    const QPoint at(40, y);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
} // namespace ListDrops
