// The list rows of the storage and scene lists: their texts, their icons where the rows put them, the scene rows
// against the whole engine's scene manager through the screens' scene intermediate, and the cue row's dustbin.

#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/Show.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include "ComponentsTestSupport.h"

#include <QPainter>

#include <memory>

namespace
{
// QRect's right() and bottom() name the last pixel inside, 299 and 35 here, so the positions
// expected below count from those and not from 300 and 36.
const QRect kRow(0, 0, 300, 36);

// A row painted on a dark ground in white.
QImage PaintRow(cAbstractListItem& item)
{
    QImage image(kRow.size(), QImage::Format_ARGB32);
    image.fill(QColor(20, 20, 20));
    QPainter painter(&image);
    // A row that draws with the painter's own pen leaves white on the dark ground, which Painted
    // can tell apart.
    painter.setPen(Qt::white);
    item.Paint(&painter, kRow);
    return image;
}

// Whether any pixel of the rectangle differs from the ground.
bool Painted(const QImage& image, const QRect& area)
{
    // Both loops include the last row and column because bottom() and right() are inclusive. The
    // area must lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            // The ground is filled opaque and rgb() carries full alpha, so an untouched pixel
            // compares equal in all four channels.
            if (image.pixel(x, y) != QColor(20, 20, 20).rgb())
            {
                return true;
            }
        }
    }
    return false;
}

// The three paths start as null strings and can be changed after a row is built. The row must ask
// the page again at each paint, as the test repaints one row after each change.
class cFakeAudioPage : public cUSBAudioFileOwner
{
public:
    QString GetRecordingFilePath() const override { return mRecording; }
    QString GetPlayingFilePath() const override { return mPlaying; }
    QString GetPausedFilePath() const override { return mPaused; }
    QString mRecording;
    QString mPlaying;
    QString mPaused;
};
} // namespace

TEST(ListItemPainters, LibraryAndShowRowsShowTheirLocationAndName)
{
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    // This row is built with true and expects its type at the right; the row further down is built
    // with false and expects none, though its key names a type too.
    cLibraryListWidgetPainter user(sLibraryKey("Vocal Comp", LIBRARY_LOCATION_USER, "COMP"), true);
    EXPECT_EQ(user.GetDescription(), "Vocal Comp");
    const QImage painted = PaintRow(user);
    EXPECT_TRUE(ShowsIconAt(painted, icons->mUser_20x20, QPoint(7, 7)));
    EXPECT_TRUE(Painted(painted, QRect(30, 0, 60, 36))) << "the name after the icon";
    EXPECT_TRUE(Painted(painted, QRect(kRow.right() - 40, 0, 29, 36))) << "the type at the right";

    cLibraryListWidgetPainter unknown(sLibraryKey("Lost", LIBRARY_LOCATION_INVALID, "GATE"), false);
    const QImage lost = PaintRow(unknown);
    EXPECT_FALSE(Painted(lost, QRect(0, 0, 29, 36))) << "no icon for an unknown location";
    EXPECT_FALSE(Painted(lost, QRect(kRow.right() - 70, 0, 70, 36))) << "no type";

    // The show is declared before its row, which keeps a pointer to it, so it is destroyed after
    // the row. The test creates no archive at this path.
    cShow show(QFileInfo("/tmp/Sunday Service.tar.bz2"), SHOW_LOCATION_USB);
    cShowListWidgetPainter showRow(&show);
    EXPECT_EQ(showRow.GetDescription(), show.GetName());
    EXPECT_TRUE(ShowsIconAt(PaintRow(showRow), icons->mUSB_20x20, QPoint(7, 7)));
}

