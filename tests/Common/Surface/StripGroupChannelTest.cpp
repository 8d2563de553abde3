#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/SurfaceMixAssignmentStrips.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/ValueConversions.h"
#include "MixStripEngineFixture.h"
#include "MixStripModelFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
// Mono groups 4, stereo groups 2, mono FX sends 2, stereo FX send 1, mono auxes 4, stereo aux 1; the mains
// L R + M.
sMixerConfigurationSettings Mixer()
{
    return TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M);
}

// The right bank's second layer shows stereo group 1 at its last position (7).
class StripGroupChannelTest : public cMixStripModelFixture
{
protected:
    void SetUp() override
    {
        cMixStripModelFixture::SetUp();
        Start(Mixer());
        mGroup = Strip<cStripGroupChannel>(STRIP_STEREO_GROUP, 0);
        mPosition = Bank()->GetListener(7);
        ASSERT_EQ(mPosition->GetStrip(), mGroup);
    }
    cStripGroupChannel* Group(eChannelStripType type, UBYTE n) const { return Strip<cStripGroupChannel>(type, n); }
    void Listen(std::initializer_list<UWORD> methods)
    {
        for (UWORD method : methods)
        {
            mPeer->ListenTo(*mGroup, method);
        }
        Drain();
        mPeer->Clear();
    }

    cStripGroupChannel* mGroup = nullptr;
    cChannelListener* mPosition = nullptr;
};
} // namespace

// A mono group's bus index and mix number are its number; a stereo group's come after the mono groups, two
// a group: with 4 mono and 2 stereo groups, stereo group 2 has bus index 6.
TEST_F(StripGroupChannelTest, NumbersFollowTheMixerConfiguration)
{
    const int mG = 4;
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mN;
        const char* mName;
        int mBus;
    };
    const sCase cases[] = {
        {STRIP_MONO_GROUP, 0, "Surface Strip, Mix Channel Mono Group 01", 0},
        {STRIP_MONO_GROUP, 3, "Surface Strip, Mix Channel Mono Group 04", 3},
        {STRIP_STEREO_GROUP, 0, "Surface Strip, Mix Channel Stereo Group 01", mG},
        {STRIP_STEREO_GROUP, 1, "Surface Strip, Mix Channel Stereo Group 02", mG + 2},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cStripGroupChannel* strip = Group(c.mType, c.mN);
        ASSERT_NE(strip, nullptr);
        EXPECT_STREQ(strip->GetName(), c.mName);
        EXPECT_EQ(strip->GetNumberOfParameters(), 319);
        EXPECT_EQ(strip->GetBusIndex(), c.mBus);
        EXPECT_EQ(strip->GetMixNumber(), c.mBus);
    }
    EXPECT_EQ(Group(STRIP_STEREO_GROUP, 1)->GetBusIndex(), 6);
    EXPECT_EQ(Group(STRIP_MONO_GROUP, 4), nullptr);
}

