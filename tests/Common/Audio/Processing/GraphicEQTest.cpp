/*
 * Checks the graphic EQ together with the intermediate that drives it. User gains go to the
 * intermediate, which corrects neighbouring bands for each other's overlap and sends the result to
 * one EQ or to a stereo pair; the EQ designs the filters and passes them to the DSP through a
 * mailbox. That work is spread over ticks, so most tests tick before they look. Expected gains and
 * coefficients come from the reference formulas in GEQFormula.
 */
#include "Common/Audio/Processing/GraphicEqIntermediate.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/GEQFormula.h"
#include "kit/LogCapture.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kDSP = 7;
constexpr ULONG kSlot = 1;
constexpr const char* kLeft = "Graphic EQ, Stereo Group Channel 01 Left";
constexpr const char* kRight = "Graphic EQ, Stereo Group Channel 01 Right";
constexpr const char* kIntermediate = "Graphic EQ, Mix Channel 06 - Intermediate";

using namespace GEQFormula;

class GraphicEQTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        Create();
    }
    void TearDown() override
    {
        // The intermediate goes before the EQs it is linked to, and the base class last.
        mIntermediate.reset();
        mRight.reset();
        mLeft.reset();
        cProcessingFixture::TearDown();
    }
    void Create()
    {
        // Only the left EQ is built here, so a test can look at it without an intermediate sending
        // gains to it.
        mLeft = std::make_unique<cGraphicEqDriver>(kLeft, kBands, DSP(kDSP), Mailbox(), Base(), InPair(),
                                                   mSRAM.get());
        Drain();
    }
    void CreateChain(bool stereo = false)
    {
        if (stereo)
        {
            // The right EQ takes the next slot: 140 words (28 bands of 5 coefficients) and one
            // in/out pair further on.
            mRight = std::make_unique<cGraphicEqDriver>(kRight, kBands, DSP(kDSP), Mailbox(), Base() + 140,
                                                        InPair() + 2, mSRAM.get());
        }
        mIntermediate = std::make_unique<cGraphicEqIntermediate>(kIntermediate, kBands, kLeft,
                                                                 stereo ? kRight : nullptr);
        LinkAll();
        // The link-time recall designs the rest of the bands over the next ticks.
        for (int i = 0; i < 6; ++i)
        {
            Tick();
        }
    }
    cGraphicEq& EQ() { return *mLeft->GetGraphicEq(); }
    static ULONG Mailbox() { return Equate(206); }
    static ULONG Base() { return Equate(184) + 140 * kSlot; }
    static ULONG InPair() { return Equate(136) + 2 * kSlot; }
    tWords MailboxWords()
    {
        tWords words;
        for (size_t i = 0; i < 5; ++i)
        {
            // The mailbox starts with the target address, and the five coefficients follow in
            // reverse: coefficient 0 is at offset 5, coefficient 4 at offset 1.
            words[i] = X(kDSP, Mailbox() + 5 - i);
        }
        return words;
    }
    static tWords Stored(const sGEQBand& band)
    {
        tWords words;
        for (size_t i = 0; i < 5; ++i)
        {
            // Cuts the stored value to the 24 bits of a DSP word, so that negative coefficients
            // compare equal.
            words[i] = static_cast<ULONG>(band.mCoefficients[i]) & 0xFFFFFF;
        }
        return words;
    }
    UWORD UserGainMethod(int band) const { return static_cast<UWORD>(0x1007 + band); }
    UWORD ParameterBand(int band) const { return static_cast<UWORD>(cGraphicEq::M_FIRST_BAND + band); }

    std::unique_ptr<cGraphicEqDriver> mLeft;
    std::unique_ptr<cGraphicEqDriver> mRight;
    std::unique_ptr<cGraphicEqIntermediate> mIntermediate;
};
} // namespace

