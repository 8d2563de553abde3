/*
 * Turns presses, moves and releases into scroll bar positions and, after a flick, into a timed
 * glide. The press copies both bar values into mScrollX and mScrollY, which keep the fractions
 * that the whole-numbered bars cannot hold. A move past the drag box adds to them and can record a
 * speed sample; the release averages the samples into mVelocity and starts the timer, whose ticks
 * brake and move on until both axes stand still. The header class draws its sections from kept
 * button pictures and the model's texts, and turns presses into a signal.
 */
#include "Oru-Core/Components/Lists/TableView.h"

#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kDragBoxHalf = 15;
constexpr int kTapDistance = 20;
constexpr qint64 kSampleGapMs = 65;
// In bar units per millisecond, whereas the speeds and the deceleration below are in bar units per
// timer tick.
constexpr double kMaximumSample = 0.2;
constexpr double kMaximumSpeed = 3.0;
constexpr double kDeceleration = 0.2;
constexpr double kStopSpeed = 0.2;
constexpr int kMaximumSamples = 10;
// The units a drag across the whole table scrolls.
constexpr double kHeightUnits = 11.48;
constexpr double kWidthUnits = 5.5;
// The samples' weights by age, newest first.
const double kWeights[kMaximumSamples] = {0.2, 0.2, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.2, 0.2};

// Halves go up, also below zero: 3.5 becomes 4 and -0.5 becomes 0. A plain cast would cut toward
// zero instead.
int RoundToBar(double position)
{
    return static_cast<int>(std::floor(position + 0.5));
}
} // namespace

cTableView::cTableView(QWidget* parent)
    : QTableView(parent)
    , mDecelerationTimer(new QTimer(this))
{
    mDecelerationTimer->setInterval(kTimerMs);
    connect(mDecelerationTimer, &QTimer::timeout, this, &cTableView::DecelerationTimeout);
    // Looked up by position, as QTableView has no accessor for its corner button. If nothing is
    // found the pointer stays null and eventFilter lets everything through.
    mCornerWidget = childAt(0, 0);
    if (mCornerWidget)
    {
        mCornerWidget->installEventFilter(this);
    }
}

cTableView::~cTableView() = default;

bool cTableView::IsGliding() const
{
    return mDecelerationTimer->isActive();
}

qint64 cTableView::CurrentTime() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool cTableView::eventFilter(QObject* watched, QEvent* event)
{
    (void)event;
    return mCornerWidget && watched == mCornerWidget;
}

bool cTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        return true;
    }
    return QTableView::viewportEvent(event);
}

void cTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Samples of an earlier drag must not feed the speed of the next flick, so they go even when
    // this press just stops a glide.
    mSamples.clear();
    if (mDecelerationTimer->isActive())
    {
        mDecelerationTimer->stop();
        mVelocity = QPointF(0, 0);
        return;
    }
    mPressX = mLastX = event->x();
    mPressY = mLastY = event->y();
    // Both corners belong to a QRect, so the box is 31 pixels wide and high: 15 pixels off is
    // still inside, 16 pixels off starts a drag.
    mDragBox = QRect(QPoint(event->x() - kDragBoxHalf, event->y() - kDragBoxHalf),
                     QPoint(event->x() + kDragBoxHalf, event->y() + kDragBoxHalf));
    mDragging = false;
    mLastMoveTime = CurrentTime();
    // A drag starts where the bars are now, whoever moved them since.
    mScrollX = horizontalScrollBar()->value();
    mScrollY = verticalScrollBar()->value();
    // A maximum of 0 cannot be divided by, so the previous scale stays in that case.
    if (verticalScrollBar()->maximum() != 0)
    {
        mVerticalScale = static_cast<float>(kHeightUnits / verticalScrollBar()->maximum());
    }
    if (horizontalScrollBar()->maximum() != 0)
    {
        mHorizontalScale = static_cast<float>(kWidthUnits / horizontalScrollBar()->maximum());
    }
}

void cTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
    {
        return;
    }
    if (!mDragging)
    {
        // While the finger stays in the box the last point remains the press point, so the first
        // dragging move scrolls the whole distance from there.
        if (mDragBox.contains(event->pos()))
        {
            return;
        }
        mDragging = true;
    }
    const QScrollBar* h = horizontalScrollBar();
    const QScrollBar* v = verticalScrollBar();
    // Last minus current makes the content follow the finger: moving left or up raises the bar.
    // For a bar that starts at 0 the range cancels out, so 100 pixels up on a table 400 high
    // scrolls 100 / 400 * 11.48 = 2.87 units.
    const double dx = (mLastX - event->x()) * static_cast<double>(mHorizontalScale) / width() *
                      (h->maximum() - h->minimum());
    const double dy = (mLastY - event->y()) * static_cast<double>(mVerticalScale) / height() *
                      (v->maximum() - v->minimum());
    // Not limited during the drag: beyond an end the bar stands still while the position runs on,
    // and the finger has to come back by that excess before the bar moves again.
    mScrollX += dx;
    mScrollY += dy;
    ApplyScrollPosition();
    const qint64 now = CurrentTime();
    const qint64 dt = now - mLastMoveTime;
    // After a longer gap between two moves the older speeds no longer describe the finger. A gap
    // of 0 gives no sample, as there is no time to divide by, but the scrolling above has still
    // happened.
    if (dt > kSampleGapMs)
    {
        mSamples.clear();
    }
    else if (dt != 0)
    {
        const double sx = dx / static_cast<double>(dt);
        const double sy = dy / static_cast<double>(dt);
        if (std::isfinite(sx) && std::isfinite(sy))
        {
            mSamples.prepend(QPointF(std::clamp(sx, -kMaximumSample, kMaximumSample),
                                     std::clamp(sy, -kMaximumSample, kMaximumSample)));
            // A sample's place in the list is its index into kWeights, so the list must not
            // outgrow that table.
            while (mSamples.size() > kMaximumSamples)
            {
                mSamples.removeLast();
            }
        }
    }
    mLastMoveTime = now;
    mLastX = event->x();
    mLastY = event->y();
}

void cTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Just the press and release points count, with both offsets added: 12 across and 7 down make
    // 19, a tap, while 12 and 8 make 20 and go on to the glide.
    if ((QPoint(mPressX, mPressY) - event->pos()).manhattanLength() < kTapDistance)
    {
        if (!mDecelerationTimer->isActive())
        {
            // A tap selects on release: the view's press handling at the release point (the view itself would
            // ignore a release for its selection), then its release handling, which hands the release to the
            // cell's delegate (cells that toggle on a touch act there) and reports the click.
            QMouseEvent press(QEvent::MouseButtonPress, event->localPos(), event->windowPos(), event->screenPos(),
                              Qt::LeftButton, Qt::LeftButton, event->modifiers());
            QAbstractItemView::mousePressEvent(&press);
            QAbstractItemView::mouseReleaseEvent(event);
        }
        else
        {
            mDecelerationTimer->stop();
            mVelocity = QPointF(0, 0);
        }
        return;
    }
    QPointF weighted(0, 0);
    double weights = 0.0;
    for (int i = 0; i < mSamples.size(); ++i)
    {
        weighted += mSamples[i] * kWeights[i];
        weights += kWeights[i];
    }
    // Dividing by the weights actually used keeps a flick with few samples as fast as a long one:
    // a single sample of 0.05 gives 0.05 * 0.2 * 40 / 0.2 = 2 units per tick. Without samples the
    // velocity is zero and the first tick ends the glide.
    mVelocity = weights > 0.0 ? weighted * (kTimerMs / weights) : QPointF(0, 0);
    mVelocity.setX(std::clamp(mVelocity.x(), -kMaximumSpeed, kMaximumSpeed));
    mVelocity.setY(std::clamp(mVelocity.y(), -kMaximumSpeed, kMaximumSpeed));
    const QScrollBar* h = horizontalScrollBar();
    const QScrollBar* v = verticalScrollBar();
    mScrollX = std::clamp(mScrollX, static_cast<double>(h->minimum()), static_cast<double>(h->maximum()));
    mScrollY = std::clamp(mScrollY, static_cast<double>(v->minimum()), static_cast<double>(v->maximum()));
    // The ticks of the previous glide have shrunk these, so each glide starts again with the full
    // brake.
    mDecelerationX = kDeceleration;
    mDecelerationY = kDeceleration;
    if (!mDecelerationTimer->isActive())
    {
        mDecelerationTimer->start();
    }
}

void cTableView::SlowDown(double& component, double deceleration, QScrollBar* bar, double& position)
{
    if (component > 0)
    {
        component -= deceleration;
    }
    else if (component < 0)
    {
        component += deceleration;
    }
    if (component == 0)
    {
        return;
    }
    // Looks one tick ahead: a bar at 1 with a speed of -1.2 would pass a minimum of 0, so it is
    // put there at once. The position must follow, because ApplyScrollPosition writes both bars
    // again while the other axis still glides.
    if (component < 0 && bar->value() + component <= bar->minimum())
    {
        bar->setValue(bar->minimum());
        position = bar->minimum();
        component = 0;
    }
    else if (component > 0 && bar->value() + component >= bar->maximum())
    {
        bar->setValue(bar->maximum());
        position = bar->maximum();
        component = 0;
    }
    else if (std::fabs(component) <= kStopSpeed)
    {
        component = 0;
    }
}

