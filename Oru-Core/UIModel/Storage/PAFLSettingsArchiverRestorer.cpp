/*
 * Mirrors the PAFL settings in mValues and moves them to and from one comma-separated line.
 * Messages over the links update mValues one parameter at a time, and Archive writes what it holds
 * at that moment. Restore fills mValues from the whole line first and then informs each parameter
 * under the registry lock. File order and sending order come from the tables below, not from the
 * parameter numbers.
 */
#include "Oru-Core/UIModel/Storage/PAFLSettingsArchiverRestorer.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QStringList>
#include <QTextStream>

namespace
{
constexpr const char* kName = "PAFL Settings Archiver Restorer";
// Has no value and no file field of its own; Restore sends it the value of parameter 10.
constexpr UWORD kPFLDelayCopy = 11;
constexpr UWORD kDisablePFLOnSelect = 19;

// The fields of the line in file order, by own parameter (the last one, 19, comes after the skipped pair of
// old files and is read apart).
constexpr UWORD kBoolFields[] = {0, 2, 3, 4, 5, 7, 8, 6};
constexpr UWORD kWordFieldsBeforeSkip[] = {1, 9};
// Fields are known by position alone, so this order is part of the file format. The gains stand in
// pairs: 12 and 15 are linked to parameters 0 and 3 of the gains object, 13 and 16 to 1 and 4, 14
// and 17 to 2 and 5.
constexpr UWORD kWordFieldsAfterSkip[] = {10, 12, 15, 13, 16, 14, 17};
// The order in which a restore sends: bools, words, then the PAFL gains in pairs.
constexpr UWORD kSendBools[] = {0, 2, 3, 4, 5, 6, 7, 8};
constexpr UWORD kSendWords[] = {1, 9, 10};
constexpr UWORD kSendGains[] = {12, 15, 13, 16, 14, 17};

bool IsBoolParameter(UWORD parameter)
{
    return parameter == 0 || (parameter >= 2 && parameter <= 8);
}

// Parameters 11 and 18 are in neither group, so messages for them go on to the base class.
bool IsWordParameter(UWORD parameter)
{
    return parameter == 1 || parameter == 9 || parameter == 10 || (parameter >= 12 && parameter <= 17);
}
} // namespace

cPAFLSettingsArchiverRestorer::cPAFLSettingsArchiverRestorer(QObject* parent, const QString& prefix)
    : cLinkedArchiverRestorerBase(parent, kName, kParameters)
{
    QueueLinks(prefix);
}

void cPAFLSettingsArchiverRestorer::QueueLinks(const QString& prefix)
{
    const QString talk = prefix + QStringLiteral("External Talk To PAFL Digital Attenuator");
    const QString dca = prefix + QStringLiteral("DCA Levels and Mutes");
    // Named without the prefix, unlike the other owners.
    const QString banks = QStringLiteral("Bank Switcher Manager");
    const QString gains = prefix + QStringLiteral("Main PAFL Gains");
    LinkOwner(talk, 2, 0);
    LinkOwner(dca, 48, 2);
    LinkOwner(dca, 53, 3);
    LinkOwner(dca, 54, 4);
    LinkOwner(banks, 2, 5);
    LinkOwner(banks, 1, 6);
    LinkOwner(banks, 3, 7);
    LinkOwner(prefix + QStringLiteral("Channel Mapper"), 99, 8);
    LinkOwner(talk, 0, 1);
    LinkOwner(prefix + QStringLiteral("Monitor Mixer"), 4, 9);
    // The number is padded to two digits, giving "PFL 01 Delay"; the link after it names "PFL 02
    // Delay".
    LinkOwner(prefix + QStringLiteral("PFL %1 Delay").arg(1, 2, 10, QLatin1Char('0')), 0, 10);
    AddParameterLink(kName, static_cast<UWORD>(PARAMETER_BASE + kPFLDelayCopy),
                     (prefix + QStringLiteral("PFL %1 Delay").arg(2, 2, 10, QLatin1Char('0'))).toLatin1().constData(),
                     PARAMETER_BASE, false, false, false);
    for (UWORD main = 0; main < 3; ++main)
    {
        LinkOwner(gains, main, static_cast<UWORD>(12 + main));
        LinkOwner(gains, static_cast<UWORD>(3 + main), static_cast<UWORD>(15 + main));
    }
    LinkOwner(prefix + QStringLiteral("Channel Selector"), 4186, kDisablePFLOnSelect);
}

