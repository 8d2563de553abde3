/*
 * Lets a test drive a scene-safe manager by messages and see what it passes on. A test first sets
 * the input links and mixer configuration it needs, then creates the manager, then calls Listen if
 * it wants to watch announcements. The sending helpers drain the queue before they return, so
 * results can be checked at once in two places: mCalls for what reached the receiver, and Heard
 * for what reached the screen. The battery-backed image outlives a manager, so flags carry over to
 * the next one created on it.
 */
#pragma once

// Shared fixture of the scene-safe manager tests: a fresh registry, an installed engine context with a test
// input configuration, a temporary system root with the engine's battery-backed image, the engine's mixer
// configuration, a receiver that records every flag handed to the engine and the surface, and two recording
// objects: a screen that listens to parameters and a panel that sends changes (so the screen is never the
// sender that inform lists leave out).

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Audio/Scenes/SceneSafeReceiver.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestInputConfiguration.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>
#include <string>
#include <vector>

// Every record or flag handed on, as "<operation> <number> <flag bytes>".
class cRecordingSafeReceiver : public cSceneSafeReceiver, public cSceneSafeSurfaceReceiver
{
public:
    void InputSceneSafeChanged(UBYTE n, const sInputSafeRecord& r) override { Add("InputSafe", n, r); }
    void InputRecallFilterChanged(UBYTE n, const sInputSafeRecord& r) override { Add("InputFilter", n, r); }
    void FXSceneSafeChanged(UBYTE n, UBYTE flag) override { AddFlag("FXSafe", n, flag); }
    void FXRecallFilterChanged(UBYTE n, UBYTE flag) override { AddFlag("FXFilter", n, flag); }
    void FXReturnSceneSafeChanged(UBYTE n, const sFXReturnSafeRecord& r) override { Add("FXReturnSafe", n, r); }
    void FXReturnRecallFilterChanged(UBYTE n, const sFXReturnSafeRecord& r) override { Add("FXReturnFilter", n, r); }
    void FXSendSceneSafeChanged(UBYTE n, const sFXSendSafeRecord& r) override { Add("FXSendSafe", n, r); }
    void FXSendRecallFilterChanged(UBYTE n, const sFXSendSafeRecord& r) override { Add("FXSendFilter", n, r); }
    void MixSceneSafeChanged(UBYTE n, const sMixSafeRecord& r) override { Add("MixSafe", n, r); }
    void MixRecallFilterChanged(UBYTE n, const sMixSafeRecord& r) override { Add("MixFilter", n, r); }
    void DCASceneSafeChanged(UBYTE n, const sDCASafeRecord& r) override { Add("DCASafe", n, r); }
    void DCARecallFilterChanged(UBYTE n, const sDCASafeRecord& r) override { Add("DCAFilter", n, r); }
    void PreampSceneSafeChanged(UBYTE n, bool flag) override { AddFlag("PreampSafe", n, flag); }
    void PreampRecallFilterChanged(UBYTE n, bool flag) override { AddFlag("PreampFilter", n, flag); }
    // This record comes without a number, so 0 fills the place in the text.
    void OtherSceneSafeChanged(const sOtherSafes& r) override { Add("OtherSafe", 0, r); }
    void OtherRecallFilterChanged(const sOtherSafes& r) override { Add("OtherFilter", 0, r); }

    void SetUserKeySceneSafe(UBYTE n, bool flag) override { AddFlag("KeySafe", n, flag); }
    void SetUserKeyRecallFilter(UBYTE n, bool flag) override { AddFlag("KeyFilter", n, flag); }
    void SetStripAssignsSceneSafe(const sOtherSafes& r) override { Add("StripAssignsSafe", 0, r); }
    void SetStripAssignsRecallFilter(const sOtherSafes& r) override { Add("StripAssignsFilter", 0, r); }
    void SetMIDIStripSceneSafe(UBYTE n, const sMIDIStripSafes& r) override { Add("MIDIStripSafe", n, r); }
    void SetMIDIStripRecallFilter(UBYTE n, const sMIDIStripSafes& r) override { Add("MIDIStripFilter", n, r); }
    UBYTE GetNumberOfUserSwitches() const override { return mUserSwitches; }

    // Calls whose text starts with the prefix.
    int Count(const std::string& prefix) const
    {
        // A prefix ending in a digit also matches longer numbers: "MixSafe 1" counts "MixSafe 10"
        // too, unless a space follows the digit.
        int count = 0;
        for (const std::string& call : mCalls)
        {
            count += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> mCalls;
    // Limits the soft keys handed to the surface: with 10, InitialiseSafes passes on ten key
    // flags, although the manager keeps 14.
    UBYTE mUserSwitches = 10;

private:
    template <typename tRecord>
    void Add(const char* what, UBYTE n, const tRecord& record)
    {
        std::string call = std::string(what) + " " + std::to_string(n) + " ";
        // One digit per flag, in the record's storage order, which is not the parameter order:
        // Mute is flag 6 among the input parameters but the second digit here, as in "InputSafe 4
        // 0100000000000".
        for (int i = 0; i < tRecord::kSize; ++i)
        {
            call += static_cast<char>('0' + record.mFlags[i]);
        }
        mCalls.push_back(call);
    }
    void AddFlag(const char* what, UBYTE n, UBYTE flag)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(n) + " " + static_cast<char>('0' + flag));
    }
};

