// The drag-and-drop list box: a sideways drag of a row out of one list box and its drop into another, with the
// drag itself simulated (the drag's nested loop delivers constructed drag events), the red bar, and the box
// widget's scroll handle.

#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"

#include "ComponentsTestSupport.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <memory>
#include <vector>

namespace
{
// Receives drops as the cue-list form would: the row from the data and the insertion place from the bar.
class cRecordingDropListener : public cDragAndDropListboxWidgetListener
{
public:
    void ItemDropped(cDragAndDropListboxWidget* listbox, QDropEvent* event) override
    {
        mDrops.push_back({cDragAndDropListboxWidget::DecodeRow(event->mimeData()), listbox->GetDropIndicator()});
    }
    std::vector<std::pair<int, int>> mDrops; // row, insertion index
};

// A list box whose drag delivers, in place of the platform's nested loop, the drag events a pointer moving
// over itself and then over the target at the given y would cause.
class cSimulatedDragListbox : public cDragAndDropListboxWidget
{
public:
    using cDragAndDropListboxWidget::cDragAndDropListboxWidget;

    QWidget* mTarget = nullptr;
    int mTargetY = 0;
    std::vector<QByteArray> mDragged;
    bool mSelfAccepted = true;
    int mTargetIndicatorWhileOver = -2;

protected:
    void RunDrag(QMimeData* data) override
    {
        std::unique_ptr<QMimeData> owned(data);
        mDragged.push_back(data->data("text/plain"));
        QDragEnterEvent overSelf(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(this, &overSelf);
        mSelfAccepted = overSelf.isAccepted();
        if (!mTarget)
        {
            return;
        }
        const QPoint at(20, mTargetY);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mTarget, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mTarget, &move);
        mTargetIndicatorWhileOver = static_cast<cDragAndDropListboxWidget*>(mTarget)->GetDropIndicator();
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mTarget, &drop);
    }
};

class DragDropListbox : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mSource = std::make_unique<cSimulatedDragListbox>(nullptr);
        mTarget = std::make_unique<cDragAndDropListboxWidget>(nullptr);
        for (cListboxWidget* list : {static_cast<cListboxWidget*>(mSource.get()), static_cast<cListboxWidget*>(mTarget.get())})
        {
            list->resize(200, 200);
            list->show();
            list->AddTextItems({"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 5", "Scene 6", "Scene 7",
                                "Scene 8", "Scene 9", "Scene 10"});
        }
        mSource->mDragSource = true;
        mSource->mTarget = mTarget.get();
        mTarget->mDropListener = &mListener;
        mRow = mSource->GetRowHeight();
    }

    // A press on the middle of a row of the source, then moves to the given offsets from it.
    void PressAndMove(int row, const std::vector<QPoint>& moves)
    {
        const QPoint press(60, row * mRow + mRow / 2);
        SendMouse(mSource.get(), QEvent::MouseButtonPress, press);
        for (const QPoint& move : moves)
        {
            SendMouse(mSource.get(), QEvent::MouseMove, press + move);
        }
        SendMouse(mSource.get(), QEvent::MouseButtonRelease, press + (moves.empty() ? QPoint() : moves.back()));
    }

    std::unique_ptr<cSimulatedDragListbox> mSource;
    std::unique_ptr<cDragAndDropListboxWidget> mTarget;
    cRecordingDropListener mListener;
    int mRow = 0;
};
} // namespace

TEST_F(DragDropListbox, ASidewaysDragCarriesTheRowIntoTheOtherListOnly)
{
    mTarget->SetDropIndicator(-1);
    mSource->mTargetY = 4 + 2 * mRow + mRow / 2; // the lower half of row 2 (rows start 4 down): the boundary below it
    PressAndMove(3, {QPoint(25, 0), QPoint(26, 0)});
    ASSERT_EQ(mSource->mDragged.size(), 1u) << "only beyond 25 pixels sideways";
    EXPECT_EQ(mSource->mDragged[0], QByteArray("\x00\x03", 2));
    EXPECT_FALSE(mSource->mSelfAccepted) << "a list box refuses its own rows";
    EXPECT_EQ(mSource->GetDropIndicator(), -1);
    EXPECT_EQ(mSource->GetPressedIndex(), -1);
    EXPECT_EQ(mSource->mTargetIndicatorWhileOver, 3);
    ASSERT_EQ(mListener.mDrops.size(), 1u);
    EXPECT_EQ(mListener.mDrops[0], std::make_pair(3, 3));
    EXPECT_EQ(mTarget->GetDropIndicator(), -1) << "the bar goes after the drop";
}

