/*
 * Keeps the motor-fader board and the program's fader positions in step. SetFaderPosition stores a
 * target and sets the fader's bit in a request mask; USBSetup sends all positions with that mask,
 * and USBReturn either clears acknowledged bits or takes over the positions the board reports.
 * Calibration has its own positions and mask, so the normal targets survive it. Records and PID
 * values go out through WriteDirect, outside the poll cycle. A calibration runs
 * StartFaderCalibration, StoreFaderCalibrationPoint with steps 0 to 4, then StopFaderCalibration;
 * RestoreFaderCalibration puts back the records that the start saved.
 */
#include "Common/Surface/MotorFaderUSBDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <cstdio>
#include <cstring>

// Byte 0 and byte 7 are the readings of the two end points; between them lie three pairs of
// reading and nominal position. Here each reading equals its nominal (0xC4 is 196, 0x7C is 124,
// 0x3E is 62), so the default record applies no correction at those points.
const UBYTE cMotorFaderUSBDriver::kDefaultRecord[kRecordSize] = {0xFF, 0xC4, 0xC4, 0x7C, 0x7C, 0x3E, 0x3E, 0x00};

namespace
{
// A positions frame is three header bytes (0x00, length, command), 32 position bytes at 3 to 34
// and the four mask bytes at 35 to 38, which makes the 39 of kFrameSize.
constexpr int kPositionsOffset = 3;
constexpr int kMaskOffset = 35;
constexpr UBYTE kCommandPositions = 0x04;
constexpr UBYTE kCommandCalibration = 0x09;
constexpr UBYTE kCommandPID = 0x0E;

// The index must stay below 32, since shifting a 32-bit value by 32 or more is undefined; the cap
// on mFaderCount ensures this for the loops.
std::uint32_t Bit(int fader)
{
    return 1u << fader;
}

// Writes the high byte first, the reverse of the order PutMask uses. 220 becomes 00 00 00 DC.
void PutLong(UBYTE* bytes, std::int32_t value)
{
    const auto word = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<UBYTE>(word >> 24);
    bytes[1] = static_cast<UBYTE>(word >> 16);
    bytes[2] = static_cast<UBYTE>(word >> 8);
    bytes[3] = static_cast<UBYTE>(word);
}
} // namespace

cMotorFaderDriver::cMotorFaderDriver(const char* name, UBYTE fader, cMotorFaderUSBDriver* owner)
    : cContinuousControllerDriver(name, 0, 255, true, true)
    , mFader(fader)
    , mOwner(owner)
{
}

cMotorFaderDriver::~cMotorFaderDriver() = default;

UBYTE cMotorFaderDriver::IsTouched()
{
    return 0;
}

// Reads the normal position even during a calibration, so the calibration moves do not show up
// here.
UWORD cMotorFaderDriver::GetValue()
{
    return mOwner->GetFaderPosition(mFader);
}

void cMotorFaderDriver::SetValue(UWORD value)
{
    mOwner->SetFaderPosition(mFader, static_cast<UBYTE>(value & 0xFF));
}

