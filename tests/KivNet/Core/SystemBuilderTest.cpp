#include "KivNet/Core/SystemBuilder.h"
#include "TestObjects.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>

namespace
{
class cSystemBuilderTest : public cRouterFixture
{
protected:
    cSystemBuilder* Builder() { return GetSystemBuilder(); }
};

// A seek object that writes down what it was told.
class cRecordingSeeker : public cSeekObject
{
public:
    cRecordingSeeker()
        : cSeekObject("seeker", 0, false, 3)
    {
    }
    ~cRecordingSeeker() override { Unregister(); }
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        mFound.push_back({path, connectionId, handle});
    }
    struct sFound
    {
        std::string mPath;
        UWORD mConnectionId;
        UWORD mHandle;
    };
    std::vector<sFound> mFound;
};

int gCallbacks = 0;
void CountCallback(sParameterLinkingCommand* command)
{
    (void)command;
    ++gCallbacks;
}
} // namespace

TEST_F(cSystemBuilderTest, LinksBothLocalEndsOneWayOrBothWays)
{
    cTestObject fader("Fader 01");
    cTestObject gain("Gain 01");
    AddParameterLink("Gain 01", PARAMETER_BASE + 1, "Fader 01", PARAMETER_BASE + 0, false, false, true);
    LinkAll();
    EXPECT_EQ(Builder()->GetMade(), 1u);
    EXPECT_EQ(Builder()->GetQueued(), 0);
    EXPECT_EQ(gain.GetNumberOfInformListItems(PARAMETER_BASE + 1), 1);
    EXPECT_EQ(fader.GetNumberOfInformListItems(PARAMETER_BASE + 0), 0);
    ASSERT_EQ(gain.mUpdates.size(), 1u); // inform now
    EXPECT_EQ(gain.mUpdates[0].mHandle, fader.GetHandle());
    EXPECT_EQ(gain.mUpdates[0].mMethod, PARAMETER_BASE + 0);

    AddParameterLink("Gain 01", PARAMETER_BASE + 2, "Fader 01", PARAMETER_BASE + 3, true, false, false);
    LinkAll();
    EXPECT_EQ(gain.GetNumberOfInformListItems(PARAMETER_BASE + 2), 1);
    EXPECT_EQ(fader.GetNumberOfInformListItems(PARAMETER_BASE + 3), 1);
    EXPECT_EQ(gain.mUpdates.size(), 1u);

    AddParameterLink("Gain 01", PARAMETER_BASE + 2, "Fader 01", PARAMETER_BASE + 3, true, true, false);
    LinkAll();
    EXPECT_EQ(gain.GetNumberOfInformListItems(PARAMETER_BASE + 2), 0);
    EXPECT_EQ(fader.GetNumberOfInformListItems(PARAMETER_BASE + 3), 0);
    EXPECT_EQ(Builder()->GetRequested(), 3u);
    EXPECT_EQ(Builder()->GetMade(), 3u);
}

TEST_F(cSystemBuilderTest, SeekCacheAnswersRepeatsAndStrayRepliesAreIgnored)
{
    auto target = std::make_unique<cTestObject>("target");
    const UWORD handle = target->GetHandle();
    cRecordingSeeker seeker;
    EXPECT_EQ(seeker.Seek("target"), 0);
    EXPECT_EQ(seeker.Seek("target"), 1); // one at a time
    Drain();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0].mHandle, handle);

    // The repeat is answered from the cache without asking the registry, which no longer knows the name.
    target.reset();
    cRecordingListener spy("spy");
    EXPECT_EQ(seeker.Seek("target"), 0);
    Drain();
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1].mHandle, handle);
    EXPECT_EQ(seeker.mFound[1].mConnectionId, 0);

    seeker.Seek("nobody");
    Drain();
    ASSERT_EQ(seeker.mFound.size(), 3u);
    EXPECT_EQ(seeker.mFound[2].mHandle, INVALID_HANDLE);
    EXPECT_EQ(seeker.mFound[2].mConnectionId, INVALID_CONNECTION);

    spy.Send(seeker.GetHandle(), M_REPLY_OK, {0, 9});
    spy.Send(seeker.GetHandle(), M_REPLY_FAIL, {});
    Drain();
    EXPECT_EQ(seeker.mFound.size(), 3u);
}

