/*
 * Owns the filter sections, the bands and the two stacked views of the compressor graph, and turns
 * parameter changes into curves. The setters store a value in a section or band and post a
 * repaint; the curves themselves are worked out later by the update functions. Data flows from
 * section coefficients to section responses, to combined bands, to make-up and compression gains,
 * and finally to the overall view's sums. The crossover and slope setters write under mMutex,
 * which UpdateSections also holds while it recomputes coefficients.
 */
#include "Oru-Core/FXUnits/MultiBCompWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/MultiBCompCrossOverWidget.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"

#include <QResizeEvent>

#include <cmath>

namespace
{
const QColor kFourBandColours[4] = {QColor(255, 0, 255), QColor(16, 176, 177), QColor(0, 0, 255),
                                    QColor(255, 0, 0)};
const QColor kThreeBandColours[3] = {QColor(255, 0, 255), QColor(16, 176, 177), QColor(255, 0, 0)};

// 20 to 90 Hz, 100 to 900 Hz and 1 to 10 kHz.
constexpr UWORD kFirstFrequencies[] = {10699, 13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398,
                                       26007, 28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707,
                                       41314, 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
constexpr SLONG kFirstLevels[] = {-12, -6, 6, 12};
// 100 Hz, 1 kHz, 10 kHz and 0 dB.
constexpr UWORD kSecondFrequencies[] = {21398, 36707, 52014};
constexpr SLONG kSecondLevels[] = {0};

// The band whose section list holds the section.
UBYTE OwnerBandOfSection(int bands, int section)
{
    for (int band = 0; band < bands; ++band)
    {
        UBYTE count = 0;
        const UBYTE* list = MBCompBandSections(bands, band, &count);
        for (UBYTE k = 0; k < count; ++k)
        {
            if (list[k] == section)
            {
                return static_cast<UBYTE>(band);
            }
        }
    }
    // A section that no band lists falls to band 0, which keeps the result a valid index.
    return 0;
}
} // namespace

const sGraphStyleData& cMultiBCompWidget::PanelStyle()
{
    // Built on the first call, because a QFont needs the application object to exist, which is not
    // the case during static initialisation.
    static const sGraphStyleData style =
        PanelGraphStyle(QFont(QStringLiteral("Arial"), 8), QColor(85, 85, 85), QColor(125, 125, 125), QColor(0, 0, 0),
                        QColor(145, 145, 145));
    return style;
}

const sGainFreqGraphLineData& cMultiBCompWidget::PanelLines()
{
    static const sGainFreqGraphLineData lines =
        GainFreqGraphLines(kFirstFrequencies, kFirstLevels, kSecondFrequencies, kSecondLevels);
    return lines;
}

// Band mode 1 gives three bands with two crossovers (8 sections); any other value gives four bands
// with three crossovers (12 sections).
cMultiBCompWidget::cMultiBCompWidget(const char* meterObjectName, int bandMode, const sGraphStyleData& style,
                                     const sGainFreqGraphLineData& lines, QWidget* parent)
    : QWidget(parent)
    , mSectionCount(static_cast<UBYTE>(bandMode == 1 ? 8 : 12))
    , mBandCount(static_cast<UBYTE>(bandMode == 1 ? 3 : 4))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (UBYTE s = 0; s < mSectionCount; ++s)
    {
        // Sections are appended in index order, so a position in mSections equals the section
        // index; SetCrossOverFrequencies relies on this.
        mOwnedSections.push_back(std::make_unique<cMultiBCompSPlanePEQBand>(s, OwnerBandOfSection(mBandCount, s)));
        mSections.push_back(mOwnedSections.back().get());
    }
    const QColor* colours = mBandCount == 3 ? kThreeBandColours : kFourBandColours;
    for (UBYTE b = 0; b < mBandCount; ++b)
    {
        UBYTE count = 0;
        const UBYTE* list = MBCompBandSections(mBandCount, b, &count);
        mBands.push_back(std::make_unique<cMultiBCompBand>(list, count));
        mBands.back()->SetColour(colours[b]);
    }
    // The crossover view first: it lies below the overall view and is painted before it.
    mCrossOverView = new cMultiBCompCrossOverWidget(this, style, lines);
    mOverallView = new cMultiBCompOverallGainCurveWidget(this, style, lines, meterObjectName, mBandCount);
    // Needs both views to exist, since it reads their heights and sizes the overall view's curves.
    RecalculateGrid();
}

// QWidget would delete its children only after this class's members, the bands among them, are
// gone. Deleting a child here also takes it off the parent's list, so it is not deleted twice.
cMultiBCompWidget::~cMultiBCompWidget()
{
    // The views read the bands while they go; delete them first.
    delete mOverallView;
    delete mCrossOverView;
}

