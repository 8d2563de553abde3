/*
 * Moves a panel and its handle between a closed and an open position, and keeps the state in four
 * flags: opening, closing, open and closed. Open and Close start an animation whose end runs
 * FinishedOpening or FinishedClosing, which set the resting flag and emit the signals. Touches on
 * the handle come in through eventFilter and HandleEvent, which drags both widgets and on release
 * opens or closes the menu. While a drag holds the menu between its ends, all four flags are
 * false.
 */
#include "Oru-Core/Components/Frames/PopupMenuBase.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <utility>

namespace
{
// One release shared by all menus, created at the first call, so it can be installed before a menu
// exists.
std::function<void()>& ExternalControlRelease()
{
    static std::function<void()> release;
    return release;
}
} // namespace

cPopupMenuBase::cPopupMenuBase(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

cPopupMenuBase::~cPopupMenuBase()
{
    // Animations that stopped but wait for their deletion go with the menu's children, after this part of it.
    const auto animations = findChildren<QParallelAnimationGroup*>(QString(), Qt::FindDirectChildrenOnly);
    for (QParallelAnimationGroup* animation : animations)
    {
        // Otherwise the group's destroyed signal could still call AnimationDeleted when the
        // QWidget destructor deletes the children, after the members of this class are gone.
        disconnect(animation, nullptr, this, nullptr);
    }
    if (mHandle)
    {
        mHandle->removeEventFilter(this);
    }
}

void cPopupMenuBase::SetExternalControlRelease(std::function<void()> release)
{
    ExternalControlRelease() = std::move(release);
}

void cPopupMenuBase::ReleaseExternalControl()
{
    if (ExternalControlRelease())
    {
        ExternalControlRelease()();
    }
}

void cPopupMenuBase::SetPanel(QWidget* panel)
{
    mPanel = panel;
}

void cPopupMenuBase::AttachHandle(QWidget* handle)
{
    if (handle == mHandle)
    {
        return;
    }
    if (mHandle)
    {
        mHandle->removeEventFilter(this);
    }
    mHandle = handle;
    if (!mHandle)
    {
        return;
    }
    // Saved once only: a handle attached later takes over the first one's home, wherever it stands
    // itself.
    if (!mHandlePositionSaved)
    {
        mHandleHome = mHandle->pos();
        mHandlePositionSaved = true;
    }
    // SetPanel moves nothing, so the panel is put below the area here only if it was set before
    // the handle.
    if (mPanel)
    {
        mPanel->move(mPanel->x(), height());
    }
    mHandle->installEventFilter(this);
}

void cPopupMenuBase::DetachHandle()
{
    if (!mHandle)
    {
        return;
    }
    mHandle->removeEventFilter(this);
    mHandle->move(mHandleHome);
    mHandle = nullptr;
}

// Forgets the group and cuts its connections before stopping it, so its finishing slot does not
// run for a move cut short. The handle and the panel stay where they are, and the next animation
// starts from there.
void cPopupMenuBase::StopAnimation()
{
    if (!mAnimation)
    {
        return;
    }
    QParallelAnimationGroup* const animation = mAnimation;
    mAnimation = nullptr;
    disconnect(animation, nullptr, this, nullptr);
    animation->stop();
}

void cPopupMenuBase::LeaveClosed()
{
    AddMenuToLayer();
    mClosed = false;
    emit IsClosedHasChanged(false);
}

void cPopupMenuBase::LeaveOpen()
{
    // The flag changes before the hook and the signal, so code called from them already finds the
    // menu not open.
    mOpen = false;
    MenuClosing();
    emit IsOpenHasChanged(false);
}

// Both moves start from the current positions, so a menu turned round halfway goes back without a
// jump. The slot passed as finished runs only if the group gets to its end; StopAnimation
// disconnects it.
void cPopupMenuBase::StartAnimation(const QPoint& handleTarget, int panelTargetY, void (cPopupMenuBase::*finished)())
{
    auto* group = new QParallelAnimationGroup(this);
    auto addMove = [group](QWidget* widget, const QPoint& target) {
        auto* move = new QPropertyAnimation(widget, "pos", group);
        move->setDuration(kAnimationMilliseconds);
        move->setStartValue(widget->pos());
        move->setEndValue(target);
        move->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(move);
    };
    if (mHandle)
    {
        addMove(mHandle.data(), handleTarget);
    }
    if (mPanel)
    {
        addMove(mPanel, QPoint(mPanel->x(), panelTargetY));
    }
    mAnimation = group;
    connect(group, &QAbstractAnimation::finished, this, finished);
    connect(group, &QObject::destroyed, this, &cPopupMenuBase::AnimationDeleted);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void cPopupMenuBase::Open()
{
    if (mOpening)
    {
        return;
    }
    mOpening = true;
    ReleaseExternalControl();
    if (mClosing)
    {
        mClosing = false;
        StopAnimation();
    }
    // The handle travels as far as the panel. With a home y of 560 and a height of 300 it goes to
    // 560 - 300 + 10 = 270, while the panel goes from 300 to 10: 290 pixels each.
    const QPoint handleTarget = mHandle ? QPoint(mHandle->x(), mHandleHome.y() - height() + 10) : QPoint();
    // A closing cut short has not set mClosed, so the menu is still on its layer and is not added
    // again.
    if (mClosed)
    {
        LeaveClosed();
    }
    StartAnimation(handleTarget, 10, &cPopupMenuBase::FinishedOpening);
}

void cPopupMenuBase::FinishedOpening()
{
    mOpening = false;
    mOpen = true;
    mAnimation = nullptr;
    MenuOpened();
    emit StoppedOpening();
    emit IsOpenHasChanged(true);
}

void cPopupMenuBase::Close()
{
    Close(true);
}

void cPopupMenuBase::ForceClose()
{
    Close(false);
}

// A menu that is already closed also runs through to FinishedClosing, so RemoveMenuFromLayer can
// be called for a menu that is not on its layer.
void cPopupMenuBase::Close(bool animated)
{
    if (mClosing)
    {
        // A closing under way goes on; asked to close at once, it ends here, so that the menu is off its layer
        // and the handle at home before the caller goes on.
        if (animated)
        {
            return;
        }
        StopAnimation();
        FinishCloseAtOnce();
        return;
    }
    mClosing = true;
    ReleaseExternalControl();
    if (mOpening)
    {
        mOpening = false;
        StopAnimation();
    }
    if (mOpen)
    {
        LeaveOpen();
    }
    if (animated)
    {
        StartAnimation(mHandleHome, height(), &cPopupMenuBase::FinishedClosing);
        return;
    }
    FinishCloseAtOnce();
}

void cPopupMenuBase::FinishCloseAtOnce()
{
    if (mHandle)
    {
        mHandle->move(mHandleHome);
    }
    if (mPanel)
    {
        mPanel->move(mPanel->x(), height());
    }
    FinishedClosing();
}

// The menu leaves its layer last, so slots on the two signals run while it is still there.
void cPopupMenuBase::FinishedClosing()
{
    mClosing = false;
    mClosed = true;
    mAnimation = nullptr;
    emit StoppedClosing();
    emit IsClosedHasChanged(true);
    RemoveMenuFromLayer();
}

void cPopupMenuBase::AnimationDeleted()
{
    // An animation stopped on purpose may go after a new one has started: only the running one is forgotten.
    if (sender() == mAnimation)
    {
        mAnimation = nullptr;
    }
}

void cPopupMenuBase::ToggleDisplayState()
{
    // A menu held between its ends has no flag set, and the toggle then does nothing.
    if (mOpen || mOpening)
    {
        Close();
    }
    else if (mClosed || mClosing)
    {
        Open();
    }
}

void cPopupMenuBase::ExternalCloseRequest(QPoint point)
{
    // geometry() is in the parent's coordinates, so the point must be too.
    if ((mOpen || mOpening) && !geometry().contains(point))
    {
        Close();
    }
}

// Takes the menu out of its resting state, then moves the handle and the panel by the same amount.
// It sets no new state; the release of the handle decides between opening and closing.
void cPopupMenuBase::Drag(SWORD step)
{
    if (mClosed)
    {
        ReleaseExternalControl();
        LeaveClosed();
    }
    if (mOpen)
    {
        LeaveOpen();
    }
    if (!mHandle)
    {
        return;
    }
    const int top = mHandleHome.y() - height();
    const int bottom = mHandleHome.y();
    const int target = qBound(top, mHandle->y() + step, bottom);
    // The panel follows the limited move, not the raw step. With the home at 560, a handle at 550
    // and a step of 20, both move by 10 and stay together.
    const int moved = target - mHandle->y();
    mHandle->move(mHandle->x(), target);
    if (mPanel)
    {
        mPanel->move(mPanel->x(), mPanel->y() + moved);
    }
}

// Presses and releases return false, so the handle still gets them and works as a button; only
// moves with the left button held are consumed.
bool cPopupMenuBase::HandleEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
        {
            // A press catches a moving menu where it is. If it is let go without a drag,
            // mLastDragStep is still 0 and the release opens the menu.
            if (mOpening || mClosing)
            {
                mOpening = false;
                mClosing = false;
                StopAnimation();
            }
            mLastTouchY = static_cast<SWORD>(mouse->globalPos().y());
            mLastDragStep = 0;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        {
            if (mClosed)
            {
                Open();
            }
            else if (mOpen)
            {
                Close();
            }
            else if (mLastDragStep > 0)
            {
                Close();
            }
            else
            {
                Open();
            }
        }
        return false;
    case QEvent::MouseMove:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
        {
            return false;
        }
        const auto touchY = static_cast<SWORD>(mouse->globalPos().y());
        const auto step = static_cast<SWORD>(touchY - mLastTouchY);
        // Small moves leave mLastTouchY alone, so slow ones add up: two moves of 2 pixels each
        // make a step of 4, which passes the threshold and drags by 4.
        if (step > kDragThreshold || step < -kDragThreshold)
        {
            Drag(step);
            mLastTouchY = touchY;
            mLastDragStep = step;
        }
        return true;
    }
    default:
        return false;
    }
}

bool cPopupMenuBase::eventFilter(QObject* watched, QEvent* event)
{
    if (!mHandle || watched != mHandle.data())
    {
        return QWidget::eventFilter(watched, event);
    }
    auto* const button = qobject_cast<cSwitchWidget*>(mHandle.data());
    // Returning false hands the event on to the disabled switch without moving the menu. Handles
    // of other classes are not checked for being enabled.
    if (button && !button->isEnabled())
    {
        return false;
    }
    return HandleEvent(event);
}
