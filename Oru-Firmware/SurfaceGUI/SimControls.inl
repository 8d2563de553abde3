#pragma once

#include <QWidget>

namespace SimControls
{
template <class tWidget>
tWidget* Place(tWidget* widget, QWidget* parent, const char* name, const QRect& geometry, const char* styleSheet)
{
    if (parent)
    {
        widget->setParent(parent);
    }
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    if (styleSheet)
    {
        widget->setStyleSheet(QLatin1String(styleSheet));
    }
    return widget;
}
} // namespace SimControls
