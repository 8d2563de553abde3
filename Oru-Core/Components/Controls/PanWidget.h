#pragma once

#include "Oru-Core/Components/Controls/DraggedUserControl.h"

#include <QPixmap>

// The touch control for pan and balance: a left-to-right scale from the graphics factory with a red marker that
// snaps to the 75 positions of the pan law, with a wider detent at the centre. Dragged like the value widget
// (270 pixels for the whole range, one eighth with Ctrl); a press can toggle the touch-and-turn attachment.
class cPanWidget : public cDraggedUserControl
{
    Q_OBJECT

public:
    explicit cPanWidget(QWidget* parent);
    ~cPanWidget() override;

    // Once, after construction: wires the marker's redraw and starts at the right end until the driver's first
    // value arrives.
    void Setup();

    // The pan widget has no texts (and logs nothing for it).
    cTextDisplay* GetTextDisplay() override { return nullptr; }

    // The marker's place from 0 (left) to 1 (right) for a position: k = whole part of 75 x position; k up to 34
    // gives 1.04 k / 75, 35 to 38 the centre 0.5, from 39 (1.04 k - 3) / 75; exactly 0 and 1 stay.
    static double MarkerFraction(float position);
    // The x of the marker's line in a marker picture of that width.
    static double MarkerX(int markerWidth, float position);

    const QPixmap& GetMarker() const { return mMarker; }

    QSize sizeHint() const override { return QSize(70, 60); }
    QSize minimumSizeHint() const override { return QSize(70, 35); }

protected:
    virtual void CreateBackgroundPixmaps();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void UpdateSliderPixmap();

private:
    void Relayout();

    QPixmap mNormalBackground;
    QPixmap mConnectedBackground;
    QPixmap mDisabledBackground;
    QPixmap mMarker;
    bool mSetUp = false;
};
