/*
 * Drives the character display driver against a simulated processing board and checks both ends:
 * the frames the driver sends and the text, glyphs and icons the display holds afterwards. The
 * setters change what is wanted, and Service() runs the ticks in which changes go out. A test that
 * looks at the traffic notes the number of frames first and reads those after that mark. The
 * driver's constructor sends frames too, so a mark is taken after it.
 */
#include "Common/Surface/OruDisplayADriver.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
class OruDisplayADriverTest : public cSurfaceBoardsFixture
{
protected:
    cSimulatedCharacterDisplay Display() const { return mProcessingBoard.Display(4); }
    // The display frames sent since the mark, as their data bytes.
    std::vector<QByteArray> DisplayFramesSince(size_t mark) const
    {
        // The mark counts all frames of the board, not just display frames, so it is an index into
        // the unfiltered list.
        std::vector<QByteArray> data;
        const std::vector<QByteArray> frames = mProcessingBoard.Frames();
        for (size_t i = mark; i < frames.size(); ++i)
        {
            // Byte 8 tells a display frame and its data starts at byte 10, so a frame of ten bytes
            // or fewer has no data and is passed over. The cast matters: where char is signed,
            // 0xDD would read as a negative number and never match.
            if (frames[i].size() > 10 && static_cast<UBYTE>(frames[i][8]) == 0xDD)
            {
                data.push_back(frames[i].mid(10));
            }
        }
        return data;
    }
};

QByteArray B(std::initializer_list<int> values)
{
    // Built byte by byte because the expected data contains zeros, at which a C string would end.
    QByteArray bytes;
    for (const int v : values)
    {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}
} // namespace

TEST_F(OruDisplayADriverTest, ANewDisplayIsInitialisedBlankWithItsFixedCharacters)
{
    const cOruDisplayADriver display(mProcessingManager.get(), 4);
    // There is no Service() before this, so the initialisation has to be out by the time the
    // constructor returns.
    const std::vector<QByteArray> frames = DisplayFramesSince(0);
    // The initialisation begins 0x33, 0x0C, 0x01, 0x06 and ends with the icons.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], B({0x33}));
    EXPECT_EQ(frames[1], B({0x0C}));
    EXPECT_EQ(frames[2], B({0x01}));
    EXPECT_EQ(frames[3], B({0x06}));
    EXPECT_EQ(Display().Initialisations(), 1);
    EXPECT_EQ(Display().Character(4), B({0, 0, 0, 0, 0x08, 0, 0x1F}));
    EXPECT_EQ(Display().Character(5), B({0, 0, 0, 0, 0x04, 0, 0x1F}));
    EXPECT_EQ(Display().Line(0), QByteArray(20, ' '));
    EXPECT_EQ(Display().Icons(), QByteArray(16, '\0'));
    EXPECT_NE(cOruDisplayADriver::GetTicker(), nullptr);
}

TEST_F(OruDisplayADriverTest, OnlyChangedTextGoesOutOncePerTick)
{
    cOruDisplayADriver display(mProcessingManager.get(), 4);
    size_t mark = mProcessingBoard.Frames().size();
    // Both texts are set before the tick, so "Aux" must not appear in the frames at all.
    display.SetText(1, 0, "Aux");
    display.SetText(1, 0, "Ab");
    Service();
    // One write of line 0 of strip 1: the address command, then the five bytes as one data block.
    const std::vector<QByteArray> frames = DisplayFramesSince(mark);
    const std::vector<QByteArray> expected = {B({0x34}), B({0x11}), B({0x30}), B({0x85}),
                                              B({0x34}), B({0x84}), B({'A', 'b', 0, 0, 0}), B({0x30})};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Display().Line(0).mid(5, 5), B({'A', 'b', 0, 0, 0}));

    mark = mProcessingBoard.Frames().size();
    Service(3);
    EXPECT_TRUE(DisplayFramesSince(mark).empty());

    // A strip has five columns, so strip 3 starts at column 15 and the sixth letter of "Vocals" is
    // cut off.
    display.SetText(3, 1, "Vocals");
    display.SetText(2, 2, "Grp");
    display.SetIcon(3, 3, true);
    Service();
    EXPECT_EQ(Display().Line(1).mid(15, 5), QByteArray("Vocal"));
    EXPECT_EQ(Display().Line(2).mid(11, 3), QByteArray("Grp"));
    EXPECT_EQ(static_cast<UBYTE>(Display().Icons()[13]), 0x08);
}

