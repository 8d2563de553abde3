// Dragging a band of the PEQ page's graph on the whole console in this process (offscreen, the action tick pumped
// by hand): input 3 selected, its LF band's handle moved in small steps with the left button held. For each step:
//   - the GUI thread's time for the move event and the graph's repaint (curves and sum recomputed, the graph
//     painted), goal under 4 ms;
//   - the road to the DSP word: the action ticks until input 3's coefficient mailbox holds the low shelf of the
//     dragged values (the graph's driver reads the handle on the tick, the channel selector passes the values on
//     and the EQ loads the band), goal p99 one tick.
// Prints its figures beside the goals and asserts only that the console came up and every step arrived.
//
//   PEQDragBenchmark [--gtest_filter=...]   (400 steps)

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "TickTiming.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using TickTiming::Percentile;
using tClock = std::chrono::steady_clock;

constexpr int kSteps = 400;
constexpr int kMaxTicks = 10;

class PEQDragBenchmark : public cShellFixture
{
protected:
    // The first word of the band in input 3's coefficient mailbox (c0, on DSP 0), once the USB table has sent what waits.
    ULONG MailboxWord()
    {
        mApplication->GetEngineRoot()->GetUSBManager()->USBStart();
        const ULONG mailbox = cMardoDSPs::GetEquateValue(SYMBOL_COEFFICIENT_MAILBOX);
        return mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(mailbox + 5));
    }
    sPEQBand EngineBand()
    {
        const std::string name = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2);
        auto* eq = dynamic_cast<cParametricEQ*>(Router()->FindObject(name.c_str()));
        return eq ? eq->GetBand(0) : sPEQBand();
    }
    static void Move(QWidget* widget, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

void PrintSeries(const char* what, const std::vector<double>& values, const char* unit, double goal)
{
    std::printf("%-52s median %7.3f %s, p99 %7.3f %s, worst %7.3f %s over %zu (goal: under %.0f %s)\n", what,
                Percentile(values, 0.5), unit, Percentile(values, 0.99), unit, values.empty() ? 0.0 : Percentile(values, 1.0),
                unit, values.size(), goal, unit);
}
} // namespace

TEST_F(PEQDragBenchmark, ABandDraggedOnTheGraph)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    // Input 3 chosen with its select key on the surface (bit 0x40 of the processing board's switch byte 2).
    PressSurfaceKey(2, 0x40);
    cProcessingForm* processing = mDialog->GetProcessingHandler()->GetForm();
    processing->ShowPEQTab();
    Settle();
    auto* page = dynamic_cast<cParametricForm*>(processing->GetPage(cProcessingForm::PAGE_PEQ));
    ASSERT_NE(page, nullptr);
    cParametricWidget* graph = page->GetGraph();
    ASSERT_NE(graph, nullptr);
    // A low shelf, so that every step's gain or frequency changes the band's words.
    cRecordingListener screen("PEQ Bench Screen", 2);
    const std::string intermediate = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";
    screen.Send(Router()->FindObject(intermediate.c_str())->GetHandle(), 0x1006 + 12, {PEQ_LOW_SHELF});
    Settle(3);

    const sBandHandle handle = graph->GetBand(0)->GetHandle();
    QPoint at(handle.mX, handle.mY);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    std::vector<double> guiMs;
    std::vector<double> ticksToWord;
    std::vector<double> tickMs;
    int lost = 0;
    for (int step = 0; step < kSteps; ++step)
    {
        // Up and down across the gain range and to and fro across the band's frequency range.
        const int phase = step % 80;
        at = QPoint(handle.mXMinimum + 1 + (phase < 40 ? phase : 80 - phase) * 2,
                    handle.mYMinimum + 1 + ((step / 3) % 40) * (handle.mYMaximum - handle.mYMinimum - 2) / 40);
        const auto begin = tClock::now();
        Move(graph, at);
        graph->repaint();
        guiMs.push_back(std::chrono::duration<double, std::milli>(tClock::now() - begin).count());
        const GAIN gain = graph->GetGraphGain(0);
        const UWORD frequency = graph->GetGraphFreq(0);
        int ticks = 0;
        while (ticks < kMaxTicks)
        {
            const auto tickBegin = tClock::now();
            Pump();
            ++ticks;
            tickMs.push_back(std::chrono::duration<double, std::milli>(tClock::now() - tickBegin).count());
            const sPEQBand band = EngineBand();
            if (band.mGain == gain && band.mFrequency == frequency &&
                MailboxWord() == (static_cast<ULONG>(band.mCoefficients[0]) & 0xFFFFFF))
            {
                break;
            }
        }
        if (ticks >= kMaxTicks)
        {
            ++lost;
        }
        ticksToWord.push_back(ticks);
    }
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    PrintSeries("GUI thread per drag step (move, recompute, repaint):", guiMs, "ms", 4);
    PrintSeries("action ticks from a step to input 3's DSP band:", ticksToWord, "ticks", 2);
    PrintSeries("one pumped tick (driver, selector, EQ, DSP queue):", tickMs, "ms", 40);
    EXPECT_EQ(lost, 0) << "steps whose values never reached the EQ";
}
