/*
 * Builds a simulated channel processing section from constant tables and ties it to the real
 * surface by network names. The constructor places panels, then controls inside them, then hands
 * named widgets to a visibility actuator, which the visibility manager drives. Object names are
 * the glue: later steps find the widgets of earlier ones by the names in the tables. LinkToSurface
 * then joins surface objects to the simulated ones and feeds the channel selector's messages to
 * the visibility manager. A control is therefore added or renamed in the tables, with its link row
 * and any name used in AttachVisibility kept in step.
 */
#include "Oru-Firmware/SurfaceGUI/ProcessingSimForm.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Managers/ProcessingSimSurfaceVisibility.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Firmware/SurfaceGUI/ProcessingSimSurfaceVisibilityActuator.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/TestingModules/NumberedName.h"

#include <string>

using namespace SimControls;

namespace
{
// For the layers, so that the panel's own background shows through them.
constexpr const char* kTransparent = "background-color: rgba(255, 255, 255, 0);";
constexpr const char* kWhite = "background-color: rgb(255, 255, 255);";
constexpr const char* kRed = "background-color: rgb(255, 0, 0);";
constexpr const char* kGreen = "background-color: rgb(0, 255, 0);";
constexpr const char* kYellow = "background-color: rgb(255, 255, 0);";
// kControls stores the addresses of these colours, so they must live as long as the table; file
// scope gives them that.
const QColor kRedKnob(200, 0, 0, 190);
const QColor kGreenKnob(0, 200, 0, 190);
const QColor kYellowKnob(200, 200, 0, 190);
const QColor kRedLED(255, 0, 0, 255);
const QColor kYellowLED(255, 255, 0, 255);
const QColor kPanelBackground(0, 80, 0, 190);

// The six panels and the layer that fills each (none for PAFL).
enum ePanel
{
    // The values index kPanels, so the order here and the order of its rows must change together.
    PANEL_PREAMP,
    PANEL_HPF,
    PANEL_GATE,
    PANEL_PEQ,
    PANEL_COMPRESSOR,
    PANEL_PAFL,
    // Not a panel; it gives the size of kPanels.
    NUMBER_OF_PANELS,
};
struct sPanelRow
{
    // The object name, by which BuildControls finds a panel that has no layer.
    const char* mName;
    QRect mGeometry;
    const char* mTitle;
    // Null when the controls sit directly on the panel.
    const char* mLayer;
    // Relative to the panel, not to the form.
    QRect mLayerGeometry;
};
// Rows in the order of ePanel. A layer need not match its panel exactly: the PEQ layer is 381 high
// in a panel of 376, and Qt clips a child widget at its parent's edge.
const sPanelRow kPanels[NUMBER_OF_PANELS] = {
    {"mPreampPanel", {10, 10, 186, 171}, "PREAMP", "mPreampComponentsLayer", {0, 0, 181, 171}},
    {"mHPFPanel", {10, 185, 91, 201}, "HPF", "mHPFComponentsLayer", {0, 0, 91, 201}},
    {"mGatePanel", {105, 185, 91, 201}, "GATE", "mGateComponentsLayer", {0, 0, 91, 201}},
    {"mPEQPanel", {205, 10, 231, 376}, "PARAMETRIC EQ", "mPEQComponentsLayer", {0, 0, 231, 381}},
    {"mCompressorPanel", {440, 10, 100, 376}, "COMP", "mCompressorComponentsLayer", {0, 0, 101, 381}},
    {"mPAFLPanel", {545, 10, 90, 376}, "PAFL", nullptr, {}},
};

// One simulated control: where it sits, what it is and the network name of its driver.
enum eKind
{
    KNOB,        // a new rotary in the labelled component
    DESIGN_KNOB, // the form's own rotary
    KEY,         // a new switch in the labelled component
    LAMP,        // the form's LED
};
// One row serves all four kinds, so some fields change their meaning with mKind or go unused.
// BuildControls is the place that decides how each is read.
struct sControlRow
{
    ePanel mPanel;
    eKind mKind;
    // The object name; AttachVisibility looks some controls up by it, so it must be unique within
    // the form.
    const char* mName;
    // Relative to the panel's layer, or to the panel itself for PAFL.
    QRect mGeometry;
    const char* mLabel;
    // The name the driver is known by on the network; a row of kLinks must spell it identically to
    // reach this control.
    const char* mNetworkName;
    // For example, the pad key holds ROUNDED_GREEN_STYLE here and LATCHING in mMaximum, while the
    // HPF knob holds 10699 and 41314.
    UWORD mMinimum; // knobs: the range; keys: the switch style
    UWORD mMaximum; // keys: the modes
    // Must be set for knobs and lamps, whose cases dereference it; null for keys.
    const QColor* mColour;
    // Null for lamps and for the form's own rotary, which have no box.
    const char* mBox; // the style sheet of the box behind a labelled control
};
// The ranges of neighbouring PEQ frequency knobs overlap: LF covers 10699 to 26007 and LM 14420 to
// 36707. The gain knobs of the PEQ and the compressor are symmetric about 0x8000: 0x7100 and
// 0x8F00 each lie 0xF00 away from it, 0x6E00 and 0x9200 each 0x1200.
const sControlRow kControls[] = {
    {PANEL_PREAMP, KNOB, "mGainLabeledRotary", {75, 40, 40, 60}, "GAIN", "Control Surface Sim Preamp Gain Rotary",
     0x8500, 0xBC00, &kRedKnob, kRed},
    {PANEL_PREAMP, KEY, "mPadButton", {10, 120, 40, 40}, "PAD", "Control Surface Sim Pad Switch", ROUNDED_GREEN_STYLE,
     LATCHING, nullptr, kWhite},
    {PANEL_PREAMP, KEY, "mPreAmpSelButton", {135, 120, 40, 40}, "SEL", "Control Surface Sim Gain Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_PREAMP, LAMP, "mPolLED", {15, 80, 31, 26}, "POL", "Control Surface Sim Polarity LED", 0, 0, &kYellowLED,
     nullptr},
    {PANEL_PREAMP, LAMP, "m48VLED", {15, 40, 31, 26}, "48V", "Control Surface Sim 48V LED", 0, 0, &kRedLED, nullptr},
    {PANEL_PREAMP, LAMP, "mPreAmpPKLED", {140, 40, 31, 26}, "PK", "Control Surface Sim DeAtten Peak LED", 0, 0,
     &kRedLED, nullptr},
    {PANEL_PREAMP, LAMP, "mTrimLED", {80, 130, 31, 26}, "TRIM", "Control Surface Sim Trim LED", 0, 0, &kYellowLED,
     nullptr},
    {PANEL_HPF, DESIGN_KNOB, "mHPFRotary", {25, 83, 40, 40}, "", "Control Surface Sim HPF Rotary", 10699, 41314,
     &kGreenKnob, nullptr},
    {PANEL_HPF, KEY, "mHPFInButton", {5, 150, 40, 40}, "IN", "Control Surface Sim HPF In Switch", ROUNDED_GREEN_STYLE,
     INVERTED, nullptr, kWhite},
    {PANEL_HPF, KEY, "mHPFSelButton", {45, 150, 40, 40}, "SEL", "Control Surface Sim HPF Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_GATE, LAMP, "mGateGRLED", {30, 30, 31, 26}, "GR", "Control Surface Sim Gate GR LED", 0, 0, &kRedLED,
     nullptr},
    {PANEL_GATE, KNOB, "mGateThreshLabeledRotary", {5, 65, 80, 60}, "THRESHOLD",
     "Control Surface Sim Gate Threshold Rotary", 0x3800, 0x8C00, &kGreenKnob, kGreen},
    {PANEL_GATE, KEY, "mGateInButton", {5, 150, 40, 40}, "IN", "Control Surface Sim Gate In Switch",
     ROUNDED_GREEN_STYLE, LATCHING, nullptr, kWhite},
    {PANEL_GATE, KEY, "mGateSelButton", {45, 150, 40, 40}, "SEL", "Control Surface Sim Gate Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_PEQ, LAMP, "mPEQPKLED", {100, 40, 31, 26}, "PK", "Control Surface Sim PEQ Peak LED", 0, 0, &kRedLED,
     nullptr},
    {PANEL_PEQ, KEY, "mPEQInButton", {75, 320, 40, 40}, "IN", "Control Surface Sim PEQ In Switch",
     ROUNDED_GREEN_STYLE, INVERTED, nullptr, kWhite},
    {PANEL_PEQ, KEY, "mPEQSelButton", {115, 320, 40, 40}, "SEL", "Control Surface Sim PEQ Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_PEQ, KNOB, "mLFFreqLabeledRotary", {20, 80, 40, 60}, "FREQ", "Control Surface Sim PEQ LF Freq Rotary",
     10699, 26007, &kGreenKnob, kGreen},
    {PANEL_PEQ, KNOB, "mLFWidthLabeledRotary", {20, 155, 40, 60}, "WIDTH", "Control Surface Sim PEQ LF Width Rotary",
     0, 6272, &kYellowKnob, kYellow},
    {PANEL_PEQ, KNOB, "mLFGainLabeledRotary", {20, 240, 40, 60}, "GAIN", "Control Surface Sim PEQ LF Gain Rotary",
     0x7100, 0x8F00, &kRedKnob, kRed},
    {PANEL_PEQ, KNOB, "mLMFreqLabeledRotary", {70, 80, 40, 60}, "FREQ", "Control Surface Sim PEQ LM Freq Rotary",
     14420, 36707, &kGreenKnob, kGreen},
    {PANEL_PEQ, KNOB, "mLMWidthLabeledRotary", {70, 155, 40, 60}, "WIDTH", "Control Surface Sim PEQ LM Width Rotary",
     0, 6272, &kYellowKnob, kYellow},
    {PANEL_PEQ, KNOB, "mLMGainLabeledRotary", {70, 240, 40, 60}, "GAIN", "Control Surface Sim PEQ LM Gain Rotary",
     0x7100, 0x8F00, &kRedKnob, kRed},
    {PANEL_PEQ, KNOB, "mHMFreqLabeledRotary", {120, 80, 40, 60}, "FREQ", "Control Surface Sim PEQ HM Freq Rotary",
     32098, 54709, &kGreenKnob, kGreen},
    {PANEL_PEQ, KNOB, "mHMWidthLabeledRotary", {120, 155, 40, 60}, "WIDTH", "Control Surface Sim PEQ HM Width Rotary",
     0, 6272, &kYellowKnob, kYellow},
    {PANEL_PEQ, KNOB, "mHMGainLabeledRotary", {120, 240, 40, 60}, "GAIN", "Control Surface Sim PEQ HM Gain Rotary",
     0x7100, 0x8F00, &kRedKnob, kRed},
    {PANEL_PEQ, KNOB, "mHFFreqLabeledRotary", {170, 80, 40, 60}, "FREQ", "Control Surface Sim PEQ HF Freq Rotary",
     41314, 56622, &kGreenKnob, kGreen},
    {PANEL_PEQ, KNOB, "mHFWidthLabeledRotary", {170, 155, 40, 60}, "WIDTH", "Control Surface Sim PEQ HF Width Rotary",
     0, 6272, &kYellowKnob, kYellow},
    {PANEL_PEQ, KNOB, "mHFGainLabeledRotary", {170, 240, 40, 60}, "GAIN", "Control Surface Sim PEQ HF Gain Rotary",
     0x7100, 0x8F00, &kRedKnob, kRed},
    {PANEL_COMPRESSOR, LAMP, "mCompPKLED", {35, 40, 31, 26}, "PK", "Control Surface Sim Compressor Peak LED", 0, 0,
     &kRedLED, nullptr},
    {PANEL_COMPRESSOR, KNOB, "mCompRatioLabeledRotary", {30, 80, 40, 60}, "RATIO", "Control Surface Sim Comp Ratio Rotary",
     0, 10368, &kYellowKnob, kYellow},
    {PANEL_COMPRESSOR, KNOB, "mCompGainLabeledRotary", {30, 155, 40, 60}, "GAIN", "Control Surface Sim Comp Gain Rotary",
     0x6E00, 0x9200, &kRedKnob, kRed},
    {PANEL_COMPRESSOR, KNOB, "mCompThreshLabeledRotary", {10, 240, 80, 60}, "THRESHOLD",
     "Control Surface Sim Comp Threshold Rotary", 0x5200, 0x9200, &kGreenKnob, kGreen},
    {PANEL_COMPRESSOR, KEY, "mCompInButton", {10, 325, 40, 40}, "IN", "Control Surface Sim Compressor In Switch",
     ROUNDED_GREEN_STYLE, LATCHING, nullptr, kWhite},
    {PANEL_COMPRESSOR, KEY, "mCompSelButton", {50, 325, 40, 40}, "SEL", "Control Surface Sim Compressor Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_PAFL, KEY, "mRoutingSelButton", {25, 325, 40, 40}, "SEL", "Control Surface Sim Routing Select Switch",
     ROUND_GREEN_STYLE, MOMENTARY, nullptr, kWhite},
    {PANEL_PAFL, LAMP, "mPAFLLED", {30, 190, 31, 26}, "PAFL", "Control Surface Sim PAFL LED", 0, 0, &kRedLED, nullptr},
};

// The links to the surface: the surface's object (a part of a dual rotary by its "- Child" number), the
// simulated one, and whether the range is linked before the value.
struct sLinkRow
{
    // The name without the child suffix, which LinkToSurface appends.
    const char* mSurface;
    int mChild; // 0: the object itself
    const char* mSimulated;
    // Set for the four PEQ frequency knobs and the compressor gain; for the other rows only the
    // value is linked.
    bool mRange;
};
// A dual rotary on the surface appears in two rows, one for each simulated knob. In the PEQ bands
// child 1 is the frequency and child 2 the width; on the compressor child 1 is the ratio and child
// 2 the gain. Both names in a row are matched as text, so a misspelling is not caught when
// compiling.
const sLinkRow kLinks[] = {
    {"Control Surface Pad Switch", 0, "Control Surface Sim Pad Switch", false},
    {"Control Surface Gain Select Switch", 0, "Control Surface Sim Gain Select Switch", false},
    {"Control Surface HPF In Switch", 0, "Control Surface Sim HPF In Switch", false},
    {"Control Surface HPF Select Switch", 0, "Control Surface Sim HPF Select Switch", false},
    {"Control Surface Gate In Switch", 0, "Control Surface Sim Gate In Switch", false},
    {"Control Surface Gate Select Switch", 0, "Control Surface Sim Gate Select Switch", false},
    {"Control Surface PEQ In Switch", 0, "Control Surface Sim PEQ In Switch", false},
    {"Control Surface PEQ Select Switch", 0, "Control Surface Sim PEQ Select Switch", false},
    {"Control Surface Compressor In Switch", 0, "Control Surface Sim Compressor In Switch", false},
    {"Control Surface Compressor Select Switch", 0, "Control Surface Sim Compressor Select Switch", false},
    {"Control Surface Routing Select Switch", 0, "Control Surface Sim Routing Select Switch", false},
    {"Control Surface Polarity LED", 0, "Control Surface Sim Polarity LED", false},
    {"Control Surface 48V LED", 0, "Control Surface Sim 48V LED", false},
    {"Control Surface DeAtten Peak LED", 0, "Control Surface Sim DeAtten Peak LED", false},
    {"Control Surface PEQ Peak LED", 0, "Control Surface Sim PEQ Peak LED", false},
    {"Control Surface Compressor Peak LED", 0, "Control Surface Sim Compressor Peak LED", false},
    {"Control Surface PAFL LED", 0, "Control Surface Sim PAFL LED", false},
    {"Control Surface Preamp Gain Rotary", 0, "Control Surface Sim Preamp Gain Rotary", false},
    {"Control Surface HPF Rotary", 0, "Control Surface Sim HPF Rotary", false},
    {"Control Surface Gate Threshold Rotary", 0, "Control Surface Sim Gate Threshold Rotary", false},
    {"Control Surface PEQ LF Freq Width Rotary", 1, "Control Surface Sim PEQ LF Freq Rotary", true},
    {"Control Surface PEQ LF Freq Width Rotary", 2, "Control Surface Sim PEQ LF Width Rotary", false},
    {"Control Surface PEQ LF Gain Rotary", 0, "Control Surface Sim PEQ LF Gain Rotary", false},
    {"Control Surface PEQ LM Freq Width Rotary", 1, "Control Surface Sim PEQ LM Freq Rotary", true},
    {"Control Surface PEQ LM Freq Width Rotary", 2, "Control Surface Sim PEQ LM Width Rotary", false},
    {"Control Surface PEQ LM Gain Rotary", 0, "Control Surface Sim PEQ LM Gain Rotary", false},
    {"Control Surface PEQ HM Freq Width Rotary", 1, "Control Surface Sim PEQ HM Freq Rotary", true},
    {"Control Surface PEQ HM Freq Width Rotary", 2, "Control Surface Sim PEQ HM Width Rotary", false},
    {"Control Surface PEQ HM Gain Rotary", 0, "Control Surface Sim PEQ HM Gain Rotary", false},
    {"Control Surface PEQ HF Freq Width Rotary", 1, "Control Surface Sim PEQ HF Freq Rotary", true},
    {"Control Surface PEQ HF Freq Width Rotary", 2, "Control Surface Sim PEQ HF Width Rotary", false},
    {"Control Surface PEQ HF Gain Rotary", 0, "Control Surface Sim PEQ HF Gain Rotary", false},
    {"Control Surface Comp Ratio Gain Rotary", 1, "Control Surface Sim Comp Ratio Rotary", false},
    {"Control Surface Comp Ratio Gain Rotary", 2, "Control Surface Sim Comp Gain Rotary", true},
    {"Control Surface Comp Threshold Rotary", 0, "Control Surface Sim Comp Threshold Rotary", false},
};

// The selected channel's three messages and the visibility manager's method for each.
const std::pair<UWORD, UWORD> kSelectorLinks[] = {{0x2023, 0x1001}, {0x2024, 0x1002}, {0x2058, 0x1000}};
// These two apply to the control links, on both ends. The same numbers in kSelectorLinks address
// methods of the visibility manager and have nothing to do with a value or a range.
constexpr UWORD kValue = 0x1000;
constexpr UWORD kRange = 0x1002;

} // namespace