class cSceneSafeFixture : public cRouterFixture
{
protected:
    static constexpr unsigned long kSRAMSize = 0x10000;

    // No manager is made here, so that a test can set mInputs and mConfiguration before it calls
    // Create.
    void SetUp() override
    {
        cRouterFixture::SetUp();
        OpenSRAM();
        mScreen = std::make_unique<cRecordingListener>("Screen", 16);
        mPanel = std::make_unique<cRecordingListener>("Panel", 16);
    }
    void TearDown() override
    {
        // The manager keeps its flags in the image, so it goes first and the image last.
        mManager.reset();
        mScreen.reset();
        mPanel.reset();
        cRouterFixture::TearDown();
        mSRAM.reset();
    }

    void OpenSRAM()
    {
        // The old image is closed before the same file is opened again; a plain assignment would
        // build the new one while the old still existed. A manager using the old image must be
        // gone by then.
        mSRAM.reset();
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                            kSRAMSize, false);
    }

    // The manager of the given role, taking its regions from the start of the image, with the receiver.
    cSceneSafeManager& Create(const char* name, bool safes, bool filters, bool tick = false)
    {
        // The old manager goes before the new one is built, so the two never share the same
        // regions. Drain then handles messages left in the queue.
        mManager.reset();
        Drain();
        // Starting at 0 again gives the new manager the bytes of the last one, with the flags
        // still in them.
        mSRAM->SetNextFreePosition(0);
        mManager = std::make_unique<cSceneSafeManager>(name, mSRAM.get(), safes, filters, tick, &mConfiguration);
        mManager->SetEngineReceiver(&mReceiver);
        mManager->SetSurfaceReceiver(&mReceiver);
        return *mManager;
    }
    cSceneSafeManager& CreateSafes() { return Create("Scene safe manager", true, false); }

    // The screen hears parameters first to first + count - 1 of the manager.
    void Listen(UWORD first, UWORD count = 1)
    {
        for (UWORD i = 0; i < count; ++i)
        {
            const UWORD method = static_cast<UWORD>(PARAMETER_BASE + first + i);
            // Handle and method go high byte first, and the method is given twice. The last byte
            // is 0 here; a 1 asks for the current value at once.
            mScreen->Send(mManager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                          {0, 0, Hi(mScreen->GetHandle()), Lo(mScreen->GetHandle()), Hi(method), Lo(method),
                           Hi(method), Lo(method), 0, 0});
        }
        Drain();
        // Whatever arrived while listening was set up is dropped, so Heard starts empty.
        mScreen->Clear();
    }
    void ListenToAll() { Listen(0, SceneSafeLayout::kNumberOfParameters); }

    // The panel sends one parameter byte.
    void Send(UWORD parameter, UBYTE value)
    {
        mPanel->Send(mManager->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), {value});
        Drain();
    }
    void SendStatus(const std::vector<UBYTE>& status)
    {
        mPanel->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
        Drain();
    }
    std::vector<UBYTE> Status()
    {
        // A reply to an earlier request would upset the count of one below.
        mPanel->Clear();
        mPanel->Send(mManager->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
        Drain();
        const std::vector<cKivNetMessage> replies = mPanel->WithMethod(M_REPLY_OK);
        // ASSERT cannot be used in a function that returns a value, so a missing reply is reported
        // and the result is empty.
        EXPECT_EQ(replies.size(), 1u);
        std::vector<UBYTE> bytes;
        if (!replies.empty())
        {
            for (UWORD i = 0; i < replies.back().GetLength(); ++i)
            {
                bytes.push_back(replies.back().GetUBYTE(i));
            }
        }
        return bytes;
    }

    // The parameters the screen heard, in order, with their values: "<parameter>=<value>".
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> heard;
        for (const cKivNetMessage& message : mScreen->Messages())
        {
            // Messages below PARAMETER_BASE are not parameter changes and are left out. Method
            // 0x146B with a byte of 1 becomes "1131=1".
            if (message.mMethod >= PARAMETER_BASE)
            {
                heard.push_back(std::to_string(message.mMethod - PARAMETER_BASE) + "=" +
                                std::to_string(message.GetUBYTE(0)));
            }
        }
        return heard;
    }
    int HeardCount() const { return static_cast<int>(Heard().size()); }

    bool Flag(eSafeKind kind, UBYTE record, UBYTE field) const { return mManager->GetFlag(kind, record, field); }

    static UBYTE Hi(UWORD value) { return static_cast<UBYTE>(value >> 8); }
    static UBYTE Lo(UWORD value) { return static_cast<UBYTE>(value); }

    cEngineContext mContext;
    // Refers to mContext and so must be declared after it.
    cInstalledEngineContext mInstalledContext{mContext};
    cTestInputConfiguration mInputs;
    cTempSystemRoot mRoot;
    // The manager is given the address of this, so a test can change it in place and then call
    // MixerConfigurationChanged.
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
    cRecordingSafeReceiver mReceiver;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cRecordingListener> mPanel;
    std::unique_ptr<cSceneSafeManager> mManager;
};
