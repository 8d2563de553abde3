/*
 * Turns a graphic EQ's coefficients and analyser levels into three cached pixmaps that paintEvent
 * stacks. Setup sizes the per-band arrays and creates the drivers, whose calls then take two
 * paths. Coefficients go by signal to CalculateBiQuad, which updates the responses, while a
 * separate redraw request marks the curves. Levels go through NewMeterValue straight into atomics
 * and mark single bars. A mark is a dirty flag that the next paint clears and acts on.
 * SetupGeometry redoes what depends on the widget's size, so it also runs on a resize.
 */
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"

#include "Common/Shared/MeteringUtility.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/GraphicEQBands.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr GAIN kFallPerValue = 768; // 3 dB
// At 256 units per dB this is -48 dB, the bottom of the bars' scale.
constexpr GAIN kLowestLevel = -12288;
// The curves start at the same x as the level lines, clear of the level labels to their left.
constexpr int kCurveStart = 18;

const QColor kLabelColour(189, 189, 189);

float Code(double hertz)
{
    return static_cast<float>(static_cast<UWORD>(FrequencyToUWORD(hertz)));
}
} // namespace

cGraphicEQFreqResponseGraph::cGraphicEQFreqResponseGraph(QWidget* parent)
    : QWidget(parent)
    , mLEDOff(QPixmap::fromImage(cImageManager::Instance()->mRTALED_Off_5x5))
    , mLEDOn(QPixmap::fromImage(cImageManager::Instance()->mRTALED_On_5x5))
{
}

cGraphicEQFreqResponseGraph::~cGraphicEQFreqResponseGraph() = default;

void cGraphicEQFreqResponseGraph::Setup(const QString& name, UBYTE bands)
{
    mBands = bands;
    // Atomics can be neither copied nor moved, so these vectors are replaced whole instead of
    // resized.
    mShownLevels = std::vector<std::atomic<GAIN>>(bands);
    mHasLevel = std::vector<std::atomic<bool>>(bands);
    mBarDirty = std::vector<std::atomic<bool>>(bands);
    mBarRects = std::vector<QRectF>(bands);
    ResetLevels();
    SetupGeometry();
    // Emitted on another thread, these signals become queued calls on this widget's thread. Setup
    // is meant to run once: a second run would connect each slot twice.
    connect(this, &cGraphicEQFreqResponseGraph::RequestBiQuadCalculation, this,
            &cGraphicEQFreqResponseGraph::CalculateBiQuad);
    connect(this, &cGraphicEQFreqResponseGraph::RequestGraphRedraw, this, &cGraphicEQFreqResponseGraph::SetGraphIsDirty);
    const QByteArray driverName = QString::asprintf("%s GEQ Freq Response Graph", name.toLocal8Bit().constData())
                                      .toLocal8Bit();
    // The drivers come last, when the arrays, the geometry and the connections are ready for their
    // calls. The meters below kFirstMeter are not bands, so 31 bands take 31 + 2 = 33 meters.
    CreateGraphicEQDriver(driverName.constData(), bands);
    CreateDriver(QString::fromLocal8Bit(driverName), static_cast<UBYTE>(bands + kFirstMeter));
}

// kLevelOff lies outside the range NewMeterValue clamps to, so the first level after a reset
// differs from the shown one and marks its bar. With mHasLevel false it is also taken without the
// fall limit.
void cGraphicEQFreqResponseGraph::ResetLevels()
{
    for (size_t band = 0; band < mShownLevels.size(); ++band)
    {
        mShownLevels[band].store(kLevelOff);
        mHasLevel[band].store(false);
    }
}

void cGraphicEQFreqResponseGraph::SetWidgetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}

void cGraphicEQFreqResponseGraph::SetBypassed(bool bypassed)
{
    // Stored before the signal, so the redraw it causes picks the sum curve's colour from the new
    // state.
    mBypassed.store(bypassed);
    emit RequestGraphRedraw();
}

