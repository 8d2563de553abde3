#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

// The stage-box link behind the board simulator: the link FPGA's master node (its control port, device 0x13:
// the serial memory with the two port MACs, the configuration and the local link status) and the stage boxes
// on its two ports, answering the link messages (device 0x14) as the console's device manager expects.
//
// A link exchange carries one console message of n bytes and a trailer; the reply has n + 1 bytes, byte 1 the
// length of the next message the master node holds for the console. A read request (byte 0 0x80 + n) is
// answered with that message in reply bytes 1 to n.
//
// Stage boxes answer Discovery while they have no id, take an id from an Assign ID carrying their MAC, confirm
// what is sent to them, report their status (locked to the audio clock unless told otherwise, and a
// quality-of-service error when one is raised), and take a firmware update: chunks are kept by address; after
// the end message a box goes silent (it restarts) for a number of Discovery broadcasts and comes back with the
// version it was given. The boxes stay on the link while the console starts again: when the console clears the
// link FPGA, every box loses its id and is discovered again, keeping what it received, as a real box on its
// cable does. Scripting and inspection are safe from any thread.
class cSimulatedStageBoxLink
{
public:
    // Status bits: bit 6 audio sync lock, bits 1, 3 and 5 quality-of-service errors.
    static constexpr std::uint8_t kSyncLock = 0x40;
    static constexpr std::uint8_t kQOSError = 0x02;

    struct sStageBox
    {
        std::array<std::uint8_t, 6> mMAC{};  // least significant byte first, as the Discovery Reply carries it
        std::uint8_t mBoardId = 0;
        std::uint8_t mVersionMajor = 1;
        std::uint8_t mVersionMinor = 41;
        std::uint8_t mPort = 1;
        std::uint8_t mStatus = kSyncLock;
        int mQOSErrorsToReport = 0;          // errors raised and not yet reported
        bool mQOSReported = false;           // the last status report carried one
        bool mAnswers = true;                // false: the box is silent (unplugged without the port going down)
        bool mAnswersEnterUpdateMode = true;
        bool mAnswersUpdateData = true;
        // What the box ran after an update.
        std::uint8_t mUpdatedVersionMajor = 1;
        std::uint8_t mUpdatedVersionMinor = 41;
        // Discovery broadcasts a restarting box lets pass before it answers again.
        int mRestartDiscoveries = 6;

        // What the console did to the box.
        int mId = -1;
        bool mUpdateMode = false;
        int mRestartLeft = 0;
        std::map<std::uint32_t, QByteArray> mChunks; // by address, bytes as received (bit-reversed)
        int mEndMessages = 0;
        int mMissedChunks = 0;                       // chunks to leave unanswered, for resend tests
        std::map<std::uint8_t, std::uint8_t> mConfig; // Set Device Config parameter -> value
        std::vector<std::uint8_t> mConfigOrder;       // parameters in the order received
        std::map<std::uint8_t, QByteArray> mMicPreBlocks;
        std::map<std::uint8_t, QByteArray> mChannelNames; // index -> the 11 bytes after it
        int mSoftResets = 0;
    };

    // The host's side.
    QByteArray Control(std::uint8_t mode, const QByteArray& payload);
    QByteArray Exchange(const QByteArray& payload);

    // Scripting.
    int AddBox(const sStageBox& box);
    void RemoveBox(int index);
    void SetBoxAnswers(int index, bool answers);
    void SetBoxStatus(int index, std::uint8_t status);
    void SetBoxSyncLock(int index, bool locked);
    // One quality-of-service error: a status report carries it (the flag rises once; errors raised together are
    // reported one after the other, each in a report of its own after one without).
    void RaiseQOSError(int index);
    // The link FPGA was cleared: the master node is gone, every box loses its id (and its update mode) and
    // answers the next Discovery; what the boxes received stays.
    void ResetLink();
    void SetMissedChunks(int index, int count);
    void SetPortUp(int port, bool up);
    void SetPortMACs(const std::array<std::uint8_t, 6>& port1, const std::array<std::uint8_t, 6>& port2);

    // Inspection.
    sStageBox Box(int index) const;
    int BoxCount() const;
    std::array<std::uint8_t, 12> PortMACs() const;
    std::vector<QByteArray> Configurations() const;
    std::vector<QByteArray> ConsoleMessages() const;
    std::uint64_t Exchanges() const;

    // The whole dB gains (0 to 60) whose pre-amp gain code this is, as the lowest and the highest of them (the
    // code of several gains is the same); false for a code no gain has.
    static bool GainsOfCode(std::uint16_t code, int* lowest, int* highest);
    // A box's 16-bit pre-amp word of remote input 0 to 47 (gain code in bits 3 to 15, pad bit 2, phantom power
    // bit 1), from the Mic Pre Settings it received; false when it received none for that input.
    static bool PreampWord(const sStageBox& box, int input, std::uint16_t* word);

private:
    void Deliver(const QByteArray& message);
    void Answer(sStageBox& box, std::uint8_t sequence, std::uint8_t command, std::vector<std::uint8_t> arguments);
    void Confirm(sStageBox& box, std::uint8_t sequence);
    void BoxTakes(sStageBox& box, const QByteArray& message);
    bool Reaches(const sStageBox& box) const;

    mutable std::mutex mMutex;
    std::vector<sStageBox> mBoxes;
    std::array<bool, 3> mPortUp{{false, false, false}};
    std::array<std::uint8_t, 12> mPortMACs{{0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0C, 0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0D}};
    bool mWriteEnabled = false;
    std::vector<QByteArray> mConfigurations;
    std::deque<QByteArray> mToConsole;
    std::vector<QByteArray> mConsoleMessages;
    std::uint64_t mExchanges = 0;
};
