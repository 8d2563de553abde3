/*
 * Tests a parametric EQ of two or four bands together with its intermediate and the attributes
 * object that widens the bands' frequency ranges. The screen sends user values to the
 * intermediate, which passes them to one EQ or a linked pair; the EQ limits them, designs the
 * band's five coefficients and loads them through a mailbox along with the band's address. A load
 * overwrites the one before, so the mailbox shows the last band written, and other bands are read
 * through GetBand() or the status. Further tests cover message versions, recall and what the SRAM
 * image keeps.
 */
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "Common/Audio/Processing/ParametricEqIntermediate.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kDSP = 1;
constexpr ULONG kSlot = 1;
constexpr const char* kEQ = "Parametric EQ, Input Channel 10";
constexpr const char* kRightEQ = "Parametric EQ, Input Channel 11";
constexpr const char* kIntermediate = "Parametric EQ, Input Channel 10 - Intermediate";
constexpr const char* kAttributes = "Input Type PEQ Attributes";
constexpr const char* kSideChain = "SCF Gate, Input Channel 10";

// Methods of the 4-band intermediate.
constexpr UWORD Gain(int band)
{
    // A kind of value takes a run of four methods, one per band, so the offsets here are multiples
    // of four: Gain(1) is 0x1007, Frequency(1) is 0x100B and Type(1) is 0x1013. They hold for a
    // 4-band intermediate only.
    return static_cast<UWORD>(0x1006 + band);
}
constexpr UWORD Frequency(int band)
{
    return static_cast<UWORD>(0x1006 + 4 + band);
}
constexpr UWORD Type(int band)
{
    return static_cast<UWORD>(0x1006 + 12 + band);
}
constexpr UWORD FrequencyRange(int band)
{
    return static_cast<UWORD>(0x1006 + 20 + band);
}

using tWords = std::array<ULONG, 5>; // c0 .. c4 as the board holds them

tWords Words(double c0, double c1, double c2, double c3, double c4)
{
    return {CoefficientWord(c0), CoefficientWord(c1), CoefficientWord(c2), CoefficientWord(c3), CoefficientWord(c4)};
}
// Callers pass the high part of the width code as the index: the default 2688 / 256 is 10.5,
// truncated to 10.
tWords TableBell(double dB, UWORD code, int index, double scale)
{
    double c[5];
    CalculateProportionalQBellTableCoeffs(dB, CodeHertz(code), index, scale, c[0], c[1], c[2], c[3], c[4]);
    return Words(c[0], c[1], c[2], c[3], c[4]);
}
// Negative words are written sign-extended in the tests; the mask turns 0xFFF39A85 into the
// 0xF39A85 that the board holds.
tWords Flat(ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4)
{
    return {c0 & 0xFFFFFF, c1 & 0xFFFFFF, c2 & 0xFFFFFF, c3 & 0xFFFFFF, c4 & 0xFFFFFF};
}

class ParametricEQTest : public cProcessingFixture
{
protected:
    // The intermediate is linked to the other objects, so it goes first; the base then removes the
    // screen and the engine they run on.
    void TearDown() override
    {
        mIntermediate.reset();
        mAttributes.reset();
        mRight.reset();
        mEQ.reset();
        cProcessingFixture::TearDown();
    }

    void CreateFourBand()
    {
        mEQ = std::make_unique<cParametricEQDriver>(kEQ, 4, DSP(kDSP), Mailbox(), Base(), mSRAM.get());
        Drain();
    }
    // The channel's EQ with its attributes object and intermediate, linked up.
    void CreateChain()
    {
        CreateFourBand();
        mAttributes = std::make_unique<cPEQAttributesNetObject>(kAttributes, mSRAM.get(), false);
        mIntermediate = std::make_unique<cParametricEqIntermediate>(kIntermediate, 4, kEQ, nullptr, 8.0, false,
                                                                    true, kAttributes);
        // Linking comes after the objects exist. Until its primary has answered, the intermediate
        // drops user changes, so a test that sends before this would see no effect.
        LinkAll();
    }

    static ULONG Mailbox() { return Equate(206); }
    // A slot takes twenty words, four bands of five coefficients, so band n is loaded to Base() +
    // 5 * n.
    static ULONG Base() { return Equate(179) + 20 * kSlot; }

    // The band the mailbox last carried: its coefficients (c0 to c4) and its target address.
    tWords MailboxWords()
    {
        tWords words;
        for (int i = 0; i < 5; ++i)
        {
            // Word 0 is the target and c4 to c0 follow, so c0 is read at offset 5 and c4 at offset
            // 1.
            words[static_cast<size_t>(i)] = X(kDSP, Mailbox() + 5 - static_cast<ULONG>(i));
        }
        return words;
    }
    ULONG MailboxTarget() { return X(kDSP, Mailbox()); }

