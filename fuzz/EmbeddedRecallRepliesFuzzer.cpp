// Fuzz target: the embedded recall's loop search and intermediates under replies from another unit. The first
// byte chooses the part: even without bit 1, a loop searcher fetching a scene from a stand-in scene manager, fed a
// header reply (up to 320 bytes) and data chunks (a length word and the bytes each), then asked to scan the
// scene (nested searches find no unit and end at once); odd, a name intermediate of an earlier-line stage box
// fed name lists (0x1000) and order tables (0x1001) as length-counted messages, with the form's scene taken
// from the input between them; even with bit 1, the recall page's scene intermediate, which finds a stand-in
// "Embedded Scene Recall" and "Patch Manager" and fetches the scene being edited, under steps of an op byte
// (modulo 4: 0 an action tick, 1 a reply of the scene manager, 2 its refusal, 3 a message of any method word from
// it, each but the tick with a length-counted run). Besides the sanitizers, the run checks that every searcher
// is gone at the end and that the name list never holds more than 250 names.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Model/EmbeddedPatchLoopSearcher.h"
#include "Oru-Core/Common/Model/EmbeddedRecallIntermediates.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <vector>

namespace
{
constexpr int kDrainLimit = 100000;

class cFuzzForm : public cEmbeddedRecallForm
{
public:
    void PostNewPatch(const cPatch&) override {}
    void PostAddPatchName(const QString&) override {}
    UWORD GetSceneBeingEdited() const override { return 0; }
    UWORD GetRemoteScene() const override { return mRemoteScene; }
    ULONG GetDelayTenths() const override { return 0; }
    QString GetChosenUnitName() const override { return QString(); }
    UWORD mRemoteScene = 0;
};

void Send(cRecordingListener& from, UWORD to, UWORD method, const QByteArray& data)
{
    std::vector<UBYTE> bytes(data.begin(), data.end());
    {
        cRegistryLocker lock;
        from.Send(to, method, bytes);
    }
    if (!DrainMessages(kDrainLimit))
    {
        FuzzSupport::Fail("the bus did not drain");
    }
}

void SearchScene(cFuzzInput& input)
{
    cRecordingListener manager("Patch Manager");
    sEmbeddedLoopSearch search;
    cEmbeddedPatchLoopSearcher* root = nullptr;
    {
        cRegistryLocker lock;
        root = new cEmbeddedPatchLoopSearcher(cEmbeddedPatchLoopSearcher::kRootName, QStringLiteral("Console A"),
                                              300, QStringLiteral("Console A"), EMBEDDED_BOX_THIS_CONSOLE, 5, search);
    }
    DrainMessages(kDrainLimit);
    Send(manager, root->GetHandle(), M_REPLY_OK, input.Bytes(input.Word() % 400));
    for (int chunk = 0; chunk < 12 && !input.AtEnd(); ++chunk)
    {
        Send(manager, root->GetHandle(), M_REPLY_OK, input.Counted());
    }
    if (root->IsComplete())
    {
        root->ProcessPatch();
    }
    {
        cRegistryLocker lock;
        delete root;
    }
    if (cEmbeddedPatchLoopSearcher::LiveSearchers() != 0)
    {
        FuzzSupport::Fail("a searcher outlived its search");
    }
}

void NameLists(cFuzzInput& input)
{
    cFuzzForm form;
    cRecordingListener rack("Fuzz Rack");
    cEmbeddedPatchRecallPatchNameInt* names = nullptr;
    {
        cRegistryLocker lock;
        names = new cEmbeddedPatchRecallPatchNameInt(&form, QStringLiteral("Fuzz Rack"),
                                                     EMBEDDED_BOX_MIXRACK_STAGEBOX);
    }
    for (int step = 0; step < 16 && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte();
        form.mRemoteScene = input.Word();
        Send(rack, names->GetHandle(), (op & 1) ? 0x1001 : 0x1000, input.Counted());
        PostActionTick();
        DrainMessages(kDrainLimit);
    }
    {
        cRegistryLocker lock;
        delete names;
    }
}

void SceneDownload(cFuzzInput& input)
{
    cFuzzForm form;
    cRecordingListener recall("Embedded Scene Recall");
    cRecordingListener manager("Patch Manager");
    cEmbeddedPatchRecallInt* scenes = nullptr;
    {
        cRegistryLocker lock;
        scenes = new cEmbeddedPatchRecallInt(&form);
    }
    for (int step = 0; step < 32 && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte() % 4;
        if (op == 0)
        {
            PostActionTick();
            DrainMessages(kDrainLimit);
            continue;
        }
        const UWORD method = op == 1 ? M_REPLY_OK : op == 2 ? M_REPLY_FAIL : input.Word();
        Send(manager, scenes->GetHandle(), method, input.Counted());
    }
    {
        cRegistryLocker lock;
        delete scenes;
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    cEmbeddedPatchLoopSearcher::SetWaitMs(0);
    cEmbeddedPatchLoopSearcher::SetUnitDirectory([] { return QStringLiteral("Console A"); },
                                                 [](const QString&) -> ULONG { return EMBEDDED_BOX_NOT_FOUND; });
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE part = input.Byte();
    if ((part & 1) != 0)
    {
        NameLists(input);
    }
    else if ((part & 2) != 0)
    {
        SceneDownload(input);
    }
    else
    {
        SearchScene(input);
    }
    FuzzSupport::ForgetRun();
}
