#include "bootloader/FormRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

sFormRow AddFormRow(QWidget* form, const char* widgetName, const char* layoutName, const QRect& place,
                    const QMargins& margins)
{
    sFormRow row;
    row.mWidget = new QWidget(form);
    row.mWidget->setObjectName(QString::fromLatin1(widgetName));
    row.mWidget->setGeometry(place);
    row.mLayout = new QHBoxLayout(row.mWidget);
    row.mLayout->setObjectName(QString::fromLatin1(layoutName));
    row.mLayout->setContentsMargins(margins);
    return row;
}

QPushButton* AddRowButton(const sFormRow& row, const char* name, const char* text)
{
    QPushButton* button = new QPushButton(row.mWidget);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(text));
    row.mLayout->addWidget(button);
    return button;
}
