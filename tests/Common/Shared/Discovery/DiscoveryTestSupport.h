#pragma once

#include "Common/Shared/Discovery/MardoBoxIdentificationBase.h"
#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/UnitStandIns.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

// A unit's identification object as a test scripts it: the base answers box type and status and keeps the
// unit name; this one adds the configuration parameters with settable bytes and records what it is asked
// to set.
class cTestIdentification : public cMardoBoxIdentificationBase
{
public:
    explicit cTestIdentification(const char* name = kMardoBoxIdentificationName)
        : cMardoBoxIdentificationBase(name, 8, nullptr)
    {
    }
    ~cTestIdentification() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod == M_BOX_TYPE_REQUEST && mFailBoxTypeRequests > 0)
        {
            --mFailBoxTypeRequests;
            ++mBoxTypeRequests;
            SendBytes(message->mConnectionId, message->mSource, M_REPLY_FAIL, nullptr, 0);
            return;
        }
        switch (message->mMethod)
        {
        case M_BOX_TYPE_REQUEST:
            ++mBoxTypeRequests;
            break;
        case M_SET_MIXER_CONFIGURATION:
        case M_SET_INPUT_CONFIGURATION:
            mRequests.push_back(*message);
            return;
        default:
            break;
        }
        cMardoBoxIdentificationBase::EntrypointMessage(message);
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override
    {
        switch (parameter)
        {
        case IDENTIFICATION_MIXER_CONFIGURATION:
            SendBytes(connectionId, handle, method, mMixerConfiguration.data(),
                      static_cast<UWORD>(mMixerConfiguration.size()));
            break;
        case IDENTIFICATION_INPUT_CONFIGURATION:
            SendBytes(connectionId, handle, method, mInputConfiguration.data(),
                      static_cast<UWORD>(mInputConfiguration.size()));
            break;
        case IDENTIFICATION_ENGINE_READY:
            SendBytes(connectionId, handle, method, &mReady, 1);
            break;
        default:
            cMardoBoxIdentificationBase::UpdateNewObject(connectionId, handle, method, parameter);
            break;
        }
    }

    // A change of the object's own, told to every listener of the parameter.
    void Inform(UWORD method, const std::vector<UBYTE>& bytes)
    {
        cKivNetMessage& change = StartOwnChange(method, static_cast<UWORD>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            change.SetUBYTE(bytes[i], static_cast<SLONG>(i));
        }
        InformListeners(&change);
    }

    QByteArray mBoxType = QByteArray("TarvoStagebox ") + kProductVersionText;
    UBYTE mStatus = 0;
    UBYTE mReady = 1;
    std::vector<UBYTE> mMixerConfiguration = std::vector<UBYTE>(10, 0);
    std::vector<UBYTE> mInputConfiguration = std::vector<UBYTE>(24, 0);
    int mFailBoxTypeRequests = 0;
    int mBoxTypeRequests = 0;
    std::vector<cKivNetMessage> mRequests;

protected:
    QByteArray GetBoxType() const override { return mBoxType; }
    UBYTE GetStatus() const override { return mStatus; }
};

// A stage-box discovery object that counts its hooks and lets a test raise events itself.
class cTestStageBoxDiscovery : public cStageBoxDiscoveryObjectBase
{
public:
    explicit cTestStageBoxDiscovery(bool start = true, const char* unitPath = "")
        : cStageBoxDiscoveryObjectBase("Test Discovery Object", unitPath, true, start)
    {
    }
    ~cTestStageBoxDiscovery() override { Unregister(); }

    using cStageBoxDiscoveryObjectBase::ProcessEvent;

    int mDiscoveryComplete = 0;
    int mMixerChanges = 0;
    int mInputChanges = 0;

protected:
    void MixerConfigurationChanged() override { ++mMixerChanges; }
    void InputConfigurationChanged() override { ++mInputChanges; }
    void DiscoveryComplete() override { ++mDiscoveryComplete; }
};

// A fresh registry and system root, the log, and the unit's "Channel Mapper" and "MIDI Manager" that the
// unit-settings links reach.
class cDiscoveryFixture : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mUnit = std::make_unique<sUnitStandIns>();
    }
    void TearDown() override
    {
        Drain();
        mDiscovery.reset();
        mIdentification.reset();
        mUnit.reset();
        cRouterFixture::TearDown();
    }

    // Runs the identification to its end: every message and every queued link.
    void Settle() { LinkAll(); }

    static std::vector<UBYTE> NameBytes(const std::string& name)
    {
        std::vector<UBYTE> bytes(name.begin(), name.end());
        bytes.resize(16, ' ');
        return bytes;
    }

    cTempSystemRoot mRoot;
    cLogCapture mLog;
    std::unique_ptr<sUnitStandIns> mUnit;
    std::unique_ptr<cTestIdentification> mIdentification;
    std::unique_ptr<cTestStageBoxDiscovery> mDiscovery;
};
