#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/KivCCFormat.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"

#include <QByteArray>

class QWidget;

// What the compressor and gate pages share: their text styles and value formats, the makers of their meters,
// graphs and side-chain filter graph, and the engine's name of the "Channel Selector" their controls are bound to.
// A made row's text names the meter or graph ("%s" takes the pages' prefix "Processing"). GUI thread.
namespace DynamicsPage
{
constexpr const char* kPrefix = "Processing";
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kDisabledStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY;
constexpr sKivCCFormat kTimeFormat{6, 0, 0};
constexpr sKivCCFormat kGainFormat{1, 1, 0};
constexpr sKivCCFormat kFrequencyFormat{7, 0, 0};
// The permissions that guard the pages: dynamics on inputs and groups, the compressor on auxes, mains and matrices.
constexpr int kDynamicsPermission = 13;
constexpr int kCompressorPermission = 20;

// Meter kinds of a made meter row (its style): a level meter or a gain-reduction meter.
enum eMeterKind
{
    METER_LEVEL = 0,
    METER_GAIN_REDUCTION = 1,
};

// The selector of this unit's engine.
QByteArray SelectorName();
// The row's text with "%s" filled by the prefix.
QByteArray MadeName(const sFormRow& row);

// A level meter (-90 to +2 dB) or a gain-reduction meter (-25 to 0 dB), instant rise and a fall of 3 dB per update.
QWidget* MakeMeter(QWidget* parent, const sFormRow& row);
// Two level meters, one shown for a mono channel.
QWidget* MakeStereoMeter(QWidget* parent, const sFormRow& row);
// The gain-reduction history, -25 to 0 dB.
QWidget* MakeHistogram(QWidget* parent, const sFormRow& row);
// The side-chain filter's two-band graph: band 0 the high-pass filter, band 1 the low-pass filter.
QWidget* MakeSideChainGraph(QWidget* parent, const sFormRow& row);
QWidget* MakeCompressorGraph(QWidget* parent, const sFormRow& row);
QWidget* MakeGateGraph(QWidget* parent, const sFormRow& row);

// The pages' rows: a labelled component (its control is the next row, placed at 0, 0 in it), a switch or a value
// field bound to the selector, a field bound in code, and a made meter, graph or history whose text names it and
// whose style gives the meter's kind.
constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label, int style = kLabelStyle)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, style, label, nullptr, 0, {}, nullptr};
}
constexpr sFormRow BoundSwitch(const char* name, const char* parent, int width, int style, UWORD flags,
                               const char* label, const char* driver, UWORD method)
{
    return {name,    FORM_ROW_SWITCH, parent, 0, 0, width, 35, style, label, nullptr, UWORD(FORM_ROW_FIXED_SIZE | flags),
            {FORM_DRIVER_SWITCH, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
            nullptr};
}
// A listen (SEL) switch: momentary, round, linked both ways without asking the selector for a value.
constexpr sFormRow ListenSwitch(const char* name, const char* parent, const char* driver, UWORD method)
{
    return {name,    FORM_ROW_SWITCH, parent, 0, 0, 60, 35, ROUND_GREEN_STYLE, nullptr, nullptr,
            UWORD(FORM_ROW_FIXED_SIZE | FORM_ROW_MOMENTARY),
            {FORM_DRIVER_SWITCH, driver, kSelector, method, FORM_LINK_BOTH_WAYS_NO_VALUE, true, {}, 0, 0, 0, 0},
            nullptr};
}
constexpr sFormRow Field(const char* name, const char* parent, int x, int y, const char* driver, UWORD method,
                         sKivCCFormat format, UWORD minimum, UWORD maximum, UWORD range = 0)
{
    return {name,    FORM_ROW_VALUE, parent, x, y, 80, 40, kLabelStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {FORM_DRIVER_LINEAR, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0,
             range},
            nullptr};
}
constexpr sFormRow Unbound(const char* name, const char* parent, int width, int style, UWORD flags = 0)
{
    return {name, FORM_ROW_VALUE, parent, 0, 0, width, 40, style, nullptr, nullptr, UWORD(FORM_ROW_FIXED_SIZE | flags),
            {}, nullptr};
}
// A link row from the selector to a made graph's driver or meter (the row named by parent made it): the graph
// follows the selector (back to it as well when both ways); a meter or history is active while the block is in.
constexpr sFormRow SelectorLink(const char* name, const char* parent, const char* object, UWORD objectParameter,
                                UWORD parameter, eFormRowLink link)
{
    return LinkRow(name, parent, object, objectParameter, kSelector, parameter, link, true);
}
// The meters' and the history's active flag.
constexpr UWORD kMeterActive = 0x101;
// The side-chain filter graph's methods: its bypass, and the frequencies of band 0 (high pass) and band 1 (low pass).
constexpr UWORD kSideChainBypass = cParametricWidgetDriver::kBypass;
constexpr UWORD SideChainFrequency(int band)
{
    return static_cast<UWORD>(cParametricWidgetDriver::kFirstBlock + 2 + band);
}
constexpr sFormRow Named(const char* name, const char* parent, int x, int y, int width, int height, tFormRowMaker maker,
                         const char* madeName, int style = 0)
{
    return {name, FORM_ROW_MADE, parent, x, y, width, height, style, madeName, nullptr, 0, {}, maker};
}
} // namespace DynamicsPage
