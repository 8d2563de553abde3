#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>
#include <vector>

namespace
{
class cAssignmentRecorder : public cBankConfigurationChangeListener
{
public:
    void BankConfigurationChanged(const QList<sUIStripAssignmentEvent>& events) override
    {
        mCalls.append(events.size());
    }
    // One entry per callback, holding the number of events it carried, so {3} means a single call
    // with three events.
    QList<int> mCalls;
};

// Narrows the plain ints to UBYTE, so an out-of-range case has to stay below 256 to reach the
// manager as written.
sUIStripAssignmentEvent Task(eBank bank, int layer, int strip, eChannelStripType type, int number)
{
    return {bank, static_cast<UBYTE>(layer), static_cast<UBYTE>(strip), {type, static_cast<UBYTE>(number)}};
}
} // namespace

// The manager on a console without a middle bank, linked to stand-ins for the left and right bank switchers
// and the surface's bank switcher manager.
class UIBankSwitcherManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mLeft = std::make_unique<cRecordingListener>("Channel Left Bank Switcher", 0x400);
        mRight = std::make_unique<cRecordingListener>("Channel Right Bank Switcher", 0x400);
        mSurface = std::make_unique<cRecordingListener>("Bank Switcher Manager", 0x20);
        mManager = std::make_unique<cUIBankSwitcherManager>(cUIBankSwitcherManager::StandardLayout(false));
        LinkAll();
        Drain();
        // Linking may already have brought messages, so both lists are emptied to let the tests
        // count from zero.
        mLeft->Clear();
        mRight->Clear();
    }
    // The objects go before the router fixture is torn down. Left to the unique_ptr members, they
    // would live until the fixture's destructor, which runs after TearDown.
    void TearDown() override
    {
        mManager.reset();
        mSurface.reset();
        mRight.reset();
        mLeft.reset();
        cRouterFixture::TearDown();
    }
    void TickAndDrain()
    {
        Tick();
        Drain();
    }

    std::unique_ptr<cRecordingListener> mLeft;
    std::unique_ptr<cRecordingListener> mRight;
    std::unique_ptr<cRecordingListener> mSurface;
    std::unique_ptr<cUIBankSwitcherManager> mManager;
};

