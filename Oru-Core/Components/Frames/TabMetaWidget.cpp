/*
 * Steers a target controller from a bar of its own. A press runs through the inherited
 * RequestTabChange, whose ShowTabPage step here tells the target to show the group held by the
 * tab. There are no pages at this level, so adding and hiding them does nothing.
 */
#include "Oru-Core/Components/Frames/TabMetaWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"

cMetaTabWidget::cMetaTabWidget(QWidget* parent)
    : cTabControllerAbstractQWidget(parent)
{
}

cMetaTabWidget::~cMetaTabWidget()
{
    // Deleted and cleared before the base destructor deletes the groups, so nothing there can
    // reach a dead bar.
    delete GetTabBar();
    SetTabBar(nullptr);
}

void cMetaTabWidget::Setup(cTabGroup* group, cTabControllerAbstractQWidget* target, const sTabWidgetStyle* style)
{
    if (IsSetup())
    {
        LOG_ERROR("Setup() called on SuperTabWidget more than once.");
        return;
    }
    if (!target)
    {
        LOG_ERROR("Setup() needs a target TabWidget");
        return;
    }
    mTarget = target;
    cTabBar* bar = new cTabBar(this);
    bar->setGeometry(0, 0, width(), height());
    bar->SetStyle(style);
    bar->SetController(this);
    SetTabBar(bar);
    // ShowTabGroup refuses until this is set, and it ends in ShowTabPage, which needs mTarget and
    // so relies on the assignment above.
    MarkSetup();
    AddTabGroup(group);
    ShowTabGroup(group);
    connect(this, &cTabControllerAbstractQWidget::TabChangeRequestBlocked, target,
            &cTabControllerAbstractQWidget::TabChangeRequestBlocked);
}

bool cMetaTabWidget::CanChangeTab()
{
    return mTarget ? mTarget->CanChangeTab() : true;
}

void cMetaTabWidget::ResumeTabChange()
{
    if (HasPausedChange() || !mTarget)
    {
        cTabControllerAbstractQWidget::ResumeTabChange();
        return;
    }
    mTarget->ResumeTabChange();
}

void cMetaTabWidget::AddTabPage(cTab* tab)
{
    Q_UNUSED(tab);
}

void cMetaTabWidget::ShowTabPage(cTab* tab)
{
    if (mTarget && tab)
    {
        mTarget->ShowTabGroup(tab->GetTargetGroup());
    }
}

void cMetaTabWidget::HideTabPage(cTab* tab)
{
    Q_UNUSED(tab);
}
