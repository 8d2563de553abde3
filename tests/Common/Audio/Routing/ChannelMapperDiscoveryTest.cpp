/*
 * Exercises a mirror of a unit's channel mapper, which copies the unit's 19 source tables, raises
 * hooks around an entry that changes and passes tables on between the unit and its own listeners.
 * A bytes object takes the place of the unit's mapper, and a discovery object supplies the mixer
 * configuration. MapperChanges() plays a change at the unit and clears the records first, so a
 * test sees the effects of that change alone. cRecordingMirror notes the protected calls,
 * cRecordingReceiver what the patching's receiver is told, and a "Surface" listener what is passed
 * on.
 */
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
const char kMirrorName[] = "Channel Mapper Discovery";

// The change hooks as the mirror raised them, with the entry as the table held it at that moment.
class cRecordingMirror : public cChannelMapperDiscovery
{
public:
    struct sHook
    {
        // True for the call made before the entry is stored, false for the one after it.
        bool mBefore;
        ePatchEvent mEvent;
        UBYTE mIndex;
        eChannelStripType mStripType;
        sAudioSource mEntry;
    };

    explicit cRecordingMirror(const cStageBoxDiscoveryObjectBase* discovery)
        : cChannelMapperDiscovery(kMirrorName, discovery)
    {
    }
    // Unregisters while the overrides of this class are still in place; after this destructor a
    // virtual call would reach the base class's versions.
    ~cRecordingMirror() override { Unregister(); }

    std::vector<sHook> mHooks;
    // The tables whose receiving a subclass may follow, in the order they arrived.
    enum eReceived
    {
        RECEIVED_INPUT_SOURCES,
        RECEIVED_LOCAL_OUTPUTS,
        RECEIVED_RIVLO_OUTPUTS,
        RECEIVED_IO_PORT_OUTPUTS,
    };
    // A table is noted before the mirror's own receiving runs, so the list shows that the call was
    // made, not that the contents were stored.
    std::vector<eReceived> mReceived;

protected:
    // Each hook is recorded, then the mirror's own runs (which tells the receiver).
    void AboutToChangeSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                             eChannelStripType stripType) override
    {
        // The entry is read now because the table is about to be overwritten. Read later, both
        // hooks would show the new source.
        mHooks.push_back({true, event, index, stripType, table.Get(index)});
        cChannelMapperDiscovery::AboutToChangeSource(event, table, index, stripType);
    }
    void HaveChangedSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                           eChannelStripType stripType) override
    {
        mHooks.push_back({false, event, index, stripType, table.Get(index)});
        cChannelMapperDiscovery::HaveChangedSource(event, table, index, stripType);
    }
    void ReceiveInputChannelSources(const cKivNetMessage* message) override
    {
        mReceived.push_back(RECEIVED_INPUT_SOURCES);
        cChannelMapperDiscovery::ReceiveInputChannelSources(message);
    }
    void ReceiveLocalOutputs(const cKivNetMessage* message) override
    {
        mReceived.push_back(RECEIVED_LOCAL_OUTPUTS);
        cChannelMapperDiscovery::ReceiveLocalOutputs(message);
    }
    void ReceiveRivloOutputs(const cKivNetMessage* message) override
    {
        mReceived.push_back(RECEIVED_RIVLO_OUTPUTS);
        cChannelMapperDiscovery::ReceiveRivloOutputs(message);
    }
    void ReceiveIOPortOutputs(const cKivNetMessage* message) override
    {
        mReceived.push_back(RECEIVED_IO_PORT_OUTPUTS);
        cChannelMapperDiscovery::ReceiveIOPortOutputs(message);
    }
};

// What the surface's receiver of the patching was told, in order: an entry changing (before and after it is
// stored), or a whole table arrived.
class cRecordingReceiver : public cPatchEventReceiver
{
public:
    struct sEvent
    {
        bool mTableReceived;
        ePatchEvent mEvent;
        UBYTE mIndex;
        eChannelStripType mStripType;
        bool mBefore;

        bool operator==(const sEvent& other) const
        {
            return mTableReceived == other.mTableReceived && mEvent == other.mEvent && mIndex == other.mIndex &&
                   mStripType == other.mStripType && mBefore == other.mBefore;
        }
    };
    static sEvent Changing(ePatchEvent event, UBYTE index, eChannelStripType stripType, bool before)
    {
        return {false, event, index, stripType, before};
    }
    // Index, strip type and the before flag say nothing about a whole table. They get fixed values
    // so that operator== can compare both kinds of event.
    static sEvent Received(ePatchEvent event) { return {true, event, 0, STRIP_NONE, false}; }

    void PatchSourceChanging(ePatchEvent event, UBYTE index, eChannelStripType stripType, bool before) override
    {
        mEvents.push_back(Changing(event, index, stripType, before));
    }
    void PatchTableReceived(ePatchEvent event) override { mEvents.push_back(Received(event)); }

