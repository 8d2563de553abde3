// The strip drag mechanism apart from the platform's drag (which ends at once on the offscreen platform, without
// a drop): the payload, selections of single strips and blocks, the drag's picture, and the consumer's filter.

#include "StripsFixture.h"

#include "Oru-Core/Components/ChannelStrips/StripDragPayload.h"
#include "Oru-Core/Components/ChannelStrips/StripDropConsumer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "kit/LogCapture.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace
{
// A consumer that notes every step it is given.
class cRecordingConsumer : public cStripDropConsumer
{
public:
    cRecordingConsumer()
        : cStripDropConsumer(true)
    {
    }
    // The step text carries just the number of keys; the keys themselves land in mDropped, which
    // each drop overwrites, so a test can check their order as well.
    void DropStrips(QList<sChannelStripKey> keys) override
    {
        mSteps.push_back("drop " + std::to_string(keys.size()));
        mDropped = keys;
    }
    void SelectionCountChanged(UBYTE count) override { mCounts.push_back(count); }
    void PrepareCopyDrop(UBYTE count) override { mSteps.push_back("copy " + std::to_string(count)); }
    void PrepareOwnMove(cChannelStripWidget*) override { mSteps.push_back("own move"); }
    void OwnMoveNotDropped() override { mSteps.push_back("own move not dropped"); }
    void HandleDragEnter(QObject*, int, int, bool other, UBYTE count) override
    {
        mSteps.push_back(std::string("enter ") + (other ? "other " : "own ") + std::to_string(count));
    }
    void HandleDragMove(QObject*, int, int, bool, UBYTE) override { mSteps.push_back("move"); }
    void HandleDragLeave(QObject*) override { mSteps.push_back("leave"); }

    std::vector<std::string> mSteps;
    // Selection counts are kept apart from mSteps, so a test can show that the selection changed
    // while no drag step was taken.
    std::vector<int> mCounts;
    QList<sChannelStripKey> mDropped;
};

// Puts eight input strips in a source frame wired to the recording consumer and to a block
// selection switch. Tests press strips through Touch and then read what the consumer noted and
// which strips show as selected.
class StripDragTest : public cStripsFixture
{
protected:
    void SetUp() override
    {
        cStripsFixture::SetUp();
        StartStrips();
        mFrame = std::make_unique<cStripDragSourcesFrame>(true);
        // Strip i has number i and stands at index i, so the indexes passed to Touch can be
        // compared directly with the key numbers that are dropped.
        for (int i = 0; i < 8; ++i)
        {
            auto* strip = new cChannelStripWidget(Key(STRIP_INPUT, i), true, true, true, 2, mFrame.get());
            mFrame->InsertSourceStrip(static_cast<UBYTE>(i), strip, QPoint(i * 40, 0));
        }
        mFrame->SetDropConsumer(&mConsumer);
        mBlockSelect = std::make_unique<cSwitchWidget>(nullptr);
        mFrame->SetBlockSelectSwitch(mBlockSelect.get());
    }
    void TearDown() override
    {
        // The frame holds pointers to the consumer and the switch. Releasing it here, before the
        // base fixture is torn down, means both outlive it.
        mFrame.reset();
        cStripsFixture::TearDown();
    }
    // Sends a press without a release: the press alone makes the frame select or start a drag, and
    // its effects are complete when the call returns.
    void Touch(int index) { SendMouse(Strip(index), QEvent::MouseButtonPress, QPoint(5, 5)); }
    cChannelStripWidget* Strip(int index) const { return mFrame->GetSourceStrips().at(index); }
    // Gives one flag per strip in source order, so a comparison checks the positions of the
    // selected strips and not just how many there are.
    std::vector<bool> Highlighted() const
    {
        std::vector<bool> shown;
        for (const cChannelStripWidget* strip : mFrame->GetSourceStrips())
        {
            shown.push_back(strip->IsSelected());
        }
        return shown;
    }

    cRecordingConsumer mConsumer;
    std::unique_ptr<cStripDragSourcesFrame> mFrame;
    std::unique_ptr<cSwitchWidget> mBlockSelect;
};

// Builds keys from pairs of type and number, written as plain integers so that they can be read
// against the payload's bytes.
QList<sChannelStripKey> Keys(std::initializer_list<std::pair<int, int>> pairs)
{
    QList<sChannelStripKey> keys;
    for (const auto& pair : pairs)
    {
        sChannelStripKey key;
        key.mType = static_cast<eChannelStripType>(pair.first);
        key.mNumber = static_cast<UBYTE>(pair.second);
        keys.append(key);
    }
    return keys;
}
} // namespace

