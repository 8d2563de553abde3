#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QPainter>
#include <QVariant>
#include <QPropertyAnimation>
#include <QWheelEvent>

#include <memory>

namespace
{
// Counts a signal's emissions and keeps the first argument of each (for signals with one).
class cSignalLog
{
public:
    template <typename Sender, typename Owner, typename... Args>
    cSignalLog(Sender* sender, void (Owner::*signal)(Args...))
    {
        QObject::connect(sender, signal, [this](Args... args) { Record(args...); });
    }
    int count() const { return mValues.size(); }
    QVariant at(int i) const { return mValues.at(i); }
    void clear() { mValues.clear(); }

private:
    void Record() { mValues.append(QVariant()); }
    template <typename T>
    void Record(const T& value)
    {
        mValues.append(QVariant::fromValue(value));
    }
    QList<QVariant> mValues;
};

// A list box whose clock the test sets, so the velocity samples have known times.
class cTimedListbox : public cListboxWidget
{
public:
    using cListboxWidget::cListboxWidget;
    qint64 mNow = 1000000;

protected:
    qint64 CurrentTime() const override { return mNow; }
};

// An item that takes every press for itself (as a row with a button of its own would).
class cPressTakingItem : public cTextListItem
{
public:
    using cTextListItem::cTextListItem;
    int mPresses = 0;
    int mLastX = -1;
    bool HandlePress(int x) override
    {
        ++mPresses;
        mLastX = x;
        return true;
    }
};

class ListboxWidgetTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mList = std::make_unique<cTimedListbox>(nullptr);
        mList->resize(200, 300);
        mList->show();
        RunPostedEvents();
    }
    void Fill(int count)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
        {
            texts << QString("Row %1").arg(i);
        }
        mList->AddTextItems(texts);
    }
    int BoxHeight() const { return mList->GetBoxWidget()->height(); }
    int Row() const { return mList->GetRowHeight(); }
    void Press(int x, int y) { SendMouse(mList.get(), QEvent::MouseButtonPress, QPoint(x, y)); }
    void Move(int x, int y) { SendMouse(mList.get(), QEvent::MouseMove, QPoint(x, y)); }
    void Release(int x, int y) { SendMouse(mList.get(), QEvent::MouseButtonRelease, QPoint(x, y)); }

    std::unique_ptr<cTimedListbox> mList;
};
} // namespace

// The inner box sits 4 pixels inside; rows are the style's line height + 20 high; the scroll range and the
// handle's scale follow from the count, and the offset never leaves 0 .. total height - box height.
TEST_F(ListboxWidgetTest, GeometryAndScrollRange)
{
    EXPECT_EQ(mList->GetBoxWidget()->geometry(), QRect(4, 4, 192, 292));
    EXPECT_GT(Row(), 20);
    Fill(40);
    const int total = 40 * Row() - 4;
    EXPECT_EQ(mList->GetTotalHeight(), total);
    EXPECT_EQ(mList->GetMaxScrollOffset(), total - 292);
    EXPECT_FLOAT_EQ(mList->GetScrollHandleScale(), static_cast<float>(total - 292) / (292 - 25));
    mList->SetScrollOffsetAndSelect(3, 100000);
    EXPECT_EQ(mList->GetScrollOffset(), total - 292);
    mList->SetScrollOffsetAndSelect(3, -50);
    EXPECT_EQ(mList->GetScrollOffset(), 0);

    // Fewer rows than fit: no scrolling and no handle.
    mList->DeleteAllItems();
    Fill(3);
    EXPECT_EQ(mList->GetMaxScrollOffset(), 0);
    EXPECT_TRUE(mList->GetBoxWidget()->GetScrollHandleRect().isEmpty());
    EXPECT_EQ(mList->sizeHint(), QSize(20, 100));
}

