#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripMainChannel.h"
#include "kit/EngineMeterWords.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// The main strips against the running engine.
class StripMainChannelTest : public cSurfaceConsoleFixture
{
protected:
    cStripMainChannel* Main(eChannelStripType type) const
    {
        return static_cast<cStripMainChannel*>(Strips()->GetChannel(type, 0));
    }
    // Every link of a main, from the engine side; m and the first matrix k from the numbering of the mixes
    // (groups, auxes, mains, mono matrices, stereo matrices).
    void CheckLinks(const sMixerConfigurationSettings& mixer, eChannelStripType type)
    {
        SCOPED_TRACE(int(type));
        cStripMainChannel* strip = Main(type);
        ASSERT_NE(strip, nullptr);
        const UBYTE number = type == STRIP_STEREO_MAIN ? 0 : 2;
        const int m = mixer.mMonoGroups + 2 * mixer.mStereoGroups + mixer.mMonoAuxes + 2 * mixer.mStereoAuxes + number;
        EXPECT_EQ(strip->GetMixNumber(), m);
        char compressor[64];
        std::snprintf(compressor, sizeof compressor, "Compressor, Mix Channel %02d - Intermediate", m + 1);
        std::vector<sEngineLink> rows = {
            {"Mix Mixer", 0x1280 + m, Word(0x7300), [=] { return strip->GetLevel(); }, 0x7300},
            {"Mix Mixer", 0x12A8 + m, {1}, [=] { return strip->GetMute(); }, 1},
            {"Mix Mixer", 0x1F78 + m, {1}, [=] { return strip->GetPAFL(); }, 1},
            {"Mix Mixer", 0x20E6 + m, {1}, [=] { return strip->GetWedgeAssign(); }, 1},
            {"Mix Mixer", 0x20FA + m, {1}, [=] { return strip->GetIEMAssign(); }, 1},
            {"Scene safe manager", 0x1358 + m, {1}, [=] { return strip->GetChannelSafe(); }, 1},
            {"Main Channel Name Colour Manager", 0x1003 + number, {6}, [=] { return strip->GetColour(); }, 6},
            {compressor, 0x1000, Word(0x7800), [=] { return strip->GetCompressorValue(); }, 0x7800},
        };
        for (UBYTE i = 0; i < 16; i += 3)
        {
            rows.push_back({"Mix Mixer", 0x1F8C + m + 20 * i, {1}, [=] { return strip->GetDCAAssign(i); }, 1});
        }
        if (type == STRIP_STEREO_MAIN)
        {
            rows.push_back({"Mix Mixer", 0x215E + m, Word(50), [=] { return strip->GetOwnPan(); }, 50});
        }
        int k = mixer.mMonoGroups + mixer.mMonoAuxes + mixer.GetNumberOfMainMixChannels() + 2 * mixer.mStereoGroups +
                2 * mixer.mStereoAuxes;
        for (int matrix = 0; matrix < mixer.mMonoMatrices + mixer.mStereoMatrices; ++matrix)
        {
            const UBYTE kk = static_cast<UBYTE>(k);
            const UWORD level = static_cast<UWORD>(0x6800 + k);
            rows.push_back({"Mix Mixer", 0x1C58 + k + 20 * m, Word(level), [=] { return strip->GetMatrixSendLevel(kk); },
                            level});
            rows.push_back({"Mix Mixer", 0x1938 + k + 20 * m, {1}, [=] { return strip->GetMatrixSendOn(kk); }, 1});
            rows.push_back({"Mix Mixer", 0x1AC8 + k + 20 * m, {1}, [=] { return strip->GetMatrixSendPre(kk); }, 1});
            const bool stereo = matrix >= mixer.mMonoMatrices;
            if (stereo)
            {
                rows.push_back({"Mix Mixer", 0x1DE8 + k + 20 * m, Word(kk), [=] { return strip->GetMatrixSendPan(kk); },
                                kk});
            }
            k += stereo ? 2 : 1;
        }
        CheckEngineLinks(rows);
        SetEngineValue("Main Channel Name Colour Manager", static_cast<UWORD>(0x1000 + number), {'P', 'A', 0});
        EXPECT_STREQ(strip->GetDisplayName(), "PA");
        // The DCA-mute state: DCA 1, of which the main is now a member, muted.
        SetEngineValue("DCA Levels and Mutes", 0x1010, {1});
        EXPECT_EQ(strip->GetDCAMute(), 1);
        SetEngineValue("DCA Levels and Mutes", 0x1010, {0});
    }
};
} // namespace

// L R + M with groups of both widths and mono matrices; L R with auxes only and both kinds of matrices.
TEST_F(StripMainChannelTest, LinksFollowTheMainMode)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(mixer));
    CheckLinks(mixer, STRIP_STEREO_MAIN);
    CheckLinks(mixer, STRIP_MONO_MAIN);
}

TEST_F(StripMainChannelTest, LinksFollowASecondMainMode)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(mixer));
    EXPECT_EQ(Strips()->GetChannel(STRIP_MONO_MAIN, 2), nullptr) << "L R has no mono main";
    CheckLinks(mixer, STRIP_STEREO_MAIN);
}

