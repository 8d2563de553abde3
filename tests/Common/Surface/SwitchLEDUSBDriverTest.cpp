/*
 * Runs the switch and LED driver against a simulated board: tests press keys or send parameter
 * messages, let service ticks exchange frames, then read the recorded states and the lit LEDs. A
 * clear bit lights an LED, except in the strip meters, where a set bit does. Make comes first,
 * since Listen links to objects the driver creates, and Listen comes before Send, which uses the
 * listener as its sender. Pattern tests skip the board and read the driver's own image.
 */
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Common/Surface/SurfaceMeterDisplayDrivers.h"
#include "Common/Surface/SwitchLEDObjects.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
class SwitchLEDUSBDriverTest : public cSurfaceBoardsFixture
{
protected:
    void Make(const cOruSurfaceHardwareDiscoveryBase& model)
    {
        mDriver = std::make_unique<cSwitchLEDUSBDriver>(&model, mProcessingManager.get());
    }
    void TearDown() override
    {
        // The driver was given the fixture's processing manager as a plain pointer, so it is
        // destroyed before the fixture's own TearDown runs.
        mListener.reset();
        mDriver.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Records parameter 0x1000 of the named object.
    void Listen(const char* name)
    {
        if (!mListener)
        {
            mListener = std::make_unique<cRecordingListener>("Listener", 64);
        }
        // Each call takes the next method number, 0x1000 for the first name and 0x1001 for the
        // second, so that States(n) can tell the listened objects apart.
        AddParameterLink(name, 0x1000, "Listener", static_cast<UWORD>(0x1000 + mListened++), false, false, false);
        LinkAll();
    }
    std::vector<UBYTE> States(int listened) const
    {
        // Values are kept in the order of arrival with repeats, so comparing with {1, 0} also
        // proves that no extra message was sent.
        std::vector<UBYTE> states;
        for (const cKivNetMessage& m : mListener->WithMethod(static_cast<UWORD>(0x1000 + listened)))
        {
            states.push_back(m.GetUBYTE(0));
        }
        return states;
    }
    void Send(const char* name, UWORD method, UBYTE value)
    {
        // Needs an earlier Listen, which makes the sender, and the name of a registered object, as
        // the lookup result is used unchecked.
        mListener->Send(Router()->FindObject(name)->GetHandle(), method, {value});
        Drain();
    }
    UBYTE Image(int byte) const { return mDriver->GetLEDImage()[static_cast<size_t>(byte)]; }

    std::unique_ptr<cSwitchLEDUSBDriver> mDriver;
    std::unique_ptr<cRecordingListener> mListener;
    int mListened = 0;
};
} // namespace

TEST_F(SwitchLEDUSBDriverTest, AtStartEveryLEDIsDarkAndTheFirstFrameCarriesTheImage)
{
    Make(mCompact);
    QByteArray expected(104, '\xFF');
    // The strip meters light with set bits: level 0 clears their nibbles.
    for (UBYTE strip = 0; strip < 20; ++strip)
    {
        const auto& row = cSwitchLEDUSBDriver::kChannelData[strip];
        // A strip owns half a byte: a set mMeterHalf clears the high nibble and keeps the low one,
        // otherwise the reverse. Working on the value already there preserves what an earlier
        // strip did to the same byte.
        expected[row.mMeterByte] =
            static_cast<char>(static_cast<UBYTE>(expected[row.mMeterByte]) & (row.mMeterHalf ? 0x0F : 0xF0));
    }
    EXPECT_EQ(mProcessingBoard.LEDImage(), expected);
    // A frame is ten header bytes followed by the 104 image bytes, hence the split at 10.
    const QByteArray frame = mProcessingBoard.Frames().back();
    EXPECT_EQ(frame.left(10), QByteArray("\x00\x72\x02\x00\x00\x00\x68\x01\x10\x00", 10));
    EXPECT_EQ(frame.mid(10), expected);
    // No tick has run since Make, so creating the driver is enough to send the image, and it is
    // sent once.
    EXPECT_EQ(mProcessingBoard.LEDFrames(), 1);
    // The model decides which objects exist: the compact one ends at 20 strips and 10 user LEDs,
    // and has a fader bank 03 but no 02.
    EXPECT_NE(Router()->FindObject("Control Surface Channel 20 Mix Switch"), nullptr);
    EXPECT_EQ(Router()->FindObject("Control Surface Channel 21 Mix Switch"), nullptr);
    EXPECT_NE(Router()->FindObject("Control Surface User 10 LED"), nullptr);
    EXPECT_EQ(Router()->FindObject("Control Surface User 11 LED"), nullptr);
    EXPECT_EQ(Router()->FindObject("Control Surface Middle Assign Switch"), nullptr);
    EXPECT_NE(Router()->FindObject("Control Surface Fader Bank 03 Radio Switch Manager"), nullptr);
    EXPECT_EQ(Router()->FindObject("Control Surface Fader Bank 02 Radio Switch Manager"), nullptr);
    EXPECT_EQ(std::string(mDriver->GetTalkSwitch()->GetNetObject()->GetName()), "Control Surface Talk Switch");
}

