#pragma once

// What the hardware-style effect panels' row tables share: the registry's effect pictures, the binding of a row to
// a parameter of its unit, and the makers of knobs and switches from a picture set. GUI thread.

#include "Oru-Core/Common/FXUnits/FXImages.h"
#include "Oru-Core/Common/FXUnits/FXScreenServices.h"
#include "Oru-Core/Common/FXUnits/UserControlSwitch.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"

// Parameter index of the unit's engine object, bound through its "ParamControl <index + 1>" driver.
#define FX_PANEL_BINDING_OF(driver, index, number)                                                                 \
    {driver, "%s FXUnit %d ParamControl " #number, "FX Manager %02d", index, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}
#define FX_PANEL_BINDING(index, number) FX_PANEL_BINDING_OF(FORM_DRIVER_LINEAR, index, number)

namespace FXPanelRows
{
inline cFXImages* Images()
{
    return cFXScreenServices::GetFXImages();
}

// A picture of the registry, or none without one.
template <QImage (cFXImages::*tPicture)()>
QImage Picture()
{
    cFXImages* images = Images();
    return images ? (images->*tPicture)() : QImage();
}

// A background picture of the registry by its getter, none without one.
inline QImage Background(QImage (cFXImages::*getter)())
{
    cFXImages* images = Images();
    return images ? (images->*getter)() : QImage();
}

// A knob sized to its pictures at the row's top-left corner.
template <const sRotaryImages* (cFXImages::*tImages)()>
QWidget* MakeFittedKnob(QWidget* parent, const sFormRow& row)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images())
    {
        knob->SetRotaryImages((images->*tImages)(), true);
    }
    knob->move(row.mX, row.mY);
    return knob;
}

// A knob drawn over the whole of its row's rectangle rather than at its pictures' size.
template <const sRotaryImages* (cFXImages::*tImages)()>
QWidget* MakeSizedKnob(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images())
    {
        knob->SetRotaryImages((images->*tImages)(), false);
    }
    return knob;
}

// A switch painting its picture set over the whole of its rectangle.
template <const cSwitchImages* (cFXImages::*tImages)()>
QWidget* MakeSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(Images() ? (Images()->*tImages)() : nullptr, parent);
}
} // namespace FXPanelRows
