#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/Tab.h"

#include <QList>
#include <QWidget>

class cTabBar;

// The model behind a set of tabbed pages: it owns tab groups, shows one of them at a time on its tab bar and
// changes tabs on request. Before a change it asks whether the shown tab may be left; a refused change is held
// back (paused) until ResumeTabChange, and a new request replaces a held-back one. What a page is, is left to
// the concrete widgets (three page operations); changes are reported through three notifications. Indexes are
// UBYTE, kNoTabIndex (255) meaning none. Misuse is logged and dropped. GUI thread.
class cTabControllerAbstract
{
public:
    cTabControllerAbstract() = default;
    // Deletes the groups, front first.
    virtual ~cTabControllerAbstract();

    cTabControllerAbstract(const cTabControllerAbstract&) = delete;
    cTabControllerAbstract& operator=(const cTabControllerAbstract&) = delete;

    // The shown group's current tab's leave check; true when nothing is shown.
    virtual bool CanChangeTab();
    // Requests the held-back change again (it may be held back again).
    virtual void ResumeTabChange();
    virtual void AddTabPage(cTab* tab) = 0;
    virtual void ShowTabPage(cTab* tab) = 0;
    virtual void HideTabPage(cTab* tab) = 0;
    virtual void TabChangeRequestBlocked() = 0;
    virtual void AboutToChangeTab(UBYTE oldIndex, UBYTE newIndex) = 0;
    virtual void TabChanged(UBYTE currentIndex) = 0;

    // Takes the group (which gets this controller as owner) and adds its tabs' pages; may precede the set-up.
    void AddTabGroup(cTabGroup* group);
    void ShowTabGroup(cTabGroup* group);
    void ShowTabGroup(UBYTE index);
    void RequestTabChange(UBYTE index);
    // Ignored for a tab outside the shown group.
    void RequestTabChange(cTab* tab);
    // Null while no group is shown.
    cTab* GetCurrentTab() const;
    void AddAndShowTabPage(cTab* tab);

    // Called by a group whose current tab was hidden.
    void ReportTabGroupIsInvalid(cTabGroup* group);
    void RequestTabChangeInGroup(cTabGroup* group, cTab* tab);

    bool IsSetup() const { return mSetup; }
    cTabBar* GetTabBar() const { return mTabBar; }
    const QList<cTabGroup*>& GetTabGroups() const { return mGroups; }
    cTabGroup* GetShownTabGroup() const { return mShownGroup; }
    cTabGroup* GetPausedTabGroup() const { return mPausedGroup; }
    UBYTE GetPausedIndex() const { return mPausedIndex; }

protected:
    void SetTabBar(cTabBar* bar) { mTabBar = bar; }
    void MarkSetup() { mSetup = true; }
    bool HasPausedChange() const { return mPausedGroup && mPausedIndex != kNoTabIndex; }

private:
    void ClearPausedChange();
    void PauseChange(cTabGroup* group, UBYTE index);
    void SelectTab(UBYTE index);

    bool mSetup = false;
    cTabBar* mTabBar = nullptr;
    QList<cTabGroup*> mGroups;
    cTabGroup* mShownGroup = nullptr;
    cTabGroup* mPausedGroup = nullptr;
    UBYTE mPausedIndex = kNoTabIndex;
};

// The controller as a widget: the notifications are signals, and requests and resumes are slots (a form
// that refused a change connects its ResumeTabChange() signal to ResumeTabChangeSlot()).
class cTabControllerAbstractQWidget : public QWidget, public cTabControllerAbstract
{
    Q_OBJECT

public:
    explicit cTabControllerAbstractQWidget(QWidget* parent = nullptr);
    ~cTabControllerAbstractQWidget() override;

signals:
    void TabChangeRequestBlocked() override;
    void AboutToChangeTab(UBYTE OldIndex, UBYTE NewIndex) override;
    void TabChanged(UBYTE CurrentIndex) override;

public slots:
    void RequestTabChangeSlot(UBYTE NewIndex);
    void RequestTabChangeSlot(cTab* Tab);
    void ResumeTabChangeSlot();
};
