// The effect panels as a user reads them, on the whole console in this process: the panel the rack makes for each
// of the 38 programs, its factory preset recalled (the five test programs, which the factory library leaves out,
// loaded as an editor loads them), with the rack's unit button of the unit. No printed legend meets another legend,
// a control, a text or a meter; no text reaches past its widget (nor wraps below it); no control meets another; no
// value box that is enabled reads empty.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/DeEsserControlUnit.h"
#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelLegends.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"
#include "Oru-Core/FXUnits/TestFXControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Platform/SystemRoot.h"
#include "kit/FXPageFixture.h"
#include "kit/FactoryContent.h"

#include <QFontMetrics>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
// A picture this size or smaller is a lamp or an icon; a larger one a frame or a scale.
constexpr int kLargestIcon = 40;

QRect PlaceOn(const QWidget& ground, const QWidget& widget)
{
    return QRect(widget.mapTo(&ground, QPoint(0, 0)), widget.size());
}

bool IsAncestor(const QWidget* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    {
        if (w == ancestor)
        {
            return true;
        }
    }
    return false;
}

QString Describe(const QWidget* widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
    {
        text += QLatin1Char(' ') + widget->objectName();
    }
    if (auto* display = dynamic_cast<const cTextDisplay*>(widget))
    {
        text += QStringLiteral(" \"") + display->GetText() + QLatin1Char('"');
    }
    return text;
}

