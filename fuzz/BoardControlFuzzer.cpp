// Fuzz target: the DSP board simulator's control socket (the requests another process sends to look into the
// simulated board: reads, watches, exchange times, stage boxes) under any texts, with any frames to the board
// between them.
//
// Input: steps. A step's first byte chooses: even, a counted text to the control socket; odd, a counted frame
// to the board simulator (the frames that move the watched word and time the exchanges).
//
// Besides the sanitizers, the run checks that every request has a reply and that the exchange times come out
// all of them, in the order the board saw them.

#include "FuzzTarget.h"

#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"

#include <cstdlib>

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzTarget::StartNothing;

void FuzzTarget::Run(cFuzzInput& input)
{
    cBoardSimulator board;
    cBoardControlEndpoint control(&board);
    for (int step = 0; step < 200 && !input.AtEnd(); ++step)
    {
        if ((input.Byte() & 1) != 0)
        {
            board.HandleFrame(input.Counted());
            continue;
        }
        const sBoardAnswer answer = control.HandleFrame(input.Counted());
        if (!answer.mHasReply || answer.mReply.isEmpty())
        {
            std::abort();
        }
    }
    std::size_t total = 0;
    const std::vector<std::int64_t> times = board.ExchangeTimes(0, cBoardSimulator::kExchangeTimesKept, &total);
    if (times.size() != total)
    {
        std::abort();
    }
    for (std::size_t i = 1; i < times.size(); ++i)
    {
        if (times[i] < times[i - 1])
        {
            std::abort();
        }
    }
}
