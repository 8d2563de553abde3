#pragma once

// The ground of the fuzz targets that build the whole control surface: both surface boards simulated behind
// their nodes (the processing board scripted, so that a target can answer its requests with bytes of the
// input), the surface built as the console builds it (its console model learnt from the processing board) and,
// on request, its second stage for a mixer configuration. Header only: a target that includes it links
// CommonSurface, CommonAudioIO, the test kit and the message steps (OruFuzzMessages).

#include "FuzzBoard.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/MotorBoardSimulator.h"
#include "Platform/SurfaceBoardSimulator.h"
#include "kit/MessagePump.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>

// A mixer configuration with groups, FX sends, auxes and matrices, for stage 2.
inline sMixerConfigurationSettings SurfaceFuzzMixer()
{
    return TestMixerConfiguration(2, 1, 2, 0, 4, 1, MAIN_MIX_LR_M, 0, 2);
}

class cSurfaceFuzzRig
{
public:
    // scripted: which of the processing board's frames take the scripted answers.
    explicit cSurfaceFuzzRig(cScriptedBoard::tScripted scripted)
        : mProcessingBoard(&mSurfaceSimulator, std::move(scripted))
        , mProcessingAttachment(QStringLiteral("/dev/kiv_usb_proc"), &mProcessingBoard)
        , mMotorAttachment(QStringLiteral("/dev/kiv_usb_motor"), &mMotorSimulator)
    {
    }

    ~cSurfaceFuzzRig()
    {
        FuzzSupport::EndRun([this] {
            cRegistryLocker lock;
            mSurface.reset();
        });
    }

    cSurfaceFuzzRig(const cSurfaceFuzzRig&) = delete;
    cSurfaceFuzzRig& operator=(const cSurfaceFuzzRig&) = delete;

    // Stage 1: the surface on both boards, with its console model asked of the processing board.
    cOruSurface& Build()
    {
        mSurface = std::make_unique<cOruSurface>([](cUSBManager* manager) {
            return std::unique_ptr<cOruSurfaceHardwareDiscoveryBase>(new cOruSurfaceHardwareDiscovery(manager));
        });
        FuzzSupport::Drain();
        return *mSurface;
    }

    // Stage 2 for the mixer configuration, then a few action ticks.
    void Complete(const sMixerConfigurationSettings& mixer, int ticks)
    {
        mSurface->InitialEnquiryComplete(mixer, sInputConfigurationSettings(), "");
        FuzzSupport::Drain();
        Service(ticks);
    }

    // Action ticks as the console runs them: both boards, then the network objects.
    void Service(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mSurface->ServiceUSB();
            PostActionTick();
            FuzzSupport::Drain();
        }
    }

    cSurfaceBoardSimulator mSurfaceSimulator;
    cMotorBoardSimulator mMotorSimulator;
    cScriptedBoard mProcessingBoard;
    cBoardAttachment mProcessingAttachment;
    cBoardAttachment mMotorAttachment;
    std::unique_ptr<cOruSurface> mSurface;
};