    std::vector<sEvent> mEvents;
};

// GoogleTest finds this by argument-dependent lookup and prints events with it when a comparison
// fails, so it has to stay in the same namespace as cRecordingReceiver.
void PrintTo(const cRecordingReceiver::sEvent& event, std::ostream* out)
{
    *out << (event.mTableReceived ? "received " : "changing ") << int(event.mEvent) << "/" << int(event.mIndex) << "/"
         << int(event.mStripType) << (event.mBefore ? " before" : "");
}

// Builds a table in its message form: two bytes an entry, type then number, so 48 entries make 96
// bytes. cAudioSourceTable stores eight bytes an entry, so the two forms cannot be compared byte
// for byte.
std::vector<UBYTE> NoSources(int entries)
{
    std::vector<UBYTE> bytes;
    for (int i = 0; i < entries; ++i)
    {
        bytes.push_back(SOURCE_MUTED_CHANNEL);
        bytes.push_back(0);
    }
    return bytes;
}

// The table is taken by value, so the caller's copy stays as it was and calls can be nested to set
// several entries. The index is not checked and must be below the table's number of entries.
std::vector<UBYTE> WithEntry(std::vector<UBYTE> table, int index, eAudioSourceType type, UBYTE number)
{
    table[2 * index] = static_cast<UBYTE>(type);
    table[2 * index + 1] = number;
    return table;
}

// The unit's channel-mapper parameter of each mirrored table and its entries.
struct sMapperTable
{
    UWORD mMethod;
    int mEntries;
};
// The external inputs (0x1026 on) and the insert returns (0x102D on) run through the strip types
// in the same order, which is why 20, 10, 20, 10, 3, 20, 10 comes twice.
const sMapperTable kMapperTables[] = {
    {0x1021, 48}, {0x1022, 24}, {0x1023, 48}, {0x1024, 64}, {0x1025, 64}, {0x1026, 20}, {0x1027, 10},
    {0x1028, 20}, {0x1029, 10}, {0x102A, 3},  {0x102B, 20}, {0x102C, 10}, {0x102D, 20}, {0x102E, 10},
    {0x102F, 20}, {0x1030, 10}, {0x1031, 3},  {0x1032, 20}, {0x1033, 10},
};

// Each of the mirror's own parameters, a whole table: the unit's channel-mapper parameter it mirrors, its entries,
// the hooks' event and strip type, whether the receiver is told the table arrived, and the receiving a subclass
// may follow (none: only the change hooks).
using eReceived = cRecordingMirror::eReceived;
// Below the first eReceived value, which is 0, so it cannot be mistaken for one of them.
constexpr int kOnlyTheHooks = -1;
struct sTableCase
{
    UWORD mOwnMethod;
    UWORD mMapperMethod;
    int mEntries;
    ePatchEvent mEvent;
    eChannelStripType mStripType;
    bool mToldReceived;
    int mReceived;
};
// The mirror's order is not the mapper's. Insert returns come before external inputs here, so
// 0x1003 goes with 0x102D and 0x100A with 0x1026, and no constant offset leads from one method to
// the other. For the I/O port outputs the receiving method runs, but the receiver is not told that
// a table arrived.
const sTableCase kTableCases[] = {
    {0x1000, 0x1021, 48, PATCH_EVENT_INPUT_SOURCES, STRIP_NONE, true, eReceived::RECEIVED_INPUT_SOURCES},
    {0x1001, 0x1022, 24, PATCH_EVENT_LOCAL_OUTPUTS, STRIP_NONE, true, eReceived::RECEIVED_LOCAL_OUTPUTS},
    {0x1002, 0x1023, 48, PATCH_EVENT_INPUT_INSERT_RETURNS, STRIP_NONE, false, kOnlyTheHooks},
    {0x1003, 0x102D, 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_GROUP, false, kOnlyTheHooks},
    {0x1004, 0x102E, 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_GROUP, false, kOnlyTheHooks},
    {0x1005, 0x102F, 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_AUX, false, kOnlyTheHooks},
    {0x1006, 0x1030, 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_AUX, false, kOnlyTheHooks},
    {0x1007, 0x1031, 3, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MAIN, false, kOnlyTheHooks},
    {0x1008, 0x1032, 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MATRIX, false, kOnlyTheHooks},
    {0x1009, 0x1033, 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_MATRIX, false, kOnlyTheHooks},
    {0x100A, 0x1026, 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_GROUP, false, kOnlyTheHooks},
    {0x100B, 0x1027, 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_GROUP, false, kOnlyTheHooks},
    {0x100C, 0x1028, 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_AUX, false, kOnlyTheHooks},
    {0x100D, 0x1029, 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_AUX, false, kOnlyTheHooks},
    {0x100E, 0x102A, 3, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_MAIN, false, kOnlyTheHooks},
    {0x100F, 0x102B, 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_MATRIX, false, kOnlyTheHooks},
    {0x1010, 0x102C, 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_MATRIX, false, kOnlyTheHooks},
    {0x1011, 0x1024, 64, PATCH_EVENT_RIVLO_OUTPUTS, STRIP_NONE, true, eReceived::RECEIVED_RIVLO_OUTPUTS},
    {0x1012, 0x1025, 64, PATCH_EVENT_IO_PORT_OUTPUTS, STRIP_NONE, false, eReceived::RECEIVED_IO_PORT_OUTPUTS},
};

