// What the start-up watchdog says: the step the start is in, and the wait inside it, nested waits giving back the
// one they replaced.

#include "Platform/StartupWatch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The text is copied into the returned string before the local buffer goes out of scope.
std::string Said(long long elapsedMs)
{
    char line[256];
    return StartupWatch::Describe(elapsedMs, line, sizeof line);
}
} // namespace

TEST(StartupWatch, TheLineNamesTheStepAndWhatItWaitsFor)
{
    StartupWatch::Step("the engine on the DSP board");
    // The time is given in whole seconds: 5300 ms reads as 5 s.
    EXPECT_EQ(Said(5300), "Start-up waits after 5 s: the engine on the DSP board");
    {
        // The wait lasts as long as this object, so it needs a name; a temporary would end at
        // once.
        const StartupWatch::cWait open("the board's node to open:", "/dev/kiv_usb_dsp");
        EXPECT_EQ(Said(10000), "Start-up waits after 10 s: the engine on the DSP board, for the board's node to open: "
                               "/dev/kiv_usb_dsp");
        {
            const StartupWatch::cWait reply("a reply from", "/dev/kiv_usb_proc");
            EXPECT_EQ(Said(15000),
                      "Start-up waits after 15 s: the engine on the DSP board, for a reply from /dev/kiv_usb_proc");
        }
        // The inner wait ended with its block and the outer one is back, while the step stayed the
        // same throughout.
        EXPECT_EQ(Said(20000), "Start-up waits after 20 s: the engine on the DSP board, for the board's node to open: "
                               "/dev/kiv_usb_dsp");
    }
    // Without a second text the line ends after the first.
    const StartupWatch::cWait bare("the display");
    EXPECT_EQ(Said(5000), "Start-up waits after 5 s: the engine on the DSP board, for the display");
    EXPECT_FALSE(StartupWatch::IsWatching()) << "nothing watches before Begin";
}
