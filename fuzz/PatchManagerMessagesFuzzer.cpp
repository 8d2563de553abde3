// Fuzz target: the messages of "Patch Manager" as other units and clients send them: request and removal
// lists (256, 257), scene numbers of every request, scene and recall-filter transfers (261, 262, 277, 278),
// show replacement (273, 274), and the parameter messages (recalls, names, descriptions, crossfades), mixed
// with the action ticks that end the waits of a pass.
//
// Input: a sequence of messages up to the end, each: one byte b choosing the method (b < 24: 256 + b; b < 36:
// parameter message 0x1000 + b - 24; otherwise an action tick), then a length-counted data block.
//
// A few stand-in scene objects answer their status requests; one never answers. Checks besides the
// sanitizers: the registry drains after every message, the scene held stays within its data area, the recall
// queue never holds more than 254, and every used table entry has its scene file.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UBYTE kManagerMethods = 24;
constexpr UBYTE kParameterMessages = 12;

// A scene object answering its status request with a fixed status (or, silent, never).
class cStandIn : public cNetObject
{
public:
    cStandIn(const char* name, bool silent)
        : cNetObject(name, 1)
        , mSilent(silent)
    {
    }
    ~cStandIn() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod == M_ALL_GET_CURRENT_STORE && !mSilent)
        {
            mControlMessage.SetLength(4);
            mControlMessage.SetULONG(0x01020304, 0);
            SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, 4);
        }
    }

private:
    bool mSilent;
};

class cFuzzPatchManager : public cPatchManager
{
public:
    cFuzzPatchManager()
        : cPatchManager("Patch Manager", nullptr, nullptr)
    {
    }
    bool GetNextObject(bool restart, std::string& name, UBYTE* selectors, UBYTE& selectorCount) override
    {
        (void)selectors;
        static const char* const kObjects[] = {"Object A", "Object B", "Silent Object", "Missing Object"};
        mPosition = restart ? 0 : mPosition;
        selectorCount = 0;
        if (mPosition >= sizeof kObjects / sizeof kObjects[0])
        {
            return false;
        }
        name = kObjects[mPosition++];
        return true;
    }

private:
    size_t mPosition = 0;
};

// The peer that sends the messages.
class cPeer : public cNetObject
{
public:
    cPeer()
        : cNetObject("Peer", 1)
    {
    }
    ~cPeer() override { Unregister(); }
    void Send(UWORD destination, UWORD method, const QByteArray& data)
    {
        FuzzSupport::SetMessageData(mControlMessage, data);
        SendControlMessage(0, destination, method, static_cast<UWORD>(data.size()));
    }
    void EntrypointMessage(cKivNetMessage* message) override { (void)message; }
};

struct sRig
{
    cTempSystemRoot mRoot;
    cStandIn mA{"Object A", false};
    cStandIn mB{"Object B", false};
    cStandIn mSilent{"Silent Object", true};
    cPeer mPeer;
};

sRig& Rig()
{
    static sRig rig;
    return rig;
}

void Check(const cPatchManager& manager)
{
    if (manager.GetBuffer().GetLength() > cPatch::kDataSize)
    {
        FuzzSupport::Fail("the scene held passes its data area");
    }
    if (manager.GetQueuedRecalls() > cPatchManager::kRecallQueueSlots - 1)
    {
        FuzzSupport::Fail("the recall queue holds more than 254");
    }
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        if (manager.IsUsed(scene) && !cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene)))
        {
            FuzzSupport::Fail("a used table entry has no scene file");
        }
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartRegistryAndRig<&Rig>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    sRig& rig = Rig();
    auto manager = std::make_unique<cFuzzPatchManager>();
    FuzzSupport::Drain();
    while (!input.AtEnd())
    {
        const UBYTE choice = input.Byte();
        const QByteArray block = input.Counted();
        if (choice < kManagerMethods)
        {
            rig.mPeer.Send(manager->GetHandle(), static_cast<UWORD>(cPatchManager::M_REQUEST_LIST + choice), block);
        }
        else if (choice < kManagerMethods + kParameterMessages)
        {
            rig.mPeer.Send(manager->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + choice - kManagerMethods), block);
        }
        else
        {
            PostActionTick();
        }
        FuzzSupport::Drain();
        Check(*manager);
    }
    {
        cRegistryLocker lock;
        manager.reset();
    }
    FuzzSupport::Drain();
}
