/*
 * Draws the dynamic EQ graph and lets the user drag a band's frequency with the mouse. Setters
 * only store values, raise flags and request a repaint; paintEvent then brings the curves up to
 * date and draws them over a cached background. For each band, settings become a target gain,
 * frequency and shape become an all-pass response, and the two combine into a curve with one point
 * per pixel column. The frequency grid is built together with the background, so that has to be
 * renewed before any response is computed.
 */
#include "Oru-Core/FXUnits/DynEQWidget.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/CompressorGraphPlot.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{
struct sBandColours
{
    QColor mHandle;
    QColor mCurve;
    QColor mFill;
};

const sBandColours kBandColours[cDynEQWidget::kBandCount] = {
    {QColor(255, 0, 255), QColor(130, 0, 130), QColor(255, 0, 255, 150)},
    {QColor(16, 176, 177), QColor(13, 100, 100), QColor(16, 176, 177, 150)},
    {QColor(0, 0, 255), QColor(0, 0, 130), QColor(0, 0, 255, 150)},
    {QColor(255, 0, 0), QColor(130, 0, 0), QColor(255, 0, 0, 150)},
};
const QColor kGreyCurve(80, 80, 80);
const QColor kGreyFill(140, 140, 140, 120);

// Frequency codes are logarithmic, as the legend below shows: 50, 100 and 200 sit at 16791, 21398
// and 26007, about 4608 per octave. The major codes also occur in this list and are drawn over by
// the second pass.
constexpr UWORD kMinorFrequencies[] = {13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398, 26007,
                                       28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707, 41314,
                                       44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
constexpr SLONG kMinorLevels[] = {-12, -6, 6, 12};
constexpr UWORD kMajorFrequencies[] = {21398, 36707, 52014};
constexpr SLONG kMajorLevels[] = {0};

// Keeps a gain within the same 15 dB either way that the constructor gives the bands as their
// range (3840 / 256).
double Limited(double gain)
{
    return gain < -15.0 ? -15.0 : (gain > 15.0 ? 15.0 : gain);
}
} // namespace

const sGraphStyleData& cDynEQWidget::PanelStyle()
{
    static const sGraphStyleData style =
        PanelGraphStyle(QFont(QStringLiteral("Arial"), 10), QColor(0, 112, 0), QColor(0, 160, 80), QColor(0, 0, 0),
                        QColor(230, 230, 230));
    return style;
}

const sGainFreqGraphLineDataWithLegend& cDynEQWidget::PanelLines()
{
    // The legend stores plain pointers to these tables, so they must be static and outlive it.
    static const sGainFreqGraphLineData lines =
        GainFreqGraphLines(kMinorFrequencies, kMinorLevels, kMajorFrequencies, kMajorLevels);
    static const sGraphLegendEntry frequencies[] = {
        {16791, QStringLiteral("50")}, {21398, QStringLiteral("100")}, {26007, QStringLiteral("200")},
        {32098, QStringLiteral("500")}, {36707, QStringLiteral("1k")}, {41314, QStringLiteral("2k")},
        {47406, QStringLiteral("5k")}, {52014, QStringLiteral("10k")}};
    static const sGraphLegendEntry levels[] = {{-12, QStringLiteral("-12")},
                                               {-6, QStringLiteral("-6")},
                                               {0, QStringLiteral("0")},
                                               {6, QStringLiteral("6")},
                                               {12, QStringLiteral("12")}};
    static const sGainFreqGraphLineDataWithLegend legend = [] {
        sGainFreqGraphLineDataWithLegend made;
        made.mLines = &lines;
        made.mFrequencyLegend = frequencies;
        made.mFrequencyLegendCount = static_cast<SLONG>(std::size(frequencies));
        made.mLevelLegend = levels;
        made.mLevelLegendCount = static_cast<SLONG>(std::size(levels));
        return made;
    }();
    return legend;
}

