/*
 * Draws an equaliser's response graph and turns presses and drags on its round handles into band
 * changes. Setup fixes the band list, the dB axis and the drivers once; after that a value from a
 * driver or a drag lands in a band, and the next paint recomputes stale curves through
 * UpdateCurves before drawing them. Dirty flags carry the work between the two sides: one for the
 * summed curve, one for the cached grid pixmap, one inside each band. The grid flag is a plain
 * bool for the GUI thread, while the sum flag is atomic because dispatch-thread changes raise it
 * too.
 */
#include "Oru-Core/Components/Graphs/ParametricWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Graphs/CompressorGraphPlot.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{
const QColor kGreen(0, 255, 0, 190);
const QColor kCyan(0, 255, 255, 190);
const QColor kBlue(0, 0, 255, 190);
const QColor kRed(255, 0, 0, 190);
const QColor kMagenta(255, 0, 255, 190);
const QColor kGridBackground(20, 20, 20, 180);
const QColor kMainGridLine(255, 255, 255, 200);
const QColor kGridLine(200, 200, 200, 130);
const QColor kFaintGridLine(200, 200, 200, 50);
const QColor kGridText(189, 189, 189, 255);
const QColor kFrame(0, 0, 0, 255);
const QColor kSumFill(255, 255, 0, 80);
const QColor kSumOutline(255, 255, 0, 200);
const QColor kBypassedFill(200, 200, 200, 80);
const QColor kBypassedOutline(189, 189, 189, 255);
const QColor kZeroLine(255, 255, 255, 255);
const QColor kNoFill(0, 0, 0, 0);

// A band of a mode: initial type, frequency range (codes), gain range (dB) and colour.
struct sBandRow
{
    UBYTE mType;
    UWORD mMinimum;
    UWORD mMaximum;
    double mGainMinimum;
    double mGainMaximum;
    // Points at one of the colours above, which live as long as the program; Setup copies the
    // value into the band.
    const QColor* mColour;
};
// Ranges overlap on purpose of the layout: by 4 Hz x 2^(code / 4608) they are about 20-200 Hz, 35
// Hz-1 kHz, 500 Hz-15 kHz and 2-20 kHz. For example 26007 / 4608 = 5.644, and 4 x 2^5.644 is 200
// Hz. The row's position is the band index used by every setter and signal.
const sBandRow kFourBands[] = {
    {1, 10699, 26007, -15, 15, &kGreen},
    {0, 14420, 36707, -15, 15, &kCyan},
    {0, 32098, 54709, -15, 15, &kBlue},
    {2, 41314, 56622, -15, 15, &kRed},
};
// Type 4 is the high-pass and type 3 the low-pass: about 20 Hz-5 kHz and 120 Hz-20 kHz.
const sBandRow kSideChainBands[] = {
    {4, 10699, 47406, -15, 15, &kGreen},
    {3, 22611, 56622, -15, 15, &kRed},
};
const sBandRow kTalkbackBand[] = {{4, 10699, 41314, -20, 5, &kMagenta}};

// Bevel joins keep a steep curve, which has a corner at each pixel column, from growing the spikes
// that mitre joins would give.
QPen OutlinePen(const QColor& colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}
} // namespace

// Sizes the plot and the sum arrays for a widget without bands, so a paint that comes before Setup
// finds consistent geometry.
cParametricWidget::cParametricWidget(QWidget* parent)
    : QWidget(parent)
{
    ComputeGeometry();
}

// The widget owns both drivers. They are deleted in the body, under the registry lock, because the
// bands they write to are members and are destroyed after the body ends. A mode that made no
// driver leaves a null pointer, which delete accepts.
cParametricWidget::~cParametricWidget()
{
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
    delete mHPFDriver;
    mHPFDriver = nullptr;
}