std::vector<UBYTE> Bytes(const cKivNetMessage& message)
{
    std::vector<UBYTE> bytes;
    for (UWORD i = 0; i < message.GetLength(); ++i)
    {
        bytes.push_back(message.GetUBYTE(i));
    }
    return bytes;
}

class ChannelMapperDiscovery : public cRouterFixture
{
protected:
    // The mapper has its contents and the discovery object its configuration before the mirror is
    // built, so the mirror finds both in place when it is linked.
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mChannelMapper = std::make_unique<cBytesObject>("Channel Mapper", 0x34);
        for (const sMapperTable& table : kMapperTables)
        {
            mChannelMapper->PresetBytes(table.mMethod, NoSources(table.mEntries));
        }
        // One entry differs from no source, so a test can tell that the contents were really taken
        // over.
        mChannelMapper->PresetBytes(0x1021, WithEntry(NoSources(48), 3, SOURCE_LOCAL_INPUT, 3));
        // The unit's discovery object, holding the engine's mixer configuration: 2 mono groups, 1 stereo group,
        // 4 mono auxes, 1 stereo aux, LR (mix channels: groups 0-3, auxes 4-9, mains 10-11).
        mDiscovery = std::make_unique<cUnitStageBoxDiscoveryObject>("TR Surface Discovery Object", "", nullptr);
        cRecordingListener engine("Engine");
        cKivNetMessage form;
        TestMixerConfiguration(2, 1, 4, 0, 4, 1, MAIN_MIX_LR).WriteToMessage(&form);
        // Ten bytes are sent: nine come from the configuration's own message form and the last
        // stays 0.
        std::vector<UBYTE> configuration(10, 0);
        for (int i = 0; i < 9; ++i)
        {
            configuration[i] = form.GetUBYTE(i);
        }
        engine.Send(mDiscovery->GetHandle(), cStageBoxDiscoveryObjectBase::P_MIXER_CONFIGURATION, configuration);
        Drain();
        mMirror = std::make_unique<cRecordingMirror>(mDiscovery.get());
        mMirror->SetPatchEventReceiver(&mReceiver);
        // Linking brings the tables in and so fills the records. mReceived and the receiver's
        // events are cleared afterwards, but mHooks is not, because the first test counts the
        // hooks of this arrival. A test that counts hooks without going through MapperChanges()
        // has to clear them itself.
        LinkAll();
        mMirror->mReceived.clear();
        mReceiver.mEvents.clear();
    }
    void TearDown() override
    {
        // What is still queued is delivered while all the objects exist. The receiver is then
        // detached, and the mirror goes before the discovery object it was given a pointer to.
        Drain();
        mMirror->SetPatchEventReceiver(nullptr);
        mMirror.reset();
        mDiscovery.reset();
        mChannelMapper.reset();
        cRouterFixture::TearDown();
    }

    // The unit's channel mapper changes one of its tables.
    void MapperChanges(UWORD method, const std::vector<UBYTE>& table)
    {
        // The records are cleared before the change, not after it, so the caller can inspect them
        // on return. The mapper's own received counts are not touched.
        mMirror->mHooks.clear();
        mMirror->mReceived.clear();
        mReceiver.mEvents.clear();
        mChannelMapper->SetBytes(method, table);
        Drain();
    }

    // Every input channel's and every mix channel's answers, (has a source, has a pre-amp source) each.
    std::vector<std::pair<bool, bool>> Answers() const
    {
        // Index 0-47 is an input channel and 48 + m is mix channel m. Twenty mixes are asked
        // although the configuration has twelve, so numbers past its end are covered too.
        std::vector<std::pair<bool, bool>> answers;
        for (UBYTE input = 0; input < 48; ++input)
        {
            answers.emplace_back(mMirror->HasSource(MARDO_INPUT_CHANNEL, input),
                                 mMirror->HasPreAmpSource(MARDO_INPUT_CHANNEL, input));
        }
        for (UBYTE mix = 0; mix < 20; ++mix)
        {
            answers.emplace_back(mMirror->HasSource(MARDO_MIX_CHANNEL, mix),
                                 mMirror->HasPreAmpSource(MARDO_MIX_CHANNEL, mix));
        }
        return answers;
    }

    cLogCapture mLog;
    cRecordingReceiver mReceiver;
    std::unique_ptr<cBytesObject> mChannelMapper;
    std::unique_ptr<cUnitStageBoxDiscoveryObject> mDiscovery;
    std::unique_ptr<cRecordingMirror> mMirror;
};
} // namespace