TEST_F(GraphicEQTest, DefaultsAreFlatAndOut)
{
    const tWords flat = {0x100000, 0xE9AED0, 0x06827D, 0x165130, 0xF97D83};
    EXPECT_EQ(MailboxWords(), flat);
    // The mailbox shows just the last band written, here band 27 at 5 * 27 = 135 words from the
    // base.
    EXPECT_EQ(X(kDSP, Mailbox()), Base() + 5 * 27);
    EXPECT_EQ(Y(kDSP, InPair()), 0u);
    EXPECT_EQ(Y(kDSP, InPair() + 1), 0x7FFFFFu);
    // 17 bytes per band plus three: the version in front, and the in flag and the type at the end.
    EXPECT_EQ(Status(EQ()).GetLength(), 17 * kBands + 3);
    Send(EQ(), cGraphicEq::M_IN, {1});
    EXPECT_EQ(Y(kDSP, InPair()), 0x7FFFFFu);
    EXPECT_EQ(Y(kDSP, InPair() + 1), 0u);
}

TEST_F(GraphicEQTest, OneBoostedBandCorrectsOnlyItsNeighbours)
{
    CreateChain();
    SendGain(*mIntermediate, UserGainMethod(10), 12 * 256);
    Tick();

    std::vector<float> user(kBands, 0.0f);
    user[10] = 12.0f;
    const std::vector<float> expected = ReferenceType0(user);
    for (int band = 0; band < kBands; ++band)
    {
        EXPECT_EQ(mIntermediate->GetCorrectedGain(static_cast<UBYTE>(band)), expected[static_cast<size_t>(band)])
            << "band " << band;
    }
    EXPECT_EQ(mIntermediate->GetCorrectedGain(10), 12.0f);
    // Neighbours are cut to make up for the boost that spills over from band 10, and the nearest
    // are cut more than those two bands away. Beyond three bands the correction must be exactly 0.
    EXPECT_LT(mIntermediate->GetCorrectedGain(9), mIntermediate->GetCorrectedGain(8));
    EXPECT_LT(mIntermediate->GetCorrectedGain(11), 0.0f);
    for (int band = 0; band < kBands; ++band)
    {
        if (band < 7 || band > 13)
        {
            EXPECT_EQ(mIntermediate->GetCorrectedGain(static_cast<UBYTE>(band)), 0.0f) << "band " << band;
        }
    }
    // The boosted band reached the DSP with its corrected gain, and so did a neighbour.
    EXPECT_EQ(Stored(EQ().GetBand(10)), ReferenceBell(10, 12.0, 0));
    EXPECT_EQ(EQ().GetBand(10).mGain, Wire(12 * 256));
    EXPECT_EQ(Stored(EQ().GetBand(9)), ReferenceBell(9, expected[9], 0));
    // The stored gain stays at the user's 0 dB (0x8000); only the coefficients use the corrected
    // gain. Mixing them up would show the correction to the user as a setting.
    EXPECT_EQ(EQ().GetBand(9).mGain, 0x8000);
}

// Another unit may send any gain the wire form carries: the correction of neighbour bands at the extremes
// of that range (+127.99 and -128 dB, side by side or all alike) keeps every corrected gain a number inside
// that range, for every type.
TEST_F(GraphicEQTest, ExtremeUserGainsKeepTheCorrectedGainsInsideTheWireRange)
{
    CreateChain();
    const std::vector<std::vector<GAIN>> patterns = {{32767, -32768}, {32767}, {-32768}, {32767, 32767, -32768}};
    for (const UBYTE type : {0, 1, 2, 3})
    {
        Send(*mIntermediate, cGraphicEqIntermediate::M_TYPE, {type});
        for (const std::vector<GAIN>& pattern : patterns)
        {
            for (int band = 0; band < kBands; ++band)
            {
                // The pattern repeats over all the bands: with two entries, even bands get +127.99
                // dB and odd ones -128 dB.
                SendGain(*mIntermediate, UserGainMethod(band), pattern[static_cast<size_t>(band) % pattern.size()]);
            }
            Tick();
            for (int band = 0; band < kBands; ++band)
            {
                const float corrected = mIntermediate->GetCorrectedGain(static_cast<UBYTE>(band));
                EXPECT_TRUE(std::isfinite(corrected)) << "type " << int(type) << " band " << band;
                EXPECT_GE(corrected, -128.0f) << "type " << int(type) << " band " << band;
                EXPECT_LE(corrected, 32767.0f / 256.0f) << "type " << int(type) << " band " << band;
            }
        }
    }
}

