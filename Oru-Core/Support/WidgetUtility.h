#pragma once

class QObject;
class QPoint;
class QWidget;

// Small widget helpers shared by the widgets and the screens' teardown (no instances).
class cWidgetUtility
{
public:
    cWidgetUtility() = delete;

    // A touch that slid up to this many pixels off a touch area still counts.
    static constexpr int kTouchMargin = 20;

    // The widget's window brush becomes fully transparent black in every colour group, so nothing is painted
    // behind the widget's own drawing.
    static void ApplyBackgroundPalette(QWidget* widget);

    // Deletes the object's children, first to last, until it has none.
    static void DeleteChildren(QObject* object);

    // A debugging aid: from the outermost ancestor down to the object, logs "Invalid Object Path: Empty object
    // name in path" once for every object of the chain without an object name.
    static void PrintObjectParentPath(QObject* object);

    // Whether the point (widget coordinates) lies inside the widget's rectangle grown by the touch margin on
    // every side, edges included.
    static bool IsPointWithinTouchArea(const QWidget* widget, const QPoint& point);
};