void cPAFLSettingsArchiverRestorer::EntrypointMessage(cKivNetMessage* message)
{
    // For a method below PARAMETER_BASE the subtraction wraps round to a large number, so the
    // method itself is tested as well.
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (message->mMethod >= PARAMETER_BASE && parameter < kParameters)
    {
        // When RequireLength refuses the message, nothing is stored and it falls through to the
        // base class.
        if (IsBoolParameter(parameter) && RequireLength(message, 1))
        {
            mValues[parameter] = message->GetUBYTE(0) != 0 ? 1 : 0;
            return;
        }
        if (IsWordParameter(parameter) && RequireLength(message, 2))
        {
            mValues[parameter] = message->GetUWORD(0);
            return;
        }
        if (parameter == kDisablePFLOnSelect && RequireLength(message, 1))
        {
            mValues[parameter] = UBYTEToBool(message->GetUBYTE(0)) ? 1 : 0;
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

// Writes 8 bools, 2 words, 7 words and the last bool. Restore reads by position, so a change of
// order here needs the same change there and a new version.
void cPAFLSettingsArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "PAFLSettings", "PAFLSettings.dat"), this);
    file.Rewrite(kVersion, [this](QTextStream& stream) {
        for (UWORD parameter : kBoolFields)
        {
            stream << ShowFiles::BoolText(mValues[parameter] != 0) << ',';
        }
        for (UWORD parameter : kWordFieldsBeforeSkip)
        {
            stream << mValues[parameter].load() << ',';
        }
        for (UWORD parameter : kWordFieldsAfterSkip)
        {
            stream << mValues[parameter].load() << ',';
        }
        stream << ShowFiles::BoolText(mValues[kDisablePFLOnSelect] != 0) << ",\n";
    });
}

void cPAFLSettingsArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "PAFLSettings", "PAFLSettings.dat"), this);
    UBYTE version = 0;
    // An unreadable version or a newer file leaves the current settings as they are, and nothing
    // is sent.
    if (!file.ReadVersion(version) || version > kVersion)
    {
        return;
    }
    const QStringList fields = file.Stream().readLine().split(QLatin1Char(','));
    int next = 0;
    // A short line gives what it holds; missing fields read as empty text (false, 0).
    auto field = [&fields, &next]() { return next < fields.size() ? fields[next++] : (++next, QString()); };
    for (UWORD parameter : kBoolFields)
    {
        mValues[parameter] = field() == QLatin1String("true") ? 1 : 0;
    }
    for (UWORD parameter : kWordFieldsBeforeSkip)
    {
        // Text that is not a number gives 0; a number outside the range keeps its low 16 bits, so
        // 65537 becomes 1.
        mValues[parameter] = static_cast<UWORD>(field().toInt() & 0xFFFF);
    }
    // Files up to version 2 hold two more fields here, which are read and dropped. Parameter 10 is
    // thus field 12 in them, counted from 0, and field 10 in version 3.
    if (version <= 2)
    {
        field();
        field();
    }
    for (UWORD parameter : kWordFieldsAfterSkip)
    {
        mValues[parameter] = static_cast<UWORD>(field().toInt() & 0xFFFF);
    }
    // Version 1 lines lack this field, so the setting becomes false without a field being taken.
    mValues[kDisablePFLOnSelect] = version >= 2 && field() == QLatin1String("true") ? 1 : 0;

    cRegistryLocker lock;
    for (UWORD parameter : kSendBools)
    {
        InformOwnUBYTE(static_cast<UWORD>(PARAMETER_BASE + parameter), static_cast<UBYTE>(mValues[parameter].load()));
    }
    for (UWORD parameter : kSendWords)
    {
        InformOwnUWORD(static_cast<UWORD>(PARAMETER_BASE + parameter), mValues[parameter].load());
    }
    // Both PFL delays are restored from the one stored value.
    InformOwnUWORD(static_cast<UWORD>(PARAMETER_BASE + kPFLDelayCopy), mValues[10].load());
    for (UWORD parameter : kSendGains)
    {
        InformOwnUWORD(static_cast<UWORD>(PARAMETER_BASE + parameter), mValues[parameter].load());
    }
    InformOwnUBYTE(static_cast<UWORD>(PARAMETER_BASE + kDisablePFLOnSelect),
                   static_cast<UBYTE>(mValues[kDisablePFLOnSelect].load()));
}