cDynEQWidget::cDynEQWidget(iDynEQFreqDriver* frequencyDriver, const char* meterObjectName,
                           const sGraphStyleData& style, const sGainFreqGraphLineDataWithLegend& lines,
                           QWidget* parent)
    : QWidget(parent)
    , mFrequencyDriver(frequencyDriver)
    , mStyle(style)
    , mLines(lines)
{
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole area;
    // the background pixmap does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < kBandCount; ++i)
    {
        mBands.push_back(std::make_unique<cDynEQBand>(this, i));
    }
    for (int i = 0; i < kBandCount; ++i)
    {
        mBands[i]->SetRanges(15307, 55921, -3840, 3840);
        mBands[i]->SetColours(kBandColours[i].mHandle, kBandColours[i].mCurve, kBandColours[i].mFill);
    }
    // Needs the bands to exist and their ranges to be set, because it sizes their curves and
    // places their handles within those limits.
    UpdateScales();
    mBackgroundDirty = true;
    // The cycle length is the band count, so one round of messages, one per band, leads to one
    // repaint at most.
    mMeterObject = std::make_unique<cDynEQMeterNetObject>(meterObjectName, kBandCount, this);
}

cDynEQWidget::~cDynEQWidget() = default;

cDynEQBand* cDynEQWidget::GetBand(int band) const
{
    return band >= 0 && band < kBandCount ? mBands[band].get() : nullptr;
}

// The text in what is put directly before "Band" in the log line, so a caller's text ends with a
// space: "RatioG " gives "RatioG Band: 7".
bool cDynEQWidget::CheckBand(int band, const char* what) const
{
    if (band >= 0 && band < kBandCount)
    {
        return true;
    }
    LOG_ERROR("Band out of range! %sBand: %d", what, band);
    return false;
}

void cDynEQWidget::SetFreq(int band, UWORD code)
{
    if (!CheckBand(band, ""))
    {
        return;
    }
    cDynEQBand* b = mBands[band].get();
    b->SetFrequency(code);
    b->SetHandleX(FrequencyCodeToX(code), false);
    // The response depends on the frequency, and both curves depend on the response; the next
    // paint redoes all three.
    b->mResponseChanged = true;
    cDrawingUtility::UpdateLater(this);
}

void cDynEQWidget::SetEQTypeAndQ(int band, cDynEQBand::eDynEQBandType type, int quality)
{
    if (!CheckBand(band, ""))
    {
        return;
    }
    cDynEQBand* b = mBands[band].get();
    b->SetType(type);
    b->mQuality = quality;
    b->mResponseChanged = true;
    cDrawingUtility::UpdateLater(this);
}

template <typename T>
void cDynEQWidget::SetGainSetting(int band, const char* what, T cDynEQBand::*field, T value)
{
    // An equal value does nothing; a NaN never compares equal, so it is always taken.
    if (!CheckBand(band, what) || mBands[band].get()->*field == value)
    {
        return;
    }
    mBands[band].get()->*field = value;
    // Threshold, ratio and direction all feed the target gain, which UpdateTargetGain works out
    // again once this flag is up.
    mBands[band]->MarkGainChanged();
    cDrawingUtility::UpdateLater(this);
}

void cDynEQWidget::SetThreshdBFS(int band, double threshold)
{
    SetGainSetting(band, "ThreshdBFS ", &cDynEQBand::mThreshold, threshold);
}

void cDynEQWidget::SetRatioG(int band, double ratio)
{
    SetGainSetting(band, "RatioG ", &cDynEQBand::mRatio, ratio);
}

void cDynEQWidget::SetAboveBelow(int band, bool above)
{
    SetGainSetting(band, "AboveBelow ", &cDynEQBand::mAbove, above);
}

void cDynEQWidget::SetBandIn(int band, bool in)
{
    if (!CheckBand(band, "") || mBands[band]->mBandIn == in)
    {
        return;
    }
    // No curve depends on this setting, so a repaint is enough and nothing is flagged for
    // recalculation.
    mBands[band]->mBandIn = in;
    cDrawingUtility::UpdateLater(this);
}

void cDynEQWidget::SetBypass(bool bypass)
{
    mBypass = bypass;
    cDrawingUtility::UpdateLater(this);
}