TEST_F(UIBankSwitcherManagerTest, TheUndoListRestoresAndItsUndoRedoes)
{
    cAssignmentRecorder requester;
    cAssignmentRecorder other;
    mManager->AddBankConfigurationChangeListener(&requester);
    mManager->AddBankConfigurationChangeListener(&other);
    // Registering the same listener twice must not double its calls: the single entry in
    // other.mCalls below depends on it.
    mManager->AddBankConfigurationChangeListener(&other);

    cLogCapture log;
    const QList<sUIStripAssignmentEvent> tasks = {
        Task(BANK_LEFT, 0, 0, STRIP_INPUT, 4), Task(BANK_LEFT, 0, 0, STRIP_INPUT, 5),
        Task(BANK_LEFT, 0, 1, STRIP_NONE, 0), // the key it already has
        Task(BANK_LEFT, 4, 0, STRIP_INPUT, 1), Task(BANK_LEFT, 0, 12, STRIP_INPUT, 1),
        Task(BANK_MIDDLE, 0, 0, STRIP_INPUT, 1), // no middle bank on this console
        Task(BANK_RIGHT, 3, 7, STRIP_DCA, 2)};
    // Of the seven tasks three are refused (layer 4, strip 12, the middle bank) and one sets the
    // key already there. That leaves three changes, hence three events and three undo entries.
    const QList<sUIStripAssignmentEvent> undo = mManager->PerformStripAssignTasks(tasks, &requester);
    EXPECT_EQ(log.Count("Invalid Layer and Strip parameters passed into PerformStripAssignTasks"), 3);
    EXPECT_TRUE(requester.mCalls.isEmpty()) << "the requester is not called back";
    EXPECT_EQ(other.mCalls, QList<int>({3}));
    ASSERT_EQ(undo.size(), 3);
    // The undo list runs newest first. Left strip 0 went from none to input 4 to input 5, so
    // undoing sets input 4 and then none; in the other order it would end on input 4.
    EXPECT_EQ(undo[0].mBank, BANK_RIGHT);
    EXPECT_EQ(undo[0].mKey, (sChannelStripKey{STRIP_NONE, 0}));
    EXPECT_EQ(undo[1].mKey, (sChannelStripKey{STRIP_INPUT, 4}));
    EXPECT_EQ(undo[2].mKey, (sChannelStripKey{STRIP_NONE, 0}));
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_LEFT, 0, 0), (sChannelStripKey{STRIP_INPUT, 5}));

    // Applying the undo list returns its own inverse, again reversed, so the redo list sets input
    // 4 before input 5.
    const QList<sUIStripAssignmentEvent> redo = mManager->PerformStripAssignTasks(undo, &requester);
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_LEFT, 0, 0), (sChannelStripKey{STRIP_NONE, 0}));
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_RIGHT, 3, 7), (sChannelStripKey{STRIP_NONE, 0}));
    mManager->PerformStripAssignTasks(redo, &requester);
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_LEFT, 0, 0), (sChannelStripKey{STRIP_INPUT, 5}));
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_RIGHT, 3, 7), (sChannelStripKey{STRIP_DCA, 2}));
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_MIDDLE, 0, 0), (sChannelStripKey{STRIP_NONE, 0}));
    EXPECT_TRUE(log.Contains("Invalid Layer and Strip parameters passed into GetAssignedChannelStripKey"));

    // Both banks changed before the tick: both go out at it, once each, with every key of the bank.
    TickAndDrain();
    ASSERT_EQ(mLeft->Count(0x1001), 1);
    // A left bank is 4 layers of 12 strips with 2 bytes per key, 96 bytes; the right one has 8
    // strips per layer, 64 bytes.
    EXPECT_EQ(mLeft->WithMethod(0x1001).front().GetLength(), 96);
    EXPECT_EQ(mLeft->WithMethod(0x1001).front().GetUBYTE(1), 5);
    ASSERT_EQ(mRight->Count(0x1001), 1);
    EXPECT_EQ(mRight->WithMethod(0x1001).front().GetLength(), 64);
    // Keys lie layer by layer, type byte first: layer 3, strip 7 is key 31, so its type is at byte
    // 62 and its number at 63.
    EXPECT_EQ(mRight->WithMethod(0x1001).front().GetUBYTE(2 * (3 * 8 + 7)), STRIP_DCA);
    mLeft->Clear();
    TickAndDrain();
    EXPECT_EQ(mLeft->Count(0x1001), 0);
}

TEST_F(UIBankSwitcherManagerTest, IncomingKeysAreCheckedForLengthAndPassedToListeners)
{
    cAssignmentRecorder listener;
    mManager->AddBankConfigurationChangeListener(&listener);
    std::vector<UBYTE> right(64, 0);
    right[0] = STRIP_INPUT;
    right[1] = 9;
    cLogCapture log;
    // One byte short of a full bank, the message is dropped whole, with no listener call for the
    // keys that did arrive.
    mRight->Send(mManager->GetHandle(), 0x1002, std::vector<UBYTE>(right.begin(), right.begin() + 63));
    Drain();
    EXPECT_TRUE(listener.mCalls.isEmpty());
    EXPECT_TRUE(log.Contains("63 bytes, 64 needed"));
    mRight->Send(mManager->GetHandle(), 0x1002, right);
    Drain();
    // Only the first key differs from what the bank held, so the full message yields one event and
    // not 32.
    EXPECT_EQ(listener.mCalls, QList<int>({1}));
    EXPECT_EQ(mManager->GetAssignedChannelStripKey(BANK_RIGHT, 0, 0), (sChannelStripKey{STRIP_INPUT, 9}));
    TickAndDrain();
    EXPECT_EQ(mRight->Count(0x1001), 0) << "a change from the surface is not sent back";
}
