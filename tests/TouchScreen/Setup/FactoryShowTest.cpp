// A fresh sandbox with the build's factory content (kit/FactoryContent.h): at the console's first start its show
// manager stores the console's settings, its defaults, as the stand-in factory show beside the installed
// "Version.txt"; the show manager page lists it among the console's shows and recalls it by touches.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Platform/SystemRoot.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/FactoryContent.h"
#include "kit/Touches.h"

#include <QFile>
#include <QFileInfo>

namespace
{
// Creates the factory show and recalls it in a single run on one console. The test installs the
// factory content, starts the console and waits until the manager lists the show, then works the
// show manager page by touches. Outcomes are read from the manager, the sandbox's files and the
// recorded events, so each wait has to come before the checks that rely on it.
class FactoryShowTest : public cConsoleScreenFixture
{
protected:
    static QString Name() { return QLatin1String(cShowManager::kStandInFactoryShowName); }
    cShowManager* Shows() const { return mHolder->GetShowManager(); }
};
} // namespace

TEST_F(FactoryShowTest, AFreshSandboxStoresTheConsolesDefaultsAsItsFactoryShowWhichThePageRecalls)
{
    // Has to come before StartConsole, because the show is stored during the console's first
    // start. The next check shows that the installed content brings no such archive, so the one
    // found later was written by the console.
    ASSERT_TRUE(FactoryContent::Install(cSystemRoot::Root()));
    ASSERT_FALSE(QFileInfo::exists(GetFactoryShowsDirectory() + Name() + ".tar.bz2"));
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(SettleUntil([this] { return Shows()->GetShow(SHOW_LOCATION_FACTORY, Name()) != nullptr; }, 30000));
    EXPECT_TRUE(QFileInfo(GetFactoryShowsDirectory() + Name() + ".tar.bz2").isFile());
    QFile version(GetFactoryShowsDirectory() + "Version.txt");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_TRUE(version.readAll().startsWith("Stand-in"));
    EXPECT_EQ(mEvents->Count("Storing the console's settings as the stand-in factory show \"" + Name().toStdString() + "\""),
              1);
    // With the file work finished, the false below means that the show is already stored, not that
    // the manager is busy.
    ASSERT_TRUE(SettleUntil([this] { return !Shows()->IsBusyWithFiles(); }));
    EXPECT_FALSE(Shows()->StoreStandInFactoryShow()) << "stored once";

    auto* form = new cShowManagerForm(mHolder);
    ShowForm(form);
    // The list equals exactly one name, so row 0 tapped next can only be the factory show.
    EXPECT_EQ(Touches::RowTexts(form->GetList(cShowManagerForm::LIST_SBC)), std::vector<std::string>{Name().toStdString()});
    Touches::TapRow(form->GetList(cShowManagerForm::LIST_SBC), 0);
    Settle(2);
    cSwitchWidget* recall = form->GetButton(cShowManagerForm::LIST_SBC, "RecallButton");
    ASSERT_TRUE(recall->isEnabled());
    EXPECT_FALSE(form->GetButton(cShowManagerForm::LIST_SBC, "DeleteButton")->isEnabled()) << "a factory show";
    Touches::Tap(recall);
    ASSERT_TRUE(form->GetPopup(cShowManagerForm::POPUP_RECALL_CONFIRMATION)->IsDisplayed());
    // Answer 0 confirms. The recall goes on after the tap, so its closing popup is waited for.
    Touches::Answer(form->GetPopup(cShowManagerForm::POPUP_RECALL_CONFIRMATION), 0);
    ASSERT_TRUE(SettleUntil([&] { return form->GetPopup(cShowManagerForm::POPUP_RECALLED)->IsDisplayed(); }, 20000));
    EXPECT_TRUE(mEvents->Contains("Recall show: " + Name().toStdString()));
    EXPECT_EQ(Shows()->GetLastShowRecalled(), Name());
    Touches::Answer(form->GetPopup(cShowManagerForm::POPUP_RECALLED), 0);
}