// The method numbers must match those cDynEQMeterNetObject accepts: band 2 is delivered to method
// 258, which it reads as band 2 again. To remove links, pass the unit index they were made with,
// since the meter point is built from it.
void cDynEQWidget::LinkBandMeters(UBYTE unitIndex, bool unlink)
{
    for (int band = 0; band < kBandCount; ++band)
    {
        const sMeterPoint point{static_cast<eMeterType>(METER_FX_UNIT_METER_1 + 4 + band), unitIndex};
        // By hand: the band's meter point follows the unit shown, linked and unlinked as it changes.
        AddParameterLink(sConsoleObjectNames::kMeteringRepeater, point.GetParamPoint(), mMeterObject->GetName(),
                         static_cast<UWORD>(256 + band), false, unlink, false);
    }
}

double cDynEQWidget::FrequencyCodeToX(UWORD code) const
{
    // The code is made signed before the subtraction, so a code below the lowest gives a negative
    // x instead of wrapping. Dividing as double afterwards keeps fractions of a pixel.
    const SLONG product = (static_cast<SLONG>(code) - kLowestCode) * mWidth;
    return product / static_cast<double>(kHighestCode - kLowestCode);
}

double cDynEQWidget::GainToY(double level) const
{
    // Higher levels lie further up: at 10 pixels per dB, +6 dB is 60 pixels above the 0 dB line.
    return (mHighestLevel - level + mLevelOffset) * mPixelsPerdB;
}

UWORD cDynEQWidget::HandleXToFrequencyCode(const cDynEQBand* band) const
{
    // The pixel limits were cut to whole pixels, so converting them back could miss the band's end
    // codes; at either end the exact code is returned instead. With a width of 0 both limits are
    // 0, and a handle at 0 returns here before the division by the width.
    if (band->mHandleX <= band->mLeftX)
    {
        return band->mLowestFrequency;
    }
    if (band->mHandleX >= band->mRightX)
    {
        return band->mHighestFrequency;
    }
    return static_cast<UWORD>(band->mHandleX * (kHighestCode - kLowestCode) / mWidth + kLowestCode);
}

void cDynEQWidget::UpdateTargetGain(cDynEQBand* band)
{
    double target;
    {
        std::lock_guard<std::mutex> lock(band->mGainLock);
        // UpdateCurves looks at the flag without the lock, so it is checked again here while
        // holding it.
        if (!band->mGainSettingsChanged)
        {
            return;
        }
        // Cleared before the settings are read, so a change that is flagged later is picked up by
        // the next paint.
        band->mGainSettingsChanged = false;
        // The gain grows with the distance from the threshold to 0 when working above it, or to
        // -80 when working below. With threshold -20 and ratio 0.5, above gives 0.5 * 20 = 10 dB,
        // while below gives 0.5 * 60 = 30, limited to 15.
        const double g =
            band->mAbove ? band->mRatio * (0.0 - band->mThreshold) : band->mRatio * (band->mThreshold + 80.0);
        band->mTargetGain = Limited(g);
        band->mTargetChanged = true;
        target = band->mTargetGain;
    }
    // Done after mGainLock is released, so the gain and handle locks are not held together.
    band->SetHandleY(GainToY(target));
}

// Computes an all-pass response that is -1 where the band acts fully and 1 where it leaves the
// signal alone; WriteGainCurve turns this into gain. The frequency and mOmega are both angular,
// and a quality of 256 means a Q of 1.0.
void cDynEQWidget::UpdateResponse(cDynEQBand* band)
{
    band->mResponseChanged = false;
    const double c = static_cast<double>(UWORDToFrequency(band->mFrequency)) * 6.283185308;
    const double q = band->mQuality / 256.0;
    const size_t n = std::min(band->mResponse.size(), mOmega.size());
    for (size_t i = 0; i < n; ++i)
    {
        const std::complex<double> jw(0.0, mOmega[i]);
        switch (band->mType)
        {
        case cDynEQBand::eDynEQBandLowShelf:
            // At zero frequency this is -c / c = -1, and far above the corner it approaches 1; the
            // high shelf is its negative.
            band->mResponse[i] = (-c + jw) / (c + jw);
            break;
        case cDynEQBand::eDynEQBandHighShelf:
            band->mResponse[i] = (c - jw) / (c + jw);
            break;
        default:
        {
            // At the centre frequency real is 0, leaving -imag / imag = -1; far to either side the
            // ratio approaches 1.
            const double real = c * c - mOmegaSquared[i];
            const double imag = (c / q) * mOmega[i];
            band->mResponse[i] = std::complex<double>(real, -imag) / std::complex<double>(real, imag);
            break;
        }
        }
    }
}