void cTableView::DecelerationTimeout()
{
    double vx = mVelocity.x();
    double vy = mVelocity.y();
    SlowDown(vx, mDecelerationX, horizontalScrollBar(), mScrollX);
    SlowDown(vy, mDecelerationY, verticalScrollBar(), mScrollY);
    mVelocity = QPointF(vx, vy);
    if (vx == 0 && vy == 0)
    {
        mDecelerationTimer->stop();
        return;
    }
    // Adding to the fractional positions lets speeds below half a unit per tick build up; added to
    // the rounded bar values they would be lost.
    mScrollX += vx;
    mScrollY += vy;
    // The brake itself weakens from tick to tick, 0.2, 0.196, 0.192 and so on, which draws out the
    // end of the glide.
    mDecelerationX *= 0.98f;
    mDecelerationY *= 0.98f;
    ApplyScrollPosition();
}

void cTableView::ApplyScrollPosition()
{
    horizontalScrollBar()->setValue(RoundToBar(mScrollX));
    verticalScrollBar()->setValue(RoundToBar(mScrollY));
}

cCustomHeader::cCustomHeader(bool recallFilterIcon, Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    mIcon = QPixmap::fromImage(recallFilterIcon ? icons->mRecall_Filter_Icon_20x20 : icons->mScene_Safe_Icon_20x20);
    // Sections arrive with the model, so their sizes are set whenever the count changes rather
    // than here.
    connect(this, &QHeaderView::sectionCountChanged, this, &cCustomHeader::SectionCountChanged);
}

cCustomHeader::~cCustomHeader() = default;

void cCustomHeader::HeaderHook()
{
}

void cCustomHeader::SectionCountChanged(int oldCount, int newCount)
{
    (void)oldCount;
    const int size = orientation() == Qt::Horizontal ? kHorizontalSection : kVerticalSection;
    for (int i = 0; i < newCount; ++i)
    {
        resizeSection(i, size);
    }
}

// The base class is not called, so its own press handling, such as dragging a section border, does
// not start. Beside the sections logicalIndexAt gives -1 and nothing is reported.
void cCustomHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    const int section = logicalIndexAt(orientation() == Qt::Horizontal ? event->x() : event->y());
    if (section >= 0)
    {
        emit HeaderClicked(section);
    }
}

QPixmap cCustomHeader::SectionPicture(const QSize& size) const
{
    for (const auto& kept : mSectionPictures)
    {
        if (kept.first == size)
        {
            return kept.second;
        }
    }
    cSwitchStyleManager* styles = cComponentManagers::GetSwitchStyleManager();
    cSwitchImages* images = styles ? styles->GetSwitchImages(size, DARK_PANEL_STYLE) : nullptr;
    // The failure is not kept, so the next paint asks again.
    if (!images)
    {
        return QPixmap();
    }
    mSectionPictures.emplace_back(size, images->GetPixmap(0));
    return mSectionPictures.back().second;
}

void cCustomHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    cDrawingUtility::SetRenderHints(painter);
    // The right and bottom corner moves in by 4 and the other by 2, so a section 110 wide gets a
    // picture 104 wide.
    const QRect inset(rect.topLeft() + QPoint(2, 2), rect.bottomRight() + QPoint(-4, -4));
    const QPixmap picture = SectionPicture(inset.size());
    if (!picture.isNull())
    {
        painter->drawPixmap(inset, picture);
    }
    // The first text is the caption; a second one that reads as a nonzero number asks for the
    // icon. A plain string converts to a list of one and so gives just a caption.
    const QStringList texts = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toStringList()
                                      : QStringList();
    const bool indicated = texts.size() > 1 && texts[1].toInt() != 0;
    if (!texts.isEmpty())
    {
        QFont font = *SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_10)->mFont;
        painter->setFont(font);
        painter->setPen(QColor(225, 225, 225));
        // With the indicator at the left edge, the caption is centred in the room right of it.
        const QRect room = indicated ? inset.adjusted(mIcon.width(), 0, 0, 0) : inset;
        painter->drawText(room, Qt::AlignCenter, texts[0]);
    }
    if (indicated)
    {
        painter->drawPixmap(rect.x() + 2, rect.y() + 14, mIcon);
    }
}
