/*
 * Builds two effect panels, the rotary speaker and the dimension chorus, each from its own table
 * of rows handed to a shared base class. The rotary panel shows its microphone separation knob and
 * the picture behind it only in one position of the microphones switch. The dimension panel keeps
 * its mode in a hidden switch bound to the parameter, and a group of picture buttons is linked to
 * that switch in both directions. Both panels also display the left tap level of their unit, one
 * as a pulsing lamp and the other as a stepped meter.
 */
#include "Oru-Core/FXUnits/RotaryDimensionControlUnits.h"

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

namespace
{
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDimensionRed = 0xFFFF1A2B;

using FXPanelRows::Background;
using FXPanelRows::Images;

// A switch drawn from its picture set over its whole rectangle, or inset by tInset pixels on every side.
template <const cSwitchImages* (cFXImages::*tImages)(), int tInset>
QWidget* MakeImageSwitch(QWidget* parent, const sFormRow&)
{
    // The row argument is not used: the maker only creates the switch, and its rectangle stays in
    // the table.
    auto* control = new cUserControlSwitch(FXImagesOn(parent, tImages), parent);
    // With the insert/send switch's inset of 8, its 160 x 51 rectangle leaves 144 x 35 for the
    // picture.
    if (tInset > 0)
    {
        control->SetImageMargins(tInset, tInset, tInset, tInset);
    }
    return control;
}

// Built from the same constant that sizes the button group, so that a button's index can serve
// directly as the switch's state.
QWidget* MakeHiddenModeSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(cDimensionControlUnit::kModeButtons, parent);
}

// The index counts from 0, while the number, one higher, is turned into text at the end of the
// driver's name: index 9 goes with "ParamControl 10".
#define RD_BINDING(index, number)                                                                                  \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
#define RD_KNOB(name, index, number, x, y, flags)                                                                             \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, flags, RD_BINDING(index, number),                      \
     FXPanelRows::MakeFittedKnob<&cFXImages::GetRotarySpeakerRotaryImages>}
// The images argument is pasted onto Get to name a cFXImages member. The picture getter and the
// inset are template arguments because the row holds a plain function pointer, which cannot carry
// values of its own.
#define RD_SWITCH(name, index, number, x, y, w, h, images, inset)                                                          \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, RD_BINDING(index, number), \
     MakeImageSwitch<&cFXImages::Get##images, inset>}

// In binding order.
const sFormRow kRotarySpeakerRows[] = {
    RD_SWITCH("mMotorStop", 9, 10, 46, 63, 36, 44, RotarySpeakerOnOffSwitchImages, 0),
    RD_KNOB("mSpeed", 0, 1, 86, 50, 0),
    RD_KNOB("mWidth", 5, 6, 40, 165, 0),
    RD_KNOB("mBalance", 3, 4, 130, 165, 0),
    RD_SWITCH("mDeflectors", 6, 7, 238, 179, 36, 44, RotarySpeakerOnOffSwitchImages, 0),
    RD_SWITCH("mBackPanel", 4, 5, 330, 179, 36, 44, RotarySpeakerOnOffSwitchImages, 0),
    RD_SWITCH("mMicrophones", 7, 8, 412, 170, 35, 62, RotarySpeakerTriSwitchImages, 0),
    RD_KNOB("mMicSeparation", 8, 9, 530, 166, FORM_ROW_HIDDEN),
    RD_SWITCH("mMainsDepth", 2, 3, 631, 170, 35, 62, RotarySpeakerTriSwitchImages, 0),
    RD_SWITCH("mMainsFrequency", 1, 2, 703, 179, 36, 44, RotarySpeaker5060SwitchImages, 0),
    RD_KNOB("mDrive", 10, 11, 640, 50, 0),
    RD_SWITCH("mDriveBy", 11, 12, 710, 63, 36, 44, RotarySpeakerOnOffSwitchImages, 0),
};

// The mode row has no size and is hidden; the user works it through the buttons made in the
// constructor.
const sFormRow kDimensionRows[] = {
    {"mMode", FORM_ROW_MADE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, FORM_ROW_HIDDEN, RD_BINDING(0, 1),
     MakeHiddenModeSwitch},
    RD_SWITCH("mInsertSend", 1, 2, 134, 163, 160, 51, DimensionInsertSendSwitchImages, 8),
};
#undef RD_SWITCH
#undef RD_KNOB
#undef RD_BINDING

