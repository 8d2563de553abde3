#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/ValueConversions.h"
#include "MixStripModelFixture.h"
#include "MixStripEngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
// Mono groups 4, stereo groups 2, mono FX sends 2, stereo FX send 1, mono auxes 4, stereo aux 1.
sMixerConfigurationSettings Mixer()
{
    return TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR);
}

// The right bank's second layer shows mono auxes 1 to 4 and stereo aux 1 at positions 0 to 4, its third layer
// the mono FX sends at positions 0 and 1.
class StripAuxChannelTest : public cMixStripModelFixture
{
protected:
    void SetUp() override
    {
        cMixStripModelFixture::SetUp();
        Start(Mixer());
    }
    cStripAuxChannel* Aux(eChannelStripType type, UBYTE n) const { return Strip<cStripAuxChannel>(type, n); }
    void Select(eChannelStripType type, UBYTE number)
    {
        cMixStripModelFixture::Select(type, number, Mixer().GetBusNumberForMix(type, number));
    }
    void SelectInput(UBYTE ch) { cMixStripModelFixture::Select(STRIP_INPUT, ch, ch); }
};
} // namespace

// The bus index, mix number and FX number of every kind, from the numbering of the buses and mix channels:
// buses are mono groups, stereo groups, mono FX sends, mono auxes, stereo FX sends, stereo auxes; mix
// channels the groups, the mono auxes, the stereo auxes.
TEST_F(StripAuxChannelTest, NumbersFollowTheMixerConfiguration)
{
    const int mG = 4, sG = 2, mF = 2, sF = 1, mA = 4;
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mN;
        const char* mName;
        int mBus, mMix, mFX;
        bool mStereo;
    };
    const sCase cases[] = {
        {STRIP_MONO_AUX, 0, "Surface Strip, Mix Channel Mono Aux 01", mG + 2 * sG + mF, mG + 2 * sG, -1, false},
        {STRIP_MONO_AUX, 3, "Surface Strip, Mix Channel Mono Aux 04", mG + 2 * sG + mF + 3, mG + 2 * sG + 3, -1, false},
        {STRIP_STEREO_AUX, 0, "Surface Strip, Mix Channel Stereo Aux 01", mG + 2 * sG + mF + mA + 2 * sF,
         mG + 2 * sG + mA, -1, true},
        {STRIP_MONO_FX_SEND, 1, "Surface Strip, FX Send Mono Channel 02", mG + 2 * sG + 1, 1, 1, false},
        {STRIP_STEREO_FX_SEND, 0, "Surface Strip, FX Send Stereo Channel 01", mG + 2 * sG + mF + mA, 0, mF, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cStripAuxChannel* strip = Aux(c.mType, c.mN);
        ASSERT_NE(strip, nullptr);
        EXPECT_STREQ(strip->GetName(), c.mName);
        EXPECT_EQ(strip->GetNumberOfParameters(), 511);
        EXPECT_EQ(strip->GetBusIndex(), c.mBus);
        EXPECT_EQ(strip->GetMixNumber(), c.mMix);
        EXPECT_EQ(strip->GetStripType(), c.mType);
        if (c.mFX >= 0)
        {
            EXPECT_EQ(strip->GetFXChannelNumber(), c.mFX);
        }
    }
    // The figures worked out by hand for this configuration.
    EXPECT_EQ(Aux(STRIP_MONO_AUX, 0)->GetBusIndex(), 10);
    EXPECT_EQ(Aux(STRIP_MONO_AUX, 0)->GetMixNumber(), 8);
    EXPECT_EQ(Aux(STRIP_STEREO_FX_SEND, 0)->GetBusIndex(), 14);
    EXPECT_EQ(Aux(STRIP_STEREO_FX_SEND, 0)->GetFXChannelNumber(), 2);
    EXPECT_EQ(Aux(STRIP_STEREO_AUX, 0)->GetBusIndex(), 16);
    cLogCapture log;
    EXPECT_EQ(Aux(STRIP_MONO_AUX, 1)->GetFXChannelNumber(), 0);
    EXPECT_EQ(log.Count("Aux channels do not have an FX number"), 1);
}

