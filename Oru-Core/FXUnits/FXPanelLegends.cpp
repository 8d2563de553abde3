#include "Oru-Core/FXUnits/FXPanelLegends.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Shared/FXUnitTypes.h"
#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/FXUnit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace
{
constexpr QRgb kLightInk = 0xFFF0F0F0;
constexpr QRgb kDarkInk = 0xFF141414;
// Widgets as large as this are containers or overlays, not controls a legend must keep clear of.
constexpr int kLargestObstacle = cFXControlUnitBase::kWidth * cFXControlUnitBase::kHeight / 6;
// A picture this size or smaller is a lamp or an icon.
constexpr int kLargestIcon = 40;
// The plate's recessed field of controls, inset from the panel's edges, and the face of the effect's name on it.
constexpr int kFieldLeft = 16;
constexpr int kFieldTop = 12;
constexpr int kFieldRight = 18;
constexpr int kFieldBottom = 12;
constexpr eSharedFont kPanelNameFont = FONT_SWISS_BLACK_CONDENSED_10;

QRect PlaceOn(const QWidget& panel, const QWidget& widget)
{
    return QRect(widget.mapTo(&panel, QPoint(0, 0)), widget.size());
}

bool IsInside(const QWidget& ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
    {
        if (w == &ancestor)
        {
            return true;
        }
    }
    return false;
}

// The places a legend may take around its control at one gap: under, over, right, left, then the corners.
std::vector<QRect> Ring(const QRect& control, const QSize& size, int gap)
{
    const QPoint centre = control.center();
    return {
        QRect(QPoint(centre.x() - size.width() / 2, control.bottom() + 1 + gap), size),
        QRect(QPoint(centre.x() - size.width() / 2, control.top() - gap - size.height()), size),
        QRect(QPoint(control.right() + 1 + gap + 2, centre.y() - size.height() / 2), size),
        QRect(QPoint(control.left() - gap - 2 - size.width(), centre.y() - size.height() / 2), size),
        QRect(QPoint(control.left(), control.bottom() + 1 + gap), size),
        QRect(QPoint(control.right() + 1 - size.width(), control.bottom() + 1 + gap), size),
        QRect(QPoint(control.left(), control.top() - gap - size.height()), size),
        QRect(QPoint(control.right() + 1 - size.width(), control.top() - gap - size.height()), size),
    };
}

// The places a legend may take around its control, the nearest first: under and over it, touching its edge where
// the space is narrow, then beside it and at its corners, then the same further away.
std::vector<QRect> Candidates(const QRect& control, const QSize& size)
{
    const std::vector<QRect> near = Ring(control, size, 1);
    const std::vector<QRect> touching = Ring(control, size, 0);
    std::vector<QRect> all = {near[0], touching[0], near[1], touching[1]};
    all.insert(all.end(), near.begin() + 2, near.end());
    for (int gap : {5, 10})
    {
        const std::vector<QRect> ring = Ring(control, size, gap);
        all.insert(all.end(), ring.begin(), ring.end());
    }
    all.insert(all.end(), touching.begin() + 2, touching.end());
    return all;
}


// Dark ink on a light part of the background, light ink on a dark one.
QRgb InkFor(const QImage& background, const QRect& place)
{
    const QRect area = place.intersected(background.rect());
    if (background.isNull() || area.isEmpty())
    {
        return kLightInk;
    }
    double sum = 0.0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
    {
        for (int x = area.left(); x <= area.right(); x += 2)
        {
            const QRgb pixel = background.pixel(x, y);
            sum += 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
            ++count;
        }
    }
    return count > 0 && sum / count > 140.0 ? kDarkInk : kLightInk;
}
} // namespace

