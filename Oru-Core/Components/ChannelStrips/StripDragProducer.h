#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QTimer;
class cChannelStripWidget;
class cImageWidget;
class cStripDropConsumer;
class cSwitchWidget;

// A widget whose strip tiles can be touched, selected (one at a time, or as a block between two touched strips)
// and dragged with the finger: the selection travels as the strip keys of StripDragPayload, under a picture of
// the strip (or a stack of the first ones with a badge counting them) that follows the finger. A producer without
// a drop consumer never starts a drag; every step of a drag is reported to the consumer, which may be the
// producer itself. The producer borrows the strips; they are children of the widgets that hold them. GUI thread.
class cStripDragProducer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStackOffset = 3;
    static constexpr int kStackBand = 30;
    static constexpr int kRepositionMs = 40;

    cStripDragProducer(bool dragEnabled, QWidget* parent = nullptr);

    void SetDropConsumer(cStripDropConsumer* consumer);
    cStripDropConsumer* GetDropConsumer() const { return mDropConsumer; }
    void SetBlockSelectSwitch(cSwitchWidget* blockSelect);
    // While set, touches are ignored.
    void SetDragBlocked(bool blocked) { mDragBlocked = blocked; }
    bool IsDragBlocked() const { return mDragBlocked; }
    bool IsDragEnabled() const { return mDragEnabled; }
    bool IsBlockExtended() const { return mBlockExtended; }
    const QList<cChannelStripWidget*>& GetSelection() const { return mSelection; }
    // The keys of the selection, in selection order.
    QList<sChannelStripKey> GetSelectionKeys() const;
    // The picture that follows the finger, while a drag runs.
    cImageWidget* GetDragRepresenter() const { return mDragRepresenter; }
    QPoint GetHotSpot() const { return QPoint(mHotSpotX, mHotSpotY); }
    const QString& GetMimeType() const { return mMimeType; }

    // The picture of a drag of these strips: the strip's own for one, the stack with its badge for several.
    static QPixmap DragPicture(const QList<cChannelStripWidget*>& strips);

    // The strips between the two, both included, in the producer's order; a plain producer has no order.
    virtual QList<cChannelStripWidget*> GetBlock(cChannelStripWidget* first, cChannelStripWidget* second);

signals:
    void DragSelectionChanged(UBYTE ObjectCount);
    void ReportDragOperationAboutToStart(Qt::DropAction RequestedAction, UBYTE ObjectCount);
    void ReportDragOperationCompleted(Qt::DropAction RequestedAction, Qt::DropAction ResultingAction);

public slots:
    void SourceObjectTouched(cChannelStripWidget* Strip, QPoint HotSpot);

private slots:
    void BlockSelectModeChanged(UBYTE Mode);
    void RepositionDragRepresenter();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Empties the selection without touching its strips (which are about to go).
    void ForgetSelection();

    bool mBlockSelectAvailable = false;

private:
    bool IsBlockSelectOn() const;
    void Highlight(bool on);
    void ClearSelection();
    void ReportSelection();
    void StartDrag();
    static QPixmap StripPicture(const cChannelStripWidget* strip);
    static QPixmap StackPicture(const QList<cChannelStripWidget*>& strips);

    bool mDragEnabled;
    bool mDragBlocked = false;
    cStripDropConsumer* mDropConsumer = nullptr;
    cSwitchWidget* mBlockSelectSwitch = nullptr;
    bool mBlockExtended = false;
    QList<cChannelStripWidget*> mSelection;
    cImageWidget* mDragRepresenter = nullptr;
    int mHotSpotX = 0;
    int mHotSpotY = 0;
    QString mMimeType;
};

// The producer of a frame of source strips that the pages lay out in a grid: it keeps them in order, so a block
// runs from one touched strip to the other in that order. GUI thread.
class cStripDragSourcesFrame : public cStripDragProducer
{
    Q_OBJECT

public:
    cStripDragSourcesFrame(bool dragEnabled, QWidget* parent = nullptr);

    // The strip becomes source index (its touches start selections), placed at the position and shown.
    void InsertSourceStrip(UBYTE index, cChannelStripWidget* strip, QPoint position);
    // Deletes every child of the frame and forgets the sources.
    void Clear();
    const QList<cChannelStripWidget*>& GetSourceStrips() const { return mSourceStrips; }

    QList<cChannelStripWidget*> GetBlock(cChannelStripWidget* first, cChannelStripWidget* second) override;

private:
    QList<cChannelStripWidget*> mSourceStrips;
};
