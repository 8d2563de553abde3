// The automixer in the whole engine on the simulated DSP board: meter words on the board become the levels of
// the "Metering Sources", the automixer's gains reach the Input Mixer's level offsets, and a scene stores and
// recalls the automixer's status unless its scene safe holds it.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "kit/EngineMeterWords.h"
#include "kit/EngineProbes.h"
#include "kit/EngineRootFixture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Where the metering puts the activity and the side-chain level of input n.
constexpr int kActivityEntry = 144;
constexpr int kSideEntry = 336;
constexpr UWORD kScene = 7;

class AutoMicMixerEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mEngine->Start();
        LinkAll(400);
        mScreen = std::make_unique<cRecordingListener>("Screen", 16);
        Drain();
    }
    void TearDown() override
    {
        mScreen.reset();
        cEngineRootFixture::TearDown();
    }

    cAutoMicMixer& Mixer() const { return *mEngine->GetAudioCore()->GetAutoMicMixer(); }
    GAIN LevelOffset(int n) const
    {
        return mEngine->GetAudioCore()->GetInputMixer()->GetChannel(static_cast<UBYTE>(n)).mLevelOffset;
    }
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
    }
    void ToMixer(UWORD method, const std::vector<UBYTE>& data) { Send(Mixer(), method, data); }

    // Sets the meter words of input n on the board (0 is no signal).
    void SetMeters(int n, ULONG activity, ULONG side)
    {
        int dsp = 0;
        int word = 0;
        ASSERT_TRUE(FindMeterWord(kActivityEntry + n, &dsp, &word));
        mBoard->SetMeterWord(dsp, word, activity);
        ASSERT_TRUE(FindMeterWord(kSideEntry + n, &dsp, &word));
        mBoard->SetMeterWord(dsp, word, side);
    }
    // One action tick: the board's meters are read, the sources send their levels.
    void Cycle()
    {
        mEngine->ServiceUSB();
        Tick();
        Drain();
    }
    GAIN Level(int entry) const
    {
        auto* sources = static_cast<cMardoMeteringSources*>(Router()->FindObject("Metering Sources"));
        return sources ? sources->GetLevel(entry) : GAIN_OFF;
    }

    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

TEST_F(AutoMicMixerEngineTest, MeterLevelsOnTheBoardGiveTheInputMixersAutomixOffsets)
{
    for (int n : {0, 1, 2})
    {
        ToMixer(static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + n), {1});
    }
    ToMixer(cAutoMicMixer::P_BEST_MIC, {0});
    // NOM: inputs 1 and 2 speak, input 3 is silent.
    SetMeters(0, 0x100000, 0x100000);
    SetMeters(1, 0x080000, 0x080000);
    SetMeters(2, 0, 0);
    Cycle();
    ASSERT_GT(Level(kActivityEntry + 0), -24576);
    ASSERT_GT(Level(kActivityEntry + 1), -24576);
    const GAIN two = static_cast<GAIN>(std::trunc(-768 * std::log10(2.0) * 10 / 3));
    EXPECT_EQ(LevelOffset(0), two);
    EXPECT_EQ(LevelOffset(1), two);
    EXPECT_EQ(LevelOffset(2), -10240);
    EXPECT_EQ(LevelOffset(3), 0);

    // Gain sharing, input 2 raised by 6 dB: from the second level message on.
    ToMixer(cAutoMicMixer::P_MODE, {0});
    ToMixer(static_cast<UWORD>(cAutoMicMixer::P_PRIORITY_BASE + 1), WordBytes(0x8000 + 1536));
    Cycle();
    Cycle();
    const GAIN priority[] = {0, 1536, 0};
    GAIN raised[3];
    double sum = 0;
    for (int n = 0; n < 3; ++n)
    {
        GAIN side = Level(kSideEntry + n);
        side = side == GAIN_OFF ? static_cast<GAIN>(-24576) : side;
        raised[n] = static_cast<GAIN>(side + priority[n]);
        sum += std::pow(10.0, 2 * (raised[n] / 256) / 20.0);
    }
    const double total = 20 * std::log10(std::sqrt(sum)) * 256;
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(LevelOffset(n), static_cast<GAIN>(std::trunc(raised[n] - total))) << n;
    }
    // Leaving the automixer gives unity automix gain.
    ToMixer(cAutoMicMixer::P_ON_BASE + 2, {0});
    EXPECT_EQ(LevelOffset(2), 0);
}

TEST_F(AutoMicMixerEngineTest, ASceneStoresAndRecallsTheStatusUnlessTheAutomixerIsSafe)
{
    cOruPatchManager& manager = *mEngine->GetPatchManager();
    ToMixer(cAutoMicMixer::P_ON_BASE + 4, {1});
    ToMixer(cAutoMicMixer::P_CHAIR_BASE + 4, {1});
    ToMixer(cAutoMicMixer::P_HOLD, WordBytes(40));
    const std::vector<UBYTE> stored = EngineProbes::StatusOf(*mScreen, Mixer(), [this] { Drain(); });
    ASSERT_EQ(stored.size(), 357u);
    Send(manager, cPatchManager::M_STORE, WordBytes(kScene));
    LinkAll(400);

    ToMixer(cAutoMicMixer::P_ON_BASE + 4, {0});
    ToMixer(cAutoMicMixer::P_MODE, {0});
    const std::vector<UBYTE> changed = EngineProbes::StatusOf(*mScreen, Mixer(), [this] { Drain(); });
    ASSERT_NE(changed, stored);

    // Byte 10 of the global safes guards the automixer.
    cAudioCoreDM::sOtherSafeRecord safes{};
    safes.mFlags[sOtherSafes::OTHER_AMM] = 1;
    mEngine->GetAudioCore()->OtherSceneSafeChanged(safes);
    Send(manager, cPatchManager::P_CURRENT_SCENE, WordBytes(kScene));
    LinkAll(400);
    EXPECT_EQ(EngineProbes::StatusOf(*mScreen, Mixer(), [this] { Drain(); }), changed);

    safes.mFlags[sOtherSafes::OTHER_AMM] = 0;
    mEngine->GetAudioCore()->OtherSceneSafeChanged(safes);
    Send(manager, cPatchManager::P_CURRENT_SCENE, WordBytes(kScene));
    LinkAll(400);
    EXPECT_EQ(EngineProbes::StatusOf(*mScreen, Mixer(), [this] { Drain(); }), stored);
    EXPECT_TRUE(Mixer().IsInputOn(4));
    EXPECT_TRUE(Mixer().IsChair(4));
}
