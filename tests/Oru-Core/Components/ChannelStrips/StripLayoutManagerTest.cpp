// The strip layout editor: rows, placing and reading back strips, and the steps of a drag as the drop consumer
// receives them (the platform's drag itself runs in the screens' tests on an X server).

#include "StripsFixture.h"

#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutTargetSlot.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"

#include <QCursor>
#include <QLayout>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace
{
using tLayout = QList<QList<sChannelStripKey>>;

class StripLayoutManagerTest : public cStripsFixture
{
protected:
    void SetUp() override
    {
        cStripsFixture::SetUp();
        StartStrips();
    }
    // A manager shown at a size that gives its strips their places.
    cStripLayoutManager* Make(bool prefill, UBYTE perRow, UBYTE maximum, bool retain = true, bool preShow = false)
    {
        mManager = std::make_unique<cStripLayoutManager>(prefill, perRow, maximum, false, retain, true, preShow);
        mManager->resize(760, 420);
        mManager->show();
        return mManager.get();
    }
    void Layout()
    {
        RunPostedEvents();
        for (cStripLayoutRow* row : mManager->GetRows())
        {
            row->layout()->activate();
        }
    }
    cStripLayoutRow* Row(int index) const { return mManager->GetRows().at(index); }
    // The x inside a row of the middle of its strip at the position.
    int XOf(int row, int position) const { return Row(row)->StripAt(position)->geometry().center().x(); }
    static QList<sChannelStripKey> Inputs(int first, int count)
    {
        QList<sChannelStripKey> keys;
        for (int i = 0; i < count; ++i)
        {
            keys.append(Key(STRIP_INPUT, first + i));
        }
        return keys;
    }

    std::unique_ptr<cStripLayoutManager> mManager;
};
} // namespace

TEST_F(StripLayoutManagerTest, APrefilledLayoutReadsBackEveryPositionAndReplacesInPlace)
{
    cStripLayoutManager* manager = Make(true, 16, 4);
    manager->AddStrip(Key(STRIP_INPUT, 4), 0, 3);
    manager->AddStrip(Key(STRIP_MONO_AUX, 1), 0, 9);
    tLayout expected{QList<sChannelStripKey>()};
    for (int i = 0; i < 16; ++i)
    {
        expected[0].append(sChannelStripKey());
    }
    expected[0][3] = Key(STRIP_INPUT, 4);
    expected[0][9] = Key(STRIP_MONO_AUX, 1);
    EXPECT_EQ(manager->GetStripLayout(), expected);
    EXPECT_FALSE(manager->IsEmpty()) << "a prefilled layout is never empty";

    // The same key changes nothing; another replaces the strip, which goes.
    cChannelStripWidget* kept = Row(0)->StripAt(3);
    manager->SetStripKeyAt(Key(STRIP_INPUT, 4), 0, 3);
    EXPECT_EQ(Row(0)->StripAt(3), kept);
    manager->SetStripKeyAt(Key(STRIP_DCA, 0), 0, 3);
    expected[0][3] = Key(STRIP_DCA, 0);
    EXPECT_EQ(manager->GetStripLayout(), expected);
    EXPECT_EQ(Row(0)->GetStrips().size(), 16);
}

TEST_F(StripLayoutManagerTest, RowsAreAddedAndRemovedAtTheEndWithinTheMaximum)
{
    cStripLayoutManager* manager = Make(false, 4, 2);
    QSignalSpy atMaximum(manager, &cStripLayoutManager::AtMaxNumberOfRows);
    manager->AddNextRow();
    ASSERT_EQ(manager->GetRows().size(), 2);
    EXPECT_EQ(atMaximum.takeLast().at(0).toBool(), true);
    cLogCapture log;
    manager->AddNextRow();
    EXPECT_TRUE(log.Contains("Can't add rows past maximum"));
    EXPECT_EQ(manager->GetRows().size(), 2);
    manager->DeleteLastRow();
    EXPECT_EQ(atMaximum.takeLast().at(0).toBool(), false);
    manager->AppendStrip(new cChannelStripWidget(Key(STRIP_INPUT, 0), true, true, true, 2));
    manager->DeleteLastRow();
    ASSERT_EQ(manager->GetRows().size(), 1) << "the only row leaves an empty row in its place";
    EXPECT_TRUE(manager->IsEmpty());

    // Appending fills the rows in order and makes new rows past the maximum as needed.
    for (const sChannelStripKey& key : Inputs(0, 9))
    {
        manager->AppendStrip(new cChannelStripWidget(key, true, true, true, 2));
    }
    EXPECT_EQ(manager->GetStripLayout(), (tLayout{Inputs(0, 4), Inputs(4, 4), Inputs(8, 1)}));
    manager->ClearRows();
    EXPECT_EQ(manager->GetStripLayout(), tLayout{QList<sChannelStripKey>()});
}

