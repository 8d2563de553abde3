// The embedded recall test dialog: stores, lists and deletes embedded recalls in a scene of the console in this
// process, and a stored recall toward a second unit (a network unit in a process of its own, over loopback)
// reaches that unit's scene manager when the scene is recalled.

#include "../ConsoleApplicationFixture.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestInt.h"
#include "kit/LogCapture.h"
#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class EmbeddedPatchRecallTestDialogTest : public tConsoleDialogFixture<cEmbeddedPatchRecallTestDialog>
{
protected:
    void SetUp() override
    {
        tConsoleDialogFixture::SetUp();
        ASSERT_TRUE(mDialog->GetIntermediate()->IsRecallObjectKnown());
        ASSERT_TRUE(mDialog->GetIntermediate()->IsPatchManagerKnown());
    }
    QStringList Rows() const
    {
        QStringList rows;
        auto* list = Child<QListWidget>("mEmbeddedPRList");
        for (int i = 0; i < list->count(); ++i)
        {
            rows.append(list->item(i)->text());
        }
        return rows;
    }
    void Store(const QString& unit, int scene, double delay, int into)
    {
        auto* units = Child<QComboBox>("mUnitsFoundCB");
        units->setCurrentIndex(units->findText(unit));
        Child<QSpinBox>("mPatchNumberSpin")->setValue(scene);
        Child<QDoubleSpinBox>("mDelayTimeSpin")->setValue(delay);
        Child<QSpinBox>("mStorePatchNumberSB")->setValue(into);
        Service(3);
        QTest::mouseClick(Child<QPushButton>("mStoreButton"), Qt::LeftButton);
        // The store is done long before the next action tick, as on the console (ticks 40 ms apart).
        Drain();
        Service(6);
    }
};

// An "Embedded Scene Recall" status of version 1: scene, delay (1/256 s), unit name.
std::vector<UBYTE> RecallStatus(UWORD scene, UWORD delay, const char* unit, UBYTE version = 1)
{
    std::vector<UBYTE> status{version, static_cast<UBYTE>(scene >> 8), static_cast<UBYTE>(scene),
                              static_cast<UBYTE>(delay >> 8), static_cast<UBYTE>(delay)};
    for (const char* c = unit; *c; ++c)
    {
        status.push_back(static_cast<UBYTE>(*c));
    }
    status.push_back(0);
    return status;
}
} // namespace

TEST_F(EmbeddedPatchRecallTestDialogTest, StoresListsAndDeletesTheRecallsOfTheStoreScene)
{
    // The finder has not reported yet: only the dialog fills the combo, with "Local Unit" first.
    mDialog->PopulateUnitsCombo();
    ASSERT_EQ(Child<QComboBox>("mUnitsFoundCB")->itemText(0), QStringLiteral("Local Unit"));
    EXPECT_EQ(Child<QSpinBox>("mPatchNumberSpin")->maximum(), 500);

    Store(QStringLiteral("Local Unit"), 7, 12.5, 3);
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Local Unit Patch Number: 7 Delay: 12.5")});
    Store(QStringLiteral("Local Unit"), 9, 0.0, 3);
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("Local Unit Patch Number: 7 Delay: 12.5"),
                                   QStringLiteral("Local Unit Patch Number: 9")}))
        << "a new recall is added at the end; no delay, no delay text";

    // Another store scene lists its own (none); back to scene 3 fetches it again.
    Child<QSpinBox>("mStorePatchNumberSB")->setValue(4);
    Service(6);
    EXPECT_TRUE(Rows().isEmpty());
    Child<QSpinBox>("mStorePatchNumberSB")->setValue(3);
    Service(6);
    ASSERT_EQ(Rows().size(), 2);

    QTest::mouseClick(Child<QPushButton>("mDeleteButton"), Qt::LeftButton);
    Service(6);
    EXPECT_EQ(Rows().size(), 2) << "no row selected: nothing is deleted";
    Child<QListWidget>("mEmbeddedPRList")->setCurrentRow(0);
    QTest::mouseClick(Child<QPushButton>("mDeleteButton"), Qt::LeftButton);
    Service(6);
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Local Unit Patch Number: 9")});
}

