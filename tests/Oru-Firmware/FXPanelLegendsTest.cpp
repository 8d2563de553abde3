// The legends of the effect panels on the whole console in this process: the panel the rack makes for each of
// the 38 programs names every control bound to a parameter, near the control, with the parameter's name from the
// program definitions (a text of the panel or a legend printed on its background; a band's control without its
// "B <n> " band prefix, the band's place naming the band), and no printed legend lies over a control. The dynamic
// EQ is looked at on both its pages: each page's controls are named while it is shown, and no legend stays for a
// control hidden with its page or covered by the enlarged graph.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXPanelLegends.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "kit/FXPageFixture.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
class FXPanelLegendsTest : public cFXPageFixture
{
};

QRect PlaceOn(const QWidget& panel, const QWidget& widget)
{
    return QRect(widget.mapTo(&panel, QPoint(0, 0)), widget.size());
}

void ExpectEveryControlNamed(cFXControlUnitBase* panel, UWORD program, const char* programName, bool paged = false)
{
    const QRegularExpression parameterDriver(QStringLiteral(" ParamControl (\\d+)$"));
    const QRegularExpression numbered(QStringLiteral(" ParamControl \\d+( ?[A-Za-z]+)?$"));
    const QRegularExpression bandPrefix(QStringLiteral("^B \\d "));
    // Every name on the panel: its texts and its printed legends.
    std::vector<std::pair<QString, QRect>> names;
    for (cTextDisplay* text : panel->findChildren<cTextDisplay*>())
    {
        names.emplace_back(text->GetText().trimmed(), PlaceOn(*panel, *text));
    }
    for (const sFXPanelLegend& legend : panel->GetLegends())
    {
        names.emplace_back(legend.mText, legend.mPlace);
    }

    for (cUserControlDriverWrapper* wrapper : panel->findChildren<cUserControlDriverWrapper*>())
    {
        auto* control = qobject_cast<QWidget*>(wrapper->parent());
        const QRegularExpressionMatch match =
            wrapper->GetNetObject()
                ? parameterDriver.match(QString::fromLatin1(wrapper->GetNetObject()->GetName()))
                : QRegularExpressionMatch();
        const QString driverName =
            wrapper->GetNetObject() ? QString::fromLatin1(wrapper->GetNetObject()->GetName()) : QString();
        // A name may carry a word after the number (the gated reverb's graph drivers, the transient
        // designer's linked ones), never an expression.
        EXPECT_TRUE(!driverName.contains(QLatin1String("ParamControl")) || driverName.contains(numbered))
            << programName << ": driver \"" << driverName.toStdString() << "\" without its parameter number";
        if (!control || !match.hasMatch())
        {
            continue;
        }
        const UWORD parameter = static_cast<UWORD>(match.captured(1).toInt() - 1);
        const sIFXCCParameter definition = cFXProgramDefine::GetProgramParameterDefinition(program, parameter);
        // An empty slot, or a control the panel never shows (the stereo delay's mode switch), has no legend.
        if (definition.mParameterType == IFX_PARAM_NULL || panel->HasNoLegend(control))
        {
            EXPECT_FALSE(panel->HasNoLegend(control) && control->isVisibleTo(panel)) << programName;
            continue;
        }

        const QString name = cFXGUIIdentity::GetParameterName(definition).trimmed().remove(bandPrefix);
        const QRect anchor =
            panel->LegendAnchor(control).isNull() ? PlaceOn(*panel, *control) : panel->LegendAnchor(control);
        const bool named = std::any_of(names.begin(), names.end(), [&](const std::pair<QString, QRect>& text) {
            return text.first.compare(name, Qt::CaseInsensitive) == 0 &&
                   FXPanelLegends::Distance(text.second, anchor) <= FXPanelLegends::kNear;
        });
        EXPECT_TRUE(named) << programName << ": parameter " << parameter << " \"" << name.toStdString()
                           << "\" at " << anchor.x() << ", " << anchor.y() << " has no legend near it";
    }

    // A printed legend never lies over a control bound to a parameter.
    for (const sFXBoundControl& control : FXPanelLegends::BoundControls(*panel))
    {
        for (const sFXPanelLegend& legend : panel->GetLegends())
        {
            EXPECT_FALSE(legend.mPlace.intersects(PlaceOn(*panel, *control.mControl)) &&
                         control.mControl->isVisibleTo(panel))
                << programName << ": \"" << legend.mText.toStdString() << "\" over parameter "
                << control.mParameter;
        }
    }

    // On a panel of pages, a printed legend names a control of the page shown (or one shown through another
    // place).
    for (const sFXPanelLegend& legend : paged ? panel->GetLegends() : std::vector<sFXPanelLegend>())
    {
        if (legend.mParameter == kPanelNameLegend)
        {
            continue;
        }
        const std::vector<sFXBoundControl> controls = FXPanelLegends::BoundControls(*panel);
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const sFXBoundControl& control) {
            return control.mParameter == legend.mParameter &&
                   (control.mControl->isVisibleTo(panel) || !panel->LegendAnchor(control.mControl).isNull());
        })) << programName << ": \"" << legend.mText.toStdString() << "\" for a control not shown";
    }
}
} // namespace

