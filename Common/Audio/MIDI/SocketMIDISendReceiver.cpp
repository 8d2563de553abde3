/*
 * Carries bytes between one TCP client and the MIDI manager made for it. TCPReadReady appends what
 * the socket delivers to mReceived, and the manager fetches it through ReadMIDIBytes; in the other
 * direction WriteMIDIBytes fills mToSend and a queued signal has TCPSendReady write it on the
 * socket's thread. Once mDead is set it stays set, the manager is disabled, and nothing more is
 * taken from or written to the client.
 */
#include "Common/Audio/MIDI/SocketMIDISendReceiver.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/MIDI/MIDIManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QTcpSocket>

#include <algorithm>
#include <cstring>

namespace
{
constexpr UWORD kExtraParameters = 4;
constexpr const char* kPatchManagerName = "Patch Manager";
} // namespace

cSocketMIDISendReceiver::cSocketMIDISendReceiver(qintptr socketDescriptor, int slot, QObject* parent)
    : QObject(parent), mSocket(new QTcpSocket(this)), mSlot(slot)
{
    mSinceConnected.start();
    mSocket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite);
    // Turns off Nagle's algorithm, so short MIDI messages are not held back to be joined with
    // later ones.
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(mSocket, &QTcpSocket::readyRead, this, &cSocketMIDISendReceiver::TCPReadReady);
    connect(mSocket, &QAbstractSocket::stateChanged, this, &cSocketMIDISendReceiver::SocketStateChanged);
    // The signal is emitted on the dispatch thread; the queued connection moves the write to the
    // thread that owns the socket.
    connect(this, &cSocketMIDISendReceiver::MIDIDataToSend, this, &cSocketMIDISendReceiver::TCPSendReady,
            Qt::QueuedConnection);

    const std::string name = ObjectName(OBJECT_TCP_MIDI_MANAGER, slot);
    const char* midiManager = ObjectName(OBJECT_MIDI_MANAGER);
    cRegistryLocker lock;
    mManager = new cMIDIManager(name.c_str(), this, kExtraParameters);
    AddParameterLink(midiManager, cMIDIManager::P_RAW_MIDI, name.c_str(), cMIDIManager::P_RAW_MIDI, true, false,
                     false);
    AddParameterLink(midiManager, cMIDIManager::P_RAW_MIDI_FROM_STRIPS, name.c_str(),
                     cMIDIManager::P_RAW_MIDI_FROM_STRIPS, true, false, false);
    mManager->LinkSceneParameter(kPatchManagerName);
}

cSocketMIDISendReceiver::~cSocketMIDISendReceiver()
{
    // The manager goes first, while the buffers and mutexes its tick uses still exist.
    cRegistryLocker lock;
    delete mManager;
    mManager = nullptr;
}

void cSocketMIDISendReceiver::MarkDead()
{
    mDead = true;
    if (mManager)
    {
        mManager->SetDisabled();
    }
}

bool cSocketMIDISendReceiver::IsDead()
{
    if (!mDead && mSocket->write("", 0) < 0)
    {
        MarkDead();
    }
    return mDead;
}

void cSocketMIDISendReceiver::TCPReadReady()
{
    if (mSocket->bytesAvailable() < 0)
    {
        MarkDead();
        return;
    }
    const QByteArray bytes = mSocket->readAll();
    if (mDead)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mReceivedMutex);
    if (mReceived.size() + bytes.size() > kMaximumBuffered)
    {
        LOG_ERROR("TCP MIDI client %d sends faster than it is read: dropped", mSlot);
        mReceived.clear();
        mHasData = false;
        // MarkDead also runs from the state change that abort() raises, again with mReceivedMutex
        // held, so it must not lock that mutex.
        MarkDead();
        mSocket->abort();
        return;
    }
    mReceived.append(bytes);
    mHasData = !mReceived.isEmpty();
}

bool cSocketMIDISendReceiver::LinksMade()
{
    if (mLinksMade)
    {
        return true;
    }
    // Once true the answer is kept, so a link removed later does not stop the reading.
    mLinksMade = mManager->GetNumberOfInformListItems(cMIDIManager::P_SCENE) > 0 &&
                 mManager->GetNumberOfInformListItems(cMIDIManager::P_RAW_MIDI) > 0;
    if (!mLinksMade && mSinceConnected.hasExpired(kLinkWaitMs))
    {
        LOG_ERROR("TCP MIDI client %d: its links are not made after %d ms; its MIDI is read without them", mSlot,
                  kLinkWaitMs);
        mLinksMade = true;
    }
    return mLinksMade;
}

UWORD cSocketMIDISendReceiver::ReadMIDIBytes(UBYTE* buffer)
{
    // mHasData lets a tick with nothing to read return without taking the mutex.
    if (!mHasData || !LinksMade())
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(mReceivedMutex);
    const int count = std::min(mReceived.size(), static_cast<int>(kReadBufferSize));
    std::memcpy(buffer, mReceived.constData(), static_cast<size_t>(count));
    mReceived.remove(0, count);
    mHasData = !mReceived.isEmpty();
    return static_cast<UWORD>(count);
}

void cSocketMIDISendReceiver::WriteMIDIBytes(const UBYTE* bytes, UWORD count)
{
    {
        std::lock_guard<std::mutex> lock(mSendMutex);
        mToSend.append(reinterpret_cast<const char*>(bytes), count);
    }
    emit MIDIDataToSend();
}

void cSocketMIDISendReceiver::TCPSendReady()
{
    std::lock_guard<std::mutex> lock(mSendMutex);
    // Several writes may queue several signals: the first sends everything collected so far, and
    // the later ones may find the buffer empty.
    if (mToSend.isEmpty() || mDead)
    {
        mToSend.clear();
        return;
    }
    const qint64 written = mSocket->write(mToSend);
    const qint64 wanted = mToSend.size();
    mToSend.clear();
    // write() returns -1 on an error, so this covers a failure as well as a short write.
    if (written < wanted)
    {
        MarkDead();
        return;
    }
    mSocket->flush();
}

void cSocketMIDISendReceiver::SocketStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::UnconnectedState)
    {
        MarkDead();
    }
}
