#pragma once

// The shell's part for tests of what forms place on their layers: a form in its holder shown on an 800 x 600
// window with a plain background, and where a layout holds a widget. Header only.

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormWindow.h"

#include <QWidget>

#include <string>

namespace ShownForm
{
// Sizes the window, gives it a background and shows the form in a holder (named holderName, when given) on it,
// then the window; the window owns everything. The holder.
inline cFormHolder* Show(cFormWindow* window, cFormBase* form, const char* holderName = nullptr)
{
    window->resize(800, 600);
    auto* background = new QWidget;
    window->GetLayeredLayout()->SetBaseWidget(background);
    auto* holder = new cFormHolder(window, form);
    if (holderName)
    {
        holder->setObjectName(holderName);
    }
    holder->setParent(background);
    holder->setGeometry(kFormScreenRect);
    holder->FormShown();
    holder->show();
    window->show();
    return holder;
}

// The layer a layout holds the widget on (-1 when it holds it nowhere) and, when found is given, the detail it
// keeps of it.
inline int LayerOf(const cLayeredWidgetLayout* layout, const QWidget* widget, sLayeredWidgetDetail* found = nullptr)
{
    for (int layer = 0; layer < kNumberOfUILayers; ++layer)
    {
        for (const sLayeredWidgetDetail& detail : layout->GetLayerDetails(layer))
        {
            if (detail.mWidget == widget)
            {
                if (found)
                {
                    *found = detail;
                }
                return layer;
            }
        }
    }
    return -1;
}

// "layer L[ modal] x,y wxh" of the widget on a layout, "none" when the layout holds it nowhere.
inline std::string PlaceOf(const cLayeredWidgetLayout* layout, const QWidget* widget)
{
    sLayeredWidgetDetail detail;
    const int layer = LayerOf(layout, widget, &detail);
    if (layer < 0)
    {
        return "none";
    }
    const QRect& r = detail.mRect;
    return "layer " + std::to_string(layer) + (detail.mModal ? " modal " : " ") + std::to_string(r.x()) + "," +
           std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
}
} // namespace ShownForm
