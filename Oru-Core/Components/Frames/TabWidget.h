#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/TabController.h"

#include <QRect>

#include <functional>

class cTabBar;
class cTabPane;
struct sTabWidgetStyle;

// A tab bar and a page stack: each tab's page is a page of the stack. Before a page that it holds is shown or
// hidden it releases the surface's touch-and-turn control from any widget inside it, so that no encoder drives
// a page that is gone. GUI thread.
class cTabWidget : public cTabControllerAbstractQWidget
{
    Q_OBJECT

public:
    explicit cTabWidget(QWidget* parent = nullptr);
    // Deletes an owned bar and the pane, then the groups.
    ~cTabWidget() override;

    // What the tab widgets need of the touch-and-turn control, installed by the managers' owner (the widgets
    // live below the managers): the widget it drives (null when none) and its release. Empty: nothing attached.
    static void SetExternalControl(std::function<QWidget*()> attachedWidget, std::function<void()> release);

    // The bar at barRect and the pane at paneRect, both owned. A second set-up is logged and dropped.
    void Setup(QRect barRect, QRect paneRect, const sTabWidgetStyle* style);
    // The bar (barSize across) above or beside the pane in a layout with the given spacing.
    void Setup(UWORD barSize, UWORD spacing, const sTabWidgetStyle* style);
    // A bar placed and styled by the caller, who keeps it; the pane fills this widget. A second set-up is
    // logged and dropped.
    void Setup(cTabBar* bar, const sTabWidgetStyle* style);

    void SetPaneContentsMargins(int left, int top, int right, int bottom);
    cTabPane* GetPane() const { return mPane; }

    void AddTabPage(cTab* tab) override;
    // A tab marked invisible still shows its page.
    void ShowTabPage(cTab* tab) override;
    void HideTabPage(cTab* tab) override;

private:
    bool IsSetupRepeated();
    cTabBar* CreateOwnBar(const sTabWidgetStyle* style);
    void ReleaseExternalControl();
    // The pages of groups added before the pane existed.
    void AddHeldPages();

    bool mExternalBar = true;
    cTabPane* mPane = nullptr;
};