// The build steps depend on each other: controls are placed in panels found by name, the actuator
// is given finished controls, and the manager is given the finished actuator.
cProcessingSimForm::cProcessingSimForm(QWidget* parent, const IcProcessingSourceQuery* sources)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cProcessingSimForm"));
    }
    // Room for all the panels: the rightmost ends at 545 + 90 = 635 and the lowest at 185 + 201 =
    // 386.
    resize(638, 398);
    BuildPanels();
    BuildControls();
    AttachVisibility();
    // The manager gets a plain pointer to the actuator; this form keeps ownership of both and must
    // therefore destroy the manager first.
    mVisibilityManager = std::make_unique<cProcessingSimSurfaceVisibilityManager>(kVisibilityManagerName,
                                                                                  mActuator.get(), sources);
}

cProcessingSimForm::~cProcessingSimForm()
{
    {
        // The manager leaves the registry before the actuator it calls goes.
        cRegistryLocker lock;
        mVisibilityManager.reset();
    }
    // No manager is left to call it, so the actuator can go while the widgets it was given still
    // exist.
    mActuator.reset();
    // The child widgets are deleted later, by the QWidget destructor, so the drivers in this list
    // go while their controls are still alive.
    mDrivers.Clear();
}

// Must run before BuildControls, which looks up the panels and layers made here.
void cProcessingSimForm::BuildPanels()
{
    for (const sPanelRow& row : kPanels)
    {
        auto* panel = Place(new cStyledPanel, this, row.mName, row.mGeometry);
        panel->SetTitle(QLatin1String(row.mTitle), 40, cStyledPanel::TITLE_TOP, Qt::AlignHCenter);
        panel->SetStyle(0);
        panel->SetBackgroundColour(kPanelBackground);
        if (row.mLayer)
        {
            // The layer gathers a panel's controls under one widget. AttachVisibility can then
            // hand over a whole group at once, apart from the panel's frame and title.
            Place(new QWidget, panel, row.mLayer, row.mLayerGeometry, kTransparent);
        }
    }
}

