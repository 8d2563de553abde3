#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QParallelAnimationGroup;

// A menu that slides up from the bottom of its own area: its panel (a child, usually a styled panel) rises into
// view, optionally together with a handle, a button that rides on top of the panel and can be dragged to pull
// the menu open or push it closed. Open and Close animate for 400 ms with an out-cubic curve; ForceClose closes
// at once, a menu already closing too. The menu is on its layer from the moment it starts to open until its
// closing finishes; placing it there is the subclass's (AddMenuToLayer, RemoveMenuFromLayer). Whenever it starts
// to open, close or be dragged the touch-and-turn encoder is released first, so that no encoder drives a covered
// widget.
//
// The handle is not owned (it may go before the menu, which then forgets it); the menu filters its events while it
// is attached. A disabled switch handle is left alone. GUI thread.
class cPopupMenuBase : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT

public:
    static constexpr int kAnimationMilliseconds = 400;
    // Moves of at most this many pixels either way are taken for a shaking finger, not a drag.
    static constexpr int kDragThreshold = 3;

    explicit cPopupMenuBase(QWidget* parent = nullptr);
    ~cPopupMenuBase() override;

    // The release of the surface's touch-and-turn attachment. The widgets cannot reach its manager, so the
    // shell installs the release when it installs the manager; nothing is released while none is installed.
    static void SetExternalControlRelease(std::function<void()> release);

    // The widget that slides.
    void SetPanel(QWidget* panel);
    // The first handle's position is its home (its closed position) for good; the panel goes just below the
    // menu's area. A null handle detaches the one attached.
    void AttachHandle(QWidget* handle);
    // The handle goes back to its home and is forgotten.
    void DetachHandle();

    QWidget* GetPanel() const { return mPanel; }
    QWidget* GetHandle() const { return mHandle; }
    const QPoint& GetHandleHome() const { return mHandleHome; }
    bool IsOpening() const { return mOpening; }
    bool IsClosing() const { return mClosing; }
    bool IsOpen() const { return mOpen; }
    bool IsClosed() const { return mClosed; }
    // The running animation, null when none runs (it deletes itself when it stops).
    QParallelAnimationGroup* GetAnimation() const { return mAnimation; }

signals:
    void StoppedOpening();
    void StoppedClosing();
    void IsOpenHasChanged(bool open);
    void IsClosedHasChanged(bool closed);

public slots:
    void Open();
    void Close();
    void ForceClose();
    void ToggleDisplayState();
    // A touch beside the menu (on its shade) closes an open or opening menu.
    void ExternalCloseRequest(QPoint point);

protected:
    // Called when an opening finishes.
    virtual void MenuOpened() {}
    // Called when a fully open menu starts to close (or to be dragged).
    virtual void MenuClosing() {}
    // Called when a closed menu starts to open (or to be dragged).
    virtual void AddMenuToLayer() = 0;
    // Called when a closing finishes.
    virtual void RemoveMenuFromLayer() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void FinishedOpening();
    void FinishedClosing();
    void AnimationDeleted();

private:
    static void ReleaseExternalControl();
    // Stops the running animation, if any, so that it neither finishes nor reports.
    void StopAnimation();
    // A closed menu leaves its rest: placed on its layer and no longer closed.
    void LeaveClosed();
    // An open menu starts to close: no longer open.
    void LeaveOpen();
    void StartAnimation(const QPoint& handleTarget, int panelTargetY, void (cPopupMenuBase::*finished)());
    void Close(bool animated);
    // The handle home and the panel below the menu's area, then the closing's end.
    void FinishCloseAtOnce();
    void Drag(SWORD step);
    bool HandleEvent(QEvent* event);

    QWidget* mPanel = nullptr;
    bool mOpening = false;
    bool mClosing = false;
    bool mOpen = false;
    bool mClosed = true;
    SWORD mLastTouchY = 0;
    SWORD mLastDragStep = 0;
    QParallelAnimationGroup* mAnimation = nullptr;
    bool mHandlePositionSaved = false;
    QPointer<QWidget> mHandle;
    QPoint mHandleHome;
};