// With an input selected the aux's positions show that input's send into the aux: the fader its send level,
// the assign indicator its on, the pre indicator its pre; a fader move sets the send, not the aux's level.
// With the aux's own mix selected the fader is the aux's level again and the indicators are off.
TEST_F(StripAuxChannelTest, ASelectedSourceShowsItsSendOnTheFaderAndIndicators)
{
    cStripAuxChannel* aux = Aux(STRIP_MONO_AUX, 0);
    cChannelListener* position = Bank()->GetListener(0);
    ASSERT_EQ(position->GetStrip(), aux);
    const UWORD sendLevel = FaderLaw::GainOfPosition(124);
    Post(aux, static_cast<UWORD>(0x10E7 + 5), Word(sendLevel));
    Post(aux, static_cast<UWORD>(0x1087 + 5), {1});
    Post(aux, static_cast<UWORD>(0x10B7 + 5), {1});
    Post(aux, cChannelStripControl::kLevel, Word(0x8000));
    EXPECT_EQ(position->GetFaderGain(), 0x8000);

    SelectInput(5);
    EXPECT_EQ(position->GetFaderGain(), sendLevel);
    EXPECT_TRUE(position->GetAssignIndicator());
    EXPECT_TRUE(position->GetPreIndicator());
    // Values from the engine for the selected source follow at once; others are kept only.
    Post(aux, static_cast<UWORD>(0x1087 + 5), {0});
    EXPECT_FALSE(position->GetAssignIndicator());
    Post(aux, static_cast<UWORD>(0x1087 + 6), {1});
    EXPECT_FALSE(position->GetAssignIndicator());
    EXPECT_EQ(aux->GetInputSendOn(6), 1);

    // A fader move at the position sets the send level (published on its parameter), not the level.
    mPeer->ListenTo(*aux, static_cast<UWORD>(0x10E7 + 5));
    mPeer->ListenTo(*aux, cChannelStripControl::kLevel);
    Drain();
    mPeer->Clear();
    Post(Bank(), cBankSwitcher::kMotorFader + 0, {0, 196});
    EXPECT_EQ(aux->GetInputSendLevel(5), 0x8000);
    ASSERT_EQ(mPeer->Count(static_cast<UWORD>(0x10E7 + 5)), 1);
    EXPECT_EQ(mPeer->WithMethod(static_cast<UWORD>(0x10E7 + 5)).back().GetUWORD(0), 0x8000);
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kLevel), 0);
    EXPECT_EQ(aux->GetLevel(), 0x8000) << "unchanged";

    // The own mix: own level, indicators off; a fader move sets the level.
    Post(aux, cChannelStripControl::kLevel, Word(sendLevel));
    Select(STRIP_MONO_AUX, 0);
    EXPECT_EQ(position->GetFaderGain(), sendLevel);
    EXPECT_FALSE(position->GetAssignIndicator());
    EXPECT_FALSE(position->GetPreIndicator());
    mPeer->Clear();
    Post(Bank(), cBankSwitcher::kMotorFader + 0, {0, 196});
    EXPECT_EQ(mPeer->Count(cChannelStripControl::kLevel), 1);
    EXPECT_EQ(aux->GetInputSendLevel(5), 0x8000);
}

