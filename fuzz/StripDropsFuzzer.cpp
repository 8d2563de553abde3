// Fuzz target: the outside bytes of the strip pages: the data of a strip drag (MIME "application/x-channelstripkey",
// which any program on the display can offer) dropped onto a strip layout editor, and the gang messages that reach
// the ganging page's gang driver from the network (any method, length and content, from the engine's ganging or a
// stranger), with the driver's ticks and the page's own edits between them.
//
// The input: a byte choosing the editor (bit 0: prefilled, bit 1: keeps strips without a channel, bits 2-4: strips
// per row 1 to 8, bits 5-6: at most 1 to 4 rows), then steps of a kind byte (modulo 6): 0 a drop (a row byte, an x
// byte counted in steps of 8 pixels and a length-counted payload), 1 a gang message (a method byte: below 0x80 the
// gang's own 0x1000, else 0x1000 + byte modulo 16 or, with bit 6, the byte as a framework method; an origin byte
// whose bit 0 makes a stranger the sender; a length-counted run), 2 the driver's tick, 3 the page's edit of the gang
// (a length-counted payload as members, and an attribute mask word), 4 a row added or, with an odd byte, the last
// one taken away, 5 a paint of the editor after the posted events.
//
// Besides the sanitizers, the run checks that a payload of even length encodes back to its own bytes, that the
// editor keeps a row at least, none holding more than its strips per row, that rows added one at a time stop at the
// most, and that the gang the driver shows has at most eight members, all of the gang's strip type.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/ChannelStrips/StripDragPayload.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 48;

class cFuzzConfiguration : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override
    {
        return TestMixerConfiguration(2, 2, 2, 1, 2, 2, MAIN_MIX_LR_M, 1, 1);
    }
    sInputConfigurationSettings InputConfiguration() const override
    {
        sInputConfigurationSettings inputs;
        inputs.mStereoLinked[0] = true;
        return inputs;
    }
    std::string UnitPathPrefix() const override { return ""; }
};

struct sRun
{
    cFuzzConfiguration mConfiguration;
    std::unique_ptr<cRecordingListener> mEngine;
    std::unique_ptr<cRecordingListener> mStranger;
    std::unique_ptr<cAudioSendRecievePointManager> mPoints;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cGangDriverQObject> mGang;
    std::unique_ptr<cStripLayoutManager> mEditor;
    UBYTE mStripsPerRow = 1;
    UBYTE mMaximumRows = 1;

    explicit sRun(UBYTE choice)
    {
        cChannelModelConfiguration::Install(&mConfiguration);
        {
            cRegistryLocker lock;
            mEngine = std::make_unique<cRecordingListener>("Channel Ganging");
            mStranger = std::make_unique<cRecordingListener>("Fuzz Stranger");
            mPoints = std::make_unique<cAudioSendRecievePointManager>(cAudioSendRecievePointManager::kObjectName);
            mChannels = std::make_unique<cChannelManager>(mPoints.get());
            mGang = std::make_unique<cGangDriverQObject>(static_cast<UBYTE>(choice % 8));
        }
        cComponentManagers::SetChannelManager(mChannels.get());
        mStripsPerRow = static_cast<UBYTE>(1 + (choice >> 2) % 8);
        mMaximumRows = static_cast<UBYTE>(1 + (choice >> 5) % 4);
        mEditor = std::make_unique<cStripLayoutManager>((choice & 1) != 0, mStripsPerRow, mMaximumRows, false,
                                                        (choice & 2) != 0, true, false);
        mEditor->resize(760, 420);
    }
    ~sRun()
    {
        mEditor.reset();
        cComponentManagers::SetChannelManager(nullptr);
        {
            cRegistryLocker lock;
            mGang.reset();
            mChannels.reset();
            mPoints.reset();
            mStranger.reset();
            mEngine.reset();
        }
        cChannelModelConfiguration::Install(nullptr);
    }

