#pragma once

#include "Oru-Core/Components/Controls/DraggedUserControl.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <atomic>

// The image set of an image knob, supplied by an effect panel and not owned by the knob.
struct sRotaryImages
{
    QImage mBackground;
    QImage mConnectedBackground;
    QImage mDisabledOverlay;
    QImage mPointer;
    UWORD mNumberOfSteps;
    UWORD mPointerRotation;
    UWORD mPointerX;
    UWORD mPointerY;
    UWORD mStepSize;
};

// The touch-screen rotary knob: its position from 0 to 1 is shown as a knob turned through a fixed sweep (by
// default 45 to 315 degrees in 2-degree steps), moved by dragging across it (the sweep in pixels for the whole
// range, one eighth with Ctrl). Without an image set it always paints itself: a dark shaded disc with a bright
// pointer, a gloss and an optional value arc; with one it turns the set's pointer over its backgrounds. A press
// always asks to toggle the touch-and-turn attachment.
class cRotaryWidget : public cDraggedUserControl
{
    Q_OBJECT

public:
    static const QColor kDefaultColour;

    explicit cRotaryWidget(QWidget* parent);
    ~cRotaryWidget() override;

    // Clamps to 0 to 1, stores, and turns the knob to its step; no signal. Any thread.
    void StorePosition(float position) override;

    void SetColour(const QColor& colour);
    // A fixed square: code 0 80, 1 40, 2 35, 3 20 pixels; other codes do nothing.
    void SetRotarySize(int code);
    void SetRotaryImages(const sRotaryImages* images, bool resize);
    const sRotaryImages* GetRotaryImages() const { return mRotaryImages; }
    // 0 none, 1 from the minimum end, 2 from the top centre.
    void SetArcType(int type);
    void SetMarkerPosition(float position);
    virtual void RotaryHook() {}

    int GetAngle() const { return mAngle.load(); }
    // The knob angle of a position for the current sweep.
    int AngleOfPosition(float position) const;
    float GetRadius() const { return mRadius; }
    QPointF GetKnobCorner() const { return QPointF(mKnobX, mKnobY); }
    // The centre of the painted knob's gloss, in the widget's coordinates.
    QPointF GetGlossCentre() const { return mGloss.center(); }
    const QLineF& GetMarkerLine() const { return mMarkerLine; }

    QSize minimumSizeHint() const override { return QSize(15, 15); }
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    void RequestPixmapUpdate();

protected:
    bool PressAlwaysToggles() const override { return true; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void CreateRotary();

private:
    void PlaceKnob();
    void PaintKnob();
    void ImageKnob();
    // Makes the knob's pixmap d by d and transparent; false, with the knob cleared, when d is 0 or less.
    bool StartKnob(int d, QPixmap& knob);

    UBYTE mStepSize = 2;
    UBYTE mNumberOfSteps = 135;
    int mMinAngle = 45;
    int mMaxAngle = 315;
    int mSweep = 270;
    std::atomic<int> mAngle{45};
    QColor mColour = kDefaultColour;
    int mArcType = 0;
    bool mArcShown = false;
    int mArcStart = 0;
    int mArcBase = 0;
    int mMarkerAngle = 0;
    QLineF mMarkerLine;
    float mRadius = 0.0f;
    float mKnobX = 0.0f;
    float mKnobY = 0.0f;
    QSize mPlacedSize;
    float mLineWidth = 3.0f;
    QPixmap mKnob;
    QPixmap mRotatedKnob;
    std::atomic<bool> mRotatedKnobValid{false};
    int mRotatedAngle = -1;
    QRadialGradient mGloss;
    QPainterPath mKnobPath;
    QPainterPath mConnectedPath;
    const sRotaryImages* mRotaryImages = nullptr;
    QPixmap mImagePixmaps[3];
};