// The FX return and group sources are shown by their entry i: the first channel of the fourth FX return is
// entry 6; a stereo group by its first mix channel. FX sends have no group sources.
TEST_F(StripAuxChannelTest, FXReturnAndGroupSourcesAreShownByTheirEntry)
{
    cStripAuxChannel* aux = Aux(STRIP_MONO_AUX, 0);
    cChannelListener* position = Bank()->GetListener(0);
    Post(aux, static_cast<UWORD>(0x1147 + 6), {1});
    Post(aux, static_cast<UWORD>(0x1187 + 6), {1});
    Post(aux, static_cast<UWORD>(0x11C3 + 6), Word(FaderLaw::GainOfPosition(150)));
    mManager->SetMixSelection(STRIP_FX_RETURN, 3, 6);
    Drain();
    EXPECT_TRUE(position->GetAssignIndicator());
    Post(aux, static_cast<UWORD>(0x1147 + 6), {0});
    EXPECT_FALSE(position->GetAssignIndicator());
    // Stereo group 2 is mix channel 6.
    Select(STRIP_STEREO_GROUP, 1);
    EXPECT_TRUE(position->GetAssignIndicator());
    EXPECT_EQ(position->GetFaderGain(), FaderLaw::GainOfPosition(150));

    // An FX send shows a selected group as no source: its own level and the indicators off, and its
    // presses change nothing; group entries sent to it are ignored, as are entries 20 to 29 of an aux.
    Bank()->SetLayer(2);
    Drain();
    cStripAuxChannel* send = Aux(STRIP_MONO_FX_SEND, 0);
    cChannelListener* fxPosition = Bank()->GetListener(0);
    ASSERT_EQ(fxPosition->GetStrip(), send);
    Post(send, static_cast<UWORD>(0x1187 + 6), {1});
    EXPECT_EQ(send->GetGroupSendOn(6), 0);
    Post(send, cChannelStripControl::kLevel, Word(0x8000));
    Select(STRIP_STEREO_GROUP, 1);
    EXPECT_EQ(fxPosition->GetFaderGain(), 0x8000);
    EXPECT_FALSE(fxPosition->GetAssignIndicator());
    send->ToggleMixAssign(fxPosition);
    send->TogglePre();
    EXPECT_EQ(send->GetGroupSendOn(6), 0);
    EXPECT_EQ(send->GetGroupSendPre(6), 0);
    Post(aux, static_cast<UWORD>(0x1187 + 25), {1});
    EXPECT_EQ(aux->GetGroupSendOn(25), 0);
    cLogCapture log;
    Post(aux, static_cast<UWORD>(0x10E7 + 2), {0x80});
    EXPECT_EQ(aux->GetInputSendLevel(2), cStripAuxChannel::kStartLevel) << "a word needs two bytes";
    // A selected type of 16 or above is no mix: logged by every aux strip, the positions keep what they show.
    mManager->SetMixSelection(STRIP_MIDI_STRIP, 0, 0);
    EXPECT_GE(log.Count("Unknown mCurrentMixChannelType"), 14) << "5 auxes, 3 FX sends, 6 groups, and the others";
    EXPECT_EQ(fxPosition->GetFaderGain(), 0x8000);
}

// Assign and pre/post with a source selected toggle that source's send; with the own mix selected the first
// assign press turns every send off and the next every send on, the first pre press makes every send
// pre-fader; only the values that change are published. Permission 27 guards them all.
TEST_F(StripAuxChannelTest, AssignAndPrePressesToggleOneSourceOrSetEverySource)
{
    cStripAuxChannel* aux = Aux(STRIP_MONO_AUX, 1);
    Post(aux, static_cast<UWORD>(0x1087 + 4), {1});
    Post(aux, static_cast<UWORD>(0x1187 + 2), {1});
    SelectInput(3);
    Deny(PERMISSION_CHANNEL_ROUTING);
    aux->ToggleMixAssign(nullptr);
    aux->TogglePre();
    EXPECT_EQ(aux->GetInputSendOn(3), 0);
    EXPECT_EQ(aux->GetInputSendPre(3), 0);
    Deny(-1);
    aux->ToggleMixAssign(nullptr);
    aux->TogglePre();
    EXPECT_EQ(aux->GetInputSendOn(3), 1);
    EXPECT_EQ(aux->GetInputSendPre(3), 1);

    for (UBYTE ch : {3, 4, 5})
    {
        mPeer->ListenTo(*aux, static_cast<UWORD>(0x1087 + ch));
    }
    mPeer->ListenTo(*aux, static_cast<UWORD>(0x1147 + 1));
    mPeer->ListenTo(*aux, static_cast<UWORD>(0x1187 + 2));
    mPeer->ListenTo(*aux, static_cast<UWORD>(0x1187 + 5));
    Drain();
    mPeer->Clear();
    Select(STRIP_MONO_AUX, 1);
    aux->ToggleMixAssign(nullptr);
    Drain();
    for (UBYTE ch = 0; ch < 48; ++ch)
    {
        EXPECT_EQ(aux->GetInputSendOn(ch), 0) << int(ch);
    }
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1087 + 3)), 1);
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1087 + 4)), 1);
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1087 + 5)), 0) << "already off";
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1187 + 2)), 1);
    aux->ToggleMixAssign(nullptr);
    Drain();
    for (UBYTE ch = 0; ch < 48; ++ch)
    {
        EXPECT_EQ(aux->GetInputSendOn(ch), 1) << int(ch);
    }
    for (UBYTE r = 0; r < 16; ++r)
    {
        EXPECT_EQ(aux->GetFXReturnSendOn(r), 1) << int(r);
    }
    // The groups feeding an aux: the four mono groups and the first channel of each stereo group.
    for (UBYTE g = 0; g < 20; ++g)
    {
        const bool source = g < 4 || g == 4 || g == 6;
        EXPECT_EQ(aux->GetGroupSendOn(g), source ? 1 : 0) << int(g);
    }
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1147 + 1)), 1);
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1187 + 5)), 0) << "the right channel of a stereo group";
    aux->TogglePre();
    for (UBYTE ch = 0; ch < 48; ++ch)
    {
        EXPECT_EQ(aux->GetInputSendPre(ch), 1) << int(ch);
    }
    aux->TogglePre();
    EXPECT_EQ(aux->GetInputSendPre(0), 0);
    // A DCA selected: the assign press needs permission 28 and toggles the membership.
    mManager->SetMixSelection(STRIP_DCA, 2, 2);
    Deny(PERMISSION_ASSIGNMENTS);
    aux->ToggleMixAssign(nullptr);
    EXPECT_EQ(aux->GetDCAAssign(2), 0);
    Deny(-1);
    aux->ToggleMixAssign(nullptr);
    EXPECT_EQ(aux->GetDCAAssign(2), 1);
}