namespace
{
// The effect's family name, printed on the plate in a corner of the control field that nothing else takes (the
// first of bottom right, top right, bottom left and top left), in a tint of the plate's family band; none where
// every corner is taken, and none on the empty slot.
void AddPanelName(const cFXControlUnitBase& panel, std::vector<sFXPanelLegend>& legends)
{
    const cFXUnit* unit = panel.GetFXUnit();
    if (!unit || unit->GetFXUnitType().mType == FX_UNIT_TYPE_EMPTY_RACK)
    {
        return;
    }
    const QString name = unit->GetFXUnitType().mFamilyName.toUpper();
    const QFontMetrics metrics(SharedFont(kPanelNameFont));
    const QSize size(metrics.horizontalAdvance(name) + 4, metrics.height());
    const QRect field = panel.rect().adjusted(kFieldLeft, kFieldTop, -kFieldRight, -kFieldBottom);
    const QRect corners[] = {
        QRect(QPoint(field.right() + 1 - size.width(), field.bottom() + 1 - size.height()), size),
        QRect(QPoint(field.right() + 1 - size.width(), field.top()), size),
        QRect(QPoint(field.left(), field.bottom() + 1 - size.height()), size),
        QRect(field.topLeft(), size),
    };
    // Anything on show keeps it away, frames and graphs too; only the plain containers and the invisible touch
    // areas do not.
    std::vector<QRect> shown;
    for (const QWidget* widget : panel.findChildren<QWidget*>())
    {
        const bool container =
            widget->metaObject() == &QWidget::staticMetaObject && !dynamic_cast<const cImageWidget*>(widget);
        if (widget->isVisibleTo(&panel) && !container && !dynamic_cast<const cTransparentMouseWidget*>(widget))
        {
            shown.push_back(PlaceOn(panel, *widget));
        }
    }
    for (const QRect& corner : corners)
    {
        const bool clear =
            std::none_of(shown.begin(), shown.end(), [&](const QRect& place) { return place.intersects(corner); }) &&
            std::none_of(legends.begin(), legends.end(),
                         [&](const sFXPanelLegend& legend) { return legend.mPlace.intersects(corner); });
        if (clear)
        {
            const QImage& plate = panel.GetBackground();
            QColor tint = plate.isNull() ? QColor(kLightInk) : QColor(plate.pixel(4, plate.height() / 2)).lighter(150);
            tint.setAlpha(170);
            legends.push_back({kPanelNameLegend, name, corner, tint.rgba(), kPanelNameFont});
            return;
        }
    }
}
} // namespace

