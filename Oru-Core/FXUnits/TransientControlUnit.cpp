/*
 * Drives a panel where two rows of controls share one place, and the stereo-link switch decides
 * which of them is seen. The table binds the first row and the linked row to the same six
 * parameters, so either edits the first channel. Switch signals lead to four slots that work only
 * on visibility: LinkSwitch swaps the rows, and the other three set the shade over their own row.
 * The constructor builds rows, meters and shades, connects the slots and then runs them once, in
 * that order, because the slots use everything built before them.
 */
#include "Oru-Core/FXUnits/TransientControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

namespace
{
constexpr QRgb kNearBlack = 0xFF1E1E1E;
// Parameters count from 0: 0 to 5 are the first channel, 6 to 11 the second, and 12 is the link,
// whose driver is numbered 13.
constexpr UWORD kStereoLinkParameter = 12;
// The lamps light from -3 dB.
const GAIN kLampThresholds[1] = {-768};
// In 1/256 dB this is -48 dB, well under the lamps' threshold.
constexpr GAIN kLampFloor = -12288;

// Indexed by eRow and then by control number, so the order must follow the enum and keep the push
// switch in column kPushSwitch. The strings must match the names that TRANSIENT_ROW puts together
// in the table.
const char* const kRowNames[3][cTransientDesignerControlUnit::kControls] = {
    {"mPreGain1", "mAttack1", "mSustain1", "mOutputGain1", "mToggle1", "mPush1"},
    {"mPreGainLinked", "mAttackLinked", "mSustainLinked", "mOutputGainLinked", "mToggleLinked", "mPushLinked"},
    {"mPreGain2", "mAttack2", "mSustain2", "mOutputGain2", "mToggle2", "mPush2"}};

using FXPanelRows::Images;
using FXPanelRows::MakeSwitch;

// The driver's number is passed as text, not derived from the index, because two drivers can share
// a parameter: index 0 has both "1" and "1 Linked", and the names stay distinct.
#define TRANSIENT_BINDING(index, driver)                                                                           \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " driver, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true,  \
     {}, 0, 0, 0, 0}
#define TRANSIENT_KNOB(name, index, driver, x, y, images)                                                          \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, TRANSIENT_BINDING(index, driver),            \
     FXPanelRows::MakeFittedKnob<&cFXImages::Get##images>}
// Switches carry a stated size and FORM_ROW_FIXED_SIZE, where the knobs above leave both at 0.
#define TRANSIENT_SWITCH(name, index, driver, x, y, w, h, images)                                                  \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,                            \
     TRANSIENT_BINDING(index, driver), MakeSwitch<&cFXImages::Get##images>}
// One row of a channel: its six controls on parameters first to first + 5, at the row's height.
#define TRANSIENT_ROW(suffix, first, d0, d1, d2, d3, d4, d5, knobY, largeY, toggleY, pushY)                        \
    TRANSIENT_KNOB("mPreGain" suffix, first, d0, 306, knobY, TransientSmallRotaryImages),                          \
    TRANSIENT_KNOB("mAttack" suffix, first + 1, d1, 385, largeY, TransientLargeRotaryImages),                      \
    TRANSIENT_KNOB("mSustain" suffix, first + 2, d2, 477, largeY, TransientLargeRotaryImages),                     \
    TRANSIENT_KNOB("mOutputGain" suffix, first + 3, d3, 570, knobY, TransientSmallRotaryImages),                   \
    TRANSIENT_SWITCH("mToggle" suffix, first + 4, d4, 660, toggleY, 82, 56, TransientToggleSwitchImages),          \
    TRANSIENT_SWITCH("mPush" suffix, first + 5, d5, 201, pushY, 45, 45, TransientGreenSwitchImages)

// In binding order: the first channel, the linked row on the first channel's parameters, the second channel, the
// stereo link.
const sFormRow kTransientRows[] = {
    TRANSIENT_ROW("1", 0, "1", "2", "3", "4", "5", "6", 55, 48, 48, 58),
    TRANSIENT_ROW("Linked", 0, "1 Linked", "2 Linked", "3 Linked", "4 Linked", "5 Linked", "6 Linked", 177, 170, 169,
                  182),
    TRANSIENT_ROW("2", 6, "7", "8", "9", "10", "11", "12", 177, 170, 169, 182),
    TRANSIENT_SWITCH("mStereoLink", kStereoLinkParameter, "13", 75, 196, 45, 45, TransientYellowSwitchImages),
};
#undef TRANSIENT_ROW
#undef TRANSIENT_SWITCH
#undef TRANSIENT_KNOB
#undef TRANSIENT_BINDING

