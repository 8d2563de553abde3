// The scene safes table on the whole engine: its rows under the input and mixer configurations, cells touched in
// the table view reaching the engine's scene safe manager and holding a channel across a scene recall, the
// shared pre-amp cells, the empty cells, the header toggles, flags arriving from the manager and a mixer
// configuration change.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Oru-Core/Components/Lists/TableView.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "Oru-Core/TouchScreen/Scenes/SceneTableItemDelegates.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <QHelpEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The strips' numbers, types, labels and stereo flags as one comparable list.
std::vector<std::vector<int>> Shape(const std::vector<cSceneSafesTableModel::sStrip>& strips)
{
    std::vector<std::vector<int>> shape;
    for (const cSceneSafesTableModel::sStrip& strip : strips)
    {
        shape.push_back({strip.mNumber, strip.mType, strip.mLabelNumber, strip.mStereo ? 1 : 0});
    }
    return shape;
}
} // namespace

TEST(SceneSafesTableStripsTest, InputRowsFollowTheStereoPairs)
{
    sInputConfigurationSettings inputs;
    EXPECT_EQ(cSceneSafesTableModel::InputStrips(inputs).size(), 48u);
    EXPECT_EQ(cSceneSafesTableModel::InputStrips(inputs)[47].mNumber, 47);

    for (bool& pair : inputs.mStereoLinked)
    {
        pair = true;
    }
    const std::vector<cSceneSafesTableModel::sStrip> stereo = cSceneSafesTableModel::InputStrips(inputs);
    ASSERT_EQ(stereo.size(), 24u);
    EXPECT_EQ(stereo[1].mNumber, 2);
    EXPECT_EQ(stereo[23].mLabelNumber, 47);

    sInputConfigurationSettings firstPair;
    firstPair.mStereoLinked[0] = true;
    const std::vector<cSceneSafesTableModel::sStrip> mixed = cSceneSafesTableModel::InputStrips(firstPair);
    ASSERT_EQ(mixed.size(), 47u);
    EXPECT_EQ((std::vector<int>{mixed[0].mNumber, mixed[1].mNumber, mixed[2].mNumber}), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(mixed[0].mStereo);
    EXPECT_FALSE(mixed[1].mStereo);
}

// Mix rows in the order groups, auxes, mains, matrices; each passes its mix-channel number, stereo mixes taking two.
TEST(SceneSafesTableStripsTest, MixRowsPassTheirMixChannelNumbers)
{
    struct sCase
    {
        UBYTE mg, sg, ma, sa, mode, mm, sm;
    };
    for (const sCase& c : {sCase{2, 1, 1, 1, MAIN_MIX_LR_M, 1, 1}, sCase{3, 0, 2, 2, MAIN_MIX_LR, 0, 1},
                           sCase{0, 2, 0, 1, MAIN_MIX_NONE, 2, 0}, sCase{1, 1, 1, 1, MAIN_MIX_LCR, 0, 0}})
    {
        const sMixerConfigurationSettings configuration =
            TestMixerConfiguration(c.mg, c.sg, 0, 0, c.ma, c.sa, c.mode, c.sm, c.mm);
        // The numbering written out: mono group k is k, stereo group k MG + 2k, mono aux k MG + 2SG + k, stereo
        // aux k MG + 2SG + MA + 2k, the LR main B = MG + 2SG + MA + 2SA, the M/C main B + 2, mono matrix k B + M + k,
        // stereo matrix k B + M + MC + 2k, M being 0, 2 or 4 main channels.
        std::vector<std::vector<int>> expected;
        for (int k = 0; k < c.mg; ++k)
            expected.push_back({k, STRIP_MONO_GROUP, k + 1, 0});
        for (int k = 0; k < c.sg; ++k)
            expected.push_back({c.mg + 2 * k, STRIP_STEREO_GROUP, k + 1, 1});
        for (int k = 0; k < c.ma; ++k)
            expected.push_back({c.mg + 2 * c.sg + k, STRIP_MONO_AUX, k + 1, 0});
        for (int k = 0; k < c.sa; ++k)
            expected.push_back({c.mg + 2 * c.sg + c.ma + 2 * k, STRIP_STEREO_AUX, k + 1, 1});
        const int b = c.mg + 2 * c.sg + c.ma + 2 * c.sa;
        const int mains = c.mode == MAIN_MIX_NONE ? 0 : c.mode == MAIN_MIX_LR ? 2 : 4;
        if (mains > 0)
            expected.push_back({b, STRIP_STEREO_MAIN, 1, 1});
        if (mains > 2)
            expected.push_back({b + 2, STRIP_MONO_MAIN, 3, 0});
        for (int k = 0; k < c.mm; ++k)
            expected.push_back({b + mains + k, STRIP_MONO_MATRIX, k + 1, 0});
        for (int k = 0; k < c.sm; ++k)
            expected.push_back({b + mains + c.mm + 2 * k, STRIP_STEREO_MATRIX, k + 1, 1});
        EXPECT_EQ(Shape(cSceneSafesTableModel::MixStrips(configuration)), expected) << int(c.mode);
        // The same numbers as the configuration's own numbering of the strips.
        for (const cSceneSafesTableModel::sStrip& strip : cSceneSafesTableModel::MixStrips(configuration))
        {
            if (strip.mType != STRIP_MONO_MAIN && strip.mType != STRIP_STEREO_MAIN)
            {
                EXPECT_EQ(strip.mNumber, configuration.GetNumberOfMixChannel(
                                             strip.mType, static_cast<UBYTE>(strip.mLabelNumber - 1)));
            }
        }
    }
}

namespace
{
class SceneSafesTableTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        cScreensEngineFixture::SetUp();
        mModel = new cSceneSafesTableModel(mHolder, "Scene Safes Net Object", Mapper(), mForm);
        mModel->LinkToSceneSafeManager(ObjectName(OBJECT_SCENE_SAFE_MANAGER));
        mTable = new cTableView(mForm);
        mTable->setHorizontalHeader(new cCustomHeader(false, Qt::Horizontal, mTable));
        mTable->setVerticalHeader(new cCustomHeader(false, Qt::Vertical, mTable));
        mTable->setItemDelegate(new cSceneSafesTableItemDelegate(mHolder->GetSwitchStyleManager(), mForm));
        mTable->setModel(mModel);
        mTable->setGeometry(0, 0, 780, 560);
        mTable->show();
        ASSERT_TRUE(Settle());
        mPatcher = std::make_unique<cRecordingListener>("Patcher", 8);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mPatcher.reset();
        }
        cScreensEngineFixture::TearDown();
    }
    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    cChannelMapper* Mapper() const { return Core().GetChannelMapper(); }
    bool EngineFlag(eSafeKind kind, UBYTE record, UBYTE field) const
    {
        return Core().GetSceneSafeManager()->GetFlag(kind, record, field);
    }
    // A touch on the cell, released where it was pressed.
    void Touch(int row, int column)
    {
        mTable->scrollTo(mModel->index(row, column));
        const QPoint centre = mTable->visualRect(mModel->index(row, column)).center();
        QTest::mouseClick(mTable->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        Settle();
    }
    void PatchInput(UBYTE input, sAudioSource source)
    {
        const cAudioSourceTable& table = Mapper()->GetInputSources();
        std::vector<UBYTE> wire;
        for (UBYTE i = 0; i < table.GetCount(); ++i)
        {
            const sAudioSource s = i == input ? source : table.Get(i);
            wire.push_back(static_cast<UBYTE>(s.mSourceType));
            wire.push_back(s.mSourceNumber);
        }
        mPatcher->Send(Mapper()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + cChannelMapper::P_INPUT_SOURCES),
                       wire);
        Settle();
    }

    cSceneSafesTableModel* mModel = nullptr;
    cTableView* mTable = nullptr;
    std::unique_ptr<cRecordingListener> mPatcher;
};

