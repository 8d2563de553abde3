/*
 * Builds the gated reverb panel from one table of rows and draws its envelope graph. The base
 * class makes the controls and links them to their drivers; the constructor then picks out four
 * extra drivers, hosted by hidden value widgets, and hands them to the graph. From there a changed
 * value reaches the graph's update slot by signal, and the paint reads all four values afresh,
 * turns them into pixel corners and draws them. The graph keeps no copy of the times, so the
 * drivers have to stay alive as long as it can paint.
 */
#include "Oru-Core/FXUnits/GatedVerbControlUnit.h"

#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kGraphWidth = 355;
constexpr int kGraphHeight = 95;
// Attack, hold and release may not pass this together.
constexpr int kLimitMs = 500;
// The alpha of 210 lets the panel picture show through the envelope.
const QColor kEnvelopeColour(155, 215, 255, 210);
const QColor kSignColour(25, 56, 93, 255);

using FXPanelRows::Background;
using FXPanelRows::Images;

const sTextStyle* TitleStyle()
{
    return cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_13, kWhite);
}

QWidget* MakeLampSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(FXImagesOn(parent, &cFXImages::GetGatedVerbLEDSwitchImages), parent);
}

QWidget* MakeGraph(QWidget* parent, const sFormRow&)
{
    return new cGatedVerbGraphWidget(parent, kGraphWidth, kGraphHeight);
}

// A never shown value display of the graph, the host of one of its drivers.
QWidget* MakeGraphValue(QWidget* parent, const sFormRow&)
{
    return new cValueWidget(TitleStyle(), 0, parent);
}

// The index counts from 0 and the number in the driver name from 1, so the attack knob has index 2
// and a name ending in "ParamControl 3".
#define GV_BINDING(index, driver)                                                                                  \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " driver, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true,  \
     {}, 0, 0, 0, 0}
// The picture getter is pasted together from the last argument: GatedVerbRotaryImages becomes
// cFXImages::GetGatedVerbRotaryImages.
#define GV_KNOB(name, index, number, x, y, images)                                                                 \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, GV_BINDING(index, #number),                 \
     FXPanelRows::MakeFittedKnob<&cFXImages::Get##images>}