// An aux selected: the group's send to it, found by the aux's mix number (its bus index less the mono FX
// sends, and for a stereo aux less the stereo FX sends' buses too), is on the fader and indicators; the
// fader and the pan rotary change it. The stereo aux has bus index 16 and mix number 12, mono aux 1 bus index
// 10 and mix number 8.
TEST_F(StripGroupChannelTest, ASelectedAuxShowsTheGroupsSendToIt)
{
    const UWORD level = FaderLaw::GainOfPosition(140);
    Post(mGroup, 0x1103 + 12, Word(level));
    Post(mGroup, 0x10C7 + 12, {1});
    Post(mGroup, 0x10E5 + 8, {1});
    Post(mGroup, cChannelStripControl::kLevel, Word(0x8000));
    Select(STRIP_STEREO_AUX, 0, 16);
    UBYTE m = 0;
    ASSERT_TRUE(mGroup->SelectedAux(&m));
    EXPECT_EQ(m, 12);
    EXPECT_EQ(mPosition->GetFaderGain(), level);
    EXPECT_TRUE(mPosition->GetAssignIndicator());
    EXPECT_FALSE(mPosition->GetPreIndicator());
    Select(STRIP_MONO_AUX, 0, 10);
    EXPECT_FALSE(mPosition->GetAssignIndicator());
    EXPECT_TRUE(mPosition->GetPreIndicator());

    // The fader sets the send to the selected aux; the pan rotary its pan only for a stereo aux.
    Select(STRIP_STEREO_AUX, 0, 16);
    Listen({0x1103 + 12, 0x1121 + 12, cChannelStripControl::kLevel, cChannelStripControl::kPan});
    Post(Bank(), cBankSwitcher::kMotorFader + 7, {0, 196});
    EXPECT_EQ(mGroup->GetAuxSendLevel(12), 0x8000);
    EXPECT_EQ(mPeer->Count(0x1103 + 12), 1);
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kLevel), 0);
    Post(Bank(), cBankSwitcher::kPanRotaryValue + 7, Word(50));
    EXPECT_EQ(mGroup->GetAuxSendPan(12), 50);
    EXPECT_EQ(mPeer->Count(0x1121 + 12), 1);
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kPan), 0);
    // The engine's send level to the selected aux moves the fader; one to another aux does not.
    Post(mGroup, 0x1103 + 12, Word(FaderLaw::GainOfPosition(90)));
    EXPECT_EQ(mPosition->GetFaderGain(), FaderLaw::GainOfPosition(90));
    Post(mGroup, 0x1103 + 8, Word(FaderLaw::GainOfPosition(60)));
    EXPECT_EQ(mPosition->GetFaderGain(), FaderLaw::GainOfPosition(90));

    // A mono aux: the pan rotary does nothing; a mono group: it is the group's main pan.
    Select(STRIP_MONO_AUX, 0, 10);
    mPeer->Clear();
    Post(Bank(), cBankSwitcher::kPanRotaryValue + 7, Word(10));
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kPan), 0);
    EXPECT_EQ(mPeer->Count(0x1121 + 8), 0);
    Select(STRIP_MONO_GROUP, 0, 0);
    EXPECT_TRUE(mGroup->PanRotaryControlsMainPan());
    Post(Bank(), cBankSwitcher::kPanRotaryValue + 7, Word(10));
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kPan), 1);
    EXPECT_EQ(mGroup->GetPan(), 10);
    // Sends on rotaries for the selected aux keep the own level on the fader.
    Post(mManager->GetSendOnRotariesManager(), 0x101E, {1});
    Select(STRIP_STEREO_AUX, 0, 16);
    EXPECT_EQ(mPosition->GetFaderGain(), 0x8000);
}

// Assign presses: an input or FX return selected toggles its assignment to the group; the own group selected
// assigns every input and FX return, the next press unassigns them (only changes are published); a main
// selected toggles the main assign, in L R + M the mono main's with the mono main selected. Permission 27
// guards them; an FX send selected shows the own level and does nothing.
TEST_F(StripGroupChannelTest, AssignPressesFollowTheSelectedMix)
{
    Select(STRIP_INPUT, 9, 9);
    Deny(PERMISSION_CHANNEL_ROUTING);
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetInputAssign(9), 0);
    Deny(-1);
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetInputAssign(9), 1);
    EXPECT_TRUE(mPosition->GetAssignIndicator());
    Post(mGroup, 0x1087 + 9, {0});
    EXPECT_FALSE(mPosition->GetAssignIndicator());
    Select(STRIP_FX_RETURN, 2, 4);
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetFXReturnAssign(4), 1);

    Post(mGroup, 0x1087 + 3, {1});
    Listen({0x1087 + 3, 0x1087 + 4, 0x10B7 + 4, 0x10B7 + 5});
    Select(STRIP_STEREO_GROUP, 0, 4);
    mGroup->ToggleMixAssign(mPosition);
    Drain();
    for (UBYTE ch = 0; ch < 48; ++ch)
    {
        EXPECT_EQ(mGroup->GetInputAssign(ch), 1) << int(ch);
    }
    for (UBYTE r = 0; r < 16; ++r)
    {
        EXPECT_EQ(mGroup->GetFXReturnAssign(r), 1) << int(r);
    }
    EXPECT_EQ(mPeer->Count(0x1087 + 3), 0) << "already assigned";
    EXPECT_EQ(mPeer->Count(0x1087 + 4), 1);
    EXPECT_EQ(mPeer->Count(0x10B7 + 4), 0);
    EXPECT_EQ(mPeer->Count(0x10B7 + 5), 1);
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetInputAssign(3), 0);
    EXPECT_EQ(mGroup->GetFXReturnAssign(15), 0);

    // Mains: the stereo main toggles the main assign; the mono main in L R + M the mono main assign.
    Select(STRIP_STEREO_MAIN, 0, 0);
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetMainAssign(), 1);
    EXPECT_EQ(mGroup->GetMonoMainAssign(), 0);
    EXPECT_TRUE(mPosition->GetAssignIndicator());
    Select(STRIP_MONO_MAIN, 2, 0);
    EXPECT_FALSE(mPosition->GetAssignIndicator());
    mGroup->ToggleMixAssign(mPosition);
    EXPECT_EQ(mGroup->GetMonoMainAssign(), 1);
    EXPECT_TRUE(mPosition->GetAssignIndicator());
    Post(mGroup, cChannelStripControl::kMonoMainAssign, {0});
    EXPECT_FALSE(mPosition->GetAssignIndicator());

    // An FX send selected: own level, indicators off, presses change nothing.
    Post(mGroup, cChannelStripControl::kLevel, Word(0x8000));
    Select(STRIP_MONO_FX_SEND, 0, 8);
    EXPECT_EQ(mPosition->GetFaderGain(), 0x8000);
    EXPECT_FALSE(mPosition->GetAssignIndicator());
    EXPECT_FALSE(mGroup->PanRotaryControlsMainPan());
    mPeer->Clear();
    mGroup->ToggleMixAssign(mPosition);
    mGroup->TogglePre();
    Drain();
    EXPECT_TRUE(mPeer->Messages().empty());
}

