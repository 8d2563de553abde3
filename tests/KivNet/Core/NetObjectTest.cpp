/*
 * Drives objects through list messages and checks who is informed, who is told of a deletion and
 * what is logged. An inform list ties a parameter of a source to a listener's handle, connection
 * and method; a delete list holds those to be told when the object goes. The two work together:
 * adding an inform entry makes the source ask the listener for a place in its delete list, so that
 * the entry can be dropped when the listener is deleted. Messages are queued by the send calls and
 * take effect in Drain, so the checks come after it.
 */
#include "KivNet/Core/RegistryRouter.h"
#include "TestObjects.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>

namespace
{
using cNetObjectTest = cRouterFixture;
// Parameters are addressed by method number, and their index is the distance from PARAMETER_BASE:
// 0x1004 is index 4, and 0x0FFF gives -1.
constexpr UWORD kParameter0 = PARAMETER_BASE;
constexpr UWORD kParameter1 = PARAMETER_BASE + 1;
} // namespace

TEST_F(cNetObjectTest, AddingTheSameListenerTwiceKeepsOneEntry)
{
    cTestObject source("source");
    cRecordingListener listener("listener");
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1005, kParameter0);
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1005, kParameter0);
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter0), 1);
    // The repeated add sent no second request, which keeps the listener's reference count equal to
    // the number of entries.
    EXPECT_EQ(listener.Count(M_OBJECT_ADD_TO_DELETE_LIST), 1);

    // The method is part of an entry's identity: the same listener and parameter with 0x1006 make
    // a second entry.
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1006, kParameter0);
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter0), 2);
    EXPECT_EQ(listener.Count(M_OBJECT_ADD_TO_DELETE_LIST), 2);

    SendListMessage(M_OBJECT_REMOVE_FROM_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1006, kParameter0);
    // The second removal finds nothing, so it must not send another release; that would take away
    // the reference held for the 0x1005 entry.
    SendListMessage(M_OBJECT_REMOVE_FROM_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1006, kParameter0);
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter0), 1);
    EXPECT_EQ(listener.Count(M_OBJECT_REMOVE_FROM_DELETE_LIST), 1);
}

TEST_F(cNetObjectTest, OutOfRangeAndShortListMessagesAreLoggedAndIgnored)
{
    cTestObject source("source", 4);
    cRecordingListener listener("listener");
    cLogCapture log;
    // With four parameters the valid indexes are 0 to 3; this message and the next miss the range
    // by one on either side.
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1000, 0x0FFF);
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1000, 0x1004);
    SendListMessage(M_OBJECT_REMOVE_FROM_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1000, 0x1004);
    listener.Send(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, {0, 0, 0, 1}); // 4 of 10 bytes
    // A method the object does not handle; the log shows it in hex without leading zeros, as 123.
    listener.Send(source.GetHandle(), 0x0123, {});
    Drain();
    EXPECT_EQ(listener.Count(M_OBJECT_ADD_TO_DELETE_LIST), 0);
    EXPECT_EQ(log.Count("Add Parameter out of range Object Name: \"source\" Parameter: -1, mNumberOfParameters: 4"), 1);
    EXPECT_EQ(log.Count("Add Parameter out of range Object Name: \"source\" Parameter: 4, mNumberOfParameters: 4"), 1);
    EXPECT_EQ(log.Count("Remove Parameter out of range. param: 4,  mNumberOfParameters: 4"), 1);
    EXPECT_EQ(log.Count("Message too short"), 1);
    const std::string unknown = "Unknown Method: 123  Source: " + std::to_string(listener.GetHandle()) +
                                ", ConnId: 0 ObjectName: \"source\"";
    EXPECT_EQ(log.Count(unknown), 1);
    // Asking for the count of a parameter out of range gives 0 and logs as well.
    EXPECT_EQ(source.GetNumberOfInformListItems(0x1009), 0);
    EXPECT_EQ(log.Count("Parameter out of range Object Name: \"source\" Parameter: 9"), 1);
}

TEST_F(cNetObjectTest, FanOutSkipsTheSenderAndInformNowSyncsUp)
{
    cTestObject source("source");
    cRecordingListener a("a"), b("b"), c("c");
    source.mValue = 77;
    for (cRecordingListener* listener : {&a, &b, &c})
    {
        // The last argument asks for the current value at once, and it is set for c alone: one
        // update is requested from the source, and c receives 77 without any change having
        // happened.
        SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener->GetHandle(), 0x1003, kParameter1,
                        false, listener == &c);
    }
    Drain();
    ASSERT_EQ(source.mUpdates.size(), 1u);
    EXPECT_EQ(source.mUpdates[0].mHandle, c.GetHandle());
    EXPECT_EQ(source.mUpdates[0].mParameter, kParameter1);
    ASSERT_EQ(c.Count(0x1003), 1);
    EXPECT_EQ(c.WithMethod(0x1003)[0].GetUWORD(0), 77);

    // A change that came from b goes to a and c only, with b's data and the source's handle.
    c.Clear();
    cKivNetMessage change;
    change.mConnectionId = 0;
    // The source handle and connection 0 are those b was registered with, which is how its entry
    // is recognised and skipped.
    change.mSource = b.GetHandle();
    change.mMethod = kParameter1;
    change.SetLength(2);
    change.SetUWORD(0x4321, 0);
    source.InformListeners(&change);
    Drain();
    EXPECT_EQ(a.Count(0x1003), 1);
    EXPECT_EQ(b.Count(0x1003), 0);
    ASSERT_EQ(c.Count(0x1003), 1);
    const cKivNetMessage received = c.WithMethod(0x1003)[0];
    EXPECT_EQ(received.mSource, source.GetHandle());
    EXPECT_EQ(received.GetUWORD(0), 0x4321);

    // Methods outside the parameters inform nobody.
    a.Clear();
    change.mMethod = M_ALL_SET_CURRENT_STORE;
    source.InformListeners(&change);
    Drain();
    EXPECT_TRUE(a.Messages().empty());
}

