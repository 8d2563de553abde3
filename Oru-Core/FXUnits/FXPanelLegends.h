#pragma once

// The printed legends of an effect panel: under (or beside) each control bound to a parameter, the parameter's
// name as the program definitions give it (a band's control without its band prefix: the band's place on the
// panel tells the band), in the panel's legend font, where no other control stands. A panel may place some
// legends itself in the free places of its layout; a control that a text of the panel already names nearby gets
// none. GUI thread.

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Common/Shared/SharedFonts.h"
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
    eSharedFont mFont = FONT_SWISS_CONDENSED_8_BOLD;
    // The control it names, where its own place leads to it: the legend is printed while the control shows.
    // Null for a legend the panel places itself.
    const QWidget* mControl = nullptr;
};

// One control bound to a parameter of the panel's unit, where it stands on the panel.
struct sFXBoundControl
{
    UWORD mParameter;
    QWidget* mControl;
    QRect mPlace;
};

// The "parameter" of the legend that names the effect on its plate.
constexpr UWORD kPanelNameLegend = 0xFFFF;

namespace FXPanelLegends
{
// How far a legend may stand from its control, in pixels.
constexpr int kNear = 16;

// The controls of the panel bound through its "ParamControl <n>" drivers (n 1 to 48, the unit's slots), by
// parameter index, at their anchors.
std::vector<sFXBoundControl> BoundControls(const cFXControlUnitBase& panel);
// The legend text of a parameter: its name from the definitions, without the "B <n> " of a band's parameter.
QString Text(const sIFXCCParameter& definition);
// The size of a legend of that text (of parameter i's text) in the panel's legend font.
QSize Size(const cFXControlUnitBase& panel, const QString& text);
QSize Size(const cFXControlUnitBase& panel, UWORD parameter);
// Where a widget of the panel stands, in panel coordinates.
QRect Place(const QWidget& panel, const QWidget* widget);
// Parameter i's legend at that place, in the panel's legend font and the ink its background there asks for.
sFXPanelLegend At(const cFXControlUnitBase& panel, UWORD parameter, const QRect& place);
// Parameter i's legend centred over (or under) a place, its top at y.
sFXPanelLegend Centred(const cFXControlUnitBase& panel, UWORD parameter, const QRect& over, int y);
// The legends of the panel's bound controls that no text of the panel already names: those the panel places
// itself, then the others around their controls; last the effect's name in a free corner.
std::vector<sFXPanelLegend> LayOut(const cFXControlUnitBase& panel);
void Paint(QPainter& painter, const std::vector<sFXPanelLegend>& legends);
// The distance of two rectangles (0 when they touch or overlap).
int Distance(const QRect& a, const QRect& b);
} // namespace FXPanelLegends