// The order matters: bands first, then the dB axis, then the geometry, and the drivers last,
// because values can arrive on another thread as soon as a driver exists. Call it on the GUI
// thread, since it writes the plot.
void cParametricWidget::Setup(const char* prefix, ePEQModes mode, const char* secondName)
{
    // A second run would append more bands and overwrite the owning driver pointers, so the first
    // setup is kept.
    if (mSetUp)
    {
        LOG_ERROR("Trying to setup %s on a previously set up cParametricWidget!", prefix ? prefix : "");
        return;
    }
    const sBandRow* rows = kFourBands;
    size_t count = 4;
    bool hpf = false;
    switch (mode)
    {
    case PEQ_MODE_FOUR_BANDS:
        break;
    case PEQ_MODE_SIDE_CHAIN:
        rows = kSideChainBands;
        count = 2;
        break;
    // The null table is never read, as a count of 0 skips the loop below.
    case PEQ_MODE_HPF_ONLY:
        rows = nullptr;
        count = 0;
        hpf = true;
        break;
    case PEQ_MODE_TALKBACK:
        rows = kTalkbackBand;
        count = 1;
        break;
    // Both channel modes end here, and so does a value outside the enum: four bands plus the
    // high-pass band.
    default:
        hpf = true;
        break;
    }
    if (hpf)
    {
        // The flag records whether parametric bands share the graph; paintEvent picks the
        // high-pass colours by it.
        mHPFBand = std::make_unique<cHPFBand>(this, count > 0);
    }
    for (size_t i = 0; i < count; ++i)
    {
        auto band = std::make_unique<cPEQBand>(this);
        band->SetType(rows[i].mType);
        band->SetFreqRange(rows[i].mMinimum, rows[i].mMaximum);
        band->SetGainRange(rows[i].mGainMinimum, rows[i].mGainMaximum);
        band->SetColour(*rows[i].mColour);
        // The list grows nowhere else, so an index stays valid for the widget's life and the
        // dispatch thread can look a band up without a lock.
        mBands.push_back(std::move(band));
    }
    update();
    // True for the channel modes as well as PEQ_MODE_FOUR_BANDS. These get a symmetric 40 dB axis;
    // the others get 31 dB, mostly below zero.
    const bool wide = count == 4;
    {
        // The braces release the plot before ComputeGeometry, which locks the same non-recursive
        // mutex and would otherwise deadlock.
        const std::unique_lock<std::mutex> plot = HoldPlot();
        mPlot.mBottomDB = wide ? -20 : -25;
        mPlot.mTopDB = wide ? 20 : 6;
    }
    mFourLineGrid = !wide;
    // Needed again although the size is unchanged: the dB limits are new and the bands have not
    // yet been given the plot.
    ComputeGeometry();
    mGridDirty = true;
    // Queued, so BypassEvent runs in the GUI thread's event loop whichever thread emits the
    // signal.
    connect(this, &cParametricWidget::BypassSignal, this, &cParametricWidget::BypassEvent, Qt::QueuedConnection);

    cRegistryLocker lock;
    if (count > 0)
    {
        mDriver = new cParametricWidgetDriver(prefix, static_cast<UBYTE>(count), this);
    }
    if (mHPFBand)
    {
        mHPFDriver = new cHPFWidgetDriver(secondName, this, this);
    }
    // Set before the values are sent, so a listener that asks IsSetUp() while receiving them gets
    // true.
    mSetUp = true;
    if (mDriver)
    {
        mDriver->SendAll();
    }
    if (mHPFDriver)
    {
        mHPFDriver->SendAll();
    }
}

// With no parametric bands, as in PEQ_MODE_HPF_ONLY, every index is refused.
bool cParametricWidget::ValidBand(UBYTE band) const
{
    if (band >= mBands.size())
    {
        LOG_ERROR("Band out of range!");
        return false;
    }
    return true;
}

void cParametricWidget::SetGain(UBYTE band, GAIN gain)
{
    if (ValidBand(band))
    {
        mBands[band]->SetGain(gain);
    }
}

// The 0 given for a refused index is also a valid gain (0 dB), so a caller can't tell the two
// apart by the result.
GAIN cParametricWidget::GetGraphGain(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetGain() : 0;
}

