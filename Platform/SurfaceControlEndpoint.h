#pragma once

#include "Platform/BoardDevice.h"

class cMotorBoardSimulator;
class cSurfaceBoardSimulator;

// The control socket of the simulated surface boards: lets a developer or a test outside the console program
// work the simulated surface (move a fader, press a key, turn an encoder) and read back what the program shows
// on it. The program tools/board-sim serves it beside the processing board's or the motor-fader board's node,
// as "<node path>.control" inside the system root, one request and one reply per packet, plain text:
//   motor-fader board:  "fader <0-31> <0-255>" -> "ok"        "touch <0-31> <0|1>" -> "ok"
//                       "position <0-31>"      -> the position in decimal
//   processing board:   "press <byte> <mask>", "release <byte> <mask>" (switch map byte 0-32) -> "ok"
//                       "turn <slot 0-47> <detents -128..127>" -> "ok"
//                       "led <byte 0-103> <mask>" -> "1" lit or "0" dark
//                       "line <device> <line 0-3>" -> the 20 characters of that display line
// Anything else, or a request for the other board, is answered with "error: " and the reason.
class cSurfaceControlEndpoint : public cRequestReplyEndpoint
{
public:
    // Either board may be null.
    cSurfaceControlEndpoint(cSurfaceBoardSimulator* processingBoard, cMotorBoardSimulator* motorBoard);

    QByteArray Answer(const QByteArray& request) const override;

private:
    cSurfaceBoardSimulator* mProcessingBoard;
    cMotorBoardSimulator* mMotorBoard;
};