TEST_F(SwitchLEDUSBDriverTest, ToggleSetOnlyAndMomentaryKeys)
{
    Make(mCompact);
    Listen("Control Surface Channel 02 Mute Switch"); // pair byte 1, mask 0x08, LED 13/0x10
    Listen("Control Surface Fader Bank 01 Layer 03 Switch");
    Listen("Control Surface Copy Switch");
    Service();

    // Held for many ticks, a toggle key toggles once; the next toggle needs a new press.
    mProcessingBoard.PressSwitch(1, 0x08);
    Service(5);
    // Five ticks with the key down give one message, so the driver acts on the change of the key
    // and not on its level.
    EXPECT_EQ(States(0), std::vector<UBYTE>{1});
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(13, 0x10));
    mProcessingBoard.ReleaseSwitch(1, 0x08);
    Service();
    mProcessingBoard.PressSwitch(1, 0x08);
    Service(2);
    EXPECT_EQ(States(0), (std::vector<UBYTE>{1, 0}));
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(13, 0x10));

    // A set-only key that is on stays on when pressed; a message turns it off.
    mProcessingBoard.PressSwitch(9, 0x10);
    Service(2);
    mProcessingBoard.ReleaseSwitch(9, 0x10);
    Service();
    mProcessingBoard.PressSwitch(9, 0x10);
    Service(2);
    // Two presses were made but one message came: pressing a set-only key that is already on
    // announces nothing.
    EXPECT_EQ(States(1), std::vector<UBYTE>{1});
    Send("Control Surface Fader Bank 01 Layer 03 Switch", 0x1000, 0);
    Service();
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(1, 0x40));

    // A momentary key follows the key.
    mProcessingBoard.PressSwitch(9, 0x04);
    Service(2);
    mProcessingBoard.ReleaseSwitch(9, 0x04);
    Service(2);
    EXPECT_EQ(States(2), (std::vector<UBYTE>{1, 0}));
}

TEST_F(SwitchLEDUSBDriverTest, ADisabledSectionIsDarkAndFrozenAndALockedSurfaceIgnoresKeys)
{
    Make(mCompact);
    // The listener is also what Send sends from, so it is needed even before its records are
    // looked at.
    Listen("Control Surface Pad Switch");
    Service();
    Send("Control Surface Pad Switch", 0x1000, 1);
    Send("Control Surface 48V LED", 0x1000, 1);
    Service();
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(75, 0x01));
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(73, 0x04));

    // Disabling darkens the LEDs without forgetting their states, which is why both light again
    // further down with no new message.
    mDriver->SetPadControlsEnabled(false);
    Service();
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(75, 0x01));
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(73, 0x04));
    mProcessingBoard.PressSwitch(22, 0x01);
    Service(3);
    // The key goes up before the section is enabled, but no tick runs in between. The pad LED must
    // still come back lit, so the press made while disabled is not caught up on later.
    mProcessingBoard.ReleaseSwitch(22, 0x01);
    mDriver->SetPadControlsEnabled(true);
    Service(2);
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(75, 0x01));
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(73, 0x04));

    mDriver->SetLocked(true);
    mProcessingBoard.PressSwitch(22, 0x01);
    Service(3);
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(75, 0x01));
    // The listener may or may not have heard the 1 it sent itself. What must not appear last is a
    // 0, which a toggle by the locked key would have produced.
    EXPECT_TRUE(States(0).empty() || States(0).back() == 1);
}

