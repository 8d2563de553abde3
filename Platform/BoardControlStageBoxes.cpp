// The control socket's stage-box requests: plugging simulated stage boxes into the link beside the running
// console, bringing the link ports up and down, setting a box's audio sync lock, status and quality-of-service
// errors, and looking at what the console did to a box and sent it.

#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"

namespace
{
constexpr const char* kStageBoxUsage =
    "error: expected stagebox add <board 0-255> <port 1-2> <mac byte 0-255> [<major> <minor>] | stagebox "
    "unplug|show|qos|names <index> | stagebox lock <index> <0|1> | stagebox status <index> <0-127> | stagebox "
    "preamp <index> <input 1-48>";
constexpr const char* kLinkUsage = "error: expected link <port 1-2> <up|down>";

using sBox = cSimulatedStageBoxLink::sStageBox;

QByteArray ShowText(const sBox& box)
{
    return "id=" + QByteArray::number(box.mId) + " version=" + QByteArray::number(box.mVersionMajor) + "." +
           QByteArray::number(box.mVersionMinor) +
           " configured=" + QByteArray::number(static_cast<qulonglong>(box.mConfigOrder.size())) +
           " chunks=" + QByteArray::number(static_cast<qulonglong>(box.mChunks.size())) +
           " updating=" + (box.mUpdateMode ? "1" : "0") + " status=0x" +
           QByteArray::number(box.mStatus, 16).rightJustified(2, '0');
}

// What the box holds for one remote input: its gain (the whole dB of the code, or the range of those that share
// it), pad and phantom power, and the word as received.
QByteArray PreampText(const sBox& box, int input)
{
    std::uint16_t word = 0;
    if (!cSimulatedStageBoxLink::PreampWord(box, input, &word))
    {
        return "error: no pre-amp settings received for input " + QByteArray::number(input + 1);
    }
    int lowest = 0;
    int highest = 0;
    const QByteArray gain = !cSimulatedStageBoxLink::GainsOfCode(static_cast<std::uint16_t>(word & 0xFFF8), &lowest,
                                                                  &highest)
                                ? QByteArray("?")
                            : lowest == highest ? QByteArray::number(lowest)
                                                : QByteArray::number(lowest) + "-" + QByteArray::number(highest);
    return "gain=" + gain + " pad=" + ((word & 0x04) ? "1" : "0") + " phantom=" + ((word & 0x02) ? "1" : "0") +
           " word=0x" + QByteArray::number(word, 16).rightJustified(4, '0');
}

// The channel names the box received, one line each: entry number (1 to 40), stereo-link bit, source type and
// number, and the name (its eight bytes up to the first zero byte).
QByteArray NamesText(const sBox& box)
{
    QByteArray text;
    for (const auto& entry : box.mChannelNames)
    {
        const QByteArray bytes = entry.second.leftJustified(11, '\0', true);
        const QByteArray name = bytes.left(8);
        const int end = name.indexOf('\0');
        text += (text.isEmpty() ? "" : "\n") + QByteArray::number(entry.first + 1);
        for (int i = 8; i < 11; ++i)
        {
            text += ' ' + QByteArray::number(static_cast<std::uint8_t>(bytes[i]));
        }
        text += ' ' + (end < 0 ? name : name.left(end));
    }
    return text.isEmpty() ? QByteArray("none") : text;
}
} // namespace

QByteArray cBoardControlEndpoint::StageBoxAnswer(const QList<QByteArray>& words) const
{
    cSimulatedStageBoxLink& link = mBoard->StageBoxLink();
    unsigned long port = 0;
    if (words.value(0) == "link")
    {
        if (words.size() != 3 || !ParseNumber(words[1], 2, &port) || port == 0 ||
            (words[2] != "up" && words[2] != "down"))
        {
            return QByteArray(kLinkUsage);
        }
        link.SetPortUp(static_cast<int>(port), words[2] == "up");
        return QByteArrayLiteral("ok");
    }
    const QByteArray verb = words.value(1);
    if (verb == "add")
    {
        unsigned long board = 0;
        unsigned long mac = 0;
        unsigned long major = 1;
        unsigned long minor = 41;
        const bool version = words.size() == 7;
        if ((words.size() != 5 && !version) || !ParseNumber(words[2], 255, &board) ||
            !ParseNumber(words[3], 2, &port) || port == 0 || !ParseNumber(words[4], 255, &mac) ||
            (version && (!ParseNumber(words[5], 255, &major) || !ParseNumber(words[6], 255, &minor))))
        {
            return QByteArray(kStageBoxUsage);
        }
        sBox box;
        box.mMAC = {static_cast<std::uint8_t>(mac), 0x22, 0x33, 0x44, 0xC1, 0x00};
        box.mBoardId = static_cast<std::uint8_t>(board);
        box.mPort = static_cast<std::uint8_t>(port);
        box.mVersionMajor = static_cast<std::uint8_t>(major);
        box.mVersionMinor = static_cast<std::uint8_t>(minor);
        return "ok " + QByteArray::number(link.AddBox(box));
    }
    // Every other request names a box, and some a value after it.
    const bool withValue = verb == "lock" || verb == "status" || verb == "preamp";
    const bool plain = verb == "unplug" || verb == "show" || verb == "qos" || verb == "names";
    unsigned long index = 0;
    unsigned long value = 0;
    const unsigned long valueLimit = verb == "lock" ? 1 : verb == "status" ? 127 : 48;
    if ((!withValue && !plain) || words.size() != (withValue ? 4 : 3) || link.BoxCount() == 0 ||
        !ParseNumber(words[2], static_cast<unsigned long>(link.BoxCount() - 1), &index) ||
        (withValue && (!ParseNumber(words[3], valueLimit, &value) || (verb == "preamp" && value == 0))))
    {
        return QByteArray(kStageBoxUsage);
    }
    const int box = static_cast<int>(index);
    if (verb == "unplug")
    {
        link.SetBoxAnswers(box, false);
    }
    else if (verb == "lock")
    {
        link.SetBoxSyncLock(box, value != 0);
    }
    else if (verb == "status")
    {
        link.SetBoxStatus(box, static_cast<std::uint8_t>(value));
    }
    else if (verb == "qos")
    {
        link.RaiseQOSError(box);
    }
    else if (verb == "show")
    {
        return ShowText(link.Box(box));
    }
    else if (verb == "preamp")
    {
        return PreampText(link.Box(box), static_cast<int>(value) - 1);
    }
    else
    {
        return NamesText(link.Box(box));
    }
    return QByteArrayLiteral("ok");
}
