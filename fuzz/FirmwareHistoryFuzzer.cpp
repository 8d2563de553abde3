// Fuzz target: "FirmwareHistory.dat" with any contents, read by the start-up's firmware-version check
// (CheckFirmwareHistory) against the running version, with the three battery-backed memory images and a scene
// in place.
//
// The input is the file's contents (an empty input: no file at all).
//
// Besides the sanitizers, the run checks the outcome against the rule worked out here from the bytes: the text
// is the bytes up to the first zero byte; another version (first five characters differ) removes the images and
// the scene folder and rewrites the file, another revision removes only the scene folder and rewrites the file,
// the same text changes nothing; a rewritten file holds the running version's text and nothing else.

#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/ProductVersion.h"
#include "Oru-Firmware/FirmwareHistory.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>

namespace
{
const char kRunning[] = "V1.63 - Rev. 93018";
static_assert(sizeof kRunning > 5, "the running version names a version and a revision");

void Write(const QString& path, const QByteArray& bytes)
{
    FuzzSupport::WriteFileOrFail(path, bytes, "a file of the run could not be written");
}

// The expected outcome, from the bytes as the file holds them. The file is read as text, which drops every
// carriage return.
eFirmwareVersionChange Expected(QByteArray contents)
{
    contents.replace('\r', QByteArray());
    const int end = contents.indexOf('\0');
    const QByteArray text = end < 0 ? contents : contents.left(end);
    const QByteArray running(kRunning);
    if (text.left(5) != running.left(5))
    {
        return FIRMWARE_VERSION_CHANGED;
    }
    return text == running ? FIRMWARE_VERSION_SAME : FIRMWARE_REVISION_CHANGED;
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    if (std::strcmp(kRunning, kProductVersionText) != 0)
    {
        FuzzSupport::Fail("the target's running version is not the product's");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cTempSystemRoot root;
    cEventCapture events;
    const QByteArray contents = input.Rest();
    const QString history = GetFirmwareHistoryFile();
    if (!contents.isEmpty())
    {
        Write(history, contents);
    }
    const QString images[] = {GetAudioCoreSRAMFile(), GetSurfaceSRAMFile(), GetFXSRAMFile()};
    for (const QString& image : images)
    {
        Write(image, "image");
    }
    const QString scene = GetPatchesDirectory() + QStringLiteral("Scene 1");
    Write(scene, "scene");

    const eFirmwareVersionChange change = CheckFirmwareHistory(kRunning);

    const eFirmwareVersionChange expected = Expected(contents);
    if (change != expected)
    {
        FuzzSupport::Fail("the check's outcome is not the one the stored text calls for");
    }
    for (const QString& image : images)
    {
        if (QFileInfo::exists(image) == (expected == FIRMWARE_VERSION_CHANGED))
        {
            FuzzSupport::Fail("the memory images were removed when they should stay, or stayed");
        }
    }
    if (QFileInfo::exists(scene) != (expected == FIRMWARE_VERSION_SAME))
    {
        FuzzSupport::Fail("the scene folder was removed when it should stay, or stayed");
    }
    const QByteArray stored = FuzzSupport::ReadFile(history);
    if (stored != (expected == FIRMWARE_VERSION_SAME ? contents : QByteArray(kRunning)))
    {
        FuzzSupport::Fail("the history file does not hold what the check should leave");
    }
}