// Row at a position: (y + offset - 2) / row height toward zero; past the rows strict gives -1, clamped the last
// row, otherwise the insertion place after it.
TEST_F(ListboxWidgetTest, IndexAtPosition)
{
    EXPECT_EQ(mList->GetIndexAtPosition(10, true, false), -1) << "empty list";
    Fill(5);
    const int r = Row();
    struct sCase
    {
        int mY;
        bool mStrict;
        bool mClamp;
        int mRow;
    } cases[] = {
        {2, true, false, 0},           {2 + r - 1, true, false, 0},  {2 + r, true, false, 1},
        {2 - r, true, false, -1},      {2 - r, false, false, 0},     {2 - r + 1, true, false, 0},
        {2 + 5 * r, true, false, -1},  {2 + 5 * r, false, true, 4},  {2 + 5 * r, false, false, 5},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(mList->GetIndexAtPosition(c.mY, c.mStrict, c.mClamp), c.mRow)
            << "y " << c.mY << " strict " << c.mStrict << " clamp " << c.mClamp;
    }
}

// Selecting clamps to the rows, stands in the position as index / (count - 1) and always reports whether it
// changed; a position from the network selects the row ceil(p x (count - 1)) and reaches the listeners queued.
TEST_F(ListboxWidgetTest, SelectionAndPosition)
{
    Fill(5);
    cSignalLog selected(mList.get(), &cListboxWidget::SelectedItemChanged);
    mList->SetSelectedIndex(3);
    mList->SetSelectedIndex(3);
    mList->SetSelectedIndex(99);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_TRUE(selected.at(0).toBool());
    EXPECT_FALSE(selected.at(1).toBool());
    EXPECT_EQ(mList->GetSelectedIndex(), 4);
    EXPECT_FLOAT_EQ(mList->GetPosition(), 1.0f);
    EXPECT_EQ(mList->GetSelectedItemText(), "Row 4");
    EXPECT_EQ(mList->GetItemText(7), "");
    EXPECT_EQ(mList->GetItemText(-1), "");

    selected.clear();
    cSignalLog network(mList.get(), &cListboxWidget::NetworkItemChanged);
    mList->StorePosition(0.3f); // ceil(1.2) = 2
    EXPECT_EQ(mList->GetSelectedIndex(), 2);
    EXPECT_EQ(network.count(), 1);
    EXPECT_EQ(selected.count(), 0) << "the selection signal comes queued";
    RunPostedEvents();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_TRUE(selected.at(0).toBool());
    mList->StorePosition(0.26f); // ceil(1.04) = 2 again: nothing
    EXPECT_EQ(network.count(), 1);
    mList->SetPosition(0.0f);
    EXPECT_EQ(mList->GetSelectedIndex(), 2) << "a list box has no position of its own to set";
}

// Adding and removing: prepend mode puts new rows first; removals recompute the range and signal; the delete
// forms delete, RemoveItem hands the item back (null when it was not there); LimitItemCount trims from either
// end and clears the selection, or does nothing at all.
TEST_F(ListboxWidgetTest, AddingAndRemoving)
{
    cSignalLog modified(mList.get(), &cListboxWidget::ListModified);
    mList->AddTextListItem("quiet");
    EXPECT_EQ(modified.count(), 0);
    mList->SetPrependMode(true);
    mList->AddTextItem("first");
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(mList->GetItemText(0), "first");

    cTextListItem own("mine");
    mList->AddItem(&own);
    EXPECT_TRUE(mList->ContainsItem(&own));
    EXPECT_TRUE(mList->ContainsItemText("quiet"));
    EXPECT_EQ(mList->RemoveItem(&own), &own);
    EXPECT_EQ(mList->RemoveItem(&own), nullptr);
    EXPECT_EQ(mList->GetItemCount(), 2);
    EXPECT_EQ(mList->GetTotalHeight(), 2 * Row() - 4);

    mList->SetPrependMode(false);
    mList->AddTextItems({"a", "b", "c"});
    mList->SetSelectedIndex(1);
    mList->LimitItemCount(5, true);
    EXPECT_EQ(mList->GetSelectedIndex(), 1) << "nothing to trim leaves the selection";
    mList->LimitItemCount(3, true);
    EXPECT_EQ(mList->GetItemCount(), 3);
    EXPECT_EQ(mList->GetItemText(0), "a");
    EXPECT_EQ(mList->GetSelectedIndex(), -1);
    mList->RemoveItemByText("b");
    EXPECT_EQ(mList->GetItemCount(), 2);
    EXPECT_FALSE(mList->ContainsItemText("b"));
    mList->DeleteAllItems();
    EXPECT_EQ(mList->GetItemCount(), 0);
    EXPECT_EQ(mList->GetSelectedItem(), nullptr);
}

