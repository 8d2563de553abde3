// The finger-scrolled table (drag, flick and glide by the table's law, tap to select), its header sections,
// the flat scroll bar and the drag-only scroll area.

#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Lists/TableView.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"

#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A table whose clock the test moves.
class cClockedTable : public cTableView
{
public:
    using cTableView::cTableView;
    qint64 mNow = 1000;
    void Glide() { QMetaObject::invokeMethod(this, "DecelerationTimeout"); }

protected:
    qint64 CurrentTime() const override { return mNow; }
};

class TableView : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mModel = std::make_unique<QStandardItemModel>(500, 3);
        for (int row = 0; row < 500; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                mModel->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
            }
        }
        mTable = std::make_unique<cClockedTable>();
        mTable->setModel(mModel.get());
        mTable->resize(300, 300);
        mTable->show();
        RunPostedEvents();
    }
    QScrollBar* Bar() const { return mTable->verticalScrollBar(); }
    QWidget* Surface() const { return mTable->viewport(); }
    void Press(int x, int y) { SendMouse(Surface(), QEvent::MouseButtonPress, QPoint(x, y)); }
    void MoveTo(int x, int y, int afterMs)
    {
        mTable->mNow += afterMs;
        SendMouse(Surface(), QEvent::MouseMove, QPoint(x, y));
    }
    void Release(int x, int y) { SendMouse(Surface(), QEvent::MouseButtonRelease, QPoint(x, y)); }
    // A flick upwards from y 250: steps of 20 pixels every interval.
    void Flick(int steps, int intervalMs = 10)
    {
        const int pixels = 20;
        Press(150, 250);
        for (int i = 1; i <= steps; ++i)
        {
            MoveTo(150, 250 - pixels * i, intervalMs);
        }
        Release(150, 250 - pixels * steps);
    }

    std::unique_ptr<QStandardItemModel> mModel;
    std::unique_ptr<cClockedTable> mTable;
};
} // namespace

TEST_F(TableView, AFlickGlidesAndSlowsDownByTheTablesLaw)
{
    ASSERT_GT(Bar()->maximum(), 400);
    Flick(5, 20);
    // The law: a move of d pixels scrolls d x 11.48 / height units; each sample is that per millisecond; the release
    // speed is 40 times their weighted mean, per 40 ms tick, at most 3.
    const double perMove = 20 * 11.48 / mTable->height();
    const double sample = perMove / 20;
    const double weights[] = {0.2, 0.2, 0.4, 0.4, 0.4};
    double sum = 0;
    double weightSum = 0;
    for (double w : weights)
    {
        sum += w * sample;
        weightSum += w;
    }
    double speed = std::min(40 * sum / weightSum, 3.0);
    EXPECT_NEAR(mTable->GetVelocity().y(), speed, 1e-6) << "the scales are single precision";
    EXPECT_TRUE(mTable->IsGliding());
    double position = 5 * perMove;
    EXPECT_EQ(Bar()->value(), static_cast<int>(std::floor(position + 0.5)));

    // Each tick: the speed loses the deceleration, the position gains the speed, the deceleration shrinks by 2 %;
    // the glide ends once the speed is 0.2 or less.
    double deceleration = 0.2;
    int ticks = 0;
    while (true)
    {
        speed -= deceleration;
        mTable->Glide();
        if (speed <= 0.2)
        {
            break;
        }
        position += speed;
        deceleration *= 0.98f;
        ++ticks;
        ASSERT_TRUE(mTable->IsGliding()) << ticks;
        EXPECT_EQ(Bar()->value(), static_cast<int>(std::floor(position + 0.5))) << ticks;
    }
    EXPECT_FALSE(mTable->IsGliding());
    EXPECT_GT(ticks, 3);
}

TEST_F(TableView, FastSamplesAndSpeedsAreCapped)
{
    // 100 pixels in 10 ms is far above 0.2 units per millisecond.
    Press(150, 290);
    MoveTo(150, 190, 10);
    MoveTo(150, 90, 10);
    ASSERT_EQ(mTable->GetVelocitySamples().size(), 2);
    EXPECT_DOUBLE_EQ(mTable->GetVelocitySamples()[0].y(), 0.2);
    Release(150, 90);
    EXPECT_DOUBLE_EQ(mTable->GetVelocity().y(), 40 * 0.2 > 3 ? 3.0 : 40 * 0.2);
}

