// The dynamic EQ graph in the gallery, on the whole console in this process with live band gains set on the
// simulated board: four bands of each shape with their target lines and live areas, one band out (grey, under
// the others); then the large graph mode, 262 pixels high, with the whole effect bypassed.

#include "Gallery.h"

#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/DynEQGraphFixture.h"

namespace
{
class DynEQGallery : public cDynEQGraphFixture
{
protected:
    void SetBands()
    {
        // Low shelf at 100 Hz cutting below the threshold; bells at 500 Hz and 2 kHz; a high shelf at 8 kHz.
        const struct
        {
            UWORD mCode;
            cDynEQBand::eDynEQBandType mType;
            int mQuality;
            bool mAbove;
            double mThreshold;
            double mRatio;
            double mLive;
        } bands[4] = {
            {21398, cDynEQBand::eDynEQBandLowShelf, 256, false, -50.0, -0.4, -6.0},
            {32098, cDynEQBand::eDynEQBandBell, 512, true, -30.0, -0.3, -4.0},
            {41314, cDynEQBand::eDynEQBandBell, 384, true, -20.0, 0.5, 5.0},
            {50530, cDynEQBand::eDynEQBandHighShelf, 256, true, -24.0, -0.5, -9.0},
        };
        for (int b = 0; b < 4; ++b)
        {
            mGraph->SetFreq(b, bands[b].mCode);
            mGraph->SetEQTypeAndQ(b, bands[b].mType, bands[b].mQuality);
            mGraph->SetAboveBelow(b, bands[b].mAbove);
            mGraph->SetThreshdBFS(b, bands[b].mThreshold);
            mGraph->SetRatioG(b, bands[b].mRatio);
            mGraph->SetBandIn(b, true);
            ASSERT_TRUE(SetBandGain(b, bands[b].mLive));
        }
        cDynEQMeterNetObject* meter = mGraph->GetMeterObject();
        ASSERT_TRUE(RunUntil([&] { return meter->GetValue(0) != 0 && meter->GetValue(3) != 0; }, 800));
        Settle(2);
    }
};

TEST_F(DynEQGallery, Graph)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Dynamic EQ graph"), QSize(800, 480));
    std::unique_ptr<QWidget> owner(form);
    ASSERT_TRUE(StartWithTheGraph(form));
    form->show();
    SetBands();
    mGraph->SetBandIn(1, false);
    Gallery::Caption(form, QStringLiteral("four bands, live gains from the board; band 2 (500 Hz) out, drawn grey"),
                     137, 195, kWidth)
        ->show();
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("fx-dynamic-eq-graph")).isEmpty());

    mGraph->setGeometry(137, 45, kWidth, 262);
    mGraph->SetBandIn(1, true);
    mGraph->SetBypass(true);
    Gallery::Caption(form, QStringLiteral("large graph mode, effect bypassed: every band grey, handles in colour"),
                     137, 315, kWidth)
        ->show();
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("fx-dynamic-eq-graph-large-bypassed")).isEmpty());
    DestroyGraph();
}
} // namespace
