/*
 * Checks that gain, polarity and mute are folded into one signed DSP word per attenuator, and that
 * output polarity flags are stored and handed to a mapper. Messages change the stored settings and
 * the word follows; a few driver calls write the word without touching the settings. Restart tests
 * destroy the object, reopen the SRAM image and build it again, because the settings must come
 * back from there. Expected words add a fixed offset to the gain before the coefficient is looked
 * up.
 */
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/OutputPolarity.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

#include <string>

namespace
{
constexpr int kDSP = 1;
constexpr ULONG kSlot = 4;

class AttenuatorTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        Create();
    }
    void TearDown() override
    {
        mInput.reset();
        cProcessingFixture::TearDown();
    }
    // Also used to rebuild after a restart, where OpenSRAM must run first so that the new driver
    // gets the reopened image. The drain delivers whatever construction queued.
    void Create()
    {
        mInput = std::make_unique<cDigitalAttenuatorDriver>("Digital Attenuator Input Channel 13", DSP(kDSP), Word(),
                                                            mSRAM.get(), cDigitalAttenuatorDriver::kInputOffset);
        Drain();
    }
    static ULONG Word() { return Equate(124) + kSlot; }
    ULONG W() { return Y(kDSP, Word()); }
    cDigitalAttenuator& Attenuator() { return *mInput->GetAttenuator(); }

    std::unique_ptr<cDigitalAttenuatorDriver> mInput;
};

// Records which outputs the polarity object asked to apply again.
class cRecordingMapper : public cOutputPolarityTarget
{
public:
    void ApplyLocalOutput(UBYTE output) override { mApplied.push_back("local " + std::to_string(output)); }
    void ApplyRivloOutput(UBYTE output) override { mApplied.push_back("rivlo " + std::to_string(output)); }
    void ApplyIOPortOutput(UBYTE output) override { mApplied.push_back("io " + std::to_string(output)); }
    // Keeps the calls in order, so a test can check the sequence as well as the count.
    std::vector<std::string> mApplied;
};
} // namespace

TEST_F(AttenuatorTest, GainAndPolarityBecomeOneSignedWord)
{
    // With the gain at 0 dB the input offset alone remains: -6164, about -24 dB.
    EXPECT_EQ(W(), Coefficient(-3082 - 3082));
    SendGain(Attenuator(), cDigitalAttenuator::P_GAIN, 3072);
    // Any non-zero byte inverts, so 5 works like 1. The word is the negated coefficient of 3072 -
    // 6164 = -3092.
    Send(Attenuator(), cDigitalAttenuator::P_POLARITY, {5});
    EXPECT_EQ(W(), Word24(-gCoeffLookup.GetCoefficient(-3092, false, false)));
    EXPECT_TRUE(Attenuator().IsInverted());

    // Muting writes off; unmuting restores gain and polarity exactly; changes while muted wait.
    Send(Attenuator(), cDigitalAttenuator::P_MUTE, {1});
    EXPECT_EQ(W(), 0u);
    SendGain(Attenuator(), cDigitalAttenuator::P_GAIN, 3072);
    EXPECT_EQ(W(), 0u);
    Send(Attenuator(), cDigitalAttenuator::P_MUTE, {0});
    EXPECT_EQ(W(), Word24(-gCoeffLookup.GetCoefficient(-3092, false, false)));
}

TEST_F(AttenuatorTest, MixChannelOffsetAndOverride)
{
    cDigitalAttenuatorDriver mix("Digital Attenuator, Mono Aux Channel 01 ", DSP(6), Equate(134) + 1, mSRAM.get(),
                                 cDigitalAttenuatorDriver::kMixOffset);
    const ULONG word = Equate(134) + 1;
    // Mix channels carry a further -3082, which makes their offset -9246.
    EXPECT_EQ(Y(6, word), Coefficient(-6164 - 3082));
    SendGain(*mix.GetAttenuator(), cDigitalAttenuator::P_GAIN, -25600);
    EXPECT_EQ(Y(6, word), 0u);
    SendGain(*mix.GetAttenuator(), cDigitalAttenuator::P_GAIN, -23521);
    EXPECT_EQ(Y(6, word), 0u); // at the limit the gain is off
    // The lowest gain that still passes signal: -23520 - 9246 = -32766. One step lower the sum is
    // -32767 and the word is 0.
    SendGain(*mix.GetAttenuator(), cDigitalAttenuator::P_GAIN, -23520);
    EXPECT_EQ(Y(6, word), Coefficient(-23520 - 6164 - 3082));
    EXPECT_NE(Y(6, word), 0u);

    Send(*mix.GetAttenuator(), cDigitalAttenuator::P_POLARITY, {1});
    // WriteGain and WriteUnity bypass the stored settings: the words come out positive although
    // polarity is inverted. WriteStored brings back the stored gain and its sign.
    mix.WriteGain(-10 * 256);
    EXPECT_EQ(Y(6, word), Coefficient(-2560 - 6164 - 3082));
    mix.WriteUnity();
    EXPECT_EQ(Y(6, word), Coefficient(-6164 - 3082));
    mix.WriteStored();
    EXPECT_EQ(Y(6, word), Word24(-gCoeffLookup.GetCoefficient(-23520 - 6164 - 3082, false, false)));
    EXPECT_EQ(mix.GetAttenuator()->GetGain(), -23520);
}

