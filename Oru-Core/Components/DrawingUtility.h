#pragma once

class QColor;
class QLinearGradient;
class QPainter;
class QPixmap;
class QWidget;

// Small drawing helpers shared by the widgets (no instances).
class cDrawingUtility
{
public:
    cDrawingUtility() = delete;

    // Antialiasing (in Qt 5.15 always of the high quality) and smooth pixmap transformation on the painter.
    static void SetRenderHints(QPainter* painter);

    // A deferred, coalesced repaint of the whole widget, or of the rectangle with those corners (nothing when
    // x2 < x1 or y2 < y1); nothing while the widget is hidden or its updates are off. Any thread: off the GUI
    // thread the request is queued to it; Qt merges the requests that wait into one repaint.
    static void UpdateLater(QWidget* widget);
    static void UpdateRectLater(QWidget* widget, int x1, int y1, int x2, int y2);

    // Gradient stops: the colour at 0, the colour darkened by 350 at 0.7 and at 1. Orientation 2 runs vertically
    // from (x1 + (x2 - x1 + 1) / 2, y1) to the same x at y2 + 1; any other horizontally through the vertical
    // middle from x1 to x2 + 1.
    static void SetupShadedLinearGradient(QLinearGradient& gradient, int x1, int y1, int x2, int y2,
                                          const QColor& colour, int orientation);
};
