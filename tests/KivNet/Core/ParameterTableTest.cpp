#include "KivNet/Core/ParameterTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An object of two channels: a level word each, a flag each, three grid cells each (cell c of channel j at index
// 2c + j), a sent-only state each that every listener hears, and a note word that is not in the status.
class cTwoChannels
{
public:
    static constexpr UWORD kChannels = 2;
    static constexpr UWORD kLevels = 0x1000;
    static constexpr UWORD kFlags = 0x1002;
    static constexpr UWORD kGrid = 0x1004;
    static constexpr UWORD kStates = 0x100A;
    static constexpr UWORD kNote = 0x100C;

    static const sParameterRow<cTwoChannels> kRows[];

    void SetLevel(UWORD index, UWORD value)
    {
        Record("level", index, value);
        mLevels[index] = value;
    }
    void SetFlag(UWORD index, UWORD value)
    {
        Record("flag", index, value);
        mFlags[index] = value;
    }
    void SetGrid(UWORD index, UWORD value)
    {
        Record("grid", index, value);
        mGrid[index] = value;
    }
    void SetNote(UWORD index, UWORD value) { Record("note", index, value); }
    UWORD Level(UWORD index) const { return mLevels[index]; }
    UWORD Flag(UWORD index) const { return mFlags[index]; }
    UWORD Grid(UWORD index) const { return mGrid[index]; }
    UWORD State(UWORD index) const { return static_cast<UWORD>(0x40 + index); }
    // The status keeps the level halved, so the status value and the message value differ.
    UWORD StoredLevel(UWORD index) const { return static_cast<UWORD>(mLevels[index] / 2); }
    void RecallLevel(UWORD index, UWORD value) { SetLevel(index, static_cast<UWORD>(2 * value)); }

    void Record(const char* what, UWORD index, UWORD value)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(index) + "=" + std::to_string(value));
    }

    UWORD mLevels[2] = {};
    UWORD mFlags[2] = {};
    UWORD mGrid[6] = {};
    std::vector<std::string> mCalls;
};

const sParameterRow<cTwoChannels> cTwoChannels::kRows[] = {
    {kLevels, 2, 2, 0, &cTwoChannels::SetLevel, &cTwoChannels::Level, &cTwoChannels::StoredLevel,
     &cTwoChannels::RecallLevel},
    {kFlags, 2, 1, 0, &cTwoChannels::SetFlag, &cTwoChannels::Flag, &cTwoChannels::Flag, &cTwoChannels::SetFlag},
    {kGrid, 6, 1, 0, &cTwoChannels::SetGrid, &cTwoChannels::Grid, &cTwoChannels::Grid, &cTwoChannels::SetGrid},
    {kStates, 2, 1, PARAMETER_INFORMS_ALL, nullptr, &cTwoChannels::State, nullptr, nullptr},
    {kNote, 1, 2, 0, &cTwoChannels::SetNote, nullptr, nullptr, nullptr},
};

const cParameterTable<cTwoChannels> kTable(cTwoChannels::kRows, cTwoChannels::kChannels);

// What the walker asked to send.
struct sRecordedMessages
{
    void SendUBYTE(UWORD connection, UWORD handle, UWORD method, UBYTE value)
    {
        Add("send byte", connection, handle, method, value);
    }
    void SendUWORD(UWORD connection, UWORD handle, UWORD method, UWORD value)
    {
        Add("send word", connection, handle, method, value);
    }
    void InformUBYTE(UWORD method, UBYTE value) { Add("inform byte", 0, 0, method, value); }
    void InformUWORD(UWORD method, UWORD value) { Add("inform word", 0, 0, method, value); }
    void Add(const char* what, UWORD connection, UWORD handle, UWORD method, UWORD value)
    {
        char text[80];
        snprintf(text, sizeof text, "%s %u/%u 0x%X=%u", what, connection, handle, method, value);
        mSent.push_back(text);
    }
    std::vector<std::string> mSent;
};

struct sByteWriter
{
    void Byte(UBYTE value) { mBytes.push_back(value); }
    void Word(UWORD value)
    {
        mBytes.push_back(static_cast<UBYTE>(value >> 8));
        mBytes.push_back(static_cast<UBYTE>(value & 0xFF));
    }
    std::vector<UBYTE> mBytes;
};

struct sByteReader
{
    UBYTE Byte() { return mBytes.at(mPosition++); }
    UWORD Word()
    {
        const UWORD high = Byte();
        return static_cast<UWORD>(high << 8 | Byte());
    }
    std::vector<UBYTE> mBytes;
    size_t mPosition = 0;
};
} // namespace

