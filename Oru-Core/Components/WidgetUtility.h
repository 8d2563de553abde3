#pragma once

class QWidget;

// Small widget helpers shared by the widgets (no instances).
class cWidgetUtility
{
public:
    cWidgetUtility() = delete;

    // The widget's window brush becomes fully transparent black in every colour group, so nothing is painted
    // behind the widget's own drawing.
    static void ApplyBackgroundPalette(QWidget* widget);
};
