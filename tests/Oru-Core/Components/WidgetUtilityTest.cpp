/*
 * Checks four helpers for Qt objects and widgets: deleting children, logging unnamed objects on a
 * parent chain, a transparent palette and a touch area wider than the widget. The tests share no
 * state, and none of them needs the event loop.
 */
#include "Oru-Core/Support/WidgetUtility.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QPointer>

TEST(WidgetUtilityTest, DeleteChildrenLeavesTheObjectWithoutChildren)
{
    QObject parent;
    // An object without children is accepted and left as it is.
    cWidgetUtility::DeleteChildren(&parent);
    EXPECT_TRUE(parent.children().isEmpty());

    // A QPointer turns null when its object is destroyed, which shows that the children were
    // deleted and not just detached.
    QPointer<QObject> first = new QObject(&parent);
    QPointer<QObject> second = new QObject(&parent);
    new QObject(second); // a grandchild goes with its parent
    cWidgetUtility::DeleteChildren(&parent);
    EXPECT_TRUE(parent.children().isEmpty());
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(WidgetUtilityTest, ObjectPathLogsOnceForEveryUnnamedObjectOfTheChain)
{
    // Declared before its children, so that they are destroyed first and leave its list; otherwise
    // it would delete objects on the stack.
    QObject root;
    QObject middle(&root);
    middle.setObjectName("Middle");
    QObject leaf(&middle);
    QObject unrelated(&root); // not in the chain

    cLogCapture log;
    cWidgetUtility::PrintObjectParentPath(&leaf);
    EXPECT_EQ(log.Count("Invalid Object Path: Empty object name in path"), 2);
    // The leaf and the root are unnamed, which makes two entries. The named middle object adds
    // none.
    EXPECT_EQ(log.Size(), 2u);
}

TEST(WidgetUtilityTest, BackgroundPaletteIsTransparentInEveryGroup)
{
    QWidget widget;
    cWidgetUtility::ApplyBackgroundPalette(&widget);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        EXPECT_EQ(widget.palette().brush(group, QPalette::Window).color(), QColor(0, 0, 0, 0));
    }
}

TEST(WidgetUtilityTest, TouchAreaReachesTwentyPixelsBeyondTheWidget)
{
    QWidget widget;
    widget.resize(50, 30);
    EXPECT_TRUE(cWidgetUtility::IsPointWithinTouchArea(&widget, QPoint(-20, -20)));
    // The last pixel of a 50 by 30 widget is (49, 29), and 20 more gives (69, 49), the last point
    // inside.
    EXPECT_TRUE(cWidgetUtility::IsPointWithinTouchArea(&widget, QPoint(69, 49)));
    EXPECT_FALSE(cWidgetUtility::IsPointWithinTouchArea(&widget, QPoint(70, 10)));
    EXPECT_FALSE(cWidgetUtility::IsPointWithinTouchArea(&widget, QPoint(10, -21)));
    EXPECT_FALSE(cWidgetUtility::IsPointWithinTouchArea(nullptr, QPoint(0, 0)));
}
