#include "SocketWidgetsFixture.h"

#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "kit/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// The logged-in user's answer to every permission, as the user-profile manager gives it.
class cGrantedPermissions : public QObject
{
    Q_OBJECT

public:
    explicit cGrantedPermissions(const bool* granted)
    {
        cBlockingPermissions::Install(this, [granted](eUserPermissions) { return *granted; });
    }
    ~cGrantedPermissions() override { cBlockingPermissions::Uninstall(this); }

signals:
    void PermissionChanged(bool Granted, eUserPermissions Permission);
};

class SocketGroupWidgetTest : public cSocketWidgetsFixture
{
protected:
    std::shared_ptr<sSocketGroup> Group(eSocketLocation location, bool input, int count, int perRow, int height,
                                        const char* name = "")
    {
        auto group = std::make_shared<sSocketGroup>();
        group->mIsInput = input;
        group->mCount = count;
        group->mSockets = mSockets->GetSockets(location, input);
        group->mPerRow = perRow;
        group->mTileHeight = height;
        group->mName = QString::fromLatin1(name);
        return group;
    }
    // The frame's left and right.
    static std::pair<int, int> Span(const sSocketGroup& group) { return {group.mLeft, group.mRight}; }
};
} // namespace

// Groups run left to right along a line of at most 783 pixels and wrap 20 pixels below the tallest group of the
// line; the widget is 790 wide and 7 below its last line.
TEST_F(SocketGroupWidgetTest, GroupsShareALineUntilItIsFullAndThenWrap)
{
    cSocketGroupWidget four(true, nullptr, nullptr);
    four.SetSocketGroups({Group(SOCKET_LOCATION_STAGE_BOX, true, 4, 4, 82), Group(SOCKET_LOCATION_STAGE_BOX, true, 4, 4, 82),
                          Group(SOCKET_LOCATION_STAGE_BOX, true, 8, 4, 82)},
                         QString());
    const auto& groups = four.GetGroups();
    EXPECT_EQ(Span(*groups[0]), std::make_pair(7, 7 + 4 * 63 + 7 - 1));
    EXPECT_EQ(Span(*groups[1]), std::make_pair(272, 530));
    const int firstLineHeight = 1 * (82 + 1) + 16;
    EXPECT_EQ(groups[2]->mTop, 7 + firstLineHeight + 20);
    EXPECT_EQ(Span(*groups[2]), std::make_pair(7, 265));
    EXPECT_EQ(four.size(), QSize(790, groups[2]->mTop + 2 * 83 + 16 + 7));

    cSocketGroupWidget eight(true, nullptr, nullptr);
    eight.SetSocketGroups({Group(SOCKET_LOCATION_STAGE_BOX, true, 8, 8, 82), Group(SOCKET_LOCATION_STAGE_BOX, false, 4, 4, 82),
                           Group(SOCKET_LOCATION_STAGE_BOX, false, 5, 5, 82)},
                          QString());
    EXPECT_EQ(Span(*eight.GetGroups()[0]), std::make_pair(7, 517));
    EXPECT_EQ(Span(*eight.GetGroups()[1]), std::make_pair(524, 782)) << "783 does not pass the limit";
    EXPECT_EQ(eight.GetGroups()[2]->mLeft, 7) << "a group of 5 wraps";

    // 12 sockets, 8 per row, 60 high: two rows, the second 61 pixels below the first.
    cSocketGroupWidget rows(true, nullptr, nullptr);
    rows.SetSocketGroups({Group(SOCKET_LOCATION_IO_PORT, true, 12, 8, 60)}, QString());
    const sSocketGroup& group = *rows.GetGroups()[0];
    EXPECT_EQ(group.mBottom - group.mTop + 1, 138);
    const QList<cSocketWidget*>& tiles = rows.GetInputTiles();
    ASSERT_EQ(tiles.size(), 12);
    EXPECT_EQ(tiles[0]->geometry(), QRect(7 + 4, 7 + 13, 63, 60));
    EXPECT_EQ(tiles[8]->geometry().topLeft(), tiles[0]->geometry().topLeft() + QPoint(0, 61));
    EXPECT_EQ(tiles[7]->geometry().left(), 11 + 7 * 63);
    EXPECT_EQ(tiles[3]->GetSocket(), mSockets->GetSockets(SOCKET_LOCATION_IO_PORT, true).at(3));
}

