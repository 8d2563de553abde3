/*
 * Draws the summed response of all bands as three curves and fills the area between the
 * uncompressed and the metered one. The owner widget holds the bands and the dB-to-row mapping;
 * this view keeps one row per grid point for each curve. Dirty flags set by the owner's band
 * stages or by a meter cycle decide which curves are recalculated, and that happens only inside a
 * paint. Each paint therefore runs the owner's band stages first, then the curve updates, then the
 * drawing.
 */
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/MultiBCompCrossOverWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

cMultiBCompOverallGainCurveWidget::cMultiBCompOverallGainCurveWidget(cMultiBCompWidget* owner,
                                                                     const sGraphStyleData& style,
                                                                     const sGainFreqGraphLineData& lines,
                                                                     const char* meterObjectName, UBYTE bandCount)
    : QWidget(owner), mOwner(owner), mStyle(style), mLines(lines)
{
    // Qt does not clear an opaque widget before painting, so paintEvent has to cover the whole
    // area, which it does with the background pixmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The band count doubles as the cycle length, so a cycle is one message per band on average.
    mMeterObject = std::make_unique<cMultiBCompMeterNetObject>(meterObjectName, bandCount, this);
}

cMultiBCompOverallGainCurveWidget::~cMultiBCompOverallGainCurveWidget() = default;

QColor cMultiBCompOverallGainCurveWidget::CompressedColour(bool bypass)
{
    return bypass ? QColor(80, 80, 80) : QColor(150, 150, 150);
}

// The fill is translucent, so the compressed curve and the grid drawn before it still show
// through; the outline is opaque.
QColor cMultiBCompOverallGainCurveWidget::AreaFillColour(bool bypass)
{
    return bypass ? QColor(173, 173, 173, 120) : QColor(255, 0, 0, 180);
}

QColor cMultiBCompOverallGainCurveWidget::AreaOutlineColour(bool bypass)
{
    return bypass ? QColor(173, 173, 173) : QColor(255, 0, 0);
}

QColor cMultiBCompOverallGainCurveWidget::UncompressedColour(bool bypass)
{
    return bypass ? QColor(173, 173, 173) : QColor(200, 200, 0);
}

void cMultiBCompOverallGainCurveWidget::SetPointCount(UWORD n)
{
    mUncompressedCurve.assign(n, 0.0);
    mMeteredCurve.assign(n, 0.0);
    mCompressedCurve.assign(n, 0.0);
    mPointCount = n;
    // The outline runs n points to the right, n points back and one more to return to the start.
    // For n = 3 the columns are 0, 1, 2, 2, 1, 0, 0, the last being the zero left by assign.
    mOutlineLength = static_cast<UWORD>(2 * n + 1);
    mOutlineIndices.assign(mOutlineLength, 0);
    for (UWORD i = 0; i < n; ++i)
    {
        mOutlineIndices[i] = i;
        mOutlineIndices[static_cast<size_t>(n) + i] = static_cast<UWORD>(n - 1 - i);
    }
}

void cMultiBCompOverallGainCurveWidget::InvalidateBackground()
{
    mBackgroundDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cMultiBCompOverallGainCurveWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::UpdateLater(this);
    }
}