// Makes each control of the table in its panel's layer and gives it a driver under its network
// name. The helpers for knobs and lamps also receive mDrivers, the list that the destructor
// clears.
void cProcessingSimForm::BuildControls()
{
    for (const sControlRow& row : kControls)
    {
        const sPanelRow& panelRow = kPanels[row.mPanel];
        // The search is recursive, so it finds a layer nested in its panel. A compressor control
        // lands in mCompressorComponentsLayer, a PAFL control in mPAFLPanel.
        QWidget* holder = findChild<QWidget*>(QLatin1String(panelRow.mLayer ? panelRow.mLayer : panelRow.mName));
        switch (row.mKind)
        {
        case KNOB:
        {
            // The labelled component carries the table's name, so a lookup such as the one for
            // mLFGainLabeledRotary yields knob, label and box together.
            auto* component = Place(new cLabeledComponent(nullptr), holder, row.mName, row.mGeometry, row.mBox);
            Rotary(component, *row.mColour, QLatin1String(row.mLabel), row.mNetworkName, row.mMinimum, row.mMaximum,
                   mDrivers);
            break;
        }
        case DESIGN_KNOB:
        {
            // There is no labelled component here: the rotary itself carries the name, its colour
            // is set directly, and the empty label of the row is not used.
            auto* knob = Place(new cRotaryWidget(nullptr), holder, row.mName, row.mGeometry);
            knob->SetColour(*row.mColour);
            Continuous(knob, row.mNetworkName, row.mMinimum, row.mMaximum, mDrivers);
            break;
        }
        case KEY:
        {
            auto* component = Place(new cLabeledComponent(nullptr), holder, row.mName, row.mGeometry, row.mBox);
            // mMinimum and mMaximum are the style and the modes here, not a range. Unlike the knob
            // and lamp helpers, Switch is not given mDrivers.
            Switch(component, static_cast<eSwitchStyle>(row.mMinimum), row.mMaximum, QLatin1String(row.mLabel),
                   row.mNetworkName);
            break;
        }
        case LAMP:
            // A lamp has no range, so the zeros in its row are not read.
            LED(Place(new cLEDWidget, holder, row.mName, row.mGeometry), row.mLabel, *row.mColour, row.mNetworkName,
                mDrivers);
            break;
        }
    }
    // The pre-amp gain's knob in white text on red, grey when disabled.
    if (auto* gain = findChild<QWidget*>(QStringLiteral("mGainLabeledRotary")))
    {
        QPalette palette = gain->palette();
        // Without a colour group this sets the active, inactive and disabled text alike, so the
        // grey for the disabled state has to follow it; in the other order white would overwrite
        // the grey.
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        {
            // Also set for all groups, so the red background stays when the control is disabled
            // and only the text turns grey.
            palette.setColor(role, Qt::red);
        }
        // palette is a copy, so nothing changes on the widget until it is set back.
        gain->setPalette(palette);
    }
    // Raising puts the layer above its siblings inside the PEQ panel; it does not affect the other
    // panels.
    if (QWidget* layer = findChild<QWidget*>(QStringLiteral("mPEQComponentsLayer")))
    {
        layer->raise();
    }
}

