#pragma once

#include "Oru-Core/Common/FXUnits/FXImages.h"
#include "Oru-Core/Common/FXUnits/FXScreenServices.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"

// What the effect panels' row tables make their knobs with: the rack's picture registry and a knob sized to a
// picture set of it at the row's top-left corner. GUI thread.
namespace FXPanelMakers
{
inline cFXImages* Images()
{
    return cFXScreenServices::GetFXImages();
}

// A background picture of the registry, null when there is none.
inline QImage Background(QImage (cFXImages::*getter)())
{
    cFXImages* images = Images();
    return images ? (images->*getter)() : QImage();
}

template <const sRotaryImages* (cFXImages::*tImages)()>
QWidget* MakeKnob(QWidget* parent, const sFormRow& row)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images())
    {
        knob->SetRotaryImages((images->*tImages)(), true);
    }
    knob->move(row.mX, row.mY);
    return knob;
}
} // namespace FXPanelMakers