    cParametricEQ& EQ() { return *mEQ->GetParametricEQ(); }

    std::unique_ptr<cParametricEQDriver> mEQ;
    std::unique_ptr<cParametricEQDriver> mRight;
    std::unique_ptr<cPEQAttributesNetObject> mAttributes;
    std::unique_ptr<cParametricEqIntermediate> mIntermediate;
};
} // namespace

TEST_F(ParametricEQTest, DefaultsLoadEveryBandFlat)
{
    CreateFourBand();
    // Band 3 was loaded last: 10 kHz, flat at scale 8.
    EXPECT_EQ(MailboxWords(), Flat(0x100000, 0xFFF39A85, 0x045D07, 0x0C657B, 0xFFFBA2F9));
    // Band 3 starts 5 * 3 words into the slot. Its c0 of 0x100000 is 0.125, or 1 divided by the
    // scale of 8.
    EXPECT_EQ(MailboxTarget(), Base() + 15);
    const cKivNetMessage status = Status(EQ());
    // One version byte, 23 bytes per band and one bypass byte make 94. Within a band the
    // coefficients take bytes 0 to 14, the gain starts at 15, the frequency at 17 and the width at
    // 19.
    ASSERT_EQ(status.GetLength(), 23 * 4 + 2);
    EXPECT_EQ(status.GetUBYTE(0), 1);
    EXPECT_EQ(status.GetUWORD(1 + 17), 18327);      // band 0 frequency
    EXPECT_EQ(status.GetUWORD(1 + 19), 2688);       // width
    EXPECT_EQ(status.GetUBYTE(23 * 4 + 1), 0);      // not bypassed

    // A 2-band side-chain filter starts bypassed; its 20 kHz low-pass is loaded last.
    cParametricEQDriver sideChain(kSideChain, 2, DSP(kDSP), Mailbox(), Equate(177) + 10, mSRAM.get());
    EXPECT_EQ(MailboxWords(), Flat(0x400000, 0x000064, 0xFFE8EEBA, 0xFFFFFF9C, 0x171146));
    // Two bands take ten words, so band 1 is 5 words into this slot. Its c1 and c3 are 100 and
    // -100, and c2 and c4 cancel too, so the bypassed low-pass leaves the signal unchanged.
    EXPECT_EQ(MailboxTarget(), Equate(177) + 15);
    EXPECT_TRUE(sideChain.GetParametricEQ()->IsBypassed());
}

TEST_F(ParametricEQTest, BandGainIsClampedAndTheAppliedGainGoesBackToTheSender)
{
    CreateChain();
    ListenToAll(*mIntermediate, Gain(0), 1);
    SendGain(*mIntermediate, Gain(0), 20 * 256);

    // 20 dB is 5120 at 256 steps per dB and is limited to 3840, or 15 dB. The sender hears the
    // applied value because it differs from the one it sent.
    EXPECT_EQ(EQ().GetBand(0).mGain, 3840);
    EXPECT_EQ(MailboxWords(), TableBell(15.0, 18327, 2688 / 256, 8.0));
    EXPECT_EQ(MailboxTarget(), Base());
    EXPECT_EQ(ReceivedWords(Gain(0)), std::vector<UWORD>{Wire(3840)});

    // A gain inside the range is passed on to the others only.
    mScreen->Clear();
    SendGain(*mIntermediate, Gain(0), -6 * 256);
    EXPECT_EQ(mScreen->Count(Gain(0)), 0);
    EXPECT_EQ(MailboxWords(), TableBell(-6.0, 18327, 10, 8.0));
}

TEST_F(ParametricEQTest, LowPassBelowFortyHertzIsDesignedAtFortyHertz)
{
    CreateChain();
    Send(*mIntermediate, Type(1), {3});
    Send(*mIntermediate, Frequency(1), Word(10699)); // 20 Hz
    double c[5];
    CalculateSecondOrderLowPassCoeffs(0.7071067811865476, 40.0, 8.0, c[0], c[1], c[2], c[3], c[4]);
    EXPECT_EQ(MailboxWords(), Words(c[0], c[1], c[2], c[3], c[4]));
    EXPECT_EQ(MailboxTarget(), Base() + 5);
    // The 40 Hz floor applies to the design only; the band keeps the user's 20 Hz code.
    EXPECT_EQ(EQ().GetBand(1).mFrequency, 10699);
    EXPECT_EQ(EQ().GetBand(1).mType, 3);
}