// Pre/post with an aux selected toggles the group's send pre to it (permission 27); with anything else it
// does nothing.
TEST_F(StripGroupChannelTest, PrePostTogglesTheSendPreToTheSelectedAux)
{
    Select(STRIP_MONO_AUX, 1, 11);
    mGroup->TogglePre();
    EXPECT_EQ(mGroup->GetAuxSendPre(9), 1);
    EXPECT_TRUE(mPosition->GetPreIndicator());
    Deny(PERMISSION_CHANNEL_ROUTING);
    mGroup->TogglePre();
    EXPECT_EQ(mGroup->GetAuxSendPre(9), 1);
    Deny(-1);
    Select(STRIP_INPUT, 0, 0);
    mGroup->TogglePre();
    EXPECT_EQ(mGroup->GetAuxSendPre(9), 1);
    EXPECT_FALSE(mPosition->GetPreIndicator());
}

namespace
{
class StripGroupChannelEngineTest : public cMixStripEngineFixture,
                                    public testing::WithParamInterface<sMixerConfigurationSettings (*)()>
{
};
} // namespace

// Every group of the configuration is linked to its mix in the engine: its master, main assigns, the inputs'
// and FX returns' assignments to its bus, its sends to every aux, its name, colour and channel safe.
TEST_P(StripGroupChannelEngineTest, EveryGroupIsLinkedToItsMixInTheEngine)
{
    Start(GetParam()());
    cInputMixer* inputs = Core()->GetInputMixer();
    cMixMixer* mixes = Core()->GetMixMixer();
    cFXMixer* firstReturns = Core()->GetFXReturnMixerDriver(0)->GetFXMixer();
    cSceneSafeManager* safes = Core()->GetSceneSafeManager();
    const UWORD safesHandle = GetRegistryRouter()->FindObject("Scene safe manager")->GetHandle();
    int strips = 0;
    for (eChannelStripType type : {STRIP_MONO_GROUP, STRIP_STEREO_GROUP})
    {
        const bool stereo = type == STRIP_STEREO_GROUP;
        for (UBYTE n = 0; n < mMixer.GetNumberOfChannels(type); ++n, ++strips)
        {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " number " << int(n));
            cStripGroupChannel* strip = Strip<cStripGroupChannel>(type, n);
            ASSERT_NE(strip, nullptr);
            const UBYTE b = mMixer.GetBusNumberForMix(type, n);
            ASSERT_EQ(b, mMixer.GetNumberOfMixChannel(type, n));
            EXPECT_EQ(strip->GetBusIndex(), b);
            const UWORD v = static_cast<UWORD>(0x7000 + 0x100 * n + type);
            mixes->SetMixFaderLevelAndInform(b, v);
            mixes->SetMixMainAssignAndInform(b, true);
            mixes->SetMixDCAAssignAndInform(7, b, true);
            Drain();
            EXPECT_EQ(strip->GetLevel(), v);
            EXPECT_EQ(strip->GetMainAssign(), 1);
            EXPECT_EQ(strip->GetDCAAssign(7), 1);
            strip->SetMonoMainAssign(1);
            strip->SetInputAssign(1, 9);
            strip->SetFXReturnAssign(1, 2);
            Drain();
            EXPECT_EQ(mixes->GetMixChannel(b).mMonoAssign, 1);
            EXPECT_EQ(inputs->GetChannel(9).mBussAssign[b], 1);
            EXPECT_EQ(firstReturns->GetChannel(2).mBussAssign[b], 1) << "FX return 2's first channel";

            // The sends to every aux (mono auxes, then the first channel of each stereo aux).
            const int firstAux = mMixer.mMonoGroups + 2 * mMixer.mStereoGroups;
            const int auxChannels = mMixer.mMonoAuxes + 2 * mMixer.mStereoAuxes;
            for (int m = firstAux; m < firstAux + auxChannels; ++m)
            {
                const bool linked = m < firstAux + mMixer.mMonoAuxes || (m - firstAux - mMixer.mMonoAuxes) % 2 == 0;
                mixes->SetAuxSendLevelAndInform(b, static_cast<UBYTE>(m), static_cast<UWORD>(v + m));
                Drain();
                EXPECT_EQ(strip->GetAuxSendLevel(static_cast<UBYTE>(m)), linked ? v + m : 0) << m;
            }
            if (auxChannels > 0)
            {
                mSurface->GetBankSwitcherManager()->SetMixSelection(
                    mMixer.mMonoAuxes > 0 ? STRIP_MONO_AUX : STRIP_STEREO_AUX, 0,
                    mMixer.GetBusNumberForMix(mMixer.mMonoAuxes > 0 ? STRIP_MONO_AUX : STRIP_STEREO_AUX, 0));
                const UBYTE on = strip->GetAuxSendOn(static_cast<UBYTE>(firstAux));
                EXPECT_EQ(mixes->GetMixChannel(b).mAuxSendOn[firstAux], on);
                strip->ToggleMixAssign(nullptr);
                strip->TogglePre();
                Drain();
                EXPECT_EQ(mixes->GetMixChannel(b).mAuxSendOn[firstAux], on ? 0 : 1);
                EXPECT_EQ(mixes->GetMixChannel(b).mAuxSendPre[firstAux], 1);
                mSurface->GetBankSwitcherManager()->SetMixSelection(STRIP_NONE, 0, 0);
            }

            cNameColourManager* manager = dynamic_cast<cNameColourManager*>(GetRegistryRouter()->FindObject(
                stereo ? "Stereo Group Channel Name Colour Manager" : "Mono Group Channel Name Colour Manager"));
            ASSERT_NE(manager, nullptr);
            EXPECT_STREQ(strip->GetDisplayName(), manager->GetName(n));
            manager->SetColour(n, static_cast<UBYTE>(1 + (n + type) % 7));
            Drain();
            EXPECT_EQ(strip->GetColour(), 1 + (n + type) % 7);
            mPeer->Send(safesHandle, static_cast<UWORD>(0x1000 + SceneSafeLayout::AllParameter(SAFE_MIX, b)), {1});
            Drain();
            EXPECT_EQ(strip->GetChannelSafe(), 1);
            strip->SafeSwitchChanged(0, nullptr);
            Drain();
            EXPECT_FALSE(safes->GetFlag(SAFE_MIX, b, 0));
        }
    }
    EXPECT_EQ(strips, mMixer.mMonoGroups + mMixer.mStereoGroups);
}

