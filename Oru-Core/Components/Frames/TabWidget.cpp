/*
 * Joins a tab bar, a page pane and the tab groups of the base controller into one widget. A Setup
 * call makes or adopts the bar, makes the pane and then adds the pages of groups that were there
 * already; tabs that come later reach the pane through AddTabPage. Showing or hiding a page first
 * gives up the external control if it drives a widget in here. The two callbacks for that control
 * are shared by the tab widgets.
 */
#include "Oru-Core/Components/Frames/TabWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabPane.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

#include <QBoxLayout>

namespace
{
// The function-local static is built on the first call, so the callback can be installed or read
// at any point of the program's start-up.
std::function<QWidget*()>& AttachedWidgetQuery()
{
    static std::function<QWidget*()> query;
    return query;
}

std::function<void()>& ReleaseCall()
{
    static std::function<void()> release;
    return release;
}
} // namespace

cTabWidget::cTabWidget(QWidget* parent)
    : cTabControllerAbstractQWidget(parent)
{
}

cTabWidget::~cTabWidget()
{
    // The flag starts as true, so a widget that was never set up deletes no bar here; CreateOwnBar
    // clears it.
    if (!mExternalBar)
    {
        delete GetTabBar();
    }
    SetTabBar(nullptr);
    delete mPane;
    mPane = nullptr;
}

void cTabWidget::SetExternalControl(std::function<QWidget*()> attachedWidget, std::function<void()> release)
{
    AttachedWidgetQuery() = std::move(attachedWidget);
    ReleaseCall() = std::move(release);
}

bool cTabWidget::IsSetupRepeated()
{
    if (IsSetup())
    {
        LOG_ERROR("Setup() called on TabWidget more than once.");
        return true;
    }
    return false;
}

cTabBar* cTabWidget::CreateOwnBar(const sTabWidgetStyle* style)
{
    cTabBar* bar = new cTabBar(this);
    bar->SetStyle(style);
    bar->SetController(this);
    SetTabBar(bar);
    mExternalBar = false;
    return bar;
}

void cTabWidget::Setup(QRect barRect, QRect paneRect, const sTabWidgetStyle* style)
{
    if (IsSetupRepeated())
    {
        return;
    }
    CreateOwnBar(style)->setGeometry(barRect);
    mPane = new cTabPane(style, this);
    mPane->setGeometry(paneRect);
    AddHeldPages();
    MarkSetup();
}

void cTabWidget::Setup(UWORD barSize, UWORD spacing, const sTabWidgetStyle* style)
{
    cTabBar* bar = CreateOwnBar(style);
    QBoxLayout* layout = nullptr;
    // A horizontal bar lies above the pane and barSize is its height; with a vertical style, or
    // none, it stands at the left and barSize is its width.
    if (style && style->mOrientation == Qt::Horizontal)
    {
        layout = new QVBoxLayout(this);
        bar->setFixedHeight(barSize);
    }
    else
    {
        layout = new QHBoxLayout(this);
        bar->setFixedWidth(barSize);
    }
    mPane = new cTabPane(style, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(bar);
    layout->addWidget(mPane);
    AddHeldPages();
    MarkSetup();
}

void cTabWidget::Setup(cTabBar* bar, const sTabWidgetStyle* style)
{
    if (IsSetupRepeated())
    {
        return;
    }
    if (!bar)
    {
        LOG_ERROR("Setup() needs a cTabBar");
        return;
    }
    SetTabBar(bar);
    mExternalBar = true;
    bar->SetController(this);
    mPane = new cTabPane(style, this);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPane);
    AddHeldPages();
    MarkSetup();
}

// Runs after mPane is assigned, because AddTabPage drops a tab while there is no pane.
void cTabWidget::AddHeldPages()
{
    for (cTabGroup* group : GetTabGroups())
    {
        for (cTab* tab : group->GetTabs())
        {
            AddTabPage(tab);
        }
    }
}

void cTabWidget::SetPaneContentsMargins(int left, int top, int right, int bottom)
{
    if (!mPane)
    {
        LOG_ERROR("Can't set the pane's margins before the TabWidget is Setup()");
        return;
    }
    mPane->SetContentsMargins(left, top, right, bottom);
}

void cTabWidget::AddTabPage(cTab* tab)
{
    // Groups added before the set-up bring their pages with them when the pane exists.
    if (mPane && tab)
    {
        mPane->AddPage(tab->GetPage());
    }
}

void cTabWidget::ShowTabPage(cTab* tab)
{
    // Asking for the page that is already current ends here, before the release, so the control
    // stays on a widget the user is still seeing.
    if (!mPane || !tab || !tab->GetPage() || tab->GetPage() == mPane->GetCurrentPage())
    {
        return;
    }
    ReleaseExternalControl();
    if (!tab->IsVisible())
    {
        tab->GetPage()->setVisible(true);
    }
    mPane->SetCurrentPage(tab->GetPage());
}

void cTabWidget::HideTabPage(cTab* tab)
{
    ReleaseExternalControl();
    // A page not created yet has nothing to hide.
    if (tab && tab->GetPage())
    {
        tab->GetPage()->setVisible(false);
    }
}

void cTabWidget::ReleaseExternalControl()
{
    const std::function<QWidget*()>& query = AttachedWidgetQuery();
    QWidget* attached = query ? query() : nullptr;
    // Only a widget below this one is released; a control attached elsewhere is left alone. The
    // release callback is tested too, since calling an empty std::function throws.
    if (attached && isAncestorOf(attached) && ReleaseCall())
    {
        ReleaseCall()();
    }
}
