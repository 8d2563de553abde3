// The interface's language: the locales offered by the translations and help sets of the system root, the saved
// locale and its fallbacks, the translation compiled by the build installed for the run (a widget made afterwards
// shows its translated text), the restart into the saved locale, and the help archive of the locale extracted
// into the current help set.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Keyboards/QuickNameWidget.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"
#include "HelpTestSupport.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace
{
class InterfaceLanguage : public cComponentsTest
{
protected:
    void TearDown() override
    {
        for (const auto& language : mLanguages)
        {
            if (language->GetTranslator())
            {
                QCoreApplication::removeTranslator(language->GetTranslator());
                delete language->GetTranslator();
            }
        }
        mLanguages.clear();
        cComponentsTest::TearDown();
    }
    // The German translation the build compiled, installed in the console's translations folder.
    void InstallGerman(const QString& asLocale = "de_DE")
    {
        QDir().mkpath(GetTranslationsDirectory());
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORU_TRANSLATIONS_DIR "/Oru-Core_de_DE.qm"),
                                QDir(GetTranslationsDirectory()).filePath("Oru-Core_" + asLocale + ".qm")));
    }
    void Save(const QByteArray& bytes) { HelpSet::Write(cInterfaceLanguage::LanguageFilePath(), bytes); }
    QByteArray Saved() const
    {
        QFile file(cInterfaceLanguage::LanguageFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // A run of the interface: the language chosen as the dialog does at its construction.
    cInterfaceLanguage& Start()
    {
        mLanguages.push_back(std::make_unique<cInterfaceLanguage>([this] { ++mRestarts; }));
        mLanguages.back()->LoadLocale();
        return *mLanguages.back();
    }
    static QStringList Names(const QList<QLocale>& locales)
    {
        QStringList names;
        for (const QLocale& locale : locales)
        {
            names << locale.name();
        }
        return names;
    }

    cTempSystemRoot mRoot;
    cEventCapture mEvents;
    std::vector<std::unique_ptr<cInterfaceLanguage>> mLanguages;
    int mRestarts = 0;
};
} // namespace

TEST_F(InterfaceLanguage, WithoutASavedLocaleTheInterfaceStartsInEnglishAndSavesIt)
{
    cInterfaceLanguage& language = Start();
    EXPECT_EQ(language.GetCurrentLocale().name(), "en_GB");
    EXPECT_EQ(Names(language.GetAvailableLocales()), QStringList{"en_GB"});
    EXPECT_EQ(mEvents.Count("Could not load locale from file, defaulting to en_GB"), 1);
    EXPECT_EQ(mEvents.Count("Locale is en_GB"), 1);
    EXPECT_EQ(Saved(), "en_GB");
    EXPECT_EQ(language.GetTranslator(), nullptr);
    EXPECT_FALSE(cInterfaceLanguage::HasLanguageChoices());
}

TEST_F(InterfaceLanguage, AChangeOfLanguageRestartsIntoTheSavedTranslation)
{
    InstallGerman();
    cShownFormRig rig;
    cInterfaceLanguage& first = Start();
    EXPECT_EQ(Names(first.GetAvailableLocales()), (QStringList{"en_GB", "de_DE"}));
    EXPECT_TRUE(cInterfaceLanguage::HasLanguageChoices());
    first.SetLocale(QLocale("de_DE"));
    EXPECT_EQ(mRestarts, 1);
    EXPECT_EQ(Saved(), "de_DE");

    // The next run starts in German: a widget made now shows its German text.
    cInterfaceLanguage& next = Start();
    EXPECT_EQ(next.GetCurrentLocale().name(), "de_DE");
    ASSERT_NE(next.GetTranslator(), nullptr);
    EXPECT_EQ(mEvents.Count("Locale is de_DE"), 1);
    {
        cQuickNameWidget grid(QUICK_NAME_CHANNEL, nullptr);
        EXPECT_EQ(grid.GetStoreButton()->GetLabelText(), "Speichern");
    }
    cQuickNameManager::DestroyInstance();
}

