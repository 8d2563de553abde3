#pragma once

struct sTabWidgetStyle;

// The tab looks of the shell's pages: the tabs of a page (boot failure, home screen), 110 pixels each and 5 apart
// above a joined pane, and the processing screen's row, 70 pixels each and 5 apart, the bar sized to its visible
// tabs and the pane without a picture of its own.
const sTabWidgetStyle* PageTabStyle();
const sTabWidgetStyle* ProcessingTabStyle();
// The tabs above the frames of channel strip tiles (ganging, custom meters, strip assignments): 100 pixels each and
// 5 apart above a joined pane without margin, so that three rows of tiles fit the pane.
const sTabWidgetStyle* StripSourceTabStyle();
// The same with tabs that share the bar's length (the routing page's categories, up to seven).
const sTabWidgetStyle* SharedBarTabStyle();
