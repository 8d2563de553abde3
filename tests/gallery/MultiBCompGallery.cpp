// The multiband compressor graph in the gallery, on the whole console in this process with live gain reductions
// set on the simulated board: the four-band graph with make-up gains, thresholds and ratios, its gain-reduction
// area and one band out (grey in the crossover view); then the three-band graph with the effect bypassed.

#include "Gallery.h"

#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/MultiBCompGraphFixture.h"

namespace
{
class MultiBCompGallery : public cMultiBCompGraphFixture
{
protected:
    // Make-up gains, thresholds (1/256 dB with 18 dB added) and ratio indices per band, and the live reductions.
    void SetBands(const double* reductions)
    {
        const double gains[4] = {4.0, 0.0, 2.0, -3.0};
        const double thresholds[4] = {-20.0, -12.0, -30.0, -8.0};
        const UWORD ratios[4] = {22, 30, 35, 40}; // 2:1, 3:1, 4:1, 5:1
        for (UBYTE band = 0; band < mGraph->GetBandCount(); ++band)
        {
            mGraph->SetGain(band, gains[band]);
            mGraph->SetThreshold(band, thresholds[band] * 256.0 + 4608.0);
            mGraph->SetRatio(band, ratios[band]);
            ASSERT_TRUE(SetBandReduction(band, reductions[band]));
        }
        cMultiBCompMeterNetObject* meter = mGraph->GetOverallView()->GetMeterObject();
        ASSERT_TRUE(RunUntil([&] { return meter->GetStartUpCountdown() == 0 && meter->GetMeterValue(0) != 0; },
                             800));
        Settle(2);
    }
};

TEST_F(MultiBCompGallery, Graph)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Multiband compressor graph"), QSize(800, 480));
    std::unique_ptr<QWidget> owner(form);
    ASSERT_TRUE(StartWithTheGraph(form));
    form->show();
    SetUsualBands();
    const double reductions[4] = {-6.0, -3.0, -9.0, -2.0};
    SetBands(reductions);
    mGraph->SetBandIn(1, false);
    Gallery::Caption(form,
                     QStringLiteral("four bands, Slope 24, live reductions from the board; band LM out (grey)"),
                     113, 295, kWidth)
        ->show();
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("fx-multiband-compressor-graph")).isEmpty());
    {
        cRegistryLocker lock;
        mGraph.reset();
    }
}

TEST_F(MultiBCompGallery, ThreeBandsBypassed)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Multiband compressor graph"), QSize(800, 480));
    std::unique_ptr<QWidget> owner(form);
    ASSERT_TRUE(StartWithTheGraph(form, 1));
    form->show();
    const UWORD codes[2] = {28702, 44009};
    mGraph->SetCrossOverFrequencies(0, codes);
    mGraph->SetCrossOverFrequencies(1, codes);
    mGraph->SetSlopeMode(MBCOMP_SLOPE_18);
    for (UBYTE band = 0; band < 3; ++band)
    {
        mGraph->SetBandIn(band, true);
    }
    const double reductions[4] = {-4.0, -8.0, -2.0, 0.0};
    SetBands(reductions);
    mGraph->SetBypass(true);
    Gallery::Caption(form,
                     QStringLiteral("three bands, Slope 18, effect bypassed: all grey, the meters still move"),
                     113, 295, kWidth)
        ->show();
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("fx-multiband-compressor-graph-three-bypassed")).isEmpty());
    {
        cRegistryLocker lock;
        mGraph.reset();
    }
}
} // namespace
