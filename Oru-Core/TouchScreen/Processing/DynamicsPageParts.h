#pragma once

#include "Common/Shared/KivCCFormat.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormRows.h"

#include <QByteArray>

class QWidget;
class cFormRows;

// What the compressor and gate pages share: their text styles and value formats, the makers of their meters,
// graphs and side-chain filter graph, and the engine's name of the "Channel Selector" their controls are bound to.
// A made row's text names the meter or graph ("%s" takes the pages' prefix "Processing"). GUI thread.
namespace DynamicsPage
{
constexpr const char* kPrefix = "Processing";
constexpr const char* kSelector = "Channel Selector";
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

// Links the side-chain graph of the rows to the selector: in/out to the graph only, the two frequencies both ways.
void LinkSideChainGraph(cFormRows* rows, const char* graph, UWORD in, UWORD highPass, UWORD lowPass);
} // namespace DynamicsPage