const sFormRowTable kTransientTable = {"Transient Panel", "cTransientDesignerControlUnit", kTransientRows,
                                       sizeof kTransientRows / sizeof kTransientRows[0]};
} // namespace

cTransientDesignerControlUnit::cTransientDesignerControlUnit(const sFXPanelContext& context,
                                                             const char* driverNamePrefix, QWidget* parent,
                                                             cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_TRANSIENT)
{
    SetHelpTag(QStringLiteral("FXTransientDesigner"));
    // The image store may be null. Each later use then falls back to an empty image or a null
    // list, and the panel is still built.
    cFXImages* images = Images(this);
    SetBackgroundImage(images ? images->GetTransientBackground() : QImage());
    mTitle = CreateTitle(PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_13, kNearBlack));
    mTitle->setGeometry(37, 123, 132, 28);
    mLibraryScroller = CreateLibraryScroller(PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_14, kNearBlack));
    mLibraryScroller->setGeometry(37, 144, 132, 28);

    mRows = BuildParameterRows(kTransientTable);
    // Goes through the bound rows once the table is built. Switches get a state map made from
    // their parameter's type, and the knobs go through the fixed-parameter step instead. The
    // linked row is handled like the others: "mToggleLinked" has parameter 4, the same as
    // "mToggle1", and so gets the same map.
    for (const sFormRowBound& bound : mRows->GetBindings())
    {
        const UWORD parameter = bound.mRow->mBinding.mParameter;
        auto* driver = dynamic_cast<cUserControlDriverWrapper*>(bound.Attachment());
        if (auto* control = dynamic_cast<cUserControlSwitch*>(mRows->Widget(bound.mRow->mName)))
        {
            SetStateMapForLinearOffsetParam(control, ParameterType(parameter));
        }
        else
        {
            ApplyFixedParameter(parameter, driver, false);
        }
    }

    // Lamps 1 to 4 (meter numbers 1, 2, 5, 6) over LED meters 1 to 4 (3, 4, 7, 8), on the unit's meter points 1 to 4.
    const QByteArray prefix(driverNamePrefix);
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const sLEDImages* lamps = images ? images->GetTransientRedLEDImages() : nullptr;
    const sMultiLEDImages* leds = images ? images->GetTransientMultiLEDImages() : nullptr;
    // Even entries belong to the upper row and odd ones to the lower; the first two stand left of
    // the knobs and the last two right. Points 1 and 2 are therefore the left side, 3 and 4 the
    // right.
    const QPoint lampPlaces[4] = {{270, 45}, {270, 167}, {635, 45}, {635, 167}};
    const int lampNumbers[4] = {1, 2, 5, 6};
    for (int meter = 0; meter < 4; ++meter)
    {
        // The lamp and the LED meter of one pass share this point, so they show the same signal.
        const sMeterPoint point{static_cast<eMeterType>(METER_FX_UNIT_METER_1 + meter), index};
        const QByteArray name = prefix + " FX Unit " + u + " Output Meter ";
        auto* lamp = new cMeterWidget(this);
        lamp->setGeometry(QRect(lampPlaces[meter], QSize(14, 15)));
        lamp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A single step makes the meter a lamp that is either lit or dark.
        lamp->SetSteppedScale(1, kLampThresholds, 0);
        lamp->Setup((name + QByteArray::number(lampNumbers[meter])).constData(), kLampFloor, 0, 0,
                    lamps ? lamps->mImages : nullptr, 0x7FFF, -32767);
        lamp->LinkToMeterPoint(point, 0);
        mLamps[meter] = lamp;

        auto* level = new cMultiLEDWidget(this);
        // Adding 2 fills the gaps in lampNumbers: 1, 2, 5, 6 become 3, 4, 7, 8, so the eight names
        // stay distinct.
        level->Setup((name + QByteArray::number(lampNumbers[meter] + 2)).constData(), leds, true);
        // The lamp is 15 pixels high, so an offset of 16 leaves one pixel between the two.
        level->move(lampPlaces[meter] + QPoint(0, 16));
        level->LinkToMeterPoint(point, 0);
        mLEDs[meter] = level;
    }

    // Shades 1 and 2 have the same place because their rows do; LinkSwitch hides the one whose row
    // goes away.
    const QPoint shadePlaces[3] = {{185, 31}, {185, 150}, {185, 150}};
    for (int shade = 0; shade < 3; ++shade)
    {
        mShades[shade] = new cImageWidget(this);
        mShades[shade]->SetImage(images ? images->GetTransientShadow() : QImage(), cImageWidget::SCALE_FIXED_SIZE);
        mShades[shade]->move(shadePlaces[shade]);
        // The shades are created after the controls and so lie above them. Without this attribute
        // they would take the mouse events meant for the controls below, including the push switch
        // that lifts the shade.
        mShades[shade]->setAttribute(Qt::WA_TransparentForMouseEvents);
        mShades[shade]->hide();
    }

    connect(GetStereoLink(), &cUserControlSwitch::StateChangedSignal, this,
            &cTransientDesignerControlUnit::LinkSwitch);
    connect(PushSwitch(ROW_FIRST), &cUserControlSwitch::StateChangedSignal, this,
            &cTransientDesignerControlUnit::LeftInChanged);
    connect(PushSwitch(ROW_SECOND), &cUserControlSwitch::StateChangedSignal, this,
            &cTransientDesignerControlUnit::RightInChanged);
    connect(PushSwitch(ROW_LINKED), &cUserControlSwitch::StateChangedSignal, this,
            &cTransientDesignerControlUnit::LinkLeftInChanged);
    // The connections report later changes only, so the starting state is applied by hand. The
    // link comes first, since it decides which lower row is shown; the slot for the other lower
    // row then does nothing.
    LinkSwitch();
    LeftInChanged();
    RightInChanged();
    LinkLeftInChanged();
}