// Tells the actuator which widgets belong to which group of controls. It needs the finished
// controls, and it must run before the manager is made, since the manager's constructor takes the
// actuator.
void cProcessingSimForm::AttachVisibility()
{
    mActuator = std::make_unique<cProcessingSimSurfaceVisibilityActuator>();
    // findChild returns null for an unknown name, and the compiler cannot check these texts
    // against the tables, so renaming a row there means changing it here too.
    const auto child = [this](const char* name) { return findChild<QWidget*>(QLatin1String(name)); };
    // The PEQ is handed over at two levels: the whole layer here, and below it the gain and width
    // knobs of the LF and HF bands one by one. The LM and HM knobs are reached only through the
    // layer.
    mActuator->SetRotaryPEQControls(child("mPEQComponentsLayer"));
    mActuator->SetRotaryPEQLFGainControls(child("mLFGainLabeledRotary"));
    mActuator->SetRotaryPEQLFWidthControls(child("mLFWidthLabeledRotary"));
    mActuator->SetRotaryPEQHFGainControls(child("mHFGainLabeledRotary"));
    mActuator->SetRotaryPEQHFWidthControls(child("mHFWidthLabeledRotary"));
    // These sections are handed over as whole layers only. The PAFL panel has no layer and is not
    // given to the actuator.
    mActuator->SetRotaryPreAmpControls(child("mPreampComponentsLayer"));
    mActuator->SetRotaryHPFControls(child("mHPFComponentsLayer"));
    mActuator->SetRotaryGateControls(child("mGateComponentsLayer"));
    mActuator->SetRotaryCompressorControls(child("mCompressorComponentsLayer"));
}

