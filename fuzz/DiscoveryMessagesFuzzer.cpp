// Fuzz target: the identification protocol between units, from both ends, with any method, length and content
// as another unit could send them. On the registry stand the engine's identification object ("Mardo Box
// Identification", on blank battery-backed memory, its unit name read from a "UnitName.dat" of the input's
// making), this console's discovery object (made through its process-wide holder, seeking the identification
// object at once), a surface discovery object that seeks a surface nobody answers for, a mirror of the unit's
// patch bay ("Channel Mapper" discovery) and byte stand-ins for the unit's "Channel Mapper" and "MIDI Manager",
// which pass what they are sent on to whoever links to them.
//
// The input: a flag byte (bit 0: the name file exists; bit 1: the application reports the status byte that
// follows, else 0; bit 2: the screen stand-in, the sender of the messages, is the surface's identification
// object, so the surface discovery can be answered to its end), the status byte, the name file's contents
// (length-counted), then steps. A step is a tick, an action of the console's own (the engine core handed over,
// the mirror made again from the discovery object's configuration, or a setter of the discovery object with bytes
// of the input), or one message in the layout of FuzzMessages.h, where the target's own methods are the
// identification requests (256-259) and the replies (ok or failed). fuzz/make-seeds writes seeds in this layout.
//
// Every run builds the objects afresh and takes them down again; the registry is made again when links are
// left pending, so a finding replays on its own. Besides the sanitizers, the run checks after every step that
// the bus drained, that the stored unit name (and the one handed to the find-me responder) passes the name
// character set, that the stored mixer configuration is valid and that the discovery object's texts and MIDI
// channel stay in their bounds; at the end, that the name file holds the stored name, and it asks the mirror
// about every input channel and mix.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "Common/Shared/Discovery/SurfaceDiscoveryObjectBase.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "kit/EngineRig.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/UnitStandIns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;

using FuzzSupport::Drain;
using FuzzSupport::Fail;

class cFuzzApplication : public IcDiscoveryApplication
{
public:
    void InitialEnquiryComplete() override {}
    void MixerConfigurationChanged(int) override {}
    void InputConfigurationChanged() override {}
    ULONG GetStatus() const override { return mStatus; }

    ULONG mStatus = 0;
};

class cFuzzEngineCore : public IcIdentificationEngineCore
{
public:
    void MixerConfigurationChanged(const sMixerConfigurationSettings&) override {}
    void InputConfigurationChanged(const UBYTE*) override {}
};

// Whatever name the identification object hands to the find-me responder must pass the name character set.
class cCheckingOwner : public IcIdentificationOwner
{
public:
    explicit cCheckingOwner(const cCharSetValidator& validator)
        : mValidator(validator)
    {
    }
    void UpdateFindMeName(const char* name) override
    {
        if (strnlen(name, kUnitNameLength + 1) > kUnitNameLength ||
            !mValidator.IsAcceptable(QString::fromLatin1(name)))
        {
            Fail("the find-me responder was handed a name the name character set refuses");
        }
    }

private:
    const cCharSetValidator& mValidator;
};

// A control surface's discovery object, seeking from its construction.
class cFuzzSurfaceDiscovery : public cSurfaceDiscoveryObjectBase
{
public:
    cFuzzSurfaceDiscovery()
        : cSurfaceDiscoveryObjectBase("Fuzz Surface Discovery", "", true, true)
    {
    }
    ~cFuzzSurfaceDiscovery() override { Unregister(); }

protected:
    void DiscoveryComplete() override {}
};

