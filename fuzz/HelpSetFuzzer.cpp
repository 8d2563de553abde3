// Fuzz target: the help set's two files as a help archive brings them, "tags.xml" (the tag tree) and "map.xml"
// (the help map), read by the help viewer's queries for a help path; and the interface language's files as the
// touch screen starts: the saved "Language.dat", a translation file "Oru-Core_<locale>.qm" of the translations
// folder and the "HelpLanguage.dat" of a help set folder and of the current help, read as the interface offers its
// languages and loads the saved one.
//
// Input: a byte choosing the form (modulo 5), then for forms 2 and 4 two length-counted file images, for forms 0
// and 1 one file image (form 0 the tag tree with a fixed help map, form 1 the help map with a fixed tag tree) as a
// length-counted run, then up to four length-counted tags of the help path; for form 3 length-counted runs: the
// language file, the translation's locale name and its file, the help set folder's name and its language file,
// the current help's language file (a name that is not a locale's, or none, is "de_DE"). Form 4 has the help set's
// version file (length-counted) between its two file images and the path, and shows the path on a help viewer,
// which loads the page the help map gives from the help set.
//
// Checks besides the sanitizers: the path resolves to a page and an anchor without a number sign, and a page that
// the fixed help map gives is one of its pages; a page the viewer loads lies in the help set; the interface runs in
// one of the locales it offers, English first among them, and the language file names it.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

namespace
{
const QByteArray kTags = "<TarvoHelpTree><node tag=\"Default\" target=\"Welcome\"/>"
                         "<node tag=\"Setup\" target=\"SetupPage\"><node tag=\"Network\" target=\"#ip\"/></node>"
                         "</TarvoHelpTree>";
const QByteArray kMap = "<map><mapID target=\"Welcome\" url=\"welcome.html\"/>"
                        "<mapID target=\"SetupPage\" url=\"setup.html\"/></map>";

// A file name part from the input, as locale names go (letters, digits, '_', '-', '@' and '.', at most 32); any
// other, or none, is the fallback.
QString NamePart(const QByteArray& bytes)
{
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_@.-]{1,32}$"));
    const QString name = QString::fromLatin1(bytes);
    return kName.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..")
               ? name
               : QStringLiteral("de_DE");
}

void FuzzLanguageFiles(cFuzzInput& input)
{
    QDir(GetTranslationsDirectory()).removeRecursively();
    QDir(GetHelpDirectory()).removeRecursively();
    const QString languageFile = cInterfaceLanguage::LanguageFilePath();
    FuzzSupport::WriteFileOrFail(languageFile, input.Counted(), "the language file was not written");
    const QString locale = NamePart(input.Counted());
    const QString translation =
        QDir(GetTranslationsDirectory()).filePath(cInterfaceLanguage::TranslationFileName(locale));
    FuzzSupport::WriteFileOrFail(translation, input.Counted(), "the translation file was not written");
    const QString folder = QDir(GetHelpDirectory()).filePath(NamePart(input.Counted()));
    FuzzSupport::WriteFileOrFail(QDir(folder).filePath(QStringLiteral("HelpLanguage.dat")), input.Counted(),
                                 "the help set's language file was not written");
    FuzzSupport::WriteFileOrFail(QDir(GetCurrentHelpDirectory()).filePath(QStringLiteral("HelpLanguage.dat")),
                                 input.Counted(), "the current help's language file was not written");
    cInterfaceLanguage::HasLanguageChoices();
    {
        cInterfaceLanguage language;
        language.LoadLocale();
        const QList<QLocale>& offered = language.GetAvailableLocales();
        if (offered.isEmpty() || offered.front() != QLocale(QStringLiteral("en_GB")) ||
            !offered.contains(language.GetCurrentLocale()) ||
            cInterfaceLanguage::ReadLanguageFile() != language.GetCurrentLocale())
        {
            FuzzSupport::Fail("the interface runs in a locale it does not offer, or not the saved one");
        }
    }
    // A loaded translation stays installed in the application for the program's run: each run takes its own away.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}
// The tag tree and help map of the input, the help set's version file, and a path shown on the process's one help
// viewer; the help map's pages are files of the help set.
void ShowOnViewer(cFuzzInput& input)
{
    static cHelpViewer* viewer = new cHelpViewer;
    QDir(GetCurrentHelpDirectory()).removeRecursively();
    const QDir current(GetCurrentHelpDirectory());
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("tags.xml")), input.Counted(),
                                 "the tag tree was not written");
    FuzzSupport::WriteFileOrFail(QDir(GetHelpDirectory()).filePath(QStringLiteral("Version.txt")), input.Counted(),
                                 "the help set's version file was not written");
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("map.xml")), input.Counted(),
                                 "the help map was not written");
    const QByteArray page = "<html><body><a name=\"ip\">Help</a></body></html>";
    for (const char* name : {"welcome.html", "setup.html", "pages/network.html"})
    {
        FuzzSupport::WriteFileOrFail(current.filePath(QLatin1String(name)), page, "a help page was not written");
    }
    cHelpViewer::GetHelpVersion();
    QStringList path;
    for (int i = 0; i < 4 && !input.AtEnd(); ++i)
    {
        path << QString::fromUtf8(input.Counted());
    }
    viewer->ShowHelpPath(path);
    const QString loaded = viewer->GetLoadedPage();
    const QString folder = QDir::cleanPath(GetCurrentHelpDirectory());
    if (!loaded.isEmpty() && !QDir::cleanPath(folder + QLatin1Char('/') + loaded).startsWith(folder + QLatin1Char('/')))
    {
        FuzzSupport::Fail("the viewer loaded a page outside the help set");
    }
    QCoreApplication::processEvents();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const int form = input.Byte() % 5;
    if (form == 3)
    {
        FuzzLanguageFiles(input);
        return;
    }
    if (form == 4)
    {
        ShowOnViewer(input);
        return;
    }
    QByteArray tags = kTags;
    QByteArray map = kMap;
    if (form == 0 || form == 2)
    {
        tags = input.Counted();
    }
    if (form == 1 || form == 2)
    {
        map = input.Counted();
    }
    const QDir current(GetCurrentHelpDirectory());
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("tags.xml")), tags, "the tag tree was not written");
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("map.xml")), map, "the help map was not written");
    QStringList path;
    for (int i = 0; i < 4 && !input.AtEnd(); ++i)
    {
        path << QString::fromUtf8(input.Counted());
    }
    QString page;
    QString anchor;
    cHelpViewer::ResolveHelpPath(path, &page, &anchor);
    if (anchor.contains(QLatin1Char('#')))
    {
        FuzzSupport::Fail("an anchor holds a number sign");
    }
    if (form == 0 && !page.isEmpty() && page != QLatin1String("welcome.html") && page != QLatin1String("setup.html"))
    {
        FuzzSupport::Fail("a page the help map does not give");
    }
}
