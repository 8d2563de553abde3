#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <QLayout>

namespace
{
// A display that records the driver's calls.
class cRecordingDisplay : public cRTAWidgetBase
{
public:
    void NewMeterValue(UBYTE band, GAIN level) override { mLevels.emplace_back(band, level); }
    void ShowPeakBand(UBYTE band) override { mCalls.push_back(band); }
    void HidePeakBand(UBYTE band) override { mCalls.push_back(-band - 1); }

    std::vector<std::pair<int, int>> mLevels;
    std::vector<int> mCalls; // band shown, or -(band + 1) hidden
};

class RTAWidgetTest : public cMeterTest
{
protected:
    void SetUp() override
    {
        cMeterTest::SetUp();
        // The show-peak-band setting's owner, as the surface has it (parameter 0x1009 = 4105).
        mBankSwitcher = std::make_unique<cRecordingListener>("Bank Switcher Manager", 16);
    }
    void TearDown() override
    {
        mRTA.reset();
        mBankSwitcher.reset();
        cMeterTest::TearDown();
    }

    void Send(const cNetObject& driver, UWORD method, const std::vector<UBYTE>& data)
    {
        mSource->Send(driver.GetHandle(), method, data);
        Drain();
        RunPostedEvents();
    }
    std::vector<int> Highlighted() const { return HighlightedBands(*mRTA); }

    std::unique_ptr<cRecordingListener> mBankSwitcher;
    std::unique_ptr<cRTAWidget> mRTA;
};
} // namespace

// The driver turns a whole block, a peak band, the show flag and single bands into calls on the display; a method
// past the bands is left to the network object, and a display without its own operations logs each call.
TEST_F(RTAWidgetTest, TheDriverTurnsMessagesIntoDisplayCalls)
{
    cRecordingDisplay display;
    display.CreateDriver(QStringLiteral("Test"), 31);
    const cRTAWidgetDriver& driver = *display.GetDriver();
    EXPECT_STREQ(driver.GetName(), "Test RTA Widget Driver");
    EXPECT_EQ(driver.GetNumberOfParameters(), 34);

    Send(driver, 0x1002, {1});
    std::vector<UBYTE> block(63, 0);
    block[2 * 3] = 0xFA; // band 3: -1536
    block[62] = 3;
    Send(driver, 0x1000, block);
    ASSERT_EQ(display.mLevels.size(), 31u);
    EXPECT_EQ(display.mLevels[3], std::make_pair(3, -1536));
    EXPECT_EQ(display.GetPeakBand(), 3);
    Send(driver, 0x1003 + 30, {0xFF, 0x00});
    EXPECT_EQ(display.mLevels.back(), std::make_pair(30, -256));
    {
        cLogCapture log;
        Send(driver, 0x1003 + 31, {0, 0});
        Send(driver, 0x1000, std::vector<UBYTE>(62, 0)); // one byte short of the peak band
        EXPECT_EQ(log.Size(), 2u);
    }
    EXPECT_EQ(display.mLevels.size(), 32u);

    cRTAWidgetBase plain;
    cLogCapture log;
    plain.NewMeterValue(0, 0);
    plain.SetPeakBandShown(true);
    plain.SetPeakBand(4);
    EXPECT_EQ(log.Count("cRTAWidgetBase::NewMeterValue() not implemented! Override in subclass"), 1);
    EXPECT_EQ(log.Count("cRTAWidgetBase::ShowPeakBand() not implemented! Override in subclass"), 1);
}

// The peak band moves only while shown; a band equal to the current one changes nothing; switching the setting
// off takes the highlight away and forgets the band, so switching it on again shows nothing until the next band.
TEST_F(RTAWidgetTest, TheHighlightFollowsTheLoudestBandWhileShown)
{
    mRTA = std::make_unique<cRTAWidget>();
    mRTA->Setup(QStringLiteral("MeteringScreen"), 31);
    const cRTAWidgetDriver& driver = *mRTA->GetDriver();
    mRTA->GetLeftMeters()[0]->NewMeterValue(-3000); // band 0 carries a signal

    Send(driver, 0x1001, {5});
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    Send(driver, 0x1002, {1});
    Send(driver, 0x1001, {5});
    EXPECT_EQ(Highlighted(), std::vector<int>{5});
    Send(driver, 0x1001, {6});
    EXPECT_EQ(Highlighted(), std::vector<int>{6});
    Send(driver, 0x1001, {6});
    EXPECT_EQ(Highlighted(), std::vector<int>{6});
    Send(driver, 0x1002, {0});
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    EXPECT_EQ(mRTA->GetPeakBand(), cRTAWidgetBase::kNoBand);
    Send(driver, 0x1002, {1});
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    Send(driver, 0x1001, {0});
    EXPECT_EQ(Highlighted(), std::vector<int>{0});

    // Every band silent: the repeater names band 0, and nothing is highlighted.
    Send(driver, 0x1001, {7});
    mRTA->GetLeftMeters()[0]->ResetLevelAndRedraw();
    Send(driver, 0x1001, {0});
    EXPECT_EQ(Highlighted(), std::vector<int>{});
}

// 31 columns labelled with the third-octave centres, two rows of 11 x 80 meters set up over -48..0 dB, the
// groups of ten set 20 pixels further apart; the driver and the meters are linked as the screens need them.
TEST_F(RTAWidgetTest, TheBandsAreLaidOutInGroupsOfTen)
{
    mRTA = std::make_unique<cRTAWidget>();
    mRTA->Setup(QStringLiteral("HomeScreen"), 31);
    mRTA->resize(701, 235);
    mRTA->layout()->activate();
    mRTA->GetPanel()->layout()->activate();
    const QList<cPeakHoldMeterWidget*>& left = mRTA->GetLeftMeters();
    ASSERT_EQ(left.size(), 31);
    ASSERT_EQ(mRTA->GetRightMeters().size(), 31);
    EXPECT_EQ(left[9]->objectName(), "HomeScreen RTA Left Channel Meter 9");
    EXPECT_EQ(mRTA->GetRightMeters()[30]->objectName(), "HomeScreen RTA Right Channel Meter 30");
    EXPECT_EQ(left[0]->size(), QSize(11, 80));
    EXPECT_EQ(left[0]->GetBottom(), -12288);
    EXPECT_EQ(left[0]->GetLinkedParameter(), 4974);
    EXPECT_EQ(mRTA->GetRightMeters()[4]->GetLinkedParameter(), 5005 + 4);

    // The panel is a few pixels narrower than the 31 columns: the layout takes them from single columns, so the
    // neighbours' gaps may differ by a pixel.
    const auto gap = [&left](int band) { return left[band + 1]->x() - left[band]->x(); };
    EXPECT_GT(gap(0), 0);
    EXPECT_NEAR(gap(9) - gap(8), 20, 1);  // "160" to "200"
    EXPECT_NEAR(gap(19) - gap(18), 20, 1); // "1k6" to "2k"
    EXPECT_NEAR(gap(20), gap(0), 1);
    EXPECT_STREQ(cRTAWidget::kBandLabels[9], "160");
    EXPECT_STREQ(cRTAWidget::kBandLabels[19], "1k6");
}
