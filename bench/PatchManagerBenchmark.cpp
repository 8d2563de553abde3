// The scene manager in the whole engine against the in-process board simulator: a store of a full scene
// (every scene object of the engine asked for its status and the scene file written) and a recall of it down
// to the last DSP word on the board. Two scenes take turns: the engine's first state and one with every input's
// fader up and sixteen sends on, so that each recall moves the same DSP words (their number, counted on the
// board, is printed: a recall that moved nothing would show as few packets). The recall's end is counted, not
// guessed: after the recall's messages, action ticks follow back to back (tick and tock, then the board's driver
// table, which empties the DSP command rings), and the recall has ended with the last tick that sent DSP
// packets to the board once kQuietTicks ticks in a row sent none. Printed: the times, the DSP packets and ticks
// of a recall, the scene's size and number of entries, and the peak number of messages queued in the router's
// pool during each. Error lines the engine logs during the timing are kept (not printed while the clock runs)
// and counted afterwards.
//
// Goals: a store under 200 ms, a recall to the last DSP word under 200 ms, a queue peak far below the 50000
// small messages of the pool.

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace EngineBench;

constexpr int kRounds = 20;
// Ticks in a row without a DSP packet that end a recall: more than the four ticks between two steps of a
// ramp, so a crossfade still moving is not taken for the end.
constexpr int kQuietTicks = 8;
constexpr UWORD kInputs = 48;
// The per-bus parameters of a mixer channel: 30 a channel, one a bus.
constexpr UWORD kBusesAChannel = 30;
constexpr UWORD kSentBuses = 16;

// Messages delivered by the last DispatchAll.
ULONG gDelivered = 0;

// Delivers one message at a time until none is queued; the largest number queued meanwhile.
ULONG DispatchAll()
{
    return BenchSupport::DeliverAll(&gDelivered);
}

// Ticks back to back after a recall's messages until kQuietTicks in a row send no DSP packet; the time the
// last packet left, and the packets and ticks up to it.
struct sRecallEnd
{
    Clock::time_point mLastWord;
    std::uint64_t mPackets = 0;
    int mTicks = 0;
};

sRecallEnd TickUntilQuiet(cMardoBox& engine, cBoardSimulator& board, std::uint64_t packetsBefore, ULONG* peak)
{
    sRecallEnd end;
    end.mLastWord = Clock::now();
    std::uint64_t packets = board.DSPPacketCount();
    for (int tick = 1, quiet = 0; quiet < kQuietTicks && tick < 10000; ++tick)
    {
        PostActionTick();
        *peak = std::max(*peak, DispatchAll());
        engine.GetUSBManager()->USBStart();
        const std::uint64_t now = board.DSPPacketCount();
        if (now == packets)
        {
            ++quiet;
            continue;
        }
        packets = now;
        quiet = 0;
        end.mLastWord = Clock::now();
        end.mTicks = tick;
    }
    end.mPackets = packets - packetsBefore;
    return end;
}

// Every word of the X and Y memories of the sixteen DSPs on the board.
std::vector<std::uint32_t> DSPWords(const cBoardSimulator& board)
{
    std::vector<std::uint32_t> words;
    words.reserve(16 * 2 * 65536);
    for (int dsp = 0; dsp < 16; ++dsp)
    {
        for (const cBoardSimulator::eMemory memory : {cBoardSimulator::eMemory::MEMORY_X, cBoardSimulator::eMemory::MEMORY_Y})
        {
            for (int address = 0; address < 65536; ++address)
            {
                words.push_back(board.DSPMemory(dsp, memory, static_cast<std::uint16_t>(address)));
            }
        }
    }
    return words;
}

// The engine's log lines of the timed part, printed once the clock has stopped: their number and each
// distinct text once.
void PrintLogLines(const char* what, const std::vector<std::string>& lines)
{
    std::printf("%-34s %zu\n", what, lines.size());
    std::set<std::string> seen;
    for (const std::string& line : lines)
    {
        if (seen.insert(line).second)
        {
            std::printf("    %s\n", line.c_str());
        }
    }
}