void cDynEQWidget::WriteGainCurve(cDynEQBand* band, double gain, std::vector<double>& curve) const
{
    // Half the linear gain, because 1 - h reaches 2 where h is -1. For 6 dB the linear gain is
    // about 1.995: h = -1 gives e = 1.995 and so 6 dB, while h = 1 gives e = 1 and so 0 dB.
    const double b = std::pow(10.0, gain / 20.0) / 2.0;
    const size_t n = std::min(curve.size(), band->mResponse.size());
    for (size_t i = 0; i < n; ++i)
    {
        const std::complex<double> h = band->mResponse[i];
        const std::complex<double> e = b * (1.0 - h) + (1.0 + h) / 2.0;
        const double m = std::abs(e);
        // log10 of 0 is minus infinity, so a complete null is drawn at -80 dB.
        const double level = m == 0.0 ? -80.0 : 20.0 * std::log10(m);
        curve[i] = GainToY(level);
    }
}

void cDynEQWidget::UpdateDynamicCurve(cDynEQBand* band)
{
    // The meter gain is in 1/256 dB, so 1536 draws a 6 dB curve. The target gain needs no limit in
    // UpdateTargetCurve, as it was limited when stored.
    WriteGainCurve(band, Limited(band->mMeterGain / 256.0), band->mDynamicCurve);
}

void cDynEQWidget::UpdateTargetCurve(cDynEQBand* band)
{
    band->mTargetChanged = false;
    WriteGainCurve(band, band->mTargetGain, band->mTargetCurve);
}

void cDynEQWidget::UpdateScales()
{
    mWidth = width();
    mHeight = height();
    // Has to precede every GainToY call, including those SetPointCount makes for the limits, the
    // handle and the flat curves.
    mPixelsPerdB = mHeight / (mHighestLevel - mLowestLevel);
    mZeroLineY = GainToY(0.0);
    for (auto& band : mBands)
    {
        band->SetPointCount(mWidth);
    }
}

