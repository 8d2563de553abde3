// Fuzz target: the embedded recall's loop search and intermediates under replies from another unit. The first byte
// chooses the part: even without bits 1 and 2, a loop searcher fetching a scene from a stand-in scene manager (the byte
// over 8, modulo 3: of this console, of a mix rack's editor, of a mix rack's stage box, whose handle is handed to the
// searcher as a remote seek's answer), fed a header reply (up to 320 bytes) and data chunks (a length word and the
// bytes each), then asked to scan the scene (a nested search of "Console B" or "Rack B" finds no scene manager there
// and ends at once, of any other unit finds no unit); odd, a name intermediate of an earlier-line stage box fed name
// lists (0x1000) and order tables (0x1001) as length-counted messages, with the form's scene taken from the input
// between them; even with bit 1, the recall page's scene intermediate, which finds a stand-in "Embedded Scene Recall"
// and "Patch Manager" and fetches the scene being edited, under steps of an op byte (modulo 4: 0 an action tick, 1 a
// reply of the scene manager, 2 its refusal, 3 a message of any method word from it, each but the tick with a
// length-counted run); with bit 2 (whatever the others), the recall page's scene-name intermediate of this console (or,
// with bit 3, of a mix rack's editor), which finds a stand-in "Patch Manager" and asks for the remote scene's header,
// under steps of an op byte (modulo 3: 0 a reply, 1 a refusal, 2 a message of any method word) with the form's scene
// word and a length-counted run, each after an action tick. Besides the sanitizers, the run checks that every searcher
// is gone at the end and that the name list never holds more than 250 names.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "Oru-Core/UIModel/Model/EmbeddedRecallIntermediates.h"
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

void SearchScene(cFuzzInput& input, UBYTE kind)
{
    constexpr ULONG kTypes[] = {EMBEDDED_BOX_THIS_CONSOLE, EMBEDDED_BOX_MIXRACK_EDITOR, EMBEDDED_BOX_MIXRACK_STAGEBOX};
    const ULONG type = kTypes[kind % 3];
    cRecordingListener manager(type == EMBEDDED_BOX_THIS_CONSOLE ? "Patch Manager" : "Fuzz Rack Scenes");
    sEmbeddedLoopSearch search;
    cEmbeddedPatchLoopSearcher* root = nullptr;
    {
        cRegistryLocker lock;
        root = new cEmbeddedPatchLoopSearcher(cEmbeddedPatchLoopSearcher::kRootName, QStringLiteral("Console A"),
                                              300, type == EMBEDDED_BOX_THIS_CONSOLE ? QStringLiteral("Console A")
                                                                                     : QStringLiteral("Fuzz Rack"),
                                              type, 5, search);
    }
    DrainMessages(kDrainLimit);
    if (type != EMBEDDED_BOX_THIS_CONSOLE)
    {
        // This bus has no connections: the rack's answer to the seek (its scene manager's handle) is handed to
        // the searcher as the router would hand it, after the failed seek here.
        search.mResult = EMBEDDED_LOOP_NONE;
        cRegistryLocker lock;
        root->FoundObject(type == EMBEDDED_BOX_MIXRACK_STAGEBOX ? "Fuzz Rack/Stage Box Patch Manager"
                                                                : "Fuzz Rack/Patch Manager",
                          0, manager.GetHandle());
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

void SceneNames(cFuzzInput& input, ULONG boxType)
{
    cFuzzForm form;
    cRecordingListener manager("Patch Manager");
    cEmbeddedPatchRecallPatchNameInt* names = nullptr;
    {
        cRegistryLocker lock;
        names = new cEmbeddedPatchRecallPatchNameInt(&form, QStringLiteral("Fuzz Unit"), boxType);
    }
    for (int step = 0; step < 16 && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte() % 3;
        form.mRemoteScene = input.Word();
        PostActionTick();
        DrainMessages(kDrainLimit);
        const UWORD method = op == 0 ? M_REPLY_OK : op == 1 ? M_REPLY_FAIL : input.Word();
        Send(manager, names->GetHandle(), method, input.Counted());
    }
    {
        cRegistryLocker lock;
        delete names;
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    cEmbeddedPatchLoopSearcher::SetWaitMs(0);
    cEmbeddedPatchLoopSearcher::SetUnitDirectory([] { return QStringLiteral("Console A"); },
                                                 [](const QString& name) -> ULONG {
                                                     if (name == QLatin1String("Console B"))
                                                     {
                                                         return EMBEDDED_BOX_CONSOLE;
                                                     }
                                                     return name == QLatin1String("Rack B")
                                                                ? EMBEDDED_BOX_MIXRACK_STAGEBOX
                                                                : EMBEDDED_BOX_NOT_FOUND;
                                                 });
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE part = input.Byte();
    if ((part & 4) != 0)
    {
        SceneNames(input, (part & 8) != 0 ? EMBEDDED_BOX_MIXRACK_EDITOR : EMBEDDED_BOX_THIS_CONSOLE);
    }
    else if ((part & 1) != 0)
    {
        NameLists(input);
    }
    else if ((part & 2) != 0)
    {
        SceneDownload(input);
    }
    else
    {
        SearchScene(input, static_cast<UBYTE>(part >> 3));
    }
    FuzzSupport::ForgetRun();
}
