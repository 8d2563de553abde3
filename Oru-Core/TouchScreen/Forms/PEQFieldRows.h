#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/TouchScreen/Forms/PEQBandLooks.h"

// The rows that the parametric EQ pages (a channel's and an FX return's) build their switches and band fields
// from: the looks of the fields and their labels, the formats and frequency ranges of the bands, and the rows that
// bind a switch or a field to a method of the page's intermediate object.
namespace PEQFieldRows
{
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr sKivCCFormat kFrequencyFormat{7, 0, 0};
constexpr sKivCCFormat kGainFormat{1, 1, 0};

// The range of a field's value.
struct sFieldRange
{
    UWORD mMinimum;
    UWORD mMaximum;
};
// The frequency range of each band, low to high.
constexpr sFieldRange kFrequencyRanges[PEQBandLooks::kBands] = {
    {10699, 26007},
    {14420, 36707},
    {32098, 54709},
    {41314, 56622},
};
// The gain range, the same for every band.
constexpr sFieldRange kGainRange{0x7100, 0x8F00};

// A 60 x 35 switch bound both ways to the intermediate's method; the flags add to the fixed size.
constexpr sFormRow BoundSwitch(const char* name, const char* parent, int style, UWORD flags, const char* driver,
                               const char* intermediate, UWORD method)
{
    return {name,    FORM_ROW_SWITCH, parent, 0, 0, 60, 35, style, nullptr, nullptr, UWORD(FORM_ROW_FIXED_SIZE | flags),
            {FORM_DRIVER_SWITCH, driver, intermediate, method, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
            nullptr};
}

// An 80 x 40 value field at the height on its panel, bound both ways to the intermediate's method over the range;
// the range parameter (0: none) is the method that moves that range.
constexpr sFormRow Field(const char* name, const char* parent, int y, const char* driver, const char* intermediate,
                         UWORD method, sKivCCFormat format, UWORD minimum, UWORD maximum, UWORD range = 0)
{
    return {name,    FORM_ROW_VALUE, parent, 5, y, 80, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {FORM_DRIVER_LINEAR, driver, intermediate, method, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0,
             range},
            nullptr};
}

// The four-band graph driver's methods of a band: its gain, frequency, width (Q), type and frequency-range blocks.
enum eGraphBlock : int
{
    GRAPH_GAIN = 0,
    GRAPH_FREQUENCY = 1,
    GRAPH_Q = 2,
    GRAPH_TYPE = 3,
    GRAPH_FREQUENCY_RANGE = 5,
};
constexpr UWORD GraphMethod(eGraphBlock block, int band)
{
    return static_cast<UWORD>(cParametricWidgetDriver::kFirstBlock + 4 * block + band);
}
// A link row from the intermediate's method to a method of the graph's driver (object), both ways or from the
// intermediate only.
constexpr sFormRow GraphLink(const char* name, const char* graphRow, const char* graph, UWORD graphMethod,
                             const char* intermediate, UWORD method, eFormRowLink link)
{
    return LinkRow(name, graphRow, graph, graphMethod, intermediate, method, link, true);
}

// A band's 80 x 40 width field; the page binds it in code.
constexpr sFormRow WidthField(const char* name, const char* parent)
{
    return {name, FORM_ROW_VALUE, parent, 5, 50, 80, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {},
            nullptr};
}
} // namespace PEQFieldRows

// The graph's links of one band ("m<band>Graph...Link" rows): its gain, frequency and width follow the
// intermediate both ways, its frequency range from the intermediate only.
#define PEQ_GRAPH_BAND_LINKS(band, index, graphRow, graph, intermediate, gain, frequency, width, range)               \
    PEQFieldRows::GraphLink("m" #band "GraphGainLink", graphRow, graph,                                                \
                            PEQFieldRows::GraphMethod(PEQFieldRows::GRAPH_GAIN, index), intermediate, gain,            \
                            FORM_LINK_BOTH_WAYS),                                                                      \
        PEQFieldRows::GraphLink("m" #band "GraphFrequencyLink", graphRow, graph,                                       \
                                PEQFieldRows::GraphMethod(PEQFieldRows::GRAPH_FREQUENCY, index), intermediate,         \
                                frequency, FORM_LINK_BOTH_WAYS),                                                       \
        PEQFieldRows::GraphLink("m" #band "GraphWidthLink", graphRow, graph,                                           \
                                PEQFieldRows::GraphMethod(PEQFieldRows::GRAPH_Q, index), intermediate, width,          \
                                FORM_LINK_BOTH_WAYS),                                                                  \
        PEQFieldRows::GraphLink("m" #band "GraphRangeLink", graphRow, graph,                                           \
                                PEQFieldRows::GraphMethod(PEQFieldRows::GRAPH_FREQUENCY_RANGE, index), intermediate,   \
                                range, FORM_LINK_FROM_TARGET)
