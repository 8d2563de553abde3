#pragma once

// Touches on the real widgets of the touch screen, as QTest mouse events: a tap (press and release) in a widget,
// a drag, a drop-down entry chosen, and a tap on a tab of a tab controller's bar. Header only: tests that include
// it link Qt5::Test.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabController.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace Touches
{
// A tap at the point (the widget's centre when none is given), then the queued calls it caused.
inline void Tap(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (!widget)
    {
        ADD_FAILURE() << "tap on no widget";
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QCoreApplication::processEvents();
}

// A finger dragged from one point of the widget to another in steps: QTest's press and release, and between them
// mouse moves with the left button held (QTest's own moves on a widget carry no button in Qt 5).
inline void Drag(QWidget* widget, QPoint from, QPoint to, int steps = 5)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= steps; ++step)
    {
        const QPoint at = from + (to - from) * step / steps;
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

// The painted button of a tab on the controller's bar, null when the bar does not show it.
inline cStyledTab* StyledTabOf(const cTabControllerAbstract* controller, const cTab* tab)
{
    const cTabBar* bar = controller ? controller->GetTabBar() : nullptr;
    if (!bar)
    {
        return nullptr;
    }
    for (cStyledTab* styled : bar->GetStyledTabs())
    {
        if (styled->GetTab() == tab)
        {
            return styled;
        }
    }
    return nullptr;
}

// Taps the tab's button; false when the bar shows no visible button for it.
inline bool TapTab(const cTabControllerAbstract* controller, const cTab* tab)
{
    cStyledTab* styled = StyledTabOf(controller, tab);
    if (!styled || !styled->isVisible())
    {
        return false;
    }
    Tap(styled);
    return true;
}
// Taps a row of a list box in the middle of the row (the row must be in view).
inline void TapRow(cListboxWidget* list, int row)
{
    const int height = list->GetRowHeight();
    Tap(list, QPoint(list->width() / 2, 2 + row * height + height / 2 - list->GetScrollOffset()));
}

// The texts of a list box's rows, top to bottom.
inline std::vector<std::string> RowTexts(const cListboxWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetItemCount(); ++i)
    {
        rows.push_back(list->GetItemText(i).toStdString());
    }
    return rows;
}

// Opens a drop-down with a tap and taps the entry in its list (which must be in view); settle runs the console
// after each tap. Whether the drop-down then shows the entry.
template <class tSettle>
inline bool Choose(cListSelectionWidget* list, int entry, tSettle settle)
{
    Tap(list);
    settle();
    if (!list->GetPopup() || !list->GetPopup()->IsDisplayed())
    {
        ADD_FAILURE() << "the drop-down did not open";
        return false;
    }
    TapRow(list->GetPopup()->GetList(), entry);
    settle();
    return list->GetCurrentIndex() == entry;
}

// Taps a button of a popup message (0 the first, on the left), which must be on screen.
inline void Answer(cPopupMessage* popup, int button)
{
    if (!popup || !popup->IsDisplayed())
    {
        ADD_FAILURE() << "no popup on screen to answer";
        return;
    }
    const QList<cSwitchWidget*> buttons = popup->findChildren<cSwitchWidget*>();
    if (button < 0 || button >= buttons.size())
    {
        ADD_FAILURE() << "the popup has no button " << button;
        return;
    }
    Tap(buttons[button]);
}

// Types the text on an on-screen keyboard's character keys, one tap per character (each must be on a key as the
// keyboard shows it without caps or shift).
inline void Type(const QList<cKeyboardKey*>& keys, const QString& text)
{
    for (const QChar character : text)
    {
        cKeyboardKey* found = nullptr;
        for (cKeyboardKey* key : keys)
        {
            if (key->GetTypedCharacter(false, false) == character)
            {
                found = key;
            }
        }
        if (!found)
        {
            ADD_FAILURE() << "no key types " << QString(character).toStdString();
            return;
        }
        Tap(found);
    }
}
} // namespace Touches