// The coefficients are fixed point with 20 fraction bits: 1048576 is 1.0 and 524288 is 0.5. No
// redraw is requested here; that is a call of its own.
void cGraphicEQFreqResponseGraph::SetGraphData(int band, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2)
{
    const double scale = 1.0 / 1048576.0;
    emit RequestBiQuadCalculation(band, a0 * scale, a1 * scale, a2 * scale, b1 * scale, b2 * scale);
}

void cGraphicEQFreqResponseGraph::RequestInvalidateGraph()
{
    emit RequestGraphRedraw();
}

// Interpolates linearly between the codes of the two end frequencies: 22.5 Hz lands on x 0 and
// 22500 Hz on mColumns.
float cGraphicEQFreqResponseGraph::BandX(double hertz) const
{
    const float low = Code(kLowestFrequency);
    const float high = Code(kHighestFrequency);
    return (Code(hertz) - low) * static_cast<float>(mColumns) / (high - low);
}

// The axis spans log10(22500 / 22.5) = 3 decades in mColumns - 1 steps. With 401 columns, column
// 200 is 22.5 * 10^1.5, about 712 Hz. The divisor 1 covers a graph of one column or none.
double cGraphicEQFreqResponseGraph::ColumnFrequency(int column) const
{
    const double span = std::log10(static_cast<double>(kHighestFrequency) / kLowestFrequency);
    return kLowestFrequency * std::pow(10.0, column * span / (mColumns > 1 ? mColumns - 1 : 1));
}

void cGraphicEQFreqResponseGraph::SetupGeometry()
{
    mColumns = static_cast<UWORD>(std::max(0, width()));
    mHeight = static_cast<UWORD>(std::max(0, height()));
    // The 54 dB from +24 to -30 fill the height: at 270 pixels a dB takes 5, and 0 dB lies at y 24
    // * 5 + 0.5 = 120.5.
    mPixelsPerDB = mHeight / 54.0f;
    mPixelsPerLevel = mHeight / 12288.0f;
    mBandCurves.assign(mBands, std::vector<float>(mColumns, 0.0f));
    mBandResponses.assign(mBands, std::vector<double>(mColumns, 0.0));
    // This is LevelY(0): with the responses cleared, the sum lies flat at 0 dB until
    // CalculateBiQuad runs for the new columns.
    mSumCurve.assign(mColumns, 24.0f * mPixelsPerDB + 0.5f);
    mSumResponse.assign(mColumns, 0.0);
    mColumnPoints.resize(mColumns);
    for (int i = 0; i < mColumns; ++i)
    {
        // Each point is z^-1 on the unit circle for the column's frequency at a 48 kHz sample
        // rate, worked out here once because the calculation of each band uses it.
        const double omega = 2.0 * kPi * ColumnFrequency(i) / 48000.0;
        mColumnPoints[static_cast<size_t>(i)] = 1.0 / std::exp(std::complex<double>(0.0, omega));
    }
    mGridDirty.store(true);
    LayOutBars();
    mCurvesDirty.store(true);
}

void cGraphicEQFreqResponseGraph::LayOutBars()
{
    mBarLayer = QPixmap(std::max<int>(1, mColumns), std::max<int>(1, mHeight));
    mBarLayer.fill(Qt::transparent);
    for (int band = 0; band < mBands; ++band)
    {
        // A band past the table of centres goes to the right end of the axis.
        const double hertz = band < GraphicEQBands::kBands ? GraphicEQBands::kCentres[band] : kHighestFrequency;
        // Rounded like the grid line in RebuildGrid, so the bar, x - 1 to x + 1, is centred on it.
        // The bottom 16 pixels stay free for the frequency labels.
        const double x = std::floor(BandX(hertz) + 0.5);
        mBarRects[static_cast<size_t>(band)] = QRectF(x - 1, 0, 3, mHeight - 16);
        mBarDirty[static_cast<size_t>(band)].store(true);
    }
    mBarsDirty.store(true);
}