TEST_F(InterfaceLanguage, TheSavedLocaleIsReadUpToANulAndFallsBackWhenNotOffered)
{
    InstallGerman();
    Save(QByteArray("de_DE\0trailing bytes", 20));
    EXPECT_EQ(cInterfaceLanguage::ReadLanguageFile().name(), "de_DE");
    EXPECT_EQ(Start().GetCurrentLocale().name(), "de_DE");

    // A locale whose translation has gone: English, written back, without the default event.
    Save("fr_FR");
    mEvents.Clear();
    EXPECT_EQ(Start().GetCurrentLocale().name(), "en_GB");
    EXPECT_EQ(Saved(), "en_GB");
    EXPECT_EQ(mEvents.Count("Could not load locale from file, defaulting to en_GB"), 0);
}

TEST_F(InterfaceLanguage, TranslationsAndHelpSetsOfferTheirLocales)
{
    InstallGerman();
    InstallGerman("en_GB");            // English itself a second time
    InstallGerman("not_a_locale_zz");  // no locale Qt knows: nothing
    HelpSet::Write(QDir(GetHelpDirectory()).filePath("French/HelpLanguage.dat"), "fr_FR");
    HelpSet::Write(QDir(GetHelpDirectory()).filePath("Current/HelpLanguage.dat"), "it_IT");
    QStringList offered = Names(Start().GetAvailableLocales());
    EXPECT_EQ(offered.count("en_GB"), 2);
    EXPECT_TRUE(offered.contains("de_DE"));
    EXPECT_TRUE(offered.contains("fr_FR")) << "a help set without a translation still offers its locale";
    EXPECT_FALSE(offered.contains("it_IT")) << "the current set is not one to choose";
    EXPECT_EQ(offered.size(), 4);
}

TEST_F(InterfaceLanguage, TheLocalesHelpIsExtractedOrEnglishTakesItsPlace)
{
    InstallGerman();
    ASSERT_TRUE(HelpSet::WriteArchive("de_DE", {{"HelpLanguage.dat", "de_DE"}, {"tags.xml", HelpSet::TagTree()}}));
    ASSERT_TRUE(HelpSet::WriteArchive("en_GB", {{"HelpLanguage.dat", "en_GB"}, {"map.xml", HelpSet::HelpMap()}}));
    Save("de_DE");
    Start();
    EXPECT_EQ(mEvents.Count("Extracted de_DE help archive"), 1);
    EXPECT_EQ(cInterfaceLanguage::ReadHelpLanguageFile().name(), "de_DE");
    EXPECT_TRUE(QFileInfo::exists(QDir(GetCurrentHelpDirectory()).filePath("tags.xml")));

    // The help already is the locale's: nothing extracted.
    mEvents.Clear();
    Start();
    EXPECT_EQ(mEvents.Count("Extracted de_DE help archive"), 0);

    // A damaged archive: the English help, and an error; the next start tries again.
    HelpSet::Write(QDir(GetCurrentHelpDirectory()).filePath("HelpLanguage.dat"), "en_GB");
    HelpSet::Write(QDir(GetHelpDirectory()).filePath("de_DE.tar.gz"), "not an archive");
    cLogCapture log;
    Start();
    EXPECT_EQ(log.Count("Failed to extract de_DE help archive, falling back to en_GB"), 1);
    EXPECT_EQ(cInterfaceLanguage::ReadHelpLanguageFile().name(), "en_GB");
    QFile::remove(QDir(GetHelpDirectory()).filePath("en_GB.tar.gz"));
    Start();
    // Without the English archive either: the shorter error (the count takes in the longer line before).
    EXPECT_EQ(log.Count("Failed to extract de_DE help archive") - log.Count("falling back to en_GB"), 1);
}

TEST_F(InterfaceLanguage, AnEnglishHelpArchiveAloneIsAChoice)
{
    ASSERT_TRUE(HelpSet::WriteArchive("en_GB", {{"HelpLanguage.dat", "en_GB"}}));
    EXPECT_TRUE(cInterfaceLanguage::HasLanguageChoices());
}
