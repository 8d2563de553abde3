// The language page on the whole console: the offered locales with their names, the question every choice asks,
// and Yes storing the locale and restarting the program while No puts the list back.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/TouchScreen/Forms/LanguageSetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <QDir>
#include <QFile>

namespace
{
// Checks the language page against a real language object whose restart is replaced by a counter.
// Help folders written into the sandbox decide which locales are offered, so they are on disk
// before the language object loads and the page is built. A choice in the list raises the
// confirmation popup, and its answer shows in the list's index, the restart count and the stored
// locale file. The naming rule is tested without a console, and the permission test changes a user
// profile and logs it in.
void WriteHelpSet(const QString& folder, const char* locale)
{
    const QString path = GetHelpDirectory() + folder;
    QDir().mkpath(path);
    QFile file(path + "/HelpLanguage.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(locale);
}

// A file that is absent or cannot be opened reads as an empty string, so a comparison with a
// locale's name fails as an ordinary expectation.
QString LanguageFile()
{
    QFile file(cInterfaceLanguage::LanguageFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

class LanguageSetupFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        // Help sets for French of France and of Canada offer those two beside English.
        WriteHelpSet("fr", "fr_FR");
        WriteHelpSet("ca", "fr_CA");
        // The callback only counts, so the test process lives on after Yes and can check that
        // exactly one restart was asked for.
        mLanguage = std::make_unique<cInterfaceLanguage>([this] { ++mRestarts; });
        mLanguage->LoadLocale();
        mWindow->mLanguage = mLanguage.get();
        mForm = new cLanguageSetupForm(Managers());
        ShowForm(mForm);
    }
    void TearDown() override
    {
        // The window only borrows the language object. Its pointer is cleared first, and the
        // object itself is released after the base teardown, so whatever the base takes down can
        // still use it.
        mWindow->mLanguage = nullptr;
        cConsoleScreenFixture::TearDown();
        mLanguage.reset();
    }

    std::unique_ptr<cInterfaceLanguage> mLanguage;
    int mRestarts = 0;
    cLanguageSetupForm* mForm = nullptr;
};
} // namespace

TEST(LanguageNamesTest, OwnNamesForThreeAndTheCountryForALanguageOfferedTwice)
{
    // The second argument lists the offered languages. French stands in this list twice, so fr_FR
    // needs its country; in the list below it stands once, and the same locale is plain "French".
    const QList<QLocale::Language> french = {QLocale::English, QLocale::French, QLocale::French};
    const QList<QLocale::Language> one = {QLocale::English, QLocale::French};
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("fr_FR"), french), "French (France)");
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("fr_CA"), french), "French (Canada)");
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("fr_FR"), one), "French");
    // Spanish, Chinese and Korean get their own names although the list passed in does not contain
    // them.
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("es_ES"), one), QString::fromUtf8("Español"));
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("zh_CN"), one), QString::fromUtf8("中文"));
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("ko_KR"), one), QString::fromUtf8("한국어"));
    EXPECT_EQ(cLanguageSetupForm::GetLocaleDisplayName(QLocale("en_GB"), one), "English");
}

TEST_F(LanguageSetupFormTest, EveryChoiceAsksYesRestartsInTheNewLanguageAndNoPutsTheListBack)
{
    cListSelectionWidget* list = mForm->GetLanguageList();
    // English and the two help sets written in SetUp make three.
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetSelectedItemText(), "English") << "the interface runs in English";
    EXPECT_FALSE(mForm->GetConfirmationPopup()->IsDisplayed()) << "building asks nothing";

    // Setting the index from code raises the question too, without a touch on the list.
    list->SetCurrentIndex(2);
    EXPECT_TRUE(mForm->GetConfirmationPopup()->IsDisplayed());
    // Answer 1 is No and answer 0, used further down, is Yes. After No the list goes from index 2
    // back to 0, the running language.
    Touches::Answer(mForm->GetConfirmationPopup(), 1);
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(mRestarts, 0);
    EXPECT_FALSE(mForm->GetConfirmationPopup()->IsDisplayed()) << "No asks nothing again";

    list->SetCurrentIndex(1);
    Touches::Answer(mForm->GetConfirmationPopup(), 0);
    EXPECT_EQ(mRestarts, 1);
    // List rows and available locales share one order, so row 1 is compared with locale 1 without
    // assuming which French it is. The file must hold the bare locale name, as its whole content
    // is compared.
    EXPECT_EQ(LanguageFile(), mLanguage->GetAvailableLocales()[1].name());
    EXPECT_EQ(mLanguage->GetCurrentLocale(), mLanguage->GetAvailableLocales()[1]);
}

TEST_F(LanguageSetupFormTest, AUserWithoutTheLanguagePermissionFindsThePageCovered)
{
    EXPECT_FALSE(mForm->GetBlocker()->IsBlockingActive()) << "nobody logged in has every permission";
    cUIUserProfileManager* profiles = mHolder->GetUserProfileManager();
    // This is a local copy: the changes count only once SetUserProfile writes them back, which has
    // to happen before the login.
    cUserProfile profile = profiles->GetUserProfile(4);
    profile.SetActive(true);
    profile.SetPermission(false, static_cast<eUserPermissions>(38));
    profiles->SetUserProfile(4, profile);
    ASSERT_TRUE(profiles->LoginUser(4, profile.GetPasswordCheckValue(), nullptr));
    Settle(4);
    EXPECT_TRUE(mForm->GetBlocker()->IsBlockingActive());
}
