#pragma once

// What the hardware-style effect panels' row tables share: the effect pictures of the panel's context, the binding
// of a row to a parameter of its unit, and the makers of knobs and switches from a picture set. GUI thread.

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

// Parameter index of the unit's engine object, bound through its "ParamControl <index + 1>" driver.
#define FX_PANEL_BINDING_OF(driver, index, number)                                                                 \
    {driver, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}
#define FX_PANEL_BINDING(index, number) FX_PANEL_BINDING_OF(FORM_DRIVER_LINEAR, index, number)

namespace FXPanelRows
{
// The effect pictures of the panel a widget is on (null without them).
inline cFXImages* Images(const QWidget* on)
{
    return sFXPanelContext::Of(on).mImages;
}

// A picture of the context's pictures, or none without them.
template <QImage (cFXImages::*tPicture)()>
QImage Picture(const sFXPanelContext& context)
{
    return context.mImages ? (context.mImages->*tPicture)() : QImage();
}

// A background picture of the context's pictures by its getter, none without them.
inline QImage Background(const sFXPanelContext& context, QImage (cFXImages::*getter)())
{
    return context.mImages ? (context.mImages->*getter)() : QImage();
}

// A knob sized to its pictures at the row's top-left corner.
template <const sRotaryImages* (cFXImages::*tImages)()>
QWidget* MakeFittedKnob(QWidget* parent, const sFormRow& row)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images(parent))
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
    if (cFXImages* images = Images(parent))
    {
        knob->SetRotaryImages((images->*tImages)(), false);
    }
    return knob;
}

// A switch painting its picture set over the whole of its rectangle.
template <const cSwitchImages* (cFXImages::*tImages)()>
QWidget* MakeSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(FXImagesOn(parent, tImages), parent);
}
// A picture of the panel's pictures at its own size at the row's top-left corner.
template <QImage (cFXImages::*tPicture)()>
QWidget* MakePicture(QWidget* parent, const sFormRow& row)
{
    auto* picture = new cImageWidget(parent);
    picture->SetImage(Picture<tPicture>(sFXPanelContext::Of(parent)), cImageWidget::SCALE_FIXED_SIZE);
    picture->move(row.mX, row.mY);
    return picture;
}

// A value display (tValue: cValueWidget or a subclass with the same constructor) on a picture set of the
// registry, with the panels' black value (11 point) and units (9 point) texts and a fixed size.
template <class tValue, const sValueWidgetImages* (cFXImages::*tImages)()>
QWidget* MakeBlackValue(QWidget* parent, const sFormRow&)
{
    const sValueWidgetImages* images = FXImagesOn(parent, tImages);
    auto* value = new tValue(cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_11, 0xFF000000),
                             cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_9, 0xFF000000),
                             images ? images->mImages : nullptr, parent);
    value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return value;
}

// A name pattern filled with the driver name prefix ("%s"), the unit's number and a band's number (the "%d"s).
inline QByteArray Numbered(const char* prefix, const char* pattern, int unitNumber, int band = 0)
{
    return QString::asprintf(pattern, prefix, unitNumber, band).toLatin1();
}

// A level meter of a unit's meter point that rises at once and falls 3 dB a step, placed and aligned before its
// set-up, which measures the bar along its alignment.
inline cMeterWidget* MakeMeter(QWidget* parent, const QByteArray& name, GAIN floor, GAIN top, int kind,
                               int alignment, const QRect& place, const sMeterPoint& point)
{
    auto* meter = new cMeterWidget(parent);
    meter->setGeometry(place);
    meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    meter->SetAlignment(alignment);
    meter->Setup(name.constData(), floor, top, kind, nullptr, 0x7FFF, -768);
    meter->LinkToMeterPoint(point, 0);
    return meter;
}

// The black back of a meter.
inline cColouredWidget* MakeBlackFrame(QWidget* parent, const QRect& place)
{
    auto* frame = new cColouredWidget(parent, QColor(0, 0, 0));
    frame->setGeometry(place);
    return frame;
}
} // namespace FXPanelRows
