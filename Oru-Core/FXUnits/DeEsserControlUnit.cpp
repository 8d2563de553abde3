/*
 * Builds the de-esser panel from one row table and keeps its second half in step with the link
 * switch. The table binds parameters 0 to 8 to six knobs and three switches. The constructor then
 * adds mirror knobs, value displays and LED meters on top, finding the table's widgets again by
 * row name. After that the drivers carry the values, and the panel itself acts when the link
 * switch changes: LinkPressed swaps the second channel's own knobs and display for the mirrors of
 * the first channel. The LED strip picture is the one piece of state shared between panels.
 */
#include "Oru-Core/FXUnits/DeEsserControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXMirroredKnob.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <QPainter>

namespace
{
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Parameters below this one are the six knobs, so the constructor also uses it as the end of its
// knob loop.
constexpr UWORD kLinkParameter = 6;
constexpr UWORD kFirstListenParameter = 7;
// The gain-reduction LEDs: -39 to -17 dB, lit in nine steps from about -37.9 dB.
constexpr GAIN kMeterFloor = -9984;
// Gains count 256 units to the dB: -9984 / 256 = -39 and -4352 / 256 = -17.
constexpr GAIN kMeterTop = -4352;
constexpr GAIN kMeterFall = -768;
// Nine lamps of 13 pixels: 9 * 13 = 117. LEDStrip draws with the same 13, so the two must change
// together.
constexpr QSize kMeterSize(117, 13);
// The thresholds rise, and their spacing narrows towards the top: 1280 units (5 dB) twice, then
// 512 (2 dB) four times, then about 256 (1 dB) twice.
const GAIN kMeterSteps[9] = {-9702, -8422, -7142, -6630, -6118, -5606, -5094, -4838, -4583};
// These names must match the row names in kDeEsserRows, because GetKnob looks the widgets up by
// them. The column is also the kind that KnobImages takes.
const char* const kKnobRows[2][cDeEsserControlUnit::kKnobs] = {{"mReduction1", "mLPF1", "mResponse1"},
                                                               {"mReduction2", "mLPF2", "mResponse2"}};
// The same positions as the mReduction2, mLPF2 and mResponse2 rows, repeated so that a mirror
// lands exactly where the knob it replaces stood. Move both together.
const QPoint kSecondChannelPlaces[cDeEsserControlUnit::kKnobs] = {{511, 150}, {639, 33}, {642, 150}};
const QRect kValueDisplayPlaces[2] = {{167, 50, 40, 24}, {631, 50, 40, 24}};

cFXImages* Images(const QWidget* on)
{
    return sFXPanelContext::Of(on).mImages;
}

// The pictures of a knob kind: reduction red, low-pass green, response black.
const sRotaryImages* KnobImages(cFXImages* images, int kind)
{
    // The kind equals the knob's column in kKnobRows, which lets the constructor pass its loop
    // index for the mirrors. Anything other than 0 or 1 gets the black pictures.
    switch (kind)
    {
    case 0:
        return images->GetDeEsserRedRotaryImages();
    case 1:
        return images->GetDeEsserGreenRotaryImages();
    default:
        return images->GetDeEsserBlackRotaryImages();
    }
}

// Serves both the table's knobs and the mirrors, so that a mirror looks like the knob it replaces.
// Without an image store the knob is still put in its place, just without pictures.
void GiveKnobImages(cRotaryWidget* knob, int kind, const QPoint& place)
{
    if (cFXImages* images = Images(knob))
    {
        knob->SetRotaryImages(KnobImages(images, kind), true);
    }
    knob->move(place);
}

// The first channel's knobs show their value beside a mirror; the second channel's are plain knobs.
template <class tKnob, int tKind>
QWidget* MakeKnob(QWidget* parent, const sFormRow& row)
{
    auto* knob = new tKnob(parent);
    GiveKnobImages(knob, tKind, {row.mX, row.mY});
    return knob;
}

// The picture getter is a template argument, so each switch kind becomes a plain function with the
// signature the row table stores.
template <const cSwitchImages* (cFXImages::*tImages)()>
QWidget* MakeSwitch(QWidget* parent, const sFormRow& row)
{
    auto* control = new cUserControlSwitch(FXImagesOn(parent, tImages), parent);
    control->SetMomentary((row.mFlags & FORM_ROW_MOMENTARY) != 0);
    return control;
}

// The number is turned into text inside the driver name, while the index is the parameter's
// position: index 6 with number 7 gives a name ending in "ParamControl 7" bound to parameter 6.
#define DE_ESSER_BINDING(index, number)                                                                            \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
// number: the driver's parameter number, index + 1, written out (it goes into the driver name as text).
#define DE_ESSER_KNOB(name, index, number, x, y, knob, kind)                                                       \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, DE_ESSER_BINDING(index, number),             \
     MakeKnob<knob, kind>}
