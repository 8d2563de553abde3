// Fuzz target: messages of any method, length and content into the user interface's managers that read names,
// colours, soft-key settings, option card codes and mix-assignment records: the name and colour manager, the
// soft control manager, the option card manager and its current card (the maker's audio-network card among
// them), and the mix-assignment copy, paste and reset manager over a strip table in memory.
//
// The input is a list of steps. A step whose first byte is 7 modulo 8 is a tick; any other is one message: the
// receiver byte (modulo 5: 1 names, 2 soft keys, 3 option cards, 4 the current card, 0 mix assignments), the
// method word and the length-counted data. Methods 0x1000 and above go to the receivers' parameters;
// the framework's status methods reach the mix-assignment manager.
//
// The registry is made once per process; every run builds the managers afresh and takes them down again (their
// links to absent partners stay pending, so the run ends by forgetting the registry). Besides the sanitizers, the
// run checks that the bus always drains, that the option card manager has exactly one card once a code came,
// that a name never reads past its NUL, and that assignments and on-switches are only ever written as 0 or 1.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Managers/MixAssignmentsCopyPasteResetManager.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"
#include "kit/MemoryMixStrips.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <tuple>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

struct sRun
{
    cRecordingListener mSender{"Fuzz Sender"};
    cMemoryMixStrips mStrips;
    std::unique_ptr<cUINameColourManager> mNames;
    std::unique_ptr<cUISoftControlManager> mSoftKeys;
    std::unique_ptr<cUIOptionCardManager> mCards;
    std::unique_ptr<cMixAssignmentsCopyPasteResetManager> mMixAssignments;
    bool mCodeSeen = false;

    sRun()
    {
        sInputConfigurationSettings inputs;
        inputs.mStereoLinked[3] = true;
        cRegistryLocker lock;
        mNames = std::make_unique<cUINameColourManager>();
        mSoftKeys = std::make_unique<cUISoftControlManager>(cUISoftControlManager::kObjectName,
                                                            ObjectName(OBJECT_SURFACE_SOFT_CONTROLS), 10, 10);
        mCards = std::make_unique<cUIOptionCardManager>();
        mMixAssignments = std::make_unique<cMixAssignmentsCopyPasteResetManager>(&mStrips, inputs);
    }
    ~sRun()
    {
        cRegistryLocker lock;
        mMixAssignments.reset();
        mCards.reset();
        mSoftKeys.reset();
        mNames.reset();
    }

    // A tick on the dispatch thread.
    void Tick()
    {
        PostActionTick();
        FuzzSupport::Drain();
        Check();
    }
    // One message to the receiver the input names.
    void Deliver(cFuzzInput& input)
    {
        const UBYTE receiverByte = input.Byte();
        const UWORD method = input.Word();
        const QByteArray bytes = input.Counted();
        const cNetObject* receiver = Receiver(receiverByte);
        mCodeSeen = mCodeSeen || (receiver == mCards.get() && method == PARAMETER_BASE && !bytes.isEmpty());
        {
            cRegistryLocker lock;
            mSender.Send(receiver->GetHandle(), method, std::vector<UBYTE>(bytes.begin(), bytes.end()));
        }
        FuzzSupport::Drain();
        Check();
    }

    void Check() const
    {
        if (mCodeSeen && !mCards->GetOptionCard())
        {
            FuzzSupport::Fail("a card code came but the option card manager has no card");
        }
        for (UBYTE n = 0; n < 48; ++n)
        {
            if (mNames->GetName(STRIP_INPUT, n).contains(QChar(0)))
            {
                FuzzSupport::Fail("a name read past its NUL");
            }
        }
        // Assignments and on-switches are written as 0 or 1 whatever a record holds.
        for (const auto& entry : mStrips.mValues)
        {
            const auto value = static_cast<eMixAssignmentValue>(std::get<2>(entry.first));
            const bool onOff = value == MIX_VALUE_MIX_ASSIGN || value == MIX_VALUE_MIX_SEND_ON ||
                               value == MIX_VALUE_MAIN_ASSIGN || value == MIX_VALUE_DCA_ASSIGN ||
                               value == MIX_VALUE_INPUT_ASSIGN || value == MIX_VALUE_FX_RETURN_ASSIGN ||
                               value == MIX_VALUE_INPUT_SEND_ON || value == MIX_VALUE_FX_RETURN_SEND_ON ||
                               value == MIX_VALUE_GROUP_SEND_ON || value == MIX_VALUE_MATRIX_SEND_ON;
            if (onOff && entry.second > 1)
            {
                FuzzSupport::Fail("an assignment other than 0 or 1 was written");
            }
        }
    }

    const cNetObject* Receiver(UBYTE op) const
    {
        switch (op % 5)
        {
        case 1:
            return mNames.get();
        case 2:
            return mSoftKeys.get();
        case 3:
            return mCards.get();
        case 4:
            return mCards->GetOptionCard() ? static_cast<const cNetObject*>(mCards->GetOptionCard()) : mCards.get();
        default:
            return mMixAssignments.get();
        }
    }
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    FuzzSupport::RunOnFreshObjects<sRun>(
        [&](sRun& run) { FuzzSupport::RunTicksAndMessages(input, run, kMaximumSteps); });
}