void cMultiBCompOverallGainCurveWidget::MeterValuesChanged()
{
    // The flag is raised before the repaint is posted, so the paint that follows finds it set.
    mMeteredDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cMultiBCompOverallGainCurveWidget::resizeEvent(QResizeEvent* /*event*/)
{
    InvalidateBackground();
}

// Adds the bands as complex numbers, so their phases count where they overlap, and only then takes
// the magnitude, converts it to dB and maps it to a row.
void cMultiBCompOverallGainCurveWidget::UpdateCurve(eSum sum, std::vector<double>& curve)
{
    const UBYTE bands = mOwner->GetBandCount();
    double gains[cMultiBCompMeterNetObject::kBands] = {1.0, 1.0, 1.0, 1.0};
    // The test of the sum in the loop condition leaves all gains at 1.0 for the two sums that are
    // not metered. The gains are read once here, so every point of a curve uses the same set.
    for (UBYTE b = 0; sum == SUM_METERED && b < bands && b < cMultiBCompMeterNetObject::kBands; ++b)
    {
        gains[b] = mMeterObject->GetValue(b);
    }
    for (size_t i = 0; i < curve.size(); ++i)
    {
        tMBCompComplex s(0.0, 0.0);
        for (UBYTE b = 0; b < bands; ++b)
        {
            const cMultiBCompBand* band = mOwner->GetBand(b);
            const std::vector<tMBCompComplex>& response =
                sum == SUM_COMPRESSION ? band->GetResponseWithCompression() : band->GetResponseWithMakeUp();
            // A response shorter than the curve adds nothing beyond its end.
            if (i >= response.size())
            {
                continue;
            }
            s += sum == SUM_METERED ? tMBCompComplex(gains[b], 0.0) * response[i] : response[i];
        }
        const double m = cMultiBCompBand::ComplexMagnitude(s);
        // The logarithm of 0 would be minus infinity, which is no drawable row.
        const double level = m == 0.0 ? kSilentLevel : 20.0 * std::log10(m);
        curve[i] = mOwner->GainToOverallY(level);
    }
}

void cMultiBCompOverallGainCurveWidget::UpdateUncompressedCurve()
{
    if (mUncompressedDirty)
    {
        mUncompressedDirty = false;
        UpdateCurve(SUM_MAKE_UP, mUncompressedCurve);
    }
}

void cMultiBCompOverallGainCurveWidget::UpdateCompressedCurve()
{
    if (mCompressedDirty)
    {
        mCompressedDirty = false;
        UpdateCurve(SUM_COMPRESSION, mCompressedCurve);
    }
}

void cMultiBCompOverallGainCurveWidget::UpdateMeteredCurve()
{
    // Reading and clearing in one step keeps a meter cycle that arrives during the calculation: it
    // sets the flag again and the next paint recalculates.
    if (mMeteredDirty.exchange(false))
    {
        UpdateCurve(SUM_METERED, mMeteredCurve);
    }
}

void cMultiBCompOverallGainCurveWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (mBackgroundDirty)
    {
        mBackgroundDirty = false;
        // The background is kept as a pixmap because meter repaints are frequent and it changes
        // only when invalidated. It receives the same level mapping as the curves, so the level
        // lines agree with them.
        mBackground =
            DrawMultiBCompBackground(*mOwner, mStyle, mLines, size(), &cMultiBCompWidget::GainToOverallY);
    }
    painter.drawPixmap(0, 0, mBackground);
    // This has to come before the three updates, because the band stages set the flags that those
    // updates test.
    mOwner->UpdateOverallBandCurves();
    UpdateUncompressedCurve();
    UpdateCompressedCurve();
    UpdateMeteredCurve();
    DrawCurve(painter, mCompressedCurve, CompressedColour(mBypass));
    DrawGainReductionArea(painter);
    DrawCurve(painter, mUncompressedCurve, UncompressedColour(mBypass));
}

void cMultiBCompOverallGainCurveWidget::DrawCurve(QPainter& painter, const std::vector<double>& curve,
                                                  const QColor& colour) const
{
    painter.setPen(MultiBCompPen(colour));
    // Written as i + 1 < size because size - 1 would wrap to a huge number for an empty curve.
    for (size_t i = 0; i + 1 < curve.size(); ++i)
    {
        painter.drawLine(QPointF(static_cast<double>(i), curve[i]), QPointF(i + 1.0, curve[i + 1]));
    }
}

void cMultiBCompOverallGainCurveWidget::DrawGainReductionArea(QPainter& painter) const
{
    const size_t n = mPointCount;
    if (n == 0 || mUncompressedCurve.size() < n || mMeteredCurve.size() < n || mOutlineIndices.size() < 2 * n + 1)
    {
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(mOutlineIndices[0], mUncompressedCurve[0]);
    for (size_t i = 1; i < n; ++i)
    {
        path.lineTo(mOutlineIndices[i], mUncompressedCurve[i]);
    }
    // The way back runs from right to left: entry n + j of the index list holds column n - 1 - j,
    // the same point that is read from the metered curve.
    for (size_t j = 0; j < n; ++j)
    {
        path.lineTo(mOutlineIndices[n + j], mMeteredCurve[n - 1 - j]);
    }
    path.lineTo(mOutlineIndices[2 * n], mUncompressedCurve[0]);
    path.closeSubpath();
    painter.fillPath(path, QBrush(AreaFillColour(mBypass), Qt::SolidPattern));
    painter.setPen(MultiBCompPen(AreaOutlineColour(mBypass)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}
