#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <Qt>

struct sTextStyle;

// The look of a tab bar and its pane, a constant that the forms define: the graphics factory's tab kind and the
// sub-types of the end tabs, the text styles of a tab (unselected, selected, highlighted), the tabs' length
// along the bar (0: they share the bar) and gap, the bar's orientation (vertical bars turn their texts by -90
// degrees), and the pane's background (TAB_PANE_NONE: none) and page margin.
struct sTabWidgetStyle
{
    eWidgetType mTabType;
    eTabSubType mFirstTabSubType;
    eTabSubType mLastTabSubType;
    const sTextStyle* mTextStyle;
    const sTextStyle* mSelectedTextStyle;
    const sTextStyle* mHighlightedTextStyle;
    UWORD mTabSize;
    UWORD mSpacing;
    // Non-zero: the bar does not fix its length to its tabs.
    ULONG mNoFixedDimension;
    Qt::Orientation mOrientation;
    eTabPaneDrawStyle mPaneDrawStyle;
    int mPaneMargin;
};