// A tap selects the pressed row (the list then glides to centre it) and reports the click; a release outside
// selects nothing and puts the press highlight back on the selection; a row that takes the press itself is
// not selected; scroll-only and touch-disabled lists pick nothing.
TEST_F(ListboxWidgetTest, TapsSelectRows)
{
    Fill(30);
    cSignalLog clicked(mList.get(), &cListboxWidget::ItemClicked);
    cSignalLog connection(mList.get(), &cListboxWidget::ConnectionRequested);
    const int rowTwo = 4 + 2 * Row() + Row() / 2;
    Press(50, rowTwo);
    EXPECT_EQ(mList->GetPressedIndex(), 2);
    EXPECT_EQ(connection.count(), 1);
    Release(50, rowTwo);
    EXPECT_EQ(mList->GetSelectedIndex(), 2);
    EXPECT_EQ(clicked.count(), 1);

    Press(50, 4 + 5 * Row() + 5);
    Release(250, 4 + 5 * Row() + 5);
    EXPECT_EQ(mList->GetSelectedIndex(), 2);
    EXPECT_EQ(mList->GetPressedIndex(), 2);
    EXPECT_EQ(clicked.count(), 1);

    cPressTakingItem taker("taker");
    mList->DeleteAllItems();
    mList->AddItem(&taker);
    Press(30, 10);
    Release(30, 10);
    EXPECT_EQ(taker.mPresses, 1);
    EXPECT_EQ(taker.mLastX, 26) << "x from the row's left edge";
    EXPECT_EQ(mList->GetSelectedIndex(), -1);
    mList->RemoveAllItems();

    Fill(5);
    for (bool scrollOnly : {true, false})
    {
        mList->SetScrollOnly(scrollOnly);
        mList->SetTouchSelectionDisabled(!scrollOnly);
        Press(50, rowTwo);
        Release(50, rowTwo);
        EXPECT_EQ(mList->GetSelectedIndex(), -1) << "scroll only " << scrollOnly;
    }
}

// Centring: target = row x r + r/2 - box/2, clamped; a jump sets it at once, a tap animates to it in 350 ms.
TEST_F(ListboxWidgetTest, CentresTheSelection)
{
    Fill(40);
    const int r = Row();
    auto target = [&](int row) {
        return std::max(0, std::min(row * r + r / 2 - BoxHeight() / 2, mList->GetTotalHeight() - BoxHeight()));
    };
    mList->SetSelectedIndex(20);
    mList->CentreSelectionIfPending();
    EXPECT_EQ(mList->GetScrollOffset(), target(20));
    mList->ClickRow(25);
    mList->CentreSelectionIfPending();
    EXPECT_EQ(mList->GetScrollOffset(), target(20)) << "the glide starts from where the list was";
    auto* animation = mList->findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 350);
    EXPECT_EQ(animation->endValue().toInt(), target(25));
    animation->setCurrentTime(350);
    EXPECT_EQ(mList->GetScrollOffset(), target(25));
    mList->SetSelectedIndex(39);
    mList->CentreSelectionIfPending();
    EXPECT_EQ(mList->GetScrollOffset(), mList->GetMaxScrollOffset());
}

