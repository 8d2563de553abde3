// The rights watch on its own: what is open closes once on a change of user or of a right, only what edits the
// selected channel on a change of channel; what a close opens stays, what a close closes is not closed twice, and
// what is destroyed leaves the watch.

#include "KivNet/Core/KivNetTypes.h"
#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class cChannel;

namespace
{
// The sources as the user-profile manager and the managers' holder emit.
class cTestSource : public QObject
{
    Q_OBJECT

signals:
    void CurrentUserChanged(UWORD UserID);
    void PermissionChanged(bool Granted, eUserPermissions Permission);
    void ChannelChanged(cChannel* Channel);
};

class cTestItem : public cRightsBound
{
public:
    void CloseOnRightsChange() override
    {
        ++mCloses;
        if (mOnClose)
        {
            mOnClose();
        }
    }

    int mCloses = 0;
    std::function<void()> mOnClose;
};

class RightsWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<eUserPermissions>("eUserPermissions");
        cRightsWatch::WatchRights(&mSource);
        cRightsWatch::WatchSelectedChannel(&mSource);
    }
    void TearDown() override { cRightsWatch::Unwatch(&mSource); }

    cTestSource mSource;
};
} // namespace

TEST_F(RightsWatchTest, AChangeOfUserOrRightClosesEverythingOpenOnceAndAChangeOfChannelWhatEditsTheChannel)
{
    cTestItem rights;
    cTestItem channel;
    cTestItem closed;
    cRightsWatch::Opened(&rights);
    cRightsWatch::Opened(&channel, cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL);
    cRightsWatch::Opened(&closed);
    cRightsWatch::Closed(&closed);
    ASSERT_EQ(cRightsWatch::GetOpenCount(), 2);

    emit mSource.ChannelChanged(nullptr);
    EXPECT_EQ(rights.mCloses, 0);
    EXPECT_EQ(channel.mCloses, 1);
    EXPECT_TRUE(cRightsWatch::IsOpen(&rights));
    EXPECT_FALSE(cRightsWatch::IsOpen(&channel));

    emit mSource.CurrentUserChanged(3);
    EXPECT_EQ(rights.mCloses, 1);
    EXPECT_EQ(channel.mCloses, 1) << "closed already";
    EXPECT_EQ(closed.mCloses, 0);
    EXPECT_EQ(cRightsWatch::GetOpenCount(), 0);

    cRightsWatch::Opened(&rights);
    cRightsWatch::Opened(&rights, cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL);
    EXPECT_EQ(cRightsWatch::GetOpenCount(), 1) << "entering again changes only the scope";
    emit mSource.ChannelChanged(nullptr);
    EXPECT_EQ(rights.mCloses, 2);
    cRightsWatch::Opened(&rights);
    emit mSource.PermissionChanged(false, static_cast<eUserPermissions>(18));
    EXPECT_EQ(rights.mCloses, 3);
}

TEST_F(RightsWatchTest, WhatACloseOpensStaysAndWhatItClosesOrDestroysIsNotClosedAgain)
{
    cTestItem first;
    auto second = std::make_unique<cTestItem>();
    cTestItem third;
    cTestItem reopened;
    // The first one's close destroys the second, closes the third and opens a fourth.
    first.mOnClose = [&] {
        second.reset();
        cRightsWatch::Closed(&third);
        cRightsWatch::Opened(&reopened);
    };
    cRightsWatch::Opened(&first);
    cRightsWatch::Opened(second.get());
    cRightsWatch::Opened(&third);

    emit mSource.CurrentUserChanged(1);
    EXPECT_EQ(first.mCloses, 1);
    EXPECT_EQ(third.mCloses, 0);
    EXPECT_EQ(reopened.mCloses, 0);
    EXPECT_TRUE(cRightsWatch::IsOpen(&reopened)) << "opened under the new state";
    EXPECT_EQ(cRightsWatch::GetOpenCount(), 1);
    {
        cTestItem destroyed;
        cRightsWatch::Opened(&destroyed);
        EXPECT_EQ(cRightsWatch::GetOpenCount(), 2);
    }
    EXPECT_EQ(cRightsWatch::GetOpenCount(), 1);
    cRightsWatch::Closed(&reopened);

    cRightsWatch::Unwatch(&mSource);
    cRightsWatch::Opened(&first);
    emit mSource.CurrentUserChanged(2);
    EXPECT_EQ(first.mCloses, 1) << "no source watched";
    cRightsWatch::Closed(&first);
}

#include "RightsWatchTest.moc"