constexpr int kMuteColumn = 7;
} // namespace

// Input 2's mute safe, touched in the table, keeps input 2 muted across the recall of a scene stored unmuted, while
// input 3 takes the scene's mute.
TEST_F(SceneSafesTableTest, ASafeTouchedInTheTableHoldsItsChannelAcrossASceneRecall)
{
    EXPECT_TRUE(mModel->IsReady());
    cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(SettleScenes());
    scenes->StorePatch(1);
    ASSERT_TRUE(SettleScenes());
    ASSERT_TRUE(scenes->HasPatchData(1));
    cInputMixer* inputs = Core().GetInputMixer();
    inputs->SetMute(1, true);
    inputs->SetMute(2, true);

    Touch(1, kMuteColumn);
    EXPECT_EQ(mModel->data(mModel->index(1, kMuteColumn)), QVariant(true));
    EXPECT_EQ(mModel->headerData(kMuteColumn, Qt::Horizontal).toStringList(), (QStringList{"Mute", "1"}));
    EXPECT_EQ(mModel->headerData(1, Qt::Vertical).toStringList().value(1), "1");
    EXPECT_EQ(mModel->headerData(2, Qt::Vertical).toStringList().value(1), "0");

    scenes->RecallPatch(1);
    ASSERT_TRUE(SettleScenes());
    EXPECT_TRUE(inputs->GetMute(1)) << "input 2 is safe";
    EXPECT_FALSE(inputs->GetMute(2)) << "input 3 took the scene's mute";

    // A second touch clears the safe again, in the manager too.
    Touch(1, kMuteColumn);
    EXPECT_EQ(mModel->data(mModel->index(1, kMuteColumn)), QVariant(false));
    EXPECT_FALSE(mModel->IsAnySafeOfTypeSet(cSceneSafesTableModel::INPUTS));
}

