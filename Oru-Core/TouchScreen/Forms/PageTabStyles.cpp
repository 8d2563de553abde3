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
