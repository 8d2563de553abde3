#include "SceneSafeFixture.h"

#include "kit/LogCapture.h"

#include <QBuffer>

#include <algorithm>

namespace
{
// A status message of one version laid out by hand from the table of versions: the blocks follow each other
// without gaps, a block a version lacks takes no bytes.
struct sStatusImage
{
    explicit sStatusImage(int version, UBYTE fill = 0)
        : mVersion(version)
    {
        int at = 1;
        auto block = [&at](int size) {
            const int start = size > 0 ? at : -1;
            at += size;
            return start;
        };
        mHeader = block(version >= 2 ? 9 : 0);
        mInputs = block(624);
        mFXUnits = block(version >= 4 ? 8 : 0);
        mFXReturns = block(112);
        mFXSends = block(40);
        mMixes = block(240);
        mDCAs = block(64);
        mOther = block(version <= 3 ? 1 : version == 4 ? 9 : version <= 7 ? 10 : 12);
        mSoftkeys = block(version <= 2 ? 0 : version <= 4 ? 10 : 14);
        mPreamps = block(version <= 6 ? 44 : 52);
        mMIDIStrips = block(version >= 6 ? 64 : 0);
        mBytes.assign(static_cast<size_t>(at), fill);
        mBytes[0] = static_cast<UBYTE>(version);
        if (mHeader > 0)
        {
            std::fill(mBytes.begin() + mHeader, mBytes.begin() + mHeader + 9, 0);
        }
    }

    // The counts in status order: mono groups, stereo groups, mono auxes, stereo auxes, mono matrices, stereo
    // matrices, main channels, mono FX sends, stereo FX sends.
    void Header(std::vector<UBYTE> counts)
    {
        std::copy(counts.begin(), counts.end(), mBytes.begin() + mHeader);
    }
    UBYTE& At(int block, int offset) { return mBytes[static_cast<size_t>(block + offset)]; }
    // Record r of a block of records of that size.
    void Record(int block, int size, int r, std::vector<UBYTE> flags)
    {
        std::copy(flags.begin(), flags.end(), mBytes.begin() + block + size * r);
    }

