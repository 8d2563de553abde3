/*
 * Simulates the link between the console and its stage boxes, with Control serving the link's
 * registers and Exchange carrying messages. A console message runs from Exchange through Deliver
 * to the boxes it concerns, BoxTakes acts on it, and the answers queue in mToConsole until polls
 * fetch them one by one. A box has to be discovered and given an id before it takes other
 * commands. The public calls that touch this state share one mutex that is not recursive; the
 * private helpers expect it to be held and must not call back into them.
 */
#include "Platform/SimulatedStageBoxLink.h"

#include "Platform/PreampGainCodes.h"

namespace
{
constexpr std::uint8_t kToConsole = 0xFE;
constexpr std::uint8_t kSoftReset = 1;
constexpr std::uint8_t kDiscovery = 2;
constexpr std::uint8_t kAssignID = 3;
constexpr std::uint8_t kEnterUpdateMode = 5;
constexpr std::uint8_t kUpdateData = 6;
constexpr std::uint8_t kSetDeviceConfig = 7;
constexpr std::uint8_t kGetDeviceStatus = 8;
constexpr std::uint8_t kMicPreSettings = 9;
constexpr std::uint8_t kChannelNames = 10;
constexpr std::uint8_t kDiscoveryReply = 12;
constexpr std::uint8_t kConfirmation = 14;
constexpr std::uint8_t kDevicePoke = 16;
constexpr std::uint8_t kDeviceStatus = 17;
constexpr std::uint8_t kEnterUpdateMode48k = 39;
constexpr std::uint8_t kAll = 0xFF;
// The console's messages kept for inspection; the older half goes when the list is full.
constexpr size_t kKeptConsoleMessages = 20000;

// Any index outside the bytes reads as 0, so a message that is too short acts as if its missing
// arguments were 0.
std::uint8_t At(const QByteArray& bytes, int index)
{
    return index >= 0 && index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0;
}
} // namespace

QByteArray cSimulatedStageBoxLink::Control(std::uint8_t mode, const QByteArray& payload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const bool readBack = mode == 0x10;
    // Without read-back the reply is empty, and the size checks below then keep anything from
    // being written into it.
    QByteArray reply(readBack ? payload.size() : 0, '\0');
    switch (At(payload, 0))
    {
    case 0x80: // the serial memory
        switch (At(payload, 1))
        {
        case 0x03:
            // The twelve bytes are port 1's address followed by port 2's. They start at 4, so a
            // request needs 16 bytes to get both.
            for (int i = 0; i < 12 && 4 + i < reply.size(); ++i)
            {
                reply[4 + i] = static_cast<char>(mPortMACs[static_cast<size_t>(i)]);
            }
            break;
        case 0x06:
            mWriteEnabled = true;
            break;
        case 0x02:
            if (mWriteEnabled && payload.size() >= 16)
            {
                for (int i = 0; i < 12; ++i)
                {
                    mPortMACs[static_cast<size_t>(i)] = At(payload, 4 + i);
                }
            }
            // A write attempt ends the enable whether or not it was carried out, so each write
            // needs its own enable.
            mWriteEnabled = false;
            break;
        default:
            break;
        }
        break;
    case 0x20:
        mConfigurations.push_back(payload);
        break;
    case 0x00:
        if (reply.size() >= 2)
        {
            // Port 1 is bit 0 and port 2 is bit 2, so both up reads 0x05.
            reply[1] = static_cast<char>((mPortUp[1] ? 0x01 : 0) | (mPortUp[2] ? 0x04 : 0));
        }
        break;
    default:
        break;
    }
    return reply;
}

