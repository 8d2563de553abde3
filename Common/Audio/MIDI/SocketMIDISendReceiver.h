#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <mutex>

class QTcpSocket;
class cMIDIManager;

// One TCP MIDI client: plain MIDI bytes both ways, no framing. It owns its MIDI manager "TCP MIDI Manager
// %02d" (the slot number), linked with "MIDI Manager" (parameters 2 and 3) and "Patch Manager" (parameter
// 0). The socket lives on the TCP MIDI thread; the manager reads and writes from the dispatch thread through
// two buffers, each under its own mutex. A client whose received bytes pile up past kMaximumBuffered (the
// manager takes 1024 bytes a tick) is dropped. What a client sends before the manager's links are made (the
// system builder makes them a few ticks later, or later still when it is busy) waits for them, so that a
// program change sent at once is not parsed with no one to tell; after kLinkWaitMs the bytes are read anyway.
class cSocketMIDISendReceiver : public QObject, public cAbstractMIDISendReceiver
{
    Q_OBJECT

public:
    static constexpr int kMaximumBuffered = 64 * 1024;
    static constexpr int kLinkWaitMs = 5000;

    cSocketMIDISendReceiver(qintptr socketDescriptor, int slot, QObject* parent = nullptr);
    ~cSocketMIDISendReceiver() override;

    UWORD ReadMIDIBytes(UBYTE* buffer) override;
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override;

    int GetSlot() const { return mSlot; }
    // Dead once its socket failed or closed, or it overflowed; a write of zero bytes also tells (server's
    // thread).
    bool IsDead();

signals:
    void MIDIDataToSend();

private slots:
    void TCPReadReady();
    void TCPSendReady();
    void SocketStateChanged(QAbstractSocket::SocketState state);

private:
    void MarkDead();
    // True once the manager's scene and raw MIDI parameters have their listeners, or kLinkWaitMs after the
    // connection came (dispatch thread).
    bool LinksMade();

    QTcpSocket* mSocket;
    int mSlot;
    cMIDIManager* mManager = nullptr;
    std::atomic<bool> mDead{false};
    QElapsedTimer mSinceConnected;
    bool mLinksMade = false;

    std::mutex mReceivedMutex;
    QByteArray mReceived;
    std::atomic<bool> mHasData{false};

    std::mutex mSendMutex;
    QByteArray mToSend;
};