#define GV_SWITCH(name, index, number, x, y)                                                                       \
    {name, FORM_ROW_MADE, nullptr, x, y, 43, 58, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,                         \
     GV_BINDING(index, #number), MakeLampSwitch}
// The suffix gives the graph its own driver on a parameter that a knob also holds: index 2 has
// "ParamControl 3" for the knob and "ParamControl 3Graph" here. These rows stay below the knobs,
// because the base's GetParameterControl returns the first binding it meets for a parameter.
#define GV_GRAPH_VALUE(name, index, number)                                                                        \
    {name, FORM_ROW_MADE, "mGraph", 0, 0, 0, 0, 0, nullptr, nullptr, FORM_ROW_HIDDEN,                              \
     GV_BINDING(index, #number "Graph"), MakeGraphValue}

// In binding order; the graph's own drivers last.
const sFormRow kGatedVerbRows[] = {
    GV_KNOB("mPredelay", 0, 1, 255, 168, GatedVerbRotaryImages),
    GV_KNOB("mAttack", 2, 3, 349, 168, GatedVerbGratingImages),
    GV_KNOB("mHold", 3, 4, 453, 168, GatedVerbGratingImages),
    GV_KNOB("mRelease", 4, 5, 549, 168, GatedVerbGratingImages),
    GV_KNOB("mDiffusion", 6, 7, 662, 168, GatedVerbRotaryImages),
    GV_KNOB("mLFCut", 7, 8, 51, 168, GatedVerbRotaryImages),
    GV_KNOB("mHFCut", 8, 9, 147, 168, GatedVerbRotaryImages),
    GV_SWITCH("mReflectionPattern", 1, 2, 647, 23),
    GV_SWITCH("mWidth", 5, 6, 647, 94),
    {"mGraph", FORM_ROW_MADE, nullptr, 259, 47, kGraphWidth, kGraphHeight, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     {}, MakeGraph},
    GV_GRAPH_VALUE("mGraphPredelay", 0, 1),
    GV_GRAPH_VALUE("mGraphAttack", 2, 3),
    GV_GRAPH_VALUE("mGraphHold", 3, 4),
    GV_GRAPH_VALUE("mGraphRelease", 4, 5),
};
#undef GV_GRAPH_VALUE
#undef GV_SWITCH
#undef GV_KNOB
#undef GV_BINDING

const sFormRowTable kGatedVerbTable = {"Gated Reverb Panel", "cGatedVerbControlUnit", kGatedVerbRows,
                                       sizeof kGatedVerbRows / sizeof kGatedVerbRows[0]};

void SetEnvelopePen(QPainter& painter, const QColor& colour)
{
    QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
}

} // namespace

// The drawing lines are worked out once, as the size is fixed. For 355 by 95 the axis runs from x
// 5 to 344, the envelope stands on y 78, the strip under it ends at 79, the ticks span 80 to 81
// and the label baseline is 93.
cGatedVerbGraphWidget::cGatedVerbGraphWidget(QWidget* panel, int width, int height)
    : QWidget(panel), mLeft(5), mRight(width - 11), mBase(height - 17), mStripBottom(height - 16),
      mTickTop(height - 15), mTickBottom(height - 14), mLabelBase(height - 2)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

cGatedVerbGraphWidget::~cGatedVerbGraphWidget() = default;

// Meant to be called once, since connections to earlier drivers are not dropped. A null entry is
// allowed and reads as 0 ms in Value.
void cGatedVerbGraphWidget::SetDrivers(cUserControlDriverWrapper* const (&drivers)[NUMBER_OF_TIMES])
{
    for (int time = 0; time < NUMBER_OF_TIMES; ++time)
    {
        mDrivers[time] = drivers[time];
        if (drivers[time] && drivers[time]->GetDriverQObject())
        {
            connect(drivers[time]->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                    &cGatedVerbGraphWidget::Update);
        }
    }
}

// 0x8640 is 1600 steps above the zero point and gives 100 ms. Raw values under 0x8000 come out
// negative: 0x7FF0 gives -1.
int cGatedVerbGraphWidget::Milliseconds(UWORD raw)
{
    return (static_cast<int>(raw) - 0x8000) / 16;
}

// Each time is cut to whole ms before the sum, and the test holds from 500 up: 100, 250 and 150
// are at the limit, 100, 250 and 149 are not.
bool cGatedVerbGraphWidget::IsAtLimit(UWORD attack, UWORD hold, UWORD release)
{
    return Milliseconds(attack) + Milliseconds(hold) + Milliseconds(release) > kLimitMs - 1;
}

// Each corner builds on the one before, so a longer predelay moves the whole envelope right. The
// extra pixel in the attack corner matches paintEvent, where the rise starts one pixel after the
// predelay ends. With the left edge at 5, times of 20, 100, 200 and 100 ms give corners at 15, 66,
// 166 and 216.
cGatedVerbGraphWidget::sCorners cGatedVerbGraphWidget::Corners(UWORD predelay, UWORD attack, UWORD hold,
                                                               UWORD release) const
{
    sCorners corners;
    corners.mPredelay = mLeft + Milliseconds(predelay) / 2;
    corners.mAttack = corners.mPredelay + 1 + Milliseconds(attack) / 2;
    corners.mHold = corners.mAttack + Milliseconds(hold) / 2;
    corners.mRelease = corners.mHold + Milliseconds(release) / 2;
    return corners;
}

UWORD cGatedVerbGraphWidget::Value(int time) const
{
    cUserControlDriverWrapper* driver = mDrivers[time];
    // The cast yields null for a missing object and for another interpreter type alike, so both
    // fall back to 0 ms and the paint goes on.
    auto* interpreter = driver ? qobject_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    return interpreter ? interpreter->GetValue() : UWORD{0x8000};
}

void cGatedVerbGraphWidget::Update()
{
    cDrawingUtility::UpdateLater(this);
}

void cGatedVerbGraphWidget::paintEvent(QPaintEvent*)
{
    ++mPaints;
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    // These three are kept because the limit test further down must judge the same values the
    // envelope was drawn from.
    const UWORD attack = Value(TIME_ATTACK);
    const UWORD hold = Value(TIME_HOLD);
    const UWORD release = Value(TIME_RELEASE);
    const sCorners c = Corners(Value(TIME_PREDELAY), attack, hold, release);

    QPainterPath envelope;
    envelope.setFillRule(Qt::WindingFill);
    // The outline follows the base line, climbs to y 0 for the hold, comes down with the release
    // and returns along the strip one pixel lower. The strip keeps a thin line in view before and
    // after the envelope.
    envelope.moveTo(mLeft, mBase);
    envelope.lineTo(c.mPredelay, mBase);
    envelope.lineTo(c.mPredelay + 1, mBase);
    envelope.lineTo(c.mAttack, 0);
    envelope.lineTo(c.mHold, 0);
    envelope.lineTo(c.mRelease, mBase);
    envelope.lineTo(c.mRelease + 1, mBase);
    envelope.lineTo(mRight, mBase);
    envelope.lineTo(mRight, mStripBottom);
    envelope.lineTo(mLeft, mStripBottom);
    envelope.closeSubpath();
    SetEnvelopePen(painter, kEnvelopeColour);
    painter.fillPath(envelope, QBrush(kEnvelopeColour));
    painter.drawPath(envelope);

    painter.setFont(SharedFont(FONT_SWISS_BLACK_CONDENSED_10));
    const struct
    {
        int mX;
        const char* mText;
    } labels[] = {{2, "0"}, {70, "150"}, {145, "300"}, {220, "450"}, {295, "600"}};
    for (const auto& label : labels)
    {
        painter.drawText(label.mX, mLabelBase, QString::fromLatin1(label.mText));
    }
    // Ticks fall at 6, 81, 156, 231 and 306: 75 pixels are 150 ms, so there is one for each label
    // above.
    for (int x = 6; x <= 306; x += 75)
    {
        painter.drawLine(x, mTickTop, x, mTickBottom);
    }

    if (!IsAtLimit(attack, hold, release))
    {
        return;
    }
    // At 500 ms the release corner lies about 251 pixels right of the predelay corner, one for the
    // gap and 250 for the time. The letters and the sign, from x + 253 on, therefore start just
    // past the envelope's foot and move along with the predelay.
    const int x = c.mPredelay;
    painter.drawText(x + 254, 21, QStringLiteral("M"));
    painter.drawText(x + 255, 35, QStringLiteral("A"));
    painter.drawText(x + 255, 48, QStringLiteral("X"));
    QPainterPath sign;
    sign.setFillRule(Qt::WindingFill);
    sign.moveTo(x + 253, 67);
    sign.lineTo(x + 258, 54);
    sign.lineTo(x + 259, 54);
    sign.lineTo(x + 264, 67);
    sign.closeSubpath();
    painter.fillPath(sign, QBrush(kEnvelopeColour));
    painter.setFont(SharedFont(FONT_SWISS_BLACK_CONDENSED_7));
    // The pen turns dark only here, so that the mark stands out on the filled triangle; the
    // letters before it still use the envelope colour.
    SetEnvelopePen(painter, kSignColour);
    painter.drawText(x + 257, 65, QStringLiteral("!"));
}

cGatedVerbControlUnit::cGatedVerbControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                             QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_GATED_VERB,
                                {"FXGatedVerb", QRect(37, 59, 195, 32), FONT_SWISS_BLACK_CONDENSED_13, kWhite,
                                 QRect(37, 102, 195, 32), FONT_SWISS_BLACK_CONDENSED_14, kWhite},
                                Background(context, &cFXImages::GetGatedVerbBackground), kGatedVerbTable)
{
    // The base constructor has already built the rows, so the lookup works here. SetDrivers below
    // relies on the "mGraph" row being in the table.
    mGraph = GetRows()->Get<cGatedVerbGraphWidget>("mGraph");
    const char* const hosts[cGatedVerbGraphWidget::NUMBER_OF_TIMES] = {"mGraphPredelay", "mGraphAttack",
                                                                        "mGraphHold", "mGraphRelease"};
    cUserControlDriverWrapper* drivers[cGatedVerbGraphWidget::NUMBER_OF_TIMES] = {};
    // Hosts are matched by row name, so the drivers land in the order of eTime whatever the order
    // of the bindings. A host that is not found, or whose attachment is of another type, leaves
    // its entry null.
    for (const sFormRowBound& bound : GetRows()->GetBindings())
    {
        for (int time = 0; time < cGatedVerbGraphWidget::NUMBER_OF_TIMES; ++time)
        {
            if (qstrcmp(bound.mRow->mName, hosts[time]) == 0)
            {
                drivers[time] = dynamic_cast<cUserControlDriverWrapper*>(bound.Attachment());
            }
        }
    }
    mGraph->SetDrivers(drivers);
}

cGatedVerbControlUnit::~cGatedVerbControlUnit() = default;