void cDynEQWidget::resizeEvent(QResizeEvent* /*event*/)
{
    UpdateScales();
    // Also renews the frequency grid, which must have the new width before the responses are
    // computed.
    mBackgroundDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cDynEQWidget::RebuildBackground()
{
    mBackgroundDirty = false;
    // A pixmap with no width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    mBackground = QPixmap(std::max(mWidth, 1), std::max(mHeight, 1));
    mBackground.fill(mStyle.mBackgroundColour);
    QPainter painter(&mBackground);
    const QFont font = mStyle.mFont ? *mStyle.mFont : QFont();
    const QFontMetrics metrics(font);
    int widest = 0;
    for (SLONG i = 0; i < mLines.mLevelLegendCount; ++i)
    {
        widest = std::max(widest, metrics.horizontalAdvance(mLines.mLevelLegend[i].mText));
    }
    // The margins and text positions below use the style's text metrics, so these are made ready
    // first.
    mStyle.EnsureMetrics();
    mLeftMargin = widest + mStyle.mLeftMargin + mStyle.mLabelGap;
    const int gridBottom = mHeight - mStyle.mTextHeight - mStyle.mPlotGap - mStyle.mBottomMargin;

    auto drawLines = [&](const UWORD* codes, SLONG codeCount, const SLONG* levels, SLONG levelCount) {
        for (SLONG i = 0; i < codeCount; ++i)
        {
            const double x = FrequencyCodeToX(codes[i]);
            // Vertical lines stop above the frequency labels and horizontal ones start right of
            // the level labels, which keeps the text clear of the grid.
            painter.drawLine(QPointF(x, 0), QPointF(x, gridBottom));
        }
        for (SLONG i = 0; i < levelCount; ++i)
        {
            const double y = GainToY(levels[i]);
            painter.drawLine(QPointF(mLeftMargin, y), QPointF(mWidth - 1, y));
        }
    };
    if (const sGainFreqGraphLineData* lines = mLines.mLines)
    {
        painter.setPen(QPen(mStyle.mFirstGridColour, 1));
        drawLines(lines->mFirstFrequencyLines, lines->mFirstFrequencyLineCount, lines->mFirstLevelLines,
                  lines->mFirstLevelLineCount);
        // Drawn second so that a line present in both lists ends up in the second colour.
        painter.setPen(QPen(mStyle.mSecondGridColour, 1));
        drawLines(lines->mSecondFrequencyLines, lines->mSecondFrequencyLineCount, lines->mSecondLevelLines,
                  lines->mSecondLevelLineCount);
    }
    painter.setFont(font);
    painter.setPen(mStyle.mTextColour);
    for (SLONG i = 0; i < mLines.mFrequencyLegendCount; ++i)
    {
        const sGraphLegendEntry& label = mLines.mFrequencyLegend[i];
        const int x = static_cast<int>(FrequencyCodeToX(static_cast<UWORD>(label.mValue))) -
                      metrics.horizontalAdvance(label.mText) / 2;
        painter.drawText(x, mHeight - mStyle.mDescent - mStyle.mBottomMargin, label.mText);
    }
    for (SLONG i = 0; i < mLines.mLevelLegendCount; ++i)
    {
        const sGraphLegendEntry& label = mLines.mLevelLegend[i];
        // Right-aligns the labels: with the widest at 20 pixels, one of 12 pixels starts 8 further
        // right.
        const int x = mStyle.mLeftMargin + widest - metrics.horizontalAdvance(label.mText);
        const int y = static_cast<int>(mStyle.mAscent / 2 + GainToY(label.mValue));
        painter.drawText(x, y, label.mText);
    }

    mOmega.assign(static_cast<size_t>(mWidth), 0.0);
    mOmegaSquared.assign(static_cast<size_t>(mWidth), 0.0);
    for (int i = 0; i < mWidth; ++i)
    {
        // Inverts FrequencyCodeToX for each pixel column, so a curve point and a grid line of the
        // same frequency share an x, to within one code's rounding.
        const UWORD code =
            static_cast<UWORD>(static_cast<SLONG>(static_cast<double>(i) * (kHighestCode - kLowestCode) / mWidth +
                                                  kLowestCode));
        const double f = static_cast<double>(UWORDToFrequency(code));
        mOmega[i] = 2.0 * f * 3.141592654;
        mOmegaSquared[i] = mOmega[i] * mOmega[i];
    }
}

void cDynEQWidget::UpdateCurves(cDynEQBand* band)
{
    // Comes first because it may raise mTargetChanged and set the target gain that the curves
    // below use.
    if (band->mGainSettingsChanged)
    {
        UpdateTargetGain(band);
    }
    const bool responseChanged = band->mResponseChanged;
    // Read once, so the value remembered and the value drawn are the same even if a message
    // arrives meanwhile.
    const SWORD m = mMeterObject->GetValue(static_cast<UBYTE>(band->mBandIndex));
    if (responseChanged)
    {
        UpdateResponse(band);
        band->mMeterGain = m;
        UpdateDynamicCurve(band);
        UpdateTargetCurve(band);
        // Both curves were rebuilt from the new response, so the separate checks below have
        // nothing left to do.
        return;
    }
    if (m != band->mMeterGain)
    {
        band->mMeterGain = m;
        UpdateDynamicCurve(band);
    }
    if (band->mTargetChanged)
    {
        UpdateTargetCurve(band);
    }
}

void cDynEQWidget::DrawTargetCurve(QPainter& painter, const cDynEQBand* band) const
{
    painter.setPen(QPen(IsBandGrey(band) ? kGreyCurve : band->mCurveColour, 1));
    // Each segment joins a point to the one before it, so fewer than two points draw nothing.
    for (int i = 1; i < band->mPointCount; ++i)
    {
        painter.drawLine(QPointF(i - 1, band->mTargetCurve[i - 1]), QPointF(i, band->mTargetCurve[i]));
    }
}

void cDynEQWidget::DrawFill(QPainter& painter, const cDynEQBand* band) const
{
    if (band->mPointCount <= 0)
    {
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0, band->mDynamicCurve[0]);
    for (int i = 1; i < band->mPointCount; ++i)
    {
        path.lineTo(i, band->mDynamicCurve[i]);
    }
    // Closes the outline along the 0 dB line, so the filled area lies between that line and the
    // curve, for boost and cut alike.
    path.lineTo(band->mPointCount - 1, mZeroLineY);
    path.lineTo(0, mZeroLineY);
    path.closeSubpath();
    painter.fillPath(path, IsBandGrey(band) ? kGreyFill : band->mFillColour);
}

void cDynEQWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    // Must run before UpdateCurves, which reads the frequency grid built here.
    if (mBackgroundDirty)
    {
        RebuildBackground();
    }
    painter.drawPixmap(0, 0, mBackground);
    for (auto& band : mBands)
    {
        UpdateCurves(band.get());
    }
    // Grey bands are painted in the first round, so coloured ones lie on top of them. Within a
    // round the target curves come before the fills, whose partial transparency lets them show
    // through.
    for (const bool grey : {true, false})
    {
        for (auto& band : mBands)
        {
            if (IsBandGrey(band.get()) == grey)
            {
                DrawTargetCurve(painter, band.get());
            }
        }
        for (auto& band : mBands)
        {
            if (IsBandGrey(band.get()) == grey)
            {
                DrawFill(painter, band.get());
            }
        }
    }
    // The fills run along the 0 dB line, so it is drawn again on top of them.
    painter.setPen(QPen(mStyle.mSecondGridColour, 1));
    painter.drawLine(QPointF(mLeftMargin, mZeroLineY), QPointF(mWidth - 1, mZeroLineY));
    // A fully transparent brush leaves the handles as rings with the curves visible inside.
    painter.setBrush(QColor(0, 0, 0, 0));
    for (auto& band : mBands)
    {
        painter.setPen(QPen(band->mHandleColour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(QRectF(band->mHandleX - 8, band->mHandleY - 8, 16, 16));
    }
    AfterPaint();
}

void cDynEQWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    const QPoint at = event->pos();
    cDynEQBand* nearest = nullptr;
    if (mBands.size() == 1)
    {
        nearest = mBands[0].get();
    }
    else
    {
        // Only a handle less than 32 away counts as hit. The reverse order with a strict
        // comparison gives a tie to the later band, whose handle is painted on top.
        int best = 32;
        for (auto it = mBands.rbegin(); it != mBands.rend(); ++it)
        {
            const int distance = cCompressorGraphPlot::DistanceFromRect(at, (*it)->GetHandleRect());
            if (distance < best)
            {
                best = distance;
                nearest = it->get();
            }
        }
    }
    if (!nearest)
    {
        if (mSelectedBand)
        {
            // A press away from all handles drops the selection, so a following drag moves
            // nothing.
            mSelectedBand = nullptr;
            cDrawingUtility::UpdateLater(this);
        }
        return;
    }
    // Keeps the grip point during the drag: a handle at 100 pressed at 97 gives an offset of 3,
    // and moving to 120 puts it at 123 without a jump.
    mDragOffset = nearest->mHandleX - at.x();
    if (nearest != mSelectedBand)
    {
        mSelectedBand = nearest;
        cDrawingUtility::UpdateLater(this);
    }
}

void cDynEQWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button, so the set of held buttons is tested here, unlike on
    // press and release.
    if (!(event->buttons() & Qt::LeftButton) || !mSelectedBand)
    {
        return;
    }
    mSelectedBand->SetHandleX(event->pos().x() + mDragOffset, true);
    // The handle has to be clamped before its position becomes a code. SetFreq is not used, as it
    // would move the handle again from the truncated code.
    mSelectedBand->SetFrequency(HandleXToFrequencyCode(mSelectedBand));
    if (mFrequencyDriver)
    {
        // Passes on the code after SetFrequency has clamped it, so the driver gets the same value
        // the graph draws.
        mFrequencyDriver->FrequencyDraged(mSelectedBand->mBandIndex, mSelectedBand->mFrequency);
    }
    mSelectedBand->mResponseChanged = true;
    cDrawingUtility::UpdateLater(this);
}

void cDynEQWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    mSelectedBand = nullptr;
    cDrawingUtility::UpdateLater(this);
}