TEST_F(ChannelMapperDiscovery, LinksEveryTableOfTheUnitsChannelMapperAndTakesItsContents)
{
    for (const sMapperTable& table : kMapperTables)
    {
        // Exactly one item, because a table linked twice would arrive twice.
        EXPECT_EQ(mChannelMapper->GetNumberOfInformListItems(table.mMethod), 1) << std::hex << table.mMethod;
    }
    EXPECT_EQ(mMirror->GetInputChannelSource(3), MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    EXPECT_EQ(mMirror->GetMixerConfiguration(), TestMixerConfiguration(2, 1, 4, 0, 4, 1, MAIN_MIX_LR));
    // The one entry that differed from "none" raised the hooks once each.
    EXPECT_EQ(mMirror->mHooks.size(), 2u);
    // The log capture is a member of the fixture, so it has been running since before SetUp() and
    // covers the linking as well.
    EXPECT_EQ(mLog.Count("ERROR"), 0);
}

// The entries picked hold no source beforehand, which is why input 5 is used and not 3. A message
// carries just type and number for an entry, so the strip type given to the hooks has to come from
// the table it was sent for.
TEST_F(ChannelMapperDiscovery, OnlyEntriesThatChangeRaiseTheHooks)
{
    struct sCase
    {
        UWORD mMapperMethod;
        int mEntries;
        int mIndex;
        ePatchEvent mEvent;
        eChannelStripType mStripType;
    };
    const sCase cases[] = {
        {0x1021, 48, 5, PATCH_EVENT_INPUT_SOURCES, STRIP_NONE},
        {0x1023, 48, 47, PATCH_EVENT_INPUT_INSERT_RETURNS, STRIP_NONE},
        {0x1022, 24, 0, PATCH_EVENT_LOCAL_OUTPUTS, STRIP_NONE},
        {0x102F, 20, 19, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_AUX},
        {0x1031, 3, 2, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MAIN},
        {0x1028, 20, 5, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_AUX},
        {0x102C, 10, 9, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_MATRIX},
        {0x1024, 64, 63, PATCH_EVENT_RIVLO_OUTPUTS, STRIP_NONE},
        {0x1025, 64, 1, PATCH_EVENT_IO_PORT_OUTPUTS, STRIP_NONE},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mMapperMethod);
        // Starts from the table the unit holds now, so that one entry differs. A fresh empty table
        // would also clear input 3 and raise two hooks more.
        std::vector<UBYTE> table = mChannelMapper->GetBytes(c.mMapperMethod);
        MapperChanges(c.mMapperMethod, WithEntry(table, c.mIndex, SOURCE_RIVLO_INPUT, 17));
        ASSERT_EQ(mMirror->mHooks.size(), 2u);
        const cRecordingMirror::sHook& before = mMirror->mHooks[0];
        const cRecordingMirror::sHook& after = mMirror->mHooks[1];
        EXPECT_TRUE(before.mBefore);
        EXPECT_FALSE(after.mBefore);
        for (const cRecordingMirror::sHook* hook : {&before, &after})
        {
            EXPECT_EQ(hook->mEvent, c.mEvent);
            EXPECT_EQ(hook->mIndex, c.mIndex);
            EXPECT_EQ(hook->mStripType, c.mStripType);
        }
        // The first hook still sees the old entry and the second the new one, which pins the store
        // between the two calls.
        EXPECT_EQ(before.mEntry, sAudioSource());
        EXPECT_EQ(after.mEntry, MakeAudioSource(SOURCE_RIVLO_INPUT, 17));

        // The same table again changes nothing.
        MapperChanges(c.mMapperMethod, mChannelMapper->GetBytes(c.mMapperMethod));
        EXPECT_TRUE(mMirror->mHooks.empty());
    }
}