cMotorFaderUSBDriver::cMotorFaderUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                                           cBatteryBackedSRAMManager* sram)
    : cUSBDriverBase(manager)
{
    const int strips = discovery ? discovery->GetTotalNumberOfStrips() : 0;
    // The cap matches the 32 mask bits and the fixed arrays. Without a discovery object the count
    // is zero and the fader loops do nothing.
    mFaderCount = static_cast<UBYTE>(strips > kMaximumFaders ? kMaximumFaders : strips);

    // The record region is sized for 32 faders whatever the strip count, so the second validity
    // word keeps its place when the number of strips changes.
    sSurfaceMemoryRegions regions(sram, "cMotorFaderUSBDriver", &mUnkeptMemory, {2, kMaximumFaders * kRecordSize, 2});
    mFirstValidity = regions.Region(0);
    mRecords = regions.Region(1);
    mSecondValidity = regions.Region(2);
    // The two words enclose the records; if the check fails, the stored records are replaced by
    // defaults. The words are written after the records they vouch for.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        for (int fader = 0; fader < mFaderCount; ++fader)
        {
            std::memcpy(mRecords + fader * kRecordSize, kDefaultRecord, kRecordSize);
        }
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }

    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Control Surface Motor Fader %02d", fader + 1);
        mFaders.push_back(std::make_unique<cMotorFaderDriver>(name, static_cast<UBYTE>(fader), this));
        // Gives RestoreFaderCalibration something valid to write back if no calibration has been
        // started yet: the defaults.
        std::memcpy(mSavedCalibration[static_cast<size_t>(fader)].data(), kDefaultRecord, kRecordSize);
        WriteFaderCalibration(static_cast<UBYTE>(fader));
    }
    WritePIDSettings();
    // Registration follows the filling of the fader list and records, so a poll does not meet a
    // half-built driver.
    AddDriver(kPriority, kPeriod);
}

cMotorFaderUSBDriver::~cMotorFaderUSBDriver()
{
    // Leaves the polling before anything is torn down. The fader controls hold a plain pointer to
    // this object, so they are destroyed while it is still whole.
    RemoveDriver();
    mFaders.clear();
}

// Low byte first: fader 9 is bit 9, which lands in byte 1 as 0x02. GetMask reads the same order
// back.
void cMotorFaderUSBDriver::PutMask(UBYTE* bytes, std::uint32_t mask)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<UBYTE>(mask >> (8 * i));
    }
}

std::uint32_t cMotorFaderUSBDriver::GetMask(const UBYTE* bytes)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        mask |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return mask;
}

bool cMotorFaderUSBDriver::USBSetup()
{
    // While locked, the pending flag is left set, so the exchange can take place once the lock is
    // lifted.
    if (!IsPending() || mLocked.load())
    {
        return false;
    }
    SetPending(false);
    UBYTE frame[kFrameSize] = {0x00, kFrameSize, kCommandPositions};
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto& positions = mCalibrating ? mCalibrationPositions : mPositions;
        const std::uint32_t requests = mCalibrating ? mCalibrationMoveRequests : mMoveRequests;
        for (int fader = 0; fader < mFaderCount; ++fader)
        {
            frame[kPositionsOffset + fader] = positions[static_cast<size_t>(fader)];
        }
        PutMask(frame + kMaskOffset, requests);
        // Remembers which moves this frame carried, so that USBReturn can tell them from moves
        // requested after it was sent.
        mSentMask = requests;
    }
    WriteFrame(frame, kFrameSize);
    return true;
}

void cMotorFaderUSBDriver::USBReturn()
{
    UBYTE answer[kFrameSize];
    const ULONG got = ReadReply(answer, kFrameSize);
    // A short answer changes neither positions nor requests, so the next frame carries the same
    // moves again.
    if (got < kFrameSize)
    {
        LOG_ERROR("Error Tx File - BytesRead = 0x%X,  %s", static_cast<unsigned>(got),
                  mDevice ? mDevice->ErrorText().toLocal8Bit().constData() : "");
        return;
    }
    const std::uint32_t acknowledged = GetMask(answer + kMaskOffset);
    std::lock_guard<std::mutex> lock(mMutex);
    auto& positions = mCalibrating ? mCalibrationPositions : mPositions;
    std::uint32_t& requests = mCalibrating ? mCalibrationMoveRequests : mMoveRequests;
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        const std::uint32_t bit = Bit(fader);
        // A move that was sent but not acknowledged keeps its bit and its target. A move requested
        // since the frame went out was not in mSentMask, and the test of requests below keeps the
        // board's older position from overwriting the new target.
        if ((mSentMask & bit) != 0)
        {
            if ((acknowledged & bit) != 0)
            {
                requests &= ~bit;
            }
        }
        else if ((requests & bit) == 0)
        {
            positions[static_cast<size_t>(fader)] = answer[kPositionsOffset + fader];
        }
    }
}

