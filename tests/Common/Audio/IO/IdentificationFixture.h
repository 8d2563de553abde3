/*
 * Sets up what an identification object needs to run inside a test and records what it tells its
 * collaborators. The doubles for application, engine core and owner store their calls in public
 * members, which tests read and clear between steps. SetUp() opens the memory but builds no
 * object: a test calls Create(), or Restart(), which also works when no object exists yet.
 * Contents carry over a restart through the memory's file, not through the objects.
 */
#pragma once

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "Common/Shared/FileLocations.h"
#include "kit/BytesObject.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <QFile>

#include <memory>
#include <string>
#include <vector>

// The application's hooks and status as a test sees them.
class cRecordingApplication : public IcDiscoveryApplication
{
public:
    void InitialEnquiryComplete() override { ++mInitialEnquiries; }
    void MixerConfigurationChanged(int showRestore) override { mMixerChanges.push_back(showRestore); }
    void InputConfigurationChanged() override { ++mInputChanges; }
    ULONG GetStatus() const override { return mStatus; }

    int mInitialEnquiries = 0;
    std::vector<int> mMixerChanges;
    int mInputChanges = 0;
    ULONG mStatus = 0;
};

class cRecordingEngineCore : public IcIdentificationEngineCore
{
public:
    void MixerConfigurationChanged(const sMixerConfigurationSettings& previous) override
    {
        mPreviousMixerConfigurations.push_back(previous);
    }
    void InputConfigurationChanged(const UBYTE previous[kInputConfigurationSize]) override
    {
        // An array parameter is really a pointer, so the length has to come from the constant; the
        // bytes are copied because a test reads them after the call has returned.
        mPreviousInputConfigurations.emplace_back(previous, previous + kInputConfigurationSize);
    }

    std::vector<sMixerConfigurationSettings> mPreviousMixerConfigurations;
    std::vector<std::vector<UBYTE>> mPreviousInputConfigurations;
};

class cRecordingOwner : public IcIdentificationOwner
{
public:
    void UpdateFindMeName(const char* name) override { mNames.emplace_back(name); }
    std::vector<std::string> mNames;
};

// A fresh registry, system root and engine context with the engine's battery-backed memory, and "Mardo Box
// Identification" built on it as the engine root builds it (its regions first).
class cIdentificationFixture : public cRouterFixture
{
protected:
    static constexpr ULONG kAudioCoreSRAMSize = 0x80000;

    void SetUp() override
    {
        cRouterFixture::SetUp();
        OpenSRAM();
    }
    void TearDown() override
    {
        // The object holds a pointer into the memory manager and is registered with the router, so
        // it goes before both.
        Drain();
        mIdentification.reset();
        cRouterFixture::TearDown();
        mSRAM.reset();
    }

    void OpenSRAM()
    {
        // Released first: a plain assignment would construct the new manager while the old one
        // still held the same file.
        mSRAM.reset();
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(GetAudioCoreSRAMFile(), kAudioCoreSRAMSize, false);
    }
    void Create()
    {
        mIdentification = std::make_unique<cMardoIdentification>(&mApplication, mSRAM.get(), &mOwner);
    }
    // As a restart of the program: the object and the memory mapping go, and come back.
    void Restart()
    {
        // Messages still queued are handled while the object they are addressed to exists.
        Drain();
        mIdentification.reset();
        OpenSRAM();
        Create();
    }

    static std::string UnitNameFileContents()
    {
        QFile file(GetUnitNameFile());
        // The marker keeps a missing file apart from an empty one, which reads as "".
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(no file)");
    }
    static void WriteUnitNameFile(const std::string& contents)
    {
        QFile file(GetUnitNameFile());
        // A failed assertion here ends only this helper; the calling test goes on, marked as
        // failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents.data(), static_cast<qint64>(contents.size()));
    }

    cTempSystemRoot mRoot;
    cEngineContext mContext;
    // Initialised from mContext, so it must stay declared after it.
    cInstalledEngineContext mInstalledContext{mContext};
    cEventCapture mEvents;
    cLogCapture mLog;
    cRecordingApplication mApplication;
    cRecordingOwner mOwner;
    cRecordingEngineCore mEngineCore;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
    std::unique_ptr<cMardoIdentification> mIdentification;
};
