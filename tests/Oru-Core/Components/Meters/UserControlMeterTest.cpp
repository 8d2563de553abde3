// The bar of a user-control meter from its two pictures and the coloured panel of a switch state, painted.

#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"
#include "Oru-Core/Components/Controls/UserControlMeter.h"

#include "MeterTestSupport.h"

#include <QApplication>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace
{
const QColor kOff(20, 20, 20);
const QColor kBar(0, 200, 0);
} // namespace

// A 165-pixel bar picture with a top margin and a minimum of 9: the bar spans 9 to 156 pixels, a position in between
// takes minimum + position x span, truncated; the picture shows the bar's rows from the bar picture, the rest from
// the off picture, and the whole off picture while displayed off (the bar still following).
TEST(UserControlMeterTest, TheBarFollowsThePositionBetweenItsLengths)
{
    cUserControlMeter meter;
    meter.resize(20, 165);
    meter.SetPixmaps(QPixmap::fromImage(SolidImage(QSize(20, 165), kOff)),
                     QPixmap::fromImage(SolidImage(QSize(20, 165), kBar)), 9, 9);
    EXPECT_EQ(meter.GetMaxLength(), 156);
    EXPECT_EQ(meter.GetSpan(), 147);
    const struct
    {
        float mPosition;
        int mLength;
    } cases[] = {{0.5f, static_cast<int>(9 + 0.5 * 147)}, {1.0f, 156}, {-0.2f, 9}, {0.0f, 9}, {1.5f, 156}};
    for (const auto& c : cases)
    {
        meter.StorePosition(c.mPosition);
        EXPECT_EQ(meter.GetBarLength(), c.mLength) << c.mPosition;
    }

    QSignalSpy moved(&meter, &cUserControl::PositionChanged);
    meter.SetPosition(0.5f);
    meter.SetPosition(0.5f);
    EXPECT_EQ(moved.count(), 1) << "a user position signals once";
    const QImage picture = RenderedAlone(meter);
    const int top = 165 - 82;
    EXPECT_EQ(picture.pixelColor(10, top - 1), kOff);
    EXPECT_EQ(picture.pixelColor(10, top), kBar);
    EXPECT_EQ(picture.pixelColor(10, 164), kBar);

    meter.SetDisplayedOff(true);
    meter.StorePosition(1.0f);
    EXPECT_EQ(meter.GetBarLength(), 156);
    EXPECT_EQ(RenderedAlone(meter).pixelColor(10, 164), kOff);
}

// Positions arrive from a driver on the dispatch thread while the GUI thread gives the meter new pictures and
// paints it: each bar length comes from one set of lengths whole (the top one of either picture set at position 1),
// and the thread checker finds no race.
TEST(UserControlMeterTest, PositionsFromTheDispatchThreadMeetNewPicturesWhole)
{
    cUserControlMeter meter;
    meter.resize(20, 165);
    const QPixmap off = QPixmap::fromImage(SolidImage(QSize(20, 165), kOff));
    const QPixmap bar = QPixmap::fromImage(SolidImage(QSize(20, 165), kBar));
    meter.SetPixmaps(off, bar, 9, 9);
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        // Ends at position 1.
        for (int i = 0; i < 400; ++i)
        {
            meter.StorePosition(i % 2 ? 1.0f : 0.0f);
        }
        done = true;
    });
    int margin = 9;
    do
    {
        margin = margin == 9 ? 29 : 9;
        meter.SetPixmaps(off, bar, margin, 9);
        meter.grab();
        QApplication::processEvents();
    } while (!done);
    dispatch.join();
    EXPECT_TRUE(meter.GetBarLength() == 156 || meter.GetBarLength() == 136) << meter.GetBarLength();
    EXPECT_EQ(meter.GetMaxLength(), 165 - margin);
    EXPECT_EQ(meter.GetSpan(), 165 - margin - 9);
}

// The panel takes the on colour for every state but 0 and fills its rounded rectangle with it; its corners stay
// clear.
TEST(UserControlMeterTest, TheColouredPanelShowsItsStatesColour)
{
    const QColor yellow(255, 255, 0);
    const QColor grey(180, 180, 180);
    cSwitchableColouredPanel panel(nullptr, yellow, grey);
    panel.resize(60, 37);
    EXPECT_EQ(panel.GetCurrentColour(), yellow);
    panel.SetState(1);
    EXPECT_EQ(panel.GetCurrentColour(), grey);
    panel.SetState(2);
    EXPECT_EQ(panel.GetCurrentState(), 2);
    EXPECT_EQ(panel.GetCurrentColour(), grey);
    const QImage lit = RenderedAlone(panel);
    EXPECT_EQ(lit.pixelColor(30, 18), grey);
    EXPECT_NE(lit.pixelColor(0, 0), grey) << "a rounded corner";
    panel.SetState(0);
    EXPECT_EQ(RenderedAlone(panel).pixelColor(30, 18), yellow);
}
