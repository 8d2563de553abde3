/*
 * Chooses the language of the interface and of the help and remembers it in a small file.
 * LoadLocale collects the languages on offer, checks the saved one against them, installs its
 * translation and then has the matching help archive unpacked. SetLocale only saves the choice and
 * calls the restart callback; translation and help follow when LoadLocale next runs. The C locale
 * stands for "no language" throughout, and en_GB is the fallback.
 */
#include "Oru-Core/Components/Help/InterfaceLanguage.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/File.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#include <cstdio>

namespace
{
const QString kEnglish = QStringLiteral("en_GB");
constexpr const char* kTranslationPrefix = "Oru-Core_";

// The event-log texts with a name in them are cut to 63 characters, as the event log takes them.
void Event(const char* format, const QString& name)
{
    char text[64];
    std::snprintf(text, sizeof text, format, name.toLocal8Bit().constData());
    LOG_EVENT("%s", text);
}

void ErrorEvent(const char* format, const QString& name)
{
    char text[64];
    std::snprintf(text, sizeof text, format, name.toLocal8Bit().constData());
    LOG_ERROR("%s", text);
}

// Gives the C locale when the file cannot be opened, which callers test with IsRealLocale.
QLocale ReadLocaleFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return QLocale::c();
    }
    QByteArray bytes = file.readAll();
    // Only the text before a first zero byte is the name; anything after it is ignored.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
    {
        bytes.truncate(nul);
    }
    return QLocale(QString::fromLocal8Bit(bytes));
}

// The locale name of a file: its base name up to the first dot, without the translation prefix.
QString LocaleNameOf(const QFileInfo& file)
{
    // Cutting at the first dot serves both kinds of file: "Oru-Core_de_DE.qm" gives de_DE and
    // "fr_FR.tar.gz" gives fr_FR.
    QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
    if (name.startsWith(QLatin1String(kTranslationPrefix)))
    {
        name.remove(0, static_cast<int>(qstrlen(kTranslationPrefix)));
    }
    return name;
}

// Whether a translation file loads into a translator that holds something, and its name gives a real locale.
bool IsUsableTranslation(const QFileInfo& file)
{
    // A trial object that is never installed and goes away with the function.
    QTranslator trial;
    return trial.load(file.fileName(), file.absolutePath()) && !trial.isEmpty() &&
           cInterfaceLanguage::IsRealLocale(QLocale(LocaleNameOf(file)));
}

QFileInfoList TranslationFiles()
{
    return QDir(GetTranslationsDirectory()).entryInfoList({QStringLiteral("*.qm")}, QDir::Files, QDir::NoSort);
}
} // namespace

// The restart function may be empty. Until LoadLocale has run, the current locale is en_GB.
cInterfaceLanguage::cInterfaceLanguage(std::function<void()> restart)
    : mRestart(std::move(restart))
    , mCurrentLocale(kEnglish)
{
}

cInterfaceLanguage::~cInterfaceLanguage() = default;

// QLocale falls back to C for a name it does not know, so this also rejects files with unusable
// names.
bool cInterfaceLanguage::IsRealLocale(const QLocale& locale)
{
    return locale.language() != QLocale::C;
}

QString cInterfaceLanguage::LanguageFilePath()
{
    return QDir(GetDataDirectory()).filePath(QStringLiteral("Language.dat"));
}

QString cInterfaceLanguage::TranslationFileName(const QString& localeName)
{
    return QStringLiteral("%1%2.qm").arg(QLatin1String(kTranslationPrefix), localeName);
}

QLocale cInterfaceLanguage::ReadLanguageFile()
{
    return ReadLocaleFile(LanguageFilePath());
}

QLocale cInterfaceLanguage::ReadHelpLanguageFile()
{
    return ReadLocaleFile(QDir(GetCurrentHelpDirectory()).filePath(QStringLiteral("HelpLanguage.dat")));
}

void cInterfaceLanguage::WriteLanguageFile(const QLocale& locale)
{
    const QString path = LanguageFilePath();
    cFile::EnsureDirectoryExists(path);
    QFile file(path);
    // ReadWrite does not empty the file, so the old name is overwritten from the start and the
    // rest cut off by resize. Writing "de_DE" over "fil_PH" would otherwise leave "de_DEH".
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
    {
        LOG_ERROR("Couldn't open language file: %s", qPrintable(file.errorString()));
        return;
    }
    file.seek(0);
    const QByteArray name = locale.name().toLocal8Bit();
    file.write(name);
    file.resize(name.size());
    file.close();
}

