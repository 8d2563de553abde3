#pragma once

// The printed legends of an effect panel: under (or beside) each control bound to a parameter, the parameter's
// name as the program definitions give it, in a shared font, where no other control stands. A control that a
// text of the panel already names nearby gets none. GUI thread.

#include "KivNet/Core/KivNetTypes.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <vector>

class QImage;
class QPainter;
class QWidget;
class cFXControlUnitBase;

struct sFXPanelLegend
{
    UWORD mParameter;
    QString mText;
    QRect mPlace; // panel coordinates
    QRgb mColour;
};

// One control bound to a parameter of the panel's unit, where it stands on the panel.
struct sFXBoundControl
{
    UWORD mParameter;
    QWidget* mControl;
    QRect mPlace;
};

namespace FXPanelLegends
{
// How far a legend may stand from its control, in pixels.
constexpr int kNear = 16;

// The controls of the panel bound through its "ParamControl <n>" drivers (n 1 to 48, the unit's slots), by
// parameter index, at their anchors.
std::vector<sFXBoundControl> BoundControls(const cFXControlUnitBase& panel);
// The legends of the panel's bound controls that no text of the panel already names.
std::vector<sFXPanelLegend> LayOut(const cFXControlUnitBase& panel);
void Paint(QPainter& painter, const std::vector<sFXPanelLegend>& legends);
// The distance of two rectangles (0 when they touch or overlap).
int Distance(const QRect& a, const QRect& b);
} // namespace FXPanelLegends
