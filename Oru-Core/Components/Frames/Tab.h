#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class cFormBase;
class cTabControllerAbstract;
class cTabGroup;

// The index of no tab or no group within a tab controller.
constexpr UBYTE kNoTabIndex = 255;

// One tab: its label (or an icon drawn instead), the page it shows (not owned; it may stay null until the form
// creates the page on first selection), its visibility and an optional check that says whether the tab may be
// left. The groups that hold a tab own it together: it is deleted when the last of them goes. GUI thread.
class cTab : public QObject
{
    Q_OBJECT

public:
    using tCanChangeCheck = std::function<bool()>;

    explicit cTab(const QString& label, QWidget* page = nullptr, tCanChangeCheck canChange = {});
    // A tab of a meta tab widget: it stands for a group of the target controller and has no page.
    cTab(const QString& label, cTabGroup* targetGroup);
    ~cTab() override;

    // A tab whose page is the form and which may be left only when the form's leave check agrees.
    static cTab* CreateFormTab(const QString& label, cFormBase* form);

    const QString& GetLabel() const { return mLabel; }
    void SetLabel(const QString& label);
    const QImage& GetIcon() const { return mIcon; }
    void SetIcon(const QImage& icon);
    QWidget* GetPage() const { return mPage; }
    void SetPage(QWidget* page) { mPage = page; }
    cTabGroup* GetTargetGroup() const { return mTargetGroup; }
    bool IsVisible() const { return mVisible; }
    // Nothing when unchanged; the groups holding the tab hear of the change after the signal.
    void SetVisible(bool visible);
    // The check's answer; true without a check.
    bool CanChangeTab() const;

    void AddGroup(cTabGroup* group);
    void RemoveGroup(cTabGroup* group);
    const QList<cTabGroup*>& GetGroups() const { return mGroups; }

signals:
    void LabelChanged(QString Label);
    void IconChanged(QImage Icon);
    void IsVisibleChanged(bool Visible);

private:
    QString mLabel;
    QImage mIcon;
    QWidget* mPage = nullptr;
    cTabGroup* mTargetGroup = nullptr;
    bool mVisible = true;
    tCanChangeCheck mCanChange;
    QList<cTabGroup*> mGroups;
};

// An ordered set of tabs with a current tab, shown by one controller (its owner) at a time of its choosing.
// A group holds at most 255 tabs. GUI thread.
class cTabGroup
{
public:
    cTabGroup() = default;
    virtual ~cTabGroup();

    cTabGroup(const cTabGroup&) = delete;
    cTabGroup& operator=(const cTabGroup&) = delete;

    // Appends the tab; the first tab added becomes the current one. A null tab, a tab already held or a 256th
    // tab is logged and dropped.
    void AddTab(cTab* tab);
    // A new tab without a leave check, added; null when it could not be added.
    cTab* AddNewTab(const QString& label, QWidget* page);

    // False, without change, when the group has an owner already.
    bool SetOwner(cTabControllerAbstract* owner);
    cTabControllerAbstract* GetOwner() const { return mOwner; }

    const QList<cTab*>& GetTabs() const { return mTabs; }
    int GetTabCount() const { return mTabs.size(); }
    // Null for an index outside the group.
    cTab* GetTab(UBYTE index) const;
    // kNoTabIndex when the group does not hold the tab.
    UBYTE IndexOf(const cTab* tab) const;
    cTab* GetCurrentTab() const { return mCurrentTab; }
    void SetCurrentTab(cTab* tab) { mCurrentTab = tab; }
    // The current tab's index; 0 when there is none.
    UBYTE GetCurrentIndex() const;

    // The nearest visible tab other than the one to avoid: from the current index downwards, then upwards.
    cTab* FindReplacementTab(const cTab* avoid) const;
    // A hidden current tab hands over to a replacement (through the owner, as a refusable change), or leaves
    // the group without a current tab; a group without one takes the next tab that shows again.
    void TabVisibilityChanged(cTab* tab, bool visible);

private:
    QList<cTab*> mTabs;
    cTab* mCurrentTab = nullptr;
    cTabControllerAbstract* mOwner = nullptr;
};
