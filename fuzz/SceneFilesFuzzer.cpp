// Fuzz target: the scene files and messages as they come from a show archive on a USB stick or from another
// unit: scene file images, scene transfers (header message and data chunks), scene-safe statuses and
// recall-filter files of any version, and scene allocation tables ("PatchMap.dat").
//
// Input: the first byte chooses the form (its value modulo 4), the rest is read as follows.
// 0 scene file: the rest is the file image.
// 1 scene transfer: a length-counted header message, then length-counted data chunks up to the end.
// 2 scene-safe status: the mixer configuration (9 bytes, in memory order), the input stereo links (3 bytes, one
//   bit a pair), then the status message (the rest, at most 65535 bytes), given to "Scene safe manager" as a set
//   status and, as a filter file, to "Recall Filter manager".
// 3 allocation table: the rest is the file, opened as the scene folder's table.
//
// Checks besides the sanitizers: a scene read is held within its data area, its entries lie inside its data,
// it comes back unchanged when written and read again, and its header read alone from the file's first bytes
// is the same; a transfer never passes the announced length and sends back what it received; a status the
// manager wrote (once it has read its own) is read back to the same bytes, and the file image is those bytes;
// a used entry of a table names only its own scene's files.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchAllocationTable.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QBuffer>
#include <QFile>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
constexpr int kDrainLimit = 100000;

// The process's ground: a system root, an engine context with an input configuration, the battery-backed image.
class cSceneRig : public cInputConfigurationSource
{
public:
    cSceneRig()
    {
        mContext.SetInputConfigurationSource(this);
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                            0x1000, true);
        cSceneFiles::MakeFolder(GetPatchesDirectory());
    }
    ~cSceneRig() override { mContext.SetInputConfigurationSource(nullptr); }

    sInputConfigurationSettings GetInputConfiguration() const override { return mInputs; }

    // Battery-backed memory of a blank start for the managers of one run.
    cBatteryBackedSRAMManager* FreshSRAM()
    {
        memset(mSRAM->GetStartAddress(), 0, mSRAM->GetSizeOfSRAM());
        mSRAM->SetNextFreePosition(0);
        return mSRAM.get();
    }

    sInputConfigurationSettings mInputs;
    sMixerConfigurationSettings mConfiguration;

private:
    cTempSystemRoot mRoot;
    cEngineContext mContext;
    cInstalledEngineContext mInstalled{mContext};
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
};

cSceneRig& Rig()
{
    static cSceneRig rig;
    return rig;
}

void Drain()
{
    if (!DrainMessages(kDrainLimit))
    {
        FuzzSupport::Fail("the message buffer did not drain");
    }
}

bool SameScene(const cPatch& a, const cPatch& b)
{
    return memcmp(a.GetNameField(), b.GetNameField(), cPatch::kNameSize) == 0 &&
           memcmp(a.GetDescriptionField(), b.GetDescriptionField(), cPatch::kDescriptionSize) == 0 &&
           a.GetCrossfade() == b.GetCrossfade() && a.GetLength() == b.GetLength() &&
           memcmp(a.GetData(), b.GetData(), a.GetLength()) == 0;
}

void SceneFile(const QByteArray& image)
{
    auto patch = std::make_unique<cPatch>();
    const bool read = patch->Deserialize(image);
    // The scene table reads the header alone, from the file's first bytes.
    auto header = std::make_unique<cPatch>();
    const bool headerRead = header->DeserializeHeader(image.left(static_cast<int>(cPatch::kHeaderSizeVersion2)));
    if (headerRead != read ||
        (read && (memcmp(header->GetNameField(), patch->GetNameField(), cPatch::kNameSize) != 0 ||
                  memcmp(header->GetDescriptionField(), patch->GetDescriptionField(), cPatch::kDescriptionSize) != 0 ||
                  header->GetCrossfade() != patch->GetCrossfade() || header->GetLength() != patch->GetLength())))
    {
        FuzzSupport::Fail("a scene's header read alone differs from the header of the scene read whole");
    }
    if (!read)
    {
        return;
    }
    if (patch->GetLength() > cPatch::kDataSize)
    {
        FuzzSupport::Fail("a scene longer than its data area was read");
    }
    sPatchEntry entry;
    for (ULONG position = 0; patch->ReadEntry(position, entry); position = entry.mNext)
    {
        const UBYTE* data = patch->GetData();
        if (entry.mNext <= position || entry.mNext > patch->GetLength() || entry.mStatus < data ||
            entry.mStatus + entry.mStatusLength > data + patch->GetLength())
        {
            FuzzSupport::Fail("a scene entry lies outside the scene data");
        }
    }
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!patch->Serialize(&written))
    {
        FuzzSupport::Fail("a scene read could not be written");
    }
    auto again = std::make_unique<cPatch>();
    if (!again->Deserialize(written.data()) || !SameScene(*patch, *again))
    {
        FuzzSupport::Fail("a scene changed when written and read again");
    }
}