// The base class builds these rows, so they can be fetched by name from the start of the
// constructor body.
const sFormRowTable kRotarySpeakerTable = {"Rotary Speaker Panel", "cRotarySpeakerControlUnit", kRotarySpeakerRows,
                                           sizeof kRotarySpeakerRows / sizeof kRotarySpeakerRows[0]};
const sFormRowTable kDimensionTable = {"Dimension Panel", "cDimensionControlUnit", kDimensionRows,
                                       sizeof kDimensionRows / sizeof kDimensionRows[0]};

// "<prefix> FXUnit <unit> Left Tap Meter".
QByteArray LeftTapMeterName(const char* prefix, const cFXUnit* unit)
{
    // Units are named from 1 but indexed from 0, so index 0 reads "FXUnit 1"; without a unit the
    // name says 0.
    return QByteArray(prefix) + " FXUnit " + QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0) +
           " Left Tap Meter";
}

sMeterPoint LeftTapPoint(const cFXUnit* unit)
{
    // The point uses the index from 0, unlike the name above. Without a unit it is the same point
    // as that of unit index 0.
    return {METER_FX_TAP_DELAY_LEFT, static_cast<UBYTE>(unit ? unit->GetUnitIndex() : 0)};
}
} // namespace

cRotarySpeakerControlUnit::cRotarySpeakerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_ROTATOR,
                                {"FXRotarySpeaker", QRect(518, 81, 106, 20), FONT_SWISS_BLACK_CONDENSED_11, kWhite,
                                 QRect(518, 97, 106, 20), FONT_SWISS_BLACK_CONDENSED_11, kWhite},
                                Background(context, &cFXImages::GetRotarySpeakerBackground), kRotarySpeakerTable)
{
    // May be null, so the picture and the lamp are each made without images in that case.
    cFXImages* images = Images(this);
    mSeparationPicture = new cImageWidget(this);
    if (images)
    {
        mSeparationPicture->SetImage(images->GetRotarySpeakerSeparationActive(), cImageWidget::SCALE_FIXED_SIZE);
    }
    // The picture is larger than the knob's place and must not catch touches.
    mSeparationPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    mSeparationPicture->move(506, 152);
    // Starts hidden like its knob, whose row carries FORM_ROW_HIDDEN; the two are shown and hidden
    // together from here on.
    mSeparationPicture->hide();
    // Under the knob, which was made before it.
    mSeparationPicture->stackUnder(GetParameterControl(8));

    auto* lamp = new cPulsingLEDWidget(this);
    // The name is a temporary, so its text is valid only during this call.
    lamp->Setup(LeftTapMeterName(driverNamePrefix, unit).constData(), -12000, 0,
                images ? images->GetRotarySpeakerPulsingLEDImages() : nullptr, true);
    lamp->move(188, 39);
    lamp->LinkToMeterPoint(LeftTapPoint(unit), 0);
    mTapLamp = lamp;

    // Connected last, when the picture that the slot uses exists.
    connect(GetRows()->Get<cUserControlSwitch>("mMicrophones"), &cUserControlSwitch::StateChangedSignal, this,
            &cRotarySpeakerControlUnit::SeperationActive);
}

cRotarySpeakerControlUnit::~cRotarySpeakerControlUnit() = default;

// Brings the knob and its picture in line with the microphones switch, reading the state from the
// switch itself.
void cRotarySpeakerControlUnit::SeperationActive()
{
    auto* knob = GetRows()->Get<cRotaryWidget>("mMicSeparation");
    // The knob's legend comes and goes with it.
    update();
    // Only state 2 shows the knob; states 0 and 1 fall through to the hiding below.
    if (GetRows()->Get<cUserControlSwitch>("mMicrophones")->GetState() == 2)
    {
        mSeparationPicture->show();
        knob->show();
        return;
    }
    // A hidden knob must not keep the touch-and-turn encoder.
    knob->PublicRequestDisconnection();
    mSeparationPicture->hide();
    knob->hide();
}