TEST_F(SwitchLEDUSBDriverTest, TheModelKeysReadTheModelsByte)
{
    struct sCase
    {
        ULONG mConsoleId;
        int mByte;
        bool mSeen;
    };
    // The same key is read from byte 18 on model 2 and byte 32 on model 3, while model 0 ignores
    // byte 18.
    for (const sCase& c : {sCase{2, 18, true}, sCase{3, 32, true}, sCase{0, 18, false}})
    {
        SCOPED_TRACE(c.mConsoleId);
        const cFixedSurfaceDiscovery model(c.mConsoleId);
        Make(model);
        // Numbering restarts with a new listener, so States(0) holds this round's messages alone.
        mListened = 0;
        mListener.reset();
        Listen("Control Surface Safes Switch");
        Service();
        mProcessingBoard.PressSwitch(c.mByte, 0x04);
        Service(2);
        mProcessingBoard.ReleaseSwitch(c.mByte, 0x04);
        EXPECT_EQ(!States(0).empty(), c.mSeen);
        Service();
        mListener.reset();
        // The driver holds the address of this round's model and must be gone before the model
        // leaves scope.
        mDriver.reset();
        Drain();
    }
}

TEST_F(SwitchLEDUSBDriverTest, RingsMetersPeaksAndColoursDrawTheirPatterns)
{
    Make(mCompact);
    struct sRing
    {
        UBYTE mId, mPosition, mMode;
        int mA, mB;
        UBYTE mExpectA, mExpectB;
    };
    // In ring 20, position 0 clears bit 6 of byte 72, position 6 clears bit 0, and position 7 goes
    // on at bit 7 of byte 71. Position 255 leaves a ring dark. Ring 32 fits in one byte, so both
    // columns name byte 70, and position 2 lights three LEDs, bits 3 to 5.
    const sRing rings[] = {
        {20, 0, 0, 72, 71, 0xBF, 0xFF},  {20, 6, 0, 72, 71, 0xFE, 0xFF},  {20, 7, 0, 72, 71, 0xFF, 0x7F},
        {20, 15, 0, 72, 71, 0xFF, 0xFE}, {20, 255, 0, 72, 71, 0xFF, 0xFF}, {24, 4, 1, 56, 55, 0xFE, 0xFF},
        {24, 5, 1, 56, 55, 0xFF, 0x7F},  {24, 11, 1, 56, 55, 0xFF, 0xFB}, {32, 2, 1, 70, 70, 0xC7, 0xC7},
        {32, 255, 1, 70, 70, 0xFF, 0xFF},
    };
    for (const sRing& r : rings)
    {
        SCOPED_TRACE(testing::Message() << int(r.mId) << " " << int(r.mPosition));
        mDriver->SetProcessingRotaryLEDs(r.mId, r.mPosition, r.mMode);
        EXPECT_EQ(Image(r.mA), r.mExpectA);
        EXPECT_EQ(Image(r.mB), r.mExpectB);
    }
    // Bit 7 of byte 58 is the compressor peak LED, kept by the ring.
    mDriver->WriteLED(58, 0x80, true);
    mDriver->SetProcessingRotaryLEDs(24, 3, 0);
    // 0x77 has bits 7 and 3 clear: bit 7 is the peak LED lit just before, bit 3 the ring's
    // position 3. A ring that wrote the whole byte would put the peak out.
    EXPECT_EQ(Image(58), 0x77 & 0x7F);
    cLogCapture log;
    mDriver->SetProcessingRotaryLEDs(23, 0, 0);
    mDriver->SetMeterLEDs(27, 1);
    EXPECT_EQ(log.Count("Unknown Rotary ID"), 1);
    EXPECT_EQ(log.Count("Unknown meter id - 27"), 1);

    struct sMeter
    {
        UBYTE mId, mLevel;
        int mByte;
        // The mask picks out one meter's bits, because meters share bytes: byte 53 has meter 20 in
        // its low nibble and meter 22 in its top three bits.
        UBYTE mMask, mExpect;
    };
    // Strip meter 0 at level 3 sets three bits, 0x0E. Meter 20 clears bits instead: level 7 takes
    // the four in byte 53 and three more in byte 54, leaving 0x1E.
    const sMeter meters[] = {
        {0, 3, 16, 0x0F, 0x0E},  {2, 4, 15, 0xF0, 0xF0}, {20, 2, 53, 0x0F, 0x03}, {20, 2, 54, 0xFE, 0xFE},
        {20, 7, 54, 0xFE, 0x1E}, {20, 12, 54, 0xFE, 0x00}, {21, 11, 50, 0x0F, 0x00}, {22, 3, 52, 0xFF, 0x1F},
        {22, 9, 53, 0xE0, 0x60}, {23, 9, 33, 0xFF, 0x3F}, {23, 9, 34, 0x7F, 0x00}, {24, 3, 47, 0x7F, 0x0F},
        {25, 1, 34, 0x80, 0x00}, {26, 5, 45, 0xFF, 0xF0},
    };
    for (const sMeter& m : meters)
    {
        SCOPED_TRACE(testing::Message() << int(m.mId) << " " << int(m.mLevel));
        mDriver->SetMeterLEDs(m.mId, m.mLevel);
        EXPECT_EQ(Image(m.mByte) & m.mMask, m.mExpect);
    }

    mDriver->SetStripPeakLED(5, true);
    EXPECT_EQ(Image(11) & 0x40, 0);
    mDriver->SetStripColour(1, 5); // LEDs 0 and 2 of the high half of byte 83
    // The colour's three bits are stored inverted: 5 is 101, so 010 goes into the high nibble as
    // 0x20. Strip 0 uses the low nibble, where colour 2 becomes 101, 0x05, and must leave strip
    // 1's half alone.
    EXPECT_EQ(Image(83) & 0xF0, 0x20);
    mDriver->SetStripColour(0, 2);
    EXPECT_EQ(Image(83) & 0x0F, 0x05);
    EXPECT_EQ(Image(83) & 0xF0, 0x20);
}

