// The touch screen's shell, in two settings:
//   - the console program run for real on a private Xvfb against the board simulators, each start in a fresh
//     sandbox: from the "Booted" line to the initial login painted on the X server (the program's "Page painted"
//     line, written after the page's first paint and a round trip to the server; a password for the
//     administrator keeps the start there; goal: under 0.5 s), and, without a password, from "Booted" to the dialog's start-up complete
//     (the program's own figures, "Booted in" and "UID Complete in"); then every screen switch pressed on the
//     simulated surface once, and the program's peak resident memory with every page made (goal: under 200 MB);
//   - the whole console in a process of its own on the offscreen platform, the action tick pumped by hand: a
//     screen switch pressed (through the holder, as the south toolbar does) until its page is shown and the dialog
//     painted, on the user-interface thread. A page's cold first show is timed in a fresh process for each page
//     and round (this program started again for that one page; the Processing page, made at the start and kept,
//     is timed as a second one made as the dialog makes its pages); a switch to a page that exists, and a page
//     made again after its release in the same process (warm), are timed in one process (goals: first show under
//     150 ms, switch under 20 ms).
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
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using TickTiming::Percentile;
using tClock = std::chrono::steady_clock;

constexpr int kStarts = 3;
constexpr int kRounds = 5;
constexpr int kWaitMs = 60000;
// The page a fresh start of this program shows once, cold, and prints the time of.
const char* const kColdPageVariable = "ORU_BENCH_COLD_PAGE";
const char* const kColdFigure = "cold first show ms: ";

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
    // Milliseconds from the "Booted" line to the page's first paint on the display, or -1.
    double UntilPagePainted(const char* holder)
    {
        if (mSandbox.Console().WaitForLine(QStringLiteral("Page painted: ") + holder, kWaitMs).isNull())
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
        const double ms = start.UntilPagePainted("mLoginFormHolder");
        ASSERT_GE(ms, 0) << "no initial login";
        toLogin.push_back(ms);
    }
    PrintSeries("\"Booted\" to the initial login painted:", toLogin, 500);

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
    // The Processing screen is made at the start and kept (only its hidden tabs' pages go): its first show is timed
    // on a second one made as the dialog makes its pages, in the current page's place.
    double ShowSecondProcessingPage()
    {
        QWidget* current = mDialog->GetCurrentPage();
        const auto begin = tClock::now();
        cProcessingMenuHandler handler(mDialog);
        QWidget* page = handler.GetPage();
        page->setParent(mDialog->GetMainWidget());
        page->setGeometry(current->geometry());
        current->hide();
        page->show();
        mDialog->repaint();
        const double ms = Milliseconds(tClock::now() - begin);
        Settle(2);
        delete page;
        current->show();
        Settle(2);
        return ms;
    }
};

// The cold first show of one page in a fresh start of this program, or -1.
double ColdFirstShow(int state)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kColdPageVariable), QString::number(state));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TouchScreenPagesBenchmark.OnePageShownColdInThisProcess")});
    if (!child.waitForFinished(kWaitMs) || child.exitCode() != 0)
    {
        return -1;
    }
    for (const QByteArray& line : child.readAll().split('\n'))
    {
        const int at = line.indexOf(kColdFigure);
        if (at >= 0)
        {
            return line.mid(at + static_cast<int>(strlen(kColdFigure))).trimmed().toDouble();
        }
    }
    return -1;
}
} // namespace

// Started by the test below with the page in the environment; skipped otherwise.
TEST_F(TouchScreenPagesBenchmark, OnePageShownColdInThisProcess)
{
    bool given = false;
    const int state = qEnvironmentVariableIntValue(kColdPageVariable, &given);
    if (!given || state < 0 || state >= NUMBER_OF_TFT_SWITCH_STATES)
    {
        GTEST_SKIP() << "started by ColdFirstShowOfEveryPage";
    }
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(mDialog->IsStartupComplete());
    Settle();
    const auto page = static_cast<eTFTSwitchStates>(state);
    double ms = -1;
    if (page == TFT_SWITCH_PROCESSING)
    {
        ms = ShowSecondProcessingPage();
    }
    else
    {
        if (mDialog->GetMenuHandlers()[page]->GetExistingPage())
        {
            // A page the start made (the remembered screen's): another shown, the pages released.
            Show(page == TFT_SWITCH_METERS ? TFT_SWITCH_FX : TFT_SWITCH_METERS);
            Settle(2);
            mDialog->ReleaseMemory();
        }
        ASSERT_EQ(mDialog->GetMenuHandlers()[page]->GetExistingPage(), nullptr) << kPageHolders[page] << " is kept";
        ms = Show(page);
    }
    std::printf("%s%.3f\n", kColdFigure, ms);
    std::fflush(stdout);
}

// Every page's cold first show, a fresh process for each page and round, the pages taken in turn every round.
TEST_F(TouchScreenPagesBenchmark, ColdFirstShowOfEveryPage)
{
    if (qEnvironmentVariableIsSet(kColdPageVariable))
    {
        GTEST_SKIP() << "a start of one page";
    }
    std::vector<double> firstShows[NUMBER_OF_TFT_SWITCH_STATES];
    for (int round = 0; round < kRounds; ++round)
    {
        for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
        {
            const double ms = ColdFirstShow(state);
            ASSERT_GE(ms, 0) << kPageHolders[state] << " was not shown in a fresh start";
            firstShows[state].push_back(ms);
        }
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        PrintSeries((std::string("cold first show, ") + kPageHolders[state] + ":").c_str(), firstShows[state], 150);
    }
}

TEST_F(TouchScreenPagesBenchmark, PagesShownFromTheScreenSwitches)
{
    if (qEnvironmentVariableIsSet(kColdPageVariable))
    {
        GTEST_SKIP() << "a start of one page";
    }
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
    for (int round = 0; round < kRounds; ++round)
    {
        firstShows[TFT_SWITCH_PROCESSING].push_back(ShowSecondProcessingPage());
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        PrintSeries((std::string("made again after release (warm), ") + kPageHolders[state] + ":").c_str(),
                    firstShows[state], 150);
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        PrintSeries((std::string("switch to, ") + kPageHolders[state] + ":").c_str(), switches[state], 20);
    }
}