// Unlike the knob rows, which leave width and height at 0, a switch row states its size and is
// held to it. The images argument is pasted onto "Get", so DeEsserButtonImages selects
// cFXImages::GetDeEsserButtonImages.
#define DE_ESSER_SWITCH(name, index, number, x, y, w, h, flags, images)                                            \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE | (flags),                  \
     DE_ESSER_BINDING(index, number), MakeSwitch<&cFXImages::Get##images>}

// In binding order, parameters 0 to 8.
const sFormRow kDeEsserRows[] = {
    DE_ESSER_KNOB("mReduction1", 0, 1, 46, 150, cRotaryValueWidget, 0),
    DE_ESSER_KNOB("mLPF1", 1, 2, 175, 33, cRotaryValueWidget, 1),
    DE_ESSER_KNOB("mResponse1", 2, 3, 177, 150, cRotaryValueWidget, 2),
    DE_ESSER_KNOB("mReduction2", 3, 4, 511, 150, cRotaryWidget, 0),
    DE_ESSER_KNOB("mLPF2", 4, 5, 639, 33, cRotaryWidget, 1),
    DE_ESSER_KNOB("mResponse2", 5, 6, 642, 150, cRotaryWidget, 2),
    DE_ESSER_SWITCH("mLink", 6, 7, 350, 35, 95, 33, 0, DeEsserButtonImages),
    DE_ESSER_SWITCH("mListen1", 7, 8, 80, 28, 47, 60, FORM_ROW_MOMENTARY, DeEsserListenButtonImages),
    DE_ESSER_SWITCH("mListen2", 8, 9, 544, 28, 47, 60, FORM_ROW_MOMENTARY, DeEsserListenButtonImages),
};
#undef DE_ESSER_SWITCH
#undef DE_ESSER_KNOB
#undef DE_ESSER_BINDING

const sFormRowTable kDeEsserTable = {"De Esser Panel", "cDeEsserControlUnit", kDeEsserRows,
                                     sizeof kDeEsserRows / sizeof kDeEsserRows[0]};

// The meter's unlit and lit pictures: nine of the lamp pair's lamps in a row, 13 pixels apart, made once.
const QImage* LEDStrip(const sLEDImages* lamps)
{
    // Shared by all de-esser panels: once the strip is made, later calls return it whatever lamps
    // they pass. Being plain static data without a lock, it relies on the GUI thread.
    static QImage strip[2];
    // A call without lamps leaves the strip null, so a later call that has them can still build
    // it.
    if (lamps && strip[0].isNull())
    {
        for (int lit = 0; lit < 2; ++lit)
        {
            strip[lit] = QImage(kMeterSize, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it is cleared before the lamps are drawn
            // over it.
            strip[lit].fill(Qt::transparent);
            QPainter painter(&strip[lit]);
            for (int lamp = 0; lamp < 9; ++lamp)
            {
                painter.drawImage(QRect(lamp * 13, 0, 13, 13), lamps->mImages[lit]);
            }
        }
    }
    // Points at the first of two pictures, unlit at 0 and lit at 1, the same order as the lamp
    // pair.
    return strip[0].isNull() ? nullptr : strip;
}

// A value display, with a dark window under it over the knob's edge so that its text never runs across the
// knob (the mirror's display shares the second channel's window).
cTwinTextWidget* MakeValueDisplay(QWidget* parent, const QRect& place, bool window = true)
{
    // Qt stacks later siblings on top, so making the pane here puts it above the knobs and mirrors
    // already built and below the text created next.
    if (window)
    {
        auto* pane = new cColouredWidget(parent, QColor(12, 10, 12, 225));
        pane->setGeometry(place);
        pane->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* display = new cTwinTextWidget(cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_11, kWhite),
                                        cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_9, kWhite),
                                        parent);
    display->setGeometry(place);
    return display;
}
} // namespace

