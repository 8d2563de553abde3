#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// What a board does with one request frame: the answer of an in-process board (a simulator or a scripted
// test board) to one frame written to it.
struct sBoardAnswer
{
    bool mWriteFailed = false; // the write itself fails (the writer sees an I/O error)
    bool mHasReply = false;    // the board answers this frame
    QByteArray mReply;         // the reply bytes, read back as one block
};

// A board that can stand behind a device node in-process: it takes one request frame at a time and
// answers at once or not at all. The board simulator is one; tests may script their own.
class cBoardEndpoint
{
public:
    virtual ~cBoardEndpoint();
    virtual sBoardAnswer HandleFrame(const QByteArray& frame) = 0;
};

// An endpoint that answers every request frame with one reply frame (the simulators' text control sockets).
class cRequestReplyEndpoint : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) final;

    // The reply to one request.
    virtual QByteArray Answer(const QByteArray& request) const = 0;
};

// The link to one of the console's hardware boards behind a device node ("/dev/kiv_usb_dsp" and its
// siblings): write one request frame, then read its reply. Every hardware driver talks to its board only
// through this interface. Exactly one request is outstanding at a time; the owner serialises access.
class cBoardDevice
{
public:
    virtual ~cBoardDevice();

    // Writes one whole frame. Returns the number of bytes written, or -1 (see ErrorText).
    virtual long Write(const std::uint8_t* frame, std::size_t length) = 0;

    // Reads one reply of at most `length` bytes, waiting at most timeoutMs for it to arrive. Returns the
    // number of bytes read, 0 when nothing came in time, -1 on an error (see ErrorText).
    virtual long Read(std::uint8_t* buffer, std::size_t length, int timeoutMs) = 0;

    // Pushes written data to the board. Frames are written unbuffered, so this only reports the state
    // of the link.
    virtual bool Flush() = 0;

    // Closes the link; false when closing failed (see ErrorText). Called by the destructor if needed.
    virtual bool Close() = 0;

    // The system's error text for the last failed call.
    QString ErrorText() const { return mErrorText; }

    // Opens the board behind a console node path. A board attached in-process for that path answers
    // first; otherwise the console build opens the character device and the sandbox build connects to the
    // board simulator's SOCK_SEQPACKET socket at the node path inside the system root. Returns null, with
    // the system's error text in *errorText, when the node cannot be opened.
    static std::unique_ptr<cBoardDevice> Open(const QString& nodePath, QString* errorText = nullptr);

    // Makes a node path answer from an in-process board (not owned) until it is detached.
    static void AttachInProcessBoard(const QString& nodePath, cBoardEndpoint* board);
    static void DetachInProcessBoard(const QString& nodePath);

protected:
    void SetErrorFromErrno(int errorNumber);
    void SetErrorText(const QString& text) { mErrorText = text; }

private:
    QString mErrorText;
};

// Attaches an in-process board to a node path for its own lifetime (tests, developer runs).
class cBoardAttachment
{
public:
    cBoardAttachment(const QString& nodePath, cBoardEndpoint* board);
    ~cBoardAttachment();

    cBoardAttachment(const cBoardAttachment&) = delete;
    cBoardAttachment& operator=(const cBoardAttachment&) = delete;

private:
    QString mNodePath;
};