TEST_F(TableView, ALateLastMoveLeavesNoGlide)
{
    Press(150, 250);
    MoveTo(150, 230, 10);
    MoveTo(150, 210, 10);
    MoveTo(150, 190, 70);
    EXPECT_TRUE(mTable->GetVelocitySamples().isEmpty());
    Release(150, 190);
    EXPECT_EQ(mTable->GetVelocity(), QPointF(0, 0));
    mTable->Glide();
    EXPECT_FALSE(mTable->IsGliding());
}

TEST_F(TableView, AGlideTowardsTheTopStopsExactlyThere)
{
    Bar()->setValue(2);
    // Downwards: the content moves towards its start.
    Press(150, 50);
    for (int i = 1; i <= 5; ++i)
    {
        MoveTo(150, 50 + 20 * i, 10);
    }
    Release(150, 150);
    ASSERT_TRUE(mTable->IsGliding());
    for (int i = 0; i < 50 && mTable->IsGliding(); ++i)
    {
        mTable->Glide();
        EXPECT_GE(Bar()->value(), 0);
    }
    EXPECT_FALSE(mTable->IsGliding());
    EXPECT_EQ(Bar()->value(), Bar()->minimum());
    EXPECT_EQ(mTable->GetScrollPosition().y(), 0.0);
}

TEST_F(TableView, ATapSelectsOnReleaseOrCatchesAGlide)
{
    const QRect cell = mTable->visualRect(mModel->index(3, 1));
    Press(cell.center().x(), cell.center().y());
    EXPECT_FALSE(mTable->selectionModel()->isSelected(mModel->index(3, 1))) << "not on the press";
    Release(cell.center().x() + 5, cell.center().y() + 5);
    EXPECT_TRUE(mTable->selectionModel()->isSelected(mModel->index(3, 1)));

    Flick(5);
    ASSERT_TRUE(mTable->IsGliding());
    Press(150, 150); // the touch catches the glide
    EXPECT_FALSE(mTable->IsGliding());
    EXPECT_EQ(mTable->GetVelocity(), QPointF(0, 0));
    Release(150, 150);
    EXPECT_FALSE(mTable->selectionModel()->isSelected(mTable->indexAt(QPoint(150, 150))))
        << "the press that caught it selects nothing";
}

