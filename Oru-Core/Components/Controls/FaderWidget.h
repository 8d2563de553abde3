#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/FaderStyle.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <QPoint>
#include <QRect>

#include <atomic>
#include <mutex>

class cFaderImageData;

// The touch-screen fader: a vertical control whose cap the user drags. The position (0 bottom, 1 top) maps to the
// cap's offset above its lowest place over the travel (widget height less cap height and margins). It paints
// itself from the pixmaps of its exchangeable image set, rebuilt on resize, on a change of look or of the
// touch-and-turn attachment; style sheets are ignored.
//
// Threads: drivers move the cap on the dispatch thread (StorePosition) while the GUI thread lays the fader out
// (UpdateTravel) and drags it. The position, the travel and the cap offset placed from them change together under
// the cap mutex, so a move never places the cap by a travel the layout is replacing; the GUI thread, the only
// writer of the travel, reads it without the mutex.
class cFaderWidget : public cUserControl
{
    Q_OBJECT

public:
    explicit cFaderWidget(QWidget* parent = nullptr);
    ~cFaderWidget() override;

    // Stores the cap height, the cap's left edge and the margins above and below the travel, then UpdateTravel.
    void SetTravelGeometry(UBYTE capHeight, UWORD capLeft, UWORD topMargin, UWORD bottomMargin);
    // Travel = height - cap height - margins; the position is stored again to place the cap.
    void UpdateTravel();
    // Takes the image set (deleting the previous one) and becomes its owner; a null set is logged and dropped.
    void SetImageData(cFaderImageData* imageData);
    // Restyles the current styled set, or makes a styled set of the style.
    void SetFaderStyle(eFaderStyle style);
    void SetShowCapWhenDisabled(bool show) { mShowCapWhenDisabled = show; }
    void RefreshPixmaps() { emit RequestPixmapUpdate(); }
    // The display state of the cap (0 normal; 1 and 2 set by the callers, they hide the cap marker); a change
    // rebuilds the pixmaps.
    virtual void SetDisplayState(UBYTE displayState);

    void SetPosition(float position) override;
    // Stores the value unchanged; the cap offset is position x travel truncated, limited to 0..travel.
    void StorePosition(float position) override;

    // Ignores every style sheet.
    virtual void setStyleSheet(const QString& styleSheet);

    cFaderImageData* GetImageData() const { return mImageData; }
    UBYTE GetCapHeight() const { return mCapHeight; }
    UWORD GetCapLeft() const { return mCapLeft; }
    int GetTravel() const { return mTravel; }
    int GetCapOffset() const { return mCapOffset.load(); }
    bool IsShowCapWhenDisabled() const { return mShowCapWhenDisabled; }
    bool IsPressed() const { return mPressed; }
    UBYTE GetDisplayState() const { return mDisplayState; }
    // 3 while pressed with a press that drags, else the display state.
    int GetCapState() const;
    // Left = cap left, top = top margin + travel - cap offset, the size of the cap pixmap.
    QRect GetCapRect() const;

signals:
    void RequestPixmapUpdate();

public slots:
    // The image set's cap, then its track, then a deferred redraw.
    void UpdatePixmaps();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool PressDrags() const { return IsAlwaysDrag() || !IsPressTogglesConnection(); }

    cFaderImageData* mImageData = nullptr;
    QPoint mLastPointer;
    QPoint mPressScreenPointer;
    SLONG mPressOffset = 0;
    UBYTE mCapHeight = 40;
    UWORD mCapLeft = 0;
    UWORD mTopMargin = 0;
    UWORD mBottomMargin = 0;
    SLONG mTravel = 40;
    bool mPressed = false;
    bool mShowCapWhenDisabled = false;
    // Written also by drivers on the dispatch thread through StorePosition, under mCapMutex with the position;
    // mTravel is written under it too.
    std::atomic<SLONG> mCapOffset{40};
    std::mutex mCapMutex;
    UBYTE mDisplayState = 0;
};