QByteArray cSimulatedStageBoxLink::Exchange(const QByteArray& payload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    ++mExchanges;
    QByteArray reply(payload.size(), '\0');
    const std::uint8_t first = At(payload, 0);
    // The top bit marks a poll, whose low seven bits say how many bytes to fetch: 0x85 asks for up
    // to 5. Without it the payload is a console message with one trailing byte.
    if (first & 0x80)
    {
        const int n = first & 0x7F;
        if (!mToConsole.empty())
        {
            const QByteArray message = mToConsole.front();
            // The message leaves the queue however few bytes are fetched, so a poll should ask for
            // the full length that an earlier reply gave.
            mToConsole.pop_front();
            for (int i = 0; i < n && i < message.size() && 1 + i < reply.size(); ++i)
            {
                reply[1 + i] = message[i];
            }
        }
        return reply;
    }
    const QByteArray message = payload.left(payload.size() - 1); // without the trailer
    // A first byte of 0 is an idle exchange: nothing is kept or delivered, but the reply still
    // tells whether a message waits.
    if (!message.isEmpty() && first != 0)
    {
        if (mConsoleMessages.size() >= kKeptConsoleMessages)
        {
            // Erasing at the front moves all that remain, so dropping 10000 at once keeps that
            // cost rare.
            mConsoleMessages.erase(mConsoleMessages.begin(), mConsoleMessages.begin() + kKeptConsoleMessages / 2);
        }
        mConsoleMessages.push_back(message);
        Deliver(message);
    }
    if (reply.size() >= 2)
    {
        // Taken after Deliver, so an answer to this very message is already announced here. 0
        // means nothing waits.
        reply[1] = static_cast<char>(mToConsole.empty() ? 0 : mToConsole.front().size());
    }
    return reply;
}

bool cSimulatedStageBoxLink::Reaches(const sStageBox& box) const
{
    // The bound comes before the lookup because a box may be added with any port number.
    return box.mAnswers && box.mPort < mPortUp.size() && mPortUp[box.mPort];
}

void cSimulatedStageBoxLink::Answer(sStageBox& box, std::uint8_t sequence, std::uint8_t command,
                                    std::vector<std::uint8_t> arguments)
{
    QByteArray message;
    // The length counts the three bytes that follow it and the arguments, but not itself. A
    // confirmation with its one argument starts with 4 and is 5 bytes long in the queue.
    message.append(static_cast<char>(3 + arguments.size()));
    message.append(static_cast<char>(kToConsole));
    message.append(static_cast<char>(sequence));
    message.append(static_cast<char>(command));
    for (std::uint8_t byte : arguments)
    {
        message.append(static_cast<char>(byte));
    }
    (void)box;
    mToConsole.push_back(message);
}

void cSimulatedStageBoxLink::Confirm(sStageBox& box, std::uint8_t sequence)
{
    // The id is read at this moment, so callers that clear it have to confirm first, and one that
    // assigns it has to confirm afterwards.
    Answer(box, sequence, kConfirmation, {static_cast<std::uint8_t>(box.mId)});
}

void cSimulatedStageBoxLink::Deliver(const QByteArray& message)
{
    const std::uint8_t destination = At(message, 1);
    const std::uint8_t sequence = At(message, 2);
    const std::uint8_t command = At(message, 3);
    for (sStageBox& box : mBoxes)
    {
        if (!Reaches(box))
        {
            continue;
        }
        // Discovery and id assignment come before the id check further down, because they are
        // meant for boxes that have no id yet.
        if (command == kDiscovery)
        {
            if (box.mRestartLeft > 0)
            {
                // Restart time is measured in discoveries, not in seconds. With a count of 3 the
                // box stays silent for three of them, takes its new version on the third and
                // answers the fourth.
                if (--box.mRestartLeft == 0)
                {
                    box.mVersionMajor = box.mUpdatedVersionMajor;
                    box.mVersionMinor = box.mUpdatedVersionMinor;
                }
                continue;
            }
            // A box that has its id keeps quiet, so discovery brings up just those still waiting
            // for one.
            if (box.mId < 0)
            {
                std::vector<std::uint8_t> reply(box.mMAC.begin(), box.mMAC.end());
                reply.insert(reply.end(), {box.mBoardId, box.mVersionMajor, box.mVersionMinor, box.mPort});
                Answer(box, sequence, kDiscoveryReply, reply);
            }
            continue;
        }
        if (command == kAssignID)
        {
            // A restarting box takes no id. Otherwise all six address bytes at 4 to 9 have to
            // match, and the new id follows at 10.
            bool mine = box.mRestartLeft == 0;
            for (int i = 0; i < 6; ++i)
            {
                mine = mine && At(message, 4 + i) == box.mMAC[static_cast<size_t>(i)];
            }
            if (mine)
            {
                box.mId = At(message, 10);
                Confirm(box, sequence);
            }
            continue;
        }
        // From here on a box needs an id, and the message has to name that id or go to all with
        // 0xFF.
        if (box.mId < 0 || (destination != kAll && destination != box.mId))
        {
            continue;
        }
        BoxTakes(box, message);
    }
}

