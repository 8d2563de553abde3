// Fuzz target: the surface boards' drivers and network objects under any board answers and any messages, and
// the board simulators under any frames.
//
// Input: a flag byte (bit 0: the wide console, else the compact one), then steps. A step whose first byte is
// 7 modulo 8 is an action tick (both boards' driver tables, then the objects' tick). Otherwise the first byte
// modulo 4 chooses:
//   0  a message step in the EngineMessagesFuzzer's layout to one of the surface objects (list below);
//   1  a counted run of bytes that the processing board answers to its next request instead of its simulator;
//   2  the same for the motor-fader board;
//   3  a counted frame handed straight to both board simulators, and a counted text to both control sockets.
// Objects: the encoder-function radio group, bank 1's radio group, "LED Brightness", strip 1's rotary and its
// second function, the touch-and-turn encoder, fader 1, strip 1's mute key, the 48V LED, strip 1's meter,
// the gate GR meter.
//
// Besides the sanitizers, the run checks that the motor-fader requests of the compact console never carry a
// position or a move for the absent faders 21 to 32.

#include "FuzzBoard.h"
#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruDisplayADriver.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/MotorBoardSimulator.h"
#include "Platform/SurfaceBoardSimulator.h"
#include "Platform/SurfaceControlEndpoint.h"
#include "kit/MessagePump.h"

#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;

class cModel : public cOruSurfaceHardwareDiscoveryBase
{
public:
    explicit cModel(ULONG consoleId) { SetConsoleID(consoleId); }
};

class cSurfaceRig
{
public:
    explicit cSurfaceRig(bool wide)
        : mModel(wide ? cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide
                      : cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact)
        , mProcessingAttachment(QStringLiteral("/dev/kiv_usb_proc"), &mProcessingBoard)
        , mMotorAttachment(QStringLiteral("/dev/kiv_usb_motor"), &mMotorBoard)
        , mProcessingManager("/dev/kiv_usb_proc")
        , mMotorManager("/dev/kiv_usb_motor")
    {
        mMotor = std::make_unique<cMotorFaderUSBDriver>(&mModel, &mMotorManager, nullptr);
        mLEDs = std::make_unique<cSwitchLEDUSBDriver>(&mModel, &mProcessingManager);
        mRotaries = std::make_unique<cRotaryUSBDriver>(&mModel, &mProcessingManager, mLEDs.get());
        mDisplay = std::make_unique<cOruDisplayADriver>(&mProcessingManager, 3);
        mBrightness = std::make_unique<cLEDBrightnessUSBManager>(&mProcessingManager, nullptr);
        const char* names[] = {"Control Surface Encoder Function Switch Manager",
                               "Control Surface Fader Bank 01 Radio Switch Manager",
                               "LED Brightness",
                               "Control Surface Channel Rotary 01",
                               "Control Surface Channel Rotary 01 - Child 02",
                               "Control Surface TFT Rotary",
                               "Control Surface Motor Fader 01",
                               "Control Surface Channel 01 Mute Switch",
                               "Control Surface 48V LED",
                               "Control Surface Channel Meter 01",
                               "Control Surface Gate GR Meter"};
        for (const char* name : names)
        {
            if (cNetObject* object = GetRegistryRouter()->FindObject(name))
            {
                mTargets.Add(object);
            }
        }
        FuzzSupport::Drain();
    }

    ~cSurfaceRig()
    {
        mBrightness.reset();
        mDisplay.reset();
        mRotaries.reset();
        mLEDs.reset();
        mMotor.reset();
    }

    void Tick()
    {
        mProcessingManager.ServicePeriodicDrivers();
        mMotorManager.ServicePeriodicDrivers();
        PostActionTick();
        FuzzSupport::Drain();
        CheckAbsentFaders();
    }

    void Deliver(cFuzzInput& input)
    {
        switch (input.Byte() % 4)
        {
        case 0:
        {
            cKivNetMessage message;
            mTargets.ReadMessage(input, message, 0,
                                 [](UBYTE, UWORD value) { return static_cast<UWORD>(0x1000 + value % 8); });
            FuzzSupport::DeliverAndDrain(message);
            break;
        }
        case 1:
            mProcessingBoard.PushReply(input.Counted());
            break;
        case 2:
            mMotorBoard.PushReply(input.Counted());
            break;
        default:
        {
            const QByteArray frame = input.Counted();
            mSurfaceSimulator.HandleFrame(frame);
            mMotorSimulator.HandleFrame(frame);
            const QByteArray text = input.Counted();
            cSurfaceControlEndpoint(&mSurfaceSimulator, nullptr).Answer(text);
            cSurfaceControlEndpoint(nullptr, &mMotorSimulator).Answer(text);
            break;
        }
        }
    }

private:
    void CheckAbsentFaders()
    {
        if (mModel.GetConsoleID() != cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact)
        {
            return;
        }
        for (const QByteArray& frame : mMotorBoard.mFrames)
        {
            if (frame.size() == 39 && frame[2] == 0x04)
            {
                for (int fader = 20; fader < 32; ++fader)
                {
                    if (frame[3 + fader] != 0)
                    {
                        FuzzSupport::Fail("a position was sent for an absent fader");
                    }
                }
                if ((static_cast<UBYTE>(frame[37]) & 0xF0) != 0 || frame[38] != 0)
                {
                    // Only an unlock asks absent faders to move; no message here locks the surface.
                    FuzzSupport::Fail("a move was asked of an absent fader");
                }
            }
        }
        mMotorBoard.mFrames.clear();
    }

    cModel mModel;
    cSurfaceBoardSimulator mSurfaceSimulator;
    cMotorBoardSimulator mMotorSimulator;
    cScriptedBoard mProcessingBoard{&mSurfaceSimulator};
    cScriptedBoard mMotorBoard{&mMotorSimulator};
    cBoardAttachment mProcessingAttachment;
    cBoardAttachment mMotorAttachment;
    cUSBManager mProcessingManager;
    cUSBManager mMotorManager;
    std::unique_ptr<cMotorFaderUSBDriver> mMotor;
    std::unique_ptr<cSwitchLEDUSBDriver> mLEDs;
    std::unique_ptr<cRotaryUSBDriver> mRotaries;
    std::unique_ptr<cOruDisplayADriver> mDisplay;
    std::unique_ptr<cLEDBrightnessUSBManager> mBrightness;
    cFuzzMessageTargets mTargets;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::SHORT_BOARD_WAITS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    {
        cSurfaceRig rig((flags & 0x01) != 0);
        FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
    }
    FuzzSupport::ForgetRun();
}