// Keeps the standard output closed to the log routines while the clock runs: what they print goes to the
// capture only.
class cQuietOutput
{
public:
    cQuietOutput()
    {
        std::fflush(stdout);
        mSaved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
        {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~cQuietOutput()
    {
        std::fflush(stdout);
        if (mSaved >= 0)
        {
            ::dup2(mSaved, STDOUT_FILENO);
            ::close(mSaved);
        }
    }
    cQuietOutput(const cQuietOutput&) = delete;
    cQuietOutput& operator=(const cQuietOutput&) = delete;

private:
    int mSaved = -1;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();

    auto engine = StartLinkedConsoleEngine();
    if (!engine)
    {
        return 1;
    }
    // As the console does once its first enquiry is complete.
    engine->InitialiseSafes();
    LinkEverything();
    cOruPatchManager& manager = *engine->GetPatchManager();
    auto requester = std::make_unique<cSceneRequester>();
    DispatchAll();

    std::vector<double> stores;
    std::vector<double> recalls;
    ULONG storePeak = 0;
    ULONG recallPeak = 0;
    ULONG storeMessages = 0;
    ULONG recallMessages = 0;
    std::vector<double> recallPackets;
    std::vector<double> recallTicks;
    std::vector<std::string> storeLog;
    std::vector<std::string> recallLog;
    // Two scenes: the engine's first state (every input fader down) and one in which every input channel has its
    // fader up (a level of its own) and sends on to the first sixteen buses at levels of their own, so that a
    // recall of one after the other changes the DSP words of the mains and those sends of every input. The words
    // that differ between the two are counted on the board, so the figure shows what a recall had to move.
    cBoardSimulator& board = ground->Board();
    TickUntilQuiet(*engine, board, board.DSPPacketCount(), &recallPeak);
    requester->Request(manager.GetHandle(), cPatchManager::M_STORE, 1);
    DispatchAll();
    const std::vector<std::uint32_t> first = DSPWords(board);
    const cNetObject* mixer = GetRegistryRouter()->FindObject("Input Mixer");
    const UWORD inputMixer = mixer ? mixer->GetHandle() : 0;
    for (UWORD channel = 0; channel < kInputs; ++channel)
    {
        requester->SetParameter(inputMixer, static_cast<UWORD>(sInputMixerParameters::FADER_BASE + channel),
                                static_cast<UWORD>(0x7000 + 64 * channel));
        for (UWORD bus = 0; bus < kSentBuses; ++bus)
        {
            const UWORD send = static_cast<UWORD>(kBusesAChannel * channel + bus);
            requester->SetSwitch(inputMixer, static_cast<UWORD>(sInputMixerParameters::SEND_ON_BASE + send), true);
            requester->SetParameter(inputMixer, static_cast<UWORD>(sInputMixerParameters::SEND_LEVEL_BASE + send),
                                    static_cast<UWORD>(0x6000 + 16 * channel + bus));
        }
    }
    DispatchAll();
    TickUntilQuiet(*engine, board, board.DSPPacketCount(), &recallPeak);
    requester->Request(manager.GetHandle(), cPatchManager::M_STORE, 2);
    DispatchAll();
    const std::vector<std::uint32_t> second = DSPWords(board);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        differing += first[i] != second[i] ? 1 : 0;
    }
    recallPeak = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // The state of the scene recalled last (2 before the first round) is stored again; the other is
        // recalled.
        const UWORD scene = static_cast<UWORD>(2 - round % 2);
        cLogCapture log;
        {
            cQuietOutput quiet;
            const Clock::time_point storing = Clock::now();
            requester->Request(manager.GetHandle(), cPatchManager::M_STORE, scene);
            storePeak = std::max(storePeak, DispatchAll());
            storeMessages = gDelivered;
            stores.push_back(Milliseconds(Clock::now() - storing));
        }
        const std::vector<std::string> stored = log.Lines();
        storeLog.insert(storeLog.end(), stored.begin(), stored.end());
        log.Clear();
        {
            cQuietOutput quiet;
            const std::uint64_t packetsBefore = board.DSPPacketCount();
            const Clock::time_point recalling = Clock::now();
            // The other scene (read from its file with its recall filter).
            requester->Request(manager.GetHandle(), cPatchManager::P_CURRENT_SCENE, static_cast<UWORD>(3 - scene));
            recallPeak = std::max(recallPeak, DispatchAll());
            recallMessages = gDelivered;
            engine->GetUSBManager()->USBStart();
            const sRecallEnd recall = TickUntilQuiet(*engine, board, packetsBefore, &recallPeak);
            recalls.push_back(Milliseconds(recall.mLastWord - recalling));
            recallPackets.push_back(static_cast<double>(recall.mPackets));
            recallTicks.push_back(recall.mTicks);
        }
        const std::vector<std::string> recalled = log.Lines();
        recallLog.insert(recallLog.end(), recalled.begin(), recalled.end());
    }
    ULONG entries = 0;
    sPatchEntry entry;
    for (ULONG position = 0; manager.GetBuffer().ReadEntry(position, entry); position = entry.mNext)
    {
        ++entries;
    }
    std::printf("Scene store and recall in the whole engine, %d rounds (board simulator in-process); goals: store "
                "under 200 ms, recall to the last DSP word under 200 ms\n",
                kRounds);
    PrintSeries("store of a full scene", stores);
    PrintSeries("recall to the last DSP word", recalls);
    std::sort(recallPackets.begin(), recallPackets.end());
    std::sort(recallTicks.begin(), recallTicks.end());
    std::printf("%-34s min %.0f  median %.0f  max %.0f; ticks after the recall's messages that still sent "
                "packets: median %.0f, max %.0f (ticks back to back; %d quiet ticks end a recall)\n",
                "DSP packets of a recall", recallPackets.front(), recallPackets[recallPackets.size() / 2],
                recallPackets.back(), recallTicks[recallTicks.size() / 2], recallTicks.back(), kQuietTicks);
    std::printf("%-34s %zu (X and Y memories of the 16 DSPs)\n", "DSP words the two scenes differ in", differing);
    std::printf("%-34s %8u bytes, %u entries\n", "scene data", static_cast<unsigned>(manager.GetBuffer().GetLength()),
                static_cast<unsigned>(entries));
    std::printf("%-34s store %u, recall %u messages\n", "queued messages, peak", static_cast<unsigned>(storePeak),
                static_cast<unsigned>(recallPeak));
    std::printf("%-34s store %u, recall %u\n", "messages delivered", static_cast<unsigned>(storeMessages),
                static_cast<unsigned>(recallMessages));
    std::printf("%-34s %d (of %d)\n", "store replies", requester->mReplies, kRounds + 2);
    PrintLogLines("log lines in the timed stores", storeLog);
    PrintLogLines("log lines in the timed recalls", recallLog);
    requester.reset();
    {
        cRegistryLocker lock;
        engine.reset();
    }
    GetRegistryRouter()->DispatchMessages();
    ground.reset();
    return 0;
}
