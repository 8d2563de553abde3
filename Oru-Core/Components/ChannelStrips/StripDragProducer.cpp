/*
 * Turns touches on strips into a selection and runs the drag that carries it. SourceObjectTouched
 * fills mSelection and, when a drag is due, StartDrag encodes its keys, shows a picture under the
 * finger and blocks in QDrag::exec until the drag ends. The consumer set by SetDropConsumer hears
 * of each stage through signals and may read the selection while handling them, so mSelection is
 * emptied after the last report. cStripDragSourcesFrame adds the ordered list of strips from which
 * a block selection is cut.
 */
#include "Oru-Core/Components/ChannelStrips/StripDragProducer.h"

#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/StripDragPayload.h"
#include "Oru-Core/Components/ChannelStrips/StripDropConsumer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace
{
constexpr int kBadgeRadius = 12;
const QColor kBadgeOutline(255, 255, 255, 220);
const QColor kBadgeFill(255, 75, 75, 220);
} // namespace

cStripDragProducer::cStripDragProducer(bool dragEnabled, QWidget* parent)
    : QWidget(parent)
    , mDragEnabled(dragEnabled)
    , mMimeType(QString::fromLatin1(StripDragPayload::kMimeType))
{
    // A click gives the producer the focus, so that losing it later can end the selection in
    // focusOutEvent.
    setFocusPolicy(Qt::ClickFocus);
}

void cStripDragProducer::SetDropConsumer(cStripDropConsumer* consumer)
{
    // The old connections go first; otherwise a replaced consumer would still get reports, and
    // setting the same one twice would deliver each report twice.
    if (mDropConsumer)
    {
        disconnect(this, &cStripDragProducer::DragSelectionChanged, mDropConsumer,
                   &cStripDropConsumer::DragSelectionChanged);
        disconnect(this, &cStripDragProducer::ReportDragOperationAboutToStart, mDropConsumer,
                   &cStripDropConsumer::DragOperationAboutToStart);
        disconnect(this, &cStripDragProducer::ReportDragOperationCompleted, mDropConsumer,
                   &cStripDropConsumer::DragOperationCompleted);
    }
    mDropConsumer = consumer;
    if (mDropConsumer)
    {
        connect(this, &cStripDragProducer::DragSelectionChanged, mDropConsumer,
                &cStripDropConsumer::DragSelectionChanged);
        connect(this, &cStripDragProducer::ReportDragOperationAboutToStart, mDropConsumer,
                &cStripDropConsumer::DragOperationAboutToStart);
        connect(this, &cStripDragProducer::ReportDragOperationCompleted, mDropConsumer,
                &cStripDropConsumer::DragOperationCompleted);
    }
}

void cStripDragProducer::SetBlockSelectSwitch(cSwitchWidget* blockSelect)
{
    mBlockSelectSwitch = blockSelect;
    if (blockSelect)
    {
        connect(blockSelect, &cSwitchWidget::StateChangedSignal, this, &cStripDragProducer::BlockSelectModeChanged);
    }
}

QList<sChannelStripKey> cStripDragProducer::GetSelectionKeys() const
{
    QList<sChannelStripKey> keys;
    for (const cChannelStripWidget* strip : mSelection)
    {
        keys.append(strip->GetKey());
    }
    return keys;
}

bool cStripDragProducer::IsBlockSelectOn() const
{
    // The switch alone is not enough: the producer must also have declared that it can build
    // blocks.
    return mBlockSelectAvailable && mBlockSelectSwitch && mBlockSelectSwitch->GetCurrentState() != 0;
}

void cStripDragProducer::Highlight(bool on)
{
    for (cChannelStripWidget* strip : mSelection)
    {
        strip->SetSelected(on);
    }
}

void cStripDragProducer::ClearSelection()
{
    // Highlight walks mSelection, so the marks must come off before the list is emptied.
    Highlight(false);
    mSelection.clear();
}

void cStripDragProducer::ForgetSelection()
{
    mSelection.clear();
    mBlockExtended = false;
}

void cStripDragProducer::ReportSelection()
{
    emit DragSelectionChanged(static_cast<UBYTE>(mSelection.size()));
}