TEST(ListItemPainters, AnAudioFileShowsWhatThePageDoesWithIt)
{
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    cFakeAudioPage page;
    const QFileInfo take("/media/usb/Take 1.wav");
    cUSBAudioFileListWidgetPainter row(take, &page);
    EXPECT_EQ(row.GetDescription(), "Take 1.wav");
    EXPECT_FALSE(Painted(PaintRow(row), QRect(0, 0, 30, 36))) << "null paths match nothing";

    // The row matches on the absolute path, not on the bare file name it shows as its description.
    page.mRecording = take.absoluteFilePath();
    // Another file is playing, so the play icon must not cover the record icon of this one.
    page.mPlaying = "/media/usb/Other.wav";
    EXPECT_TRUE(ShowsIconAt(PaintRow(row), icons->mSmallRecord, QPoint(8, 10)));
    page.mPlaying = take.absoluteFilePath();
    EXPECT_TRUE(ShowsIconAt(PaintRow(row), icons->mSmallPlay, QPoint(8, 10))) << "the later icon over the earlier";
    // With the other two paths empty again, the pause icon is the only one that can appear at the
    // shared spot.
    page.mRecording.clear();
    page.mPlaying.clear();
    page.mPaused = take.absoluteFilePath();
    EXPECT_TRUE(ShowsIconAt(PaintRow(row), icons->mSmallPause, QPoint(8, 10)));
}

namespace
{
// Runs the whole engine with scene 12 stored and publishes an intermediate through the component
// managers, so rows built in a test body find it there.
class SceneRows : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        // A failure here leaves SetUp at once. The test body is then skipped but TearDown still
        // runs, with all three pointers empty.
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mScreen = std::make_unique<cRecordingListener>("Screen", 1);
        // The surface's scene keys, which the intermediate links to.
        mKeys = std::make_unique<cRecordingListener>("Surface Scene Select", 4);
        // The scene number travels as two bytes, high byte first, so {0, 12} stores scene 12. The
        // drain lets the store finish before the intermediate is created.
        mScreen->Send(mEngine->GetPatchManager()->GetHandle(), cPatchManager::M_STORE, {0, 12});
        Drain();
        mIntermediate = std::make_unique<cPatchIntermediate>(QByteArray(), nullptr, cPatchIntermediate::tCueListReader());
        LinkAll(200);
        cComponentManagers::SetPatchIntermediate(mIntermediate.get());
    }
    void TearDown() override
    {
        // The shared pointer is withdrawn before the intermediate dies, so the component managers
        // never hold a dangling one.
        cComponentManagers::SetPatchIntermediate(nullptr);
        {
            // The bus objects are destroyed under the registry lock; the block ends before the
            // base TearDown so that it does not run with the lock held.
            cRegistryLocker lock;
            mIntermediate.reset();
            mScreen.reset();
            mKeys.reset();
        }
        cEngineRootFixture::TearDown();
    }
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cRecordingListener> mKeys;
    std::unique_ptr<cPatchIntermediate> mIntermediate;
};
} // namespace

TEST_F(SceneRows, TheRowOfIndexElevenIsScene12WithItsNameAndTick)
{
    // Rows count from 0 and scenes from 1: index 11 is the stored scene 12, index 12 the scene 13
    // that nobody stored or named.
    cSceneListWidgetPainter stored(11, nullptr);
    cSceneListWidgetPainter empty(12, nullptr);
    EXPECT_EQ(stored.GetDescription(), "12)  Scene 12");
    EXPECT_EQ(empty.GetDescription(), "13)  ") << "an unnamed scene ends after the two blanks";

    const QImage& tick = cImageManager::Instance()->mIconImages->mGreen_Tick_18x18;
    const QImage painted = PaintRow(stored);
    // Right edge at x2 - 8; centred in the band y1 + 4 .. y2 - 8.
    const QPoint at(kRow.right() - 7 - tick.width(), kRow.top() + 4 + (kRow.bottom() - 8 - (kRow.top() + 4) + 1 - tick.height()) / 2);
    // For an 18 by 18 tick, x is 299 - 7 - 18 = 274, with 291 as its last column. The band from 4
    // to 27 is 24 high, so y is 4 + (24 - 18) / 2 = 7.
    EXPECT_EQ(stored.GetIconRect(), QRect(at, tick.size()));
    EXPECT_TRUE(ShowsIconAt(painted, tick, at));
    EXPECT_FALSE(Painted(PaintRow(empty), QRect(kRow.right() - 30, 0, 30, 36))) << "no tick for an empty scene";

    stored.SetHighlighted(true);
    const QImage highlighted = PaintRow(stored);
    // Column 150 at height 2 lies left of the tick and above its band, so only the ground and the
    // highlight mix there: red (128 + 20) / 2 = 74, green 30.
    const QColor covered = highlighted.pixelColor(150, 2);
    EXPECT_NEAR(covered.red(), (128 + 20) / 2, 3) << "red-brown at half alpha over the row";
    EXPECT_NEAR(covered.green(), (40 + 20) / 2, 3);
}