void cParametricWidget::SetFreq(UBYTE band, UWORD code)
{
    if (ValidBand(band))
    {
        mBands[band]->SetFreq(code);
    }
}

UWORD cParametricWidget::GetGraphFreq(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetFreq() : 0;
}

void cParametricWidget::SetQ(UBYTE band, UWORD q)
{
    if (ValidBand(band))
    {
        mBands[band]->SetQ(q);
    }
}

UWORD cParametricWidget::GetGraphQ(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetQ() : 0;
}

void cParametricWidget::SetEQType(UBYTE band, UBYTE type)
{
    if (ValidBand(band))
    {
        mBands[band]->SetType(type);
    }
}

UBYTE cParametricWidget::GetEQType(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetType() : 0;
}

void cParametricWidget::SetFreqRange(UBYTE band, UWORD minimum, UWORD maximum)
{
    if (ValidBand(band))
    {
        mBands[band]->SetFreqRange(minimum, maximum);
    }
}

UWORD cParametricWidget::GetFreqRangeMin(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetFreqRangeMin() : 0;
}

UWORD cParametricWidget::GetFreqRangeMax(UBYTE band) const
{
    return ValidBand(band) ? mBands[band]->GetFreqRangeMax() : 0;
}

// Takes an int and logs nothing, so GetSelectedBand()'s -1 and -2 can be passed straight in and
// give null.
const cPEQBand* cParametricWidget::GetBand(int band) const
{
    return band >= 0 && band < GetNumberOfBands() ? mBands[static_cast<size_t>(band)].get() : nullptr;
}

cHPFBand* cParametricWidget::GetPreampHPFBand() const
{
    if (!mHPFBand)
    {
        LOG_ERROR("HPF not available - will return null!");
    }
    return mHPFBand.get();
}

void cParametricWidget::SetHPFIn(bool in)
{
    SetHPFOut(!in);
}

// Like the other high-pass setters it ignores the call silently when the mode has no such band.
void cParametricWidget::SetHPFOut(bool out)
{
    if (mHPFBand)
    {
        mHPFBand->SetOut(out);
    }
}

void cParametricWidget::SetHPFFrequency(UWORD frequencyCode)
{
    if (mHPFBand)
    {
        mHPFBand->SetFrequency(frequencyCode);
    }
}

void cParametricWidget::SetHPFType(int type)
{
    if (mHPFBand)
    {
        mHPFBand->SetType(type);
    }
}

UWORD cParametricWidget::GetHPFFrequency() const
{
    return mHPFBand ? mHPFBand->GetFrequency() : 0;
}

int cParametricWidget::GetHPFType() const
{
    return mHPFBand ? mHPFBand->GetType() : 0;
}

// Callable from the dispatch thread: it touches an atomic flag and the deferred redraw. The flag
// goes first, so the paint that follows finds the sum stale.
void cParametricWidget::RequestRepaint()
{
    mSumDirty.store(true);
    cDrawingUtility::UpdateLater(this);
}

// The grid stays valid here because its pixmap holds no curves.
void cParametricWidget::SetFillSeparateCurves(bool fill)
{
    mFillSeparateCurves = fill;
    cDrawingUtility::UpdateLater(this);
}