cMultiBCompBand* cMultiBCompWidget::GetBand(UBYTE band) const
{
    return band < mBands.size() ? mBands[band].get() : nullptr;
}

cMultiBCompSPlanePEQBand* cMultiBCompWidget::GetSection(UBYTE section) const
{
    return section < mSections.size() ? mSections[section] : nullptr;
}

bool cMultiBCompWidget::CheckBand(UBYTE band) const
{
    if (band < mBandCount)
    {
        return true;
    }
    LOG_ERROR("Band out of range! MBCBand: %d", band);
    return false;
}

void cMultiBCompWidget::RepaintBothViews()
{
    cDrawingUtility::UpdateLater(mCrossOverView);
    cDrawingUtility::UpdateLater(mOverallView);
}

void cMultiBCompWidget::SetCrossOverFrequencies(UBYTE moved, const UWORD* codes)
{
    static const sMBCompCrossoverLimits limits = sMBCompCrossoverLimits::FromParameterTypes();
    UWORD code = 0;
    // A null array or an index outside the layout leaves the sections alone. Otherwise all four
    // sections of the crossover get the same code, for example sections 4 to 7 for crossover 1.
    if (codes && SpacedCrossoverCode(mBandCount, moved, codes, limits, &code))
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (int s = 4 * moved; s < 4 * moved + 4 && s < mSectionCount; ++s)
        {
            mSections[static_cast<size_t>(s)]->SetFrequency(code);
        }
    }
    RepaintBothViews();
}

void cMultiBCompWidget::SetSlopeMode(eMBCompSlopeMode mode)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The section kinds depend on the mode, so a new mode makes every section's coefficients
        // stale; the same mode costs no recalculation.
        if (mode != mSlopeMode)
        {
            mSlopeMode = mode;
            for (cMultiBCompSPlanePEQBand* section : mSections)
            {
                section->MarkCoefficientsDirty();
            }
        }
    }
    RepaintBothViews();
}

void cMultiBCompWidget::SetBypass(bool bypass)
{
    mCrossOverView->SetBypass(bypass);
    mOverallView->SetBypass(bypass);
}

void cMultiBCompWidget::SetBandIn(UBYTE band, bool in)
{
    // CheckBand must stand first: the short circuit keeps a bad index from reaching mBands. The
    // same holds for the other band setters.
    if (CheckBand(band) && mBands[band]->SetBandIn(in))
    {
        RepaintBothViews();
    }
}

void cMultiBCompWidget::SetThreshold(UBYTE band, double value)
{
    // The parameter counts in steps of 1/256 with an offset of 18: 4608 gives 0 and 0 gives -18.
    if (CheckBand(band) && mBands[band]->SetThreshold((value - 4608.0) / 256.0))
    {
        cDrawingUtility::UpdateLater(mOverallView);
    }
}

void cMultiBCompWidget::SetGain(UBYTE band, double gaindB)
{
    // Converts dB to a linear factor, 6 dB to about 1.995. Only the overall view is repainted, as
    // the crossover curves are built without the make-up gain.
    if (CheckBand(band) && mBands[band]->SetGain(std::pow(10.0, gaindB / 20.0)))
    {
        cDrawingUtility::UpdateLater(mOverallView);
    }
}

void cMultiBCompWidget::SetRatio(UBYTE band, UWORD index)
{
    if (CheckBand(band) && mBands[band]->SetRatioSlope(cMultiBCompBand::RatioSlope(index)))
    {
        cDrawingUtility::UpdateLater(mOverallView);
    }
}

double cMultiBCompWidget::FrequencyCodeToX(UWORD code) const
{
    const SLONG lowest = cMultiBCompGrid::LowestCode();
    // The difference is taken in signed arithmetic, so a code below the grid gives a negative x
    // instead of wrapping. With 801 points the lowest code lands on 0 and the highest on 801, one
    // past the last point.
    const SLONG product = static_cast<SLONG>(mPointCount) * (static_cast<SLONG>(code) - lowest);
    return product / static_cast<double>(static_cast<SLONG>(cMultiBCompGrid::HighestCode()) - lowest);
}

double cMultiBCompWidget::GainToCrossOverY(double level) const
{
    // 0 dB is the top row and the view spans 6 dB: at a height of 150 the scale is 25 and -3 dB
    // lies on row 75.
    return (0.0 - level) * mCrossOverScale;
}

double cMultiBCompWidget::GainToOverallY(double level) const
{
    // At a height of 440 the scale is 10, so 18 dB lies on row 0, 0 dB on row 180 and -26 dB on
    // row 440.
    return (18.0 - level) * mOverallScale;
}

