#pragma once

#include "Oru-Core/Components/ChannelStrips/StripDragProducer.h"

class QDragMoveEvent;

// A strip producer that also takes drops: it watches the widgets it is given (its rows), decodes the strip keys
// that are dropped on them and hands every step of a drag, its own or another producer's, to its subclass. Its own
// drags report to itself. While any drag of a producer connected to it runs, touches, focus loss and row
// deletion leave the selection alone (the drag runs a nested event loop). GUI thread.
class cStripDropConsumer : public cStripDragProducer
{
    Q_OBJECT

public:
    cStripDropConsumer(bool dragEnabled, QWidget* parent = nullptr);

    // The widget accepts drops and its drag events come here first.
    void WatchWidget(QWidget* widget);
    bool IsDragInProgress() const { return mDragInProgress; }
    void SetDragInProgress(bool inProgress) { mDragInProgress = inProgress; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The number of strips an event carries; 0, logged, for other data.
    virtual UBYTE NumberOfDraggedObjects(QDragMoveEvent* event);
    virtual void DropStrips(QList<sChannelStripKey> keys) = 0;
    virtual void SelectionCountChanged(UBYTE count) = 0;
    virtual void PrepareCopyDrop(UBYTE count) = 0;
    virtual void PrepareOwnMove(cChannelStripWidget* strip) = 0;
    virtual void OwnMoveNotDropped() = 0;
    virtual void HandleDragEnter(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count) = 0;
    virtual void HandleDragMove(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count) = 0;
    virtual void HandleDragLeave(QObject* watched) = 0;

signals:
    void ReportDragOperationInProgress(bool InProgress, Qt::DropAction Action);

public slots:
    void DragSelectionChanged(UBYTE ObjectCount);
    void DragOperationAboutToStart(Qt::DropAction RequestedAction, UBYTE ObjectCount);
    void DragOperationCompleted(Qt::DropAction RequestedAction, Qt::DropAction ResultingAction);

private:
    bool mDragInProgress = false;
};
