#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class cStyledTab;
class cTab;
class cTabControllerAbstractQWidget;
class cTabGroup;
struct sTabWidgetStyle;

// The row (or column) of tab buttons, one per tab. With a tab size in its style it fixes its length to its
// visible tabs. A pressed button is reported as TabSelected(index); with a controller that becomes a change
// request, and the selection follows only the controller's SetSelectedTab. It paints nothing of its own and
// ignores style sheets. Misuse is logged and dropped. GUI thread.
class cTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit cTabBar(QWidget* parent = nullptr);
    ~cTabBar() override;

    // Lays the buttons in a row (horizontal style) or a column; needed before any tab is shown.
    void SetStyle(const sTabWidgetStyle* style);
    void SetController(cTabControllerAbstractQWidget* controller);
    // One button per tab of the group, in order.
    void ShowTabGroup(cTabGroup* group);
    // Only for a bar without a controller.
    void ShowTabList(const QList<cTab*>& tabs);
    // The bar takes the tab as its child.
    void AddTab(cTab* tab);
    void InsertTab(UBYTE index, cTab* tab);
    // An index past the buttons leaves none selected.
    void SetSelectedTab(UBYTE index);
    void SetTabHighlighted(UBYTE index, bool highlighted);
    void ClearTabs();
    UBYTE CountVisibleTabs() const;

    const QList<cStyledTab*>& GetStyledTabs() const { return mStyledTabs; }
    cStyledTab* GetSelectedStyledTab() const { return mSelected; }
    virtual void setStyleSheet(const QString& styleSheet);

signals:
    void TabSelected(UBYTE Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void PrivateTabSelected(cStyledTab* tab);
    void UpdateFixedDimension();
    void UpdateTabPositions();

private:
    void ShowTabs(const QList<cTab*>& tabs);
    void InsertStyledTab(UBYTE index, cTab* tab, bool visible);

    QBoxLayout* mLayout = nullptr;
    QObject* mController = nullptr;
    const sTabWidgetStyle* mStyle = nullptr;
    QList<cStyledTab*> mStyledTabs;
    cStyledTab* mSelected = nullptr;
    cStyledTab* mFirstVisible = nullptr;
    cStyledTab* mLastVisible = nullptr;
};
