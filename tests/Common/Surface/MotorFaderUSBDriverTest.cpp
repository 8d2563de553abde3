#include "Common/Surface/MotorFaderUSBDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
std::uint32_t RequestMask(const QByteArray& request)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        mask |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(request[35 + i])) << (8 * i);
    }
    return mask;
}

// The motor board with a hook that runs while a position request is being answered: what a strip does
// between the request and its answer.
class cHookedMotorBoard : public cMotorBoardSimulator
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        if (mHook && frame.size() == 39)
        {
            auto hook = std::move(mHook);
            mHook = nullptr;
            hook();
        }
        return cMotorBoardSimulator::HandleFrame(frame);
    }
    std::function<void()> mHook;
};

class MotorFaderUSBDriverTest : public cSurfaceBoardsFixture
{
protected:
    std::unique_ptr<cMotorFaderUSBDriver> Make(const cOruSurfaceHardwareDiscoveryBase& model)
    {
        return std::make_unique<cMotorFaderUSBDriver>(&model, mMotorManager.get(), mMemory.get());
    }
};
} // namespace

TEST_F(MotorFaderUSBDriverTest, StartUpSendsDefaultRecordsThenThePIDSettings)
{
    auto driver = Make(mCompact);
    EXPECT_EQ(driver->GetFaderCount(), 20);
    const std::vector<QByteArray> frames = mMotorBoard.Frames();
    // The version request, 20 calibration frames, then the PID frame.
    ASSERT_EQ(frames.size(), 22u);
    for (int fader = 0; fader < 20; ++fader)
    {
        EXPECT_EQ(frames[static_cast<size_t>(1 + fader)],
                  ByteArrayOf({0x00, 0x0C, 0x09, fader, 0xFF, 0xC4, 0xC4, 0x7C, 0x7C, 0x3E, 0x3E, 0x00}));
    }
    EXPECT_EQ(frames[21], ByteArrayOf({0x00, 0x13, 0x0E, 0, 0, 0, 220, 0, 0, 0, 4, 0, 0, 0, 30, 0, 0, 0, 2}));
    // The validity words and records lie at the start of the memory, little-endian.
    const UBYTE* image = mMemory->GetStartAddress();
    EXPECT_EQ(image[0], 0x69);
    EXPECT_EQ(image[1], 0x16);
    EXPECT_EQ(image[258], 0x26);
    EXPECT_EQ(image[259], 0x14);
    EXPECT_NE(Router()->FindObject("Control Surface Motor Fader 20"), nullptr);
    EXPECT_EQ(Router()->FindObject("Control Surface Motor Fader 21"), nullptr);

    driver->SetKi(-7);
    EXPECT_EQ(mMotorBoard.PID(), (std::array<std::int32_t, 4>{220, 4, -7, 2}));
}

TEST_F(MotorFaderUSBDriverTest, ValidRecordsSurviveARestart)
{
    {
        auto driver = Make(mCompact);
        driver->SetFaderCalibrationPoint(1, 3, 0xB0);
    }
    OpenMemory();
    auto driver = Make(mCompact);
    EXPECT_EQ(mMotorBoard.CalibrationRecord(3), ByteArrayOf({0xFF, 0xB0, 196, 0x7C, 0x7C, 0x3E, 0x3E, 0x00}));
}

TEST_F(MotorFaderUSBDriverTest, AMoveIsResentUntilAcknowledgedAndThenTheHardwareIsFollowed)
{
    auto driver = Make(mCompact);
    cRecordingListener listener("Listener");
    driver->GetFaderDriver(4)->LinkValueTo("Listener", 0x1000, false, false);
    LinkAll();
    Service();

    // Acknowledged at once: the fader goes there and the next answers are adopted again.
    driver->SetFaderPosition(4, 196);
    Service();
    EXPECT_EQ(mMotorBoard.Position(4), 196);
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 1u << 4);
    mMotorBoard.MoveFader(4, 150);
    Service(2);
    EXPECT_EQ(driver->GetFaderPosition(4), 150);
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 0u);
    ASSERT_FALSE(listener.WithMethod(0x1000).empty());
    EXPECT_EQ(listener.WithMethod(0x1000).back().GetUWORD(0), 150);

    // Not acknowledged: the target stays and goes out on every tick; the hand's position is not taken.
    mMotorBoard.SetAcknowledging(false);
    driver->SetFaderPosition(4, 60);
    Service(3);
    mMotorBoard.MoveFader(4, 10);
    Service(2);
    EXPECT_EQ(driver->GetFaderPosition(4), 60);
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 1u << 4);
    mMotorBoard.SetAcknowledging(true);
    Service();
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 1u << 4);
    Service();
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 0u);
    EXPECT_EQ(mMotorBoard.Position(4), 60);
}