// Requests a move even when the position is unchanged; StopFaderCalibration relies on this to
// drive the faders back.
void cMotorFaderUSBDriver::SetFaderPosition(UBYTE fader, UBYTE position)
{
    if (fader >= mFaderCount)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mPositions[fader] = position;
    mMoveRequests |= Bit(fader);
}

UBYTE cMotorFaderUSBDriver::GetFaderPosition(UBYTE fader)
{
    if (fader >= mFaderCount)
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    return mPositions[fader];
}

void cMotorFaderUSBDriver::SetLocked(bool locked)
{
    mLocked.store(locked);
    if (!locked)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Targets set while locked were stored but not sent. Requesting every fader makes the
        // board move to the stored positions instead of the positions following the board.
        mMoveRequests = 0xFFFFFFFFu;
    }
}

// Each of the four setters stores its value and resends the whole PID frame. The values are
// atomic, so building the frame needs no lock on mMutex.
void cMotorFaderUSBDriver::SetD128Numerator(std::int32_t value)
{
    mD128Numerator.store(value);
    WritePIDSettings();
}

void cMotorFaderUSBDriver::SetKp(std::int32_t value)
{
    mKp.store(value);
    WritePIDSettings();
}

void cMotorFaderUSBDriver::SetKi(std::int32_t value)
{
    mKi.store(value);
    WritePIDSettings();
}

void cMotorFaderUSBDriver::SetKd(std::int32_t value)
{
    mKd.store(value);
    WritePIDSettings();
}

// Holds the manager's mutex over write and flush, so the frame cannot fall in the middle of a poll
// cycle. Without a manager or device nothing is sent, but the record or PID value stays stored.
void cMotorFaderUSBDriver::WriteDirect(const UBYTE* frame, ULONG length)
{
    if (!mUSBManager || !mDevice)
    {
        return;
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mUSBManager->GetMutex());
    WriteFrame(frame, length);
    if (!mDevice->Flush())
    {
        LOG_ERROR("Flush failed");
    }
}

void cMotorFaderUSBDriver::WriteFaderCalibration(UBYTE fader)
{
    if (fader >= kMaximumFaders)
    {
        return;
    }
    // Twelve bytes: 0x00, the length 12, the command, the fader index and the eight record bytes.
    UBYTE frame[4 + kRecordSize] = {0x00, 4 + kRecordSize, kCommandCalibration, fader};
    std::memcpy(frame + 4, mRecords + fader * kRecordSize, kRecordSize);
    WriteDirect(frame, sizeof frame);
}

void cMotorFaderUSBDriver::WritePIDSettings()
{
    // Three header bytes and four values of four bytes give 19.
    UBYTE frame[19] = {0x00, 19, kCommandPID};
    PutLong(frame + 3, mD128Numerator.load());
    PutLong(frame + 7, mKp.load());
    PutLong(frame + 11, mKi.load());
    PutLong(frame + 15, mKd.load());
    WriteDirect(frame, sizeof frame);
}

// Call it once per calibration: a second call would save the records left by the first, and the
// earlier ones could no longer be restored. The flag is set first so that polls use the
// calibration positions from then on.
void cMotorFaderUSBDriver::StartFaderCalibration()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCalibrating = true;
    }
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        UBYTE* record = mRecords + fader * kRecordSize;
        // The old record must be saved before the defaults overwrite it. Its byte 0, the old
        // reading of the first point, then becomes the first target.
        std::memcpy(mSavedCalibration[static_cast<size_t>(fader)].data(), record, kRecordSize);
        std::memcpy(record, kDefaultRecord, kRecordSize);
        WriteFaderCalibration(static_cast<UBYTE>(fader));
        SetCalibrationTarget(static_cast<UBYTE>(fader), mSavedCalibration[static_cast<size_t>(fader)][0]);
    }
}