TEST(StripDragPayloadTest, TwoSignedBytesPerStripInSelectionOrder)
{
    const QList<sChannelStripKey> keys = Keys({{1, 4}, {0, 0}, {13, 15}});
    const QByteArray data = StripDragPayload::Encode(keys);
    // A key is written as its type followed by its number: {1, 4} becomes 01 04 and {13, 15}
    // becomes 0d 0f, with no header or separator.
    EXPECT_EQ(data, QByteArray::fromHex("010400000d0f"));
    EXPECT_EQ(StripDragPayload::Count(data), 3);
    EXPECT_EQ(StripDragPayload::Decode(data), keys);
    // An odd length: the last key's number reads as 0. Bytes above 127 are taken as unsigned.
    EXPECT_EQ(StripDragPayload::Decode(QByteArray::fromHex("0c05c8")), Keys({{12, 5}, {200, 0}}));
    // Count takes whole pairs, so three bytes give 1, although Decode makes two keys of the same
    // data. The two agree only for an even length.
    EXPECT_EQ(StripDragPayload::Count(QByteArray::fromHex("0c05c8")), 1);
    EXPECT_TRUE(StripDragPayload::Decode(QByteArray()).isEmpty());
}

TEST_F(StripDragTest, WithoutBlockSelectionATouchDragsThatStrip)
{
    Touch(3);
    // The offscreen platform ends the drag at once without a drop: the copy then goes to the consumer as one
    // ending outside it.
    EXPECT_EQ(mConsumer.mSteps, (std::vector<std::string>{"copy 1", "drop 1"}));
    EXPECT_EQ(mConsumer.mDropped, QList<sChannelStripKey>{Key(STRIP_INPUT, 3)});
    EXPECT_TRUE(mFrame->GetSelection().isEmpty());
    EXPECT_EQ(Highlighted(), std::vector<bool>(8, false)) << "a finished copy leaves nothing highlighted";
    EXPECT_FALSE(mConsumer.IsDragInProgress());
}

TEST_F(StripDragTest, ABlockRunsBetweenTwoTouchedStripsAndMovesOnTheNextTouch)
{
    mBlockSelect->SetState(1);
    struct sCase
    {
        int mFirst;
        int mSecond;
    };
    // Both directions are tried, since the second touch may lie on either side of the first and
    // must give the same block.
    for (const sCase& c : {sCase{2, 5}, sCase{5, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.mFirst << " then " << c.mSecond);
        mConsumer.mSteps.clear();
        mConsumer.mCounts.clear();
        Touch(c.mFirst);
        Touch(c.mSecond);
        // The first touch reports 1; the second reports both ends and what lies between, so 2 and
        // 5 give 5 - 2 + 1 = 4.
        EXPECT_EQ(mConsumer.mCounts, (std::vector<int>{1, 4}));
        EXPECT_TRUE(mConsumer.mSteps.empty()) << "no drag starts while the block is chosen";
        EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, true, true, true, true, false, false}));
        // Strip 4 lies inside the block, so touching it drags all four strips. They arrive in row
        // order, 2 to 5, even when the block was chosen from 5 back to 2.
        Touch(4);
        EXPECT_EQ(mConsumer.mSteps, (std::vector<std::string>{"copy 4", "drop 4"}));
        EXPECT_EQ(mConsumer.mDropped, Keys({{1, 2}, {1, 3}, {1, 4}, {1, 5}}));
        // The drag uses up the block, which lets the second pass begin again with a first touch.
        EXPECT_FALSE(mFrame->IsBlockExtended());
    }

    // A touch outside the block clears it; the same strip touched twice clears the first end.
    mConsumer.mCounts.clear();
    Touch(1);
    Touch(3);
    Touch(7);
    // Touch 1 starts a block, touch 3 extends it to strips 1 to 3, and touch 7 reports 0: it
    // clears the block without starting a new one at 7.
    EXPECT_EQ(mConsumer.mCounts, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(Highlighted(), std::vector<bool>(8, false));
    Touch(6);
    Touch(6);
    EXPECT_EQ(mConsumer.mCounts.back(), 0);
    EXPECT_TRUE(mFrame->GetSelection().isEmpty());

    // Switching block selection off drops a half-made block.
    Touch(2);
    // The frame reacts to the switch itself; no further touch is needed to clear the single chosen
    // end and report 0.
    mBlockSelect->SetState(0);
    EXPECT_TRUE(mFrame->GetSelection().isEmpty());
    EXPECT_EQ(mConsumer.mCounts.back(), 0);
}