TEST_F(StripLayoutManagerTest, StripsWithoutAChannelAreKeptOnlyWhenAsked)
{
    for (bool retain : {false, true})
    {
        SCOPED_TRACE(retain);
        cStripLayoutManager* manager = Make(false, 8, 0, retain);
        manager->AddStrip(Key(STRIP_MONO_FX_SEND, 5), 0, 0); // no such FX send in the configuration
        auto* spacer = new cChannelStripWidget(sChannelStripKey(), false, true, true, 2);
        spacer->SetStripWidth(29);
        manager->AppendStrip(spacer);
        manager->AppendStrip(new cChannelStripWidget(Key(STRIP_INPUT, 1), false, true, true, 2));
        QList<sChannelStripKey> expected{sChannelStripKey(), Key(STRIP_INPUT, 1)};
        if (retain)
        {
            expected.prepend(Key(STRIP_MONO_FX_SEND, 5));
        }
        EXPECT_EQ(manager->GetStripLayout(), tLayout{expected});
    }
}

TEST_F(StripLayoutManagerTest, APositionIsTakenFromTheStripPitch)
{
    cStripLayoutManager* manager = Make(true, 16, 1);
    Layout();
    const QRect first = Row(0)->StripAt(0)->geometry();
    const QRect last = Row(0)->StripAt(15)->geometry();
    const int pitch = (last.x() + last.width() - first.x()) / 16;
    struct sCase
    {
        int mX;
        int mPosition;
    };
    const sCase cases[] = {
        {first.x() - 5, 0},
        {first.x(), 0},
        {first.x() + 3 * pitch + 1, 3},
        {last.x() + 2, 15},
        {last.x() + last.width() + 40, 15}, // right of a full row: the last position
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Row(0)->PositionFromX(c.mX), c.mPosition) << c.mX;
    }
    (void)manager;
}

// Rows of 16 without placeholders, the only row holding 15 strips: a copy drop of 5 strips at position 14 puts the
// first two at 14 and 15 and the other three, followed by the strip that stood at 14, at the start of a new second
// row, made although the maximum of rows is reached.
TEST_F(StripLayoutManagerTest, ACopyDropKeepsItsOrderAcrossRows)
{
    cStripLayoutManager* manager = Make(false, 16, 1);
    for (const sChannelStripKey& key : Inputs(0, 15))
    {
        manager->AppendStrip(manager->NewTile(key, true, manager));
    }
    Layout();
    QSignalSpy wrap(manager, &cStripLayoutManager::ReportDropWillWrap);
    QSignalSpy crop(manager, &cStripLayoutManager::ReportDropWillCrop);
    manager->HandleDragEnter(Row(0), XOf(0, 14), 20, true, 5);
    EXPECT_EQ(manager->GetTarget()->GetMode(), cStripLayoutTargetSlot::MODE_INSERTED);
    EXPECT_EQ(manager->GetTarget()->GetPosition(), 14);
    ASSERT_FALSE(wrap.isEmpty());
    EXPECT_FALSE(wrap.last().at(0).toBool()) << "the row is the last row";
    EXPECT_TRUE(crop.last().at(0).toBool());

    QSignalSpy changed(manager, &cStripLayoutManager::DropOperationChangedInternalState);
    manager->DropStrips(Inputs(30, 5));
    EXPECT_EQ(changed.size(), 1);
    QList<sChannelStripKey> first = Inputs(0, 14);
    first << Key(STRIP_INPUT, 30) << Key(STRIP_INPUT, 31);
    QList<sChannelStripKey> second = Inputs(32, 3);
    second << Key(STRIP_INPUT, 14);
    EXPECT_EQ(manager->GetStripLayout(), (tLayout{first, second}));
    EXPECT_EQ(manager->GetTarget()->GetMode(), cStripLayoutTargetSlot::MODE_NONE);
    EXPECT_FALSE(wrap.last().at(0).toBool());
    EXPECT_FALSE(crop.last().at(0).toBool());
}