    void Drop(UBYTE rowByte, UBYTE xByte, const QByteArray& payload)
    {
        if (payload.size() % 2 == 0 && StripDragPayload::Encode(StripDragPayload::Decode(payload)) != payload)
        {
            FuzzSupport::Fail("a strip payload that does not encode back to its bytes");
        }
        const QList<cStripLayoutRow*>& rows = mEditor->GetRows();
        if (rows.isEmpty())
        {
            FuzzSupport::Fail("an editor without a row");
            return;
        }
        cStripLayoutRow* row = rows.at(rowByte % rows.size());
        mEditor->HandleDragEnter(row, 8 * xByte, 20, true, StripDragPayload::Count(payload));
        mEditor->DropStrips(StripDragPayload::Decode(payload));
    }

    void Message(UBYTE methodByte, UBYTE origin, const QByteArray& data)
    {
        UWORD method = cGangDriverQObject::M_GANG;
        if (methodByte >= 0x80)
        {
            method = (methodByte & 0x40) ? static_cast<UWORD>(methodByte & 0x3F)
                                         : static_cast<UWORD>(PARAMETER_BASE + methodByte % 16);
        }
        cRecordingListener* sender = (origin & 1) ? mStranger.get() : mEngine.get();
        FuzzSupport::SendAndDrain(*sender, mGang->GetHandle(), method, data);
    }

    void Edit(const QByteArray& payload, UWORD mask)
    {
        cGangDriverQObject::tAttributes attributes{};
        for (int a = 0; a < GANG_ATTRIBUTE_COUNT; ++a)
        {
            attributes[a] = (mask >> a) & 1;
        }
        mGang->SetGangMembersAndAttributes(StripDragPayload::Decode(payload), attributes);
    }

    void Tick()
    {
        {
            cRegistryLocker lock;
            mGang->ActionTick();
        }
        FuzzSupport::Drain();
    }

    void Check() const
    {
        // A drop may add rows past the most (the editor reports the crop; its page decides what to keep), a row
        // of its own never.
        if (mEditor->GetRows().isEmpty())
        {
            FuzzSupport::Fail("an editor without a row");
        }
        for (const QList<sChannelStripKey>& row : mEditor->GetStripLayout())
        {
            if (row.size() > mStripsPerRow)
            {
                FuzzSupport::Fail("a row holding more than its strips per row");
            }
        }
        const QList<sChannelStripKey> members = mGang->GetGangMembers();
        const sChannelGang gang = mGang->GetGangSettings();
        if (members.size() > sChannelGang::kMembers)
        {
            FuzzSupport::Fail("a gang of more than eight members");
        }
        for (const sChannelStripKey& member : members)
        {
            if (member.mType != static_cast<eChannelStripType>(gang.mStripType & 0xFF) ||
                member.mNumber == sChannelGang::kEmpty)
            {
                FuzzSupport::Fail("a gang member of another type, or an empty entry shown as a member");
            }
        }
    }
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    auto owned = std::make_unique<sRun>(input.Byte());
    sRun& run = *owned;
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        switch (input.Byte() % 6)
        {
        case 0: {
            const UBYTE row = input.Byte();
            const UBYTE x = input.Byte();
            run.Drop(row, x, input.Counted());
            break;
        }
        case 1: {
            const UBYTE method = input.Byte();
            const UBYTE origin = input.Byte();
            run.Message(method, origin, input.Counted());
            break;
        }
        case 2:
            run.Tick();
            break;
        case 3: {
            const QByteArray payload = input.Counted();
            run.Edit(payload, input.Word());
            break;
        }
        case 4:
            if (input.Byte() % 2)
            {
                run.mEditor->DeleteLastRow();
            }
            else
            {
                const int before = run.mEditor->GetRows().size();
                run.mEditor->AddNextRow();
                if (before >= run.mMaximumRows && run.mEditor->GetRows().size() != before)
                {
                    FuzzSupport::Fail("a row added past the most");
                }
            }
            break;
        default: {
            QApplication::sendPostedEvents();
            FuzzSupport::Render(*run.mEditor);
            break;
        }
        }
        QApplication::sendPostedEvents();
        run.Check();
    }
    run.Tick();
    FuzzSupport::EndRun([&owned] { owned.reset(); });
}