// A drag starts only past 10 pixels inside the list (or 1 to 9 pixels outside it), then the offset follows the
// finger; a drag released within 9 pixels of its start does not flick.
TEST_F(ListboxWidgetTest, DragThresholdAndPlainStop)
{
    Fill(40);
    Press(50, 150);
    Move(50, 140);
    EXPECT_FALSE(mList->IsTouched()) << "10 pixels is not a drag";
    Move(50, 139);
    EXPECT_TRUE(mList->IsTouched());
    EXPECT_EQ(mList->GetPressedIndex(), -1);
    mList->mNow += 10;
    Move(50, 100);
    EXPECT_EQ(mList->GetScrollOffset(), 39);
    mList->mNow += 10;
    Move(50, 134);
    mList->mNow += 10;
    Release(50, 134);
    EXPECT_FALSE(mList->IsDecelerating()) << "released 5 pixels from the drag's start";
    EXPECT_EQ(mList->GetScrollOffset(), 5);
    EXPECT_FALSE(mList->IsTouched());

    // Outside the list: 9 pixels starts a drag, 10 does nothing.
    Press(50, 150);
    Move(209, 150);
    EXPECT_FALSE(mList->IsTouched());
    Move(208, 150);
    EXPECT_TRUE(mList->IsTouched());
    Release(208, 150);
}

// A flick at the fastest velocity: the samples are limited to 40 pixels per tick, and the list then moves
// 37, 34, ..., 1 pixels on 13 ticks (247 in all) and stops on the 14th.
TEST_F(ListboxWidgetTest, FlickDecelerates)
{
    Fill(200);
    mList->SetScrollOffsetAndSelect(0, 1000);
    Press(50, 250);
    Move(50, 230);
    ASSERT_TRUE(mList->IsTouched());
    for (int y = 220; y >= 140; y -= 20)
    {
        mList->mNow += 2; // 10 pixels per millisecond: 400 pixels per tick before the limit
        Move(50, y);
    }
    mList->mNow += 2;
    Release(50, 120);
    EXPECT_TRUE(mList->IsDecelerating());
    EXPECT_DOUBLE_EQ(mList->GetVelocity(), 40.0);

    const int start = mList->GetScrollOffset();
    int expected = start;
    int step = 37;
    int ticks = 0;
    while (mList->IsDecelerating() && ticks < 20)
    {
        mList->DecelerationTimeout();
        ++ticks;
        if (step > 0)
        {
            expected += step;
            step -= 3;
        }
        EXPECT_EQ(mList->GetScrollOffset(), expected) << "tick " << ticks;
    }
    EXPECT_EQ(ticks, 14);
    EXPECT_EQ(mList->GetScrollOffset() - start, 247);
}

// Velocity samples: faster than 12 pixels per millisecond are dropped, a pause above 200 ms drops the earlier
// ones, at most 10 are kept, newest first; the flick weighs the five newest twice the next five.
TEST_F(ListboxWidgetTest, VelocitySamples)
{
    Fill(100);
    Press(50, 250);
    Move(50, 235);
    mList->mNow += 1;
    Move(50, 222); // 13 pixels per millisecond
    EXPECT_TRUE(mList->GetVelocitySamples().isEmpty());
    mList->mNow += 201;
    Move(50, 200);
    EXPECT_TRUE(mList->GetVelocitySamples().isEmpty());
    // Twelve samples: 1 px/ms for the first seven, then 2 px/ms for five.
    int y = 200;
    for (int i = 0; i < 12; ++i)
    {
        const int speed = i < 7 ? 1 : 2;
        mList->mNow += 4;
        y -= 4 * speed;
        Move(50, y);
    }
    ASSERT_EQ(mList->GetVelocitySamples().size(), 10);
    EXPECT_DOUBLE_EQ(mList->GetVelocitySamples().front(), 2.0);
    mList->mNow += 4;
    y -= 8;
    Release(50, y);
    // Newest six at 2 (five weighted 1, one weighted 0.5), then four at 1 weighted 0.5.
    const double expected = (5 * 2.0 + 0.5 * 2.0 + 4 * 0.5 * 1.0) / (5 + 5 * 0.5) * 40.0;
    EXPECT_DOUBLE_EQ(mList->GetVelocity(), std::min(expected, 40.0));
    // A release without a drag stops a running flick.
    Press(50, 100);
    Release(50, 100);
    EXPECT_FALSE(mList->IsDecelerating());
    EXPECT_DOUBLE_EQ(mList->GetVelocity(), 0.0);
}