TEST_F(SwitchLEDUSBDriverTest, LayerKeysActAsARadioGroup)
{
    Make(mCompact);
    Listen("Control Surface Fader Bank 01 Radio Switch Manager");
    Service();
    mProcessingBoard.PressSwitch(9, 0x20); // layer 2
    Service(3);
    mProcessingBoard.ReleaseSwitch(9, 0x20);
    Service(2);
    // The manager counts layers from 0, so layer 2 is reported as 1.
    ASSERT_EQ(States(0), std::vector<UBYTE>{1});
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(1, 0x20));
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(1, 0x10));

    // Disabled (the fader flip): a press turns its light off again and the layer stays.
    Send("Control Surface Fader Bank 01 Radio Switch Manager", 0x1002, 1);
    Service(2);
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(1, 0x20));
    mProcessingBoard.PressSwitch(9, 0x08);
    Service(4);
    mProcessingBoard.ReleaseSwitch(9, 0x08);
    Service(2);
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(1, 0x80));
    Send("Control Surface Fader Bank 01 Radio Switch Manager", 0x1002, 0);
    Service(2);
    // The light returns from the layer the manager remembered, and the unchanged record below
    // shows that neither disabling nor enabling sent a layer message.
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(1, 0x20));
    EXPECT_EQ(States(0), std::vector<UBYTE>{1});

    cLogCapture log;
    Send("Control Surface Fader Bank 01 Radio Switch Manager", 0x1000, 4);
    EXPECT_EQ(log.Count("Radio Switch Out-of-range, 4"), 1);
}

TEST(SurfaceMeterDisplayDrivers, LevelsFollowTheThresholdsInDecibels)
{
    const SWORD channel[] = {-44, -24, -18, -12};
    // Above x dB means v >= 256 x + 1.
    for (int v : {-32767, -11264, -11263, -6144, -6143, -4607, -3072, -3071, 0, 2560})
    {
        int expected = 0;
        for (SWORD t : channel)
        {
            expected += v >= 256 * t + 1 ? 1 : 0;
        }
        EXPECT_EQ(cSurfaceMeterDisplayDriverBase::CountAbove(static_cast<GAIN>(v), channel, 4), expected) << v;
    }
    // Written-out results, so the check does not rest on the loop's formula alone.
    EXPECT_EQ(cSurfaceMeterDisplayDriverBase::CountAbove(-3072, channel, 4), 3);
    EXPECT_EQ(cSurfaceMeterDisplayDriverBase::CountAbove(-3071, channel, 4), 4);
}
