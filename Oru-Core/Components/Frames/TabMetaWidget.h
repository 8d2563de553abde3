#pragma once

#include "Oru-Core/Components/Frames/TabController.h"

struct sTabWidgetStyle;

// A tab bar whose tabs each stand for a tab group of another controller (the target): selecting a tab shows
// that group on the target. The target's shown page decides whether a change may go on, and a change held
// back at either level reaches the target's listeners. GUI thread.
class cMetaTabWidget : public cTabControllerAbstractQWidget
{
    Q_OBJECT

public:
    explicit cMetaTabWidget(QWidget* parent = nullptr);
    ~cMetaTabWidget() override;

    // The bar covers this widget; the group (whose tabs hold the target's groups) is added and shown. A second
    // set-up or a missing target is logged and dropped.
    void Setup(cTabGroup* group, cTabControllerAbstractQWidget* target, const sTabWidgetStyle* style);
    cTabControllerAbstractQWidget* GetTarget() const { return mTarget; }

    bool CanChangeTab() override;
    // Its own held-back change first, else the target's.
    void ResumeTabChange() override;
    void AddTabPage(cTab* tab) override;
    void ShowTabPage(cTab* tab) override;
    void HideTabPage(cTab* tab) override;

private:
    cTabControllerAbstractQWidget* mTarget = nullptr;
};
