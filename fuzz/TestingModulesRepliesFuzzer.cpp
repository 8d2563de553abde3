// Fuzz target: what the factory test dialogs read from the bus. The first byte chooses the part (modulo 3):
// 0, read replies to the DSP memory dialog's messenger (length-counted messages, each delivered to the messenger
// and also turned into a dump directly, numbered from a start address word of the input); 1, a scene arriving at
// the embedded recall test as a header and data chunks (length-counted each), then listed; 2, messages to the MAC
// address dialog's object (method byte modulo 4 onto 0x1000-0x1003, length-counted data). Besides the
// sanitizers, the run checks that a dump never lists more words than its message holds and that a scene never
// lists more recalls than entries fit its data.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchDownload.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/TestingModules/DspDiagIntermediate.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>

#include <memory>

namespace
{
constexpr int kMessages = 16;

cRecordingListener* Sender()
{
    static cRecordingListener* sender = [] {
        cRegistryLocker lock;
        return new cRecordingListener("Fuzz Diagnostic Manager", 4);
    }();
    return sender;
}

void DSPReplies(cFuzzInput& input)
{
    static cDspDiagIntermediate* messenger = [] {
        cRegistryLocker lock;
        return new cDspDiagIntermediate("Dsp Diagnostic Intermediate", "");
    }();
    const ULONG start = input.Word();
    for (int i = 0; i < kMessages && !input.AtEnd(); ++i)
    {
        const QByteArray data = input.Counted();
        cKivNetMessage reply;
        FuzzSupport::SetMessageData(reply, data);
        const QString dump = cDspDiagIntermediate::FormatDump(reply, start);
        const int lines = dump.count(QStringLiteral("\r\n")) - 1;
        if (lines > (data.size() >= 4 ? (data.size() - 4) / 4 : 0))
        {
            FuzzSupport::Fail("a dump listed words its reply did not hold");
        }
        FuzzSupport::SendAndDrain(*Sender(), messenger->GetHandle(), cDspDiagIntermediate::kReadReply, data);
    }
}

void SceneListing(cFuzzInput& input)
{
    auto patch = std::make_unique<cPatch>();
    cPatchDownload download;
    download.Start();
    bool complete = false;
    for (int i = 0; i < kMessages && !input.AtEnd() && !complete; ++i)
    {
        cKivNetMessage reply;
        FuzzSupport::SetMessageData(reply, input.Counted());
        complete = download.Take(&reply, *patch);
    }
    const QStringList rows = cEmbeddedPatchRecallTestDialog::EmbeddedRecallRows(*patch);
    // The smallest entry: the length word, a one-character name and its NUL, the key count, a version byte.
    if (static_cast<ULONG>(rows.size()) * 6 > patch->GetLength())
    {
        FuzzSupport::Fail("more recalls listed than entries fit the scene");
    }
}

void MACMessages(cFuzzInput& input)
{
    static cRivloMACAddressDialog* dialog = new cRivloMACAddressDialog(nullptr);
    static const cNetObject* object = GetRegistryRouter()->FindObject("Test Rivlo MAC Address");
    for (int i = 0; i < kMessages && !input.AtEnd(); ++i)
    {
        const UWORD method = static_cast<UWORD>(0x1000 + input.Byte() % 4);
        FuzzSupport::SendAndDrain(*Sender(), object->GetHandle(), method, input.Counted());
    }
    QCoreApplication::sendPostedEvents();
    (void)dialog;
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    switch (input.Byte() % 3)
    {
    case 0:
        DSPReplies(input);
        break;
    case 1:
        SceneListing(input);
        break;
    default:
        MACMessages(input);
        break;
    }
}
