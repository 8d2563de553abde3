/*
 * Checks with two form tabs that a page whose CanChangeTab answers false stays in view, and that
 * its ResumeTabChange signal, connected to the tab widget's slot, completes the change asked for
 * earlier.
 */
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabPane.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Components/TabTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A form that refuses to be left while it has unsaved changes, and lets a held-back change go on once saved.
class cEditingForm : public cFormBase
{
public:
    bool CanChangeTab() override { return !mUnsaved; }
    void Save()
    {
        // Cleared before the signal, because the connected slot runs inside the emit and would
        // otherwise find the form still refusing.
        mUnsaved = false;
        emit ResumeTabChange();
    }
    bool mUnsaved = false;
};
} // namespace

TEST(TabFormTest, AFormThatRefusesKeepsItsPageUntilItResumesTheHeldBackChange)
{
    cTabWidget widget;
    widget.Setup(QRect(0, 0, 300, 30), QRect(0, 30, 300, 170), TestTabStyle());
    cEditingForm* editing = new cEditingForm;
    cEditingForm* other = new cEditingForm;
    cTabGroup* group = new cTabGroup;
    group->AddTab(cTab::CreateFormTab("Editing", editing));
    group->AddTab(cTab::CreateFormTab("Other", other));
    EXPECT_EQ(group->GetTab(0)->objectName(), "Editing Tab");
    EXPECT_EQ(group->GetTab(0)->GetPage(), editing);
    widget.AddTabGroup(group);
    widget.ShowTabGroup(group);
    QObject::connect(editing, &cFormBase::ResumeTabChange, &widget,
                     &cTabControllerAbstractQWidget::ResumeTabChangeSlot);
    std::vector<std::string> lines;
    RecordTabNotifications(&widget, &lines);

    editing->mUnsaved = true;
    widget.RequestTabChange(UBYTE(1));
    EXPECT_EQ(lines, std::vector<std::string>{"blocked"});
    EXPECT_EQ(widget.GetPane()->GetCurrentPage(), editing);
    editing->Save();
    // One request accounts for all three lines: it is blocked while the form is unsaved, and Save
    // then carries out the change from tab 0 to tab 1 without a second request.
    EXPECT_EQ(lines, (std::vector<std::string>{"blocked", "about 0>1", "changed 1"}));
    EXPECT_EQ(widget.GetPane()->GetCurrentPage(), other);
}
