#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

const sTabWidgetStyle* PageTabStyle()
{
    static const sTabWidgetStyle kStyle{TAB_WIDGET,
                                        TAB_FIRST,
                                        TAB_LAST,
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
                                        110,
                                        5,
                                        0,
                                        Qt::Horizontal,
                                        TAB_PANE_JOINED,
                                        5};
    return &kStyle;
}

const sTabWidgetStyle* ProcessingTabStyle()
{
    static const sTabWidgetStyle kStyle{TAB_WIDGET,
                                        TAB_FIRST,
                                        TAB_LAST,
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
                                        70,
                                        5,
                                        0,
                                        Qt::Horizontal,
                                        TAB_PANE_NONE,
                                        0};
    return &kStyle;
}

namespace
{
// Tabs of that length (0: sharing the bar) 5 apart above a joined pane without margin.
sTabWidgetStyle JoinedTabStyle(UWORD tabSize)
{
    return {TAB_WIDGET,
            TAB_FIRST,
            TAB_LAST,
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
            tabSize,
            5,
            0,
            Qt::Horizontal,
            TAB_PANE_JOINED,
            0};
}
} // namespace

const sTabWidgetStyle* StripSourceTabStyle()
{
    static const sTabWidgetStyle kStyle = JoinedTabStyle(100);
    return &kStyle;
}

const sTabWidgetStyle* SharedBarTabStyle()
{
    static const sTabWidgetStyle kStyle = JoinedTabStyle(0);
    return &kStyle;
}
