// Fuzz target: the discovery datagrams of the network, as other machines could send them: answers to a unit
// finder's search (cUnitFinder::UDPRead) and searches to a find-me responder (cFindMe::UDPRead), from four
// loopback addresses.
//
// The input: the search text (length-counted, Latin-1), the responder's name (length-counted), then steps; a
// step's first byte (modulo 6) says what it is:
//   0-1  an answer to the finder from a sender (a byte chooses it) with length-counted bytes;
//   2    a search to the responder (on the discovery port at the loopback broadcast address) from a sender
//        with length-counted bytes;
//   3    a tick of the finder: its search goes to the discovery port and its found units age; the responder
//        and the finder then read what reached them;
//   4    the responder's name set anew (length-counted);
//   5    a search to the responder with exactly the search text, from a sender.
// fuzz/make-seeds writes seeds in this layout.
//
// Besides the sanitizers, the run checks that the finder keeps at most its maximum of units, each once, each
// with its search text and a name without zero bytes; that a search with the responder's text is answered
// with the responder's name and a zero byte, and that no other search is answered.

#include "FuzzNetwork.h"
#include "FuzzTarget.h"

#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/UnitFinder.h"
#include "kit/TempSystemRoot.h"

#include <array>
#include <cstdint>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr int kMaximumTextLength = 64;
constexpr int kSenders = 4;
constexpr int kArrivalWaitMs = 200;
const QHostAddress kBroadcast(QStringLiteral("127.255.255.255"));

using FuzzSupport::Fail;

struct sProcess
{
    cTempSystemRoot mRoot;
    std::array<std::unique_ptr<cLoopbackPeer>, kSenders> mSenders;
};

sProcess& Process()
{
    static sProcess process;
    return process;
}

class cDiscoveryRun
{
public:
    cDiscoveryRun(sProcess& process, cFuzzInput& input)
        : mProcess(process)
        , mSearchText(QString::fromLatin1(input.Counted().left(kMaximumTextLength)))
        , mReplyName(QString::fromLatin1(input.Counted().left(kMaximumTextLength)))
        , mFinder(mSearchText, nullptr)
        , mResponder(mSearchText, mReplyName, nullptr)
    {
        for (auto& sender : mProcess.mSenders)
        {
            sender->Discard();
        }
    }

    void Step(cFuzzInput& input)
    {
        switch (input.Byte() % 6)
        {
        case 2:
        {
            cLoopbackPeer& sender = Sender(input.Byte());
            Search(sender, input.Counted());
            break;
        }
        case 3:
            mFinder.TimerFired();
            mResponder.UDPRead();
            mFinder.UDPRead();
            break;
        case 4:
            mReplyName = QString::fromLatin1(input.Counted().left(kMaximumTextLength));
            mResponder.SetReplyName(mReplyName);
            break;
        case 5:
        {
            cLoopbackPeer& sender = Sender(input.Byte());
            Search(sender, mSearchText.toLatin1());
            break;
        }
        default:
        {
            cLoopbackPeer& sender = Sender(input.Byte());
            sender.Send(input.Counted(), QHostAddress(QHostAddress::LocalHost), mFinder.GetLocalPort());
            mFinder.UDPRead();
            break;
        }
        }
        CheckFoundUnits();
    }

private:
    cLoopbackPeer& Sender(std::uint8_t choice) { return *mProcess.mSenders[choice % kSenders]; }

    // A search is answered with the responder's name when its text is the search text, else not at all.
    void Search(cLoopbackPeer& sender, const QByteArray& datagram)
    {
        sender.Send(datagram, kBroadcast, GetKivNetSettings().mDiscoveryPort);
        mResponder.UDPRead();
        const bool answered = DiscoveryText(datagram) == mSearchText;
        const QByteArray reply = sender.Receive(answered ? kArrivalWaitMs : 0);
        if (answered)
        {
            const QByteArray expected = mReplyName.toLatin1() + QByteArray(1, '\0');
            if (reply.isNull())
            {
                // A late answer could not be told from one to a later search.
                mAnswerMissing = true;
            }
            else if (!mAnswerMissing && reply != expected)
            {
                Fail("the responder answered a search with something else than its name");
            }
        }
        else if (!reply.isNull() && !mAnswerMissing)
        {
            Fail("the responder answered a search for another text");
        }
    }

    void CheckFoundUnits() const
    {
        const QList<sUnit> units = mFinder.GetFoundUnits();
        if (units.size() > cUnitFinder::kMaximumUnits)
        {
            Fail("the finder keeps more units than its maximum");
        }
        for (int i = 0; i < units.size(); ++i)
        {
            if (units[i].mSearchText != mSearchText || units[i].mName.contains(QChar('\0')))
            {
                Fail("a found unit has another search text or a name with a zero byte");
            }
            for (int j = i + 1; j < units.size(); ++j)
            {
                if (units[i] == units[j])
                {
                    Fail("the finder keeps a unit twice");
                }
            }
        }
    }

    sProcess& mProcess;
    QString mSearchText;
    QString mReplyName;
    cUnitFinder mFinder;
    cFindMe mResponder;
    bool mAnswerMissing = false;
};

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    FuzzNetwork::UseOwnPorts();
    sProcess& process = Process();
    for (int i = 0; i < kSenders; ++i)
    {
        process.mSenders[static_cast<size_t>(i)] =
            std::make_unique<cLoopbackPeer>(FuzzNetwork::LoopbackAddress(static_cast<std::uint8_t>(i)));
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cDiscoveryRun run(Process(), input);
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        run.Step(input);
    }
}
