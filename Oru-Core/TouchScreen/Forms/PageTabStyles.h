#pragma once

#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

// The tab looks of the screens. Every one draws its tabs in white 12-point type, the highlighted tab's text in amber
// 10-point, in a horizontal bar whose length follows its tabs.

// A horizontal tab bar of that widget kind: tabs of that length (0: sharing the bar) that far apart, the pane drawn
// as given with that margin.
sTabWidgetStyle ScreenTabStyle(UWORD tabSize, UWORD spacing, eTabPaneDrawStyle pane, int paneMargin,
                               eWidgetType kind = TAB_WIDGET);

// The tabs of a page (boot failure, home screen), 110 pixels each and 5 apart above a joined pane, and the processing
// screen's row, 70 pixels each and 5 apart, the bar sized to its visible tabs and the pane without a picture of its
// own.
const sTabWidgetStyle* PageTabStyle();
const sTabWidgetStyle* ProcessingTabStyle();
// The tabs above the frames of channel strip tiles (ganging, custom meters, strip assignments): 100 pixels each and
// 5 apart above a joined pane without margin, so that three rows of tiles fit the pane.
const sTabWidgetStyle* StripSourceTabStyle();
// The same with tabs that share the bar's length (the routing page's categories, up to seven).
const sTabWidgetStyle* SharedBarTabStyle();