TEST_F(ParametricEQTest, BypassSendsFlatBandsAndTheSecondaryFollows)
{
    CreateFourBand();
    // The right EQ has the next slot, 20 words on, but loads through the same mailbox.
    mRight = std::make_unique<cParametricEQDriver>(kRightEQ, 4, DSP(kDSP), Mailbox(), Base() + 20, mSRAM.get());
    mIntermediate =
        std::make_unique<cParametricEqIntermediate>(kIntermediate, 4, kEQ, kRightEQ, 8.0, false, true, nullptr);
    LinkAll();
    SendGain(*mIntermediate, Gain(3), 9 * 256);
    EXPECT_EQ(mRight->GetParametricEQ()->GetBand(3).mGain, 9 * 256);
    // Both EQs now hold the same band, so the mailbox shows these words whichever of them loaded
    // last. That is why the right one's stored coefficients are compared separately.
    EXPECT_EQ(MailboxWords(), TableBell(9.0, 52014, 10, 8.0));
    const tWords right = Flat(static_cast<ULONG>(mRight->GetParametricEQ()->GetBand(3).mCoefficients[0]),
                              static_cast<ULONG>(mRight->GetParametricEQ()->GetBand(3).mCoefficients[1]),
                              static_cast<ULONG>(mRight->GetParametricEQ()->GetBand(3).mCoefficients[2]),
                              static_cast<ULONG>(mRight->GetParametricEQ()->GetBand(3).mCoefficients[3]),
                              static_cast<ULONG>(mRight->GetParametricEQ()->GetBand(3).mCoefficients[4]));
    EXPECT_EQ(right, TableBell(9.0, 52014, 10, 8.0));

    Send(*mIntermediate, cParametricEqIntermediate::M_BYPASS_USER, {1});
    EXPECT_TRUE(EQ().IsBypassed());
    EXPECT_TRUE(mRight->GetParametricEQ()->IsBypassed());
    // Bypass loads the band as a 0 dB bell at its own frequency and width, and leaves the stored 9
    // dB alone.
    EXPECT_EQ(MailboxWords(), TableBell(0.0, 52014, 10, 8.0));
    // The user values are kept for when the bypass goes off.
    EXPECT_EQ(EQ().GetBand(3).mGain, 9 * 256);
}

TEST_F(ParametricEQTest, UserChangesBeforeThePrimaryAnsweredAreDropped)
{
    CreateFourBand();
    mIntermediate =
        std::make_unique<cParametricEqIntermediate>(kIntermediate, 4, "Parametric EQ, Nowhere", nullptr, 8.0, false,
                                                    true, nullptr);
    // No EQ here has the primary's name, so no answer arrives. The 6 dB is dropped in the
    // intermediate, and reading the gain back gives its unchanged value.
    Drain();
    SendGain(*mIntermediate, Gain(0), 6 * 256);
    Listen(*mIntermediate, Gain(0), true);
    EXPECT_EQ(ReceivedWords(Gain(0)), std::vector<UWORD>{0x8000});
    EXPECT_EQ(EQ().GetBand(0).mGain, 0);
}

TEST_F(ParametricEQTest, FullRangeOffMovesBandsBackIntoTheirOwnRanges)
{
    CreateChain();
    Send(*mAttributes, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, {1});
    // The five bytes expected are the lowest and the highest code, high byte first, and a zero:
    // 10699 is 20 Hz and 56622 is 20 kHz.
    Listen(*mIntermediate, FrequencyRange(0), true);
    EXPECT_EQ(Bytes(mScreen->WithMethod(FrequencyRange(0)).back()),
              (std::vector<UBYTE>{Hi(10699), Lo(10699), Hi(56622), Lo(56622), 0}));
    Send(*mIntermediate, Frequency(0), Word(32098)); // 500 Hz
    Send(*mIntermediate, Frequency(0), Word(36707)); // 1 kHz
    ListenToAll(*mIntermediate, Frequency(0), 1);

    Send(*mAttributes, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, {0});
    // 1 kHz is outside band 0's own range, so the band moves to code 26007, about 200 Hz. Both the
    // listeners and the EQ get the new value, and the band is designed again.
    EXPECT_EQ(ReceivedWords(Frequency(0)), std::vector<UWORD>{26007});
    EXPECT_EQ(EQ().GetBand(0).mFrequency, 26007);
    EXPECT_EQ(MailboxWords(), TableBell(0.0, 26007, 10, 8.0));
    EXPECT_EQ(MailboxTarget(), Base());
}