// The pan rotary changes a source's send pan on a stereo aux only; a mono aux ignores it.
TEST_F(StripAuxChannelTest, OnlyAStereoAuxTakesThePanOfASource)
{
    cStripAuxChannel* mono = Aux(STRIP_MONO_AUX, 0);
    cStripAuxChannel* stereo = Aux(STRIP_STEREO_AUX, 0);
    ASSERT_EQ(Bank()->GetListener(4)->GetStrip(), stereo);
    SelectInput(7);
    mPeer->ListenTo(*mono, static_cast<UWORD>(0x1117 + 7));
    mPeer->ListenTo(*stereo, static_cast<UWORD>(0x1117 + 7));
    Drain();
    mPeer->Clear();
    UWORD pan = 0;
    EXPECT_FALSE(mono->GetSendPan(&pan));
    Post(Bank(), cBankSwitcher::kPanRotaryValue + 0, Word(60));
    Post(Bank(), cBankSwitcher::kPanRotaryValue + 4, Word(60));
    EXPECT_EQ(mono->GetInputSendPan(7), 0);
    EXPECT_EQ(stereo->GetInputSendPan(7), 60);
    EXPECT_EQ(mPeer->Count(static_cast<UWORD>(0x1117 + 7)), 1);
    ASSERT_TRUE(stereo->GetSendPan(&pan));
    EXPECT_EQ(pan, 60);
    // The pan from the engine turns the position's pan rotary.
    Post(stereo, static_cast<UWORD>(0x1117 + 7), Word(20));
    EXPECT_EQ(Bank()->GetListener(4)->GetPanRotaryValue(), 20);
}

// With sends on rotaries on for the aux, a position connected while an input is selected shows the aux's own
// level; selecting the input afterwards puts the send level on the fader.
TEST_F(StripAuxChannelTest, SendsOnRotariesKeepTheOwnLevelOnConnectOnly)
{
    cStripAuxChannel* aux = Aux(STRIP_MONO_AUX, 0);
    Post(aux, cChannelStripControl::kLevel, Word(0x8000));
    Post(aux, static_cast<UWORD>(0x10E7 + 2), Word(FaderLaw::GainOfPosition(100)));
    Post(mManager->GetSendOnRotariesManager(), 0x1000, {1});
    SelectInput(2);
    Bank()->SetLayer(0);
    Bank()->SetLayer(1);
    Drain();
    cChannelListener* position = Bank()->GetListener(0);
    EXPECT_EQ(position->GetFaderGain(), 0x8000);
    SelectInput(2);
    EXPECT_EQ(position->GetFaderGain(), FaderLaw::GainOfPosition(100));
}

