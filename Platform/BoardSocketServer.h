#pragma once

#include "Platform/BoardDevice.h"

#include <QString>

#include <vector>

// Serves an in-process board (normally the board simulator) on a Unix SOCK_SEQPACKET socket, so that a
// console program in the sandbox reaches it through its device node path. Every packet a client sends is
// one request frame; a reply goes back as one packet. Several clients may be connected; their frames are
// handled one at a time.
class cBoardSocketServer
{
public:
    explicit cBoardSocketServer(cBoardEndpoint* board);
    ~cBoardSocketServer();

    cBoardSocketServer(const cBoardSocketServer&) = delete;
    cBoardSocketServer& operator=(const cBoardSocketServer&) = delete;

    // Creates the socket at the path. A socket left behind by an earlier server that is gone is replaced;
    // any other file at the path is left alone and the call fails.
    bool Listen(const QString& socketPath, QString* errorText = nullptr);

    // Serves until Stop is called.
    void Serve();

    // Makes Serve return; safe from another thread and from a signal handler.
    void Stop();

private:
    void CloseAll();

    cBoardEndpoint* mBoard;
    QString mSocketPath;
    int mListenFd = -1;
    int mStopPipe[2] = {-1, -1};
    std::vector<int> mClients;
};
