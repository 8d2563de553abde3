// One unit of the console's network side in a process of its own, driven line by line on standard
// input by the two-unit tests, reporting on standard output. It runs the registry with its dispatch
// thread and action tick, the connection table with its TCP server and heartbeats, a unit finder and a
// find-me responder, a value object "Test Object" (8 parameters) and a listener "Listener" (16), and, when
// asked, an object of another name that prints the bytes of every message it receives (another unit's scene
// manager, say).
//
// Options: --name N, --address A (the unit's own loopback address; 127.0.0.1 without it), --tcp-port P (0: any),
// --connect-port P, --discovery-port P, --discovery-ms T,
// --heartbeat-ms T, --countdown N, --hello-timeout-ms T, --object NAME (repeatable); built as SceneTestUnit also
// --scenes ROOT, a scene manager "Patch Manager" serving the scene files of that system root.
//
// Commands: "link <source path>|<method hex>|<destination path>|<method hex>|<udp 0/1>|<inform now 0/1>" (and
// "unlink" with the same arguments),
// "linked", "set <parameter>|<value>", "count <parameter>", "found <unit>", "connections",
// "udp-received <id>", "silence" (stop sending heartbeats), "send <path>|<method hex>|<data hex>" (one message
// to the object of that name or path from this unit's object "Sender": "sent <connection id>", or "send failed"
// when the object is not found; every message the object sends back is printed "reply <method hex> <data hex>"),
// "quit"; built as SceneTestUnit also
// "loop <origin unit>|<origin scene>|<target unit>|<box type>|<target scene>", an embedded-recall loop search
// from this unit, answered "loop <result>".
// A misbehaving unit is played by raw peers, connections of this process that write the protocol's bytes
// themselves: "peer-open <port>|<hello version>[|<address>]" (to that port of the address, 127.0.0.1 without one;
// answers "peer <index>" or "peer failed"), "peer-flood
// <index>|<object>|<method hex>|<count>[|<length>]" (that many parameter messages of two data bytes, or of that
// many, written as fast as the socket takes them, "flooded <count> <ms>"), "peer-sweep <index>|<object>|<first
// method hex>|<methods>|<count>[|<first i>]" (that many parameter messages written as fast as the socket takes them,
// message i, from 0 or the first i given, to method first + i % methods with the word 0x1000 + (i x 7919) % 0x7000,
// "swept <count> <ms>"), "peer-statuses <index>|<object>|<count>" (status requests whose replies are
// never read, "requested <count>"), "peer-lookups <index>|<object>|<ms>[|<timeout ms>]" (finds one after the
// other for that long, each waited for 5 s or the time-out given, "lookups <answered> worst <ms>" or
// "lookups <answered> unanswered"), "peer-state <index>" ("peer-state <index> open" or "closed"). A raw peer
// answers nothing the console asks it.
// Output: "ready <tcp port>", "recv <method hex> conn=<id> value=<value>" for every parameter message
// the listener gets (a word, or the byte of a one-byte message), "got <method hex> <data bytes hex>" for every
// message a named object gets, "EVENT: <text>" for every event, "ERROR: ..." lines, and one answer per command.

#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SeekObject.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Platform/NetworkPolicy.h"
#include "kit/LsanSuppressions.h"
#include "kit/TsanSuppressions.h"
#include "kit/ValueObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

#ifdef ORU_TEST_UNIT_LOOP_SEARCH
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "Platform/SystemRoot.h"
#include "kit/ServedScenes.h"
#endif