namespace
{
// The aux and FX-send strips against the whole engine under a mixer configuration.
class StripAuxChannelEngineTest : public cMixStripEngineFixture,
                                  public testing::WithParamInterface<sMixerConfigurationSettings (*)()>
{
};

cNameColourManager* NameColours(const char* name)
{
    return dynamic_cast<cNameColourManager*>(GetRegistryRouter()->FindObject(name));
}
} // namespace

// Every aux and FX send of the configuration is linked to the engine objects that hold its mix: a change made
// in the engine (through the engine's own operations, by channel and bus) reaches the strip, and a change
// made on the strip reaches the engine's state.
TEST_P(StripAuxChannelEngineTest, EveryAuxAndFXSendIsLinkedToItsMixInTheEngine)
{
    Start(GetParam()());
    cInputMixer* inputs = Core()->GetInputMixer();
    cMixMixer* mixes = Core()->GetMixMixer();
    cFXMixer* secondReturns = Core()->GetFXReturnMixerDriver(1)->GetFXMixer();
    cSceneSafeManager* safes = Core()->GetSceneSafeManager();
    const UWORD safesHandle = GetRegistryRouter()->FindObject("Scene safe manager")->GetHandle();
    int strips = 0;
    for (eChannelStripType type : {STRIP_MONO_AUX, STRIP_STEREO_AUX, STRIP_MONO_FX_SEND, STRIP_STEREO_FX_SEND})
    {
        const bool fxSend = type == STRIP_MONO_FX_SEND || type == STRIP_STEREO_FX_SEND;
        const bool stereo = type == STRIP_STEREO_AUX || type == STRIP_STEREO_FX_SEND;
        const UBYTE count = fxSend ? (stereo ? mMixer.mStereoFXSends : mMixer.mMonoFXSends) : mMixer.GetNumberOfChannels(type);
        for (UBYTE n = 0; n < count; ++n, ++strips)
        {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " number " << int(n));
            cStripAuxChannel* strip = Strip<cStripAuxChannel>(type, n);
            ASSERT_NE(strip, nullptr);
            const UBYTE b = mMixer.GetBusNumberForMix(type, n);
            const UWORD v = static_cast<UWORD>(0x7000 + 0x100 * n + type);
            EXPECT_EQ(strip->GetBusIndex(), b);

            // The sends of the inputs and of the FX returns into this bus.
            inputs->SetSendLevelAndInform(9, b, v);
            secondReturns->SetSendLevelAndInform(2, b, static_cast<UWORD>(v + 1));
            Drain();
            EXPECT_EQ(strip->GetInputSendLevel(9), v);
            EXPECT_EQ(strip->GetFXReturnSendLevel(6), v + 1) << "FX return 4's first channel";
            strip->SetInputSendOn(1, 11);
            strip->SetInputSendLevel(static_cast<UWORD>(v + 2), 12);
            strip->SetFXReturnSendOn(1, 4);
            Drain();
            EXPECT_EQ(inputs->GetChannel(11).mSendOn[b], 1);
            EXPECT_EQ(inputs->GetChannel(12).mSendLevel[b].mTarget, UWORDToSWORD(static_cast<UWORD>(v + 2)));
            EXPECT_EQ(secondReturns->GetChannel(0).mSendOn[b], 1);

            const char* names = nullptr;
            UBYTE safeKind = SAFE_MIX;
            UBYTE safeRecord = 0;
            if (fxSend)
            {
                const UBYTE f = strip->GetFXChannelNumber();
                EXPECT_EQ(f, type == STRIP_MONO_FX_SEND ? n : mMixer.mMonoFXSends + n);
                cFXSendMixer* sends = Core()->GetFXSendMixerDriver(f / 2)->GetFXSendMixer();
                sends->SetFaderLevelAndInform(f % 2, v);
                sends->SetDCAAssignAndInform(4, f % 2, true);
                Drain();
                EXPECT_EQ(strip->GetLevel(), v);
                EXPECT_EQ(strip->GetDCAAssign(4), 1);
                strip->MuteSwitchChanged(1, nullptr);
                Drain();
                EXPECT_TRUE(sends->GetMute(f % 2));
                names = stereo ? "Stereo FX Send Channel Name Colour Manager" : "Mono FX Send Channel Name Colour Manager";
                safeKind = SAFE_FX_SEND;
                safeRecord = f;
            }
            else
            {
                const UBYTE m = mMixer.GetNumberOfMixChannel(type, n);
                EXPECT_EQ(strip->GetMixNumber(), m);
                mixes->SetMixFaderLevelAndInform(m, v);
                mixes->SetMixDCAAssignAndInform(4, m, true);
                Drain();
                EXPECT_EQ(strip->GetLevel(), v);
                EXPECT_EQ(strip->GetDCAAssign(4), 1);
                strip->MuteSwitchChanged(1, nullptr);
                Drain();
                EXPECT_EQ(mixes->GetMixChannel(m).mMute, 1);
                // The groups feeding the aux: every mono group and the first channel of each stereo group.
                for (UBYTE g = 0; g < mMixer.mMonoGroups + 2 * mMixer.mStereoGroups; ++g)
                {
                    const bool source = g < mMixer.mMonoGroups || (g - mMixer.mMonoGroups) % 2 == 0;
                    mixes->SetAuxSendLevelAndInform(g, m, static_cast<UWORD>(v + g));
                    Drain();
                    EXPECT_EQ(strip->GetGroupSendLevel(g), source ? v + g : cStripAuxChannel::kStartLevel) << int(g);
                }
                strip->SetGroupSendOn(1, 0);
                Drain();
                EXPECT_EQ(mixes->GetMixChannel(0).mAuxSendOn[m], 1);
                names = stereo ? "Stereo Aux Channel Name Colour Manager" : "Mono Aux Channel Name Colour Manager";
                safeRecord = m;
            }
            // Name and colour from the engine's name and colour manager of the kind.
            cNameColourManager* manager = NameColours(names);
            ASSERT_NE(manager, nullptr);
            EXPECT_STREQ(strip->GetDisplayName(), manager->GetName(n));
            manager->SetColour(n, static_cast<UBYTE>(1 + (n + type) % 7));
            manager->SetName(n, "Mon Lisa");
            Drain();
            EXPECT_EQ(strip->GetColour(), 1 + (n + type) % 7);
            EXPECT_STREQ(strip->GetDisplayName(), "Mon Lisa");
            // The channel safe: the scene safe manager's "all" flag of the record, both ways.
            const auto kind = static_cast<eSafeKind>(safeKind);
            mPeer->Send(safesHandle, static_cast<UWORD>(0x1000 + SceneSafeLayout::AllParameter(kind, safeRecord)), {1});
            Drain();
            EXPECT_EQ(strip->GetChannelSafe(), 1);
            strip->SafeSwitchChanged(0, nullptr);
            Drain();
            EXPECT_FALSE(safes->GetFlag(kind, safeRecord, 0));
        }
    }
    EXPECT_EQ(strips, mMixer.mMonoAuxes + mMixer.mStereoAuxes + mMixer.mMonoFXSends + mMixer.mStereoFXSends);
}