TEST_F(OruDisplayADriverTest, TheLowerLineDrawsItsIndicator)
{
    cOruDisplayADriver display(mProcessingManager.get(), 4);
    display.SetLowerPreampGain(2, 0);
    Service();
    EXPECT_EQ(Display().Line(3).mid(10, 5), B({0x34, 2, 0x5F, 0x5F, 0x10}));
    EXPECT_EQ(Display().Character(2), B({0x10, 0, 0, 0, 0, 0, 0x1F}));
    display.SetLowerPreampGain(2, 14);
    Service();
    // Positions 0 to 14 cover three cells of five columns. Position 14 is cell 14 / 5 = 2, column
    // 14 % 5 = 4, so two full cells (0xFF) precede character 2, the strip's own glyph. At position
    // 0 that glyph came first, with 0x5F in the two cells after it.
    EXPECT_EQ(Display().Line(3).mid(10, 5), B({0x34, 0xFF, 0xFF, 2, 0x10}));
    EXPECT_EQ(Display().Character(2), B({0x1F, 0, 0, 0, 0x08, 0, 0x1F}));
    display.SetLowerPan(0, 7);
    display.SetLowerBlank(1);
    Service();
    // Pan 7 is cell 1, so glyph 0 stands in the middle, and the cell to its left stays 0x5F
    // because a pan draws a dot and not a bar.
    EXPECT_EQ(Display().Line(3).left(10), B({0x10, 0x5F, 0, 0x5F, 0x34, 0x20, 0x20, 0x20, 0x20, 0x20}));

    // The glyph tables follow their rule: bar or dot by position within the cell, tick marks, base line.
    const UBYTE bar[5] = {0x10, 0x18, 0x1C, 0x1E, 0x1F};
    const UBYTE dot[5] = {0x10, 0x08, 0x04, 0x02, 0x01};
    UBYTE rows[7];
    for (int p = 0; p < 15; ++p)
    {
        cOruDisplayADriver::LowerGlyph(cOruDisplayADriver::LOWER_SEND_LEVEL, static_cast<UBYTE>(p), rows);
        EXPECT_EQ(rows[0], bar[p % 5]);
        // Position 7, for example, is column 2: bar 0x1C, dot 0x04 and tick 0x04. Position 10
        // starts the third cell with bar 0x10 and tick 0x08.
        EXPECT_EQ(rows[4], p >= 7 && p <= 9 ? 0x04 : p == 10 ? 0x08 : 0x00);
        EXPECT_EQ(rows[6], 0x1F);
        cOruDisplayADriver::LowerGlyph(cOruDisplayADriver::LOWER_PAN, static_cast<UBYTE>(p), rows);
        EXPECT_EQ(rows[0], dot[p % 5]);
    }
}

TEST_F(OruDisplayADriverTest, ABlinkingStatusIconIsDarkForFourTicksAndLitForSix)
{
    cOruDisplayADriver display(mProcessingManager.get(), 4);
    display.SetStatusIcon(0, true);
    display.SetStatusIconBlink(0, true);
    std::string pattern;
    for (int tick = 0; tick < 20; ++tick)
    {
        Service();
        pattern += (static_cast<UBYTE>(Display().Icons()[2]) & 0x08) ? 'x' : '.';
    }
    // Starts within two ticks, then 400 ms cycles: 4 dark, 6 lit.
    EXPECT_LE(pattern.find("."), 2u) << pattern;
    // The searched pattern is 14 ticks long, so even with a start at tick 2 it ends within the 20
    // recorded.
    EXPECT_NE(pattern.find("....xxxxxx...."), std::string::npos) << pattern;
    display.SetStatusIconBlink(0, false);
    // Twelve ticks are more than one cycle of ten, so the phase at which blinking stopped no
    // longer matters.
    Service(12);
    EXPECT_EQ(static_cast<UBYTE>(Display().Icons()[2]) & 0x08, 0x08);
}
