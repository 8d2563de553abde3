/*
 * Keeps copies of talkback and preamp option settings that belong to other objects, and saves them
 * to and restores them from a show folder. Each copy is linked to a parameter of its owner: the
 * constructors set up the links, and EntrypointMessage takes in the values that arrive. Archive
 * writes the copies one per line behind a version number, and Restore reads them in the same order
 * and announces them through the object's own parameters. The talkback assignment flags are the
 * exception: they are read from and written to the unit's discovery object directly. The members
 * can be read while messages arrive, so the order of lines, parameters and array entries has to
 * stay in step.
 */
#include "Oru-Core/UIModel/Storage/LinkedArchiverRestorers.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QFile>
#include <QTextStream>

namespace
{
constexpr const char* kTalkbackName = "Talkback Archiver Restorer";
constexpr const char* kPreAmpOptionName = "PreAmp Option Archiver Restorer";
constexpr const char* kPreAmpOptionManager = "PreAmp Option Manager";
constexpr int kAssignmentFlags = cStageBoxDiscoveryObjectBase::kNumberOfAssignmentFlags;

// Turns a parameter's index, counted from 0, into its method number.
UWORD Parameter(int n)
{
    return static_cast<UWORD>(PARAMETER_BASE + n);
}

// May give null, so the callers test the result before using it.
cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}
} // namespace

cLinkedArchiverRestorerBase::cLinkedArchiverRestorerBase(QObject* parent, const char* name, UWORD parameters)
    : cArchiverRestorerBase(parent), cNetObject(name, parameters)
{
}

cLinkedArchiverRestorerBase::~cLinkedArchiverRestorerBase()
{
    Unregister();
}

// Links a parameter of the owner, named by its registry name, to one of this object's own. Both
// numbers are indexes from 0.
void cLinkedArchiverRestorerBase::LinkOwner(const QString& owner, UWORD ownerParameter, UWORD parameter)
{
    // The temporary Latin-1 copy lives until the call returns, so its pointer is valid only within
    // this statement.
    AddParameterLink(owner.toLatin1().constData(), Parameter(ownerParameter), GetName(), Parameter(parameter), true,
                     false, true);
}

cTalkbackArchiverRestorer::cTalkbackArchiverRestorer(QObject* parent, const QString& prefix)
    : cLinkedArchiverRestorerBase(parent, kTalkbackName, 3)
{
    const QString owners[] = {prefix + QStringLiteral("Talkback Settings"), prefix + QStringLiteral("Monitor Mixer"),
                              prefix + QStringLiteral("Talkback Digital Attenuator")};
    // Goes with the owners by position: parameter 5 of the monitor mixer feeds this object's
    // parameter 1, the dim setting. The two others feed latching (0) and gain (2) from parameter 0
    // of their owners.
    const UWORD ownerParameters[] = {0, 5, 0};
    for (UWORD i = 0; i < 3; ++i)
    {
        LinkOwner(owners[i], ownerParameters[i], i);
    }
}

// Takes in the linked values: one byte each for latching and dim, two for the gain. A message that
// is too short changes nothing and is not passed on.
void cTalkbackArchiverRestorer::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case PARAMETER_BASE + 0:
    case PARAMETER_BASE + 1:
        if (RequireLength(message, 1))
        {
            (message->mMethod == PARAMETER_BASE ? mLatching : mDimPAFL) = UBYTEToBool(message->GetUBYTE(0));
            InformListeners(message);
        }
        return;
    case PARAMETER_BASE + 2:
        if (RequireLength(message, 2))
        {
            mGain = message->GetUWORD(0);
            InformListeners(message);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cTalkbackArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "Talkback", "Talkback.dat"), this);
    file.Rewrite(kVersion, [this](QTextStream& stream) {
        cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
        for (int n = 0; n < kAssignmentFlags; ++n)
        {
            // Without a discovery object every flag is written as off, not left out, because
            // Restore finds the later values by counting lines.
            stream << ShowFiles::BoolText(discovery && discovery->GetTalkbackFlag(n)) << '\n';
        }
        stream << ShowFiles::BoolText(mLatching) << '\n'
               << ShowFiles::BoolText(mDimPAFL) << '\n'
               << mGain.load() << '\n';
    });
}