INSTANTIATE_TEST_SUITE_P(TwoConfigurations, StripAuxChannelEngineTest,
                         testing::Values(&cMixStripEngineFixture::MostlyMono, &cMixStripEngineFixture::MostlyStereo));

namespace
{
class StripAuxChannelBoardTest : public cMixStripEngineFixture
{
};
} // namespace

// On the board: an aux's fader moves the aux's master in the engine, and with an input selected that input's
// send into the aux; the engine's send level moves the fader back. The strip meters follow the meters the
// metering repeater plays: a mono aux's, a stereo aux's right side, an FX send's.
TEST_F(StripAuxChannelBoardTest, AnAuxFaderMovesTheEngineAndItsMeterFollowsTheMeters)
{
    // The surface's mirror of the engine's patch bay, as the application installs it.
    SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
    Start(MostlyMono());
    SetSurfaceChannelMapperMaker(nullptr);
    cBankSwitcher* right = mSurface->GetBankSwitcherManager()->GetBankSwitcher(BANK_RIGHT);
    right->SetLayer(1);
    Service(3);
    cStripAuxChannel* aux = Strip<cStripAuxChannel>(STRIP_MONO_AUX, 0);
    ASSERT_EQ(right->GetListener(0)->GetStrip(), aux);
    const UBYTE m = aux->GetMixNumber();
    const UBYTE b = aux->GetBusIndex();
    // The first position of the right bank is surface strip 13, motor fader 12.
    mMotorBoard.MoveFader(12, 196);
    Service(3);
    EXPECT_EQ(Core()->GetMixMixer()->GetMixChannel(m).mFader.mTarget, UWORDToSWORD(0x8000));

    mSurface->GetBankSwitcherManager()->SetMixSelection(STRIP_INPUT, 2, 2);
    Service(3);
    mMotorBoard.MoveFader(12, 124);
    Service(3);
    EXPECT_EQ(Core()->GetInputMixer()->GetChannel(2).mSendLevel[b].mTarget,
              UWORDToSWORD(FaderLaw::GainOfPosition(124)));
    EXPECT_EQ(Core()->GetMixMixer()->GetMixChannel(m).mFader.mTarget, UWORDToSWORD(0x8000)) << "unchanged";
    Core()->GetInputMixer()->SetSendLevelAndInform(2, b, FaderLaw::GainOfPosition(150));
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(12), 150);

    // Meters: quiet at first; a loud meter lights the strip's four LEDs, a quiet one lets them fall.
    EXPECT_EQ(StripMeterLEDs(13), 0);
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x1295 + m), 0);
    Service(10);
    EXPECT_EQ(StripMeterLEDs(13), 4);
    // The display falls by one step a reading, as the repeater sends them.
    for (int reading = 0; reading < 40; ++reading)
    {
        mMeteringRepeater->InformWord(static_cast<UWORD>(0x1295 + m), 0xA000);
        Service();
    }
    EXPECT_EQ(StripMeterLEDs(13), 0);
    mMeteringRepeater->InformByte(static_cast<UWORD>(0x142E + m), 1);
    Drain();
    EXPECT_EQ(aux->GetPeak(), 1);

    // The stereo aux (fifth position, strip 17) shows the larger of its two sides.
    cStripAuxChannel* stereo = Strip<cStripAuxChannel>(STRIP_STEREO_AUX, 0);
    ASSERT_EQ(right->GetListener(4)->GetStrip(), stereo);
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x1295 + stereo->GetMixNumber()), 0xA000);
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x1296 + stereo->GetMixNumber()), 0);
    Service(10);
    EXPECT_EQ(StripMeterLEDs(17), 4);

    // The second mono FX send on the third layer (strip 14): FX number 1 is send 1 of the first pair.
    // Patched in the engine to the 21st stage-box link output, the aux is labelled "M-1" in alternative
    // view mode 2 on the display.
    const cAudioSourceTable& links = Core()->GetChannelMapper()->GetRivloOutputs();
    std::vector<UBYTE> table;
    for (UBYTE i = 0; i < links.GetCount(); ++i)
    {
        const sAudioSource source = links.Get(i);
        table.push_back(static_cast<UBYTE>(i == 20 ? SOURCE_MONO_AUX : source.mSourceType));
        table.push_back(i == 20 ? 0 : source.mSourceNumber);
    }
    mPeer->Send(GetRegistryRouter()->FindObject("Channel Mapper")->GetHandle(), 0x1024, table);
    Service(3);
    EXPECT_STREQ(aux->GetPatchLabel(), "M-1");
    mPeer->Send(mSurface->GetBankSwitcherManager()->GetHandle(), cBankSwitcherManager::kAlternativeViewMode, {2});
    Service(3);
    mSurface->GetBankSwitcherManager()->SetAlternativeView(true);
    Service(3);
    EXPECT_EQ(right->GetListener(0)->GetNameText(), "M-1");
    mSurface->GetBankSwitcherManager()->SetAlternativeView(false);

    // An FX send is shown while its effect unit is in use.
    mPeer->Send(right->GetHandle(), static_cast<UWORD>(cBankSwitcher::kFXSendInUse + 1), {1});
    right->SetLayer(2);
    Service(3);
    ASSERT_EQ(right->GetListener(1)->GetStrip(), Strip<cStripAuxChannel>(STRIP_MONO_FX_SEND, 1));
    mMeteringRepeater->InformWord(static_cast<UWORD>(0x131D + 3 * 1 + 20 * 0), 0);
    Service(10);
    EXPECT_EQ(StripMeterLEDs(14), 4);
}

