#pragma once

#include "Platform/BoardDevice.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

class cBoardSimulator;

// The board simulator's control socket: lets a process that is not the console program look into the
// simulated DSP board, so that a test or a benchmark can see what the program wrote to the DSPs. The
// program tools/board-sim serves it (with cBoardSocketServer) on a SOCK_SEQPACKET socket of its own beside
// the node's socket, "<node path>.control" inside the system root; a client reaches it with
// cBoardDevice::Open on that path.
//
// One request per packet, one reply per packet, both plain text without a line end:
//   "read <dsp> <memory> <address>"   dsp 0-15, memory x, y or p, address 0-65535 (decimal or 0x hex)
//                                     -> the 24-bit word as "0x" and six hex digits
//   "write <dsp> <memory> <address> <word>"
//                                     puts a 24-bit word (decimal or 0x hex) into that DSP memory, as the DSP
//                                     itself would hold it -> "ok"
//   "link <port> <up|down>"           link port 1 or 2 of the stage-box link up or down -> "ok"
//   "stagebox add <board> <port> <mac byte> [<major> <minor>]"
//                                     plugs a simulated stage box (board id, link port 1 or 2, the lowest MAC
//                                     byte, the image version it runs, 1.41 by default) -> "ok <index>"
//   "stagebox unplug <index>"         the box falls silent -> "ok"
//   "stagebox lock <index> <0|1>"     the box loses or gains its audio sync lock (status bit 6; a new box is
//                                     locked) -> "ok"
//   "stagebox status <index> <0-127>" the status bits the box reports -> "ok"
//   "stagebox qos <index>"            the box reports one quality-of-service error (bit 1, in its next status
//                                     report) -> "ok"
//   "stagebox show <index>"           what the console did to it: "id=<id> version=<major>.<minor>
//                                     configured=<parameters set> chunks=<update chunks> updating=<0|1>
//                                     status=0x<status bits>"
//   "stagebox preamp <index> <input 1-48>"
//                                     what the box received for that remote input: "gain=<dB> pad=<0|1>
//                                     phantom=<0|1> word=0x<the 16-bit word>", the gain the whole dB of its code
//                                     ("<lowest>-<highest>" for a code several share, "?" for no gain's)
//   "stagebox names <index>"          the channel names the box received, one line each: "<entry 1-40> <stereo>
//                                     <source type> <source number> <name>" ("none" before any)
//   "watch <dsp> <memory> <address>"  notes from now on when that word changes -> "ok"
//   "watched"                         the watched word and the steady-clock nanoseconds of its last change
//                                     (0: none yet) -> "0x<six hex digits> <nanoseconds>"
//   "exchanges <first>"               when the action tick's board exchanges began (each exchange that read
//                                     the meters, cBoardSimulator::ExchangeTimes): the number of exchanges
//                                     so far, then the steady-clock nanoseconds of at most 256 of them from
//                                     that number on
// Anything else is answered with "error: " and the reason.
class cBoardControlEndpoint : public cRequestReplyEndpoint
{
public:
    explicit cBoardControlEndpoint(cBoardSimulator* board);

    // The reply to one request.
    QByteArray Answer(const QByteArray& request) const override;

    // The control socket's console path for a node path.
    static QString ControlPathFor(const QString& nodePath);

    static constexpr std::size_t kExchangesPerReply = 256;

private:
    QByteArray WriteAnswer(const QList<QByteArray>& words) const;
    QByteArray StageBoxAnswer(const QList<QByteArray>& words) const;
    QByteArray ExchangesAnswer(const QList<QByteArray>& words) const;
    static QByteArray WordText(std::uint32_t word);
    // A number of a request in decimal or with a "0x" prefix, within [0, limit]; false when it is not one.
    static bool ParseNumber(const QByteArray& text, unsigned long limit, unsigned long* value);

    cBoardSimulator* mBoard;
};