// A hand takes the fader just as a move is asked for: the board takes the move without moving the held fader,
// and from the next answer on the console follows the hand instead of waiting for a release.
TEST_F(MotorFaderUSBDriverTest, AFaderGrabbedWhileAMoveIsPendingFollowsTheHand)
{
    auto driver = Make(mCompact);
    LinkAll();
    Service();
    mMotorBoard.MoveFader(0, 120);
    Service(2);
    ASSERT_EQ(driver->GetFaderPosition(0), 120);

    driver->SetFaderPosition(0, 196);
    mMotorBoard.SetTouched(0, true);
    mMotorBoard.MoveFader(0, 200);
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(0), 200);
    EXPECT_EQ(driver->GetFaderPosition(0), 200);
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 0u);
    mMotorBoard.MoveFader(0, 160);
    Service(2);
    EXPECT_EQ(driver->GetFaderPosition(0), 160);
    mMotorBoard.SetTouched(0, false);
}

TEST_F(MotorFaderUSBDriverTest, AMoveRequestedAfterSendingIsNotOverwrittenByThatAnswer)
{
    cHookedMotorBoard board;
    const cBoardAttachment attachment(QStringLiteral("/dev/kiv_usb_motor_hooked"), &board);
    cUSBManager manager("/dev/kiv_usb_motor_hooked");
    cMotorFaderUSBDriver driver(&mCompact, &manager, mMemory.get());
    board.MoveFader(2, 90);
    board.mHook = [&driver] { driver.SetFaderPosition(2, 30); };
    manager.ServicePeriodicDrivers();
    // The answer said 90, but the move asked for meanwhile stands and goes out next.
    EXPECT_EQ(driver.GetFaderPosition(2), 30);
    manager.ServicePeriodicDrivers();
    EXPECT_EQ(RequestMask(board.LastPositionRequest()), 1u << 2);
    EXPECT_EQ(board.Position(2), 30);
}

TEST_F(MotorFaderUSBDriverTest, ATwentyStripConsoleNeverSendsOrTakesTheAbsentFaders)
{
    auto driver = Make(mCompact);
    for (int fader = 0; fader < 32; ++fader)
    {
        mMotorBoard.MoveFader(fader, 77);
        driver->SetFaderPosition(static_cast<UBYTE>(fader), 200);
    }
    Service();
    const QByteArray request = mMotorBoard.LastPositionRequest();
    EXPECT_EQ(request.mid(3 + 20, 12), QByteArray(12, '\0'));
    EXPECT_EQ(RequestMask(request), 0x000FFFFFu);
    EXPECT_EQ(driver->GetFaderPosition(25), 0);
    EXPECT_EQ(mMotorBoard.Position(25), 77);

    // Unlocking asks every fader to move; the absent faders' bits are never cleared.
    driver->SetLocked(true);
    const int before = mMotorBoard.PositionRequests();
    Service(3);
    EXPECT_EQ(mMotorBoard.PositionRequests(), before);
    driver->SetLocked(false);
    Service(3);
    EXPECT_EQ(RequestMask(mMotorBoard.LastPositionRequest()), 0xFFF00000u);
    EXPECT_EQ(mMotorBoard.LastPositionRequest().mid(3 + 20, 12), QByteArray(12, '\0'));
}

TEST_F(MotorFaderUSBDriverTest, ACompletedCalibrationKeepsTheNewRecordsAndAnAbandonedOneRestores)
{
    auto driver = Make(mCompact);
    Service();
    driver->SetFaderPosition(0, 180);
    Service();
    driver->StartFaderCalibration();
    Service();
    // Each fader went to the old top reading; its normal target is kept.
    EXPECT_EQ(mMotorBoard.Position(0), 0xFF);
    const UBYTE readings[5] = {250, 190, 120, 60, 3};
    for (UBYTE step = 0; step < 5; ++step)
    {
        mMotorBoard.MoveFader(0, readings[step]);
        mMotorBoard.SetAcknowledging(false);
        Service();
        mMotorBoard.SetAcknowledging(true);
        // The calibration position follows the hand only when no calibration move is pending.
        Service(2);
        mMotorBoard.MoveFader(0, readings[step]);
        Service();
        driver->StoreFaderCalibrationPoint(step);
        Service(2);
    }
    const QByteArray expected = ByteArrayOf({250, 190, 196, 120, 124, 60, 62, 3});
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(driver->GetCalibrationRecord(0)), 8), expected);
    EXPECT_EQ(mMotorBoard.CalibrationRecord(0), expected);
    driver->StopFaderCalibration();
    Service();
    EXPECT_EQ(mMotorBoard.Position(0), 180);

    // Abandoned after one step: the records from before come back and are sent.
    driver->StartFaderCalibration();
    driver->StoreFaderCalibrationPoint(0);
    driver->RestoreFaderCalibration();
    driver->StopFaderCalibration();
    EXPECT_EQ(mMotorBoard.CalibrationRecord(0), expected);
}