void cStripDragProducer::SourceObjectTouched(cChannelStripWidget* strip, QPoint hotSpot)
{
    // Touches during a drag are dropped because StartDrag still works with mSelection while its
    // nested event loop delivers events.
    if (!strip || !mDragEnabled || mDragBlocked || !mDropConsumer || mDropConsumer->IsDragInProgress())
    {
        return;
    }
    // Kept relative to the strip's corner; RepositionDragRepresenter subtracts it so that the
    // picture stays under the touched point.
    mHotSpotX = hotSpot.x();
    mHotSpotY = hotSpot.y();
    bool drag = false;
    switch (strip->GetDropAction())
    {
    case Qt::MoveAction:
        // A move drags at once and is never highlighted here; StartDrag empties the selection
        // afterwards, so a move carries one strip.
        mSelection.append(strip);
        ReportSelection();
        StartDrag();
        return;
    case Qt::CopyAction:
        // With block select on, it takes three touches to drag a block. For strips A to E,
        // touching B and then D selects B, C and D; a touch on C then drags all three, while a
        // touch on E clears the block without selecting E.
        if (!IsBlockSelectOn())
        {
            mSelection.append(strip);
            drag = true;
        }
        else if (mBlockExtended)
        {
            if (!mSelection.contains(strip))
            {
                ClearSelection();
                mBlockExtended = false;
                ReportSelection();
                return;
            }
            drag = true;
        }
        else if (mSelection.isEmpty())
        {
            mSelection.append(strip);
        }
        else if (mSelection.first() == strip)
        {
            // Touching the single selected strip again deselects it; the calls below then
            // highlight nothing and report 0.
            ClearSelection();
        }
        else
        {
            cChannelStripWidget* first = mSelection.first();
            // The mark comes off the first strip before the list is replaced, since GetBlock need
            // not return it; the whole new block is highlighted below.
            Highlight(false);
            mSelection = GetBlock(first, strip);
            mBlockExtended = true;
        }
        Highlight(true);
        ReportSelection();
        if (drag)
        {
            StartDrag();
        }
        return;
    default:
        ReportSelection();
        return;
    }
}

void cStripDragProducer::StartDrag()
{
    if (mSelection.isEmpty())
    {
        return;
    }
    // The consumer the drag reports to; a consumer that goes during the drag takes no further reports.
    QPointer<cStripDropConsumer> consumer = mDropConsumer;
    // Set before the picture is shown and the drag runs, so that focus loss or another touch in
    // between cannot empty mSelection.
    consumer->SetDragInProgress(true);
    // The last strip's action stands for the whole selection.
    const auto requested = static_cast<Qt::DropAction>(mSelection.last()->GetDropAction());
    QList<sChannelStripKey> payloadKeys;
    for (const cChannelStripWidget* strip : mSelection)
    {
        // A strip that is not real travels as a default key instead of being left out, so the
        // payload count still equals the selection size.
        payloadKeys.append(strip->IsReal() ? strip->GetKey() : sChannelStripKey());
    }
    auto* data = new QMimeData;
    data->setData(mMimeType, StripDragPayload::Encode(payloadKeys));
    // The QDrag takes over the MIME data and is itself deleted by Qt after exec, so neither is
    // deleted here.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);

    // The picture lies on the active window (the strip's own when none is active, as under test), above every
    // touch.
    QWidget* window = QApplication::activeWindow();
    if (!window)
    {
        window = mSelection.last()->window();
    }
    mDragRepresenter = new cImageWidget(window);
    // The picture lies right under the cursor; without this it would be found as the drop target
    // in place of the row below it.
    mDragRepresenter->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (mSelection.size() > 1)
    {
        // A stack picture starts with a band for the badge above the front strip. A touch at y 20
        // becomes y 50, which is the same point of that strip within the taller picture.
        mHotSpotY += kStackBand;
    }
    mDragRepresenter->SetPixmap(DragPicture(mSelection), cImageWidget::SCALE_FIXED_SIZE);
    // Placed before it is shown, so it does not appear first in the window's corner.
    RepositionDragRepresenter();
    mDragRepresenter->show();
    mDragRepresenter->raise();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &cStripDragProducer::RepositionDragRepresenter);
    // The timer keeps firing inside the event loop of exec, which is how the picture follows the
    // cursor during the drag.
    timer->start(kRepositionMs);

    // The drag's nested event loop may see strips go (a page rebuilding its sources): only those left count after.
    QList<QPointer<cChannelStripWidget>> guarded;
    for (cChannelStripWidget* strip : mSelection)
    {
        guarded.append(strip);
    }
    const auto count = static_cast<UBYTE>(mSelection.size());
    // Must come before exec: the consumer places its marker here, and for its own move takes the
    // strip out of its row.
    emit ReportDragOperationAboutToStart(requested, count);
    // Blocks until the drag ends. The drag and drop events reach the consumer's event filter from
    // within this call.
    const Qt::DropAction result = drag->exec(requested);
    // Emptied and refilled from the guarded pointers, so strips deleted during the drag are not
    // touched by Highlight or by the consumer reading the keys.
    mSelection.clear();
    for (const QPointer<cChannelStripWidget>& strip : guarded)
    {
        if (strip)
        {
            mSelection.append(strip);
        }
    }

    timer->stop();
    delete timer;
    delete mDragRepresenter;
    mDragRepresenter = nullptr;
    if (requested == Qt::CopyAction)
    {
        Highlight(false);
    }
    // Sent while mSelection is still filled: for a copy that no widget accepted, the consumer
    // reads the keys from this producer.
    emit ReportDragOperationCompleted(requested, result);
    mSelection.clear();
    mBlockExtended = false;
    if (consumer)
    {
        // Cleared last, so the handlers of the report above still see the drag as in progress.
        consumer->SetDragInProgress(false);
    }
}

void cStripDragProducer::RepositionDragRepresenter()
{
    if (!mDragRepresenter)
    {
        return;
    }
    QWidget* window = mDragRepresenter->parentWidget();
    // The picture is a child of the window and needs window coordinates; without a parent, global
    // ones are right.
    const QPoint cursor = window ? window->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    mDragRepresenter->move(cursor - QPoint(mHotSpotX, mHotSpotY));
}