// Stops at the first hit. Translations are loaded to test them, while help archives are judged by
// name alone and not opened.
bool cInterfaceLanguage::HasLanguageChoices()
{
    for (const QFileInfo& file : TranslationFiles())
    {
        if (IsUsableTranslation(file))
        {
            return true;
        }
    }
    const QFileInfoList archives =
        QDir(GetHelpDirectory()).entryInfoList({QStringLiteral("*.tar.gz")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo& archive : archives)
    {
        if (IsRealLocale(QLocale(LocaleNameOf(archive))))
        {
            return true;
        }
    }
    return false;
}

// Needs an existing application object, which becomes the translator's parent. The order matters:
// the list must be complete before the saved locale is checked against it, and the locale settled
// before translation and help are loaded.
void cInterfaceLanguage::LoadLocale()
{
    const QLocale english(kEnglish);
    // English comes first and is offered even when no files are found.
    mAvailableLocales = {english};
    for (const QFileInfo& file : TranslationFiles())
    {
        if (IsUsableTranslation(file))
        {
            mAvailableLocales.append(QLocale(LocaleNameOf(file)));
        }
    }
    const QDir help(GetHelpDirectory());
    for (const QFileInfo& folder : help.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
    {
        // This folder is passed over, so that only the other help folders add languages.
        if (folder.fileName() == QLatin1String("Current"))
        {
            continue;
        }
        const QString languageFile = QDir(folder.absoluteFilePath()).filePath(QStringLiteral("HelpLanguage.dat"));
        if (!QFileInfo::exists(languageFile))
        {
            continue;
        }
        const QLocale locale = ReadLocaleFile(languageFile);
        // A language that already came from a translation file is not listed twice.
        if (IsRealLocale(locale) && !mAvailableLocales.contains(locale))
        {
            mAvailableLocales.append(locale);
        }
    }

    QLocale saved = ReadLanguageFile();
    // A missing or unreadable choice and one no longer on offer both end in en_GB, which is
    // written back so that the next start finds a valid file.
    if (!IsRealLocale(saved))
    {
        LOG_EVENT("Could not load locale from file, defaulting to en_GB");
        saved = english;
        WriteLanguageFile(saved);
    }
    else if (!mAvailableLocales.contains(saved))
    {
        saved = english;
        WriteLanguageFile(saved);
    }
    mCurrentLocale = saved;
    Event("Locale is %s", mCurrentLocale.name());

    // No translation is loaded for en_GB; the texts in the program are used as they are.
    if (mCurrentLocale != english)
    {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(TranslationFileName(mCurrentLocale.name()), GetTranslationsDirectory()) &&
            !translator->isEmpty())
        {
            // An installed translator must stay alive while it is in use, which its parent, the
            // application, sees to.
            QCoreApplication::installTranslator(translator);
            mTranslator = translator;
        }
        else
        {
            // The locale stays selected without a translation, as can happen for a language known
            // only from a help folder; its help is still unpacked below.
            ErrorEvent("Could not to load UI translations for %s", mCurrentLocale.name());
            delete translator;
        }
    }
    ExtractHelp();
}

void cInterfaceLanguage::ExtractHelp()
{
    // The unpacked set names its own language, so a start with an unchanged language skips the
    // extraction.
    if (ReadHelpLanguageFile() == mCurrentLocale)
    {
        return;
    }
    const QDir help(GetHelpDirectory());
    const QString current = GetCurrentHelpDirectory();
    const QString name = mCurrentLocale.name();
    if (cArchiveManager::Extract(help.filePath(name + QStringLiteral(".tar.gz")), current))
    {
        Event("Extracted %s help archive", name);
        return;
    }
    // English help is better than none. The locale itself is not changed by this.
    if (cArchiveManager::Extract(help.filePath(kEnglish + QStringLiteral(".tar.gz")), current))
    {
        ErrorEvent("Failed to extract %s help archive, falling back to en_GB", name);
    }
    else
    {
        ErrorEvent("Failed to extract %s help archive", name);
    }
}

void cInterfaceLanguage::SetLocale(const QLocale& locale)
{
    mCurrentLocale = locale;
    // Written before the callback runs, because LoadLocale takes the choice from the file.
    WriteLanguageFile(locale);
    if (mRestart)
    {
        mRestart();
    }
}
