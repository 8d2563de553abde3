#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripMatrixChannel.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
// The matrix strips against the running engine.
class StripMatrixChannelTest : public cSurfaceConsoleFixture
{
protected:
    cStripMatrixChannel* Matrix(eChannelStripType type, UBYTE number) const
    {
        return static_cast<cStripMatrixChannel*>(Strips()->GetChannel(type, number));
    }
    // The matrix's own mix, its sources on and pre, its name and colour, from the engine side.
    void CheckLinks(eChannelStripType type, UBYTE number, int m, int sources)
    {
        SCOPED_TRACE(testing::Message() << int(type) << " " << int(number));
        cStripMatrixChannel* strip = Matrix(type, number);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetMixNumber(), m);
        EXPECT_EQ(strip->GetSourceCount(), sources);
        const bool stereo = type == STRIP_STEREO_MATRIX;
        const std::string names =
            stereo ? "Stereo Matrix Channel Name Colour Manager" : "Mono Matrix Channel Name Colour Manager";
        std::vector<sEngineLink> rows = {
            {"Mix Mixer", 0x1280 + m, Word(0x7400), [=] { return strip->GetLevel(); }, 0x7400},
            {"Mix Mixer", 0x12A8 + m, {1}, [=] { return strip->GetMute(); }, 1},
            {"Mix Mixer", 0x1F78 + m, {1}, [=] { return strip->GetPAFL(); }, 1},
            {"Mix Mixer", 0x1F8C + m + 20 * 15, {1}, [=] { return strip->GetDCAAssign(15); }, 1},
            {"Scene safe manager", 0x1358 + m, {1}, [=] { return strip->GetChannelSafe(); }, 1},
            {names, (stereo ? 0x100A : 0x1014) + number, {4}, [=] { return strip->GetColour(); }, 4},
        };
        for (int i = 0; i < sources; ++i)
        {
            const UBYTE source = static_cast<UBYTE>(i);
            rows.push_back({"Mix Mixer", 0x1938 + 20 * i + m, {1}, [=] { return strip->GetSourceOn(source); }, 1});
            rows.push_back({"Mix Mixer", 0x1AC8 + 20 * i + m, {1}, [=] { return strip->GetSourcePre(source); }, 1});
        }
        CheckEngineLinks(rows);
        // A mix beyond the sources is not linked.
        SetEngineValue("Mix Mixer", static_cast<UWORD>(0x1938 + 20 * sources + m), {1});
        EXPECT_FALSE(strip->GetSourceOn(static_cast<UBYTE>(sources)));
        SetEngineValue(names, static_cast<UWORD>(0x1000 + number), {'Z', 'o', 'n', 'e', 0});
        EXPECT_STREQ(strip->GetDisplayName(), "Zone");
    }
};
} // namespace

// 4 mono groups, 2 stereo auxes and L R: 10 sources; the matrices follow the mains and the other matrices.
TEST_F(StripMatrixChannelTest, LinksFollowTheConfiguration)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 0, 0, 0, 0, 2, MAIN_MIX_LR, 1, 2);
    ASSERT_TRUE(StartConsole(mixer));
    CheckLinks(STRIP_MONO_MATRIX, 0, 10, 10);
    CheckLinks(STRIP_MONO_MATRIX, 1, 11, 10);
    CheckLinks(STRIP_STEREO_MATRIX, 0, 12, 10);
}

TEST_F(StripMatrixChannelTest, LinksFollowASecondConfiguration)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 0, 4, 2, 2, MAIN_MIX_LCR, 1, 1);
    ASSERT_TRUE(StartConsole(mixer));
    // Sources: 2 + 2 groups, 2 + 4 auxes, 4 main channels: 14; mono matrix 14, stereo matrix 15.
    CheckLinks(STRIP_MONO_MATRIX, 0, 14, 14);
    CheckLinks(STRIP_STEREO_MATRIX, 0, 15, 14);
}

// The selected matrix's assign switch turns all its sources off, then on; its pre switch all pre, then post;
// another matrix's switches do nothing. Every matrix keeps its own level on the fader; the selected one's
// positions get both mix-switch modes 1, the others 2.
TEST_F(StripMatrixChannelTest, TheSelectedMatrixSwitchesAllItsSources)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 0, 0, 0, 0, 2, MAIN_MIX_LR, 1, 2);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cBankSwitcher* right = manager->GetBankSwitcher(BANK_RIGHT);
    right->SetLayer(3); // the stereo matrix at position 4
    Service(3);
    cStripMatrixChannel* stereo = Matrix(STRIP_STEREO_MATRIX, 0);
    cStripMatrixChannel* mono = Matrix(STRIP_MONO_MATRIX, 1);
    ASSERT_EQ(right->GetListener(4)->GetStrip(), stereo);
    mono->Connect(right->GetListener(5));
    SetEngineValue("Mix Mixer", 0x1938 + 20 * 2 + 12, {1});
    SetEngineValue("Mix Mixer", 0x1938 + 20 * 9 + 12, {1});
    SetEngineValue("Mix Mixer", 0x1938 + 20 * 3 + 11, {1});

    manager->SetMixSelection(STRIP_STEREO_MATRIX, 0, 12);
    Service(3);
    EXPECT_EQ(right->GetListener(4)->GetFirstMixSwitchMode(), 1);
    EXPECT_EQ(right->GetListener(4)->GetSecondMixSwitchMode(), 1);
    EXPECT_EQ(right->GetListener(5)->GetFirstMixSwitchMode(), 2);
    EXPECT_EQ(right->GetListener(5)->GetSecondMixSwitchMode(), 2);

    const int matrixIntoMatrix = EngineByte("Mix Mixer", 0x1938 + 20 * 10 + 12);
    mono->ToggleMixAssign(right->GetListener(5));
    Drain();
    EXPECT_EQ(EngineByte("Mix Mixer", 0x1938 + 20 * 3 + 11), 1) << "not the selected matrix";
    stereo->ToggleMixAssign(right->GetListener(4));
    Drain();
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(EngineByte("Mix Mixer", static_cast<UWORD>(0x1938 + 20 * i + 12)), 0) << i;
    }
    stereo->ToggleMixAssign(right->GetListener(4));
    stereo->TogglePre();
    Drain();
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(EngineByte("Mix Mixer", static_cast<UWORD>(0x1938 + 20 * i + 12)), 1) << i;
        EXPECT_EQ(EngineByte("Mix Mixer", static_cast<UWORD>(0x1AC8 + 20 * i + 12)), 1) << i;
    }
    EXPECT_EQ(EngineByte("Mix Mixer", 0x1938 + 20 * 10 + 12), matrixIntoMatrix) << "a matrix is no source";

    mMotorBoard.MoveFader(12 + 4, 124);
    Service(3);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1280 + 12), 0x7600);
}