// The order matters: the rows come first because the knob, switch and driver getters all read
// mRows, then the mirrors, then the displays, whose presses are connected to knobs and mirrors
// that must already exist.
cDeEsserControlUnit::cDeEsserControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                         cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_DE_ESSER)
{
    SetHelpTag(QStringLiteral("FXDeEsser"));
    cFXImages* images = Images(this);
    SetBackgroundImage(images ? images->GetDeEsserBackground() : QImage());
    mTitle = CreateTitle(PanelTextStyle(FONT_BRADLEY_HAND_14_BOLD, kBlack));
    mTitle->setGeometry(336, 198, 119, 20);
    mLibraryScroller = CreateLibraryScroller(PanelTextStyle(FONT_BRADLEY_HAND_12_BOLD, kBlack));
    mLibraryScroller->setGeometry(336, 220, 119, 20);

    mRows = BuildParameterRows(kDeEsserTable);

    // Each mirror stands for its first-channel knob.
    for (int knob = 0; knob < kKnobs; ++knob)
    {
        // Asks for the value-showing type, which is what the table makes for the first channel
        // only. The mirror is of the same type.
        auto* first = mRows->Get<cRotaryValueWidget>(kKnobRows[0][knob]);
        auto* mirror = new cRotaryValueWidget(this);
        GiveKnobImages(mirror, knob, kSecondChannelPlaces[knob]);
        mMirrors[knob] = mirror;
        MirrorKnob(first, mirror, context.mEncoder);
        // Hidden mirrors are the unlinked layout; LinkPressed shows them when the switch turns on.
        mirror->hide();
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        mValueDisplays[channel] = MakeValueDisplay(this, kValueDisplayPlaces[channel]);
        // Knob 1 is the low-pass knob, so pressing a channel's frequency text toggles the
        // connection of that channel's low-pass knob.
        connect(mValueDisplays[channel], &cTwinTextWidget::MousePressed, GetKnob(channel, 1),
                &cUserControl::PublicToggleConnection);
    }
    // No window of its own: the one made for channel 1 at this place stays visible in both link
    // states and would otherwise be darkened twice.
    mMirrorValueDisplay = MakeValueDisplay(this, kValueDisplayPlaces[1], false);
    connect(mMirrorValueDisplay, &cTwinTextWidget::MousePressed, mMirrors[1], &cUserControl::PublicToggleConnection);
    mMirrorValueDisplay->hide();

    for (UWORD parameter = 0; parameter < kLinkParameter; ++parameter)
    {
        ApplyFixedParameter(parameter, GetDriver(parameter), false);
    }
    // Covers parameters 6, 7 and 8: 6 is the link switch, and 7 - 7 = 0 and 8 - 7 = 1 pick the two
    // listen buttons.
    for (UWORD parameter = kLinkParameter; parameter <= kFirstListenParameter + 1; ++parameter)
    {
        SetStateMapForLinearOffsetParam(parameter == kLinkParameter ? GetLinkSwitch()
                                                                    : GetListenSwitch(parameter - kFirstListenParameter),
                                        ParameterType(parameter));
    }
    // Both displays read parameter 1, the first channel's low-pass, so the text in the second
    // channel's place shows the first channel's frequency while linked. The second channel's own
    // display reads parameter 4 below.
    for (cTwinTextWidget* display : {mValueDisplays[0], mMirrorValueDisplay})
    {
        if (cUserControlDriverWrapper* driver = GetDriver(1))
        {
            display->ConnectTextToDriver(driver->GetDriverQObject());
        }
    }
    if (cUserControlDriverWrapper* driver = GetDriver(4))
    {
        mValueDisplays[1]->ConnectTextToDriver(driver->GetDriverQObject());
    }
    connect(GetLinkSwitch(), &cUserControlSwitch::StateChangedSignal, this, &cDeEsserControlUnit::LinkPressed);

    // The gain-reduction LEDs of the two channels: meter points 1 and 3 of the unit.
    const QByteArray prefix(driverNamePrefix);
    // The name counts units from 1 while the meter point takes the index from 0. Without a unit
    // both are 0.
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const sLEDImages* leds = images ? images->GetDeEsserLEDImages() : nullptr;
    const QPoint meterPlaces[2] = {{47, 125}, {510, 125}};
    for (int channel = 0; channel < 2; ++channel)
    {
        auto* meter = new cMeterWidget(this);
        // Channel 0 gives meter 1 and channel 1 gives meter 3. The meter point below is stepped by
        // the same 2 * channel, which needs the METER_FX_UNIT_METER enumerators to be consecutive.
        const QByteArray name = prefix + " FX Unit " + u + " Output Meter " + QByteArray::number(1 + 2 * channel);
        // Stepped and horizontal before the set-up, which measures the bar along its alignment.
        meter->setGeometry(QRect(meterPlaces[channel], kMeterSize));
        meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        meter->SetSteppedScale(9, kMeterSteps, cBasicMeterWidget::HORIZONTAL);
        meter->Setup(name.constData(), kMeterFloor, kMeterTop, 2, LEDStrip(leds), 0x7FFF, kMeterFall);
        meter->LinkToMeterPoint({static_cast<eMeterType>(METER_FX_UNIT_METER_1 + 2 * channel), index}, 0);
        mMeters[channel] = meter;
    }
}

