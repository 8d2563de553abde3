// The scene safes page and the recall filter page on the whole engine, touched with mouse events: the bank buttons
// and their icons, the Others panel and its row labels, the strip-assign safes of the console's fader banks, and
// the recall filter page's Block All and Allow All and its title.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Lists/TableView.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "kit/FormBindings.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/ModelSurface.h"
#include "kit/ScreensEngineFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SceneSafesFormTest : public cScreensEngineFixture
{
protected:
    void Build(cSceneSafesForm::eDisplayMode mode)
    {
        // The screens read the engine's own configuration.
        mConfiguration = std::make_unique<cInstalledChannelConfiguration>(Core().GetMixerConfiguration());
        const bool filter = mode == cSceneSafesForm::DISPLAY_RECALL_FILTER;
        mPage = new cSceneSafesForm(mHolder, filter ? "Recall Filters Net Object" : "Scene Safes Net Object",
                                    ObjectName(filter ? OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER
                                                      : OBJECT_SCENE_SAFE_MANAGER),
                                    mode);
        mPageWindow = std::make_unique<cFormWindow>();
        ShownForm::Show(mPageWindow.get(), mPage);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override
    {
        mPageWindow.reset();
        mConfiguration.reset();
        mHolder->SetSurface(nullptr);
        {
            cRegistryLocker lock;
            mSurface.reset();
        }
        cScreensEngineFixture::TearDown();
    }
    // The strip-assign bindings of the Others panel: their driver names and parameters, in panel order.
    void StripAssignBindings(std::vector<std::string>& drivers, std::vector<UWORD>& parameters) const
    {
        for (const cFormRows* rows : cFormRows::LiveForms())
        {
            for (const sFormRowBound& bound : rows->GetBindings())
            {
                if (bound.mDriverName.contains("Strip Assigns"))
                {
                    drivers.push_back(bound.mDriverName.toStdString());
                    parameters.push_back(bound.mRow->mBinding.mParameter);
                }
            }
        }
    }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        Settle();
    }
    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    cSceneSafeManager* Manager(eEngineObject object) const
    {
        cRegistryLocker lock;
        return dynamic_cast<cSceneSafeManager*>(GetRegistryRouter()->FindObject(ObjectName(object)));
    }

    std::unique_ptr<cInstalledChannelConfiguration> mConfiguration;
    std::unique_ptr<cOruSurface> mSurface;
    cSceneSafesForm* mPage = nullptr;
    std::unique_ptr<cFormWindow> mPageWindow;
};

constexpr int kOthers = 8;
} // namespace

