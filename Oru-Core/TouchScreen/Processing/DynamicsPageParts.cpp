/*
 * Creates the meters, history and graphs that table rows ask for through their maker function.
 * Each maker takes the parent and the row, builds one widget, and sets it up under the name that
 * MadeName derives from the row. The makers share one signature so that any of them can be stored
 * in a row.
 */
#include "Oru-Core/TouchScreen/Processing/DynamicsPageParts.h"

#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace DynamicsPage
{
namespace
{
// Gains are counted in steps of 1/256 dB, so -90 dB is -23040 and +2 dB is 512.
constexpr GAIN kLevelBottom = -90 * 256;
constexpr GAIN kLevelTop = 2 * 256;
constexpr GAIN kReductionBottom = -25 * 256;
// As a step, 32767 is larger than the whole level range of 23552 (-23040 to 512), so no rise
// within it is slowed.
constexpr GAIN kInstantRise = 0x7FFF;
constexpr GAIN kFall = -768; // 3 dB per update
} // namespace

QByteArray SelectorName()
{
    return ChannelModelUnitPrefix() + kSelector;
}

// Falls back to the row's own name when it has no text. A text of "%s Meter" would give
// "Processing Meter", and a text without "%s" is kept as it is.
QByteArray MadeName(const sFormRow& row)
{
    QByteArray name(row.mText ? row.mText : row.mName);
    name.replace("%s", kPrefix);
    return name;
}

QWidget* MakeMeter(QWidget* parent, const sFormRow& row)
{
    auto* meter = new cMeterWidget(parent);
    const bool reduction = row.mStyle == METER_GAIN_REDUCTION;
    // The pointer from constData() is valid only until this statement ends, because the name is a
    // temporary. A style other than METER_GAIN_REDUCTION gives the level range.
    meter->Setup(MadeName(row).constData(), reduction ? kReductionBottom : kLevelBottom,
                 reduction ? GAIN(0) : kLevelTop, reduction ? 1 : 0, nullptr, kInstantRise, kFall);
    return meter;
}

QWidget* MakeStereoMeter(QWidget* parent, const sFormRow& row)
{
    auto* meter = new cStereoReadyMeterContainer(parent);
    meter->Setup(MadeName(row).constData(), kLevelBottom, kLevelTop, kInstantRise, kFall);
    return meter;
}

QWidget* MakeHistogram(QWidget* parent, const sFormRow& row)
{
    auto* histogram = new cHistogramWidget(parent);
    histogram->resize(row.mWidth, row.mHeight);
    histogram->Setup(MadeName(row).constData(), kReductionBottom, 0);
    return histogram;
}

QWidget* MakeSideChainGraph(QWidget* parent, const sFormRow& row)
{
    auto* graph = new cParametricWidget(parent);
    graph->resize(row.mWidth, row.mHeight);
    graph->Setup(MadeName(row).constData(), cParametricWidget::PEQ_MODE_SIDE_CHAIN, nullptr);
    graph->SetFillSeparateCurves(true);
    return graph;
}

QWidget* MakeCompressorGraph(QWidget* parent, const sFormRow& row)
{
    auto* graph = new cCompressorGraphWidget(parent);
    graph->resize(row.mWidth, row.mHeight);
    graph->Setup(MadeName(row).constData());
    return graph;
}

QWidget* MakeGateGraph(QWidget* parent, const sFormRow& row)
{
    auto* graph = new cGateGraphWidget(parent);
    graph->resize(row.mWidth, row.mHeight);
    graph->Setup(MadeName(row).constData());
    return graph;
}

} // namespace DynamicsPage