cDeEsserControlUnit::~cDeEsserControlUnit() = default;

// Both arguments index kKnobRows directly, without a range check: channel must be 0 or 1 and knob
// 0 to 2.
cRotaryWidget* cDeEsserControlUnit::GetKnob(int channel, int knob) const
{
    return mRows->Get<cRotaryWidget>(kKnobRows[channel][knob]);
}

cUserControlSwitch* cDeEsserControlUnit::GetLinkSwitch() const
{
    return mRows->Get<cUserControlSwitch>("mLink");
}

cUserControlSwitch* cDeEsserControlUnit::GetListenSwitch(int channel) const
{
    return mRows->Get<cUserControlSwitch>(channel == 0 ? "mListen1" : "mListen2");
}

cUserControlDriverWrapper* cDeEsserControlUnit::GetDriver(UWORD parameter) const
{
    return ParameterDriver(mRows, parameter);
}

// Only swaps what is visible and connected; it writes no parameter, so channel 2's values are
// still there when the link is released.
void cDeEsserControlUnit::LinkPressed()
{
    const bool linked = GetLinkSwitch()->GetState() != 0;
    for (int knob = 0; knob < kKnobs; ++knob)
    {
        GetKnob(1, knob)->setVisible(!linked);
        if (linked)
        {
            // A hidden knob must not go on being turned from the surface, so it gives up its
            // connection when its mirror takes over.
            GetKnob(1, knob)->PublicRequestDisconnection();
        }
        mMirrors[knob]->setVisible(linked);
    }
    mValueDisplays[1]->setVisible(!linked);
    mMirrorValueDisplay->setVisible(linked);
}