// Reads the lines in the order Archive wrote them. A file newer than kVersion is refused before
// any setting is touched.
void cTalkbackArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "Talkback", "Talkback.dat"), this);
    UBYTE version = 0;
    if (!file.ReadVersion(version) || version > kVersion)
    {
        LOG_ERROR("Invalid Talkback Version");
        return;
    }
    QTextStream& stream = file.Stream();
    cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    cRegistryLocker lock;
    for (int n = 0; n < kAssignmentFlags; ++n)
    {
        // Read even when there is no discovery object to take it; otherwise the latching setting
        // would be read from a flag's line.
        const bool on = ShowFiles::ReadBoolLine(stream);
        if (discovery)
        {
            discovery->SetTalkbackFlag(n, on);
        }
    }
    // Files before version 2 end after the flags, so the three later settings get fixed values.
    if (version < 2)
    {
        mLatching = true;
        mDimPAFL = false;
        mGain = kUnityGain;
    }
    else
    {
        mLatching = ShowFiles::ReadBoolLine(stream);
        mDimPAFL = ShowFiles::ReadBoolLine(stream);
        mGain = ShowFiles::ReadWordLine(stream);
    }
    // Announced only after all three are set, so a listener that reacts to the first finds the
    // others restored too.
    InformOwnUBYTE(Parameter(0), BoolToUBYTE(mLatching));
    InformOwnUBYTE(Parameter(1), BoolToUBYTE(mDimPAFL));
    InformOwnUWORD(Parameter(2), mGain);
}

// Links option n of the manager to parameter n here, one for each input, so index, parameter and
// line in the file are the same number.
cPreAmpOptionArchiverRestorer::cPreAmpOptionArchiverRestorer(QObject* parent, const QString& prefix)
    : cLinkedArchiverRestorerBase(parent, kPreAmpOptionName, kInputs)
{
    const QString owner = prefix + QLatin1String(kPreAmpOptionManager);
    for (UWORD n = 0; n < kInputs; ++n)
    {
        LinkOwner(owner, n, n);
    }
}

void cPreAmpOptionArchiverRestorer::EntrypointMessage(cKivNetMessage* message)
{
    // Negative for methods below the parameter range, hence the test on both sides; anything
    // outside goes to the base class.
    const int input = message->mMethod - PARAMETER_BASE;
    if (input >= 0 && input < kInputs)
    {
        if (RequireLength(message, 1))
        {
            mOptions[input] = UBYTEToBool(message->GetUBYTE(0));
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cPreAmpOptionArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "PreAmpOption", "PreAmpOption.dat"), this);
    file.Rewrite(1, [this](QTextStream& stream) {
        for (const std::atomic<bool>& option : mOptions)
        {
            stream << ShowFiles::BoolText(option) << '\n';
        }
    });
}

// Restores one option per input and announces each as it is set. A missing file leaves the present
// options as they are.
void cPreAmpOptionArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    const QString path = ShowFiles::MemberFilePath(ShowArchiveFolder, "PreAmpOption", "PreAmpOption.dat");
    if (!QFile::exists(path))
    {
        // Shows up to this version were saved without the file, so its absence is an error only in
        // later ones.
        if (ShowVersion > kLastShowVersionWithoutFile)
        {
            LOG_ERROR("Could not find Preamp Options File");
        }
        return;
    }
    cHeldFile file(path, this);
    UBYTE version = 0;
    // Archive writes version 1; a file marked 2 or higher is refused before any option changes.
    if (!file.ReadVersion(version) || version >= 2)
    {
        LOG_ERROR("Invalid PreAmpOption Version");
        return;
    }
    cRegistryLocker lock;
    for (int n = 0; n < kInputs; ++n)
    {
        mOptions[n] = ShowFiles::ReadBoolLine(file.Stream());
        InformOwnUBYTE(Parameter(n), BoolToUBYTE(mOptions[n]));
    }
}