TEST_F(DragDropListbox, VerticalDragsScrollAndOnlySourcesDrag)
{
    PressAndMove(1, {QPoint(0, -40), QPoint(0, -120), QPoint(20, -150)});
    EXPECT_TRUE(mSource->mDragged.empty());
    EXPECT_GT(mSource->GetScrollOffset(), 0) << "the list scrolled";

    mSource->mDragSource = false;
    PressAndMove(1, {QPoint(60, 0)});
    EXPECT_TRUE(mSource->mDragged.empty());

    // Other buttons are ignored altogether.
    mSource->mDragSource = true;
    mSource->ClearPressedIndex();
    SendMouse(mSource.get(), QEvent::MouseButtonPress, QPoint(60, 5), Qt::RightButton);
    SendMouse(mSource.get(), QEvent::MouseMove, QPoint(160, 5), Qt::RightButton);
    EXPECT_EQ(mSource->GetPressedIndex(), -1);
    EXPECT_TRUE(mSource->mDragged.empty());
}

TEST_F(DragDropListbox, InsertionIndexPicksTheNearestBoundary)
{
    // The bar over the lower half of the last row goes below it; above the rows it is 0.
    EXPECT_EQ(mTarget->GetInsertionIndex(4 + 9 * mRow + mRow / 2), 10);
    EXPECT_EQ(mTarget->GetInsertionIndex(-3 * mRow), 0);
    EXPECT_EQ(mTarget->GetInsertionIndex(4 * mRow + 4), 4);

    QMimeData data;
    data.setData("text/plain", cDragAndDropListboxWidget::EncodeRow(0x0102));
    EXPECT_EQ(cDragAndDropListboxWidget::DecodeRow(&data), 0x0102);
    mTarget->mDropListener = nullptr;
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(mTarget.get(), &drop);
    EXPECT_FALSE(drop.isAccepted()) << "no listener: not accepted";

    QDragEnterEvent enter(QPoint(5, mRow + 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mTarget.get(), &enter);
    EXPECT_EQ(mTarget->GetDropIndicator(), 1);
    QDragLeaveEvent leave;
    QApplication::sendEvent(mTarget.get(), &leave);
    EXPECT_EQ(mTarget->GetDropIndicator(), -1);
}

TEST_F(DragDropListbox, TheRedBarSitsOnTheBoundaryAndStopsSixPixelsAboveTheTop)
{
    mTarget->show();
    (void)mTarget->grab(); // the first paint settles the view
    QWidget* box = mTarget->GetBoxWidget();
    const auto isBar = [&](const QImage& image, int y) {
        const QColor c = image.pixelColor(20, y);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    mTarget->SetDropIndicator(2);
    QImage image = box->grab().toImage();
    EXPECT_FALSE(isBar(image, 2 * mRow - 7));
    EXPECT_TRUE(isBar(image, 2 * mRow - 6));
    EXPECT_TRUE(isBar(image, 2 * mRow + 1));
    EXPECT_FALSE(isBar(image, 2 * mRow + 2));
    EXPECT_FALSE(isBar(image, 20 + 0 * mRow)) << "the rows elsewhere stay grey";

    mTarget->SetDropIndicator(1);
    mTarget->setProperty("mPixelsOffset", 3 * mRow + 2);
    EXPECT_EQ(mTarget->GetDropIndicatorTop(), -6);
    image = box->grab().toImage();
    EXPECT_TRUE(isBar(image, 0));
    EXPECT_TRUE(isBar(image, 1));
    EXPECT_FALSE(isBar(image, 2));
}

TEST_F(DragDropListbox, AListThatFitsShowsNoScrollHandle)
{
    auto* box = static_cast<cListboxBoxWidget*>(mTarget->GetBoxWidget());
    EXPECT_FALSE(box->GetScrollHandleRect().isEmpty());
    EXPECT_EQ(box->GetScrollHandleRect().left(), box->width() - 12);
    mTarget->resize(200, 11 * mRow);
    EXPECT_EQ(box->GetScrollHandleRect(), QRect(0, 0, 0, 0));
    EXPECT_EQ(box->GetScrollHandleRect(), QRect(QPoint(0, 0), QPoint(-1, -1)));
}