namespace
{
std::mutex gOutputMutex;

#ifdef ORU_TEST_UNIT_LOOP_SEARCH
// The system root given by --scenes, empty without one.
QString ScenesRoot(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--scenes"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}
#endif

void Say(const QString& line)
{
    std::lock_guard<std::mutex> lock(gOutputMutex);
    fprintf(stdout, "%s\n", qPrintable(line));
    fflush(stdout);
}

class cPrintingEventLogger : public cEventLogger
{
public:
    void LogEvent(const char* text) override { Say(QStringLiteral("EVENT: ") + QString::fromLatin1(text)); }
    void LogEventAlias(const char* text) override { LogEvent(text); }
    void LogErrorEvent(const char*) override {}
    bool HasErrorEvent() override { return false; }
    void PermanentlyRemoveAllLogs() override {}
};

// Prints every parameter message it receives.
class cPrintingListener : public cNetObject
{
public:
    explicit cPrintingListener(const char* name)
        : cNetObject(name, 16)
    {
    }
    ~cPrintingListener() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        // A word, or the byte of a one-byte parameter.
        const UWORD value = message->GetLength() >= 2 ? message->GetUWORD(0)
                            : message->GetLength() == 1 ? message->GetUBYTE(0)
                                                        : 0;
        Say(QStringLiteral("recv %1 conn=%2 value=%3")
                .arg(message->mMethod, 0, 16)
                .arg(message->mConnectionId)
                .arg(value));
    }
};

// Prints every message it receives, method and data bytes.
class cBytesPrinter : public cNetObject
{
public:
    explicit cBytesPrinter(const char* name)
        : cNetObject(name, 0)
    {
    }
    ~cBytesPrinter() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        const QByteArray data(reinterpret_cast<const char*>(message->GetDataPointer(0)), message->GetLength());
        Say(QStringLiteral("got %1 %2").arg(message->mMethod, 0, 16).arg(QString::fromLatin1(data.toHex())));
    }
};

// Sends one message to an object it seeks by name or path, and prints what comes back to it.
class cSender : public cSeekObject
{
public:
    cSender()
        : cSeekObject("Sender", 0, false, 0)
    {
    }
    ~cSender() override { Unregister(); }

    // Under the registry lock.
    void Send(const QByteArray& path, UWORD method, const QByteArray& data)
    {
        mMethod = method;
        mData = data;
        if (Seek(path.constData()) != 0)
        {
            Say(QStringLiteral("send busy"));
        }
    }

    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        if (connectionId == INVALID_CONNECTION || handle == INVALID_HANDLE)
        {
            Say(QStringLiteral("send failed"));
            return;
        }
        const UWORD length = static_cast<UWORD>(mData.size());
        mControlMessage.SetLength(length);
        for (UWORD i = 0; i < length; ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(mData[i]), i);
        }
        SendControlMessage(connectionId, handle, mMethod, length);
        Say(QStringLiteral("sent %1").arg(connectionId));
    }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (IsSeekInProgress())
        {
            cSeekObject::EntrypointMessage(message);
            return;
        }
        const QByteArray data(reinterpret_cast<const char*>(message->GetDataPointer(0)), message->GetLength());
        Say(QStringLiteral("reply %1 %2").arg(message->mMethod, 0, 16).arg(QString::fromLatin1(data.toHex())));
    }

private:
    UWORD mMethod = 0;
    QByteArray mData;
};

// One raw peer: a TCP connection to another unit on which this process writes frames by hand and reads only
// when it waits for an answer (the framing's parser reads them).
class cRawPeer : public cConnectionBase
{
public:
    static constexpr UWORD kSource = 1;

    bool Open(const QHostAddress& address, quint16 port, UBYTE version)
    {
        // From this unit's own address, as its connection table's connections.
        mSocket.bind(KivNetBindAddress(), 0);
        mSocket.connectToHost(address, port);
        if (!mSocket.waitForConnected(5000))
        {
            return false;
        }
        const UBYTE hello[4] = {kUtilHello, version, 0, 0};
        SendUtilMessage(hello, sizeof hello);
        return Flush();
    }

    void SendKivNetMessage(const cKivNetMessage* message) override
    {
        QByteArray frame(static_cast<int>(NetworkFrameLength(*message)), '\0');
        BuildNetworkFrame(*message, reinterpret_cast<UBYTE*>(frame.data()));
        mSocket.write(frame);
    }
    void SendUtilMessage(const UBYTE* data, UWORD length) override
    {
        QByteArray frame(static_cast<int>(UtilFrameLength(length)), '\0');
        BuildUtilFrame(data, length, reinterpret_cast<UBYTE*>(frame.data()));
        mSocket.write(frame);
    }

    // Waits until the socket has written everything; false when the other side stopped taking bytes.
    bool Flush()
    {
        while (mSocket.bytesToWrite() > 0)
        {
            if (!mSocket.waitForBytesWritten(5000))
            {
                return false;
            }
        }
        return true;
    }