// A prefilled row full of real strips: a drag of 3 strips over position 2 lays the red marker over positions 2 to
// 4, and the drop replaces exactly those.
TEST_F(StripLayoutManagerTest, ADropOnAFullPrefilledRowReplacesTheStripsUnderTheMarker)
{
    cStripLayoutManager* manager = Make(true, 8, 4);
    for (int i = 0; i < 8; ++i)
    {
        manager->SetStripKeyAt(Key(STRIP_INPUT, i), 0, static_cast<UBYTE>(i));
    }
    Layout();
    ASSERT_TRUE(Row(0)->IsFull());
    manager->HandleDragMove(Row(0), XOf(0, 2), 20, true, 3);
    cStripLayoutTargetSlot* target = manager->GetTarget();
    EXPECT_EQ(target->GetMode(), cStripLayoutTargetSlot::MODE_LAID_OVER);
    EXPECT_EQ(target->parentWidget(), Row(0));
    EXPECT_EQ(target->geometry(),
              QRect(Row(0)->StripAt(2)->geometry().topLeft(), Row(0)->StripAt(4)->geometry().bottomRight()));
    manager->DropStrips({Key(STRIP_DCA, 0), Key(STRIP_DCA, 1), Key(STRIP_DCA, 2)});
    QList<sChannelStripKey> expected = Inputs(0, 8);
    expected[2] = Key(STRIP_DCA, 0);
    expected[3] = Key(STRIP_DCA, 1);
    expected[4] = Key(STRIP_DCA, 2);
    EXPECT_EQ(manager->GetStripLayout(), tLayout{expected});
    EXPECT_EQ(target->parentWidget(), manager) << "the marker comes back to the manager";
}

// Moving an own strip and releasing it outside the rows removes it; with placeholders an empty one takes the
// position the marker showed last, so the row keeps its positions.
TEST_F(StripLayoutManagerTest, AnOwnStripReleasedOutsideTheRowsIsRemoved)
{
    for (bool prefill : {false, true})
    {
        SCOPED_TRACE(prefill);
        cStripLayoutManager* manager = Make(prefill, 6, 1);
        for (int i = 0; i < 4; ++i)
        {
            manager->SetStripKeyAt(Key(STRIP_INPUT, i), 0, static_cast<UBYTE>(i));
            if (!prefill)
            {
                manager->AddStrip(Key(STRIP_INPUT, i), 0, static_cast<UBYTE>(i));
            }
        }
        Layout();
        // The finger on the strip after the moved one: the marker stands at position 2 of the row without it.
        QCursor::setPos(Row(0)->mapToGlobal(QPoint(XOf(0, 2), 20)));
        cChannelStripWidget* moved = Row(0)->StripAt(1);
        manager->PrepareOwnMove(moved);
        EXPECT_EQ(Row(0)->IndexOf(moved), -1) << "the strip left its row when the drag began";
        EXPECT_EQ(manager->GetTarget()->GetKind(), cStripLayoutTargetSlot::KIND_OWN_MOVE);
        manager->HandleDragLeave(Row(0));
        EXPECT_TRUE(manager->GetTarget()->HasLeft());
        manager->OwnMoveNotDropped();
        QList<sChannelStripKey> expected{Key(STRIP_INPUT, 0), Key(STRIP_INPUT, 2), Key(STRIP_INPUT, 3)};
        if (prefill)
        {
            expected.insert(2, sChannelStripKey());
            expected << sChannelStripKey() << sChannelStripKey();
        }
        EXPECT_EQ(manager->GetStripLayout(), tLayout{expected});
        RunPostedEvents();
    }
}

