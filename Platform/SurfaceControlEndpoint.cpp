/*
 * One line of text becomes one call on a simulated board, and the result becomes the reply. The
 * first word selects the board; the word count and the number ranges then decide whether the
 * request is carried out. A request that fails these checks falls through to that board's usage
 * message and changes nothing. The endpoint does not own the boards, so they have to outlive it.
 */
#include "Platform/SurfaceControlEndpoint.h"

#include "Platform/MotorBoardSimulator.h"
#include "Platform/SurfaceBoardSimulator.h"

#include <QList>

namespace
{
// Base 0 follows the C prefixes: "0x10" is 16 and "010" is 8. The value is written only on
// success, and both limits are allowed.
bool ParseNumber(const QByteArray& text, long minimum, long maximum, long* value)
{
    bool ok = false;
    const long parsed = text.toLong(&ok, 0);
    if (!ok || parsed < minimum || parsed > maximum)
    {
        return false;
    }
    *value = parsed;
    return true;
}

const QByteArray kOk = QByteArrayLiteral("ok");
} // namespace

cSurfaceControlEndpoint::cSurfaceControlEndpoint(cSurfaceBoardSimulator* processingBoard,
                                                 cMotorBoardSimulator* motorBoard)
    : mProcessingBoard(processingBoard)
    , mMotorBoard(motorBoard)
{
}

QByteArray cSurfaceControlEndpoint::Answer(const QByteArray& request) const
{
    // Runs of white space and a trailing newline are removed first, so "press  3  0x04" and a line
    // end still give three words. An empty request gives an empty verb and ends as unknown.
    const QList<QByteArray> words = request.simplified().split(' ');
    const QByteArray verb = words.value(0);
    long a = 0;
    long b = 0;
    // The counts include the verb. A surplus word makes both false, so it is refused, not ignored.
    const bool one = words.size() == 2;
    const bool two = words.size() == 3;
    if (verb == "fader" || verb == "touch" || verb == "position")
    {
        // Tested before the arguments, so a request for the other board gets this reason even when
        // its numbers are wrong too.
        if (!mMotorBoard)
        {
            return QByteArrayLiteral("error: not the motor-fader board");
        }
        // The word count stands before the parsing because it keeps words[1] within the list.
        if (verb == "position" && one && ParseNumber(words[1], 0, cMotorBoardSimulator::kFaders - 1, &a))
        {
            return QByteArray::number(mMotorBoard->Position(static_cast<int>(a)));
        }
        if (verb == "fader" && two && ParseNumber(words[1], 0, cMotorBoardSimulator::kFaders - 1, &a) &&
            ParseNumber(words[2], 0, 255, &b))
        {
            mMotorBoard->MoveFader(static_cast<int>(a), static_cast<std::uint8_t>(b));
            return kOk;
        }
        if (verb == "touch" && two && ParseNumber(words[1], 0, cMotorBoardSimulator::kFaders - 1, &a) &&
            ParseNumber(words[2], 0, 1, &b))
        {
            mMotorBoard->SetTouched(static_cast<int>(a), b != 0);
            return kOk;
        }
        return QByteArrayLiteral("error: expected fader <0-31> <0-255>, touch <0-31> <0|1> or position <0-31>");
    }
    if (verb == "press" || verb == "release" || verb == "turn" || verb == "led" || verb == "line")
    {
        if (!mProcessingBoard)
        {
            return QByteArrayLiteral("error: not the processing board");
        }
        // A mask may name several switches of one byte: 3 works bits 0 and 1 together. Zero is
        // refused, as it would name none.
        if ((verb == "press" || verb == "release") && two &&
            ParseNumber(words[1], 0, cSurfaceBoardSimulator::kSwitchMapSize - 1, &a) &&
            ParseNumber(words[2], 1, 255, &b))
        {
            if (verb == "press")
            {
                mProcessingBoard->PressSwitch(static_cast<int>(a), static_cast<std::uint8_t>(b));
            }
            else
            {
                mProcessingBoard->ReleaseSwitch(static_cast<int>(a), static_cast<std::uint8_t>(b));
            }
            return kOk;
        }
        // One request is limited to what the board's signed byte per slot can carry, but turns
        // sent before the console reads still add up.
        if (verb == "turn" && two && ParseNumber(words[1], 0, cSurfaceBoardSimulator::kRotarySlots - 1, &a) &&
            ParseNumber(words[2], -128, 127, &b))
        {
            mProcessingBoard->TurnRotary(static_cast<int>(a), static_cast<int>(b));
            return kOk;
        }
        // A mask of 0 has to be refused here: IsLEDLit would find no set bit under it and call it
        // lit.
        if (verb == "led" && two && ParseNumber(words[1], 0, cSurfaceBoardSimulator::kLEDImageSize - 1, &a) &&
            ParseNumber(words[2], 1, 255, &b))
        {
            return mProcessingBoard->IsLEDLit(static_cast<int>(a), static_cast<std::uint8_t>(b)) ? "1" : "0";
        }
        if (verb == "line" && two && ParseNumber(words[1], 0, 255, &a) && ParseNumber(words[2], 0, 3, &b))
        {
            // A device that has received nothing is no error; the line then comes from a fresh
            // display.
            return mProcessingBoard->Display(static_cast<std::uint8_t>(a)).Line(static_cast<int>(b));
        }
        return QByteArrayLiteral("error: expected press|release <0-32> <mask>, turn <0-47> <detents>, "
                                 "led <0-103> <mask> or line <device> <0-3>");
    }
    return QByteArrayLiteral("error: unknown request");
}