// Walks kLinks for the controls, then adds the selector messages for the visibility manager. The
// objects are addressed by name alone, so no widget is touched here.
void cProcessingSimForm::LinkToSurface(bool unlink)
{
    for (const sLinkRow& row : kLinks)
    {
        // Child 1 of the LF frequency and width rotary becomes "Control Surface PEQ LF Freq Width
        // Rotary - Child 01"; child 0 leaves the name as it is.
        const std::string surface =
            row.mChild ? std::string(row.mSurface) + NumberedName(" - Child %02d", row.mChild) : std::string(row.mSurface);
        // The range goes first, ahead of the value it applies to, and uses the same pair of names.
        if (row.mRange)
        {
            AddParameterLink(surface.c_str(), kRange, row.mSimulated, kRange, true, unlink, true);
        }
        AddParameterLink(surface.c_str(), kValue, row.mSimulated, kValue, true, unlink, true);
    }
    const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    // The selector's name starts with the unit's path prefix, read afresh on each call. While no
    // unit is known the prefix is empty and the name is plain "Channel Selector".
    const std::string selector = std::string(unit ? unit->GetUnitPathPrefix() : "") + "Channel Selector";
    for (const auto& link : kSelectorLinks)
    {
        // The first number of a pair belongs to the selector and the second to the visibility
        // manager: 0x2023 on the selector goes with 0x1001 on the manager.
        AddParameterLink(selector.c_str(), link.first, kVisibilityManagerName, link.second, false, false, true);
    }
}