QPixmap cStripDragProducer::StripPicture(const cChannelStripWidget* strip)
{
    cChannelStripWidget copy(*strip);
    // The copy gets the strip's size so that the hot spot taken on the strip also fits the
    // picture.
    copy.setFixedSize(strip->size());
    cWidgetUtility::ApplyBackgroundPalette(&copy);
    return copy.grab();
}

QPixmap cStripDragProducer::StackPicture(const QList<cChannelStripWidget*>& strips)
{
    const int count = strips.size();
    // The index of the rearmost strip drawn: 2 strips give 1, 3 give 2, and 4 or more give 3, so
    // at most four strips are painted.
    const int layers = count > 3 ? 3 : count - 1;
    const QSize first = strips.first()->size();
    const int grow = kStackOffset * (layers - 1);
    QPixmap picture = cDrawingUtility::NewTransparentPixmap(QSize(first.width() + grow, first.height() + kStackBand + grow));
    QPainter painter(&picture);
    // Painted from back to front so that the first strip ends on top. Its opacity is 1.0, and a
    // fourth strip (i = 3) gets 0.25.
    for (int i = layers; i >= 0; --i)
    {
        painter.setOpacity((4 - i) * 0.25);
        painter.drawPixmap(kStackOffset * i, kStackBand + kStackOffset * i, StripPicture(strips.at(i)));
    }
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint centre(first.width() / 2, kStackBand / 2);
    // A QRect built from two points includes both corners, hence the -1: radius 12 gives a square
    // of 24 pixels.
    const QRect circle(QPoint(centre.x() - kBadgeRadius, centre.y() - kBadgeRadius),
                       QPoint(centre.x() + kBadgeRadius - 1, centre.y() + kBadgeRadius - 1));
    painter.setPen(QPen(kBadgeOutline, 2));
    painter.setBrush(kBadgeFill);
    painter.drawEllipse(circle);
    painter.setPen(Qt::white);
    painter.setFont(*SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_12)->mFont);
    painter.drawText(circle, Qt::AlignCenter, QString::number(count));
    return picture;
}

QPixmap cStripDragProducer::DragPicture(const QList<cChannelStripWidget*>& strips)
{
    if (strips.isEmpty())
    {
        return QPixmap();
    }
    return strips.size() == 1 ? StripPicture(strips.first()) : StackPicture(strips);
}

void cStripDragProducer::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The focus can go while a drag runs, and clearing then would lose the strips that are still
    // to be reported.
    if (mDropConsumer && mDropConsumer->IsDragInProgress())
    {
        return;
    }
    ClearSelection();
    ReportSelection();
}

void cStripDragProducer::BlockSelectModeChanged(UBYTE mode)
{
    // Switching the mode off drops a half-made or complete block; switching it on keeps the
    // selection and just reports its size again.
    if (mode == 0)
    {
        ClearSelection();
        mBlockExtended = false;
    }
    ReportSelection();
}

QList<cChannelStripWidget*> cStripDragProducer::GetBlock(cChannelStripWidget* first, cChannelStripWidget* second)
{
    LOG_ERROR("Must subclass cStripDragProducer to define block select functionality. Check with "
              "mBlockSelectAvailable.");
    // Without an order to cut from, the block is just its two ends.
    return {first, second};
}

cStripDragSourcesFrame::cStripDragSourcesFrame(bool dragEnabled, QWidget* parent)
    : cStripDragProducer(dragEnabled, parent)
{
    // Lets the block select switch take effect, since this class has the ordered list GetBlock
    // needs.
    mBlockSelectAvailable = true;
}

void cStripDragSourcesFrame::InsertSourceStrip(UBYTE index, cChannelStripWidget* strip, QPoint position)
{
    if (!strip)
    {
        return;
    }
    // An index past the end appends: index 9 in a list of 4 strips inserts at 4.
    mSourceStrips.insert(std::min<int>(index, mSourceStrips.size()), strip);
    connect(strip, &cChannelStripWidget::Touched, this, &cStripDragProducer::SourceObjectTouched);
    strip->move(position);
    strip->show();
}

void cStripDragSourcesFrame::Clear()
{
    // The selection points at children that the next call deletes, so it is forgotten first,
    // without unhighlighting them.
    ForgetSelection();
    cWidgetUtility::DeleteChildren(this);
    mSourceStrips.clear();
}

QList<cChannelStripWidget*> cStripDragSourcesFrame::GetBlock(cChannelStripWidget* first, cChannelStripWidget* second)
{
    int from = mSourceStrips.indexOf(first);
    int to = mSourceStrips.indexOf(second);
    if (from < 0 || to < 0)
    {
        return {first, second};
    }
    // The ends may be touched in either order: indexes 5 and 2 become 2 and 5, and mid(2, 4)
    // returns strips 2 to 5.
    if (from > to)
    {
        std::swap(from, to);
    }
    return mSourceStrips.mid(from, to - from + 1);
}
