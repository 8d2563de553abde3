// The multiband compressor graph and panels in the gallery, on the whole console in this process with live gain
// reductions set on the simulated board: the four-band graph with make-up gains, thresholds and ratios, its
// gain-reduction area and one band out (grey in the crossover view); the three-band graph with the effect bypassed;
// the four-band panel with live reductions and a band out, then linked with the encoder on the thresholds, then in
// graph mode; the three-band panel with an automatic type (attack and release greyed) and bypassed.

#include "Gallery.h"

#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/MultiBCompressorControlUnits.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "kit/EngineMeterWords.h"
#include "kit/FXPageFixture.h"
#include "kit/MultiBCompGraphFixture.h"

#include <QTest>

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
    DestroyGraph();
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
    DestroyGraph();
}

class MultiBCompPanelGallery : public cFXPageFixture
{
protected:
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    static constexpr UWORD Step(int step) { return static_cast<UWORD>(0x8000 + 16 * step); }

    // A working program: thresholds, gains and ratios that differ per band, crossovers at 150 Hz, 1.2 kHz and
    // 6 kHz, "Slope 24", and the type given; every band in.
    static std::vector<UWORD> Values(int type)
    {
        std::vector<UWORD> values(36, 0x8000);
        const int thresholds[4] = {4, 10, 0, 14};
        const int gains[4] = {4, 0, 2, 6};
        const int ratios[4] = {22, 30, 35, 40};
        for (int band = 0; band < 4; ++band)
        {
            values[cMultiBCompressorControlUnitBase::kThreshold + band] = Step(thresholds[band]);
            values[cMultiBCompressorControlUnitBase::kBandIn + band] = Step(1);
            values[cMultiBCompressorControlUnitBase::kGain + band] = static_cast<UWORD>(32768 + 32 * gains[band]);
            values[cMultiBCompressorControlUnitBase::kRatio + band] = Step(ratios[band]);
            values[cMultiBCompressorControlUnitBase::kAttack + band] = 0x5000;
            values[cMultiBCompressorControlUnitBase::kRelease + band] = 0x8000;
        }
        values[cMultiBCompressorControlUnitBase::kFrequency + 0] = 24000;
        values[cMultiBCompressorControlUnitBase::kFrequency + 1] = 38000;
        values[cMultiBCompressorControlUnitBase::kFrequency + 2] = 48617;
        values[cMultiBCompressorControlUnitBase::kSlope] = Step(2);
        values[cMultiBCompressorControlUnitBase::kType] = Step(type);
        values[cMultiBCompressorControlUnitBase::kKnee] = Step(1);
        return values;
    }
    // Live reductions (dB) on the board's meter words of the panel's unit, effect bands 0 to 3, and the band
    // meters past their start-up.
    void SetReductions(cMultiBCompressorControlUnitBase* panel, const double (&reductions)[4])
    {
        for (int band = 0; band < 4; ++band)
        {
            const int entry =
                FXUnitMeterEntry(MakeMeterPoint(METER_FX_UNIT_METER_1 + 4 + band, mPanelUnit).GetParamPoint());
            ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry,
                                            static_cast<std::uint32_t>(std::pow(10.0, reductions[band] / 20.0) * (1 << 21))));
        }
        cMultiBCompMeterNetObject* meter = panel->GetGraph()->GetOverallView()->GetMeterObject();
        ASSERT_TRUE(RunUntilFX([&] { return meter->GetStartUpCountdown() == 0 && meter->GetValue(0) < 0.99; }, 800));
        Run(8);
    }
    void Save(QWidget* panel, const char* name) { EXPECT_FALSE(Gallery::Save(*panel, QString::fromLatin1(name)).isEmpty()); }
};

TEST_F(MultiBCompPanelGallery, FourBands)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    mPanelUnit = 0;
    auto* panel = Show<cMultiBCompressorFourControlUnit>(IFX_PROG_MULTIBAND_FOUR, "Master MBC", Values(0));
    ASSERT_NE(panel, nullptr);
    SetReductions(panel, {-5.0, -2.0, -8.0, -3.0});
    // Band HM selected, band LM out.
    QTest::mouseClick(panel->GetBandRow("mHeader", 2), Qt::LeftButton);
    QTest::mouseClick(panel->GetBandRow("mIn", 1), Qt::LeftButton);
    Run(10);
    Save(panel, "fx-panel-multiband-four-live");

    // Linked, the encoder on every band's threshold (band LF touched).
    QTest::mouseClick(panel->GetLinkButton(), Qt::LeftButton);
    QTest::mouseClick(panel->GetBandRow("mThreshold", 0), Qt::LeftButton);
    Run(8);
    Save(panel, "fx-panel-multiband-four-linked-thresholds");

    QTest::mouseClick(panel->GetGraphModeArea(), Qt::LeftButton);
    Run(8);
    Save(panel, "fx-panel-multiband-four-graph-mode");
}

TEST_F(MultiBCompPanelGallery, ThreeBandsAutomaticTypeBypassed)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    mPanelUnit = 0;
    auto* panel = Show<cMultiBCompressorThreeControlUnit>(IFX_PROG_MULTIBAND_THREE, "Bus MBC", Values(3));
    ASSERT_NE(panel, nullptr);
    SetReductions(panel, {-3.0, -6.0, 0.0, -4.0});
    Save(panel, "fx-panel-multiband-three-auto-opto");
    QTest::mouseClick(dynamic_cast<QWidget*>(panel->GetControl(cMultiBCompressorControlUnitBase::kBypass)),
                      Qt::LeftButton);
    Run(10);
    Save(panel, "fx-panel-multiband-three-bypassed");
}
} // namespace