TEST_F(ParametricEQTest, StatusAndBandMessagesAreChecked)
{
    CreateFourBand();
    cLogCapture log;
    std::vector<UBYTE> status = Bytes(Status(EQ()));

    // A band message for band N is refused.
    std::vector<UBYTE> band(30, 0);
    // Byte 0 is the band number, and four bands allow 0 to 3.
    band[0] = 4;
    Send(EQ(), cParametricEQ::M_EQ_BAND_SET, band);
    EXPECT_EQ(log.Count("Parametric EQ Band number out-of-range = 4"), 1);

    // Version 2 is refused; version 1 applies, loads the changed band and passes bypass and all bands on.
    status[1 + 23 * 2 + 15] = 0x06; // band 2 gain +6 dB
    status[1 + 23 * 2 + 0] = 0x11;  // band 2 c0
    status[0] = 2;
    Send(EQ(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("PEQ - Mismatch version numbers"), 1);
    EXPECT_EQ(EQ().GetBand(2).mGain, 0);

    // The band message cannot be read back.
    Listen(EQ(), cParametricEQ::M_EQ_BAND_SET, true);
    EXPECT_EQ(log.Count("M_EQ_BAND_SET - Cannot by read"), 1);

    status[0] = 1;
    ListenToAll(EQ(), PARAMETER_BASE, 3);
    Send(EQ(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(EQ().GetBand(2).mGain, 6 * 256);
    // Only band 2 differs from what the EQ holds, so the mailbox ends on its address; a load of
    // the four bands in turn would end at Base() + 15.
    EXPECT_EQ(MailboxTarget(), Base() + 10);
    // The high byte of c0 went from 0x10 to 0x11, which gives 0x110000. Coefficients in a status
    // are loaded as they come and not designed again from the gain.
    EXPECT_EQ(X(kDSP, Mailbox() + 5), 0x110000u);
    ASSERT_EQ(mScreen->Messages().size(), 2u);
    EXPECT_EQ(mScreen->Messages()[0].mMethod, cParametricEQ::M_EQ_BYPASS);
    EXPECT_EQ(mScreen->Messages()[1].mMethod, cParametricEQ::M_EQ_ALL_BANDS);
    EXPECT_EQ(mScreen->Messages()[1].GetLength(), 28 * 4 + 1);

    // A recall is kept away by either flag.
    status[1 + 23 * 2 + 15] = 0x03;
    mEQ->SetRecallFilter(1);
    Send(EQ(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(EQ().GetBand(2).mGain, 6 * 256);

}

TEST_F(ParametricEQTest, SettingsSurviveARestartAndReloadTheDSPSilently)
{
    CreateChain();
    SendGain(*mIntermediate, Gain(1), 4 * 256);
    const std::vector<UBYTE> before = Bytes(Status(EQ()));
    mIntermediate.reset();
    mAttributes.reset();
    mEQ.reset();
    Drain();
    // With the target and the five coefficients cleared, the words read below must come from the
    // new EQ.
    ClearX(kDSP, Mailbox(), 6);
    OpenSRAM();

    CreateFourBand();
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(Bytes(Status(EQ())), before);
    // The reload ends with band 3, which was not changed, so the mailbox holds its default words;
    // the 4 dB of band 1 is checked through GetBand().
    EXPECT_EQ(MailboxTarget(), Base() + 15);
    EXPECT_EQ(MailboxWords(), Flat(0x100000, 0xFFF39A85, 0x045D07, 0x0C657B, 0xFFFBA2F9));
    EXPECT_EQ(EQ().GetBand(1).mGain, 4 * 256);
}

TEST_F(ParametricEQTest, AttributesObjectKeepsItsFlagAndTellsTheIntermediates)
{
    cLogCapture log;
    auto attributes = std::make_unique<cPEQAttributesNetObject>(kAttributes, mSRAM.get(), false);
    Listen(*attributes, PARAMETER_BASE);
    // The flag is kept as 0 or 1: the 7 sent here comes back as 1 in the status, which is a
    // version byte and the flag.
    Send(*attributes, PARAMETER_BASE, {7});
    EXPECT_TRUE(attributes->AllowsFullRange());
    EXPECT_EQ(Bytes(Status(*attributes)), (std::vector<UBYTE>{1, 1}));
    // No recall block, and a status of another version is refused.
    attributes->SetSceneSafe(1);
    Send(*attributes, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 0});
    EXPECT_FALSE(attributes->AllowsFullRange());
    Send(*attributes, M_ALL_SET_CURRENT_STORE, {2, 1});
    EXPECT_EQ(log.Count("PEQ - Mismatch version numbers"), 1);
    Send(*attributes, M_ALL_SET_CURRENT_STORE, {1, 1});
    attributes.reset();
    Drain();
    OpenSRAM();
    // The false passed to the constructor does not replace the flag that the SRAM image already
    // holds.
    attributes = std::make_unique<cPEQAttributesNetObject>(kAttributes, mSRAM.get(), false);
    EXPECT_TRUE(attributes->AllowsFullRange());
    mScreen->Clear();
    Listen(*attributes, PARAMETER_BASE);
    Send(*attributes, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_FALSE(attributes->AllowsFullRange());
    EXPECT_EQ(ReceivedBytes(PARAMETER_BASE), std::vector<UBYTE>{0});
}
