/*
 * Filters the drag events of watched widgets, checks their MIME type and passes positions and
 * decoded keys to the subclass. The slots hear from the connected producers around that: the start
 * report comes before the drag's events, the completion report after the drag has ended. Both of
 * those slots use sender() to tell an own drag from another producer's, so they must be reached
 * through signals and not by direct calls.
 */
#include "Oru-Core/Components/ChannelStrips/StripDropConsumer.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/StripDragPayload.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

cStripDropConsumer::cStripDropConsumer(bool dragEnabled, QWidget* parent)
    : cStripDragProducer(dragEnabled, parent)
{
    // Connects the producer's signals to this object's own slots, so that its own drags take the
    // same path as foreign ones.
    SetDropConsumer(this);
}

void cStripDropConsumer::WatchWidget(QWidget* widget)
{
    if (!widget)
    {
        return;
    }
    // Qt sends drag events just to widgets that accept drops, so the filter alone would see none.
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

UBYTE cStripDropConsumer::NumberOfDraggedObjects(QDragMoveEvent* event)
{
    const QMimeData* data = event ? event->mimeData() : nullptr;
    if (!data || !data->hasFormat(GetMimeType()))
    {
        LOG_ERROR("Unrecognised DragObject!");
        return 0;
    }
    return StripDragPayload::Count(data->data(GetMimeType()));
}

bool cStripDropConsumer::eventFilter(QObject* watched, QEvent* event)
{
    const bool open = IsDragEnabled() && !IsDragBlocked();
    switch (event->type())
    {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    {
        auto* move = static_cast<QDragMoveEvent*>(event);
        const bool enter = event->type() == QEvent::DragEnter;
        if (!open)
        {
            if (enter)
            {
                move->ignore();
            }
            // While closed, the enter event is refused and consumed here; moves go on to the
            // widget's own handling.
            return enter;
        }
        if (move->mimeData() && move->mimeData()->hasFormat(GetMimeType()))
        {
            // StartDrag makes its QDrag with the producer as source, so this comparison recognises
            // an own drag.
            const bool fromOther = move->source() != this;
            const UBYTE count = NumberOfDraggedObjects(move);
            if (enter)
            {
                HandleDragEnter(watched, move->pos().x(), move->pos().y(), fromOther, count);
            }
            else
            {
                HandleDragMove(watched, move->pos().x(), move->pos().y(), fromOther, count);
            }
            move->acceptProposedAction();
        }
        else
        {
            move->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        if (!open)
        {
            return false;
        }
        HandleDragLeave(watched);
        event->accept();
        return true;
    case QEvent::Drop:
    {
        if (!open)
        {
            return false;
        }
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData() && drop->mimeData()->hasFormat(GetMimeType()))
        {
            // The strips are placed first; accepting then makes exec return an action other than
            // IgnoreAction, which keeps DragOperationCompleted from dropping them a second time.
            DropStrips(StripDragPayload::Decode(drop->mimeData()->data(GetMimeType())));
            drop->acceptProposedAction();
        }
        else
        {
            drop->ignore();
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void cStripDropConsumer::DragSelectionChanged(UBYTE count)
{
    SelectionCountChanged(count);
}

void cStripDropConsumer::DragOperationAboutToStart(Qt::DropAction requested, UBYTE count)
{
    // A consumer is prepared for two cases, copies coming from another producer and moves of its
    // own strips; other pairings are logged.
    const bool own = sender() == this;
    if (!own && requested == Qt::CopyAction)
    {
        PrepareCopyDrop(count);
    }
    else if (own && requested == Qt::MoveAction && !GetSelection().isEmpty())
    {
        PrepareOwnMove(GetSelection().first());
    }
    else
    {
        LOG_ERROR("Unhandled Qt::DropAction RequestedAction");
    }
    emit ReportDragOperationInProgress(true, requested);
}

void cStripDropConsumer::DragOperationCompleted(Qt::DropAction requested, Qt::DropAction resulting)
{
    // Sent before the early return, so listeners learn of the end of a drag whether or not it was
    // dropped.
    emit ReportDragOperationInProgress(false, resulting);
    // Any other result means a drop was accepted and the strips have already been dealt with.
    if (resulting != Qt::IgnoreAction)
    {
        return;
    }
    const bool own = sender() == this;
    if (!own && requested == Qt::CopyAction)
    {
        if (auto* producer = qobject_cast<cStripDragProducer*>(sender()))
        {
            // A copy released where nothing accepted it is still handed to DropStrips, and the
            // subclass decides. The keys are available because StartDrag empties the selection
            // after this signal.
            DropStrips(producer->GetSelectionKeys());
        }
        else
        {
            LOG_ERROR("Unhandled DragProducer");
        }
    }
    else if (own && requested == Qt::MoveAction)
    {
        OwnMoveNotDropped();
    }
    else
    {
        LOG_ERROR("Unhandled Qt::DropAction RequestedAction");
    }
}