void cSimulatedStageBoxLink::BoxTakes(sStageBox& box, const QByteArray& message)
{
    const std::uint8_t sequence = At(message, 2);
    switch (At(message, 3))
    {
    case kSoftReset:
        ++box.mSoftResets;
        box.mUpdateMode = false;
        // Confirmed while the id is still there; afterwards the box has to be discovered again.
        Confirm(box, sequence);
        box.mId = -1;
        break;
    case kDevicePoke:
        Confirm(box, sequence);
        break;
    case kGetDeviceStatus:
    {
        // No two status answers in a row carry the error: two raised errors are reported as error,
        // none, error, so each shows as a change of its own.
        const bool error = box.mQOSErrorsToReport > 0 && !box.mQOSReported;
        box.mQOSErrorsToReport -= error ? 1 : 0;
        box.mQOSReported = error;
        // The error bit is added to this answer and not stored in mStatus.
        Answer(box, sequence, kDeviceStatus,
               {static_cast<std::uint8_t>(box.mId), 0, static_cast<std::uint8_t>(box.mStatus | (error ? kQOSError : 0))});
        break;
    }
    case kSetDeviceConfig:
        box.mConfig[At(message, 4)] = At(message, 5);
        // mConfig holds the latest value of each item, while this list keeps every arrival in
        // order, repeats included.
        box.mConfigOrder.push_back(At(message, 4));
        Confirm(box, sequence);
        break;
    case kMicPreSettings:
        // Sixteen bytes are eight two-byte gain words, which PreampWord takes apart again.
        box.mMicPreBlocks[At(message, 4)] = message.mid(5, 16);
        Confirm(box, sequence);
        break;
    case kChannelNames:
        box.mChannelNames[At(message, 4)] = message.mid(5, 11);
        Confirm(box, sequence);
        break;
    case kEnterUpdateMode:
    case kEnterUpdateMode48k:
        // A box scripted not to answer stays out of update mode as well, so the data that follows
        // is ignored too.
        if (box.mAnswersEnterUpdateMode)
        {
            box.mUpdateMode = true;
            Confirm(box, sequence);
        }
        break;
    case kUpdateData:
        if (!box.mUpdateMode || !box.mAnswersUpdateData)
        {
            break;
        }
        // A 1 here ends the update; other values bring a chunk of the image.
        if (At(message, 4) == 1)
        {
            ++box.mEndMessages;
            Confirm(box, sequence);
            // The box restarts with its new image: silent, and without its id, for a while.
            box.mUpdateMode = false;
            box.mId = -1;
            // Deliver counts this down and switches to the updated version when it reaches 0.
            box.mRestartLeft = box.mRestartDiscoveries;
            break;
        }
        if (box.mMissedChunks > 0)
        {
            // A missed chunk is neither stored nor confirmed, so the console has to send it again
            // to get it in.
            --box.mMissedChunks;
            break;
        }
        // The chunk's 24-bit address is big-endian at 6 to 8: 01 02 03 gives 0x010203. A chunk
        // sent twice replaces its first copy.
        box.mChunks[(std::uint32_t(At(message, 6)) << 16) | (std::uint32_t(At(message, 7)) << 8) | At(message, 8)] =
            message.mid(9, 16);
        Confirm(box, sequence);
        break;
    default:
        break;
    }
}

int cSimulatedStageBoxLink::AddBox(const sStageBox& box)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBoxes.push_back(box);
    return static_cast<int>(mBoxes.size()) - 1;
}

// The entry stays in the list, silent and without an id, so the indices AddBox gave out for other
// boxes still fit.
void cSimulatedStageBoxLink::RemoveBox(int index)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        mBoxes[static_cast<size_t>(index)].mAnswers = false;
        mBoxes[static_cast<size_t>(index)].mId = -1;
    }
}

void cSimulatedStageBoxLink::SetBoxAnswers(int index, bool answers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        // The id is kept, unlike in RemoveBox, so a box that answers again goes on without a new
        // discovery.
        mBoxes[static_cast<size_t>(index)].mAnswers = answers;
    }
}

