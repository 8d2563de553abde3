#pragma once

#include "KivNet/Core/KivNetTypes.h"

class QColor;
class QGradient;
class QImage;
class QLinearGradient;
class QPainter;
class QPainterPath;
class QPixmap;
class QSize;
class QRect;
class QRectF;
class QWidget;

// The corner of a quarter ellipse, clockwise from the top left (of a fixed type, so that a value out of range
// can be carried and refused).
enum eEllipseSector : int
{
    ELLIPSE_SECTOR_TOP_LEFT = 0,
    ELLIPSE_SECTOR_TOP_RIGHT = 1,
    ELLIPSE_SECTOR_BOTTOM_RIGHT = 2,
    ELLIPSE_SECTOR_BOTTOM_LEFT = 3,
};

// Small drawing helpers shared by the widgets (no instances). A null pointer argument is logged and the call
// dropped.
class cDrawingUtility
{
public:
    cDrawingUtility() = delete;

    // Antialiasing (in Qt 5.15 always of the high quality) and smooth pixmap transformation on the painter.
    static void SetRenderHints(QPainter* painter);

    // The deferred repaint of the whole widget, or of the rectangle (widget coordinates; the corner form takes
    // its inclusive corners). Nothing when the rectangle is empty (right left of left, bottom above top), the
    // widget is hidden or its updates are off. On the GUI thread it posts a cUpdateLaterEvent, united into the
    // one already waiting for the widget, so any number of requests before the next pass of the event loop costs
    // one repaint of the union of their regions. From another thread the request is queued to the GUI thread.
    static void UpdateLater(QWidget* widget);
    static void UpdateRectLater(QWidget* widget, QRect rect);
    static void UpdateRectLater(QWidget* widget, int x1, int y1, int x2, int y2);

    // Paths. A quarter arc of a circle of the radius from the path's current position, turning clockwise, for
    // the corner named (an unknown sector is logged and adds nothing).
    static void DrawClockwiseQuarterEllipse(QPainterPath* path, eEllipseSector sector, int radius);
    // A closed path with its edges on the pixel centres of a rectangle at the origin (only the rectangle's size
    // and its left and top are used), the chosen corners rounded. Note the flag order: bottom left before bottom
    // right.
    static void CreateRoundedRectPath(QPainterPath* path, QRect rect, int radius, bool topLeft, bool topRight,
                                      bool bottomLeft, bool bottomRight);
    // Left and top move in by the margin, right and bottom by twice the margin.
    static void InsetRect(QRect* rect, int margin);
    static void InsetRectF(QRectF* rect, float margin);

    // Gradients. Shaded stops: the colour at 0, the colour darkened by 350 at 0.7 and at 1. Orientation 2 runs
    // vertically from (x1 + width / 2, y1) to the same x at y2 + 1; any other horizontally through the vertical
    // middle from x1 to x2 + 1 (integer halves).
    static void SetShadedGradientColours(QGradient* gradient, const QColor& colour);
    static void SetupShadedLinearGradient(QLinearGradient* gradient, QRect rect, const QColor& colour,
                                          int orientation);
    static void SetupShadedLinearGradient(QLinearGradient& gradient, int x1, int y1, int x2, int y2,
                                          const QColor& colour, int orientation);
    // The fixed looks of push-button faces, switch states, scroll handles and the boxed list box.
    static void SetButtonGradientColours(QGradient* gradient);
    static void SetGreenSwitchGradientColours(QGradient* gradient);
    static void SetRedSwitchGradientColours(QGradient* gradient);
    static void SetSwitchOffGradientColours(QGradient* gradient);
    static void SetSwitchPressedGradientColours(QGradient* gradient);
    static void SetScrollHandleGradientColours(QGradient* gradient);
    static void SetListboxGradientColours(QGradient* gradient);

    // A pixmap of the size filled with fully transparent black; null for a size without pixels.
    static QPixmap NewTransparentPixmap(const QSize& size);

    // Images. Every pixel that is not fully transparent gets the alpha; colours are kept (32-bit ARGB images).
    static void SetImageAlpha(QImage* image, UBYTE alpha);
    // The pixmap turned by 90 degrees clockwise (width and height swapped).
    static void RotatePixmapClockwise(QPixmap* pixmap);
};