void cGraphicEQFreqResponseGraph::CalculateBiQuad(int Band, double A0, double A1, double A2, double B1, double B2)
{
    // A record of a band this graph does not have would write past its arrays.
    if (Band < 0 || Band >= mBands)
    {
        return;
    }
    std::vector<double>& response = mBandResponses[static_cast<size_t>(Band)];
    std::vector<float>& curve = mBandCurves[static_cast<size_t>(Band)];
    for (size_t i = 0; i < mColumnPoints.size(); ++i)
    {
        // z already holds z^-1, and B1 and B2 enter with a minus sign, so the coefficients must
        // follow that sign convention. A0 = 1 with the others 0 gives h = 1, a flat 0 dB.
        const std::complex<double> z = mColumnPoints[i];
        const std::complex<double> h = (A0 + A1 * z + A2 * z * z) / (1.0 - B1 * z - B2 * z * z);
        const double m = std::abs(h);
        // Swaps this band's old share of the sum for the new one without a pass over the other
        // bands: when a band goes from 3 to -2 dB, a sum of 5 becomes 0.
        mSumResponse[i] -= response[i];
        // A magnitude of 0 would give minus infinity, and subtracting that on the next update
        // would leave NaN in the sum, so -80 dB stands in.
        response[i] = m != 0.0 ? 20.0 * std::log10(m) : -80.0;
        mSumResponse[i] += response[i];
        curve[i] = LevelY(response[i]);
        mSumCurve[i] = LevelY(mSumResponse[i]);
    }
}

void cGraphicEQFreqResponseGraph::SetGraphIsDirty()
{
    mCurvesDirty.store(true);
    cDrawingUtility::UpdateLater(this);
}

void cGraphicEQFreqResponseGraph::SetFillSeparateCurves(bool Fill)
{
    mFillSeparateCurves = Fill;
    emit RequestGraphRedraw();
}

// Meters 0 and 1 give -1, meter 2 gives band 0, and a meter past the last band gives -1 again.
int cGraphicEQFreqResponseGraph::BandOfMeter(UBYTE meter) const
{
    const int band = static_cast<int>(meter) - kFirstMeter;
    return band >= 0 && band < mBands ? band : -1;
}

void cGraphicEQFreqResponseGraph::MarkBarDirty(int band)
{
    // The band's own flag is set before the common one. The other way round, a paint in between
    // could clear the common flag, find no marked band and leave this bar old until its next
    // change.
    mBarDirty[static_cast<size_t>(band)].store(true);
    mBarsDirty.store(true);
    cDrawingUtility::UpdateLater(this);
}

void cGraphicEQFreqResponseGraph::NewMeterValue(UBYTE meter, GAIN level)
{
    const int band = BandOfMeter(meter);
    if (band < 0)
    {
        return;
    }
    const size_t b = static_cast<size_t>(band);
    const GAIN shown = mShownLevels[b].load();
    GAIN next = level;
    if (mHasLevel[b].load())
    {
        // The large rise limit lets a level jump up at once, while a fall is held to 3 dB per
        // value: from 0 towards the bottom, the bar goes to -768, then to -1536.
        next = cMeteringUtility::GetNextMeterValue(shown, level, 0x7FFF, static_cast<GAIN>(-kFallPerValue));
    }
    else
    {
        mHasLevel[b].store(true);
    }
    next = std::min<GAIN>(0, std::max<GAIN>(kLowestLevel, next));
    if (next == shown)
    {
        return;
    }
    mShownLevels[b].store(next);
    MarkBarDirty(band);
}

void cGraphicEQFreqResponseGraph::ShowPeakBand(UBYTE meter)
{
    const int band = BandOfMeter(meter);
    if (band >= 0)
    {
        MarkBarDirty(band);
    }
}

// Marking the bar is enough for showing and hiding alike, since RebuildBars asks for the peak band
// when it paints.
void cGraphicEQFreqResponseGraph::HidePeakBand(UBYTE meter)
{
    ShowPeakBand(meter);
}