    int mVersion;
    int mHeader, mInputs, mFXUnits, mFXReturns, mFXSends, mMixes, mDCAs, mOther, mSoftkeys, mPreamps, mMIDIStrips;
    std::vector<UBYTE> mBytes;
};

class SceneSafeStatusTest : public cSceneSafeFixture
{
protected:
    // Every flag of every record set, whether its channel exists or not.
    void SetEverything()
    {
        for (int kind = 0; kind < SAFE_KIND_COUNT; ++kind)
        {
            const sSafeKindLayout& layout = SceneSafeLayout::Kind(static_cast<eSafeKind>(kind));
            for (UBYTE record = 0; record < layout.mRecords; ++record)
            {
                if (layout.HasAllParameter())
                {
                    Send(SceneSafeLayout::AllParameter(layout.mKind, record), 1);
                }
                else
                {
                    for (UBYTE field = 0; field < layout.mFlags; ++field)
                    {
                        Send(SceneSafeLayout::FlagParameter(layout.mKind, record, field), 1);
                    }
                }
            }
        }
    }
    bool All(eSafeKind kind, UBYTE record) const { return mManager->IsAllSet(kind, record); }
    bool None(eSafeKind kind, UBYTE record) const
    {
        for (UBYTE field = 0; field < SceneSafeLayout::Kind(kind).mFlags; ++field)
        {
            if (Flag(kind, record, field))
            {
                return false;
            }
        }
        return true;
    }
};

// Offsets from the version 8 table: inputs at 10 (13 each), FX units at 634, FX returns at 642 (7 each), FX sends
// at 754 (5 each), mixes at 794 (12 each, Delay tenth and DCA eleventh), DCAs at 1034 (4 each), other at 1098,
// soft keys at 1110, preamps at 1124, MIDI strips at 1176 (2 each).
TEST_F(SceneSafeStatusTest, Version8IsWrittenInTheStatusOrdersAndReadBackWhole)
{
    mConfiguration = TestMixerConfiguration(2, 1, 3, 2, 1, 1, MAIN_MIX_LCR, 1, 2);
    CreateSafes();
    Send(48 + 48 * 9 + 2, 1);      // input 2 Delay
    Send(672 + 5, 1);              // FX unit 5
    Send(696 + 16 * 0 + 3, 1);     // FX return 3 PEQ
    Send(816 + 8 * 3 + 1, 1);      // FX send 1 DCA
    Send(876 + 20 * 10 + 4, 1);    // mix 4 Delay (field 10)
    Send(876 + 20 * 9 + 11, 1);    // mix 11 (a mono matrix) DCA (field 9)
    Send(1132 + 16 * 3 + 15, 1);   // DCA 15 Name & Colour
    Send(1196 + 11, 1);            // FX Global Tap
    Send(1208 + 13, 1);            // soft key 13
    Send(1318 + 51, 1);            // preamp 51
    Send(1286 + 31, 1);            // MIDI strip 31 Name & Colour

    std::vector<UBYTE> golden(1240, 0);
    const std::vector<UBYTE> head = {8, 2, 1, 1, 1, 2, 1, 4, 3, 2};
    std::copy(head.begin(), head.end(), golden.begin());
    for (int offset : {10 + 2 * 13 + 9, 634 + 5, 642 + 3 * 7 + 0, 754 + 1 * 5 + 3, 794 + 4 * 12 + 9,
                       794 + 11 * 12 + 10, 1034 + 15 * 4 + 3, 1098 + 11, 1110 + 13, 1124 + 51, 1176 + 31 * 2 + 1})
    {
        golden[static_cast<size_t>(offset)] = 1;
    }
    const std::vector<UBYTE> status = Status();
    EXPECT_EQ(status, golden);

    // Cleared, then the status set again: every flag comes back.
    Send(SceneSafeLayout::kClearAllParameter, 0);
    EXPECT_FALSE(Flag(SAFE_MIX, 4, sMixSafes::MIX_DELAY));
    SendStatus(golden);
    EXPECT_EQ(Status(), golden);
    EXPECT_TRUE(Flag(SAFE_MIX, 11, sMixSafes::MIX_DCA));
    EXPECT_TRUE(mManager->HasChanges());

    // The file image is the same bytes.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mManager->WriteFile(&file));
    EXPECT_EQ(file.data(), QByteArray(reinterpret_cast<const char*>(golden.data()), 1240));
}

// Each version read with every flag byte set, over a manager whose every flag is set: what the version lacks
// is cleared, what it carries is set. With 44 preamps, entries 40 to 43 are preamps 48 to 51 and preamps 40 to
// 43 are cleared; preamps 44 to 47 are left as they are.
TEST_F(SceneSafeStatusTest, EveryVersionReadsItsOwnBlocks)
{
    struct sExpected
    {
        int mVersion;
        bool mFXUnit, mOther1, mOther5, mOther10, mSoftkey0, mSoftkey13, mPreamp40, mMIDIStrip;
    };
    const sExpected cases[] = {
        {1, false, false, false, false, false, false, false, false},
        {2, false, false, false, false, false, false, false, false},
        {3, false, false, false, false, true, false, false, false},
        {4, true, true, false, false, true, false, false, false},
        {5, true, true, true, false, true, true, false, false},
        {6, true, true, true, false, true, true, false, true},
        {7, true, true, true, false, true, true, true, true},
        {8, true, true, true, true, true, true, true, true},
    };
    CreateSafes();
    for (const sExpected& c : cases)
    {
        SetEverything();
        sStatusImage image(c.mVersion, 1);
        ASSERT_EQ(image.mBytes.size(), SceneSafeLayout::kStatusSizes[c.mVersion]) << c.mVersion;
        SendStatus(image.mBytes);
        EXPECT_EQ(Flag(SAFE_FX_UNIT, 0, 0), c.mFXUnit) << c.mVersion;
        EXPECT_TRUE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_PATCHBAY)) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_IO_PORT), c.mOther1) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_2), c.mOther5) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_AMM), c.mOther10) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_FX_GLOBAL_TAP), c.mOther10) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_SOFTKEY, 0, 0), c.mSoftkey0) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_SOFTKEY, 0, 13), c.mSoftkey13) << c.mVersion;
        EXPECT_EQ(Flag(SAFE_PREAMP, 40, 0), c.mPreamp40) << c.mVersion;
        EXPECT_TRUE(Flag(SAFE_PREAMP, 44, 0)) << c.mVersion;
        EXPECT_TRUE(Flag(SAFE_PREAMP, 51, 0)) << c.mVersion;
        EXPECT_EQ(All(SAFE_MIDI_STRIP, 31), c.mMIDIStrip) << c.mVersion;
        EXPECT_TRUE(All(SAFE_INPUT, 47) && All(SAFE_FX_RETURN, 15) && All(SAFE_DCA, 15)) << c.mVersion;
    }
}

TEST_F(SceneSafeStatusTest, AnUnknownVersionOrAShortStatusChangesNothing)
{
    CreateSafes();
    Send(7, 1);
    cLogCapture log;
    for (int version : {0, 9})
    {
        std::vector<UBYTE> bytes(1240, 0);
        bytes[0] = static_cast<UBYTE>(version);
        SendStatus(bytes);
    }
    EXPECT_EQ(log.Count("Version mismatch"), 2);
    for (int version : {1, 8})
    {
        sStatusImage image(version);
        image.mBytes.pop_back();
        SendStatus(image.mBytes);
    }
    EXPECT_TRUE(All(SAFE_INPUT, 7));
    SendStatus({});
    EXPECT_TRUE(All(SAFE_INPUT, 7));
}