// The labels are part of the cached pixmap, so it has to be rebuilt.
void cParametricWidget::SetDecadeFrequencyLabels(bool decadesOnly)
{
    mDecadeLabelsOnly = decadesOnly;
    mGridDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cParametricWidget::SetAlternativeGridColour(bool alternative)
{
    mAlternativeGridColour = alternative;
    mGridDirty = true;
    cDrawingUtility::UpdateLater(this);
}

// The state is stored before the signal, so the repaint it leads to reads the new value. The grid
// flag is left to BypassEvent, as it isn't atomic and belongs to the GUI thread.
void cParametricWidget::SetBypassed(bool bypassed)
{
    mBypassed.store(bypassed);
    emit BypassSignal();
}

void cParametricWidget::BypassEvent()
{
    mGridDirty = true;
    cDrawingUtility::UpdateLater(this);
}

// Changes the highlight without emitting PEQBandSelected, so a page may call it in answer to that
// signal without starting a loop.
void cParametricWidget::ExternalSelectPEQBand(UBYTE band)
{
    if (band >= mBands.size())
    {
        LOG_ERROR("Unhandled band:%d", band);
        return;
    }
    mSelectedBand = band;
    cDrawingUtility::UpdateLater(this);
}

void cParametricWidget::ExternalSelectHPFBand()
{
    mSelectedBand = -1;
    cDrawingUtility::UpdateLater(this);
}

void cParametricWidget::ExternalResetSelectedBand()
{
    mSelectedBand = -2;
    cDrawingUtility::UpdateLater(this);
}

// Runs on the GUI thread. The lock covers the write to the plot; the reads after it need none,
// because this thread is the plot's only writer.
void cParametricWidget::ComputeGeometry()
{
    {
        const std::unique_lock<std::mutex> plot = HoldPlot();
        mPlot.Resize(width(), height());
    }
    // One entry per pixel column, flat at 0 dB until the next UpdateCurves fills them.
    mSummedDB.assign(static_cast<size_t>(mPlot.mWidth), 0.0);
    mSummedY.assign(static_cast<size_t>(mPlot.mWidth), static_cast<float>(mPlot.ZeroRow()));
    if (mHPFBand)
    {
        mHPFBand->Resize(mPlot);
    }
    for (auto& band : mBands)
    {
        band->Resize(mPlot);
    }
    mSumDirty.store(true);
}

void cParametricWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ComputeGeometry();
    mGridDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cParametricWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The enabled state decides the grid's margins and labels as well as whether handles are
    // drawn.
    if (event->type() == QEvent::EnabledChange)
    {
        mGridDirty = true;
        cDrawingUtility::UpdateLater(this);
    }
}

void cParametricWidget::UpdateCurves()
{
    // The high-pass curve is drawn on its own and is not in the sum. While the band is disabled it
    // stays dirty and is computed once it is enabled again.
    if (mHPFBand && mHPFBand->IsEnabled() && mHPFBand->IsDirty())
    {
        mHPFBand->Recalculate(mPlot);
    }
    for (auto& band : mBands)
    {
        if (band->IsDirty())
        {
            band->Recalculate(mPlot);
            mSumDirty.store(true);
        }
    }
    // The flag is cleared before summing, so a change that arrives during the loop raises it again
    // and the next paint repeats the sum; clearing it afterwards would lose that change.
    if (mBands.empty() || !mSumDirty.exchange(false))
    {
        return;
    }
    for (size_t i = 0; i < mSummedDB.size(); ++i)
    {
        double sum = 0.0;
        for (const auto& band : mBands)
        {
            // Responses are in dB, so bands in series add: +6 dB and -4 dB in a column give +2 dB.
            // A column beyond a band's array counts as 0 dB.
            sum += i < band->GetResponse().size() ? band->GetResponse()[i] : 0.0;
        }
        mSummedDB[i] = sum;
        mSummedY[i] = mPlot.CurveY(sum);
    }
}