TEST(ParameterTableTest, MethodsFindTheirRowAndIndexAndOnlySettableRowsTakeMessages)
{
    struct sCase
    {
        UWORD mMethod;
        const sParameterRow<cTwoChannels>* mRow;
        UWORD mIndex;
        bool mSettable;
    };
    const sCase cases[] = {
        {0x1000, &cTwoChannels::kRows[0], 0, true},  {0x1001, &cTwoChannels::kRows[0], 1, true},
        {0x1002, &cTwoChannels::kRows[1], 0, true},  {0x1004, &cTwoChannels::kRows[2], 0, true},
        {0x1009, &cTwoChannels::kRows[2], 5, true},  {0x100A, &cTwoChannels::kRows[3], 0, false},
        {0x100B, &cTwoChannels::kRows[3], 1, false}, {0x100C, &cTwoChannels::kRows[4], 0, true},
        {0x100D, nullptr, 0, false},                 {0x0FFF, nullptr, 0, false},
        {M_ALL_SET_CURRENT_STORE, nullptr, 0, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        UWORD index = 0xFFFF;
        EXPECT_EQ(kTable.Find(c.mMethod, index), c.mRow);
        if (c.mRow)
        {
            EXPECT_EQ(index, c.mIndex);
        }
        EXPECT_EQ(kTable.FindSettable(c.mMethod, index) != nullptr, c.mSettable);
    }
}

TEST(ParameterTableTest, AMessageRunsTheSetterWithAByteOrAWordByTheRowsSize)
{
    cTwoChannels object;
    cKivNetMessage message;
    message.SetLength(2);
    message.SetUWORD(0x1234, 0);
    for (UWORD method : {0x1001, 0x1007, 0x100C})
    {
        UWORD index = 0;
        const sParameterRow<cTwoChannels>* row = kTable.FindSettable(method, index);
        ASSERT_NE(row, nullptr);
        kTable.Apply(object, *row, index, message);
    }
    EXPECT_EQ(object.mCalls, (std::vector<std::string>{"level 1=4660", "grid 3=18", "note 0=4660"}));
}

TEST(ParameterTableTest, ANewListenerHearsTheValueAndAnInformAllRowTellsEveryListener)
{
    cTwoChannels object;
    object.mLevels[1] = 0xABCD;
    object.mGrid[4] = 1;
    sRecordedMessages messages;
    EXPECT_TRUE(kTable.ReplyToNewListener(object, messages, 7, 9, 0x2005, 0x1001));
    EXPECT_TRUE(kTable.ReplyToNewListener(object, messages, 7, 9, 0x2006, 0x1008));
    EXPECT_TRUE(kTable.ReplyToNewListener(object, messages, 7, 9, 0x2007, 0x100B));
    // No row, and a row with nothing to tell: the object's own fallback answers.
    EXPECT_FALSE(kTable.ReplyToNewListener(object, messages, 7, 9, 0x2008, 0x100D));
    EXPECT_FALSE(kTable.ReplyToNewListener(object, messages, 7, 9, 0x2008, 0x100C));
    EXPECT_EQ(messages.mSent, (std::vector<std::string>{"send word 7/9 0x2005=43981", "send byte 7/9 0x2006=1",
                                                        "inform byte 0/0 0x100B=65"}));
}

TEST(ParameterTableTest, TheStatusIsChannelByChannelInRowOrderAndReadsBackThroughTheRecalls)
{
    cTwoChannels object;
    object.mLevels[0] = 0x0200;
    object.mLevels[1] = 0x0402;
    object.mFlags[1] = 1;
    for (UWORD i = 0; i < 6; ++i)
    {
        object.mGrid[i] = static_cast<UWORD>(0x10 + i);
    }
    EXPECT_EQ(kTable.StatusBytes(), 2 * 2 + 2 + 6);
    sByteWriter writer;
    kTable.WriteStatus(object, writer, 0);
    kTable.WriteStatus(object, writer, 1);
    // Channel 0: level / 2, flag, grid cells 0, 1, 2 (indices 0, 2, 4); then channel 1 (indices 1, 3, 5).
    const std::vector<UBYTE> expected = {0x01, 0x00, 0x00, 0x10, 0x12, 0x14, 0x02, 0x01, 0x01, 0x11, 0x13, 0x15};
    EXPECT_EQ(writer.mBytes, expected);

    cTwoChannels copy;
    sByteReader reader{writer.mBytes};
    kTable.ReadStatus(copy, reader, 0);
    kTable.ReadStatus(copy, reader, 1);
    EXPECT_EQ(reader.mPosition, expected.size());
    EXPECT_EQ(copy.mCalls, (std::vector<std::string>{"level 0=512", "flag 0=0", "grid 0=16", "grid 2=18", "grid 4=20",
                                                     "level 1=1026", "flag 1=1", "grid 1=17", "grid 3=19",
                                                     "grid 5=21"}));
}
