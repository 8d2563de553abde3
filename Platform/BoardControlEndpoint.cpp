/*
 * Turns one text request into one text reply by splitting it into words, checking them and calling
 * the simulated board. Answer picks the handler by the first word; stage-box and link requests go
 * to StageBoxAnswer, while the write and exchange requests have handlers of their own. Numbers
 * pass through ParseNumber with an upper limit before they reach the board, and a malformed
 * request comes back as an error text without touching it.
 */
#include "Platform/BoardControlEndpoint.h"

#include "Platform/BoardSimulator.h"
#include "Platform/SimulatedDSPChain.h"

#include <QList>

namespace
{
bool ParseMemory(const QByteArray& text, cBoardSimulator::eMemory* memory)
{
    const QByteArray lower = text.toLower();
    if (lower == "x")
    {
        *memory = cBoardSimulator::eMemory::MEMORY_X;
    }
    else if (lower == "y")
    {
        *memory = cBoardSimulator::eMemory::MEMORY_Y;
    }
    else if (lower == "p")
    {
        *memory = cBoardSimulator::eMemory::MEMORY_P;
    }
    else
    {
        return false;
    }
    return true;
}
} // namespace

cBoardControlEndpoint::cBoardControlEndpoint(cBoardSimulator* board)
    : mBoard(board)
{
}

QByteArray cBoardControlEndpoint::Answer(const QByteArray& request) const
{
    // Runs of white space shrink to one blank, so no empty words arise between arguments. An empty
    // request gives an empty first word and ends as an unknown request.
    const QList<QByteArray> words = request.simplified().split(' ');
    if (words.value(0) == "stagebox" || words.value(0) == "link")
    {
        return StageBoxAnswer(words);
    }
    // With further words after it, "watched" matches no branch and is answered as unknown.
    if (words.value(0) == "watched" && words.size() == 1)
    {
        std::int64_t changedAt = 0;
        const std::uint32_t word = mBoard->WatchedWord(&changedAt);
        return WordText(word) + ' ' + QByteArray::number(static_cast<qlonglong>(changedAt));
    }
    if (words.value(0) == "exchanges")
    {
        return ExchangesAnswer(words);
    }
    if (words.value(0) == "write")
    {
        return WriteAnswer(words);
    }
    if (words.value(0) != "read" && words.value(0) != "watch")
    {
        return QByteArrayLiteral("error: unknown request");
    }
    unsigned long dsp = 0;
    unsigned long address = 0;
    cBoardSimulator::eMemory memory = cBoardSimulator::eMemory::MEMORY_X;
    // The count is tested first because the words are then indexed directly. The limits also make
    // the narrowing casts below lossless.
    if (words.size() != 4 || !ParseNumber(words[1], cSimulatedDSPChain::kDSPCount - 1, &dsp) ||
        !ParseMemory(words[2], &memory) || !ParseNumber(words[3], cSimulatedDSPChain::kMemoryWords - 1, &address))
    {
        return "error: expected " + words.value(0) + " <dsp 0-15> <x|y|p> <address 0-65535>";
    }
    if (words[0] == "watch")
    {
        mBoard->WatchDSPWord(static_cast<int>(dsp), memory, static_cast<std::uint16_t>(address));
        return QByteArrayLiteral("ok");
    }
    return WordText(mBoard->DSPMemory(static_cast<int>(dsp), memory, static_cast<std::uint16_t>(address)));
}

QByteArray cBoardControlEndpoint::WriteAnswer(const QList<QByteArray>& words) const
{
    unsigned long dsp = 0;
    unsigned long address = 0;
    unsigned long word = 0;
    cBoardSimulator::eMemory memory = cBoardSimulator::eMemory::MEMORY_X;
    // A word above 24 bits, such as 0x1000000, is refused here rather than cut to size.
    if (words.size() != 5 || !ParseNumber(words[1], cSimulatedDSPChain::kDSPCount - 1, &dsp) ||
        !ParseMemory(words[2], &memory) || !ParseNumber(words[3], cSimulatedDSPChain::kMemoryWords - 1, &address) ||
        !ParseNumber(words[4], 0xFFFFFFul, &word))
    {
        return QByteArrayLiteral("error: expected write <dsp 0-15> <x|y|p> <address 0-65535> <word 0-0xFFFFFF>");
    }
    mBoard->SetDSPMemory(static_cast<int>(dsp), memory, static_cast<std::uint16_t>(address),
                         static_cast<std::uint32_t>(word));
    return QByteArrayLiteral("ok");
}

bool cBoardControlEndpoint::ParseNumber(const QByteArray& text, unsigned long limit, unsigned long* value)
{
    bool ok = false;
    // Base 0 lets the prefix choose the base: "0x1F" gives 31 and "31" gives the same. On failure
    // *value keeps what it held.
    const unsigned long parsed = text.toULong(&ok, 0);
    if (!ok || parsed > limit)
    {
        return false;
    }
    *value = parsed;
    return true;
}

QByteArray cBoardControlEndpoint::WordText(std::uint32_t word)
{
    // Upper case is applied to the digits before the prefix is joined on, so the "x" stays small:
    // 0x1A3 becomes "0x0001A3".
    return "0x" + QByteArray::number(word & 0xFFFFFFu, 16).toUpper().rightJustified(6, '0');
}

QByteArray cBoardControlEndpoint::ExchangesAnswer(const QList<QByteArray>& words) const
{
    unsigned long from = 0;
    if (words.size() != 2 || !ParseNumber(words[1], 0xFFFFFFFFul, &from))
    {
        return QByteArrayLiteral("error: expected exchanges <first>");
    }
    std::size_t total = 0;
    // The total goes first in the reply, so a client can tell whether more remain: with 600
    // exchanges it asks from 0, 256 and 512.
    const std::vector<std::int64_t> times = mBoard->ExchangeTimes(from, kExchangesPerReply, &total);
    QByteArray answer = QByteArray::number(static_cast<qulonglong>(total));
    for (const std::int64_t time : times)
    {
        answer += ' ' + QByteArray::number(static_cast<qlonglong>(time));
    }
    return answer;
}

QString cBoardControlEndpoint::ControlPathFor(const QString& nodePath)
{
    // For example, "/dev/kiv_usb_dsp" gives "/dev/kiv_usb_dsp.control".
    return nodePath + QStringLiteral(".control");
}
