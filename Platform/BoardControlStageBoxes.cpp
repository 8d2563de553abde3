// The control socket's stage-box requests: plugging simulated stage boxes into the link beside the running
// console, bringing the link ports up and down, and looking at what the console did to a box.

#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"

namespace
{
constexpr const char* kStageBoxUsage = "error: expected stagebox add <board 0-255> <port 1-2> <mac byte 0-255> "
                                       "[<major> <minor>] | stagebox unplug <index> | stagebox show <index>";
constexpr const char* kLinkUsage = "error: expected link <port 1-2> <up|down>";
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
        cSimulatedStageBoxLink::sStageBox box;
        box.mMAC = {static_cast<std::uint8_t>(mac), 0x22, 0x33, 0x44, 0xC1, 0x00};
        box.mBoardId = static_cast<std::uint8_t>(board);
        box.mPort = static_cast<std::uint8_t>(port);
        box.mVersionMajor = static_cast<std::uint8_t>(major);
        box.mVersionMinor = static_cast<std::uint8_t>(minor);
        return "ok " + QByteArray::number(link.AddBox(box));
    }
    unsigned long index = 0;
    if ((verb != "unplug" && verb != "show") || words.size() != 3 ||
        !ParseNumber(words[2], static_cast<unsigned long>(link.BoxCount() > 0 ? link.BoxCount() - 1 : 0), &index) ||
        link.BoxCount() == 0)
    {
        return QByteArray(kStageBoxUsage);
    }
    if (verb == "unplug")
    {
        link.SetBoxAnswers(static_cast<int>(index), false);
        return QByteArrayLiteral("ok");
    }
    const cSimulatedStageBoxLink::sStageBox box = link.Box(static_cast<int>(index));
    return "id=" + QByteArray::number(box.mId) + " version=" + QByteArray::number(box.mVersionMajor) + "." +
           QByteArray::number(box.mVersionMinor) + " configured=" + QByteArray::number(static_cast<qulonglong>(box.mConfigOrder.size())) +
           " chunks=" + QByteArray::number(static_cast<qulonglong>(box.mChunks.size())) +
           " updating=" + (box.mUpdateMode ? "1" : "0");
}
