// Fuzz target: the battery-backed memory images with any contents, read back as the console starts: "Audio
// Core SRAM" by the whole engine (cMardoBox: identification, every mixer, processing block and routing object,
// the FX units and tap tempo, the scene safes, names and colours, the MIDI manager, the link master and the
// option cards), which is then started, handed its stored safes and ticked; or "Surface SRAM" by the whole
// control surface (cOruSurface: motor faders, talkback, brightness, MIDI strip names, then in stage 2 the bank
// switchers, strips, soft controls and user identification), ticked too.
//
// The input: a flag byte (bit 0: the surface's image, else the engine's; bit 1: start from a blank image, else
// from the image a clean start leaves; bit 2: first fill the whole image with the pattern the next counted run
// gives), then patches: a byte choosing one run of regions of the image (modulo the number of runs in the
// region map of a clean start, which is the layout every start uses), a big-endian offset word into that run
// (modulo its length) and a counted run of bytes written there.
//
// The clean image and the region map are taken once per process from a start on blank memory. Besides the
// sanitizers, the run checks that the engine (or the surface) comes up and that the bus always drains.

#include "FuzzBoard.h"
#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"
#include "FuzzTarget.h"
#include "SurfaceFuzzRig.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "Platform/CommandRunner.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/SimulatedBoard.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumPatches = 64;
constexpr int kTicks = 3;

using tRegionMap = std::vector<cBatteryBackedSRAMManager::sRegionRun>;

// A clean start's image and its region map.
struct sImageLayout
{
    QByteArray mImage;
    tRegionMap mRuns;
};

// The engine's start, as the application makes it: the DSP board simulated, "lsusb" naming no audio codec (so
// that no network service opens a socket), the start-up's pauses cut short.
class cEngineStart
{
public:
    cEngineStart()
    {
        sCommandResult lsusb;
        lsusb.mStarted = true;
        mRunner.SetScriptedResult(QStringLiteral("lsusb"), lsusb);
        cCommandRunner::SetInstance(&mRunner);
    }
    ~cEngineStart()
    {
        FuzzSupport::EndRun([this] {
            cRegistryLocker lock;
            mEngine.reset();
        });
        cCommandRunner::SetInstance(nullptr);
    }

    cMardoBox& Build()
    {
        mEngine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
        FuzzSupport::Drain();
        if (mEngine->GetStatus() != cMardoBox::STATUS_USB_AUDIO_LINK_FAILED)
        {
            FuzzSupport::Fail("the engine did not come up");
        }
        mEngine->Start();
        mEngine->InitialiseSafes();
        FuzzSupport::Drain();
        for (int tick = 0; tick < kTicks; ++tick)
        {
            mEngine->ServiceUSB();
            PostActionTick();
            FuzzSupport::Drain();
        }
        return *mEngine;
    }

private:
    cSandboxCommandRunner mRunner;
    cSimulatedBoard mBoard;
    std::unique_ptr<cMardoBox> mEngine;
};

// Starts the engine or the surface on the image at the path; the region map of the start.
tRegionMap StartOnImage(bool surface)
{
    if (surface)
    {
        cSurfaceFuzzRig rig([](const QByteArray&) { return false; });
        cOruSurface& built = rig.Build();
        if (built.GetStatus() != 0)
        {
            FuzzSupport::Fail("the surface did not come up");
        }
        rig.Complete(SurfaceFuzzMixer(), kTicks);
        return built.GetMemory()->GetRegionMap();
    }
    cEngineStart start;
    return start.Build().GetSRAMManager()->GetRegionMap();
}

const sImageLayout& CleanLayout(bool surface)
{
    static sImageLayout layouts[2];
    sImageLayout& layout = layouts[surface ? 1 : 0];
    if (layout.mImage.isEmpty())
    {
        cTempSystemRoot root;
        cEventCapture events;
        layout.mRuns = StartOnImage(surface);
        layout.mImage = FuzzSupport::ReadFile(surface ? GetSurfaceSRAMFile() : GetAudioCoreSRAMFile());
        if (layout.mImage.isEmpty() || layout.mRuns.empty())
        {
            FuzzSupport::Fail("a clean start left no image");
        }
    }
    return layout;
}

QByteArray Image(cFuzzInput& input, UBYTE flags, const sImageLayout& layout)
{
    QByteArray image = (flags & 0x02) ? QByteArray(layout.mImage.size(), '\0') : layout.mImage;
    if (flags & 0x04)
    {
        const QByteArray pattern = input.Counted();
        for (int i = 0; !pattern.isEmpty() && i < image.size(); ++i)
        {
            image[i] = pattern[i % pattern.size()];
        }
    }
    for (int patch = 0; patch < kMaximumPatches && !input.AtEnd(); ++patch)
    {
        const cBatteryBackedSRAMManager::sRegionRun& run = layout.mRuns[input.Byte() % layout.mRuns.size()];
        const size_t length = cBatteryBackedSRAMManager::RunLength(run);
        const size_t offset = length > 0 ? input.Word() % length : 0;
        const QByteArray bytes = input.Counted();
        for (int i = 0; i < bytes.size(); ++i)
        {
            const size_t at = run.mOffset + offset + static_cast<size_t>(i);
            if (at < static_cast<size_t>(image.size()))
            {
                image[static_cast<int>(at)] = bytes[i];
            }
        }
    }
    return image;
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::SHORT_BOARD_WAITS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    const bool surface = (flags & 0x01) != 0;
    const sImageLayout& layout = CleanLayout(surface);
    cTempSystemRoot root;
    cEventCapture events;
    FuzzSupport::WriteFileOrFail(surface ? GetSurfaceSRAMFile() : GetAudioCoreSRAMFile(), Image(input, flags, layout),
                                 "the memory image could not be written");
    StartOnImage(surface);
}