TEST_F(SceneRows, ARenameReachesOnlyItsRowAndArrivesQueued)
{
    cSceneListWidgetPainter twelve(11, nullptr);
    cSceneListWidgetPainter thirteen(12, nullptr);
    int renamedTwelve = 0;
    int renamedThirteen = 0;
    // A connection to a lambda without a context object is direct, so the count rises in the
    // moment the row emits. Any delay seen below lies before the row's own signal.
    QObject::connect(&twelve, &cAbstractListItem::DescriptionChanged, [&renamedTwelve] { ++renamedTwelve; });
    QObject::connect(&thirteen, &cAbstractListItem::DescriptionChanged, [&renamedThirteen] { ++renamedThirteen; });
    // Takes the scene number, counted from 1, so 12 belongs to the row of index 11.
    mIntermediate->SetPatchName(12, "Encore");
    // Draining handles the bus messages but not Qt's posted events, which is why the count is
    // still 0 afterwards.
    Drain();
    EXPECT_EQ(renamedTwelve, 0) << "queued: not yet when the call returned";
    RunPostedEvents();
    EXPECT_EQ(renamedTwelve, 1);
    EXPECT_EQ(renamedThirteen, 0);
    EXPECT_EQ(twelve.GetDescription(), "12)  Encore");
}

TEST_F(SceneRows, ACueRowTakesTouchesOnItsDustbinOnly)
{
    // The first argument is the scene's index, the second the place in the cue list; the two are
    // independent.
    cSceneListWidgetPainterWithDelete cue(11, 4, nullptr);
    EXPECT_EQ(cue.GetCuePosition(), 4);
    std::vector<cSceneListWidgetPainterWithDelete*> deletions;
    QObject::connect(&cue, &cSceneListWidgetPainterWithDelete::RequestDeletion,
                     [&deletions](cSceneListWidgetPainterWithDelete* item) { deletions.push_back(item); });
    EXPECT_FALSE(cue.HandlePress(kRow.right() - 15)) << "before the first paint no press matches";
    // Painting is what fixes the dustbin's rectangle, so it must come before GetIconRect and
    // before any press that should match.
    const QImage painted = PaintRow(cue);
    const QImage& bin = cImageManager::Instance()->mIconImages->mDustbinIcon_21x22;
    const QRect binRect = cue.GetIconRect();
    EXPECT_EQ(binRect.right(), kRow.right() - 8);
    // For a bin 22 high the top is 4 + (35 - 4 - 22 - 7) / 2 = 5.
    EXPECT_EQ(binRect.top(), kRow.top() + 4 + (kRow.bottom() - (kRow.top() + 4) - bin.height() - 7) / 2);
    EXPECT_TRUE(ShowsIconAt(painted, bin, binRect.topLeft()));
    // A press carries only its x. The first and last columns of the bin both count as hits, the
    // column before it does not.
    EXPECT_FALSE(cue.HandlePress(binRect.left() - 1));
    EXPECT_TRUE(cue.HandlePress(binRect.left()));
    EXPECT_TRUE(cue.HandlePress(binRect.right()));
    EXPECT_EQ(deletions.size(), 2u);
    EXPECT_EQ(deletions[0], &cue);

    int repaints = 0;
    QObject::connect(&cue, &cAbstractListItem::NeedsRepaint, [&repaints] { ++repaints; });
    cue.PatchAllocationChanged(12);
    EXPECT_EQ(repaints, 0) << "cue rows show no allocation";
}