    // The handle of an object of the other unit (-1 when it has none or did not answer in time), and how
    // long the answer took.
    int Find(const QString& name, qint64& elapsedMs, int timeoutMs = 5000)
    {
        const QByteArray text = name.toLatin1();
        cKivNetMessage request = Request(0, M_REG_FIND_OBJECT, static_cast<UWORD>(text.size() + 1));
        request.SetString(text.constData(), 0);
        mReply = -2;
        QElapsedTimer timer;
        timer.start();
        SendKivNetMessage(&request);
        while (mReply == -2 && timer.elapsed() < timeoutMs)
        {
            const int left = static_cast<int>(timeoutMs - timer.elapsed());
            if (mSocket.bytesAvailable() == 0 && !mSocket.waitForReadyRead(left))
            {
                break;
            }
            const QByteArray bytes = mSocket.readAll();
            MessageReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), static_cast<ULONG>(bytes.size()));
        }
        elapsedMs = timer.elapsed();
        return mReply == -2 ? -1 : mReply;
    }

    // Parameter messages to an object, all written at once.
    bool Flood(UWORD handle, UWORD method, int count, UWORD length = 2)
    {
        cKivNetMessage message = Request(handle, method, length);
        for (int i = 0; i < count; ++i)
        {
            message.SetUWORD(static_cast<UWORD>(i & 0x3FF), 0);
            SendKivNetMessage(&message);
        }
        return Flush();
    }

    // Parameter messages to methods in turn, all written at once; message i sets method first + i % methods to
    // 0x1000 + (i x 7919) % 0x7000.
    bool Sweep(UWORD handle, UWORD first, int methods, int count, int from)
    {
        cKivNetMessage message = Request(handle, first, 2);
        for (int i = from; i < from + count; ++i)
        {
            message.mMethod = static_cast<UWORD>(first + i % methods);
            message.SetUWORD(static_cast<UWORD>(0x1000 + (i * 7919) % 0x7000), 0);
            SendKivNetMessage(&message);
            if (mSocket.bytesToWrite() > (1 << 20) && !mSocket.waitForBytesWritten(5000))
            {
                return false;
            }
        }
        return Flush();
    }

    // Status requests whose replies this peer never reads: Qt's buffer is kept to one byte, so the other
    // unit's replies wait on its side.
    void RequestStatuses(UWORD handle, int count)
    {
        mSocket.setReadBufferSize(1);
        const cKivNetMessage message = Request(handle, M_ALL_GET_CURRENT_STORE, 0);
        for (int i = 0; i < count; ++i)
        {
            SendKivNetMessage(&message);
        }
        Flush();
    }

    // Whether the other unit still keeps the connection (what waits is read and thrown away to find out).
    bool IsOpen()
    {
        mSocket.setReadBufferSize(0);
        QElapsedTimer timer;
        timer.start();
        while (mSocket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 2000)
        {
            mSocket.readAll();
            mSocket.waitForReadyRead(100);
        }
        return mSocket.state() == QAbstractSocket::ConnectedState;
    }

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override
    {
        if (message->mDestination == kSource && (message->mMethod == M_REPLY_OK || message->mMethod == M_REPLY_FAIL))
        {
            mReply = message->mMethod == M_REPLY_OK ? message->GetUWORD(0) : -1;
        }
    }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilDataReceived(const UBYTE*, UWORD) override {}

private:
    // A message from this peer's one source handle, as the other unit sees it arrive.
    static cKivNetMessage Request(UWORD destination, UWORD method, UWORD length)
    {
        cKivNetMessage message;
        message.mConnectionId = 0;
        message.mDestination = destination;
        message.mSource = kSource;
        message.mMethod = method;
        message.SetLength(length);
        return message;
    }

    QTcpSocket mSocket;
    int mReply = -2;
};

struct sUnitObjects
{
    cValueObject* mTestObject;
    cSender* mSender;
    cNetworkConnection* mTable;
    cMultiUnitFinder* mFinder;
    std::vector<std::unique_ptr<cRawPeer>> mPeers;
};

