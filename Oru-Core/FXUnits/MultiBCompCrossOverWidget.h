#pragma once

#include "Oru-Core/Components/Graphs/GraphStyle.h"

#include <QPixmap>
#include <QWidget>

class QPainter;
class QPen;
class cMultiBCompBand;
class cMultiBCompWidget;

// The lower view of the multiband compressor graph: every band's crossover response as an area hanging from the
// 0 dB top row (-6 dB at the bottom), in the band's colour, or grey when the band is out or the effect bypassed.
class cMultiBCompCrossOverWidget : public QWidget
{
    Q_OBJECT

public:
    cMultiBCompCrossOverWidget(cMultiBCompWidget* owner, const sGraphStyleData& style,
                               const sGainFreqGraphLineData& lines);
    ~cMultiBCompCrossOverWidget() override;

    void InvalidateBackground();
    void SetBypass(bool bypass);
    bool IsBypassed() const { return mBypass; }

    // The grey of a band out or bypassed.
    static QColor GreyFill();
    static QColor GreyOutline();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildBackground();
    void DrawBand(QPainter& painter, const cMultiBCompBand& band) const;

    cMultiBCompWidget* const mOwner;
    sGraphStyleData mStyle;
    sGainFreqGraphLineData mLines;
    bool mBypass = false;
    QPixmap mBackground;
    bool mBackgroundDirty = true;
};

// The grid of both views of the graph: the first frequency and gain lines in the grid colour, then the second
// ones in the second grid colour, on the background colour, over a pixmap of the view's size. gainToY maps a
// level to the view's rows.
QPixmap DrawMultiBCompBackground(const cMultiBCompWidget& owner, const sGraphStyleData& style,
                                 const sGainFreqGraphLineData& lines, const QSize& size,
                                 double (cMultiBCompWidget::*gainToY)(double) const);
// The solid one-pixel cosmetic pen of the graph's lines.
QPen MultiBCompPen(const QColor& colour);