// The objects of one run.
class cDiscoveryRun
{
public:
    cDiscoveryRun(cEngineRig& rig, cFuzzInput& input)
        : mOwner(mValidator)
    {
        const UBYTE flags = input.Byte();
        const UBYTE status = input.Byte();
        mApplication.mStatus = (flags & 0x02) ? status : 0;
        WriteNameFile((flags & 0x01) != 0, input.Counted());

        rig.OpenSRAM(true);
        // With bit 2, the screen stand-in is the surface's identification object too: the surface discovery finds
        // it, and a message from it is the answer the surface discovery awaits.
        mScreen = std::make_unique<cRecordingListener>((flags & 0x04) ? kOruSurfaceIdentificationName : "Fuzz Screen",
                                                       256);
        mUnit = std::make_unique<sUnitStandIns>();
        mIdentification = std::make_unique<cMardoIdentification>(&mApplication, rig.mSRAM.get(), &mOwner);
        CheckUnitName();
        cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", &mApplication);
        mDiscovery = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
        if (!mDiscovery)
        {
            Fail("the discovery holder made no discovery object");
        }
        mSurface = std::make_unique<cFuzzSurfaceDiscovery>();
        mMirror = std::make_unique<cChannelMapperDiscovery>("Channel Mapper Discovery", mDiscovery);
        Drain();
        ListTargets();
    }

    ~cDiscoveryRun()
    {
        Drain();
        mMirror.reset();
        mSurface.reset();
        cDiscovery::Destroy();
        mIdentification.reset();
        mUnit.reset();
        mScreen.reset();
        FuzzSupport::ForgetRun();
    }

    cDiscoveryRun(const cDiscoveryRun&) = delete;
    cDiscoveryRun& operator=(const cDiscoveryRun&) = delete;

    void Step(cFuzzInput& input)
    {
        switch (input.Byte() % 8)
        {
        case 7:
            PostActionTick();
            Drain();
            break;
        case 6:
            Act(input);
            break;
        default:
            Deliver(input);
            break;
        }
        CheckUnitName();
        CheckDiscovery();
    }

    // What the run leaves behind: the name file holds the stored name, and the mirror answers for every
    // channel and mix.
    void Finish()
    {
        Drain();
        QFile file(GetUnitNameFile());
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(mIdentification->GetUnitName()))
        {
            Fail("the name file does not hold the stored unit name");
        }
        for (int kind = 0; kind < 4; ++kind)
        {
            for (int number = 0; number < 256; ++number)
            {
                const auto type = static_cast<eMardoChannelType>(kind);
                const bool preAmp = mMirror->HasPreAmpSource(type, static_cast<UBYTE>(number));
                if (preAmp && !mMirror->HasSource(type, static_cast<UBYTE>(number)))
                {
                    Fail("the mirror names a pre-amp source of a channel without a source");
                }
            }
        }
    }