void cParametricWidget::BuildGrid()
{
    mGridDirty = false;
    // At least one pixel each way, since a QPainter can't draw on an empty pixmap.
    mGridPixmap = QPixmap(std::max(width(), 1), std::max(height(), 1));
    mGridPixmap.fill(kGridBackground);
    const int w = mPlot.mWidth;
    if (w <= 0)
    {
        return;
    }
    QPainter painter(&mGridPixmap);
    QFont font(QStringLiteral("Arial"), 8);
    font.setWeight(63);
    painter.setFont(font);
    const bool enabled = isEnabled();
    // A disabled graph has no labels, so its lines use the full area.
    const int margin = enabled ? kLeftMargin : 0;
    const int bottom = enabled ? height() - kBottomMargin : height();
    const QColor& line = mAlternativeGridColour ? kFaintGridLine : kGridLine;
    const double span = sParametricPlot::kHighestCode - sParametricPlot::kLowestCode;
    // Inverse of the code formula, cut to a whole code. At 100 Hz it is 4608 x log2(25) = 21398;
    // on a plot 500 wide that gives 500 x (21398 - 10699) / 45922 = 116.
    const auto codeOf = [](double hertz) { return std::trunc(4608.0 * std::log2(hertz / 4.0)); };
    // The step is the power of ten at or below f: 20, 30 ... 100, 200 ... 1000, 2000 and so on.
    // The last line is 10 kHz, as 20 kHz fails the test.
    for (float f = 20.0f; f < 20000.0f; f += std::pow(10.0f, std::floor(std::log10(f))))
    {
        const int x = static_cast<int>(w * (codeOf(f) - sParametricPlot::kLowestCode) / span);
        // Keeps lines out of the dB label column; the 20 Hz line, at x = 0, therefore shows only
        // on a disabled graph.
        if (x < margin)
        {
            continue;
        }
        // Rounding first keeps a small float error from hiding a decade.
        const long rounded = std::lround(f);
        const bool decade = rounded == 100 || rounded == 1000 || rounded == 10000;
        painter.setPen(QPen(decade ? kMainGridLine : line, 1));
        painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, bottom));
    }
    if (enabled)
    {
        static const struct
        {
            double mHertz;
            const char* mText;
            bool mDecade;
        } labels[] = {{50, "50", false},   {100, "100", true},  {200, "200", false},
                      {500, "500", false}, {1000, "1k", true},  {2000, "2k", false},
                      {5000, "5k", false}, {10000, "10k", true}}; // Hz, not a method
        painter.setPen(kGridText);
        for (const auto& label : labels)
        {
            if (mDecadeLabelsOnly && !label.mDecade)
            {
                continue;
            }
            // QRect built from two corners includes both, so the box is 23 pixels wide with its
            // centre at x + 11. Starting 11 left of the grid line centres the text on it.
            const int x = static_cast<int>(w * (codeOf(label.mHertz) - sParametricPlot::kLowestCode) / span - 11);
            painter.drawText(QRect(QPoint(x, height() - 13), QPoint(x + 22, height() - 4)), Qt::AlignCenter,
                             QString::fromLatin1(label.mText));
        }
    }
    // Each set fits its axis: four lines for +6 to -25 dB, five for +20 to -20 dB.
    static const int fourLines[] = {0, -6, -12, -20};
    static const int fiveLines[] = {12, 6, 0, -6, -12};
    const int* lines = mFourLineGrid ? fourLines : fiveLines;
    const int count = mFourLineGrid ? 4 : 5;
    for (int i = 0; i < count; ++i)
    {
        const int y = mPlot.YOfDB(lines[i]);
        painter.setPen(QPen(lines[i] == 0 ? kMainGridLine : line, 1));
        painter.drawLine(QPointF(margin, y + 0.5), QPointF(w, y + 0.5));
        if (enabled)
        {
            painter.setPen(kGridText);
            // Labels show the magnitude, so +6 and -6 both read 6.
            painter.drawText(QRect(QPoint(3, y - 5), QPoint(14, y + 4)), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(std::abs(lines[i])));
        }
    }
}

// The shading runs from the 0 dB row to the handle's row, brightest halfway, and so stretches with
// the band's gain. Alpha is forced to 100 so that overlapping fills show through each other.
QBrush cParametricWidget::BandGradient(const QColor& colour, int handleY) const
{
    QColor base = colour;
    base.setAlpha(100);
    QLinearGradient gradient(0, mPlot.ZeroRow(), 0, handleY);
    gradient.setColorAt(0.0, base.darker(190));
    gradient.setColorAt(0.5, base.lighter(130));
    gradient.setColorAt(1.0, base.darker(190));
    return QBrush(gradient);
}

