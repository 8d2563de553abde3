/*
 * Drives the manager with messages from a recording peer and checks its flags, change callback,
 * status reply and log. Messages to the manager go through the fixture's Send, which drains before
 * returning, so the assertions see the finished result. The first test is one running sequence:
 * flags set early are what the later refused messages must leave in place, so its steps can't be
 * reordered.
 */
#include "Common/Surface/SendOnRotariesManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
class SendOnRotariesManagerTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        mManager = std::make_unique<cSendOnRotariesManager>(
            [this](eChannelStripType type, UBYTE index) { mChanges.emplace_back(type, index); }, mMemory.get());
        mPeer = std::make_unique<cRecordingListener>("Peer", 8);
    }
    void TearDown() override
    {
        mPeer.reset();
        // The callback writes to mChanges, which is declared after mManager and so destroyed
        // before it; resetting here ends the manager while the vector still exists.
        mManager.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(mManager->GetHandle(), method, data);
        Drain();
    }
    // A status with each group's length and its flags.
    static std::vector<UBYTE> Status(const std::vector<std::vector<UBYTE>>& groups)
    {
        // The leading 1 is the version; a single group {0, 1} gives the bytes 1, 2, 0, 1.
        std::vector<UBYTE> status = {1};
        for (const auto& group : groups)
        {
            status.push_back(static_cast<UBYTE>(group.size()));
            status.insert(status.end(), group.begin(), group.end());
        }
        return status;
    }

    std::unique_ptr<cSendOnRotariesManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
    std::vector<std::pair<eChannelStripType, UBYTE>> mChanges;
};
} // namespace

TEST_F(SendOnRotariesManagerTest, FlagsByParameterAndByStatusWithEveryReadBounded)
{
    EXPECT_FALSE(mManager->IsSendOnRotaries(STRIP_MONO_AUX, 0));
    // 0x1041 is 0x1000 + 30 + 15 + 20, just past the three groups that precede the stereo matrices
    // in a status.
    Send(0x1041 + 2, {1}); // stereo matrix 2
    EXPECT_TRUE(mManager->IsSendOnRotaries(STRIP_STEREO_MATRIX, 2));
    ASSERT_EQ(mChanges.size(), 1u);
    EXPECT_EQ(mChanges[0], std::make_pair(STRIP_STEREO_MATRIX, UBYTE(2)));
    EXPECT_FALSE(mManager->IsSendOnRotaries(STRIP_INPUT, 2));

    // A whole status: 98 bytes.
    std::vector<UBYTE> monoAux(30, 0);
    monoAux[29] = 1;
    // One version byte, 6 lengths and 91 flags make the 98. The zeros of the fourth group clear
    // the stereo matrix flag set above.
    Send(10, Status({monoAux, std::vector<UBYTE>(15, 0), std::vector<UBYTE>(20, 0), std::vector<UBYTE>(10, 0),
                     std::vector<UBYTE>(8, 0), std::vector<UBYTE>(8, 1)}));
    EXPECT_TRUE(mManager->IsSendOnRotaries(STRIP_MONO_AUX, 29));
    EXPECT_FALSE(mManager->IsSendOnRotaries(STRIP_STEREO_MATRIX, 2));
    EXPECT_TRUE(mManager->IsSendOnRotaries(STRIP_STEREO_FX_SEND, 7));
    mPeer->Clear();
    Send(11, {});
    ASSERT_EQ(mPeer->Count(2), 1);
    EXPECT_EQ(mPeer->WithMethod(2)[0].GetLength(), 98);

    cLogCapture log;
    mChanges.clear();
    // The same flags again: nothing happens.
    Send(10, Status({monoAux}));
    // A status may stop between groups: this one isn't logged as truncated, as the count of 1
    // further down shows.
    EXPECT_TRUE(mChanges.empty());
    // A group longer than its table: logged, that group unchanged, reading stops.
    Send(10, Status({std::vector<UBYTE>(31, 0), std::vector<UBYTE>(15, 1)}));
    EXPECT_EQ(log.Count("Message too big"), 1);
    // The 31 zeros would have cleared this flag.
    EXPECT_TRUE(mManager->IsSendOnRotaries(STRIP_MONO_AUX, 29));
    EXPECT_FALSE(mManager->IsSendOnRotaries(STRIP_STEREO_AUX, 0));
    // A status that ends inside a group is refused whole, the groups before it included.
    std::vector<UBYTE> cut = Status({std::vector<UBYTE>(30, 0), std::vector<UBYTE>(15, 1)});
    // 48 bytes become 45: the second group announces 15 flags but only 12 follow.
    cut.resize(cut.size() - 3);
    Send(10, cut);
    EXPECT_EQ(log.Count("Send-on-rotaries status truncated"), 1);
    EXPECT_TRUE(mManager->IsSendOnRotaries(STRIP_MONO_AUX, 29));
    Send(10, {2});
    EXPECT_EQ(log.Count("Version mismatch"), 1);
}

TEST_F(SendOnRotariesManagerTest, TheSceneSelectPassesEveryKeyOnToTheOthers)
{
    cSceneSelectNetObject select;
    cRecordingListener list("Scene List", 16);
    AddParameterLink("Surface Scene Select", 0x1001, "Scene List", 0x1008, false, false, false);
    AddParameterLink("Surface Scene Select", 0x1001, "Peer", 0x1001, true, false, false);
    LinkAll();
    // Forgets anything heard while linking, so that only the key press counts.
    mPeer->Clear();
    mPeer->Send(select.GetHandle(), 0x1001, {1});
    Drain();
    EXPECT_EQ(list.Count(0x1008), 1);
    EXPECT_EQ(mPeer->Count(0x1001), 0) << "not echoed to its sender";
}
