#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabPane.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "ComponentsTestSupport.h"
#include "TabTestSupport.h"
#include "kit/LogCapture.h"

namespace
{
// The sections of a setup screen: a meta tab widget whose two tabs show the two page groups of the target.
class MetaTabWidgetTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mTarget.Setup(QRect(0, 0, 300, 30), QRect(0, 30, 300, 170), TestTabStyle());
        for (int g = 0; g < 2; ++g)
        {
            mGroups[g] = new cTabGroup;
            for (int t = 0; t < 2; ++t)
            {
                mPages[g][t] = new QWidget;
                const QString label = QString("Page %1%2").arg(g).arg(t);
                mGroups[g]->AddTab(new cTab(label, mPages[g][t], [this] { return mMayLeave; }));
            }
            mTarget.AddTabGroup(mGroups[g]);
        }
        cTabGroup* sections = new cTabGroup;
        sections->AddTab(new cTab("Section 0", mGroups[0]));
        sections->AddTab(new cTab("Section 1", mGroups[1]));
        mMeta.resize(300, 30);
        mMeta.Setup(sections, &mTarget, TestTabStyle());
        RecordTabNotifications(&mTarget, &mTargetLines);
    }

    cTabWidget mTarget;
    cMetaTabWidget mMeta;
    cTabGroup* mGroups[2] = {};
    QWidget* mPages[2][2] = {};
    bool mMayLeave = true;
    std::vector<std::string> mTargetLines;
};
} // namespace

TEST_F(MetaTabWidgetTest, ASectionTabShowsItsGroupOnTheTarget)
{
    // Set up shows the first section.
    EXPECT_EQ(mTarget.GetShownTabGroup(), mGroups[0]);
    EXPECT_EQ(mTarget.GetPane()->GetCurrentPage(), mPages[0][0]);
    // Over the widget, fixed to its two tabs of 30 pixels 2 apart.
    EXPECT_EQ(mMeta.GetTabBar()->geometry(), QRect(0, 0, 62, 30));
    mTarget.RequestTabChange(UBYTE(1));
    SendMouse(mMeta.GetTabBar()->GetStyledTabs().at(1), QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(mTarget.GetShownTabGroup(), mGroups[1]);
    EXPECT_EQ(mTarget.GetPane()->GetCurrentPage(), mPages[1][0]);
    // Back to the first section at the tab it was left on.
    mMeta.RequestTabChange(UBYTE(0));
    EXPECT_EQ(mTarget.GetPane()->GetCurrentPage(), mPages[0][1]);

    cLogCapture log;
    cTabGroup extra;
    mMeta.Setup(&extra, &mTarget, TestTabStyle());
    EXPECT_EQ(log.Count("Setup() called on SuperTabWidget more than once."), 1);
}

TEST_F(MetaTabWidgetTest, TheTargetsPageRefusesForBothLevelsAndEitherResumes)
{
    mMayLeave = false;
    // A section change held back by the target's page is reported to the target's listeners.
    mMeta.RequestTabChange(UBYTE(1));
    EXPECT_EQ(mTargetLines, std::vector<std::string>{"blocked"});
    EXPECT_EQ(mTarget.GetShownTabGroup(), mGroups[0]);
    EXPECT_EQ(mMeta.GetPausedIndex(), 1);
    mMayLeave = true;
    mTargetLines.clear();
    mMeta.ResumeTabChangeSlot();
    EXPECT_EQ(mTarget.GetShownTabGroup(), mGroups[1]);
    EXPECT_EQ(mTargetLines, std::vector<std::string>{"changed 0"});
    // Nothing held back by the meta widget: the target's own held-back change goes on.
    mMayLeave = false;
    mTarget.RequestTabChange(UBYTE(1));
    EXPECT_EQ(mTarget.GetPausedIndex(), 1);
    mMayLeave = true;
    mMeta.ResumeTabChange();
    EXPECT_EQ(mTarget.GetPane()->GetCurrentPage(), mPages[1][1]);
}