// The path starts and ends on the 0 dB row, so the fill lies between curve and zero line for boost
// and cut alike. It isn't closed explicitly: the fill closes it, but the outline draws no line
// along the base.
void cParametricWidget::PaintCurve(QPainter& painter, const std::vector<float>& curve, const QBrush& fill,
                                   const QPen& outline)
{
    const double y0 = mPlot.mTopDB * mPlot.mPixelsPerDB + 0.5;
    QPainterPath path(QPointF(0, y0));
    for (size_t i = 0; i < curve.size(); ++i)
    {
        path.lineTo(QPointF(static_cast<qreal>(i), curve[i]));
    }
    path.lineTo(QPointF(mPlot.mWidth, y0));
    painter.setBrush(fill);
    painter.setPen(outline);
    painter.drawPath(path);
}

void cParametricWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.setPen(OutlinePen(kFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 5, 5);
    QPainterPath clip;
    // One pixel inside the frame, so the square grid pixmap and the curves don't paint over the
    // rounded border.
    clip.addRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 5, 5);
    painter.setClipPath(clip);
    if (mGridDirty)
    {
        BuildGrid();
    }
    painter.drawPixmap(0, 0, mGridPixmap);
    if (!mSetUp || mPlot.mWidth <= 0)
    {
        return;
    }
    UpdateCurves();
    // Read once, so a change during the paint can't mix bypassed and normal colours in one
    // picture.
    const bool bypassed = mBypassed.load();
    const auto zeroLine = [&] {
        painter.setPen(QPen(kZeroLine, 1));
        const double y = mPlot.mTopDB * mPlot.mPixelsPerDB;
        painter.drawLine(QPointF(0, y), QPointF(mPlot.mWidth, y));
    };
    if (mHPFBand && mHPFBand->IsEnabled())
    {
        const bool out = mHPFBand->IsOut();
        const bool withBands = mHPFBand->WithParametricBands();
        // Switched out, the high-pass curve is a bare grey outline beside parametric bands but
        // keeps a grey fill when it is the whole graph. The widget's bypass state plays no part
        // here.
        const QBrush fill = !out ? BandGradient(mHPFBand->GetColour(), mHPFBand->GetHandle().mY)
                            : withBands ? QBrush(Qt::NoBrush)
                                        : QBrush(kBypassedFill);
        const QColor& outline = out ? kBypassedOutline : withBands ? mHPFBand->GetColour() : kSumOutline;
        PaintCurve(painter, mHPFBand->GetCurve(), fill, OutlinePen(outline, 1));
    }
    if (mFillSeparateCurves)
    {
        for (const auto& band : mBands)
        {
            PaintCurve(painter, band->GetCurve(),
                       bypassed ? QBrush(kBypassedFill) : BandGradient(band->GetColour(), band->GetHandle().mY),
                       OutlinePen(bypassed ? kBypassedOutline : band->GetColour(), 1));
            // Drawn again after each band because the fill just painted is translucent and tints
            // the line.
            zeroLine();
        }
    }
    if (!mBands.empty())
    {
        const QColor& outline = bypassed ? kBypassedOutline : kSumOutline;
        // With separate fills the sum is a thicker outline alone, so it doesn't cover them.
        if (mFillSeparateCurves)
        {
            PaintCurve(painter, mSummedY, QBrush(Qt::NoBrush), OutlinePen(outline, 2));
        }
        else
        {
            PaintCurve(painter, mSummedY, QBrush(bypassed ? kBypassedFill : kSumFill), OutlinePen(outline, 1));
        }
        zeroLine();
    }
    if (isEnabled())
    {
        PaintHandles(painter);
    }
}