// "Others" swaps the table for the panel and keeps the model's bank; the panel's "All" toggles its switches, not
// the bank; a safe switch reaches the engine's manager and lights its row's icon; every binding is linked.
TEST_F(SceneSafesFormTest, TheOthersPanelReplacesTheTableAndItsSwitchesReachTheManager)
{
    Build(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    EXPECT_EQ(mPage->GetHelpTag(), "SceneSafesManager");
    EXPECT_TRUE(mPage->GetTable()->isVisible());
    EXPECT_FALSE(mPage->GetOtherSafesPanel()->isVisible());
    EXPECT_FALSE(mPage->GetRows()->Widget("mSetAllButton")->isVisible()) << "no set-all on the safes page";

    Click(mPage->GetBankButton(1));
    EXPECT_EQ(mPage->GetModel()->GetSafeType(), cSceneSafesTableModel::MIXES);
    Click(mPage->GetBankButton(kOthers));
    EXPECT_FALSE(mPage->GetTable()->isVisible());
    EXPECT_TRUE(mPage->GetOtherSafesPanel()->isVisible());
    EXPECT_EQ(mPage->GetOtherSafesPanel()->size(), mPage->GetRows()->Widget("mSafesTableBorder")->size());
    EXPECT_EQ(mPage->GetModel()->GetSafeType(), cSceneSafesTableModel::MIXES) << "the model keeps its bank";
    // The rows stand 6 pixels apart (the bank headings' row between the global direct output and the strip
    // assigns), the last one inside the border's frame.
    const QList<cSwitchWidget*>& labels = mPage->GetOtherLabelSwitches();
    ASSERT_EQ(labels.size(), 11);
    for (int i = 1; i < labels.size(); ++i)
    {
        const int gap = labels[i]->y() - (labels[i - 1]->y() + labels[i - 1]->height());
        if (i == 8)
        {
            EXPECT_GT(gap, 12) << "room for the bank headings";
        }
        else
        {
            EXPECT_EQ(gap, 6) << labels[i]->objectName().toStdString();
        }
    }
    EXPECT_LE(labels.last()->geometry().bottom(), mPage->GetOtherSafesPanel()->height() - 3);

    cSwitchWidget* patchbay = mPage->GetOtherSafeSwitches().first();
    Click(patchbay);
    EXPECT_TRUE(patchbay->IsOn());
    EXPECT_TRUE(Core().GetSceneSafeManager()->GetFlag(SAFE_OTHER, 0, cSceneSafesNetObject::OTHER_PATCHBAY));
    EXPECT_TRUE(mPage->GetOtherRowIcon(1)->isVisible());
    EXPECT_TRUE(mPage->GetBankIcon(kOthers)->isVisible());

    // "All" follows the first switch: on, so everything goes off; the mix safes stay as they were.
    mPage->GetModel()->setData(mPage->GetModel()->index(0, 7), true);
    Click(mPage->GetOtherLabelSwitches().first());
    for (cSwitchWidget* other : mPage->GetOtherSafeSwitches())
    {
        EXPECT_FALSE(other->IsOn());
    }
    EXPECT_FALSE(Core().GetSceneSafeManager()->GetFlag(SAFE_OTHER, 0, cSceneSafesNetObject::OTHER_PATCHBAY));
    EXPECT_FALSE(mPage->GetOtherRowIcon(1)->isVisible());
    EXPECT_TRUE(mPage->GetModel()->IsAnySafeOfTypeSet(cSceneSafesTableModel::MIXES));
    EXPECT_TRUE(mPage->GetBankIcon(1)->isVisible());
    EXPECT_FALSE(mPage->GetBankIcon(0)->isVisible());
}

// The compact console's two fader banks: headings "Bank 1" and "Bank 2", the second switch on the right bank's
// safe; the "Strip Assigns" label with bank 1 on and bank 2 off turns both off.
TEST_F(SceneSafesFormTest, TheStripAssignSafesFollowTheConsolesFaderBanks)
{
    Build(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    const QList<cSwitchWidget*>& others = mPage->GetOtherSafeSwitches();
    ASSERT_EQ(others.size(), 11) << "seven fixed, two banks, AMM and FX global tap";
    std::vector<std::string> drivers;
    std::vector<UWORD> parameters;
    StripAssignBindings(drivers, parameters);
    EXPECT_EQ(drivers, (std::vector<std::string>{"Scene Safes Strip Assigns Scene Safes Switch Bank 1",
                                                 "Scene Safes Strip Assigns Scene Safes Switch Bank 2"}));
    EXPECT_EQ(parameters, (std::vector<UWORD>{0x1444, 0x1446}));

    Click(mPage->GetBankButton(kOthers));
    Click(others[7]);
    ASSERT_TRUE(others[7]->IsOn());
    EXPECT_FALSE(others[8]->IsOn());
    EXPECT_TRUE(Core().GetSceneSafeManager()->GetFlag(SAFE_OTHER, 0, cSceneSafesNetObject::OTHER_LEFT_BANK));
    mPage->OtherSafesLabelSwitchPressed(9);
    Settle();
    EXPECT_FALSE(others[7]->IsOn());
    EXPECT_FALSE(others[8]->IsOn());
    EXPECT_FALSE(Core().GetSceneSafeManager()->GetFlag(SAFE_OTHER, 0, cSceneSafesNetObject::OTHER_LEFT_BANK));
}

// The recall filter page: "Block All" sets every bank's safes and every Others switch in the filter manager, not
// in the scene safes; "Allow All" clears them; the title names the scene and Close asks to close.
TEST_F(SceneSafesFormTest, TheRecallFilterPageBlocksAndAllowsEverything)
{
    Build(cSceneSafesForm::DISPLAY_RECALL_FILTER);
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    cSceneSafeManager* filter = Manager(OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER);
    ASSERT_NE(filter, nullptr);
    cSwitchWidget* blockAll = mPage->GetRows()->Get<cSwitchWidget>("mSetAllButton");
    ASSERT_TRUE(blockAll->isVisible());
    EXPECT_EQ(blockAll->GetLabelText(), "Block All");

    Click(blockAll);
    cSceneSafesTableModel* model = mPage->GetModel();
    for (int bank = cSceneSafesTableModel::INPUTS; bank <= cSceneSafesTableModel::OTHERS; ++bank)
    {
        EXPECT_TRUE(model->IsAnySafeOfTypeSet(static_cast<cSceneSafesTableModel::eSafeType>(bank))) << bank;
    }
    for (cSwitchWidget* other : mPage->GetOtherSafeSwitches())
    {
        EXPECT_TRUE(other->IsOn());
        EXPECT_EQ(other->GetLabelText(), "Block");
    }
    EXPECT_TRUE(filter->GetFlag(SAFE_INPUT, 47, 0));
    EXPECT_TRUE(filter->GetFlag(SAFE_OTHER, 0, cSceneSafesNetObject::OTHER_FX_GLOBAL_TAP));
    EXPECT_FALSE(Core().GetSceneSafeManager()->GetFlag(SAFE_INPUT, 47, 0)) << "the console's safes stay";
    EXPECT_TRUE(mPage->GetBankIcon(0)->isVisible());

    Click(mPage->GetRows()->Widget("mResetAllButton"));
    for (int bank = cSceneSafesTableModel::INPUTS; bank <= cSceneSafesTableModel::OTHERS; ++bank)
    {
        EXPECT_FALSE(model->IsAnySafeOfTypeSet(static_cast<cSceneSafesTableModel::eSafeType>(bank))) << bank;
    }
    EXPECT_FALSE(filter->GetFlag(SAFE_INPUT, 47, 0));
    EXPECT_EQ(mPage->GetOtherSafeSwitches().first()->GetLabelText(), "Allow");

    ASSERT_TRUE(SettleScenes());
    mHolder->GetPatchIntermediate()->StorePatch(4);
    ASSERT_TRUE(SettleScenes());
    mPage->ShowRecallFilter(4);
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(mPage->GetMainPanel()->GetTitle(), "Recall Filter - Scene 4");
    QWidget* close = mPage->GetRows()->Widget("mCloseButton");
    EXPECT_TRUE(close->isVisible());
    bool closing = false;
    QObject::connect(mPage, &cSceneSafesForm::RequestToClose, [&closing] { closing = true; });
    Click(close);
    EXPECT_TRUE(closing);
}

// The banks and soft keys are those of the console model that the surface's hardware discovery reports, even where
// the managers were made for another model: on the wide console three strip-assign safes, on the left, middle and
// right banks in the order of its bank list, and fourteen soft keys.
TEST_F(SceneSafesFormTest, TheBanksAndSoftKeysAreThoseOfTheSurfacesConsoleModel)
{
    ASSERT_EQ(mHolder->GetSoftControlManager()->GetNumberOfSwitches(), 10) << "managers made for the compact console";
    mSurface = MakeModelSurface(cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide);
    mHolder->SetSurface(mSurface.get());
    Build(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    std::vector<std::string> drivers;
    std::vector<UWORD> parameters;
    StripAssignBindings(drivers, parameters);
    EXPECT_EQ(drivers, (std::vector<std::string>{"Scene Safes Strip Assigns Scene Safes Switch Bank 1",
                                                 "Scene Safes Strip Assigns Scene Safes Switch Bank 2",
                                                 "Scene Safes Strip Assigns Scene Safes Switch Bank 3"}));
    EXPECT_EQ(parameters, (std::vector<UWORD>{0x1444, 0x1445, 0x1446}));
    ASSERT_EQ(mPage->GetOtherSafeSwitches().size(), 12);
    QStringList headings;
    for (const cTextDisplay* heading : mPage->GetOtherSafesPanel()->findChildren<cTextDisplay*>())
    {
        if (heading->GetText().startsWith(QLatin1String("Bank")))
        {
            headings.append(heading->GetText());
        }
    }
    headings.sort();
    EXPECT_EQ(headings, (QStringList{"Bank 1", "Bank 2", "Bank 3"}));

    cSceneSafesTableModel* model = mPage->GetModel();
    Click(mPage->GetBankButton(6));
    ASSERT_EQ(model->GetSafeType(), cSceneSafesTableModel::SOFT_KEYS);
    EXPECT_EQ(model->rowCount(), 14);
    model->setData(model->index(13, 0), true);
    Settle();
    EXPECT_TRUE(Core().GetSceneSafeManager()->GetFlag(SAFE_SOFTKEY, 0, 13)) << "the fourteenth key";
    EXPECT_TRUE(model->IsAnySafeOfTypeSet(cSceneSafesTableModel::SOFT_KEYS));
}

// Both scroll bars of the safes table wear a handle 35 pixels long and 15 thick, their track 18 pixels short of each
// end of the bar.
TEST_F(SceneSafesFormTest, TheTablesScrollBarsHaveTheirHandleAndTrackEnds)
{
    Build(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    auto* table = mPage->findChild<cTableView*>();
    ASSERT_NE(table, nullptr);
    auto* horizontal = qobject_cast<cCustomScrollBar*>(table->horizontalScrollBar());
    auto* vertical = qobject_cast<cCustomScrollBar*>(table->verticalScrollBar());
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(horizontal->GetHandle().size(), QSize(35, 15));
    EXPECT_EQ(vertical->GetHandle().size(), QSize(15, 35));
    horizontal->resize(300, 20);
    vertical->resize(20, 300);
    EXPECT_EQ(horizontal->GetTrackPath().boundingRect().left(), 18.0);
    EXPECT_EQ(horizontal->GetTrackPath().boundingRect().right(), 300.0 - 18.0);
    EXPECT_EQ(vertical->GetTrackPath().boundingRect().top(), 18.0 - 1.0) << "the track's end line lies a row above";
}
