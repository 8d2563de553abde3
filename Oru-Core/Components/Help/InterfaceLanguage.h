#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

class QTranslator;

// The locale the touch-screen interface runs in, chosen once per run: the locales offered (English of Great Britain
// first, then every translation file "Oru-Core_<locale>.qm" of the translations folder that loads, then every help
// set of the help folder that names its locale), the saved one from the data folder's "Language.dat" (English when
// none or one no longer offered), its Qt translation installed in the application, and its help archive
// extracted into the help folder's "Current" through the archive manager's checked extraction (English help when
// it fails). A change of locale writes the file and restarts the program. The top-level dialog owns one. GUI
// thread.
class cInterfaceLanguage
{
public:
    // restart: what a change of locale runs once the file is written.
    explicit cInterfaceLanguage(std::function<void()> restart = {});
    ~cInterfaceLanguage();

    cInterfaceLanguage(const cInterfaceLanguage&) = delete;
    cInterfaceLanguage& operator=(const cInterfaceLanguage&) = delete;

    void LoadLocale();
    const QList<QLocale>& GetAvailableLocales() const { return mAvailableLocales; }
    const QLocale& GetCurrentLocale() const { return mCurrentLocale; }
    // Null while the interface runs in English or no translation loaded; it stays installed for the run.
    QTranslator* GetTranslator() const { return mTranslator; }
    void SetLocale(const QLocale& locale);

    static bool HasLanguageChoices();
    // The locale of the language file and of the current help set's "HelpLanguage.dat" (the C locale when
    // missing or unknown).
    static QLocale ReadLanguageFile();
    static QLocale ReadHelpLanguageFile();
    static void WriteLanguageFile(const QLocale& locale);
    // Whether a locale stands for a language (the C locale does not).
    static bool IsRealLocale(const QLocale& locale);
    static QString LanguageFilePath();
    static QString TranslationFileName(const QString& localeName);

private:
    void ExtractHelp();

    std::function<void()> mRestart;
    QLocale mCurrentLocale;
    QList<QLocale> mAvailableLocales;
    QTranslator* mTranslator = nullptr;
};