TEST_F(StripDragTest, TouchesAreIgnoredWhileBlockedOrWhileADragRuns)
{
    // The flag is set by hand because a drag on the offscreen platform is over before a second
    // touch could be sent.
    mConsumer.SetDragInProgress(true);
    Touch(1);
    mConsumer.SetDragInProgress(false);
    mFrame->SetDragBlocked(true);
    Touch(2);
    mFrame->SetDragBlocked(false);
    EXPECT_TRUE(mConsumer.mSteps.empty());
    // An ignored touch must not report a selection either, so the counts are checked along with
    // the steps.
    EXPECT_TRUE(mConsumer.mCounts.empty());

    // A producer without consumer never starts.
    cStripDragSourcesFrame lonely(true);
    auto* strip = new cChannelStripWidget(Key(STRIP_INPUT, 0), true, true, true, 2, &lonely);
    lonely.InsertSourceStrip(0, strip, QPoint());
    QSignalSpy about(&lonely, &cStripDragProducer::ReportDragOperationAboutToStart);
    SendMouse(strip, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(about.isEmpty());
}

// Several strips drag as a stack: at most four pictures 3 pixels apart below a 30-pixel band with a badge that
// counts them.
TEST_F(StripDragTest, TheStackPictureGrowsWithAtMostFourLayers)
{
    const QSize strip = Strip(0)->size();
    struct sCase
    {
        int mCount;
        QSize mSize;
    };
    // Two strips add the 30-pixel band alone, and from the third on a strip adds 3 pixels both
    // ways until the fourth layer. Five strips therefore add 3 * (4 - 2) = 6 to the width and 30 +
    // 6 = 36 to the height.
    const sCase cases[] = {
        {1, strip},
        {2, strip + QSize(0, 30)},
        {3, strip + QSize(3, 33)},
        {5, strip + QSize(6, 36)},
    };
    for (const sCase& c : cases)
    {
        QList<cChannelStripWidget*> strips = mFrame->GetSourceStrips().mid(0, c.mCount);
        const QImage picture = cStripDragProducer::DragPicture(strips).toImage();
        EXPECT_EQ(picture.size(), c.mSize) << c.mCount;
        if (c.mCount > 1)
        {
            // The badge's fill at the centre's left, on a transparent corner.
            const QRgb badge = qUnpremultiply(picture.pixel(strip.width() / 2 - 7, 15));
            EXPECT_TRUE(qRed(badge) > 245 && qGreen(badge) < 85 && qBlue(badge) < 85 && qAlpha(badge) > 200)
                << std::hex << badge;
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        }
    }
}

TEST_F(StripDragTest, TheConsumerFiltersOnlyItsOwnDataWhileOpen)
{
    QWidget row;
    // Watching makes the widget accept drops and routes its drag events to the consumer, so the
    // events below are sent to the row and not to the consumer.
    mConsumer.WatchWidget(&row);
    EXPECT_TRUE(row.acceptDrops());
    QMimeData strips;
    strips.setData(QString::fromLatin1(StripDragPayload::kMimeType), StripDragPayload::Encode(Keys({{1, 0}, {1, 1}})));
    QMimeData text;
    text.setText("not strips");

    auto enter = [&row](const QMimeData* data) {
        QDragEnterEvent event(QPoint(3, 4), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(enter(&strips));
    EXPECT_EQ(mConsumer.mSteps.back(), "enter other 2") << "no drag of the consumer's own runs";
    EXPECT_FALSE(enter(&text));

    cLogCapture log;
    QDragMoveEvent foreign(QPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The move event is handed over directly, not sent to the row, to reach the count for foreign
    // data: it gives 0 and logs a message.
    EXPECT_EQ(mConsumer.NumberOfDraggedObjects(&foreign), 0);
    EXPECT_TRUE(log.Contains("Unrecognised DragObject!"));

    // Cleared before blocking, so that the empty list below covers both the refused enter and the
    // drop sent after it.
    mConsumer.mSteps.clear();
    mConsumer.SetDragBlocked(true);
    EXPECT_FALSE(enter(&strips)) << "a blocked consumer refuses the drag";
    // The same drop event is sent twice, first while blocked and then while open, so the block
    // alone accounts for the different outcome.
    QDropEvent drop(QPointF(3, 4), Qt::CopyAction, &strips, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&row, &drop);
    EXPECT_TRUE(mConsumer.mSteps.empty());
    mConsumer.SetDragBlocked(false);
    // The toolkit sends a drop to the widget that took the last drag enter.
    EXPECT_TRUE(enter(&strips));
    QApplication::sendEvent(&row, &drop);
    EXPECT_EQ(mConsumer.mDropped, Keys({{1, 0}, {1, 1}}));
}