// Eight changed bands and their corrected neighbours make more work than one tick may do. The rest
// must wait for later ticks without getting lost, and the change notice comes once for the whole
// batch, not once per tick.
TEST_F(GraphicEQTest, AtMostFiveBandDesignsPerTick)
{
    CreateChain();
    ListenToAll(EQ(), ParameterBand(0), kBands);
    Listen(*mIntermediate, cGraphicEqIntermediate::M_CHANGE_NOTICE);
    for (int band : {0, 4, 8, 12, 16, 20, 24, 27})
    {
        SendGain(*mIntermediate, UserGainMethod(band), 6 * 256);
    }
    int total = 0;
    int notices = 0;
    for (int tick = 0; tick < 10; ++tick)
    {
        // Cleared before each tick, so the count below is for that tick alone.
        mScreen->Clear();
        Tick();
        int designed = 0;
        for (int band = 0; band < kBands; ++band)
        {
            designed += mScreen->Count(ParameterBand(band));
        }
        EXPECT_LE(designed, 5) << "tick " << tick;
        total += designed;
        notices += mScreen->Count(cGraphicEqIntermediate::M_CHANGE_NOTICE);
    }
    EXPECT_GT(total, 10);
    EXPECT_EQ(notices, 1);
    // The last band in the queue must end up with its final corrected gain, even though it waited.
    EXPECT_EQ(Stored(EQ().GetBand(27)),
              ReferenceBell(27, mIntermediate->GetCorrectedGain(27), 0));
}

TEST_F(GraphicEQTest, TypeThreeTreatsBoostsAndCutsDifferently)
{
    CreateChain();
    Send(*mIntermediate, cGraphicEqIntermediate::M_TYPE, {3});
    SendGain(*mIntermediate, UserGainMethod(5), 6 * 256);
    SendGain(*mIntermediate, UserGainMethod(20), -6 * 256);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(EQ().GetType(), 3);
    // Type 3 picks the bell by the sign of the gain: bell 2 for the boost on band 5, bell 0 for
    // the cut on band 20.
    EXPECT_EQ(Stored(EQ().GetBand(5)), ReferenceBell(5, mIntermediate->GetCorrectedGain(5), 2));
    EXPECT_EQ(Stored(EQ().GetBand(20)), ReferenceBell(20, mIntermediate->GetCorrectedGain(20), 0));
    // A boost (proportional bell) pulls its neighbours down further than a cut (constant-Q bell) lifts them.
    EXPECT_LT(std::fabs(mIntermediate->GetCorrectedGain(21)), std::fabs(mIntermediate->GetCorrectedGain(6)));
}

TEST_F(GraphicEQTest, FlattenSendsZeroForEveryBandAndBothHalvesFollow)
{
    CreateChain(true);
    SendGain(*mIntermediate, UserGainMethod(3), 6 * 256);
    for (int i = 0; i < 3; ++i)
    {
        Tick();
    }
    EXPECT_EQ(mRight->GetGraphicEq()->GetBand(3).mGain, Wire(6 * 256));
    ListenToAll(*mIntermediate, UserGainMethod(0), kBands);
    Send(*mIntermediate, cGraphicEqIntermediate::M_FLATTEN, {1});
    int zeros = 0;
    for (int band = 0; band < kBands; ++band)
    {
        const std::vector<UWORD> gains = ReceivedWords(UserGainMethod(band));
        // Counts a band only if it sent exactly one message and that message was 0 dB, so a
        // repeated or missing one fails the test.
        zeros += gains.size() == 1 && gains[0] == 0x8000 ? 1 : 0;
    }
    EXPECT_EQ(zeros, kBands);
    for (cGraphicEqDriver* driver : {mLeft.get(), mRight.get()})
    {
        // There is no tick between the flatten and this check: the bands of both EQs are flat at
        // once, and don't wait for the five per tick.
        EXPECT_EQ(driver->GetGraphicEq()->GetBand(3).mGain, 0x8000);
        EXPECT_EQ(Stored(driver->GetGraphicEq()->GetBand(3)), ReferenceBell(3, 0.0, 0));
    }
    EXPECT_EQ(MailboxWords(), ReferenceBell(27, 0.0, 0));

    // Flatten again, with every gain already at 0 dB: still a 0 dB for every band.
    mScreen->Clear();
    Send(*mIntermediate, cGraphicEqIntermediate::M_FLATTEN, {1});
    EXPECT_EQ(mScreen->Messages().size(), static_cast<size_t>(kBands));
}