TEST_F(StripLayoutManagerTest, FocusShowsOneRowAndMisuseIsLogged)
{
    cStripLayoutManager* manager = Make(true, 4, 4);
    manager->AddNextRow();
    manager->AddNextRow();
    manager->FocusOnRow(1);
    EXPECT_EQ(manager->GetFocusedRowIndex(), 1);
    EXPECT_TRUE(Row(0)->isHidden());
    EXPECT_FALSE(Row(1)->isHidden());
    cLogCapture log;
    manager->FocusOnRow(3);
    EXPECT_TRUE(log.Contains("Row out of range!"));
    EXPECT_EQ(manager->GetFocusedRowIndex(), 1);
    manager->FocusOnRow(-1);
    EXPECT_EQ(manager->GetFocusedRowIndex(), -1);
    EXPECT_FALSE(Row(0)->isHidden());

    manager->DropStrips({Key(STRIP_INPUT, 0)});
    EXPECT_EQ(manager->GetStripLayout().at(0).at(0), sChannelStripKey()) << "no marker shown, nothing placed";
    manager->GetTarget()->AddStripsAtTarget({Key(STRIP_INPUT, 0)});
    EXPECT_TRUE(log.Contains("Drop target has become invalid"));
    Row(0)->DeleteStrip(manager->NewTile(Key(STRIP_INPUT, 0), true, nullptr));
    EXPECT_TRUE(log.Contains("Trying to RemoveStrip() where Strip does not exist"));
}

// The selection's reports: a selection wraps when it is longer than a row and the focused row is not the last,
// and is cropped when the rows from the focused one on cannot take it.
TEST_F(StripLayoutManagerTest, ASelectionReportsWhetherItWillWrapOrBeCropped)
{
    cStripLayoutManager* manager = Make(true, 4, 4);
    for (int i = 0; i < 3; ++i)
    {
        manager->AddNextRow();
    }
    QSignalSpy wrap(manager, &cStripLayoutManager::ReportDropWillWrap);
    QSignalSpy crop(manager, &cStripLayoutManager::ReportDropWillCrop);
    struct sCase
    {
        int mFocused;
        int mCount;
        bool mWrap;
        bool mCrop;
    };
    const sCase cases[] = {
        {0, 4, false, false}, {0, 5, true, false}, {2, 9, true, true}, {3, 5, false, true}, {3, 4, false, false},
    };
    for (const sCase& c : cases)
    {
        manager->FocusOnRow(static_cast<SBYTE>(c.mFocused));
        manager->SelectionCountChanged(static_cast<UBYTE>(c.mCount));
        EXPECT_EQ(wrap.last().at(0).toBool(), c.mWrap) << c.mFocused << " " << c.mCount;
        EXPECT_EQ(crop.last().at(0).toBool(), c.mCrop) << c.mFocused << " " << c.mCount;
    }
}

// The scale marks beside a row: label n at y = c - ScaleToRange(level) - 5 with c the height less 98, on the
// scale of -30 dB to +18 dB.
TEST_F(StripLayoutManagerTest, TheScaleLabelsStandAtTheirLevels)
{
    cStripLayoutRowLabels labels;
    labels.resize(15, 211);
    const int c = 211 - 98;
    const int levels[] = {2560, 0, -2560, -5120};
    for (int i = 0; i < 4; ++i)
    {
        const int expected = c - static_cast<int>(std::floor((levels[i] + 7680) * (c / 12288.0))) - 5;
        EXPECT_EQ(cStripLayoutRowLabels::LabelY(211, i), expected) << i;
    }
    labels.show();
    RunPostedEvents();
    EXPECT_EQ(labels.GetLabel(1)->y(), cStripLayoutRowLabels::LabelY(211, 1));
    EXPECT_EQ(labels.GetLabel(0)->GetText(), "+10");
}