INSTANTIATE_TEST_SUITE_P(TwoConfigurations, StripGroupChannelEngineTest,
                         testing::Values(&cMixStripEngineFixture::MostlyMono, &cMixStripEngineFixture::MostlyStereo));

namespace
{
class StripGroupChannelBoardTest : public cMixStripEngineFixture
{
};
} // namespace

// On the board: the stereo group's fader (the last position of the right bank's second layer, strip 20)
// moves the group's master in the engine, and with an aux selected the group's send to it; its meter shows
// the larger of its two sides.
TEST_F(StripGroupChannelBoardTest, AGroupFaderMovesTheEngineAndItsMeterFollowsTheMeters)
{
    Start(MostlyMono());
    cBankSwitcher* right = mSurface->GetBankSwitcherManager()->GetBankSwitcher(BANK_RIGHT);
    right->SetLayer(1);
    Service(3);
    cStripGroupChannel* group = Strip<cStripGroupChannel>(STRIP_STEREO_GROUP, 0);
    ASSERT_EQ(right->GetListener(7)->GetStrip(), group);
    const UBYTE b = group->GetBusIndex();
    mMotorBoard.MoveFader(19, 196);
    Service(3);
    EXPECT_EQ(Core()->GetMixMixer()->GetMixChannel(b).mFader.mTarget, UWORDToSWORD(0x8000));

    // Mono aux 2: bus index 11, mix number 9.
    mSurface->GetBankSwitcherManager()->SetMixSelection(STRIP_MONO_AUX, 1, 11);
    Service(3);
    mMotorBoard.MoveFader(19, 124);
    Service(3);
    EXPECT_EQ(Core()->GetMixMixer()->GetMixChannel(b).mAuxSendLevel[9].mTarget,
              UWORDToSWORD(FaderLaw::GainOfPosition(124)));
    Core()->GetMixMixer()->SetAuxSendLevelAndInform(b, 9, FaderLaw::GainOfPosition(170));
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(19), 170);

    EXPECT_EQ(StripMeterLEDs(20), 0);
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x1295 + b), 0xA000);
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x1296 + b), 0);
    Service(10);
    EXPECT_EQ(StripMeterLEDs(20), 4);
    mMeteringRepeater->InformByte(static_cast<UWORD>(0x142F + b), 1);
    Drain();
    EXPECT_EQ(group->GetPeak(), 1);
}

