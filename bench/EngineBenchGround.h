#pragma once

// What the benchmarks of the whole engine share: the ground the engine root is built on (a temporary system
// root, the in-process board simulator at "/dev/kiv_usb_dsp", the DSP start-up's pauses cut to nothing, a
// scripted "lsusb" that lists the USB audio codec, and the registry), the action ticks that let the system
// builder make every link, and the printing of a series of times. Header only.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Core/MardoBox.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Platform/BoardDevice.h"
#include "Platform/BoardSimulator.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"
#include "BenchSupport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace EngineBench
{
using BenchSupport::Clock;
using BenchSupport::Milliseconds;

inline void PrintSeries(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-34s min %8.2f  median %8.2f  max %8.2f ms\n", what, values.front(), values[values.size() / 2],
                values.back());
}

// The engine root of a console, built on the ground; none (and a line saying why) when it did not start.
inline std::unique_ptr<cMardoBox> StartConsoleEngine()
{
    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("the engine did not start: status %d\n", static_cast<int>(engine->GetStatus()));
        return nullptr;
    }
    return engine;
}

// Action ticks until the system builder has no command left; the number of ticks.
inline int LinkEverything()
{
    cKivNetMessage tick;
    tick.mConnectionId = 0;
    tick.mDestination = 0;
    tick.mSource = 0xFFFF;
    tick.mMethod = M_REG_TICK;
    tick.SetLength(0);
    int ticks = 0;
    GetRegistryRouter()->DispatchMessages();
    while (GetSystemBuilder()->IsLinking() && ticks < 1000)
    {
        PostNetMessage(&tick);
        GetRegistryRouter()->DispatchMessages();
        ++ticks;
    }
    return ticks;
}

// The engine root of a console with every link made; none when it did not start.
inline std::unique_ptr<cMardoBox> StartLinkedConsoleEngine()
{
    auto engine = StartConsoleEngine();
    if (engine)
    {
        LinkEverything();
    }
    return engine;
}

// Sends requests with one scene number (a store, a recall) to the scene manager as this object and counts the
// successful replies; sets other objects' parameters.
class cSceneRequester : public cNetObject
{
public:
    cSceneRequester()
        : cNetObject("Scene Benchmark", 1, false)
    {
    }
    ~cSceneRequester() override { Unregister(); }
    void Request(UWORD destination, UWORD method, UWORD scene)
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(scene, 0);
        SendControlMessage(0, destination, method, 2);
    }
    // A parameter of another object set as this object's doing (a desk moving a control): a level (two bytes) or
    // a switch (one byte).
    void SetParameter(UWORD destination, UWORD parameter, UWORD value)
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(value, 0);
        SendControlMessage(0, destination, parameter, 2);
    }
    void SetSwitch(UWORD destination, UWORD parameter, bool on)
    {
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(on ? 1 : 0, 0);
        SendControlMessage(0, destination, parameter, 1);
    }
    void EntrypointMessage(cKivNetMessage* message) override { mReplies += message->mMethod == M_REPLY_OK ? 1 : 0; }
    int mReplies = 0;
};

// Made before the engine root, gone after it.
class cGround
{
public:
    cGround()
        : mAttachment(QStringLiteral("/dev/kiv_usb_dsp"), &mBoard)
    {
        cSystemRoot::SetRoot(mRoot.path());
        cMardoDSPs::SetTimings(sDSPStartupTimings{0, 0, 0, 0, 0, 0});
        mRunner.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
        cCommandRunner::SetInstance(&mRunner);
        CreateRegistry();
    }
    ~cGround()
    {
        DestroyRegistry();
        cCommandRunner::SetInstance(nullptr);
    }
    cGround(const cGround&) = delete;
    cGround& operator=(const cGround&) = delete;

    cBoardSimulator& Board() { return mBoard; }

private:
    QTemporaryDir mRoot;
    cBoardSimulator mBoard;
    cBoardAttachment mAttachment;
    cSandboxCommandRunner mRunner;
};
} // namespace EngineBench