// Both limits are tried on either side: 3 and 4 for local inputs, 47 and 48 for stage box inputs.
// Past the limit the channel still has a source, just no pre-amp behind it.
TEST_F(ChannelMapperDiscovery, PreAmpSourcesAreLocalInputsBelowFourAndStageBoxInputsBelowFortyEight)
{
    struct sCase
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mPreAmp;
        bool mSource;
    };
    const sCase cases[] = {
        {SOURCE_LOCAL_INPUT, 3, true, true},      {SOURCE_LOCAL_INPUT, 4, false, true},
        {SOURCE_RIVLO_INPUT, 47, true, true},     {SOURCE_RIVLO_INPUT, 48, false, true},
        {SOURCE_IO_PORT_INPUT, 0, false, true},   {SOURCE_MUTED_CHANNEL, 0, false, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mType) << "/" << int(c.mNumber));
        // Input channel 3, and mix channel 5 (mono aux 1), fed by the source.
        MapperChanges(0x1021, WithEntry(NoSources(48), 3, c.mType, c.mNumber));
        // The mono auxes start at mix channel 4, so entry 1 of their external inputs feeds mix
        // channel 5.
        MapperChanges(0x1028, WithEntry(NoSources(20), 1, c.mType, c.mNumber));
        EXPECT_EQ(mMirror->HasPreAmpSource(MARDO_INPUT_CHANNEL, 3), c.mPreAmp);
        EXPECT_EQ(mMirror->HasSource(MARDO_INPUT_CHANNEL, 3), c.mSource);
        EXPECT_EQ(mMirror->HasPreAmpSource(MARDO_MIX_CHANNEL, 5), c.mPreAmp);
        EXPECT_EQ(mMirror->HasSource(MARDO_MIX_CHANNEL, 5), c.mSource);
        // Any other kind of channel has neither.
        EXPECT_FALSE(mMirror->HasPreAmpSource(static_cast<eMardoChannelType>(1), 3));
        EXPECT_FALSE(mMirror->HasSource(static_cast<eMardoChannelType>(1), 3));
    }
}

TEST_F(ChannelMapperDiscovery, SettingAnInputSourceSendsTheWholeTableToTheUnit)
{
    // One entry is set, but the unit gets all 48. Entry 3 from the set-up has to be among them, or
    // the unit would lose that patch.
    mMirror->SetInputChannelSource(7, MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
    Drain();
    const std::vector<UBYTE> expected =
        WithEntry(WithEntry(NoSources(48), 3, SOURCE_LOCAL_INPUT, 3), 7, SOURCE_RIVLO_INPUT, 20);
    EXPECT_EQ(mChannelMapper->GetBytes(0x1021), expected);
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1021), 1);
    EXPECT_EQ(mMirror->GetInputChannelSource(7), MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
}

