#pragma once

// Touches on the real widgets of the touch screen, as QTest mouse events: a tap (press and release) in a widget,
// and a tap on a tab of a tab controller's bar. Header only: tests that include it link Qt5::Test.

#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabController.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace Touches
{
// A tap at the point (the widget's centre when none is given), then the queued calls it caused.
inline void Tap(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (!widget)
    {
        ADD_FAILURE() << "tap on no widget";
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QCoreApplication::processEvents();
}

// The painted button of a tab on the controller's bar, null when the bar does not show it.
inline cStyledTab* StyledTabOf(const cTabControllerAbstract* controller, const cTab* tab)
{
    const cTabBar* bar = controller ? controller->GetTabBar() : nullptr;
    if (!bar)
    {
        return nullptr;
    }
    for (cStyledTab* styled : bar->GetStyledTabs())
    {
        if (styled->GetTab() == tab)
        {
            return styled;
        }
    }
    return nullptr;
}

// Taps the tab's button; false when the bar shows no visible button for it.
inline bool TapTab(const cTabControllerAbstract* controller, const cTab* tab)
{
    cStyledTab* styled = StyledTabOf(controller, tab);
    if (!styled || !styled->isVisible())
    {
        return false;
    }
    Tap(styled);
    return true;
}
} // namespace Touches