// Ascending, and within the range from -0x3400 to 0 given to the meter's Setup. The array is sized
// by kMeterSteps, so a change to that constant needs the same number of values here.
const GAIN cDimensionControlUnit::kMeterThresholds[kMeterSteps] = {-12288, -9728, -8857, -8012, -7168,
                                                                    -6220,  -5452, -4608, -3968, -3328};

cDimensionControlUnit::cDimensionControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                             QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_DIMENSION_CHORUS,
                                {"FXDimension", QRect(532, 192, 148, 20), FONT_GOOD_TIMES_10, kDimensionRed,
                                 QRect(532, 217, 148, 18), FONT_GOOD_TIMES_10, kDimensionRed},
                                Background(context, &cFXImages::GetDimensionBackground), kDimensionTable)
{
    cFXImages* images = Images(this);
    // Starts as null pointers, so without an image registry the buttons still exist and work but
    // have no pictures. The position is the mode: 0 is off and 5 is the E button.
    const cSwitchImages* pictures[kModeButtons] = {};
    if (images)
    {
        pictures[0] = images->GetDimensionOffButtonImages();
        pictures[1] = images->GetDimensionButton1Images();
        pictures[2] = images->GetDimensionButton2Images();
        pictures[3] = images->GetDimensionButton3Images();
        pictures[4] = images->GetDimensionButton4Images();
        pictures[5] = images->GetDimensionEButtonImages();
    }
    auto* hidden = GetRows()->Get<cUserControlSwitch>("mMode");
    mModeGroup = new cRadioButtonContainer(this);
    for (int i = 0; i < kModeButtons; ++i)
    {
        auto* button = new cSwitchWidget(this);
        if (pictures[i])
        {
            // The set is the registry's; the button only paints from it.
            button->SetImages(const_cast<cSwitchImages*>(pictures[i]));
        }
        // The first five stand edge to edge at x 100, 144, 188, 232 and 276, ending at 320. The
        // sixth is set apart by 14 pixels, at 334, and is slightly lower and shorter.
        button->setGeometry(i < 5 ? QRect(100 + 44 * i, 49, 44, 64) : QRect(334, 51, 44, 60));
        // The order of adding gives the index the group reports, so button i must stand for state
        // i of the hidden switch.
        mModeGroup->AddButton(button);
        mModeButtons[i] = button;
    }
    // A press sets the hidden switch, which is bound to the parameter. The signal is overloaded,
    // so the UBYTE form has to be picked by hand.
    connect(mModeGroup, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), hidden,
            &cUserControlSwitch::SetState);
    // The way back, for changes that reach the switch from its driver. The two links form a
    // circle, so at least one side must stay silent when given the value it already holds.
    connect(hidden, &cUserControlSwitch::StateChangedSignal, mModeGroup,
            &cRadioButtonContainer::SetSelectedButtonIndex);
    // The links carry only later changes, so the state the switch already has is copied once by
    // hand.
    mModeGroup->SetSelectedButtonIndex(hidden->GetState());
    // The hidden switch's legend goes with its row of buttons.
    QRect row;
    for (cSwitchWidget* button : mModeButtons)
    {
        // Uniting with an empty rectangle gives the other one, so the first button starts the sum.
        // The result is x 100, y 49, 278 wide and 64 high.
        row |= button->geometry();
    }
    // The switch has no rectangle of its own to place a legend by, so it borrows that of the
    // buttons.
    SetLegendAnchor(hidden, row);

    mMeter = new cMeterWidget(this);
    mMeter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mMeter->SetSteppedScale(kMeterSteps, kMeterThresholds, 0);
    // The bottom, -0x3400, is -13312, which is 1024 below the first threshold of -12288.
    mMeter->Setup(LeftTapMeterName(driverNamePrefix, unit).constData(), -0x3400, 0, 0,
                  images ? images->GetDimensionMeterImages()->mImages : nullptr, 0x7FFF, -384);
    // The same kind of tap point that feeds the rotary panel's lamp, chosen by unit index.
    mMeter->LinkToMeterPoint(LeftTapPoint(unit), 0);
    mMeter->setGeometry(463, 40, 6, 191);
}

cDimensionControlUnit::~cDimensionControlUnit() = default;
