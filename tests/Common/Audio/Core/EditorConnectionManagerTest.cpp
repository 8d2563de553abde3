#include "Common/Audio/Core/EditorConnectionManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>

#include <memory>

// The editor connection manager in the running engine, with the real channel mapper's editor talkback.
namespace
{
constexpr UWORD kEditorTalkback = 0x104C;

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
        ASSERT_TRUE(GetRegistryRouter()->AddMessageToMessageBuffer(&message));
        Drain();
    }

    cEditorConnectionManager* mManager = nullptr;
};
} // namespace

TEST_F(EditorConnectionManagerTest, RegistrationsAreAnsweredAtOnceOrNewestFirstAfterTheHold)
{
    cRecordingListener first("Editor One");
    first.Send(mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR, {'P', 'C', 0});
    Drain();
    EXPECT_EQ(first.Count(M_REPLY_OK), 1);
    EXPECT_EQ(mManager->WaitingRegistrations(), 0u);

    cRecordingListener settings("Editor Settings");
    settings.Send(mManager->GetHandle(), cEditorConnectionManager::P_HOLD_REGISTRATIONS, {1});
    Drain();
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
    AddParameterLink(ObjectName(OBJECT_CHANNEL_MAPPER), kEditorTalkback, "Talkback Watch", 0x1000, false, false,
                     false);
    LinkAll();
    // The editor on connection 3 switches talkback on and declares its connection, twice.
    const UWORD mapper = GetRegistryRouter()->FindObject(ObjectName(OBJECT_CHANNEL_MAPPER))->GetHandle();
    FromConnection(3, 0x0200, mapper, kEditorTalkback, QByteArray(1, '\1'));
    FromConnection(3, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_DECLARE_EDITOR_CONNECTION, {});
    FromConnection(3, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_DECLARE_EDITOR_CONNECTION, {});
    FromConnection(4, 0x0200, mManager->GetHandle(), cEditorConnectionManager::M_REGISTER_EDITOR,
                   QByteArray("Other\0", 6));
    EXPECT_EQ(mManager->EditorConnections(), std::vector<UWORD>{3});
    watch.Clear();

    // A connection that only registered changes nothing.
    emit mManager->DisconnectedConnectionIdSignal(4);
    QCoreApplication::processEvents();
    Drain();
    EXPECT_EQ(watch.Count(0x1000), 0);

    emit mManager->DisconnectedConnectionIdSignal(3);
    QCoreApplication::processEvents();
    Drain();
    ASSERT_EQ(watch.Count(0x1000), 1);
    EXPECT_EQ(watch.WithMethod(0x1000)[0].GetUBYTE(0), 0);
    EXPECT_TRUE(mManager->EditorConnections().empty());
    emit mManager->DisconnectedConnectionIdSignal(3);
    QCoreApplication::processEvents();
    Drain();
    EXPECT_EQ(watch.Count(0x1000), 1) << "once";
}