private:
    static void WriteNameFile(bool exists, const QByteArray& contents)
    {
        const QString path = GetUnitNameFile();
        QFile::remove(path);
        if (!exists)
        {
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        {
            Fail("the name file could not be written");
        }
    }

    // An action of the console's own: the engine core handed over, the mirror made again, or a setter of the
    // discovery object, as the user interface calls them.
    void Act(cFuzzInput& input)
    {
        switch (input.Byte() % 7)
        {
        case 0:
            mIdentification->SetEngineCore(&mEngineCore);
            break;
        case 1:
            // Made again from the configuration the discovery object holds now; the new one takes the old
            // one's place in the target list.
            mMirror.reset();
            mMirror = std::make_unique<cChannelMapperDiscovery>("Channel Mapper Discovery", mDiscovery);
            ListTargets();
            break;
        case 2:
            mDiscovery->SetUnitName(input.Counted().constData());
            break;
        case 3:
        {
            const QByteArray bytes = input.Bytes(sizeof(sMixerConfigurationSettings)).leftJustified(
                sizeof(sMixerConfigurationSettings), '\0');
            sMixerConfigurationSettings settings;
            memcpy(&settings, bytes.constData(), sizeof settings);
            mDiscovery->SendMixerConfiguration(settings);
            break;
        }
        case 4:
        {
            const QByteArray bytes = input.Bytes(kInputConfigurationSize).leftJustified(kInputConfigurationSize, '\0');
            mDiscovery->SendInputConfiguration(reinterpret_cast<const UBYTE*>(bytes.constData()));
            break;
        }
        case 5:
        {
            const UBYTE index = input.Byte();
            const bool on = (index & 0x80) != 0;
            if (index & 0x40)
            {
                mDiscovery->SetSignalGeneratorFlag(index & 0x3F, on);
            }
            else
            {
                mDiscovery->SetTalkbackFlag(index & 0x3F, on);
            }
            break;
        }
        default:
            mDiscovery->SetMIDIChannel(input.Byte());
            break;
        }
        Drain();
    }

    // The objects a message step names, the mirror of the moment among them.
    void ListTargets()
    {
        mTargets.Clear();
        mTargets.Add(mIdentification.get());
        mTargets.Add(mDiscovery);
        mTargets.Add(mSurface.get());
        mTargets.Add(mMirror.get());
        mTargets.Add(&mUnit->mChannelMapper);
        mTargets.Add(&mUnit->mMIDIManager);
        mTargets.Add(mScreen.get());
    }

    // One message (kind 1 an identification request, value 0-3 for 256-259; kind 2 a reply, ok for an even
    // value, failed for an odd one).
    void Deliver(cFuzzInput& input)
    {
        cKivNetMessage message;
        mTargets.ReadMessage(input, message, mScreen->GetHandle(), [](UBYTE kind, UWORD value) -> UWORD {
            if (kind == 1)
            {
                return static_cast<UWORD>(M_BOX_TYPE_REQUEST + value % 4);
            }
            return (value & 1) ? M_REPLY_FAIL : M_REPLY_OK;
        });
        FuzzSupport::DeliverAndDrain(message);
        mScreen->Clear();
    }

    void CheckUnitName() const
    {
        const char* name = mIdentification->GetUnitName();
        if (strnlen(name, kUnitNameLength + 1) > kUnitNameLength ||
            !mValidator.IsAcceptable(QString::fromLatin1(name)))
        {
            Fail("the identification object holds a unit name the name character set refuses");
        }
        if (!mIdentification->GetMixerConfiguration().IsValid())
        {
            Fail("the identification object holds a mixer configuration that is not valid");
        }
    }

    void CheckDiscovery() const
    {
        for (const cDiscoveryObjectBase* discovery : {static_cast<const cDiscoveryObjectBase*>(mDiscovery),
                                                      static_cast<const cDiscoveryObjectBase*>(mSurface.get())})
        {
            if (strnlen(discovery->GetUnitName(), kUnitNameLength + 1) > kUnitNameLength ||
                strnlen(discovery->GetUnitTypeText(), cDiscoveryObjectBase::kUnitTypeTextSize) >=
                    cDiscoveryObjectBase::kUnitTypeTextSize ||
                discovery->GetMIDIChannel() > cDiscoveryObjectBase::kHighestMIDIChannel ||
                discovery->GetState() >= IDENTIFICATION_STATE_COUNT)
            {
                Fail("a discovery object's texts, MIDI channel or state left their bounds");
            }
        }
    }

    cCharSetValidator mValidator{CHAR_SET_ALPHANUMERIC_BRACKETS, kUnitNameLength};
    cFuzzApplication mApplication;
    cFuzzEngineCore mEngineCore;
    cCheckingOwner mOwner;
    cEventCapture mEvents;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<sUnitStandIns> mUnit;
    std::unique_ptr<cMardoIdentification> mIdentification;
    cUnitStageBoxDiscoveryObject* mDiscovery = nullptr;
    std::unique_ptr<cFuzzSurfaceDiscovery> mSurface;
    std::unique_ptr<cChannelMapperDiscovery> mMirror;
    cFuzzMessageTargets mTargets;
};
} // namespace

// The process's engine context, system root and battery-backed memory (the board link is not opened).
const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartRegistryAndRig<&EngineFuzz::Rig>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cDiscoveryRun run(EngineFuzz::Rig(), input);
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        run.Step(input);
    }
    run.Finish();
}