TEST_F(AttenuatorTest, StatusVersionsAndDefaults)
{
    cLogCapture log;
    Send(Attenuator(), cDigitalAttenuator::P_MUTE, {1});
    ListenToAll(Attenuator(), PARAMETER_BASE, 3);

    // Version 1 carries no mute: it unmutes.
    Send(Attenuator(), M_ALL_SET_CURRENT_STORE, {1, 0xFA, 0x00, 0});
    EXPECT_FALSE(Attenuator().IsMuted());
    EXPECT_EQ(W(), Coefficient(-1536 - 6164));
    // All three parameters are announced although the polarity was 0 before and after.
    EXPECT_EQ(ParameterMessages(), 3);

    // The same again changes nothing and sends nothing.
    mScreen->Clear();
    // Version 2 adds the mute as a fifth byte.
    Send(Attenuator(), M_ALL_SET_CURRENT_STORE, {2, 0xFA, 0x00, 0, 0});
    EXPECT_EQ(ParameterMessages(), 0);
    Send(Attenuator(), M_ALL_SET_CURRENT_STORE, {3, 0, 0, 0, 0});
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);

    mScreen->Clear();
    Send(Attenuator(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_EQ(ReceivedWords(cDigitalAttenuator::P_GAIN), std::vector<UWORD>{0x8000});
    EXPECT_EQ(W(), Coefficient(-6164));
}

TEST_F(AttenuatorTest, SettingsAndSceneSafeSurviveARestart)
{
    SendGain(Attenuator(), cDigitalAttenuator::P_GAIN, -6 * 256);
    Send(Attenuator(), cDigitalAttenuator::P_POLARITY, {1});
    mInput->SetSceneSafe(1);
    mInput->SetRecallFilter(1);
    const std::vector<UBYTE> before = Bytes(Status(Attenuator()));
    mInput.reset();
    Drain();
    // Wiping the word shows that the rebuilt driver writes it again from the stored settings.
    ClearY(kDSP, Word(), 1);
    OpenSRAM();
    Create();
    // A restart restores silently: nothing may be queued for listeners.
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(Bytes(Status(Attenuator())), before);
    EXPECT_EQ(W(), Word24(-gCoeffLookup.GetCoefficient(-1536 - 6164, false, false)));
    // Scene safe is kept across the restart, but the recall filter starts cleared.
    EXPECT_TRUE(Attenuator().IsSceneSafe());
    EXPECT_FALSE(Attenuator().IsRecallFiltered());
    // With scene safe on, this store is ignored; otherwise the gain would become 0.
    Send(Attenuator(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {2, 0, 0, 0, 0});
    EXPECT_EQ(Attenuator().GetGain(), -6 * 256);
}

TEST_F(AttenuatorTest, OutputPolarityAppliesThroughTheChannelMapper)
{
    // The polarity object alone in the image, so that a restart finds its regions again.
    mInput.reset();
    Drain();
    OpenSRAM();
    cRecordingMapper mapper;
    auto polarity = std::make_unique<cOutputPolarity>("Output Socket Polarity", mSRAM.get(), &mapper);
    Send(*polarity, cOutputPolarity::M_FIRST_LOCAL + 3, {1});
    Send(*polarity, cOutputPolarity::M_FIRST_RIVLO + 63, {1});
    // Sending 0 to an output that is already 0 still applies it.
    Send(*polarity, cOutputPolarity::M_FIRST_IO_PORT + 0, {0});
    EXPECT_EQ(mapper.mApplied, (std::vector<std::string>{"local 3", "rivlo 63", "io 0"}));
    EXPECT_TRUE(polarity->IsLocalOutputInverted(3));
    EXPECT_TRUE(polarity->IsRivloOutputInverted(63));
    EXPECT_FALSE(polarity->IsIOPortOutputInverted(0));
    const cKivNetMessage status = Status(*polarity);
    // One version byte, 24 local, 64 rivlo and 64 IO port flags make 153. Local 3 is therefore at
    // 1 + 3 = 4 and rivlo 63 at 1 + 24 + 63 = 88.
    ASSERT_EQ(status.GetLength(), 153);
    EXPECT_EQ(status.GetUBYTE(4), 1);
    EXPECT_EQ(status.GetUBYTE(88), 1);

    // The settings survive a restart without anything being applied.
    polarity.reset();
    Drain();
    OpenSRAM();
    mapper.mApplied.clear();
    polarity = std::make_unique<cOutputPolarity>("Output Socket Polarity", mSRAM.get(), &mapper);
    EXPECT_TRUE(polarity->IsRivloOutputInverted(63));
    EXPECT_TRUE(mapper.mApplied.empty());

    // Loading defaults with two inverted outputs sends exactly two messages.
    ListenToAll(*polarity, PARAMETER_BASE, cOutputPolarity::kFlags);
    Send(*polarity, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_EQ(ParameterMessages(), 2);
    // Unlike a single flag message, loading defaults applies just the outputs whose flag changes.
    EXPECT_EQ(mapper.mApplied, (std::vector<std::string>{"local 3", "rivlo 63"}));

    // A status passes on the status byte of each flag that changed; another version is ignored.
    std::vector<UBYTE> bytes(153, 0);
    bytes[0] = 1;
    bytes[1 + 24 + 64 + 10] = 1;
    mScreen->Clear();
    Send(*polarity, M_ALL_SET_CURRENT_STORE, bytes);
    EXPECT_TRUE(polarity->IsIOPortOutputInverted(10));
    EXPECT_EQ(ReceivedBytes(cOutputPolarity::M_FIRST_IO_PORT + 10), std::vector<UBYTE>{1});
    bytes[0] = 2;
    bytes[1] = 1;
    Send(*polarity, M_ALL_SET_CURRENT_STORE, bytes);
    EXPECT_FALSE(polarity->IsLocalOutputInverted(0));
}