TEST_F(ChannelMapperDiscovery, ATableIsTakenWholeAndPassedOnOrRefused)
{
    cRecordingListener surface("Surface");
    AddParameterLink(kMirrorName, cChannelMapperDiscovery::P_INPUT_SOURCES, "Surface", 0x1000, false, false, false);
    LinkAll();

    // A full table of 48 entries is 96 bytes. At 95 it is refused although 47 entries are
    // complete; had those been taken, input 3 would have lost its source.
    MapperChanges(0x1021, std::vector<UBYTE>(95, 0));
    EXPECT_EQ(mLog.Count("Message too short"), 1);
    EXPECT_TRUE(mMirror->mHooks.empty());
    EXPECT_EQ(mMirror->GetInputChannelSource(3), MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    EXPECT_EQ(surface.Count(0x1000), 0);

    MapperChanges(0x1021, NoSources(48));
    EXPECT_EQ(mMirror->GetInputChannelSource(3), sAudioSource());
    EXPECT_EQ(surface.Count(0x1000), 1);
}

TEST_F(ChannelMapperDiscovery, EachTableIsTakenWholeStoredToldAndPassedOnAsItCame)
{
    // One parameter for each mirrored table, as many as kTableCases has rows.
    EXPECT_EQ(mMirror->GetNumberOfParameters(), 19);
    cRecordingListener surface("Surface", 0x20);
    for (const sTableCase& c : kTableCases)
    {
        AddParameterLink(kMirrorName, c.mOwnMethod, "Surface", c.mOwnMethod, false, false, false);
    }
    LinkAll();
    // Removes the source that the set-up gave input 3. With it still there, the first case would
    // change two entries and raise four hooks instead of two.
    MapperChanges(0x1021, NoSources(48));
    for (const sTableCase& c : kTableCases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mOwnMethod);
        // A change in the last entry shows that the table is read to its end.
        const UBYTE last = static_cast<UBYTE>(c.mEntries - 1);
        const std::vector<UBYTE> table = WithEntry(NoSources(c.mEntries), last, SOURCE_IO_PORT_INPUT, 9);
        surface.Clear();
        MapperChanges(c.mMapperMethod, table);

        // Stored, with the hooks around the one entry that changed, then the receiver told the table arrived.
        EXPECT_EQ(mMirror->GetTable(c.mOwnMethod).GetCount(), c.mEntries);
        EXPECT_EQ(mMirror->GetTable(c.mOwnMethod).Get(last), MakeAudioSource(SOURCE_IO_PORT_INPUT, 9));
        ASSERT_EQ(mMirror->mHooks.size(), 2u);
        EXPECT_TRUE(mMirror->mHooks[0].mBefore);
        EXPECT_EQ(mMirror->mHooks[0].mEntry, sAudioSource());
        EXPECT_EQ(mMirror->mHooks[1].mEntry, MakeAudioSource(SOURCE_IO_PORT_INPUT, 9));
        std::vector<cRecordingReceiver::sEvent> told = {
            cRecordingReceiver::Changing(c.mEvent, last, c.mStripType, true),
            cRecordingReceiver::Changing(c.mEvent, last, c.mStripType, false)};
        if (c.mToldReceived)
        {
            told.push_back(cRecordingReceiver::Received(c.mEvent));
        }
        EXPECT_EQ(mReceiver.mEvents, told);
        if (c.mReceived == kOnlyTheHooks)
        {
            EXPECT_TRUE(mMirror->mReceived.empty());
        }
        else
        {
            EXPECT_EQ(mMirror->mReceived, std::vector<eReceived>{static_cast<eReceived>(c.mReceived)});
        }
        // Passed on as it came to the mirror's own listeners, not back to the unit's channel mapper.
        ASSERT_EQ(surface.Count(c.mOwnMethod), 1);
        EXPECT_EQ(Bytes(surface.WithMethod(c.mOwnMethod)[0]), table);
        // One message in all, so no table reaches the listener under another table's method.
        EXPECT_EQ(surface.Messages().size(), 1u);
        // The unit already has this table, as it came from there. Sending it back would make the
        // unit set it a second time.
        EXPECT_EQ(mChannelMapper->ReceivedCount(c.mMapperMethod), 0);

        // A longer message: its table taken, and the message passed on whole.
        std::vector<UBYTE> longer = WithEntry(NoSources(c.mEntries), 0, SOURCE_LOCAL_INPUT, 1);
        // These two bytes belong to no entry. They are ignored when the table is stored but must
        // still reach the listener.
        longer.push_back(0x55);
        longer.push_back(0x66);
        surface.Clear();
        MapperChanges(c.mMapperMethod, longer);
        EXPECT_EQ(mMirror->GetTable(c.mOwnMethod).Get(0), MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
        EXPECT_EQ(mMirror->GetTable(c.mOwnMethod).Get(last), sAudioSource());
        // Entry 0 gains a source and the last entry loses the one set above: two entries with two
        // hooks each.
        EXPECT_EQ(mMirror->mHooks.size(), 4u);
        ASSERT_EQ(surface.Count(c.mOwnMethod), 1);
        EXPECT_EQ(Bytes(surface.WithMethod(c.mOwnMethod)[0]), longer);

        // One byte short: refused and logged, nothing stored, told or passed on.
        std::vector<UBYTE> shorter = WithEntry(NoSources(c.mEntries), 0, SOURCE_LOCAL_INPUT, 2);
        // The number 2 differs from the 1 now stored, so taking even the first entry of this table
        // would show.
        shorter.pop_back();
        surface.Clear();
        // Cleared so that the size check below covers the refusal alone: one message and nothing
        // beside it.
        mLog.Clear();
        MapperChanges(c.mMapperMethod, shorter);
        EXPECT_EQ(mLog.Count("Message too short"), 1);
        EXPECT_EQ(mLog.Size(), 1u);
        EXPECT_EQ(mMirror->GetTable(c.mOwnMethod).Get(0), MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
        EXPECT_TRUE(mMirror->mHooks.empty());
        EXPECT_TRUE(mMirror->mReceived.empty());
        EXPECT_TRUE(mReceiver.mEvents.empty());
        EXPECT_TRUE(surface.Messages().empty());
        EXPECT_EQ(mChannelMapper->ReceivedCount(c.mMapperMethod), 0);
    }
}

// The sender decides where a table goes. One from the unit is not sent back there, while one from
// a listener has to go on to the unit. The stereo aux insert returns are 0x1006 at the mirror and
// 0x1030 at the mapper.
TEST_F(ChannelMapperDiscovery, ATableFromAnotherListenerGoesOnToTheUnitsChannelMapper)
{
    cRecordingListener editor("Editor");
    mMirror->mHooks.clear();
    const std::vector<UBYTE> table = WithEntry(NoSources(10), 4, SOURCE_RIVLO_INPUT, 30);
    editor.Send(mMirror->GetHandle(), 0x1006, table);
    Drain();
    EXPECT_EQ(mMirror->GetTable(0x1006).Get(4), MakeAudioSource(SOURCE_RIVLO_INPUT, 30));
    EXPECT_EQ(mMirror->mHooks.size(), 2u);
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1030), 1);
    EXPECT_EQ(mChannelMapper->GetBytes(0x1030), table);
    EXPECT_TRUE(editor.Messages().empty());
}