void cMultiBCompWidget::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    // The overall view takes three quarters of the height, rounded down, and the crossover view
    // takes the rest, so no row is lost: 402 splits into 301 and 101.
    const int split = static_cast<int>(h * 0.75);
    mOverallView->setGeometry(0, 0, w, split);
    mCrossOverView->setGeometry(0, split, w, h - split);
    // Must follow the two setGeometry calls, because the vertical scales come from the views' new
    // heights.
    RecalculateGrid();
    // The new response arrays hold zeros and their flags were not touched. Dirty coefficients make
    // UpdateCoefficients mark the responses dirty as well, so they are evaluated again on the new
    // grid.
    MarkAllCoefficientsDirty();
    mCrossOverView->InvalidateBackground();
    mOverallView->InvalidateBackground();
}

void cMultiBCompWidget::RecalculateGrid()
{
    // One point more than the width gives one line segment for every pixel column. The grid,
    // sections, bands and overall curves all get this same count, since they are matched by index.
    mPointCount = static_cast<UWORD>(width() + 1);
    mCrossOverScale = static_cast<double>(mCrossOverView->height()) / 6.0;
    mOverallScale = static_cast<double>(mOverallView->height()) / 44.0;
    mGrid.SetPointCount(mPointCount);
    for (cMultiBCompSPlanePEQBand* section : mSections)
    {
        section->SetPointCount(mPointCount);
    }
    for (auto& band : mBands)
    {
        band->SetPointCount(mPointCount);
    }
    mOverallView->SetPointCount(mPointCount);
}

void cMultiBCompWidget::MarkAllCoefficientsDirty()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (cMultiBCompSPlanePEQBand* section : mSections)
    {
        section->MarkCoefficientsDirty();
    }
}

void cMultiBCompWidget::UpdateSections()
{
    {
        // The lock covers just the coefficient step, where the frequencies, the slope mode and the
        // dirty flags are read. The longer evaluation over the grid runs without it, so a setter
        // does not have to wait for it.
        std::lock_guard<std::mutex> lock(mMutex);
        for (cMultiBCompSPlanePEQBand* section : mSections)
        {
            section->UpdateCoefficients(mSlopeMode);
        }
    }
    for (cMultiBCompSPlanePEQBand* section : mSections)
    {
        RefreshSectionResponse(section);
    }
}

void cMultiBCompWidget::RefreshSectionResponse(cMultiBCompSPlanePEQBand* section)
{
    // Only a response that was really evaluated again makes its owner band combine its sections
    // anew.
    if (section->RefreshResponse(mGrid.GetW(), mGrid.GetW2()) && section->GetOwnerBand() < mBands.size())
    {
        mBands[section->GetOwnerBand()]->MarkSectionsChanged();
    }
}

void cMultiBCompWidget::CombineSections(cMultiBCompBand* band)
{
    band->CombineSections(mSections);
}

void cMultiBCompWidget::UpdateCrossOverCurve(cMultiBCompBand* band)
{
    band->UpdateCrossOverCurve(mCrossOverScale);
}

void cMultiBCompWidget::ApplyMakeUpGain(cMultiBCompBand* band)
{
    if (band->ApplyMakeUpGain())
    {
        // Both the uncompressed and the metered sum are built from the responses with make-up
        // gain, so both become stale together.
        mOverallView->MarkUncompressedDirty();
        mOverallView->MarkMeteredDirty();
    }
}

void cMultiBCompWidget::UpdateCompressionGain(cMultiBCompBand* band)
{
    band->UpdateCompressionGain();
}

void cMultiBCompWidget::ApplyCompressionGain(cMultiBCompBand* band)
{
    if (band->ApplyCompressionGain())
    {
        // The compressed sum alone reads the responses with compression.
        mOverallView->MarkCompressedDirty();
    }
}

void cMultiBCompWidget::UpdateCrossOverBandCurves()
{
    for (auto& band : mBands)
    {
        CombineSections(band.get());
        UpdateCrossOverCurve(band.get());
    }
}

// Works from the section responses as they stand and does not refresh them; that is the task of
// UpdateSections, which has to run first after a change of frequency, slope or size.
void cMultiBCompWidget::UpdateOverallBandCurves()
{
    for (auto& band : mBands)
    {
        // The stages run in the order of their data: sections combined, make-up gain, compression
        // gain worked out, then applied. The flags they raise in the overall view are used up by
        // its curve updates in the same paint.
        CombineSections(band.get());
        ApplyMakeUpGain(band.get());
        UpdateCompressionGain(band.get());
        ApplyCompressionGain(band.get());
    }
}
