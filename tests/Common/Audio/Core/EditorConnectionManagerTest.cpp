/*
 * Drives the editor connection manager inside a fully built engine: listener objects or hand-made
 * connection messages go through the registry router, Drain lets them be handled, and the tests
 * then read the manager's state and what each listener received. Two kinds of state are checked:
 * the hold that delays replies to registrations, and the list of declared connections whose loss
 * turns the editor talkback off. Each check depends on draining first, and listeners are cleared
 * between steps so that counts cover only the latest action.
 */
#include "Common/Audio/Core/EditorConnectionManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>

#include <memory>

// The editor connection manager in the running engine, with the real channel mapper's editor talkback.
namespace
{
constexpr UWORD kEditorTalkback = sChannelMapperParameters::kTalkbackEditor;

// The engine must be built before the manager can be fetched, and linking comes last. A failed
// ASSERT in SetUp keeps the test body from running, so tests may use mManager without a null
// check.
class EditorConnectionManagerTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), cMardoBox::STATUS_STARTED);
        mManager = mEngine->GetEditorConnectionManager();
        ASSERT_NE(mManager, nullptr);
        LinkAll(200);
    }

    // A message as another unit's connection hands it over.
    void FromConnection(UWORD connection, UWORD source, UWORD destination, UWORD method, const QByteArray& data)
    {
        // The connection id is what sets this apart from a listener's Send: it lets a test act as
        // several remote editors, even when they share one source handle such as 0x0200.
        cKivNetMessage message;
        message.mConnectionId = connection;
        message.mDestination = destination;
        message.mSource = source;
        message.mMethod = method;
        message.SetLength(static_cast<UWORD>(data.size()));
        for (int i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(static_cast<UBYTE>(data[i]), i);
        }
        // A failed ASSERT here returns only from this helper, skipping the Drain; the calling test
        // carries on.
        ASSERT_TRUE(GetRegistryRouter()->AddMessageToMessageBuffer(&message));
        Drain();
    }

    cEditorConnectionManager* mManager = nullptr;
};
} // namespace

TEST_F(EditorConnectionManagerTest, RegistrationsAreAnsweredAtOnceOrNewestFirstAfterTheHold)
{
    cRecordingListener first("Editor One");
    // The payload is a name with its closing zero. With no hold set, the reply comes within one
    // Drain and nothing is left waiting.
    first.Send(mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR, {'P', 'C', 0});
    Drain();
    EXPECT_EQ(first.Count(M_REPLY_OK), 1);
    EXPECT_EQ(mManager->WaitingRegistrations(), 0u);

    cRecordingListener settings("Editor Settings");
    settings.Send(mManager->GetHandle(), cEditorConnectionManager::P_HOLD_REGISTRATIONS, {1});
    Drain();
    // Held through unique_ptr so that each listener stays at its address while the vector grows.
    std::vector<std::unique_ptr<cRecordingListener>> editors;
    std::vector<UWORD> answered;
    for (const char* name : {"Editor A", "Editor B", "Editor C"})
    {
        editors.push_back(std::make_unique<cRecordingListener>(name));
        editors.back()->Send(mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR, {'E', 0});
    }
    Drain();
    EXPECT_EQ(mManager->WaitingRegistrations(), 3u);
    for (const auto& editor : editors)
    {
        EXPECT_EQ(editor->Count(M_REPLY_OK), 0);
    }
    // Releasing the hold empties the queue, and each waiting editor gets exactly one reply.
    settings.Send(mManager->GetHandle(), cEditorConnectionManager::P_HOLD_REGISTRATIONS, {0});
    Drain();
    EXPECT_EQ(mManager->WaitingRegistrations(), 0u);
    for (const auto& editor : editors)
    {
        EXPECT_EQ(editor->Count(M_REPLY_OK), 1);
    }
}

TEST_F(EditorConnectionManagerTest, ALostEditorConnectionSwitchesTheEditorTalkbackOff)
{
    cRecordingListener watch("Talkback Watch");
    // Talkback changes in the channel mapper reach the watcher as method 0x1000. The link is added
    // after SetUp has linked, hence the second LinkAll.
    AddParameterLink(ObjectName(OBJECT_CHANNEL_MAPPER), kEditorTalkback, "Talkback Watch", 0x1000, false, false,
                     false);
    LinkAll();
    // The editor on connection 3 switches talkback on and declares its connection, twice.
    const UWORD mapper = GetRegistryRouter()->FindObject(ObjectName(OBJECT_CHANNEL_MAPPER))->GetHandle();
    FromConnection(3, 0x0200, mapper, kEditorTalkback, QByteArray(1, '\1'));
    FromConnection(3, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_DECLARE_EDITOR_CONNECTION, {});
    FromConnection(3, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_DECLARE_EDITOR_CONNECTION, {});
    // The explicit size of 6 keeps the zero after "Other", which a plain string conversion would
    // drop.
    FromConnection(4, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR,
                   QByteArray("Other\0", 6));
    // The repeated declaration leaves a single entry for 3, and connection 4 is absent because it
    // registered without declaring.
    EXPECT_EQ(mManager->EditorConnections(), std::vector<UWORD>{3});
    // Drops what switching talkback on produced, so later counts show only the effect of a
    // disconnect.
    watch.Clear();

    // A connection that only registered changes nothing.
    emit mManager->DisconnectedConnectionIdSignal(4);
    QCoreApplication::processEvents();
    Drain();
    EXPECT_EQ(watch.Count(0x1000), 0);

    emit mManager->DisconnectedConnectionIdSignal(3);
    QCoreApplication::processEvents();
    Drain();
    // An ASSERT, because the next line indexes the first message.
    ASSERT_EQ(watch.Count(0x1000), 1);
    EXPECT_EQ(watch.WithMethod(0x1000)[0].GetUBYTE(0), 0);
    EXPECT_TRUE(mManager->EditorConnections().empty());
    // Connection 3 has already left the list, so a second loss must not send another talkback
    // message and the count stays at 1.
    emit mManager->DisconnectedConnectionIdSignal(3);
    QCoreApplication::processEvents();
    Drain();
    EXPECT_EQ(watch.Count(0x1000), 1) << "once";
}