namespace
{
// A mirror of the patch bay whose two output tables the test fills.
class cFakePatchMirror : public cSurfaceChannelMapper
{
public:
    bool KindHasPreAmpSource(UBYTE, UBYTE) const override { return false; }
    bool KindHasSource(UBYTE, UBYTE) const override { return false; }
    bool GetKindSource(UBYTE, UBYTE, UBYTE&, UBYTE&) const override { return false; }
    void SetPatchEventReceiver(cPatchEventReceiver*) override {}
    bool GetOutputSource(UBYTE table, UBYTE index, UBYTE* type, UBYTE* number) const override
    {
        const auto& outputs = table == kLinkOutputTable ? mLink : mLocal;
        if (table > kLocalOutputTable || index >= outputs.size())
        {
            return false;
        }
        *type = outputs[index].first;
        *number = outputs[index].second;
        return true;
    }
    // Every output starts on the muted source (16).
    std::vector<std::pair<UBYTE, UBYTE>> mLink = std::vector<std::pair<UBYTE, UBYTE>>(64, {16, 0});
    std::vector<std::pair<UBYTE, UBYTE>> mLocal = std::vector<std::pair<UBYTE, UBYTE>>(24, {16, 0});
};
} // namespace

// The patch label a mix strip shows in alternative view mode 2: the first link output its mix feeds (outputs
// 1-12 "S-", 13-20 "E-", 21-60 "M-", 61-64 "e-", numbered within their run), else the first local output
// (1-10 "S-" from 21, 23 and 24 "USB"; 11-22 unlabelled), "/" after it for a stereo mix but never after
// "USB", "NotAs" for a mix patched nowhere; an FX send shows five blanks. A mix's source is its type's source
// type (groups 8 and 9, auxes 10 and 11) with its number, doubled for a stereo mix.
TEST_F(StripAuxChannelTest, PatchLabelsNameTheOutputAMixFeeds)
{
    cFakePatchMirror mirror;
    mirror.mLink[0] = {10, 0};   // mono aux 1
    mirror.mLink[12] = {10, 1};  // mono aux 2
    mirror.mLink[59] = {10, 2};  // mono aux 3
    mirror.mLink[61] = {10, 3};  // mono aux 4
    mirror.mLink[63] = {10, 3};  // a later output of the same aux is not the label
    mirror.mLocal[3] = {11, 0};  // stereo aux 1
    mirror.mLocal[22] = {8, 0};  // mono group 1
    mirror.mLocal[23] = {9, 2};  // stereo group 2
    mirror.mLocal[15] = {8, 1};  // mono group 2, an unlabelled output
    cSurfaceChannels* factory = mManager->GetStripFactory();
    factory->SetPatchMirror(&mirror);
    const struct
    {
        eChannelStripType mType;
        UBYTE mN;
        const char* mLabel;
    } cases[] = {
        {STRIP_MONO_AUX, 0, "S-1"},     {STRIP_MONO_AUX, 1, "E-1"},       {STRIP_MONO_AUX, 2, "M-40"},
        {STRIP_MONO_AUX, 3, "e-2"},     {STRIP_STEREO_AUX, 0, "S-24/"},   {STRIP_MONO_GROUP, 0, "USB"},
        {STRIP_STEREO_GROUP, 1, "USB"}, {STRIP_MONO_GROUP, 1, "NotAs"},   {STRIP_STEREO_GROUP, 0, "NotAs"},
        {STRIP_MONO_FX_SEND, 0, "     "},
    };
    for (const auto& c : cases)
    {
        const auto* strip = dynamic_cast<const cMixStrip*>(factory->GetChannel(c.mType, c.mN));
        ASSERT_NE(strip, nullptr);
        EXPECT_STREQ(strip->GetPatchLabel(), c.mLabel) << int(c.mType) << " " << int(c.mN);
    }
    // The alternative view in mode 2 shows it; a new patching relabels the mixes.
    Post(mManager.get(), cBankSwitcherManager::kAlternativeViewMode, {2});
    mManager->SetAlternativeView(true);
    EXPECT_EQ(Bank()->GetListener(0)->GetNameText(), "S-1");
    mirror.mLink[0] = {16, 0};
    factory->MixSourcesChanged();
    EXPECT_EQ(Bank()->GetListener(0)->GetNameText(), "NotAs");
    factory->SetPatchMirror(nullptr);
    EXPECT_STREQ(Aux(STRIP_MONO_AUX, 1)->GetPatchLabel(), "NotAs");
}