// The wheel scrolls by its vertical delta within the range.
TEST_F(ListboxWidgetTest, WheelScrolls)
{
    Fill(40);
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(mList.get(), &down);
    EXPECT_EQ(mList->GetScrollOffset(), 120);
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(mList.get(), &up);
    EXPECT_EQ(mList->GetScrollOffset(), 0);
}

// Painting: the rows are drawn from the offset with the selection overlay; hidden lists centre their selection
// without animation when shown again; the control name names the inner box too.
TEST_F(ListboxWidgetTest, PaintsRowsAndNamesItsBox)
{
    Fill(40);
    mList->SetSelectedIndex(10);
    const QImage image = mList->grab().toImage();
    EXPECT_FALSE(mList->GetBoxWidget()->GetScrollHandleRect().isEmpty());
    EXPECT_GT(mList->GetScrollOffset(), 0) << "the paint centred the selection";
    EXPECT_TRUE(HasPixelOfColour(image, QColor(80, 80, 80)));
    mList->SetControlName("Scenes List");
    EXPECT_EQ(mList->objectName(), "Scenes List");
    EXPECT_EQ(mList->GetBoxWidget()->objectName(), "Scenes List - ListboxBoxWidget");

    mList->ClickRow(30);
    mList->hide();
    mList->show();
    mList->CentreSelectionIfPending();
    auto* animation = mList->findChild<QPropertyAnimation*>();
    EXPECT_NE(animation->state(), QAbstractAnimation::Running) << "shown again: a jump, not a glide";
}

// A changed description repaints and, for the selected row, is announced with its new text.
TEST_F(ListboxWidgetTest, DescriptionChanges)
{
    cTextListItem first("one");
    cTextListItem second("two");
    mList->AddItems({&first, &second});
    mList->SetSelectedIndex(1);
    cSignalLog described(mList.get(), &cListboxWidget::SelectedItemDescriptionChanged);
    emit first.DescriptionChanged();
    EXPECT_EQ(described.count(), 0);
    emit second.DescriptionChanged();
    ASSERT_EQ(described.count(), 1);
    EXPECT_EQ(described.at(0).toString(), "two");
    mList->RemoveAllItems();
}

// The list images: kept per request, the overlay of an unknown state is an error and null.
TEST(GraphicsFactoryTest, ListImagesAreKeptAndSized)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap background = factory->GetListboxBackground(QSize(120, 80));
    EXPECT_EQ(background.size(), QSize(120, 80));
    EXPECT_EQ(factory->GetListboxBackground(QSize(120, 80)).cacheKey(), background.cacheKey());
    EXPECT_EQ(background.toImage().pixelColor(60, 40), QColor(80, 80, 80));
    const QPixmap handle = factory->GetScrollBarHandle(QSize(12, 25));
    EXPECT_EQ(handle.size(), QSize(12, 25));
    for (int state : {0, 1, 3})
    {
        EXPECT_EQ(factory->GetListboxItemOverlay(QSize(50, 20), static_cast<eGraphicsType>(state)).size(),
                  QSize(50, 20));
    }
    const QColor blue = factory->GetListboxItemOverlay(QSize(50, 20), OVERLAY_BLUE).toImage().pixelColor(25, 10);
    EXPECT_EQ(blue.rgba(), qRgba(100, 100, 255, 128));
    cLogCapture log;
    EXPECT_TRUE(factory->GetListboxItemOverlay(QSize(50, 20), static_cast<eGraphicsType>(2)).isNull());
    EXPECT_TRUE(factory->GetListboxItemOverlay(QSize(50, 20), static_cast<eGraphicsType>(2)).isNull());
    EXPECT_EQ(log.Count("Unhandled GraphicsType"), 2);
}