// Each version at its own length is taken, one byte shorter refused whole with the length it needs; a longer one
// is taken as far as its version goes.
TEST_F(SceneSafeStatusTest, EachVersionNeedsItsOwnLength)
{
    const std::vector<size_t> lengths = {1126, 1135, 1145, 1161, 1166, 1230, 1238, 1240};
    CreateSafes();
    for (int version = 1; version <= 8; ++version)
    {
        SCOPED_TRACE(version);
        const size_t length = lengths[static_cast<size_t>(version - 1)];
        Send(SceneSafeLayout::kClearAllParameter, 0);
        std::vector<UBYTE> bytes(length - 1, 1);
        bytes[0] = static_cast<UBYTE>(version);
        cLogCapture log;
        SendStatus(bytes);
        EXPECT_EQ(log.Count("Message too short: Method: 0xA Length: " + std::to_string(length - 1) + ", needs " +
                            std::to_string(length)),
                  1);
        EXPECT_TRUE(None(SAFE_INPUT, 0));
        bytes.push_back(1);
        SendStatus(bytes);
        EXPECT_TRUE(All(SAFE_INPUT, 0));
        Send(SceneSafeLayout::kClearAllParameter, 0);
        bytes.push_back(1);
        SendStatus(bytes);
        EXPECT_TRUE(All(SAFE_INPUT, 47));
        EXPECT_EQ(log.Count("Message too short"), 1);
    }
}

TEST_F(SceneSafeStatusTest, Version1ClearsTheFXSendsThatExistAndSetsTheMixesInOrder)
{
    // One stereo group (mix channels 0 and 1) and two mono FX sends.
    mConfiguration = TestMixerConfiguration(0, 1, 2, 0, 0, 0, MAIN_MIX_NONE);
    CreateSafes();
    SetEverything();
    sStatusImage image(1);
    image.Record(image.mMixes, 12, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    image.Record(image.mMixes, 12, 1, {0, 1});
    image.Record(image.mMixes, 12, 19, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    SendStatus(image.mBytes);
    EXPECT_TRUE(None(SAFE_FX_SEND, 0));
    EXPECT_TRUE(None(SAFE_FX_SEND, 1));
    EXPECT_TRUE(All(SAFE_FX_SEND, 2)) << "beyond the configuration";
    EXPECT_TRUE(All(SAFE_MIX, 0));
    EXPECT_FALSE(Flag(SAFE_MIX, 1, sMixSafes::MIX_TRIM)) << "the second of the pair ends with its own record";
    EXPECT_TRUE(Flag(SAFE_MIX, 1, sMixSafes::MIX_INS_ATTR));
    EXPECT_TRUE(Flag(SAFE_MIX, 19, sMixSafes::MIX_DCA)) << "the eleventh status byte is DCA";
    EXPECT_FALSE(Flag(SAFE_MIX, 19, sMixSafes::MIX_DELAY));
    for (UBYTE unit = 0; unit < 8; ++unit)
    {
        EXPECT_FALSE(Flag(SAFE_FX_UNIT, unit, 0));
    }
    EXPECT_TRUE(None(SAFE_SOFTKEY, 0));
    EXPECT_TRUE(None(SAFE_MIDI_STRIP, 0));
    EXPECT_FALSE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_FX_GLOBAL_TAP));
}

TEST_F(SceneSafeStatusTest, FXSendsOfAnotherConfigurationGoToSendsOfTheirOwnWidth)
{
    // Stored with two mono and two stereo FX sends, read with four mono and one stereo.
    mConfiguration = TestMixerConfiguration(0, 0, 4, 1, 0, 0, MAIN_MIX_NONE);
    CreateSafes();
    SetEverything();
    sStatusImage image(8);
    image.Header({0, 0, 0, 0, 0, 0, 0, 2, 2});
    for (int r = 0; r < 4; ++r)
    {
        image.At(image.mFXSends, 5 * r + r) = 7; // record r: flag r, any byte not 0 counting as set
    }
    cLogCapture log;
    SendStatus(image.mBytes);
    EXPECT_EQ(log.Count("Bad conversion"), 0) << "the FX send block takes any byte quietly";
    EXPECT_TRUE(Flag(SAFE_FX_SEND, 0, 0));
    EXPECT_FALSE(Flag(SAFE_FX_SEND, 0, 1));
    EXPECT_TRUE(Flag(SAFE_FX_SEND, 1, 1));
    EXPECT_TRUE(None(SAFE_FX_SEND, 2));
    EXPECT_TRUE(None(SAFE_FX_SEND, 3));
    EXPECT_TRUE(Flag(SAFE_FX_SEND, 4, 2)) << "the first stored stereo send";
    EXPECT_FALSE(Flag(SAFE_FX_SEND, 4, 0));
    EXPECT_TRUE(All(SAFE_FX_SEND, 5));
    EXPECT_TRUE(All(SAFE_FX_SEND, 7));
}