void SceneTransfer(cFuzzInput& input)
{
    auto received = std::make_unique<cPatch>();
    cKivNetMessage message;
    FuzzSupport::SetMessageData(message, input.Counted());
    if (!received->ExtractHeader(&message))
    {
        return;
    }
    ULONG position = 0;
    while (!input.AtEnd())
    {
        FuzzSupport::SetMessageData(message, input.Counted());
        received->AppendData(&message, position);
        if (position > received->GetLength())
        {
            FuzzSupport::Fail("a transfer passed its announced length");
        }
    }
    ULONG sent = 0;
    ULONG total = 0;
    while (received->GetDataChunk(&message, sent))
    {
        if (message.GetLength() > cPatch::kChunkSize ||
            memcmp(message.GetDataPointer(0), received->GetData() + total, message.GetLength()) != 0)
        {
            FuzzSupport::Fail("a chunk sent is not the data received");
        }
        total += message.GetLength();
    }
    if (total != received->GetLength())
    {
        FuzzSupport::Fail("the chunks sent do not add up to the length");
    }
}

QByteArray StatusOf(cSceneSafeManager& manager)
{
    cKivNetMessage status;
    manager.WriteStatus(status);
    return QByteArray(reinterpret_cast<const char*>(status.GetDataPointer(0)), status.GetLength());
}

void SetStatus(cSceneSafeManager& manager, const QByteArray& bytes)
{
    cKivNetMessage message;
    FuzzSupport::SetMessageData(message, bytes);
    message.mConnectionId = 0;
    message.mDestination = manager.GetHandle();
    message.mSource = manager.GetHandle();
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    GetRegistryRouter()->AddMessageToMessageBuffer(&message);
    Drain();
}

void SafeStatus(cFuzzInput& input)
{
    cSceneRig& rig = Rig();
    const QByteArray configuration = input.Bytes(sMixerConfigurationSettings::kMessageSize);
    rig.mConfiguration = sMixerConfigurationSettings();
    memcpy(&rig.mConfiguration, configuration.constData(), static_cast<size_t>(configuration.size()));
    const QByteArray links = input.Bytes(3);
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        rig.mInputs.mStereoLinked[pair] = pair / 8 < links.size() && (links[pair / 8] >> (pair % 8) & 1) != 0;
    }
    const QByteArray status = input.Bytes(0xFFFF);

    cBatteryBackedSRAMManager* sram = rig.FreshSRAM();
    cSceneSafeManager safes(ObjectName(OBJECT_SCENE_SAFE_MANAGER), sram, true, false, false, &rig.mConfiguration);
    cSceneSafeManager filters(ObjectName(OBJECT_RECALL_FILTER_MANAGER), sram, false, true, false, &rig.mConfiguration);
    // A status of another version or configuration may change once when read (an older version keeps the
    // second channel of a stereo pair apart; version 8 makes it follow the first); what this manager writes
    // then reads back to the same bytes.
    SetStatus(safes, status);
    SetStatus(safes, StatusOf(safes));
    const QByteArray written = StatusOf(safes);
    SetStatus(safes, written);
    if (StatusOf(safes) != written)
    {
        FuzzSupport::Fail("a status changed when read back");
    }

    QBuffer file;
    file.setData(status);
    file.open(QIODevice::ReadOnly);
    filters.ReadFile(&file);
    Drain();
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    if (!filters.WriteFile(&image) || image.data() != StatusOf(filters))
    {
        FuzzSupport::Fail("a filter file image is not the status");
    }
}

void AllocationTable(const QByteArray& contents)
{
    const QString path = GetPatchMapFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
    {
        FuzzSupport::Fail("the table file could not be written");
    }
    file.close();
    cPatchAllocationTable table;
    if (table.Open(path) == cPatchAllocationTable::OPEN_FAILED)
    {
        return;
    }
    for (UWORD scene = cSceneFiles::kFirstScene; scene <= cSceneFiles::kLastScene; ++scene)
    {
        if (table.IsUsed(scene) && !table.HasOwnNames(scene))
        {
            FuzzSupport::Fail("a used table entry names another file than its scene's");
        }
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartRegistryAndRig<&Rig>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    switch (input.Byte() % 4)
    {
    case 0:
        SceneFile(input.Rest());
        break;
    case 1:
        SceneTransfer(input);
        break;
    case 2:
        SafeStatus(input);
        break;
    default:
        AllocationTable(input.Rest());
        break;
    }
}