void cParametricWidget::PaintHandles(QPainter& painter)
{
    const auto handle = [&](const sBandHandle& h, const QColor& colour, bool selected) {
        painter.setPen(QPen(colour, 2));
        painter.setBrush(selected ? colour.lighter(150) : kNoFill);
        // The inclusive corners make a 16 pixel box. mousePressEvent measures from the same box,
        // so change both together.
        painter.drawEllipse(QRect(QPoint(h.mX - 8, h.mY - 8), QPoint(h.mX + 7, h.mY + 7)));
    };
    if (mHPFBand && mHPFBand->IsEnabled())
    {
        handle(mHPFBand->GetHandle(), mHPFBand->GetColour(), mSelectedBand == -1);
    }
    for (size_t i = 0; i < mBands.size(); ++i)
    {
        handle(mBands[i]->GetHandle(), mBands[i]->GetColour(), mSelectedBand == static_cast<SWORD>(i));
    }
}

void cParametricWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mSetUp || !isEnabled())
    {
        return;
    }
    const QPoint point = event->pos();
    const auto distance = [&](const sBandHandle& h) {
        return cCompressorGraphPlot::DistanceFromRect(point, QRect(QPoint(h.mX - 8, h.mY - 8),
                                                                   QPoint(h.mX + 7, h.mY + 7)));
    };
    // Stays -2 if no handle is near enough: the press then clears the selection, emits no signal
    // and later moves do nothing.
    SWORD best = -2;
    QPoint handlePoint;
    if (!mBands.empty())
    {
        int bestDistance = kGrabDistance;
        if (mHPFBand && mHPFBand->IsEnabled())
        {
            const sBandHandle h = mHPFBand->GetHandle();
            const int d = distance(h);
            // Same limit as the strict test below. The high-pass band is tried first and a tie
            // keeps the earlier one: with distances 10, 10 and 7 for it, band 0 and band 1, band 1
            // wins; without band 1 the high-pass band would.
            if (d <= kGrabDistance - 1)
            {
                bestDistance = d;
                best = -1;
                handlePoint = QPoint(h.mX, h.mY);
            }
        }
        for (size_t i = 0; i < mBands.size(); ++i)
        {
            const sBandHandle h = mBands[i]->GetHandle();
            const int d = distance(h);
            if (d < bestDistance)
            {
                bestDistance = d;
                best = static_cast<SWORD>(i);
                handlePoint = QPoint(h.mX, h.mY);
            }
        }
    }
    else if (mHPFBand)
    {
        // With no parametric bands there is nothing to choose between, so a press at any distance
        // takes the high-pass handle.
        best = -1;
        const sBandHandle h = mHPFBand->GetHandle();
        handlePoint = QPoint(h.mX, h.mY);
    }
    if (best != -2)
    {
        // Keeps the handle from jumping to the pointer: handle (100, 50) pressed at (104, 47)
        // gives (-4, 3), so a move to (110, 47) aims at (106, 50).
        mDragOffset = handlePoint - point;
    }
    mSelectedBand = best;
    if (best == -1)
    {
        emit HPFBandSelected();
    }
    else if (best >= 0)
    {
        emit PEQBandSelected(static_cast<SBYTE>(best));
    }
    cDrawingUtility::UpdateLater(this);
}

void cParametricWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Tests the buttons held during the move, where the press handler tests the one that caused
    // the event.
    if (!(event->buttons() & Qt::LeftButton) || !mSetUp || !isEnabled() || mSelectedBand == -2)
    {
        return;
    }
    const QPoint target = event->pos() + mDragOffset;
    if (mSelectedBand == -1)
    {
        if (mHPFBand)
        {
            // The row is dropped, as this handle moves along the 0 dB line only.
            mHPFBand->DragTo(mPlot, target.x());
        }
    }
    else if (mSelectedBand < GetNumberOfBands())
    {
        mBands[static_cast<size_t>(mSelectedBand)]->DragTo(mPlot, target.x(), target.y());
        mSumDirty.store(true);
    }
    cDrawingUtility::UpdateLater(this);
}

// The selection is kept after release so the handle stays highlighted; the drag ends because moves
// without the left button are ignored.
void cParametricWidget::mouseReleaseEvent(QMouseEvent* event)
{
    (void)event;
}