TEST_F(ChannelMapperDiscovery, EachTableIsDescribedByTheAddressBookAndANewListenerHearsItWhole)
{
    using sMirror = sChannelMapperDiscoveryParameters;
    using sMapper = sChannelMapperParameters;
    // A table keeps the form and unit of the mapper's same table, at the mirror's own method, and is kept nowhere.
    const struct
    {
        const sParameterDescriptor* mOwn;
        const sParameterDescriptor* mMapper;
    } described[] = {
        {&sMirror::kInputSources, &sMapper::kInputSources},
        {&sMirror::kLocalOutputs, &sMapper::kLocalOutputs},
        {&sMirror::kInputInsertReturns, &sMapper::kInputInsertReturns},
        {&sMirror::kMixInsertReturns, &sMapper::kMixInsertReturns},
        {&sMirror::kMixExternalInputs, &sMapper::kMixExternalInputs},
        {&sMirror::kRivloOutputs, &sMapper::kRivloOutputs},
        {&sMirror::kIOPortOutputs, &sMapper::kIOPortOutputs},
    };
    for (const auto& d : described)
    {
        SCOPED_TRACE(d.mOwn->mName);
        EXPECT_STREQ(d.mOwn->mName, d.mMapper->mName);
        EXPECT_EQ(d.mOwn->mCount, d.mMapper->mCount);
        EXPECT_EQ(d.mOwn->mForm, eParameterForm::DATA);
        EXPECT_EQ(d.mOwn->mUnit, d.mMapper->mUnit);
        EXPECT_EQ(d.mOwn->mKeeping, 0);
        EXPECT_EQ(d.mOwn->Width(), 0);
    }
    // The last table is at 0x1012, so the next method has no descriptor.
    EXPECT_EQ(mMirror->DescribeParameter(0x1013), nullptr);

    // Puts a source in a second table besides the input sources, so that more than one of the
    // comparisons below is made on contents and not on an empty table.
    MapperChanges(0x1030, WithEntry(NoSources(10), 9, SOURCE_LOCAL_INPUT, 2));
    for (const sTableCase& c : kTableCases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mOwnMethod);
        const sParameterDescriptor* parameter = mMirror->DescribeParameter(c.mOwnMethod);
        ASSERT_NE(parameter, nullptr);
        EXPECT_TRUE(parameter->Holds(c.mOwnMethod));
        // A new listener for each table starts with nothing recorded. It stops listening and the
        // queue is drained before it goes out of scope, so that nothing is left on its way to it.
        cRecordingListener listener("Listener", 0x20);
        mLog.Clear();
        listener.ListenTo(*mMirror, c.mOwnMethod, true);
        Drain();
        ASSERT_EQ(listener.Count(c.mOwnMethod), 1);
        // The mirror has to write its stored table back in the two-byte form in which it came, or
        // this would not match the unit's own bytes.
        EXPECT_EQ(Bytes(listener.WithMethod(c.mOwnMethod)[0]), mChannelMapper->GetBytes(c.mMapperMethod));
        EXPECT_EQ(mLog.Size(), 0u);
        listener.StopListening(*mMirror, c.mOwnMethod);
        Drain();
    }
    // Seven descriptors serve the 19 methods: five stand for a single table, and the two mix ones
    // for seven tables each, one for each strip type. Method 0x1006 therefore leads to the
    // descriptor that starts at 0x1003.
    EXPECT_EQ(mMirror->DescribeParameter(0x1006), &sMirror::kMixInsertReturns);
}

TEST_F(ChannelMapperDiscovery, AMethodPastTheTablesIsUnknown)
{
    cRecordingListener editor("Editor");
    mMirror->mHooks.clear();
    // The body is a full table of 64 entries, which the I/O port outputs at 0x1012 would accept.
    // It is refused for its method and must not end up in that last table.
    editor.Send(mMirror->GetHandle(), 0x1013, NoSources(64));
    Drain();
    EXPECT_EQ(mLog.Count("Unknown Method: 1013"), 1);
    EXPECT_TRUE(mMirror->mHooks.empty());
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1025), 0);
}