TEST_F(FXPanelLegendsTest, EveryBoundControlOfEveryPanelIsNamedNearIt)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    for (UWORD program = 0; program < IFX_PROG_COUNT; ++program)
    {
        const char* programName = cFXProgramDefine::GetProgramName(program);
        ASSERT_TRUE(Load(0, program, programName)) << programName;
        cFXControlUnitBase* panel = mForm->GetFrontPanel(0);
        ASSERT_NE(panel, nullptr) << programName;
        Run(2);
        auto* dynamicEQ = dynamic_cast<cDynamicEQ4ControlUnit*>(panel);
        ExpectEveryControlNamed(panel, program, programName, dynamicEQ != nullptr);
        if (dynamicEQ)
        {
            QTest::mouseClick(dynamicEQ->GetPageButton(1), Qt::LeftButton);
            Run(2);
            ASSERT_EQ(dynamicEQ->GetPage(), 1);
            ExpectEveryControlNamed(panel, program, "Dynamic EQ, Filter page", true);
            // The enlarged graph covers the band strips: no legend of a control under it is left beside it.
            QTest::mouseClick(dynamicEQ->GetGraphModeArea(), Qt::LeftButton);
            Run(2);
            ASSERT_TRUE(dynamicEQ->IsGraphMode());
            const QRect large = dynamicEQ->GetLargeGraphBackground()->geometry();
            for (const sFXPanelLegend& legend : panel->GetLegends())
            {
                if (legend.mParameter == kPanelNameLegend)
                {
                    EXPECT_FALSE(large.intersects(legend.mPlace)) << "the effect's name on the large graph";
                    continue;
                }
                QWidget* control = dynamicEQ->GetControl(legend.mParameter);
                ASSERT_NE(control, nullptr);
                EXPECT_FALSE(large.intersects(PlaceOn(*panel, *control)))
                    << "\"" << legend.mText.toStdString() << "\" of a control under the large graph";
            }
            QTest::mouseClick(dynamicEQ->GetGraphModeArea(), Qt::LeftButton);
            Run(2);
            ASSERT_FALSE(dynamicEQ->IsGraphMode());
            ExpectEveryControlNamed(panel, program, "Dynamic EQ, Filter page after the large graph", true);
            QTest::mouseClick(dynamicEQ->GetPageButton(0), Qt::LeftButton);
            Run(2);
            ASSERT_EQ(dynamicEQ->GetPage(), 0);
            ExpectEveryControlNamed(panel, program, "Dynamic EQ, Thresh page again", true);
        }
    }
}
