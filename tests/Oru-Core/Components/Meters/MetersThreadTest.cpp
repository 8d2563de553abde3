/*
 * Runs five kinds of meter widget on two threads at once: a worker sends 400 values plus a closing
 * one under the registry lock, while the test's own thread resizes, paints and runs posted events.
 * An atomic flag ends the painting loop. Results are read only after the worker is joined and the
 * last posted events have run, because a value's repaint may still be waiting.
 */
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"

#include "MeterTestSupport.h"

#include <atomic>
#include <thread>

namespace
{
using MetersThreadTest = cMeterTest;
} // namespace

// Values arrive on another thread (as on the dispatch thread, under the registry lock) while the GUI thread shows,
// resizes and paints the widgets and runs their deferred repaints: the widgets end on the last value, and the
// thread checker sees no race.
TEST_F(MetersThreadTest, ValuesFromTheDispatchThreadWhileTheGuiPaints)
{
    QWidget form;
    form.resize(300, 200);
    auto* meter = new cMeterWidget(&form);
    meter->setGeometry(10, 10, 12, 150);
    meter->Setup("Threaded Meter", -12288, 0, 0, nullptr, 0x7FFF, -768);
    auto* peak = new cPeakHoldMeterWidget(&form);
    peak->setGeometry(30, 10, 11, 80);
    peak->Setup("Threaded Peak Meter", -12288, 0, nullptr, 0x7FFF, GAIN_OFF);
    auto* histogram = new cHistogramWidget(&form);
    histogram->setGeometry(50, 10, 230, 45);
    histogram->Setup("Threaded Histogram", -6400, 0);
    sMultiLEDImages lamps(2);
    lamps.SetImage(SolidImage(QSize(8, 8), Qt::black), GAIN_OFF, 0);
    lamps.SetImage(SolidImage(QSize(8, 8), Qt::green), -3000, 1);
    auto* multi = new cMultiLEDWidget(&form);
    multi->move(50, 70);
    multi->Setup("Threaded Multi LED", &lamps, true);
    const sPulsingLEDImages frames(SolidImage(QSize(8, 8), Qt::black), SolidImage(QSize(8, 8), Qt::red), 10);
    auto* pulsing = new cPulsingLEDWidget(&form);
    pulsing->move(70, 70);
    pulsing->Setup("Threaded Pulsing LED", -12000, 0, &frames, true);
    for (cBasicMeterWidget* bar : {static_cast<cBasicMeterWidget*>(meter->GetBar()),
                                   static_cast<cBasicMeterWidget*>(peak->GetBar()),
                                   static_cast<cBasicMeterWidget*>(histogram->GetInner())})
    {
        // Nothing is linked here, and an unlinked bar paints only its unlit picture, so the flag
        // is cleared to have the levels drawn.
        bar->SetUnlinked(false);
    }
    form.show();

    std::atomic<bool> done{false};
    std::thread dispatch([&]() {
        for (int k = 0; k < 400; ++k)
        {
            cRegistryLocker lock;
            // The minus applies before the remainder, so levels run from 0 down to -12287 and
            // wrap: k = 126 gives -12222, k = 127 gives -31.
            const auto level = static_cast<GAIN>(-(k * 97) % 12288);
            meter->NewMeterValue(level);
            peak->NewMeterValue(level);
            histogram->NewMeterValue(level);
            multi->NewMeterValue(level);
            pulsing->NewMeterValue(level);
            if (k % 50 == 0)
            {
                meter->SetActive(k % 100 == 0);
                histogram->SetActive(k % 100 == 0);
            }
        }
        cRegistryLocker lock;
        meter->NewMeterValue(-6144);
        peak->NewMeterValue(-6144);
        multi->NewMeterValue(-6144);
        pulsing->NewMeterValue(-6144);
        done.store(true);
    });
    // Paints at least five rounds even if the worker finishes first. The width cycles through 300,
    // 301 and 302, so successive rounds differ in size.
    for (int round = 0; !done.load() || round < 5; ++round)
    {
        form.resize(300 + round % 3, 200);
        RenderedAlone(form);
        RunPostedEvents();
    }
    dispatch.join();
    RunPostedEvents();
    EXPECT_EQ(peak->GetMeterLevel(), -6144);
    EXPECT_EQ(multi->GetImageIndex(), 0);
    // -6144 lies 5856 / 12000, about 0.49, of the way up the range.
    EXPECT_EQ(pulsing->GetFrameIndex(), 4);
    EXPECT_EQ(histogram->GetInner()->History().size(), 300u);
    // Taken only after the join, since the worker needs this lock to finish. The widgets go before
    // lamps and frames, whose addresses they were given.
    cRegistryLocker lock;
    delete meter;
    delete peak;
    delete histogram;
    delete multi;
    delete pulsing;
}