// Two inputs on one stage-box socket share its pre-amp cell; an input on no pre-amp has an empty cell that a touch
// leaves alone; a press alone changes nothing.
TEST_F(SceneSafesTableTest, PreAmpCellsAreSharedAndEmptyCellsIgnoreTouches)
{
    PatchInput(4, MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
    PatchInput(9, MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
    PatchInput(6, MakeAudioSource(SOURCE_IO_PORT_INPUT, 1));

    const QPoint centre = mTable->visualRect(mModel->index(4, 0)).center();
    QTest::mousePress(mTable->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    Settle();
    EXPECT_EQ(mModel->data(mModel->index(4, 0)), QVariant(false)) << "a press alone";
    QTest::mouseRelease(mTable->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    Settle();
    EXPECT_EQ(mModel->data(mModel->index(4, 0)), QVariant(true));
    EXPECT_EQ(mModel->data(mModel->index(9, 0)), QVariant(true)) << "the same pre-amp";
    EXPECT_TRUE(EngineFlag(SAFE_PREAMP, 20, 0));

    EXPECT_FALSE(mModel->data(mModel->index(6, 0)).isValid());
    Touch(6, 0);
    EXPECT_FALSE(mModel->data(mModel->index(6, 0)).isValid());
    for (UBYTE preAmp = 0; preAmp < 52; ++preAmp)
    {
        EXPECT_EQ(EngineFlag(SAFE_PREAMP, preAmp, 0), preAmp == 20) << int(preAmp);
    }
}

// A cell of a stereo strip sets both channels; the Trim header sets Trim on all 48 channels, shown or not, and a
// second click clears them; the Softkey header sets all keys unless all are set.
TEST_F(SceneSafesTableTest, StereoRowsAndHeaderClicksReachEveryChannel)
{
    cInstalledChannelConfiguration configuration(Core().GetMixerConfiguration());
    configuration.mInputs.mStereoLinked[0] = true;
    configuration.mInputs.mStereoLinked[3] = true;
    mModel->InputConfigurationChanged();
    ASSERT_EQ(mModel->rowCount(), 46);
    EXPECT_EQ(mModel->headerData(1, Qt::Vertical).toStringList().value(0),
              cOruUIUtility::GetChannelTypeName(STRIP_INPUT, true, false) + " 3");

    QSignalSpy changed(mModel, &cSceneSafesTableModel::InputSafeChanged);
    Touch(0, 2); // HPF of the strip of inputs 1 and 2
    EXPECT_GE(changed.count(), 1);
    for (UBYTE channel = 0; channel < 48; ++channel)
    {
        EXPECT_EQ(mModel->GetNetObject()->GetInputChannelSafe(2, channel), channel < 2) << int(channel);
    }

    mModel->HorizontalHeaderClicked(1);
    Settle();
    for (UBYTE channel = 0; channel < 48; ++channel)
    {
        EXPECT_TRUE(mModel->GetNetObject()->GetInputChannelSafe(1, channel)) << int(channel);
    }
    EXPECT_TRUE(mModel->GetFirstSafeOfCurrentType());
    mModel->HorizontalHeaderClicked(1);
    EXPECT_FALSE(mModel->GetNetObject()->GetInputChannelSafe(1, 7)) << "the second channel of pair 3";

    // The row header of the stereo strip of inputs 7 and 8 toggles all its kinds on both channels.
    mModel->VerticalHeaderClicked(5);
    EXPECT_TRUE(mModel->GetNetObject()->GetInputChannelSafe(13, 7));
    EXPECT_FALSE(mModel->GetNetObject()->GetInputChannelSafe(13, 8));

    mModel->SetSafeType(cSceneSafesTableModel::SOFT_KEYS);
    const int keys = mModel->rowCount();
    ASSERT_GT(keys, 0);
    mModel->setData(mModel->index(0, 0), true);
    mModel->HorizontalHeaderClicked(0);
    for (int key = 0; key < keys; ++key)
    {
        EXPECT_EQ(mModel->data(mModel->index(key, 0)), QVariant(true));
    }
    mModel->HorizontalHeaderClicked(0);
    EXPECT_FALSE(mModel->IsAnySafeOfTypeSet(cSceneSafesTableModel::SOFT_KEYS));
}

// The Mixes bank: the M/C main's pan has no safe and refuses a write; a mix's safe lands on its mix channel.
TEST_F(SceneSafesTableTest, MixCellsWithoutASafeAreEmptyAndRefuseWrites)
{
    cInstalledChannelConfiguration configuration(TestMixerConfiguration(2, 1, 2, 0, 1, 1, MAIN_MIX_LR_M));
    mModel->MixerConfigurationChanged();
    mModel->SetSafeType(cSceneSafesTableModel::MIXES);
    Settle();
    // Groups 1 and 2, stereo group 1, aux 1, stereo aux 1, the LR main, the M/C main.
    ASSERT_EQ(mModel->rowCount(), 7);
    const int centreMain = 6;
    EXPECT_EQ(mModel->headerData(centreMain, Qt::Vertical).toStringList().value(0),
              cOruUIUtility::GetChannelTypeName(STRIP_MONO_MAIN, true, false) + " 3");
    EXPECT_FALSE(mModel->data(mModel->index(centreMain, 8)).isValid());
    EXPECT_FALSE(mModel->data(mModel->index(3, 8)).isValid()) << "a mono aux has no pan";
    EXPECT_FALSE(mModel->setData(mModel->index(centreMain, 8), true));
    EXPECT_TRUE(mModel->setData(mModel->index(2, 7), true)); // the stereo group's mute
    EXPECT_TRUE(mModel->GetNetObject()->GetMixChannelSafe(7, 2));
    EXPECT_EQ(mModel->headerData(7, Qt::Horizontal).toStringList(), (QStringList{"Mute", "1"}));

    mModel->SetSafeType(cSceneSafesTableModel::OTHERS);
    EXPECT_EQ(mModel->rowCount(), 0);
    EXPECT_EQ(mModel->columnCount(), 0);
}

// A flag set on the manager's side reaches the shown cell on the GUI thread with the bank's signal; a mixer
// configuration change rebuilds the net object, which reads every flag again.
TEST_F(SceneSafesTableTest, FlagsFromTheManagerArriveAndSurviveAConfigurationChange)
{
    QSignalSpy cells(mModel, &QAbstractItemModel::dataChanged);
    QSignalSpy inputs(mModel, &cSceneSafesTableModel::InputSafeChanged);
    const UWORD parameter = SceneSafeLayout::FlagParameter(SAFE_INPUT, 3, SceneSafeLayout::Kind(SAFE_INPUT).mParameterFields[0]);
    mPatcher->Send(Core().GetSceneSafeManager()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), {1});
    Drain();
    EXPECT_EQ(inputs.count(), 0) << "handed to the GUI thread first";
    Settle();
    EXPECT_EQ(inputs.count(), 1);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.last().at(0).toModelIndex(), mModel->index(3, 1));
    EXPECT_EQ(mModel->data(mModel->index(3, 1)), QVariant(true));

    const UWORD before = mModel->GetNetObject()->GetHandle();
    emit mHolder->MixerConfigurationChanged(false);
    ASSERT_TRUE(Settle());
    EXPECT_NE(mModel->GetNetObject()->GetHandle(), before);
    EXPECT_EQ(mModel->data(mModel->index(3, 1)), QVariant(true));
}

// The filters delegate draws a set cell on the lit red switch and a clear one on the green one; both delegates draw
// nothing for an empty cell and refuse tool tips.
TEST_F(SceneSafesTableTest, DelegatesDrawTheStateAndLeaveEmptyCellsBlank)
{
    PatchInput(6, MakeAudioSource(SOURCE_IO_PORT_INPUT, 1));
    mModel->setData(mModel->index(0, 1), true);
    cSceneFiltersTableItemDelegate filters(mHolder->GetSwitchStyleManager(), nullptr);
    cSceneSafesTableItemDelegate safes(mHolder->GetSwitchStyleManager(), nullptr);
    auto render = [this](QAbstractItemDelegate& delegate, int row, int column) {
        QImage image(110, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 110, 40);
        delegate.paint(&painter, option, mModel->index(row, column));
        return image;
    };
    const QImage set = render(filters, 0, 1);
    const QImage clear = render(filters, 0, 2);
    const QColor setMiddle = set.pixelColor(10, 20);
    const QColor clearMiddle = clear.pixelColor(10, 20);
    EXPECT_GT(setMiddle.red(), setMiddle.green()) << "red for a blocked kind";
    EXPECT_GT(clearMiddle.green(), clearMiddle.red()) << "green for an allowed kind";
    EXPECT_EQ(render(filters, 6, 0), render(safes, 40, 40)) << "nothing drawn";
    EXPECT_EQ(render(safes, 6, 0).pixelColor(55, 20).alpha(), 0);

    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    EXPECT_FALSE(safes.event(&tip));
    EXPECT_EQ(safes.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(110, 30));
}