void cGraphicEQFreqResponseGraph::RebuildGrid()
{
    mGridDirty.store(false);
    const int W = mColumns;
    const int H = mHeight;
    mGrid = QPixmap(std::max(1, W), std::max(1, H));
    mGrid.fill(QColor(20, 20, 20, 180));
    QPainter painter(&mGrid);
    cDrawingUtility::SetRenderHints(&painter);
    QFont font(QStringLiteral("Arial"), 8);
    font.setWeight(63);
    painter.setFont(font);
    for (int band = 0; band < mBands && band < GraphicEQBands::kBands; ++band)
    {
        const double x = std::floor(BandX(GraphicEQBands::kCentres[band]) + 0.5);
        painter.setPen(QPen(QColor(200, 200, 200, 50), 1));
        painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, H - 16));
        painter.setPen(kLabelColour);
        painter.drawText(QRectF(QPointF(x - 12, H - 13), QPointF(x + 12, H - 4)), Qt::AlignCenter,
                         QString::fromLatin1(GraphicEQBands::kLabels[band]));
    }
    for (const int level : {18, 12, 6, 0, -6, -12, -18})
    {
        // Cut to a whole pixel, then drawn half a pixel lower, so the line fills one pixel row:
        // 120.5 becomes row 120.
        const int y = static_cast<int>(std::trunc(LevelY(level)));
        QColor colour(200, 200, 200, 50);
        if (level == 0)
        {
            colour = QColor(255, 255, 255, 200);
        }
        else if (level == 12 || level == -12)
        {
            colour = QColor(200, 200, 200, 130);
        }
        painter.setPen(QPen(colour, 1));
        painter.drawLine(QPointF(18, y + 0.5), QPointF(W, y + 0.5));
        if (level == 0 || level == 12 || level == -12)
        {
            painter.setPen(kLabelColour);
            painter.drawText(QRect(QPoint(3, y - 5), QPoint(14, y + 4)), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(std::abs(level)));
        }
    }
    painter.setPen(kLabelColour);
    painter.drawText(QRect(QPoint(W - 70, 10), QPoint(W - 11, 19)), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("PAFL RTA"));
}

void cGraphicEQFreqResponseGraph::RebuildBars()
{
    // Cleared before the scan, so a level that arrives during it raises the flag again and gets
    // another pass.
    mBarsDirty.store(false);
    QPainter painter(&mBarLayer);
    // Source mode overwrites instead of blending, so filling with transparent erases the old bar;
    // in the default mode it would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int band = 0; band < mBands; ++band)
    {
        const size_t b = static_cast<size_t>(band);
        // Taken and cleared in one step before the level is read: a level stored later marks the
        // bar again and is not lost.
        if (!mBarDirty[b].exchange(false))
        {
            continue;
        }
        const QRect r = mBarRects[b].toRect();
        painter.fillRect(r, Qt::transparent);
        const GAIN level = mShownLevels[b].load();
        const int shown = level == kLevelOff ? kLowestLevel : level;
        // At a height of 270 the bar area is 254 high: level -6144 gives 254 - 135 = 119,
        // kLowestLevel gives 254, an empty bar, and level 0 gives -16, which the clamp makes 0.
        int top = static_cast<SWORD>(r.height() - (shown + 12288) * mPixelsPerLevel);
        top = std::min(r.height(), std::max(0, top));
        // GetPeakBand counts in meter numbers, hence the offset.
        const bool peak = IsPeakBandShown() && GetPeakBand() != kNoBand && GetPeakBand() == band + kFirstMeter;
        painter.fillRect(QRect(r.left(), r.top() + top, r.width(), r.height() - top),
                         peak ? QColor(180, 0, 0) : QColor(0, 120, 0));
        // The LED sticks out one pixel on either side of the bar, where clearing the bar does not
        // reach, so it is cleared on its own.
        const QRect led(static_cast<int>(std::floor(r.left() - 0.5)), static_cast<int>(std::floor(r.top() + 2.0)), 5, 5);
        painter.fillRect(led, Qt::transparent);
        painter.fillRect(led, Qt::white);
        painter.drawPixmap(led, peak ? mLEDOn : mLEDOff);
    }
}