QString Where(const QRect& place)
{
    return QStringLiteral("[%1, %2, %3 x %4]").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// The lines of a display's text laid out in the box the display draws into, in its own coordinates.
QRect TextLines(const cTextDisplay& display)
{
    const QRect box = display.contentsRect().adjusted(display.GetMargin(), display.GetMargin(), -display.GetMargin(),
                                                      -display.GetMargin());
    const QFontMetrics metrics(*display.GetStyle()->mFontEntry->mFont);
    return metrics.boundingRect(box, static_cast<int>(display.GetAlignment()) | display.GetTextFlags(),
                                display.GetText());
}

// A text is cut when its lines reach past the display's sides, or when it wraps to more lines than the display is
// tall.
bool IsCut(const cTextDisplay& display)
{
    if (display.GetText().trimmed().isEmpty() || display.GetOrientation() != cTextDisplay::ORIENTATION_HORIZONTAL)
    {
        return false;
    }
    const QFontMetrics metrics(*display.GetStyle()->mFontEntry->mFont);
    const QRect lines = TextLines(display);
    const QRect box = display.contentsRect();
    const bool wrapped = lines.height() > metrics.lineSpacing() + metrics.leading() + 1;
    if (wrapped)
    {
        return lines.width() > box.width() + 1 || lines.height() > box.height() + metrics.descent();
    }
    // One line: its ink must fit across.
    return metrics.tightBoundingRect(display.GetText()).width() > box.width() + 1;
}

// Where a display's text is inked, in its own coordinates (its picture painted): null without ink.
QRect Ink(const cTextDisplay& display)
{
    const QImage picture = display.GetPixmap().toImage();
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
    {
        for (int x = 0; x < picture.width(); ++x)
        {
            if (qAlpha(picture.pixel(x, y)) > 96)
            {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The widgets a user reads or touches: controls, switches, meters, small pictures (lamps, icons) and texts, where
// they are visible. The invisible touch areas are not seen, a larger picture is a frame or a scale the controls
// lie on, and the preset scroller is read by its text.
bool IsReadOrTouched(const QWidget* widget)
{
    if (dynamic_cast<const cTransparentMouseWidget*>(widget) || dynamic_cast<const cFXLibraryScroller*>(widget))
    {
        return false;
    }
    if (dynamic_cast<const cImageWidget*>(widget))
    {
        return widget->width() <= kLargestIcon && widget->height() <= kLargestIcon;
    }
    if (auto* display = dynamic_cast<const cTextDisplay*>(widget))
    {
        return !display->GetText().trimmed().isEmpty();
    }
    return dynamic_cast<const cUserControl*>(widget) || dynamic_cast<const cSwitchControlWidget*>(widget) ||
           dynamic_cast<const cInfiniteRotaryWidget*>(widget) || dynamic_cast<const cMeterWidget*>(widget) ||
           dynamic_cast<const cImageWidget*>(widget);
}

// The two places where a panel lays one thing on another on purpose: the delay panels' tap lamps on the edge of
// their tap buttons, and the de-esser's frequency read-outs on their knobs.
bool IsPlacedSo(const cFXControlUnitBase& panel, const QWidget* over, const QWidget* under)
{
    const QString overName = over->objectName();
    const QString underName = under->objectName();
    if (dynamic_cast<const cDigitalDelayControlUnitBase*>(&panel))
    {
        return (overName.endsWith(QLatin1String("Left Tap Meter")) &&
                underName.endsWith(QLatin1String(" ParamControl 6"))) ||
               (overName.endsWith(QLatin1String("Right Tap Meter")) &&
                underName.endsWith(QLatin1String(" ParamControl 8")));
    }
    if (dynamic_cast<const cDeEsserControlUnit*>(&panel))
    {
        return dynamic_cast<const cTwinTextWidget*>(over->parentWidget()) &&
               (underName.endsWith(QLatin1String(" ParamControl 2")) ||
                underName.endsWith(QLatin1String(" ParamControl 5")));
    }
    return false;
}

class FXPanelLayoutTest : public cFXPageFixture
{
protected:
    // The console's fonts and the free families its font names stand for, as the program has them.
    static void SetUpTestSuite()
    {
        cApplicationUtility::LoadApplicationFonts();
        InstallFontSubstitutions();
    }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    // The rotary speaker's microphones and microphone separation parameters.
    static constexpr UWORD kMicrophones = 7;
    static constexpr UWORD kSeparation = 8;

    // A raw value of parameter i sent to a unit's engine object, as another screen sends it.
    void SendValueTo(UBYTE unit, UWORD parameter, UWORD value)
    {
        const UBYTE shown = mPanelUnit;
        mPanelUnit = unit;
        SendValue(parameter, value);
        mPanelUnit = shown;
    }

    void ExpectReadable(cFXControlUnitBase* panel, const std::string& where)
    {
        Run(2);
        for (const std::string& finding : Findings(panel))
        {
            ADD_FAILURE() << where << ": " << finding;
        }
    }

    // The findings on the panel, one line each.
    std::vector<std::string> Findings(cFXControlUnitBase* panel)
    {
        std::vector<std::string> findings;
        const auto add = [&findings](const QString& text) { findings.push_back(text.toStdString()); };
        std::vector<const QWidget*> shown;
        for (const QWidget* widget : panel->findChildren<QWidget*>())
        {
            if (widget->isVisibleTo(panel) && IsReadOrTouched(widget))
            {
                shown.push_back(widget);
            }
        }
        const std::vector<sFXPanelLegend> legends = panel->GetShownLegends();
        // A legend names a control on show (or one shown through another place).
        const std::vector<sFXBoundControl> bound = FXPanelLegends::BoundControls(*panel);
        for (const sFXPanelLegend& legend : legends)
        {
            for (const sFXBoundControl& control : bound)
            {
                if (control.mParameter == legend.mParameter && !control.mControl->isVisibleTo(panel) &&
                    panel->LegendAnchor(control.mControl).isNull())
                {
                    add(QStringLiteral("legend \"%1\" of a control not on show").arg(legend.mText));
                }
            }
        }
        for (size_t i = 0; i < legends.size(); ++i)
        {
            const sFXPanelLegend& legend = legends[i];
            if (!panel->rect().contains(legend.mPlace))
            {
                add(QStringLiteral("legend \"%1\" off the panel").arg(legend.mText));
            }
            for (size_t j = i + 1; j < legends.size(); ++j)
            {
                if (legend.mPlace.intersects(legends[j].mPlace))
                {
                    add(QStringLiteral("legend \"%1\" meets legend \"%2\"").arg(legend.mText, legends[j].mText));
                }
            }
            // The effect's name is printed on the bare plate: clear of the frames and shades too.
            if (legend.mParameter == kPanelNameLegend)
            {
                for (const QWidget* widget : panel->findChildren<QWidget*>())
                {
                    auto* picture = dynamic_cast<const cImageWidget*>(widget);
                    if (picture && picture->isVisibleTo(panel) && legend.mPlace.intersects(PlaceOn(*panel, *picture)))
                    {
                        add(QStringLiteral("the effect's name \"%1\" on a picture").arg(legend.mText));
                    }
                }
            }
            for (const QWidget* widget : shown)
            {
                if (legend.mPlace.intersects(PlaceOn(*panel, *widget)))
                {
                    add(QStringLiteral("legend \"%1\" %2 meets %3 %4")
                            .arg(legend.mText, Where(legend.mPlace), Describe(widget),
                                 Where(PlaceOn(*panel, *widget))));
                }
            }
        }
        for (const QWidget* widget : shown)
        {
            auto* display = dynamic_cast<const cTextDisplay*>(widget);
            if (display && IsCut(*display))
            {
                add(QStringLiteral("cut: %1 in %2").arg(Describe(widget), Where(PlaceOn(*panel, *widget))));
            }
            auto* knob = dynamic_cast<const cRotaryWidget*>(widget);
            const sRotaryImages* pictures = knob ? knob->GetRotaryImages() : nullptr;
            if (pictures && !QRect(QPoint(), widget->size()).contains(QRect(QPoint(), pictures->mBackground.size())))
            {
                add(QStringLiteral("knob picture of %1 x %2 cut by %3 in %4 x %5")
                        .arg(pictures->mBackground.width())
                        .arg(pictures->mBackground.height())
                        .arg(Describe(widget))
                        .arg(widget->width())
                        .arg(widget->height()));
            }
            auto* value = dynamic_cast<const cValueWidget*>(widget);
            if (value && value->isEnabled() && const_cast<cValueWidget*>(value)->GetTextDisplay() &&
                const_cast<cValueWidget*>(value)->GetTextDisplay()->GetText().trimmed().isEmpty())
            {
                add(QStringLiteral("empty value box %1 at %2, %3")
                        .arg(Describe(widget))
                        .arg(PlaceOn(*panel, *widget).x())
                        .arg(PlaceOn(*panel, *widget).y()));
            }
        }
        // What is drawn of each: a text's ink, a widget's rectangle.
        panel->grab();
        const auto drawn = [panel](const QWidget* widget) {
            if (auto* display = dynamic_cast<const cTextDisplay*>(widget))
            {
                return Ink(*display).translated(PlaceOn(*panel, *widget).topLeft());
            }
            if (auto* button = dynamic_cast<const cUserControlSwitch*>(widget))
            {
                return PlaceOn(*panel, *widget).marginsRemoved(button->GetImageMargins());
            }
            return PlaceOn(*panel, *widget);
        };
        for (size_t i = 0; i < shown.size(); ++i)
        {
            for (size_t j = i + 1; j < shown.size(); ++j)
            {
                const QWidget* a = shown[i];
                const QWidget* b = shown[j];
                if (IsAncestor(a, b) || IsAncestor(b, a))
                {
                    continue;
                }
                if (drawn(a).intersects(drawn(b)) && !IsPlacedSo(*panel, a, b) && !IsPlacedSo(*panel, b, a))
                {
                    add(QStringLiteral("%1 %2 meets %3 %4")
                            .arg(Describe(a), Where(drawn(a)), Describe(b), Where(drawn(b))));
                }
            }
        }
        return findings;
    }
};
} // namespace

// Every panel with its factory preset, on each page it has (the reverbs' five expert pages, the dynamic EQ's
// filter page, the generic panel's second page), and the unit's rack button.
TEST_F(FXPanelLayoutTest, EveryPanelCanBeRead)
{
    ASSERT_TRUE(FactoryContent::Install(cSystemRoot::Root()) && StartOnTheFXPage({}));
    Click(mForm->GetUnitButton(0));
    for (UWORD program = 0; program < IFX_PROG_COUNT; ++program)
    {
        const std::string programName = cFXProgramDefine::GetProgramName(program);
        ASSERT_TRUE(LoadFactoryPreset(0, program)) << programName;
        cFXControlUnitBase* panel = mForm->GetFrontPanel(0);
        ASSERT_NE(panel, nullptr) << programName;
        Run(2);
        ExpectReadable(panel, programName);
        for (const cTextDisplay* text : mForm->GetUnitButton(0)->findChildren<cTextDisplay*>())
        {
            EXPECT_FALSE(IsCut(*text)) << programName << ": on the rack button " << Describe(text).toStdString();
        }

        if (auto* reverb = dynamic_cast<cSMR1FXControlUnit*>(panel))
        {
            Click(reverb->GetExpertButton());
            for (int page = 0; page < 5; ++page)
            {
                ExpectReadable(panel, programName + ", expert page " + std::to_string(page));
                Click(reverb->GetPageButton());
            }
            Click(reverb->GetExpertButton());
        }
        if (program == IFX_PROG_ROTATOR)
        {
            // Both microphones: the separation knob shows, with its legend, which is not printed without it.
            const auto separationLegend = [panel] {
                const std::vector<sFXPanelLegend> shown = panel->GetShownLegends();
                return std::any_of(shown.begin(), shown.end(),
                                   [](const sFXPanelLegend& legend) { return legend.mParameter == kSeparation; });
            };
            EXPECT_FALSE(separationLegend());
            SendValueTo(0, kMicrophones, 0x8030);
            Run(6);
            EXPECT_TRUE(separationLegend());
            ExpectReadable(panel, programName + ", both microphones");
        }
        if (auto* equaliser = dynamic_cast<cDynamicEQ4ControlUnit*>(panel))
        {
            Click(equaliser->GetPageButton(1));
            ExpectReadable(panel, programName + ", filter page");
            Click(equaliser->GetPageButton(0));
        }
        if (auto* generic = dynamic_cast<cTestFXControlUnit*>(panel))
        {
            Click(generic->GetPageSwitch(1));
            ExpectReadable(panel, programName + ", parameters 25 to 48");
            Click(generic->GetPageSwitch(0));
        }
    }
}