TEST_F(GraphicEQTest, StatusVersionsAndReadOnlyBandMessages)
{
    cLogCapture log;
    Send(EQ(), cGraphicEq::M_TYPE, {2});
    std::vector<UBYTE> status = Bytes(Status(EQ()));
    status[0] = 3;
    Send(EQ(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Version number mismatch"), 1);

    // Version 1 has no type byte: the type becomes 0.
    status.pop_back();
    status[0] = 1;
    status[1] = 0x86; // band 0 gain +6 dB
    Listen(EQ(), cGraphicEq::M_ALL_BANDS);
    Send(EQ(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(EQ().GetType(), 0);
    EXPECT_EQ(EQ().GetBand(0).mGain, 0x8600);
    EXPECT_EQ(mScreen->Count(cGraphicEq::M_ALL_BANDS), 1);

    CreateChain();
    // The intermediate's methods run in blocks of kBands from 0x1007. The first block holds the
    // user gains; the second one can't be read.
    Listen(*mIntermediate, static_cast<UWORD>(0x1007 + kBands + 4), true);
    EXPECT_TRUE(log.Contains("cannot be read"));
    Listen(*mIntermediate, static_cast<UWORD>(0x1007 + 3 * kBands + 15), true);
    // Frequencies are sent as 4608 steps per octave above 4 Hz: band 15 at 1000 Hz gives log2(250)
    // * 4608, cut to 36706.
    const UWORD code = static_cast<UWORD>(std::trunc(std::log2(1000.0 / 4.0) * 4608.0));
    EXPECT_EQ(ReceivedWords(static_cast<UWORD>(0x1007 + 3 * kBands + 15)), std::vector<UWORD>{code});
}

TEST_F(GraphicEQTest, SettingsAndSceneSafeSurviveARestart)
{
    CreateChain();
    SendGain(*mIntermediate, UserGainMethod(14), -9 * 256);
    Send(*mIntermediate, cGraphicEqIntermediate::M_IN, {1});
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    mLeft->SetSceneSafe(1);
    const std::vector<UBYTE> before = Bytes(Status(EQ()));
    mIntermediate.reset();
    mLeft.reset();
    Drain();
    // Clears the mailbox and the in/out pair, so the words checked below must come from the
    // rebuilt EQ.
    ClearX(kDSP, Mailbox(), 6);
    ClearY(kDSP, InPair(), 2);
    OpenSRAM();
    Create();
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(Bytes(Status(EQ())), before);
    EXPECT_EQ(Y(kDSP, InPair()), 0x7FFFFFu);
    // The mailbox address is that of the last band again, as after the first start.
    EXPECT_EQ(X(kDSP, Mailbox()), Base() + 5 * 27);
    EXPECT_TRUE(EQ().IsSceneSafe());

    // The scene-safe flag kept over the restart keeps a recall away.
    std::vector<UBYTE> flat = before;
    // The second byte from the end is the in flag. If the recall got through, the EQ would switch
    // out.
    flat[flat.size() - 2] = 0;
    Send(EQ(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, flat);
    EXPECT_TRUE(EQ().IsIn());
    mLeft->LoadDefaults();
    EXPECT_FALSE(EQ().IsSceneSafe());
    EXPECT_FALSE(EQ().IsIn());
}
