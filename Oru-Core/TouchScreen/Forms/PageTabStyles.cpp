/*
 * Fills in one common tab style and hands out four variants of it, which differ in tab size, pane
 * drawing and margin. Each variant is built on the first call of its function and lives until the
 * program ends, so the returned pointer stays valid and no caller may delete it.
 */
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"

#include "Common/Shared/TextStyles.h"

sTabWidgetStyle ScreenTabStyle(UWORD tabSize, UWORD spacing, eTabPaneDrawStyle pane, int paneMargin, eWidgetType kind)
{
    // The values are matched to the members of sTabWidgetStyle by position, so a change of the
    // member order there has to be repeated here.
    return {kind,
            TAB_FIRST,
            TAB_LAST,
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER),
            tabSize,
            spacing,
            0,
            Qt::Horizontal,
            pane,
            paneMargin};
}

const sTabWidgetStyle* PageTabStyle()
{
    static const sTabWidgetStyle kStyle = ScreenTabStyle(110, 5, TAB_PANE_JOINED, 5);
    return &kStyle;
}

const sTabWidgetStyle* ProcessingTabStyle()
{
    static const sTabWidgetStyle kStyle = ScreenTabStyle(70, 5, TAB_PANE_NONE, 0);
    return &kStyle;
}

const sTabWidgetStyle* StripSourceTabStyle()
{
    static const sTabWidgetStyle kStyle = ScreenTabStyle(100, 5, TAB_PANE_JOINED, 0);
    return &kStyle;
}

const sTabWidgetStyle* SharedBarTabStyle()
{
    static const sTabWidgetStyle kStyle = ScreenTabStyle(0, 5, TAB_PANE_JOINED, 0);
    return &kStyle;
}
