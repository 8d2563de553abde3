// The touch screen's shell, in two settings:
//   - the console program run for real on a private Xvfb against the board simulators, each start in a fresh
//     sandbox: from the "Booted" line to the initial login on screen (a password for the administrator keeps the
//     start there; goal: under 0.5 s), and, without a password, from "Booted" to the dialog's start-up complete
//     (the program's own figures, "Booted in" and "UID Complete in"); then every screen switch pressed on the
//     simulated surface once, and the program's peak resident memory with every page made (goal: under 200 MB);
//   - the whole console in this process on the offscreen platform, the action tick pumped by hand: a screen
//     switch pressed (through the holder, as the south toolbar does) until its page is shown and the dialog
//     painted, on the user-interface thread; a page's first show (its form made; the pages are released between
//     rounds) against a later switch to a page that exists (goals: first show under 150 ms, switch under 20 ms).
// Prints its figures beside the goals and asserts only that the console came up.
//
//   TouchScreenBenchmark [--gtest_filter=...]   (3 starts of each kind, 5 rounds of pages)

#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "TickTiming.h"
#include "kit/ConsoleSandbox.h"
#include "kit/ProfileFiles.h"
#include "kit/ShellFixture.h"
#include "kit/WaitUntil.h"
#include "kit/XvfbDisplay.h"

#include <QApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using TickTiming::Percentile;
using tClock = std::chrono::steady_clock;

constexpr int kStarts = 3;
constexpr int kRounds = 5;
constexpr int kWaitMs = 60000;

// The holders of the seven pages, by screen switch, and the switches on the processing board (byte 24).
const char* const kPageHolders[NUMBER_OF_TFT_SWITCH_STATES] = {
    "mProcessingFormHolder", "mMeteringFormHolder", "mFXFormHolder", "mOutputsFormHolder",
    "mScenesFormHolder",     "mGangingFormHolder",  "mSetupFormHolder"};
constexpr int kScreenSwitchByte = 24;
constexpr int kScreenSwitchMasks[NUMBER_OF_TFT_SWITCH_STATES] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02};

double Milliseconds(tClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrintSeries(const char* what, const std::vector<double>& ms, double goalMs)
{
    std::printf("%-44s median %7.1f ms, worst %7.1f ms over %zu (goal: under %.0f ms)\n", what, Percentile(ms, 0.5),
                ms.empty() ? 0.0 : Percentile(ms, 1.0), ms.size(), goalMs);
}

// One start of the console program on the display, in a sandbox of its own.
class cStart
{
public:
    explicit cStart(const QString& display) { mSandbox.SetDisplay(display); }
    ~cStart()
    {
        if (mSandbox.Console().IsRunning())
        {
            mSandbox.StopConsole();
        }
    }

    // The administrator's profile with a password, where the console's engine reads it.
    bool StorePassword() { return ProfileFiles::StoreAdministratorPassword(mSandbox, "mixer7"); }

    // Starts the console; its own "Booted in" figure, or -1.
    double Boot()
    {
        if (!mSandbox.StartBoards())
        {
            return -1;
        }
        mSandbox.StartConsole();
        const QString own = mSandbox.Console().WaitForLine(QStringLiteral("Booted in:  (\\d+) ms"), kWaitMs);
        mBooted = tClock::now();
        return own.isNull() ? -1 : own.toDouble();
    }
    // Milliseconds from the "Booted" line to the page's line, or -1.
    double UntilPage(const char* holder)
    {
        if (mSandbox.Console().WaitForLine(QStringLiteral("Page shown: ") + holder, kWaitMs).isNull())
        {
            return -1;
        }
        return Milliseconds(tClock::now() - mBooted);
    }
    double OwnFigure(const QString& pattern) { return mSandbox.Console().WaitForLine(pattern, kWaitMs).toDouble(); }

    bool PressScreenSwitch(int state)
    {
        const QByteArray where =
            QByteArray::number(kScreenSwitchByte) + " " + QByteArray::number(kScreenSwitchMasks[state]);
        const QString node = QString::fromLatin1(cConsoleSandbox::kProcessingBoardNode);
        if (mSandbox.ControlRequest(node, "press " + where).trimmed() != "ok")
        {
            return false;
        }
        QThread::msleep(200);
        return mSandbox.ControlRequest(node, "release " + where).trimmed() == "ok" &&
               !mSandbox.Console().WaitForLine(QStringLiteral("Page shown: ") + kPageHolders[state], kWaitMs).isNull();
    }
    long PeakResidentKilobytes() const { return mSandbox.PeakResidentKilobytes(); }

private:
    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
    tClock::time_point mBooted;
};
} // namespace