// The raw peer named by the first argument, or null.
cRawPeer* PeerOf(sUnitObjects& unit, const QStringList& arguments)
{
    const int index = arguments.value(0).toInt();
    return index >= 0 && index < static_cast<int>(unit.mPeers.size()) ? unit.mPeers[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

// Commands of the raw peers; false when the line is none of them.
bool PeerCommand(const QString& verb, const QStringList& arguments, sUnitObjects& unit)
{
    if (verb == QLatin1String("peer-open") && (arguments.size() == 2 || arguments.size() == 3))
    {
        auto peer = std::make_unique<cRawPeer>();
        const QHostAddress address(arguments.size() == 3 ? arguments[2] : QStringLiteral("127.0.0.1"));
        const auto port = static_cast<quint16>(arguments[0].toUInt());
        if (!peer->Open(address, port, static_cast<UBYTE>(arguments[1].toUInt())))
        {
            Say(QStringLiteral("peer failed"));
            return true;
        }
        unit.mPeers.push_back(std::move(peer));
        Say(QStringLiteral("peer %1").arg(unit.mPeers.size() - 1));
        return true;
    }
    cRawPeer* peer = PeerOf(unit, arguments);
    if (!peer || !verb.startsWith(QLatin1String("peer-")))
    {
        return false;
    }
    qint64 elapsedMs = 0;
    if (verb == QLatin1String("peer-flood") && (arguments.size() == 4 || arguments.size() == 5))
    {
        const int handle = peer->Find(arguments[1], elapsedMs);
        QElapsedTimer timer;
        timer.start();
        const int count = arguments[3].toInt();
        const UWORD length = arguments.size() == 5 ? static_cast<UWORD>(arguments[4].toUInt()) : 2;
        const bool written =
            handle >= 0 && peer->Flood(static_cast<UWORD>(handle), static_cast<UWORD>(arguments[2].toUInt(nullptr, 16)),
                                       count, length);
        Say(written ? QStringLiteral("flooded %1 %2").arg(count).arg(timer.elapsed()) : QStringLiteral("flood failed"));
    }
    else if (verb == QLatin1String("peer-sweep") && (arguments.size() == 5 || arguments.size() == 6))
    {
        const int handle = peer->Find(arguments[1], elapsedMs);
        QElapsedTimer timer;
        timer.start();
        const int count = arguments[4].toInt();
        const bool written =
            handle >= 0 && peer->Sweep(static_cast<UWORD>(handle), static_cast<UWORD>(arguments[2].toUInt(nullptr, 16)),
                                       arguments[3].toInt(), count, arguments.value(5).toInt());
        Say(written ? QStringLiteral("swept %1 %2").arg(count).arg(timer.elapsed()) : QStringLiteral("sweep failed"));
    }
    else if (verb == QLatin1String("peer-statuses") && arguments.size() == 3)
    {
        const int handle = peer->Find(arguments[1], elapsedMs);
        if (handle >= 0)
        {
            peer->RequestStatuses(static_cast<UWORD>(handle), arguments[2].toInt());
        }
        Say(handle >= 0 ? QStringLiteral("requested %1").arg(arguments[2]) : QStringLiteral("requested none"));
    }
    else if (verb == QLatin1String("peer-lookups") && (arguments.size() == 3 || arguments.size() == 4))
    {
        const int timeoutMs = arguments.size() == 4 ? arguments[3].toInt() : 5000;
        QElapsedTimer timer;
        timer.start();
        int answered = 0;
        qint64 worst = 0;
        bool unanswered = false;
        while (timer.elapsed() < arguments[2].toInt() && !unanswered)
        {
            unanswered = peer->Find(arguments[1], elapsedMs, timeoutMs) < 0;
            answered += unanswered ? 0 : 1;
            worst = std::max(worst, elapsedMs);
        }
        Say(unanswered ? QStringLiteral("lookups %1 unanswered").arg(answered)
                       : QStringLiteral("lookups %1 worst %2").arg(answered).arg(worst));
    }
    else if (verb == QLatin1String("peer-state"))
    {
        const QString state = peer->IsOpen() ? QStringLiteral("open") : QStringLiteral("closed");
        Say(QStringLiteral("peer-state %1 %2").arg(arguments[0], state));
    }
    else
    {
        return false;
    }
    return true;
}

void Command(const QString& line, sUnitObjects& unit)
{
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QStringList arguments = line.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
    if (PeerCommand(verb, arguments, unit))
    {
        return;
    }
    if ((verb == QLatin1String("link") || verb == QLatin1String("unlink")) && arguments.size() == 6)
    {
        sParameterLinkingCommand command = MakeParameterLinkingCommand(
            arguments[0].toLatin1().constData(), static_cast<UWORD>(arguments[1].toUInt(nullptr, 16)),
            arguments[2].toLatin1().constData(), static_cast<UWORD>(arguments[3].toUInt(nullptr, 16)), false,
            verb == QLatin1String("unlink"), arguments[5] == QLatin1String("1"));
        command.mUseUDP = arguments[4] == QLatin1String("1") ? 1 : 0;
        GetSystemBuilder()->AddLinkCommandToList(command, false);
        Say(QStringLiteral("linking"));
    }
    else if (verb == QLatin1String("linked"))
    {
        Say(QStringLiteral("linked %1").arg(GetSystemBuilder()->IsLinking() ? 0 : 1));
    }
    else if (verb == QLatin1String("set") && arguments.size() == 2)
    {
        cRegistryLocker lock;
        unit.mTestObject->SetValue(static_cast<UWORD>(arguments[0].toUInt()), static_cast<UWORD>(arguments[1].toUInt()));
        Say(QStringLiteral("set done"));
    }
    else if (verb == QLatin1String("count"))
    {
        cRegistryLocker lock;
        const UWORD parameter = static_cast<UWORD>(PARAMETER_BASE + arguments[0].toUInt());
        Say(QStringLiteral("count %1").arg(unit.mTestObject->GetNumberOfInformListItems(parameter)));
    }
    else if (verb == QLatin1String("found"))
    {
        const QHostAddress address = unit.mTable->ResolveUnitAddress(arguments[0].toStdString());
        Say(QStringLiteral("found %1 %2").arg(arguments[0], address.isNull() ? QStringLiteral("none") : address.toString()));
    }
    else if (verb == QLatin1String("connections"))
    {
        Say(QStringLiteral("connections %1").arg(unit.mTable->GetNumberOfConnections()));
    }
    else if (verb == QLatin1String("udp-received"))
    {
        Say(QStringLiteral("udp-received %1")
                .arg(unit.mTable->GetMessagesReceived(static_cast<UWORD>(arguments[0].toUInt()), true)));
    }
    else if (verb == QLatin1String("send") && arguments.size() == 3)
    {
        cRegistryLocker lock;
        unit.mSender->Send(arguments[0].toLatin1(), static_cast<UWORD>(arguments[1].toUInt(nullptr, 16)),
                           QByteArray::fromHex(arguments[2].toLatin1()));
    }
    else if (verb == QLatin1String("silence"))
    {
        unit.mTable->DeleteLostCommsControllers();
        Say(QStringLiteral("silenced"));
    }
#ifdef ORU_TEST_UNIT_LOOP_SEARCH
    else if (verb == QLatin1String("loop") && arguments.size() == 5)
    {
        // What the embedded recall form does for one press of its add button, on this (the GUI) thread.
        sEmbeddedLoopSearch search;
        int result = EMBEDDED_LOOP_NONE;
        {
            cEmbeddedPatchLoopSearcher root(cEmbeddedPatchLoopSearcher::kRootName, arguments[0],
                                            static_cast<UWORD>(arguments[1].toUInt()), arguments[2],
                                            arguments[3].toULong(), static_cast<UWORD>(arguments[4].toUInt()),
                                            search);
            if (!root.IsComplete())
            {
                root.WaitForPatch();
            }
            if (root.IsComplete())
            {
                root.ProcessPatch();
                result = search.mResult;
            }
            else
            {
                result = search.mResult == EMBEDDED_LOOP_NONE ? EMBEDDED_LOOP_UNIT_NOT_REACHED : search.mResult.load();
            }
        }
        Say(QStringLiteral("loop %1").arg(result));
    }
#endif
    else if (verb == QLatin1String("quit"))
    {
        QCoreApplication::quit();
    }
    else
    {
        Say(QStringLiteral("unknown command: ") + line);
    }
}

sKivNetSettings SettingsFromArguments(const QStringList& arguments, QString& name, QStringList& objectNames)
{
    sKivNetSettings settings;
    for (int i = 1; i + 1 < arguments.size(); i += 2)
    {
        const QString& option = arguments[i];
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--name"))
        {
            name = value;
        }
        else if (option == QLatin1String("--address"))
        {
            if (!cNetworkPolicy::SetUnitAddress(value))
            {
                Say(QStringLiteral("ERROR: not a unit address: ") + value);
            }
        }
        else if (option == QLatin1String("--object"))
        {
            objectNames.append(value);
        }
        else if (option == QLatin1String("--tcp-port"))
        {
            settings.mTCPServerPort = static_cast<quint16>(value.toUInt());
        }
        else if (option == QLatin1String("--connect-port"))
        {
            settings.mTCPConnectPort = static_cast<quint16>(value.toUInt());
        }
        else if (option == QLatin1String("--discovery-port"))
        {
            settings.mDiscoveryPort = static_cast<quint16>(value.toUInt());
        }
        else if (option == QLatin1String("--discovery-ms"))
        {
            settings.mDiscoveryIntervalMs = value.toInt();
        }
        else if (option == QLatin1String("--heartbeat-ms"))
        {
            settings.mHeartbeatIntervalMs = value.toInt();
        }
        else if (option == QLatin1String("--countdown"))
        {
            settings.mLostCommsCountdown = static_cast<UBYTE>(value.toUInt());
        }
        else if (option == QLatin1String("--hello-timeout-ms"))
        {
            settings.mHelloTimeoutMs = value.toInt();
        }
    }
    return settings;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString name = QStringLiteral("Unit");
    QStringList objectNames;
    SetKivNetSettings(SettingsFromArguments(application.arguments(), name, objectNames));

    cPrintingEventLogger logger;
    cEventLogger::Publish(&logger, nullptr);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    cNetworkConnection* table = cNetworkConnection::Instance();

    auto* testObject = new cValueObject("Test Object", 8);
    auto* listener = new cPrintingListener("Listener");
    auto* sender = new cSender;
    std::vector<cBytesPrinter*> printers;
    for (const QString& objectName : objectNames)
    {
        printers.push_back(new cBytesPrinter(objectName.toLatin1().constData()));
    }
#ifdef ORU_TEST_UNIT_LOOP_SEARCH
    std::unique_ptr<cServedScenes> scenes;
    if (const QString root = ScenesRoot(application.arguments()); !root.isEmpty())
    {
        cSystemRoot::SetRoot(root);
        cRegistryLocker lock;
        scenes = std::make_unique<cServedScenes>();
    }
#endif
    auto* server = new cKivNetTCPServer(nullptr);
    table->CreateLostCommsControllers();
    auto* finder = new cMultiUnitFinder;
    finder->AddSearch(QStringLiteral("Tarvo Find"));
    table->SetMultiUnitFinder(finder);
    auto* findMe = new cFindMe(QStringLiteral("Tarvo Find"), name, nullptr);

    auto* dispatch = new cSyscallThread;
    dispatch->Start();
    SetApplicationRunning(true);
    auto* tick = new cActionTickDriver(nullptr);
    tick->start();

#ifdef ORU_TEST_UNIT_LOOP_SEARCH
    // The loop search knows this unit by its name and the others by the search that found them.
    cEmbeddedPatchLoopSearcher::SetUnitDirectory([name] { return name; }, [finder](const QString& unitName) -> ULONG {
        for (const sUnit& found : finder->GetFoundUnits())
        {
            if (found.mName == unitName && found.mSearchText == QLatin1String("Tarvo Find"))
            {
                return EMBEDDED_BOX_CONSOLE;
            }
        }
        return EMBEDDED_BOX_NOT_FOUND;
    });
#endif
    sUnitObjects unit{testObject, sender, table, finder, {}};
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[1024];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
        {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<int>(count));
        int end;
        while ((end = pending.indexOf('\n')) >= 0)
        {
            const QString line = QString::fromLatin1(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty())
            {
                Command(line, unit);
            }
        }
    });
    Say(QStringLiteral("ready %1").arg(server->serverPort()));
    const int result = application.exec();

    unit.mPeers.clear();
    SetApplicationRunning(false);
    delete tick;
    dispatch->Stop();
    delete findMe;
    table->SetMultiUnitFinder(nullptr);
    delete finder;
    delete server;
    {
        cRegistryLocker lock;
        for (cBytesPrinter* printer : printers)
        {
            delete printer;
        }
        delete sender;
        delete listener;
        delete testObject;
#ifdef ORU_TEST_UNIT_LOOP_SEARCH
        scenes.reset();
#endif
    }
    DestroyRegistry();
    delete dispatch;
    cEventLogger::Publish(nullptr, nullptr);
    return result;
}