TEST_F(EmbeddedPatchRecallTestDialogTest, TheSceneNumberRangeFollowsTheKindOfUnitChosen)
{
    cMultiUnitFinder* finder = mDialog->GetUnitFinder();
    const QHostAddress address(QHostAddress::LocalHost);
    finder->SingleUnitFound(sUnit{address, QStringLiteral("Rack"), QStringLiteral("Mardo Stagebox Find")});
    finder->SingleUnitFound(sUnit{address, QStringLiteral("Desk"), QStringLiteral("Tarvo Find")});
    finder->SingleUnitFound(sUnit{address, QStringLiteral("Editor"), QStringLiteral("Lomax Find")});
    auto* units = Child<QComboBox>("mUnitsFoundCB");
    auto* scene = Child<QSpinBox>("mPatchNumberSpin");
    EXPECT_EQ(Child<QLabel>("label_2")->geometry(), QRect(270, 10, 71, 16)) << "the caption over the scene";
    const std::pair<const char*, int> kinds[] = {{"Rack", 250}, {"Desk", 500}, {"Editor", 250}, {"Local Unit", 500}};
    for (const auto& kind : kinds)
    {
        units->setCurrentIndex(units->findText(QLatin1String(kind.first)));
        EXPECT_EQ(scene->maximum(), kind.second) << kind.first;
        EXPECT_EQ(scene->minimum(), 1) << kind.first;
    }
}

TEST(EmbeddedRecallRows, OnlyTheRecallsOfVersionOneAreListedInSceneOrder)
{
    cPatch scene;
    const UBYTE other[] = {1, 2, 3};
    ASSERT_TRUE(scene.AppendEntry("Compressor, Input Channel 01", nullptr, 0, other, 3));
    const std::vector<UBYTE> first = RecallStatus(12, 3200, "Monitor Desk");
    ASSERT_TRUE(scene.AppendEntry("Embedded Scene Recall", nullptr, 0, first.data(), static_cast<ULONG>(first.size())));
    ASSERT_TRUE(scene.AppendEntry("Embedded Scene Recall Worker 01", nullptr, 0, other, 3));
    const std::vector<UBYTE> later = RecallStatus(2, 2, "Unknown", 2);
    ASSERT_TRUE(scene.AppendEntry("Embedded Scene Recall", nullptr, 0, later.data(), static_cast<ULONG>(later.size())));
    const std::vector<UBYTE> last = RecallStatus(500, 25, "Local Unit");
    ASSERT_TRUE(scene.AppendEntry("Embedded Scene Recall", nullptr, 0, last.data(), static_cast<ULONG>(last.size())));

    cLogCapture log;
    // 3200 / 256 = 12.5 s and 25 / 256 = 0.098 s, each shown with one decimal.
    EXPECT_EQ(cEmbeddedPatchRecallTestDialog::EmbeddedRecallRows(scene),
              QStringList({QStringLiteral("Monitor Desk Patch Number: 12 Delay: 12.5"),
                           QStringLiteral("Local Unit Patch Number: 500 Delay: 0.1")}));
    EXPECT_EQ(log.Count("Version of embedded patch recall unexpected - need to fix this"), 1);
    scene.SetLength(0);
    EXPECT_TRUE(cEmbeddedPatchRecallTestDialog::EmbeddedRecallRows(scene).isEmpty());
}

namespace
{
// The console in this process beside a second unit, "Remote", found by the console's search for consoles; its
// scene manager prints what reaches it.
class EmbeddedPatchRecallAcrossUnitsTest : public EmbeddedPatchRecallTestDialogTest
{
protected:
    void SetUp() override
    {
        mUnit = cTestUnitProcess::StartServing(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Remote"),
                                               {"--object", "Patch Manager", "--discovery-ms", "100"});
        ASSERT_TRUE(mUnit->IsReady());
        EmbeddedPatchRecallTestDialogTest::SetUp();
    }
    void TearDown() override
    {
        EmbeddedPatchRecallTestDialogTest::TearDown();
        if (mUnit)
        {
            EXPECT_EQ(mUnit->Quit(), 0);
        }
    }
    sKivNetSettings NetworkSettings() override
    {
        sKivNetSettings settings;
        settings.mTCPServerPort = 0;
        settings.mTCPConnectPort = mUnit->ServedTCPPort();
        settings.mDiscoveryPort = mUnit->ServedDiscoveryPort();
        settings.mHeartbeatIntervalMs = 50;
        return settings;
    }

    std::unique_ptr<cTestUnitProcess> mUnit;
};
} // namespace

TEST_F(EmbeddedPatchRecallAcrossUnitsTest, ARecallStoredTowardTheSecondUnitIsListedAndReachesItsSceneManager)
{
    auto* units = Child<QComboBox>("mUnitsFoundCB");
    ASSERT_TRUE(WaitUntil([&] { return units->findText(QStringLiteral("Remote")) > 0; }, 10000, [this] { Service(); }))
        << "the unit finder reports the second unit";
    Store(QStringLiteral("Remote"), 7, 0.5, 3);
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Remote Patch Number: 7 Delay: 0.5")}) << "the scene as stored";

    // Recalling scene 3 makes the second unit recall its scene 7 after half a second.
    Set("Patch Manager", 0x1008, Bytes(3));
    EXPECT_TRUE(WaitUntil([&] { return mUnit->Lines().contains(QStringLiteral("got 1009 0007")); }, 15000,
                          [this] { Service(); }))
        << mUnit->Lines().join(QLatin1Char('\n')).toStdString();
}