// Stores the present readings for one point, then sends the faders to the next. Step 1 fills bytes
// 1 and 2 and aims at the old reading in byte 3; step 4 has no next point and sends the finished
// records to the board.
void cMotorFaderUSBDriver::StoreFaderCalibrationPoint(UBYTE step)
{
    if (step > 4)
    {
        return;
    }
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        UBYTE reading;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // This is still the target itself until the move has been acknowledged and a later
            // answer has brought the board's reading, so the faders need time to settle between
            // steps.
            reading = mCalibrationPositions[static_cast<size_t>(fader)];
        }
        SetFaderCalibrationPoint(step, static_cast<UBYTE>(fader), reading);
    }
    // The next point's target: where the old calibration read it.
    static const int kNextReading[4] = {1, 3, 5, 7};
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        if (step < 4)
        {
            const UBYTE reading = mSavedCalibration[static_cast<size_t>(fader)][kNextReading[step]];
            SetCalibrationTarget(static_cast<UBYTE>(fader), reading);
        }
        else
        {
            WriteFaderCalibration(static_cast<UBYTE>(fader));
        }
    }
}

// Changes the record in memory alone; the board learns of it through WriteFaderCalibration.
void cMotorFaderUSBDriver::SetFaderCalibrationPoint(UBYTE step, UBYTE fader, UBYTE reading)
{
    if (fader >= mFaderCount)
    {
        return;
    }
    // Reading byte and, for the three middle points, the nominal position beside it.
    struct sPoint
    {
        int mReadingByte;
        int mNominal;
    };
    // A nominal of -1 marks the end points, which have no byte beside them. Step 2 with a reading
    // of 120 writes 120 to byte 3 and 124 to byte 4.
    static const sPoint kPoints[5] = {{0, -1}, {1, 196}, {3, 124}, {5, 62}, {7, -1}};
    if (step > 4)
    {
        return;
    }
    UBYTE* record = mRecords + fader * kRecordSize;
    record[kPoints[step].mReadingByte] = reading;
    if (kPoints[step].mNominal >= 0)
    {
        record[kPoints[step].mReadingByte + 1] = static_cast<UBYTE>(kPoints[step].mNominal);
    }
}

// The target takes effect while mCalibrating is set, because USBSetup sends the normal positions
// otherwise.
void cMotorFaderUSBDriver::SetCalibrationTarget(UBYTE fader, UBYTE position)
{
    if (fader >= mFaderCount)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mCalibrationPositions[fader] = position;
    mCalibrationMoveRequests |= Bit(fader);
}

// Puts the records back in memory and on the board but leaves the calibrating flag alone;
// StopFaderCalibration ends the mode.
void cMotorFaderUSBDriver::RestoreFaderCalibration()
{
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        std::memcpy(mRecords + fader * kRecordSize, mSavedCalibration[static_cast<size_t>(fader)].data(), kRecordSize);
        WriteFaderCalibration(static_cast<UBYTE>(fader));
    }
}

void cMotorFaderUSBDriver::StopFaderCalibration()
{
    {
        // The lock must end before the loop, since SetFaderPosition and GetFaderPosition take the
        // same non-recursive mutex.
        std::lock_guard<std::mutex> lock(mMutex);
        mCalibrating = false;
    }
    for (int fader = 0; fader < mFaderCount; ++fader)
    {
        // Requests a move to the position already stored, which brings each fader back from its
        // last calibration point.
        SetFaderPosition(static_cast<UBYTE>(fader), GetFaderPosition(static_cast<UBYTE>(fader)));
    }
}

bool cMotorFaderUSBDriver::IsCalibrating()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalibrating;
}

const UBYTE* cMotorFaderUSBDriver::GetCalibrationRecord(UBYTE fader) const
{
    return fader < kMaximumFaders ? mRecords + fader * kRecordSize : nullptr;
}

cMotorFaderDriver* cMotorFaderUSBDriver::GetFaderDriver(UBYTE fader) const
{
    // The control stays owned by this driver; an index at or beyond the fader count gives null.
    return fader < mFaders.size() ? mFaders[fader].get() : nullptr;
}