TEST(TouchScreenBenchmark, TheConsoleProgramOnADisplay)
{
    cXvfbDisplay display(QStringLiteral(SCREEN_SHOT_PROGRAM), QString());
    ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start";

    std::vector<double> toLogin;
    for (int i = 0; i < kStarts; ++i)
    {
        cStart start(display.Display());
        ASSERT_TRUE(start.StorePassword());
        ASSERT_GE(start.Boot(), 0);
        const double ms = start.UntilPage("mLoginFormHolder");
        ASSERT_GE(ms, 0) << "no initial login";
        toLogin.push_back(ms);
    }
    PrintSeries("\"Booted\" to the initial login on screen:", toLogin, 500);

    std::vector<double> toComplete;
    long peakKilobytes = 0;
    for (int i = 0; i < kStarts; ++i)
    {
        cStart start(display.Display());
        const double booted = start.Boot();
        ASSERT_GE(booted, 0);
        const double complete = start.OwnFigure(QStringLiteral("UID Complete in:  (\\d+) ms"));
        ASSERT_GT(complete, 0) << "the dialog did not complete its start";
        toComplete.push_back(complete - booted);
        if (i == 0)
        {
            for (int state = 1; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
            {
                ASSERT_TRUE(start.PressScreenSwitch(state)) << kPageHolders[state];
            }
            // The pages of the screens are released while hidden; the last one shown is kept.
            QThread::msleep(1000);
            peakKilobytes = start.PeakResidentKilobytes();
        }
    }
    PrintSeries("\"Booted\" to start-up complete (own figures):", toComplete, 500);
    std::printf("peak resident memory, every page shown once:   %ld kB (goal: under %d kB)\n", peakKilobytes,
                200 * 1024);
}

namespace
{
class TouchScreenPagesBenchmark : public cShellFixture
{
protected:
    // The switch pressed until the page is shown and the dialog painted.
    double Show(eTFTSwitchStates state)
    {
        const auto begin = tClock::now();
        cOruUIManagerHolder::Instance()->PressTFTSwitch(state);
        QWidget* page = nullptr;
        while (!page)
        {
            if (tClock::now() - begin > std::chrono::seconds(10))
            {
                ADD_FAILURE() << kPageHolders[state] << " was not shown";
                return -1;
            }
            QApplication::sendPostedEvents();
            QWidget* current = mDialog->GetCurrentPage();
            if (current && current->objectName() == QLatin1String(kPageHolders[state]) && current->isVisible())
            {
                page = current;
            }
        }
        mDialog->repaint();
        return Milliseconds(tClock::now() - begin);
    }
};
} // namespace

TEST_F(TouchScreenPagesBenchmark, PagesShownFromTheScreenSwitches)
{
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(mDialog->IsStartupComplete());
    Settle();

    std::vector<double> firstShows[NUMBER_OF_TFT_SWITCH_STATES];
    std::vector<double> switches[NUMBER_OF_TFT_SWITCH_STATES];
    for (int round = 0; round < kRounds; ++round)
    {
        // From the Setup page (which is kept), the others released; then twice round the switches: the first pass
        // makes the released pages, the second finds them.
        if (mDialog->GetRememberedState() != TFT_SWITCH_SETUP)
        {
            const bool made = mDialog->GetMenuHandlers()[TFT_SWITCH_SETUP]->GetExistingPage() != nullptr;
            const double ms = Show(TFT_SWITCH_SETUP);
            (made ? switches : firstShows)[TFT_SWITCH_SETUP].push_back(ms);
        }
        Settle(2);
        mDialog->ReleaseMemory();
        for (int pass = 0; pass < 2; ++pass)
        {
            for (int i = 0; i < NUMBER_OF_TFT_SWITCH_STATES; ++i)
            {
                const auto state = static_cast<eTFTSwitchStates>(i);
                const bool made = mDialog->GetMenuHandlers()[state]->GetExistingPage() != nullptr;
                const double ms = Show(state);
                (made ? switches : firstShows)[state].push_back(ms);
                Settle(2);
            }
        }
    }
    // The Processing screen is made at the start and kept (only its hidden tabs' pages go): its first show is
    // timed on a second one made as the dialog makes its pages, in the current page's place.
    QWidget* current = mDialog->GetCurrentPage();
    for (int round = 0; round < kRounds; ++round)
    {
        const auto begin = tClock::now();
        cProcessingMenuHandler handler(mDialog);
        QWidget* page = handler.GetPage();
        page->setParent(mDialog->GetMainWidget());
        page->setGeometry(current->geometry());
        current->hide();
        page->show();
        mDialog->repaint();
        firstShows[TFT_SWITCH_PROCESSING].push_back(Milliseconds(tClock::now() - begin));
        Settle(2);
        delete page;
        current->show();
        Settle(2);
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        PrintSeries((std::string("first show, ") + kPageHolders[state] + ":").c_str(), firstShows[state], 150);
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        PrintSeries((std::string("switch to, ") + kPageHolders[state] + ":").c_str(), switches[state], 20);
    }
}