// The mix-assignment copy/paste/reset side reaches a group's assignments and an aux's sends through the
// surface's strip table; setters publish on the strips' parameters, an on or an assignment only when it changes.
TEST_F(StripGroupChannelTest, TheCopyPasteResetSideReadsAndWritesAssignmentsAndSends)
{
    cSurfaceMixAssignmentStrips strips(mManager.get());
    const sChannelStripKey group{STRIP_STEREO_GROUP, 0};
    const sChannelStripKey aux{STRIP_MONO_AUX, 2};
    auto* auxStrip = Strip<cStripAuxChannel>(STRIP_MONO_AUX, 2);
    Listen({0x1087 + 12});
    mPeer->ListenTo(*auxStrip, 0x1087 + 12);
    mPeer->ListenTo(*auxStrip, 0x10E7 + 12);
    mPeer->ListenTo(*auxStrip, 0x11C3 + 4);
    Drain();
    mPeer->Clear();
    strips.SetValue(group, MIX_VALUE_INPUT_ASSIGN, 12, 1);
    strips.SetValue(group, MIX_VALUE_INPUT_ASSIGN, 12, 1);
    strips.SetValue(group, MIX_VALUE_FX_RETURN_ASSIGN, 6, 1);
    strips.SetValue(aux, MIX_VALUE_INPUT_SEND_ON, 12, 1);
    strips.SetValue(aux, MIX_VALUE_INPUT_SEND_ON, 12, 1);
    strips.SetValue(aux, MIX_VALUE_INPUT_SEND_LEVEL, 12, 0x7000);
    strips.SetValue(aux, MIX_VALUE_INPUT_SEND_LEVEL, 12, 0x7000);
    strips.SetValue(aux, MIX_VALUE_GROUP_SEND_LEVEL, 4, 0x6000);
    strips.SetValue(aux, MIX_VALUE_FX_RETURN_SEND_PAN, 2, 40);
    Drain();
    EXPECT_EQ(strips.GetValue(group, MIX_VALUE_INPUT_ASSIGN, 12), 1);
    EXPECT_EQ(strips.GetValue(group, MIX_VALUE_FX_RETURN_ASSIGN, 6), 1);
    EXPECT_EQ(strips.GetValue(group, MIX_VALUE_INPUT_SEND_ON, 12), 0) << "not a group's value";
    EXPECT_EQ(strips.GetValue(aux, MIX_VALUE_INPUT_SEND_ON, 12), 1);
    EXPECT_EQ(strips.GetValue(aux, MIX_VALUE_INPUT_SEND_LEVEL, 12), 0x7000);
    EXPECT_EQ(strips.GetValue(aux, MIX_VALUE_GROUP_SEND_LEVEL, 4), 0x6000);
    EXPECT_EQ(strips.GetValue(aux, MIX_VALUE_FX_RETURN_SEND_PAN, 2), 40);
    EXPECT_EQ(strips.GetValue(aux, MIX_VALUE_INPUT_ASSIGN, 12), 0) << "not an aux's value";
    // Two sends on the same parameter 0x1087 + 12 (the group's assignment and the aux's send on), each once;
    // the level each time.
    EXPECT_EQ(mPeer->Count(0x1087 + 12), 2);
    EXPECT_EQ(mPeer->Count(0x10E7 + 12), 2);
    EXPECT_EQ(mPeer->Count(0x11C3 + 4), 1);
}