// The main faders on the surface set the mains' levels in the engine; the meter follows the engine's meters.
TEST_F(StripMainChannelTest, FadersMoveTheEngineAndMetersFollowIt)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcher* right = mSurface->GetBankSwitcherManager()->GetBankSwitcher(BANK_RIGHT);
    ASSERT_EQ(right->GetListener(6)->GetStrip(), Main(STRIP_STEREO_MAIN));
    ASSERT_EQ(right->GetListener(7)->GetStrip(), Main(STRIP_MONO_MAIN));
    mMotorBoard.MoveFader(12 + 6, 196);
    mMotorBoard.MoveFader(12 + 7, 124);
    Service(3);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1280 + 14), 0x8000);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1280 + 16), 0x7600);

    // Mix meters after fader and mute: entries 648 + m of the engine's list (left, right).
    int dsp[3] = {};
    int word[3] = {};
    const int entries[3] = {648 + 14, 648 + 15, 648 + 16};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(FindMeterWord(entries[i], &dsp[i], &word[i]));
    }
    mBoard->SetMeterWord(dsp[0], word[0], 0x200000);
    mBoard->SetMeterWord(dsp[1], word[1], 0x010000);
    mBoard->SetMeterWord(dsp[2], word[2], 0x7F0000);
    MeteringCycle();
    auto* sources = static_cast<cMardoMeteringSources*>(Router()->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
    ASSERT_NE(sources, nullptr);
    ASSERT_GT(sources->GetLevel(entries[0]), sources->GetLevel(entries[1]));
    EXPECT_EQ(Main(STRIP_STEREO_MAIN)->GetMeter(), sources->GetLevel(entries[0])) << "the louder side";
    EXPECT_EQ(Main(STRIP_MONO_MAIN)->GetMeter(), sources->GetLevel(entries[2]));
    EXPECT_EQ(Main(STRIP_MONO_MAIN)->GetPeak(), sources->GetLevel(entries[2]) >= -767 ? 1 : 0);
}

// The pan rotary: the stereo main's balance with no matrix selected, its send pan to a selected stereo matrix,
// nothing with a mono matrix; a selected mono group leaves the main on its own level with a dead assign
// switch; a selected matrix takes the fader, assign and pre switches for the main's send to it.
TEST_F(StripMainChannelTest, TheSelectedMixDecidesWhatTheControlsSet)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cStripMainChannel* main = Main(STRIP_STEREO_MAIN);
    const int m = 6;
    cChannelListener* position = main->GetListeners().at(0);

    main->PanRotaryMoved(30, position);
    Drain();
    EXPECT_EQ(EngineWord("Mix Mixer", 0x215E + m), 30);

    // Stereo matrix 1 is mix channel 9; mono matrix 1 is 8.
    manager->SetMixSelection(STRIP_STEREO_MATRIX, 0, 9);
    Service(3);
    main->PanRotaryMoved(60, position);
    main->ToggleMixAssign(position);
    main->TogglePre();
    Drain();
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1DE8 + 9 + 20 * m), 60);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x215E + m), 30);
    const int on = EngineByte("Mix Mixer", 0x1938 + 9 + 20 * m);
    EXPECT_EQ(position->GetAssignIndicator(), on == 1);
    EXPECT_EQ(position->GetPreIndicator(), EngineByte("Mix Mixer", 0x1AC8 + 9 + 20 * m) == 1);
    EXPECT_EQ(position->GetFirstMixSwitchMode(), 0);
    mMotorBoard.MoveFader(12 + 6, 124);
    Service(3);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1C58 + 9 + 20 * m), 0x7600);

    manager->SetMixSelection(STRIP_MONO_MATRIX, 0, 8);
    Service(3);
    main->PanRotaryMoved(10, position);
    Drain();
    EXPECT_EQ(EngineWord("Mix Mixer", 0x215E + m), 30);

    manager->SetMixSelection(STRIP_MONO_AUX, 0, mixer.GetBusNumberForMix(STRIP_MONO_AUX, 0));
    Service(3);
    EXPECT_EQ(position->GetFirstMixSwitchMode(), 2);
    const int wedge = EngineByte("Mix Mixer", 0x20E6 + m);
    main->ToggleMixAssign(position);
    Drain();
    EXPECT_EQ(EngineByte("Mix Mixer", 0x20E6 + m), wedge);
    mMotorBoard.MoveFader(12 + 6, 196);
    Service(3);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1280 + m), 0x8000);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1C58 + 9 + 20 * m), 0x7600);
}

// The mix-assignment copy, paste and reset reaches a main's sends to the matrices by the matrix's number among
// the matrices (mono first, a stereo one counting two): with one mono matrix (mix channel 8) the stereo
// matrix is number 1, mix channel 9.
TEST_F(StripMainChannelTest, MatrixSendsServeTheMixAssignmentCopy)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1)));
    cStripMainChannel* main = Main(STRIP_STEREO_MAIN);
    const int m = 6;
    main->SetSendAssignment(MIX_VALUE_MATRIX_SEND_LEVEL, 1, 0x6100);
    main->SetSendAssignment(MIX_VALUE_MATRIX_SEND_PAN, 1, 11);
    main->SetSendAssignment(MIX_VALUE_MATRIX_SEND_ON, 0, 1);
    Drain();
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1C58 + 9 + 20 * m), 0x6100);
    EXPECT_EQ(EngineWord("Mix Mixer", 0x1DE8 + 9 + 20 * m), 11);
    EXPECT_EQ(EngineByte("Mix Mixer", 0x1938 + 8 + 20 * m), 1);
    EXPECT_EQ(main->GetSendAssignment(MIX_VALUE_MATRIX_SEND_LEVEL, 1), 0x6100);
    EXPECT_EQ(main->GetSendAssignment(MIX_VALUE_MATRIX_SEND_LEVEL, 5), 0) << "no such matrix";
}