TEST_F(ChannelMapperDiscovery, AnInputSourceSetByTheMirrorGoesWholeToTheUnitAndToItsListeners)
{
    cRecordingListener surface("Surface");
    AddParameterLink(kMirrorName, 0x1000, "Surface", 0x1000, false, false, false);
    LinkAll();
    // The hooks from the set-up are still recorded, as nothing here goes through MapperChanges().
    mMirror->mHooks.clear();
    mMirror->SetInputChannelSource(47, MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    Drain();
    const std::vector<UBYTE> expected =
        WithEntry(WithEntry(NoSources(48), 3, SOURCE_LOCAL_INPUT, 3), 47, SOURCE_LOCAL_INPUT, 0);
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1021), 1);
    EXPECT_EQ(mChannelMapper->GetBytes(0x1021), expected);
    // The mirror's listeners get the whole table as well, not just the entry that was set.
    ASSERT_EQ(surface.Count(0x1000), 1);
    EXPECT_EQ(Bytes(surface.WithMethod(0x1000)[0]), expected);
    // Stored quietly: no hook, nothing told to the receiver.
    EXPECT_TRUE(mMirror->mHooks.empty());
    EXPECT_TRUE(mMirror->mReceived.empty());
    EXPECT_TRUE(mReceiver.mEvents.empty());
    // The quiet store still changes what the queries answer: input 47 now counts as fed by a local
    // pre-amp.
    EXPECT_TRUE(mMirror->HasPreAmpSource(MARDO_INPUT_CHANNEL, 47));

    // Past the table: logged, nothing sent.
    mLog.Clear();
    mMirror->SetInputChannelSource(48, MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    Drain();
    EXPECT_EQ(mLog.Count("ChannelNumber out-of-range"), 1);
    // Both counts stay at one, so neither the unit nor the listener was sent a table for input 48.
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1021), 1);
    EXPECT_EQ(surface.Count(0x1000), 1);
}

TEST_F(ChannelMapperDiscovery, AfterATableArrivesOnlyTheChannelsItFeedsHaveANewSource)
{
    // Which channels an entry of a table (a pre-amp input) gives a source: an input channel's source table, and the
    // external inputs of the mixes the configuration has (mono groups 0-1, stereo group 2-3, mono auxes 4-7, stereo
    // aux 8-9, mains 10-11); no other table feeds a channel.
    struct sFeed
    {
        UWORD mMapperMethod;
        int mEntry;
        std::vector<int> mChannels; // 0-47 input channels, 48 + m mix channel m
    };
    // A stereo strip has one entry for its two mix channels, so entry 0 of 0x1027 feeds both 2 and
    // 3. Outputs and insert returns give no channel a source, and the matrix tables feed nothing
    // because matrices are not among the mix channels asked about.
    const sFeed feeds[] = {
        {0x1021, 10, {10}},
        {0x1022, 10, {}},
        {0x1023, 10, {}},
        {0x1024, 10, {}},
        {0x1025, 10, {}},
        {0x1026, 1, {48 + 1}},
        {0x1027, 0, {48 + 2, 48 + 3}},
        {0x1028, 3, {48 + 7}},
        {0x1029, 0, {48 + 8, 48 + 9}},
        // Both sides of the stereo main (LR) read the first entry; the second feeds no mix of this configuration.
        {0x102A, 0, {48 + 10, 48 + 11}},
        {0x102A, 1, {}},
        {0x102B, 0, {}},
        {0x102C, 0, {}},
        {0x102D, 0, {}},
        {0x1031, 0, {}},
    };
    for (const sFeed& feed : feeds)
    {
        SCOPED_TRACE(testing::Message() << std::hex << feed.mMapperMethod << " " << std::dec << feed.mEntry);
        const std::vector<UBYTE> before = mChannelMapper->GetBytes(feed.mMapperMethod);
        // All channels are asked before and after the change, so a table that feeds a channel it
        // should not is caught as well as one that misses its own.
        const std::vector<std::pair<bool, bool>> answers = Answers();
        MapperChanges(feed.mMapperMethod, WithEntry(before, feed.mEntry, SOURCE_LOCAL_INPUT, 0));
        std::vector<std::pair<bool, bool>> expected = answers;
        for (int channel : feed.mChannels)
        {
            // Local input 0 has a pre-amp, so a channel fed by it answers true to both questions.
            expected[channel] = {true, true};
        }
        EXPECT_EQ(Answers(), expected);
        // With the old table back, the answers must be the old ones too. It also gives the next
        // case the same starting point.
        MapperChanges(feed.mMapperMethod, before);
        EXPECT_EQ(Answers(), answers);
    }
}

TEST(ChannelMapperDiscoveryNames, TheDiscoveryObjectsLinkToTheAddressBooksChannelMapper)
{
    // The discovery objects lie below the engine and keep their own copy of the name and parameters.
    using sMapper = sChannelMapperParameters;
    // Links are made by object name and parameter number. If one copy changed without the other,
    // the discovery objects would ask for a name or method that the channel mapper does not have,
    // so the text and the numbers are compared here.
    EXPECT_STREQ(cStageBoxDiscoveryObjectBase::kChannelMapperName, ObjectName(OBJECT_CHANNEL_MAPPER));
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag, PARAMETER_BASE + sMapper::P_TALKBACK_ASSIGN);
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag,
              PARAMETER_BASE + sMapper::P_SIGNAL_GENERATOR_ASSIGN);
}