TEST_F(cNetObjectTest, LocalListenerWithTheUdpFlagStillGetsTheMessage)
{
    cTestObject source("source");
    cRecordingListener listener("listener");
    // The flag is set on an entry of connection 0, whose listener lives in this process: delivery
    // must not depend on a UDP path.
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), 0x1000, kParameter0, true);
    Drain();
    source.Change(0, 5);
    Drain();
    EXPECT_EQ(listener.Count(0x1000), 1);
}

TEST_F(cNetObjectTest, DeleteListCountsReferences)
{
    struct Case
    {
        int adds;
        int removes;
        int deletedMessages;
    };
    // Two adds and one remove leave a reference, so the deletion is reported. Two and two leave
    // none, and surplus removes (1 - 3) must not leave anything behind either.
    for (const Case& c : {Case{2, 1, 1}, Case{2, 2, 0}, Case{1, 3, 0}})
    {
        // Declared outside the inner block so that it outlives the object and can still receive
        // the deletion message.
        cRecordingListener informer("informer");
        {
            cTestObject object("object");
            for (int i = 0; i < c.adds; ++i)
            {
                informer.Send(object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, {});
            }
            for (int i = 0; i < c.removes; ++i)
            {
                informer.Send(object.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST, {});
            }
            // The adds and removes have to be handled while the object exists; the Drain after the
            // block then delivers what its destructor sent.
            Drain();
        }
        Drain();
        EXPECT_EQ(informer.Count(M_OBJECT_DELETED), c.deletedMessages) << c.adds << " adds, " << c.removes << " removes";
    }
}

TEST_F(cNetObjectTest, DeletingAnObjectTellsEveryoneWhoDropTheirEntries)
{
    // Held by pointer so that the source can be destroyed in mid-test while the listener lives on.
    auto source = std::make_unique<cTestObject>("source");
    auto listener = std::make_unique<cTestObject>("listener");
    cRecordingListener informer("informer");
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source->GetHandle(), 0, listener->GetHandle(), 0x1000, kParameter0);
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source->GetHandle(), 0, listener->GetHandle(), 0x1001, kParameter1);
    // The opposite direction: the listener now informs the source, and thereby stands in the
    // source's delete list. That is the way it learns of the deletion below.
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, listener->GetHandle(), 0, source->GetHandle(), 0x1002, kParameter0);
    informer.Send(source->GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, {});
    Drain();
    EXPECT_EQ(listener->GetNumberOfInformListItems(kParameter0), 1);

    source.reset();
    Drain();
    EXPECT_EQ(informer.Count(M_OBJECT_DELETED), 1);
    // The listener forgot the source in its inform list too.
    EXPECT_EQ(listener->GetNumberOfInformListItems(kParameter0), 0);
}

TEST_F(cNetObjectTest, ClosingAConnectionForgetsOnlyItsEntries)
{
    cTestObject source("source");
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 3, 40, 0x1000, kParameter0);
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 3, 41, 0x1000, kParameter1);
    // Handle 40 again, but on connection 4: a handle identifies a listener only together with its
    // connection, so this entry must survive the closing of 3.
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 4, 40, 0x1000, kParameter0);
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter0), 2);
    // No Drain follows: the entries are gone by the time the call returns.
    Router()->ConnectionClosed(3);
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter0), 1);
    EXPECT_EQ(source.GetNumberOfInformListItems(kParameter1), 0);
}

TEST_F(cNetObjectTest, LongNamesAndTooManyParametersAreLogged)
{
    // The capture has to exist before the object, since the constructor does the logging.
    cLogCapture log;
    const std::string longName(70, 'n');
    cTestObject object(longName, 0xF001);
    // The name is cut to 63 characters, while the log still shows all 70.
    EXPECT_EQ(std::string(object.GetName()), std::string(63, 'n'));
    EXPECT_EQ(log.Count("NumberOfParameters  = 0xF001, exceeds maximum"), 1);
    EXPECT_EQ(log.Count("ObjectName length too long: 70"), 1);
    EXPECT_EQ(log.Count("Name: \"" + longName + "\""), 1);
}
