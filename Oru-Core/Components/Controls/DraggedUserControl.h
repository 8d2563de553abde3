#pragma once

#include "Oru-Core/Components/Binding/UserControl.h"

#include <QPoint>

// What the dragged controls (value widget, pan widget) share: the position stored and signalled as every control
// does, and the touch: a left press starts a drag (or toggles the touch-and-turn attachment), a move changes the
// position by the distance moved, rightward and upward raising it (the pixels per range span the whole range;
// with Ctrl held a move counts one eighth), a release ends the drag. The drag changes the position relative to
// where it is, so a value that changed elsewhere during the drag stays and the drag goes on from it.
class cDraggedUserControl : public cUserControl
{
    Q_OBJECT

public:
    static constexpr int kDefaultPixelsPerRange = 270;

    explicit cDraggedUserControl(QWidget* parent);
    ~cDraggedUserControl() override;

    // Stores and, when the stored value differs from the previous one, emits PositionChanged.
    void SetPosition(float position) override;
    // Stores and asks for the slider picture (queued when called off the GUI thread).
    void StorePosition(float position) override;

    void SetEmitPressTime(bool emitPressTime) { mEmitPressTime = emitPressTime; }
    void SetDragEnabled(bool dragEnabled) { mDragEnabled = dragEnabled; }
    bool IsDragEnabled() const { return mDragEnabled; }

signals:
    void RequestSliderPixmapUpdate();
    void MousePressTime(long TimeStamp);
    void Pressed();
    void Released();

protected:
    // Whether a press asks to toggle the touch-and-turn attachment also when it starts a drag (the rotaries).
    virtual bool PressAlwaysToggles() const { return false; }
    void SetPixelsPerRangeValue(int pixels) { mPixelsPerRange = pixels > 0 ? pixels : kDefaultPixelsPerRange; }
    int GetPixelsPerRange() const { return mPixelsPerRange; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mEmitPressTime = false;
    bool mDragEnabled = true;
    int mPixelsPerRange = kDefaultPixelsPerRange;
    QPoint mSavedCursorPosition;
    QPoint mLastPosition;
};