TEST_F(cSystemBuilderTest, MissingEndWithCallbackIsDroppedAndTheNextCommandProceeds)
{
    cTestObject a("a"), b("b");
    gCallbacks = 0;
    sParameterLinkingCommand command = MakeParameterLinkingCommand("ghost", 0x1000, "b", 0x1000, false, false, false);
    command.mNotFoundCallback = CountCallback;
    Builder()->AddLinkCommandToList(command, false);
    AddParameterLink("a", 0x1000, "b", 0x1001, false, false, false);
    LinkAll();
    EXPECT_EQ(gCallbacks, 1);
    EXPECT_EQ(a.GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(Builder()->GetMade(), 2u);
}

TEST_F(cSystemBuilderTest, MissingEndIsRetriedEachTickLoggedOnceAndLinkedWhenItAppears)
{
    cLogCapture log;
    cTestObject b("b"), c("c");
    AddParameterLink("late", 0x1000, "b", 0x1000, false, false, false);
    AddParameterLink("c", 0x1000, "b", 0x1001, false, false, false);
    Drain();
    for (int i = 0; i < 10; ++i)
    {
        Tick();
    }
    EXPECT_TRUE(Builder()->IsLinking());
    EXPECT_EQ(log.Count("Can't find = late"), 1);
    EXPECT_EQ(log.Count("mSourcePath = late, mDestinationPath = b"), 1);
    EXPECT_EQ(c.GetNumberOfInformListItems(0x1000), 0); // the later command waits its turn
    EXPECT_LE(GetMessageBufferCount(), 1);             // no busy loop on the bus

    cTestObject late("late");
    LinkAll();
    EXPECT_EQ(late.GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(c.GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(log.Count("Can't find"), 1);
}

// Everything queued goes at once, links waiting for a retry or behind others and a link whose seek is on its
// way; objects that leave afterwards find nothing to drop, and a later link is made as usual.
TEST_F(cSystemBuilderTest, ForgettingAllLinksEmptiesTheQueueAndLinkingGoesOn)
{
    cTestObject b("b"), c("c");
    AddParameterLink("missing", 0x1000, "b", 0x1000, false, false, false);
    AddParameterLink("c", 0x1000, "b", 0x1001, false, false, false);
    Drain();
    Tick();
    EXPECT_EQ(Builder()->GetQueued(), 2);
    Builder()->ForgetAllLinks();
    EXPECT_EQ(Builder()->GetQueued(), 0);
    EXPECT_FALSE(Builder()->IsLinking());
    ForgetParameterLinksOf("c");
    Tick();
    EXPECT_EQ(c.GetNumberOfInformListItems(0x1000), 0);

    AddParameterLink("b", 0x1002, "missing", 0x1000, false, false, false);
    AddParameterLink("b", 0x1003, "missing", 0x1001, false, false, false);
    EXPECT_TRUE(Builder()->IsSeekInProgress());
    Builder()->ForgetAllLinks();
    EXPECT_EQ(Builder()->GetQueued(), 1); // the front goes when its seek answers
    LinkAll();
    EXPECT_EQ(Builder()->GetQueued(), 0);
    EXPECT_FALSE(Builder()->IsLinking());

    AddParameterLink("c", 0x1003, "b", 0x1002, false, false, false);
    LinkAll();
    EXPECT_EQ(c.GetNumberOfInformListItems(0x1003), 1);
}

TEST_F(cSystemBuilderTest, OverlongPathsAreRefused)
{
    cLogCapture log;
    const std::string longPath(130, 'p');
    AddParameterLink(longPath.c_str(), 0x1000, "b", 0x1000, false, false, false);
    EXPECT_EQ(Builder()->GetRequested(), 0u);
    EXPECT_EQ(log.Count("Link refused, path too long"), 1);
}

// An object that goes before its links are made takes them with it, whether they wait behind others, wait for
// their next retry, or have a seek on its way; the links of a later object of the same name are made to it,
// not to the first one's remembered handle.
TEST_F(cSystemBuilderTest, AGoneObjectsQueuedLinksAreDroppedAndANewOneOfItsNameIsLinked)
{
    cTestObject source("source", 8);
    auto strip = std::make_unique<cTestObject>("strip");
    // Found and remembered, then gone while its next link waits behind another's.
    AddParameterLink("source", 0x1000, "strip", 0x1000, false, false, false);
    LinkAll();
    AddParameterLink("source", 0x1001, "other", 0x1000, false, false, false); // waits for "other"
    AddParameterLink("source", 0x1002, "strip", 0x1001, true, false, false);
    Drain();
    Tick();
    EXPECT_EQ(Builder()->GetQueued(), 2);
    strip.reset();
    ForgetParameterLinksOf("strip");
    EXPECT_EQ(Builder()->GetQueued(), 1);
    // The waiting front command is dropped too, at once or when its seek answers.
    ForgetParameterLinksOf("other");
    LinkAll();
    EXPECT_EQ(Builder()->GetQueued(), 0);

    // A seek on its way for the gone object: its answer only ends the command.
    auto again = std::make_unique<cTestObject>("strip");
    AddParameterLink("strip", 0x1000, "source", 0x1003, false, false, false);
    EXPECT_TRUE(Builder()->IsSeekInProgress());
    again.reset();
    ForgetParameterLinksOf("strip");
    cTestObject last("strip");
    AddParameterLink("source", 0x1004, "strip", 0x1002, true, false, false);
    LinkAll();
    EXPECT_EQ(Builder()->GetQueued(), 0);
    EXPECT_EQ(source.GetNumberOfInformListItems(0x1003), 0);
    EXPECT_EQ(source.GetNumberOfInformListItems(0x1004), 1);
    EXPECT_EQ(last.GetNumberOfInformListItems(0x1002), 1);
}