void cGraphicEQFreqResponseGraph::RebuildCurves()
{
    mCurvesDirty.store(false);
    mCurves = QPixmap(std::max<int>(1, mColumns), std::max<int>(1, mHeight));
    mCurves.fill(Qt::transparent);
    // pathOf starts by reading column kCurveStart, so a graph too narrow to have it keeps an empty
    // curve layer.
    if (mColumns <= kCurveStart)
    {
        return;
    }
    QPainter painter(&mCurves);
    cDrawingUtility::SetRenderHints(&painter);
    auto pathOf = [this](const std::vector<float>& curve) {
        QPainterPath path(QPointF(kCurveStart, curve[kCurveStart]));
        for (int i = kCurveStart + 1; i < mColumns; ++i)
        {
            path.lineTo(i, curve[static_cast<size_t>(i)]);
        }
        return path;
    };
    if (mFillSeparateCurves)
    {
        QPen pen(QColor(255, 255, 255, 150));
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(QColor(255, 255, 255, 80));
        for (const std::vector<float>& curve : mBandCurves)
        {
            painter.drawPath(pathOf(curve));
        }
    }
    // The brush of the separate curves would otherwise fill the sum curve too.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(mBypassed.load() ? QColor(189, 189, 189) : QColor(255, 255, 0, 200), 2, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(pathOf(mSumCurve));
}

void cGraphicEQFreqResponseGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, mColumns - 1, mHeight - 1), 5, 5);
    // Clipped one pixel inside the border, so the layers do not paint over its rounded corners.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(1, 1, mColumns - 2, mHeight - 2), 5, 5);
    painter.setClipPath(clip);
    if (mGridDirty.load())
    {
        RebuildGrid();
    }
    if (mBarsDirty.load())
    {
        RebuildBars();
    }
    if (mCurvesDirty.load())
    {
        RebuildCurves();
    }
    painter.drawPixmap(0, 0, mGrid);
    painter.drawPixmap(0, 0, mBarLayer);
    painter.drawPixmap(0, 0, mCurves);
}

// Before Setup there are no bands, so a resize then prepares only the sum and the layers.
void cGraphicEQFreqResponseGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetupGeometry();
    cDrawingUtility::UpdateLater(this);
}

double cGraphicEQFreqResponseGraph::GetSumResponse(int column) const
{
    return column >= 0 && column < static_cast<int>(mSumResponse.size()) ? mSumResponse[static_cast<size_t>(column)] : 0.0;
}

double cGraphicEQFreqResponseGraph::GetBandResponse(int band, int column) const
{
    if (band < 0 || band >= static_cast<int>(mBandResponses.size()) || column < 0 || column >= mColumns)
    {
        return 0.0;
    }
    return mBandResponses[static_cast<size_t>(band)][static_cast<size_t>(column)];
}

float cGraphicEQFreqResponseGraph::GetSumCurve(int column) const
{
    return column >= 0 && column < static_cast<int>(mSumCurve.size()) ? mSumCurve[static_cast<size_t>(column)] : 0.0f;
}

// A band outside the graph reads as off, like one that has had no level yet.
GAIN cGraphicEQFreqResponseGraph::GetShownLevel(int band) const
{
    return band >= 0 && band < mBands ? mShownLevels[static_cast<size_t>(band)].load() : kLevelOff;
}

bool cGraphicEQFreqResponseGraph::HasLevel(int band) const
{
    return band >= 0 && band < mBands && mHasLevel[static_cast<size_t>(band)].load();
}

QRectF cGraphicEQFreqResponseGraph::GetBarRect(int band) const
{
    return band >= 0 && band < mBands ? mBarRects[static_cast<size_t>(band)] : QRectF();
}
