#pragma once

#include <QMargins>
#include <QRect>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A row of a form built in code: a widget at a fixed place holding a horizontal layout with the given margins,
// both named.
struct sFormRow
{
    QWidget* mWidget;
    QHBoxLayout* mLayout;
};

sFormRow AddFormRow(QWidget* form, const char* widgetName, const char* layoutName, const QRect& place,
                    const QMargins& margins);

// A named button with its text, added to the end of a row.
QPushButton* AddRowButton(const sFormRow& row, const char* name, const char* text);