namespace FXPanelLegends
{
int Distance(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

std::vector<sFXBoundControl> BoundControls(const cFXControlUnitBase& panel)
{
    static const QRegularExpression parameterDriver(QStringLiteral(" ParamControl (\\d+)$"));
    std::vector<sFXBoundControl> controls;
    for (cUserControlDriverWrapper* wrapper : panel.findChildren<cUserControlDriverWrapper*>())
    {
        auto* control = qobject_cast<QWidget*>(wrapper->parent());
        cNetObject* driver = wrapper->GetNetObject();
        if (!control || !driver)
        {
            continue;
        }
        const QRegularExpressionMatch match = parameterDriver.match(QString::fromLatin1(driver->GetName()));
        if (!match.hasMatch())
        {
            continue;
        }
        // Numbers past the unit's slots name second drivers of a parameter (a linked copy, a tempo view), whose
        // own control carries the legend.
        const int number = match.captured(1).toInt();
        if (number < 1 || number > cFXUnit::kParameters)
        {
            continue;
        }
        const UWORD parameter = static_cast<UWORD>(number - 1);
        const QRect anchor = panel.LegendAnchor(control);
        controls.push_back({parameter, control, anchor.isNull() ? PlaceOn(panel, *control) : anchor});
    }
    std::sort(controls.begin(), controls.end(),
              [](const sFXBoundControl& a, const sFXBoundControl& b) { return a.mParameter < b.mParameter; });
    return controls;
}

QString Text(const sIFXCCParameter& definition)
{
    // The band sub-types of the dynamic EQ and the multiband compressors name "B <n> <type>".
    const ULONG subType = definition.mParameterSubType;
    if (subType >= IFX_SUB_DYNAMIC_EQ_BAND_0 && subType <= IFX_SUB_MULTIBAND_BAND_3)
    {
        return cFXGUIIdentity::GetParameterTypeName(definition.mParameterType).trimmed();
    }
    return cFXGUIIdentity::GetParameterName(definition).trimmed();
}

QSize Size(const cFXControlUnitBase& panel, const QString& text)
{
    const QFontMetrics metrics(SharedFont(panel.LegendFont()));
    return QSize(metrics.horizontalAdvance(text) + 4, metrics.height());
}

QSize Size(const cFXControlUnitBase& panel, UWORD parameter)
{
    return Size(panel, Text(panel.ParameterDefinition(parameter)));
}

QRect Place(const QWidget& panel, const QWidget* widget)
{
    return widget ? PlaceOn(panel, *widget) : QRect();
}

sFXPanelLegend At(const cFXControlUnitBase& panel, UWORD parameter, const QRect& place)
{
    return {parameter, Text(panel.ParameterDefinition(parameter)), place, InkFor(panel.GetBackground(), place),
            panel.LegendFont()};
}

sFXPanelLegend Centred(const cFXControlUnitBase& panel, UWORD parameter, const QRect& over, int y)
{
    const QSize size = Size(panel, parameter);
    return At(panel, parameter, QRect(QPoint(over.center().x() + 1 - size.width() / 2, y), size));
}

std::vector<sFXPanelLegend> LayOut(const cFXControlUnitBase& panel)
{
    std::vector<sFXPanelLegend> legends = panel.PlacedLegends();
    const std::vector<sFXBoundControl> controls = BoundControls(panel);
    if (controls.empty())
    {
        AddPanelName(panel, legends);
        return legends;
    }
    // What a legend must keep clear of: every smaller widget of the panel.
    std::vector<std::pair<const QWidget*, QRect>> obstacles;
    std::vector<std::pair<QString, QRect>> texts;
    QSet<const QWidget*> controlWidgets;
    for (const sFXBoundControl& bound : controls)
    {
        controlWidgets.insert(bound.mControl);
    }
    for (QWidget* widget : panel.findChildren<QWidget*>())
    {
        const QRect place = PlaceOn(panel, *widget);
        if (auto* text = qobject_cast<cTextDisplay*>(widget))
        {
            texts.emplace_back(text->GetText().trimmed(), place);
        }
        // An invisible touch area is not seen, and a picture larger than a lamp or an icon is a frame, a shade or
        // a scale the controls and their legends lie on.
        const bool ground = dynamic_cast<cTransparentMouseWidget*>(widget) ||
                            (dynamic_cast<cImageWidget*>(widget) &&
                             (place.width() > kLargestIcon || place.height() > kLargestIcon));
        if (!ground && place.width() * place.height() < kLargestObstacle && !place.isEmpty())
        {
            obstacles.emplace_back(widget, place);
        }
    }
    for (const sFXBoundControl& bound : controls)
    {
        const QString name = Text(panel.ParameterDefinition(bound.mParameter));
        if (name.isEmpty() || panel.ParameterType(bound.mParameter).mType == IFX_PARAM_NULL ||
            panel.HasNoLegend(bound.mControl))
        {
            continue;
        }
        const bool named = std::any_of(texts.begin(), texts.end(), [&](const std::pair<QString, QRect>& text) {
            return text.first.compare(name, Qt::CaseInsensitive) == 0 && Distance(text.second, bound.mPlace) <= kNear;
        });
        const bool printed = std::any_of(legends.begin(), legends.end(), [&](const sFXPanelLegend& legend) {
            return legend.mParameter == bound.mParameter && Distance(legend.mPlace, bound.mPlace) <= kNear;
        });
        if (named || printed)
        {
            continue;
        }
        const QSize size = Size(panel, name);
        const QRect inner = panel.rect().adjusted(3, 2, -3, -2);
        // strict: clear of every other widget; else clear of the bound controls only.
        const auto isClear = [&](const QRect& place, bool strict) {
            if (!inner.contains(place))
            {
                return false;
            }
            for (const auto& obstacle : obstacles)
            {
                // The control's own containers hold the legend too; the control and the rest are kept clear.
                if (obstacle.second.intersects(place) && !IsInside(*obstacle.first, bound.mControl->parentWidget()) &&
                    (strict || controlWidgets.contains(obstacle.first)))
                {
                    return false;
                }
            }
            return std::none_of(legends.begin(), legends.end(),
                                [&](const sFXPanelLegend& legend) { return legend.mPlace.intersects(place); });
        };
        const std::vector<QRect> candidates = Candidates(bound.mPlace, size);
        auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const QRect& place) { return isClear(place, true); });
        if (chosen == candidates.end())
        {
            chosen = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const QRect& place) { return isClear(place, false); });
        }
        QRect place = chosen != candidates.end() ? *chosen : candidates.front();
        if (chosen == candidates.end())
        {
            // No clear place: under the control, kept on the panel.
            place.moveLeft(std::clamp(place.left(), inner.left(), inner.right() - place.width()));
            place.moveTop(std::min(place.top(), inner.bottom() - place.height()));
        }
        legends.push_back(At(panel, bound.mParameter, place));
        // A control shown through another place (a hidden selector's buttons) has its legend whatever it shows.
        legends.back().mControl = panel.LegendAnchor(bound.mControl).isNull() ? bound.mControl : nullptr;
    }
    AddPanelName(panel, legends);
    return legends;
}

void Paint(QPainter& painter, const std::vector<sFXPanelLegend>& legends)
{
    for (const sFXPanelLegend& legend : legends)
    {
        painter.setFont(SharedFont(legend.mFont));
        painter.setPen(QColor::fromRgba(legend.mColour));
        painter.drawText(legend.mPlace, Qt::AlignCenter | Qt::TextSingleLine, legend.mText);
    }
}
} // namespace FXPanelLegends