TEST_F(TableView, ToolTipsNeverShow)
{
    // A cell with a tool tip: the view takes the event and shows nothing.
    mModel->item(0, 0)->setToolTip(QStringLiteral("tip"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(10, 10), Surface()->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QApplication::sendEvent(Surface(), &tip));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST(CustomHeader, SectionsKeepTheirSizesAndReportTouches)
{
    cShownFormRig rig;
    QStandardItemModel model(3, 2);
    QTableView table;
    auto* across = new cCustomHeader(true, Qt::Horizontal, &table);
    auto* down = new cCustomHeader(false, Qt::Vertical, &table);
    table.setHorizontalHeader(across);
    table.setVerticalHeader(down);
    table.setModel(&model);
    across->setFixedHeight(40);
    model.insertColumns(2, 2);
    model.insertRows(3, 4);
    for (int i = 0; i < model.columnCount(); ++i)
    {
        EXPECT_EQ(across->sectionSize(i), 110) << i;
    }
    for (int i = 0; i < model.rowCount(); ++i)
    {
        EXPECT_EQ(down->sectionSize(i), 40) << i;
    }
    EXPECT_EQ(across->GetIcon().toImage(),
              cImageManager::Instance()->mIconImages->mRecall_Filter_Icon_20x20.convertToFormat(
                  across->GetIcon().toImage().format()));

    table.resize(600, 400);
    table.show();
    RunPostedEvents();
    std::vector<int> clicked;
    QObject::connect(across, &cCustomHeader::HeaderClicked, [&clicked](int section) { clicked.push_back(section); });
    SendMouse(across->viewport(), QEvent::MouseButtonPress, QPoint(110 + 50, 5));
    SendMouse(across->viewport(), QEvent::MouseButtonPress, QPoint(50, 5), Qt::RightButton);
    EXPECT_EQ(clicked, std::vector<int>{1});

    // A section whose header data asks for the icon shows it at (x + 2, y + 14).
    model.setHeaderData(0, Qt::Horizontal, QStringList{"Safe", "1"}, Qt::DisplayRole);
    model.setHeaderData(1, Qt::Horizontal, QStringList{"Open", "0"}, Qt::DisplayRole);
    const QImage header = across->viewport()->grab().toImage();
    const QImage icon = across->GetIcon().toImage();
    EXPECT_TRUE(ShowsIconAt(header, icon, QPoint(2, 14)));
    EXPECT_FALSE(ShowsIconAt(header, icon, QPoint(110 + 2, 14)));
}

// The button picture behind the sections is built once for a section size and reused: repainting the header (as
// every scroll step does) asks the style manager, which keeps every set it builds, for nothing more.
TEST(CustomHeader, RepaintsReuseTheSectionPicture)
{
    cShownFormRig rig;
    cSwitchStyleManager* styles = cComponentManagers::GetSwitchStyleManager();
    ASSERT_NE(styles, nullptr);
    QStandardItemModel model(20, 8);
    QTableView table;
    auto* across = new cCustomHeader(false, Qt::Horizontal, &table);
    auto* down = new cCustomHeader(false, Qt::Vertical, &table);
    table.setHorizontalHeader(across);
    table.setVerticalHeader(down);
    table.setModel(&model);
    across->setFixedHeight(40);
    table.resize(500, 300);
    table.show();
    RunPostedEvents();
    const QImage first = across->viewport()->grab().toImage();
    down->viewport()->grab();
    const size_t sets = styles->GetNumberOfOwnedSets();
    for (int i = 0; i < 20; ++i)
    {
        table.verticalScrollBar()->setValue(i % 5);
        across->viewport()->grab();
        down->viewport()->grab();
    }
    EXPECT_EQ(styles->GetNumberOfOwnedSets(), sets);
    EXPECT_EQ(across->viewport()->grab().toImage(), first) << "the kept picture paints as the first did";
}

TEST(CustomScrollBar, TheHandleTravelsBetweenTheMargins)
{
    cCustomScrollBar bar(nullptr, true, 35, 15, 18);
    bar.resize(300, 20);
    bar.show();
    RunPostedEvents();
    EXPECT_EQ(bar.GetHandle().size(), QSize(35, 15));
    bar.setRange(0, 100);
    bar.setValue(0);
    EXPECT_EQ(bar.HandlePosition(), QPoint(18, 10 - 15 / 2));
    bar.setValue(100);
    EXPECT_EQ(bar.HandlePosition().x(), 18 + (300 - 36 - 35));
    bar.setValue(37);
    EXPECT_EQ(bar.HandlePosition().x(), 18 + (300 - 36 - 35) * 37 / 100);
    // The track: 6 pixels high between the margins, with thin lips above and below.
    EXPECT_TRUE(bar.GetTrackPath().contains(QPointF(18.5, 10)));
    EXPECT_FALSE(bar.GetTrackPath().contains(QPointF(10, 10)));
    bar.setRange(0, 0);
    EXPECT_EQ(bar.HandlePosition().x(), 18) << "nothing to scroll: the handle rests at the start";

    cCustomScrollBar upright(nullptr, false, 25, 12, 4);
    upright.resize(20, 200);
    upright.show();
    RunPostedEvents();
    EXPECT_EQ(upright.GetHandle().size(), QSize(12, 25));
    upright.setRange(0, 10);
    upright.setValue(5);
    EXPECT_EQ(upright.HandlePosition(), QPoint(10 - 6, 4 + (200 - 8 - 25) * 5 / 10));
}

TEST(ScrollArea, ADragMovesTheBarsAndATapGoesToTheParent)
{
    QWidget parent;
    auto* area = new cScrollArea(&parent);
    auto* content = new QLabel;
    content->setFixedSize(1000, 1000);
    area->setWidget(content);
    area->resize(200, 200);
    parent.show();
    RunPostedEvents();
    QWidget* surface = area->viewport();
    SendMouse(surface, QEvent::MouseButtonPress, QPoint(100, 100));
    SendMouse(surface, QEvent::MouseMove, QPoint(70, 60));
    SendMouse(surface, QEvent::MouseButtonRelease, QPoint(70, 60));
    EXPECT_EQ(area->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(area->verticalScrollBar()->value(), 40);
    // A tap that does not move is ignored by the area, so the parent may take it.
    QMouseEvent tap(QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    SendMouse(surface, QEvent::MouseButtonPress, QPoint(50, 50));
    tap.accept();
    QApplication::sendEvent(surface, &tap);
    EXPECT_FALSE(tap.isAccepted());
}
