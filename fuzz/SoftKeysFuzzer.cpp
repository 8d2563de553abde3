// Fuzz target: the outside bytes the soft keys read: settings in the message form (from the screens and from
// status messages), records of battery-backed memory, and messages to "Surface Soft Controls" (status of
// either version, recall, show restore, switch presses and setting parameters) as a scene, a show or another
// unit sends them, and to the controls its settings made (each kind of soft control: the channel keys, levels,
// the PAFL combination and clear, scenes, tap tempo, custom MIDI), as their switches, LEDs and linked objects
// send them.
//
// Input: a flag byte (bit 0: fourteen keys, else ten), a counted run of bytes read as settings back to back,
// 34 bytes read as a record, then steps in the EngineMessagesFuzzer's layout (a step whose first byte is 7
// modulo 8 is an action tick). Own method kinds 1 and 2 are the status methods. Targets: "Surface Soft Controls"
// (0), then the control of each key in key order (switches, then LEDs), as they are after the step before.
//
// Besides the sanitizers, the run checks that every setting read packs to its own packed size, and that the
// manager keeps a setting and a control for every key.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Surface/SoftControl.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SoftSettingFactory.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/MessagePump.h"

#include <cstring>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;

void CheckPacking(const cSoftSetting& setting)
{
    cKivNetMessage packed;
    setting.PackMessage(&packed);
    if (packed.GetLength() != setting.GetPackedSize())
    {
        FuzzSupport::Fail("a setting packs to another size than its own");
    }
}

void ReadSettings(const QByteArray& bytes)
{
    cKivNetMessage message;
    FuzzSupport::SetMessageData(message, bytes);
    UWORD position = 0;
    while (position < message.GetLength())
    {
        const UWORD before = position;
        const std::unique_ptr<cSoftSetting> setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message, &position);
        if (!setting)
        {
            break;
        }
        if (position <= before || position > message.GetLength())
        {
            FuzzSupport::Fail("a setting read went nowhere or past the message");
        }
        CheckPacking(*setting);
        CheckPacking(*setting->Clone());
    }
}

void ReadRecord(const QByteArray& bytes)
{
    UBYTE record[cSoftSetting::kRecordSize] = {};
    std::memcpy(record, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (const std::unique_ptr<cSoftSetting> setting = cSoftSettingFactory::CreateSoftSettingFromBBSRAM(record))
    {
        CheckPacking(*setting);
        UBYTE written[cSoftSetting::kRecordSize];
        UWORD position = 0;
        setting->Clone()->WriteToBBSRAM(written, &position, cSoftSetting::kRecordSize);
        if (position > cSoftSetting::kRecordSize)
        {
            FuzzSupport::Fail("a record overran its slot");
        }
    }
}

class cSoftKeysRig : public cFuzzMessageRig
{
public:
    explicit cSoftKeysRig(UBYTE flags)
    {
        sMixerConfigurationSettings mixer;
        mixer.mMonoAuxes = 4;
        mixer.mMainMixMode = MAIN_MIX_LR;
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(mixer);
        const UBYTE keys = (flags & 0x01) != 0 ? 14 : 10;
        mManager = std::make_unique<cSurfaceSoftControlManager>(keys, keys, nullptr);
        FuzzSupport::Drain();
        ListTargets();
    }

    ~cSoftKeysRig() override { mManager.reset(); }

private:
    // The manager and the controls of its keys: a step may have made new controls.
    void ListTargets()
    {
        mTargets.Clear();
        mTargets.Add(mManager.get());
        const UWORD keys = static_cast<UWORD>(mManager->GetNumberOfSwitches() + mManager->GetNumberOfLEDs());
        for (UWORD index = 0; index < keys; ++index)
        {
            if (cSoftControl* control = mManager->GetControl(index))
            {
                mTargets.Add(control);
            }
        }
    }

    void AfterTick() override { ListTargets(); }
    void AfterMessage() override { ListTargets(); }

    void Check() const override
    {
        const UWORD keys = static_cast<UWORD>(mManager->GetNumberOfSwitches() + mManager->GetNumberOfLEDs());
        for (UWORD index = 0; index < keys; ++index)
        {
            if (!mManager->GetSetting(index) || !mManager->GetControl(index))
            {
                FuzzSupport::Fail("a key without a setting or a control");
            }
        }
    }

    std::unique_ptr<cSurfaceSoftControlManager> mManager;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    ReadSettings(input.Counted());
    ReadRecord(input.Bytes(cSoftSetting::kRecordSize));
    {
        cSoftKeysRig rig(flags);
        FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
    }
    cSoftControlAssignmentHelpers::Delete();
    FuzzSupport::ForgetRun();
}
