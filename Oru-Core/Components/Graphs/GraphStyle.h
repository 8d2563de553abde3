#pragma once

#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QString>

#include <cstddef>

// The look of a gain/frequency graph of the effect panels: its font (a deep copy, owned) with the font's
// metrics, the spacings around the plot and the four colours. Copies copy the font deeply.
struct sGraphStyleData
{
    // The font entry's font is copied; its metrics are taken as they are (valid when the flag is set).
    sGraphStyleData(const sFontEntry& textStyle, int leftMargin, int labelGap, int plotGap, int bottomMargin,
                    const QColor& firstGridColour, const QColor& secondGridColour, const QColor& backgroundColour,
                    const QColor& textColour);
    sGraphStyleData(const sGraphStyleData& other);
    sGraphStyleData& operator=(const sGraphStyleData& other);
    virtual ~sGraphStyleData();

    // A graph calls it before it lays out its labels: when the metrics are not known yet, measures the font
    // (ascent, descent, ascent + descent + 1) and sets the flag.
    void EnsureMetrics();

    QFont* mFont = nullptr;
    bool mMetricsKnown = false;
    SLONG mAscent = 0;
    SLONG mDescent = 0;
    SLONG mTextHeight = 0;
    SLONG mLeftMargin = 0;   // before the level labels
    SLONG mLabelGap = 0;     // between the level labels and the plot
    SLONG mPlotGap = 0;      // between the plot and the frequency labels
    SLONG mBottomMargin = 0; // below the frequency labels
    QColor mFirstGridColour;
    QColor mSecondGridColour;
    QColor mBackgroundColour;
    QColor mTextColour;
};

// An effect panel's graph style: a font of the given font's family, point size, weight and italic flag (metrics
// not yet measured), no margin before the level labels or below the frequency labels, a gap of 3 pixels between
// the level labels and the plot and of 1 between the plot and the frequency labels.
sGraphStyleData PanelGraphStyle(const QFont& font, const QColor& firstGridColour, const QColor& secondGridColour,
                                const QColor& backgroundColour, const QColor& textColour);

// The grid lines of a gain/frequency graph: vertical lines at frequency codes (4 Hz x 2^(code / 4608)) and
// horizontal lines at levels in dB, in the first and in the second grid colour. The arrays are static tables of
// the panel that uses them, not owned.
struct sGainFreqGraphLineData
{
    virtual ~sGainFreqGraphLineData() = default;

    const UWORD* mFirstFrequencyLines = nullptr;
    const SLONG* mFirstLevelLines = nullptr;
    const UWORD* mSecondFrequencyLines = nullptr;
    const SLONG* mSecondLevelLines = nullptr;
    SLONG mFirstFrequencyLineCount = 0;
    SLONG mFirstLevelLineCount = 0;
    SLONG mSecondFrequencyLineCount = 0;
    SLONG mSecondLevelLineCount = 0;
};

// The grid lines of the four static tables (the counts are the tables' sizes).
template <size_t tFirstFrequencies, size_t tFirstLevels, size_t tSecondFrequencies, size_t tSecondLevels>
sGainFreqGraphLineData GainFreqGraphLines(const UWORD (&firstFrequencies)[tFirstFrequencies],
                                          const SLONG (&firstLevels)[tFirstLevels],
                                          const UWORD (&secondFrequencies)[tSecondFrequencies],
                                          const SLONG (&secondLevels)[tSecondLevels])
{
    sGainFreqGraphLineData lines;
    lines.mFirstFrequencyLines = firstFrequencies;
    lines.mFirstFrequencyLineCount = static_cast<SLONG>(tFirstFrequencies);
    lines.mFirstLevelLines = firstLevels;
    lines.mFirstLevelLineCount = static_cast<SLONG>(tFirstLevels);
    lines.mSecondFrequencyLines = secondFrequencies;
    lines.mSecondFrequencyLineCount = static_cast<SLONG>(tSecondFrequencies);
    lines.mSecondLevelLines = secondLevels;
    lines.mSecondLevelLineCount = static_cast<SLONG>(tSecondLevels);
    return lines;
}

// A label of a graph's legend: a frequency code or a level in dB, and its text.
struct sGraphLegendEntry
{
    SLONG mValue;
    QString mText;
};

// The grid lines with the labels under the plot (frequencies) and beside it (levels); nothing is owned.
struct sGainFreqGraphLineDataWithLegend
{
    virtual ~sGainFreqGraphLineDataWithLegend() = default;

    const sGainFreqGraphLineData* mLines = nullptr;
    const sGraphLegendEntry* mFrequencyLegend = nullptr;
    const sGraphLegendEntry* mLevelLegend = nullptr;
    SLONG mFrequencyLegendCount = 0;
    SLONG mLevelLegendCount = 0;
};
