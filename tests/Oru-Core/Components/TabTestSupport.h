/*
 * Supplies the tab tests with one fixed style in two orientations, and with a recorder that turns
 * a controller's signals into text lines, so a test can compare their content and order in one
 * vector.
 */
#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/TabController.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

#include <QObject>

#include <string>
#include <vector>

// A horizontal style of 30-pixel tabs 2 pixels apart with a joined pane, and its vertical twin.
inline const sTabWidgetStyle* TestTabStyle(Qt::Orientation orientation = Qt::Horizontal)
{
    // Built on the first call and kept to the end of the program, so callers may hold the pointer.
    // The 30 and 2 give the bar lengths in the tests: four tabs take 4 x 30 + 3 x 2 = 126.
    static const sTabWidgetStyle kHorizontal{
        TAB_WIDGET, TAB_FIRST, TAB_LAST,
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN),
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
        30, 2, 0, Qt::Horizontal, TAB_PANE_JOINED, 4};
    static const sTabWidgetStyle kVertical{
        TAB_WIDGET, TAB_FIRST, TAB_LAST,
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN),
        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
        30, 2, 0, Qt::Vertical, TAB_PANE_JOINED, 4};
    return orientation == Qt::Horizontal ? &kHorizontal : &kVertical;
}

// Writes a controller's notifications as lines: "blocked", "about 0>2", "changed 2".
inline void RecordTabNotifications(cTabControllerAbstractQWidget* controller, std::vector<std::string>* lines)
{
    // The lambdas hold the bare pointer, so the vector must exist for as long as the controller
    // can signal.
    QObject::connect(controller, &cTabControllerAbstractQWidget::TabChangeRequestBlocked,
                     [lines] { lines->push_back("blocked"); });
    QObject::connect(controller, &cTabControllerAbstractQWidget::AboutToChangeTab, [lines](UBYTE from, UBYTE to) {
        lines->push_back("about " + std::to_string(from) + ">" + std::to_string(to));
    });
    QObject::connect(controller, &cTabControllerAbstractQWidget::TabChanged,
                     [lines](UBYTE index) { lines->push_back("changed " + std::to_string(index)); });
}