void cSimulatedStageBoxLink::SetBoxStatus(int index, std::uint8_t status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        mBoxes[static_cast<size_t>(index)].mStatus = status;
    }
}

void cSimulatedStageBoxLink::SetBoxSyncLock(int index, bool locked)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        std::uint8_t& status = mBoxes[static_cast<size_t>(index)].mStatus;
        status = static_cast<std::uint8_t>(locked ? status | kSyncLock : status & ~kSyncLock);
    }
}

void cSimulatedStageBoxLink::RaiseQOSError(int index)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        // Errors add up and are handed out one by one by the status requests.
        ++mBoxes[static_cast<size_t>(index)].mQOSErrorsToReport;
    }
}

// Boxes lose their ids and queued answers are dropped, so the console has to start again from
// discovery. Port addresses, recorded messages and a running restart count are left as they are.
void cSimulatedStageBoxLink::ResetLink()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (sStageBox& box : mBoxes)
    {
        box.mId = -1;
        box.mUpdateMode = false;
    }
    mToConsole.clear();
    mWriteEnabled = false;
}

void cSimulatedStageBoxLink::SetMissedChunks(int index, int count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= 0 && index < static_cast<int>(mBoxes.size()))
    {
        mBoxes[static_cast<size_t>(index)].mMissedChunks = count;
    }
}

void cSimulatedStageBoxLink::SetPortUp(int port, bool up)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The array is indexed by port number, and a change to any port but these two is ignored.
    if (port == 1 || port == 2)
    {
        mPortUp[static_cast<size_t>(port)] = up;
    }
}

void cSimulatedStageBoxLink::SetPortMACs(const std::array<std::uint8_t, 6>& port1,
                                         const std::array<std::uint8_t, 6>& port2)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (size_t i = 0; i < 6; ++i)
    {
        mPortMACs[i] = port1[i];
        mPortMACs[6 + i] = port2[i];
    }
}

cSimulatedStageBoxLink::sStageBox cSimulatedStageBoxLink::Box(int index) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A bad index gives a default box. Otherwise the result is a copy taken under the lock, so it
    // does not follow later changes.
    return index >= 0 && index < static_cast<int>(mBoxes.size()) ? mBoxes[static_cast<size_t>(index)] : sStageBox();
}

int cSimulatedStageBoxLink::BoxCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mBoxes.size());
}

std::array<std::uint8_t, 12> cSimulatedStageBoxLink::PortMACs() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPortMACs;
}

std::vector<QByteArray> cSimulatedStageBoxLink::Configurations() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConfigurations;
}

std::vector<QByteArray> cSimulatedStageBoxLink::ConsoleMessages() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConsoleMessages;
}

std::uint64_t cSimulatedStageBoxLink::Exchanges() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mExchanges;
}

// Several decibel values may share one code, so this returns the ends of their range: a code found
// at 10, 11 and 12 gives 10 and 12. For an unknown code, lowest is -1 and highest is left unset.
bool cSimulatedStageBoxLink::GainsOfCode(std::uint16_t code, int* lowest, int* highest)
{
    *lowest = -1;
    for (int dB = 0; dB <= PreampGainCodes::kHighestDecibels; ++dB)
    {
        if (PreampGainCodes::kByDecibel[dB] == code)
        {
            *lowest = *lowest < 0 ? dB : *lowest;
            *highest = dB;
        }
    }
    return *lowest >= 0;
}

bool cSimulatedStageBoxLink::PreampWord(const sStageBox& box, int input, std::uint16_t* word)
{
    if (input < 0 || input >= 48)
    {
        return false;
    }
    // A block carries the words of its eight inputs from the highest down, big-endian.
    const auto block = box.mMicPreBlocks.find(static_cast<std::uint8_t>(input / 8));
    // Input 10 is in block 1 as its input 2, so its word is at 2 * (7 - 2) = 10, in bytes 10 and
    // 11.
    const int at = 2 * (7 - input % 8);
    // False when the block has not come in yet or is too short for this input; the word is then
    // left untouched.
    if (block == box.mMicPreBlocks.end() || block->second.size() < at + 2)
    {
        return false;
    }
    *word = static_cast<std::uint16_t>((At(block->second, at) << 8) | At(block->second, at + 1));
    return true;
}