cTransientDesignerControlUnit::~cTransientDesignerControlUnit() = default;

QWidget* cTransientDesignerControlUnit::GetControl(int row, int control) const
{
    // Neither index is checked: row must be an eRow value and control must lie from 0 to 5.
    return mRows->Widget(kRowNames[row][control]);
}

cUserControlSwitch* cTransientDesignerControlUnit::GetStereoLink() const
{
    return mRows->Get<cUserControlSwitch>("mStereoLink");
}

cUserControlSwitch* cTransientDesignerControlUnit::PushSwitch(int row) const
{
    return mRows->Get<cUserControlSwitch>(kRowNames[row][kPushSwitch]);
}

bool cTransientDesignerControlUnit::IsLinked() const
{
    // Any state other than 0 counts as linked.
    return GetStereoLink()->GetState() != 0;
}

void cTransientDesignerControlUnit::LinkSwitch()
{
    const bool linked = IsLinked();
    const int shown = linked ? ROW_LINKED : ROW_SECOND;
    const int hidden = linked ? ROW_SECOND : ROW_LINKED;
    // The swap goes control by control, hiding the old one before showing the one that takes its
    // place.
    for (int control = 0; control < kControls; ++control)
    {
        GetControl(hidden, control)->hide();
        // Columns 0 to 3 are the knobs, and these are asked to disconnect as they are hidden. The
        // static_cast checks nothing, so a switch moved into one of these columns would be treated
        // as a cRotaryWidget.
        if (control < 4)
        {
            static_cast<cRotaryWidget*>(GetControl(hidden, control))->PublicRequestDisconnection();
        }
        GetControl(shown, control)->show();
    }
    // This clears the shade of the row just hidden: shade 1 when linking, shade 2 when unlinking.
    // It has to happen here, because that row's own slot does nothing once the mode has changed.
    mShades[linked ? 1 : 2]->hide();
    if (linked)
    {
        // The shade of the row now shown is worked out afresh, since its push switch may have
        // changed while it was hidden. With link on and the linked push switch at 0, shade 1 goes
        // and shade 2 appears.
        LinkLeftInChanged();
    }
    else
    {
        RightInChanged();
    }
}

void cTransientDesignerControlUnit::LeftInChanged()
{
    // No link test is needed, because the first row stays visible in both modes.
    mShades[0]->setVisible(PushSwitch(ROW_FIRST)->GetState() == 0);
}

void cTransientDesignerControlUnit::RightInChanged()
{
    // While linked, the second channel's switch can still change from the engine's side. Without
    // this test its shade would then appear over the linked row.
    if (!IsLinked())
    {
        mShades[1]->setVisible(PushSwitch(ROW_SECOND)->GetState() == 0);
    }
}

void cTransientDesignerControlUnit::LinkLeftInChanged()
{
    // The mirror of the test above: the linked push switch follows the first channel's parameter
    // even while unlinked, and must not shade the second channel's row.
    if (IsLinked())
    {
        mShades[2]->setVisible(PushSwitch(ROW_LINKED)->GetState() == 0);
    }
}