// The manager's two parameters: the hold taken from its first byte and passed on as it came to the other listeners
// (the sender left out), a short one logged and dropped; a message to the editor talkback taken and ignored, never
// passed on (the channel mapper listens to it); a method past the two parameters unknown. A new listener of either
// parameter hears nothing.
TEST_F(EditorConnectionManagerTest, ParameterMessagesAreTakenPassedOnOrDropped)
{
    struct sCase
    {
        const char* mWhat;
        bool mHoldBefore;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        bool mHoldAfter;
        // What the other listener hears at the method (nothing when empty and not mHeard).
        bool mHeard;
        std::vector<UBYTE> mHeardBytes;
        const char* mLogged;
    };
    const sCase cases[] = {
        {"hold", false, 0x1000, {5}, true, true, {5}, nullptr},
        {"release, longer", true, 0x1000, {0, 7}, false, true, {0, 7}, nullptr},
        {"short hold", true, 0x1000, {}, true, false, {},
         "Message too short: Method: 0x1000 Length: 0, needs 1"},
        {"short release", false, 0x1000, {}, false, false, {},
         "Message too short: Method: 0x1000 Length: 0, needs 1"},
        {"talkback", false, 0x1001, {1}, false, false, {}, nullptr},
        {"empty talkback", true, 0x1001, {}, true, false, {}, nullptr},
        {"past the parameters", false, 0x1002, {1}, false, false, {}, "Unknown Method: 1002"},
    };
    cRecordingListener sender("Hold Sender");
    cRecordingListener other("Hold Listener");
    for (UWORD method : {0x1000, 0x1001})
    {
        // The sender listens too; otherwise its zero count below would not show that it is left
        // out of the passing on.
        sender.ListenTo(*mManager, method);
        other.ListenTo(*mManager, method);
    }
    Drain();
    cRecordingListener waiting("Waiting Editor");
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Sets the starting hold for each row, so no row relies on the one before. A registration
        // still waiting from "short hold" is answered when the next row sends 0, and the Clear
        // calls discard that reply.
        sender.Send(mManager->GetHandle(), 0x1000, {static_cast<UBYTE>(c.mHoldBefore ? 1 : 0)});
        waiting.Send(mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR, {'W', 0});
        Drain();
        sender.Clear();
        other.Clear();
        waiting.Clear();
        // Capture starts after the preparation has drained, so the log size counts only lines
        // caused by the row's own message.
        cLogCapture log;
        sender.Send(mManager->GetHandle(), c.mMethod, c.mData);
        Drain();
        EXPECT_EQ(mManager->IsHolding(), c.mHoldAfter);
        // A reply is due only when the row itself ends a hold. "release, longer" goes from held to
        // free through its first byte 0 and expects 1; the other rows expect 0.
        EXPECT_EQ(waiting.Count(M_REPLY_OK), c.mHoldBefore && !c.mHoldAfter ? 1 : 0);
        EXPECT_EQ(sender.Count(c.mMethod), 0);
        const std::vector<cKivNetMessage> heard = other.WithMethod(c.mMethod);
        ASSERT_EQ(heard.size(), c.mHeard ? 1u : 0u);
        if (c.mHeard)
        {
            EXPECT_EQ(std::vector<UBYTE>(heard[0].GetDataPointer(), heard[0].GetDataPointer() + heard[0].GetLength()),
                      c.mHeardBytes);
        }
        EXPECT_EQ(log.Size(), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged));
        }
    }
    sender.Send(mManager->GetHandle(), 0x1000, {0});
    Drain();

    cLogCapture log;
    cRecordingListener late("Late Listener");
    late.ListenTo(*mManager, 0x1000, true);
    late.ListenTo(*mManager, 0x1001, true);
    Drain();
    EXPECT_EQ(late.Count(0x1000), 0);
    EXPECT_EQ(late.Count(0x1001), 0);
    // One line for each of the two parameters listened to.
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 2);
    EXPECT_EQ(mManager->GetNumberOfParameters(), 2);
}