TEST_F(SceneSafeStatusTest, MixBlocksAreTakenFromTheirOwnPlacesInTheStoredLayout)
{
    // Stored: 4 mono groups (records 0-3), 1 stereo group (4-5), 1 mono aux (6), 2 main channels (7-8).
    // Current: 2 mono groups (0-1), 1 stereo group (2-3), 1 mono aux (4), L C R mains (5-8).
    mConfiguration = TestMixerConfiguration(2, 1, 0, 0, 1, 0, MAIN_MIX_LCR);
    CreateSafes();
    SetEverything();
    sStatusImage image(8);
    image.Header({4, 1, 1, 0, 0, 0, 2, 0, 0});
    for (int r = 0; r <= 8; ++r)
    {
        image.At(image.mMixes, 12 * r + r) = 1; // stored record r: its r-th status byte
    }
    image.At(image.mMixes, 12 * 5 + 11) = 1;
    SendStatus(image.mBytes);
    struct sCase
    {
        UBYTE mChannel;
        int mField;
    };
    // Channel 3 follows channel 2 (stored record 4), not stored record 5.
    const sCase cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 4}, {4, 6}, {5, 7}, {6, 7}};
    for (const sCase& c : cases)
    {
        const sMixSafes record = mManager->GetRecord<sMixSafes>(SAFE_MIX, c.mChannel);
        for (int field = 0; field < 12; ++field)
        {
            EXPECT_EQ(record.mFlags[field], field == c.mField ? 1 : 0) << int(c.mChannel) << " " << field;
        }
    }
    EXPECT_TRUE(None(SAFE_MIX, 7)) << "no stored mono main";
    EXPECT_TRUE(All(SAFE_MIX, 8)) << "the fourth main channel is left as it is";
    EXPECT_TRUE(All(SAFE_MIX, 9)) << "beyond the configuration";
}

TEST_F(SceneSafeStatusTest, Version4LacksStripAssignsBank2AndVersion6MovesTheLocalPreamps)
{
    CreateSafes();
    SetEverything();
    sStatusImage v4(4);
    v4.At(v4.mOther, 4) = 1; // flag 4
    v4.At(v4.mOther, 5) = 1; // flag 6: the flag 5 byte is missing
    SendStatus(v4.mBytes);
    EXPECT_TRUE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_1));
    EXPECT_FALSE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_2));
    EXPECT_TRUE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_3));
    EXPECT_FALSE(Flag(SAFE_OTHER, 0, sOtherSafes::OTHER_CHANNEL_GANGING));

    SetEverything();
    Listen(1318, 52);
    sStatusImage v6(6);
    v6.At(v6.mPreamps, 41) = 1;
    SendStatus(v6.mBytes);
    EXPECT_TRUE(Flag(SAFE_PREAMP, 49, 0));
    EXPECT_FALSE(Flag(SAFE_PREAMP, 41, 0));
    EXPECT_FALSE(Flag(SAFE_PREAMP, 48, 0));
    EXPECT_TRUE(Flag(SAFE_PREAMP, 45, 0)) << "left as it was";
    const std::vector<std::string> heard = Heard();
    EXPECT_EQ(heard.size(), 48u) << "entries 0-39 once, entries 40-43 twice";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "1367=1"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "1359=0"), heard.end());
}

TEST_F(SceneSafeStatusTest, TheSecondOfALinkedInputPairEndsWithItsOwnStoredRecord)
{
    mInputs.mSettings.mStereoLinked[0] = true;
    CreateSafes();
    sStatusImage image(8);
    image.Record(image.mInputs, 13, 0, std::vector<UBYTE>(13, 1));
    image.Record(image.mInputs, 13, 3, std::vector<UBYTE>(13, 1));
    mReceiver.mCalls.clear();
    SendStatus(image.mBytes);
    EXPECT_TRUE(All(SAFE_INPUT, 0));
    EXPECT_TRUE(None(SAFE_INPUT, 1));
    EXPECT_TRUE(All(SAFE_INPUT, 3));
    EXPECT_EQ(mReceiver.mCalls[0], "InputSafe 0 1111111111111");
    EXPECT_EQ(mReceiver.mCalls[3], "InputSafe 3 1111111111111");
}
} // namespace