// A panel made connected shows its whole area and its plain title; a remote device with fewer sockets shows the
// band down to the last tile it covers, and its leaving brings back the setup-only suffix. A device with more
// sockets than the panel is refused and changes nothing.
TEST_F(SocketGroupWidgetTest, ConnectionStateDecidesTheTitleAndTheConnectedBand)
{
    cSocketGroupWidget local(true, nullptr, nullptr);
    local.SetSocketGroups({Group(SOCKET_LOCATION_LOCAL, true, 8, 10, 82, "INPUTS")}, QStringLiteral("Tarvo SURFACE"));
    EXPECT_EQ(local.GetTitleText(), QStringLiteral("Tarvo SURFACE"));
    EXPECT_EQ(local.GetConnectedArea(), local.rect());

    cSocketGroupWidget remote(false, nullptr, nullptr);
    remote.SetSocketGroups({Group(SOCKET_LOCATION_STAGE_BOX, true, 24, 8, 82, "INPUTS"),
                            Group(SOCKET_LOCATION_STAGE_BOX, false, 12, 4, 82, "OUTPUTS")},
                           QStringLiteral("Rivlo"));
    EXPECT_EQ(remote.GetTitleText(), QStringLiteral("Rivlo (NO DEVICE - SETUP ONLY)"));
    EXPECT_TRUE(remote.GetConnectedArea().isEmpty());

    ASSERT_TRUE(remote.HandleDeviceConnection(QStringLiteral("Velta3"), 16, 8));
    EXPECT_EQ(remote.GetTitleText(), QStringLiteral("Rivlo (CONNECTED - Velta3)"));
    const int lower = std::max(remote.GetInputTiles()[15]->geometry().bottom(),
                               remote.GetOutputTiles()[7]->geometry().bottom());
    EXPECT_EQ(remote.GetConnectedArea(), QRect(0, 0, 790, lower + 1));

    cLogCapture log;
    EXPECT_FALSE(remote.HandleDeviceConnection(QStringLiteral("Big"), 25, 8));
    EXPECT_EQ(log.Count("Cannot HandleDeviceConnection where device has 25 input sockets and this has 24 input "
                        "sockets"),
              1);
    EXPECT_FALSE(remote.HandleDeviceConnection(QStringLiteral("Big"), 24, 13));
    EXPECT_EQ(remote.GetDeviceName(), QStringLiteral("Velta3"));
    EXPECT_EQ(remote.GetDeviceInputCount(), 16);
    EXPECT_EQ(remote.GetDeviceOutputCount(), 8);

    remote.HandleDeviceDisconnection();
    EXPECT_EQ(remote.GetTitleText(), QStringLiteral("Rivlo (NO DEVICE - SETUP ONLY)"));
    EXPECT_TRUE(remote.GetConnectedArea().isEmpty());
}

// Each tile's touches and audio changes come out of the panel, and each tile is covered by the patching permission
// of its kind: without it the touch never arrives.
TEST_F(SocketGroupWidgetTest, TilesReportThroughThePanelAndAreCoveredByTheirPermission)
{
    bool granted = false;
    cGrantedPermissions users(&granted);
    {
        cSocketGroupWidget refused(true, nullptr, nullptr);
        refused.SetSocketGroups({Group(SOCKET_LOCATION_STAGE_BOX, false, 2, 2, 82)}, QString());
        refused.resize(refused.size());
        refused.show();
        QSignalSpy touches(&refused, &cSocketGroupWidget::SocketTouched);
        QTest::mouseClick(refused.GetOutputTiles()[0], Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_EQ(touches.count(), 0);
    }
    granted = true;
    cSocketGroupWidget panel(true, nullptr, nullptr);
    panel.SetSocketGroups({Group(SOCKET_LOCATION_STAGE_BOX, true, 2, 2, 82), Group(SOCKET_LOCATION_STAGE_BOX, false, 2, 2, 82)},
                          QString());
    QSignalSpy touches(&panel, &cSocketGroupWidget::SocketTouched);
    QSignalSpy changes(&panel, &cSocketGroupWidget::SocketAudioChanged);
    cSocketWidget* output = panel.GetOutputTiles()[1];
    panel.show();
    QTest::mouseClick(output, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(touches.count(), 1);
    EXPECT_EQ(touches.at(0).at(0).value<cSocketWidget*>(), output);
    Feed(output->GetSocket(), SOURCE_RIVLO_INPUT, 9);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<cSocketWidget*>(), output);

    for (cSocketWidget* tile : panel.GetInputTiles() + panel.GetOutputTiles())
    {
        auto* blocker = tile->findChild<cPermissionBlockingWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->GetPermission(), tile->GetSocket()->IsInput() ? 30 : 31);
    }
}

#include "SocketGroupWidgetTest.moc"
