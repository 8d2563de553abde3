/*
 * Builds the memory test panels from a table of rows and ties each lamp to one output meter of the
 * unit. The version classes hand their family, background and lamp pictures to the shared base
 * constructor, which picks the table, creates the rows and then sets up the lamps it finds by row
 * name. The fourth version adds a path for a number: a meter point is linked to a named network
 * object, which turns each value into text and has the panel emit it, and a queued connection
 * carries it to the display.
 */
#include "Oru-Core/FXUnits/SDRAMTestFXControlUnits.h"

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace
{
// GAIN counts 1/256 dB here, so -12288 is -48 dB.
constexpr GAIN kFloor = -12288;
// -1536 / 256 = -6 dB. A single threshold gives the meter one step, which makes it an on/off lamp.
const GAIN kLampThresholds[] = {-1536};
constexpr int kWhite = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

// Creates only the bare meter, because a row carries neither the version's pictures nor the unit's
// index; the base constructor adds the scale, pictures and meter point afterwards.
QWidget* MakeLamp(QWidget* parent, const sFormRow&)
{
    auto* lamp = new cMeterWidget(parent);
    lamp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return lamp;
}

const sFormRow kRows[] = {
    {"mPassedLamp", FORM_ROW_MADE, nullptr, 190, 96, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
    {"mFailedLamp", FORM_ROW_MADE, nullptr, 190, 135, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
    {"mRunningLamp", FORM_ROW_MADE, nullptr, 190, 55, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
};
// Repeats the three lamp rows under the same names, so that GetLamp works with either table. The
// mDataIndex row has no text of its own; NewText fills it.
const sFormRow kV4Rows[] = {
    {"mPassedLamp", FORM_ROW_MADE, nullptr, 190, 96, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
    {"mFailedLamp", FORM_ROW_MADE, nullptr, 190, 135, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
    {"mRunningLamp", FORM_ROW_MADE, nullptr, 190, 55, 101, 39, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeLamp},
    {"mDataIndexLabel", FORM_ROW_TEXT, nullptr, 600, 5, 100, 20, kWhite,
     QT_TRANSLATE_NOOP("cSDRAMTestV4FXControlUnit", "Data Index: "), nullptr, 0, {}, nullptr},
    {"mDataIndex", FORM_ROW_TEXT, nullptr, 700, 5, 50, 20, kWhite, nullptr, nullptr, 0, {}, nullptr},
};
const sFormRowTable kTable = {"Memory Test Panel", "cSDRAMTestFXControlUnit", kRows, sizeof kRows / sizeof kRows[0]};
const sFormRowTable kV4Table = {"Memory Test Panel V4", "cSDRAMTestV4FXControlUnit", kV4Rows,
                                sizeof kV4Rows / sizeof kV4Rows[0]};

// Indexed by eLamp, as are kLampNames, kLampMeters and sVersion::mLamps. Reordering one of them
// alone would pair a lamp with another lamp's meter or pictures.
const char* const kLampRows[3] = {"mPassedLamp", "mFailedLamp", "mRunningLamp"};
// The lamps' names after "<prefix> FXUnit <unit> " and the unit's output meters that light them.
const char* const kLampNames[3] = {"Passed Meter", "Failed Meter", "Runing Meter"};
const int kLampMeters[3] = {1, 3, 5};
constexpr int kDataIndexMeter = 7;

using tLamps = const sLEDImages* (cFXImages::*)();
} // namespace

cSDRAMTestFXControlUnitBase::cSDRAMTestFXControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix,
                                                         QWidget* parent, cFXUnit* unit, const sVersion& version)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, version.mFamily)
{
    cFXImages* images = context.mImages;
    // Without an image registry the panel is still built and linked, but gets no background and no
    // lamp pictures.
    if (images)
    {
        SetBackgroundImage((images->*version.mBackground)());
    }
    sFormRowContext rows;
    rows.mPrefix = driverNamePrefix;
    // Has to come before the lamp loop, since GetLamp looks the meters up in mRows.
    mRows = new cFormRows(version.mFamily == FX_UNIT_TYPE_SDRAM_TEST_V4 ? kV4Table : kTable, this, rows);
    const QByteArray prefix = QByteArray(driverNamePrefix) + " FXUnit " +
                              QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0) + " ";
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    for (int lamp = 0; lamp < 3; ++lamp)
    {
        cMeterWidget* meter = GetLamp(lamp);
        meter->SetSteppedScale(1, kLampThresholds, 0);
        const sLEDImages* pictures = images ? (images->*version.mLamps[lamp])() : nullptr;
        meter->Setup((prefix + kLampNames[lamp]).constData(), kFloor, 0, 0, pictures ? pictures->mImages : nullptr,
                     0x7FFF, static_cast<GAIN>(0x8001));
        // The meter point takes the unit's index counted from 0, while the names above count from
        // 1: index 2 goes with "FXUnit 3". The failed lamp, number 1, listens to METER_FX_UNIT +
        // 3.
        meter->LinkToMeterPoint({static_cast<eMeterType>(METER_FX_UNIT + kLampMeters[lamp]), index}, 0);
    }
}

cSDRAMTestFXControlUnitBase::~cSDRAMTestFXControlUnitBase() = default;

cMeterWidget* cSDRAMTestFXControlUnitBase::GetLamp(int lamp) const
{
    // The range is checked first because lamp indexes kLampRows; a number outside 0 to 2 gives
    // nullptr.
    return lamp >= 0 && lamp < 3 ? mRows->Get<cMeterWidget>(kLampRows[lamp]) : nullptr;
}

// The picture getters must stand in the order passed, failed, running, since the base pairs them
// with the lamps by position. The same holds for the other versions.
cSDRAMTestFXControlUnit::cSDRAMTestFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                 QWidget* parent, cFXUnit* unit)
    : cSDRAMTestFXControlUnitBase(context, driverNamePrefix, parent, unit,
                                  {FX_UNIT_TYPE_SDRAM_TEST, &cFXImages::GetSDRAMTestBackground,
                                   {&cFXImages::GetSDRAMTestPassedImages, &cFXImages::GetSDRAMTestFailedImages,
                                    &cFXImages::GetSDRAMTestRunningImages}})
{
}

cSDRAMTestV2FXControlUnit::cSDRAMTestV2FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cSDRAMTestFXControlUnitBase(context, driverNamePrefix, parent, unit,
                                  {FX_UNIT_TYPE_SDRAM_TEST_V2, &cFXImages::GetSDRAMTestV2Background,
                                   {&cFXImages::GetSDRAMTestV2PassedImages, &cFXImages::GetSDRAMTestV2FailedImages,
                                    &cFXImages::GetSDRAMTestV2RunningImages}})
{
}

cSDRAMTestV3FXControlUnit::cSDRAMTestV3FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cSDRAMTestFXControlUnitBase(context, driverNamePrefix, parent, unit,
                                  {FX_UNIT_TYPE_SDRAM_TEST_V3, &cFXImages::GetSDRAMTestV3Background,
                                   {&cFXImages::GetSDRAMTestV3PassedImages, &cFXImages::GetSDRAMTestV3FailedImages,
                                    &cFXImages::GetSDRAMTestV3RunningImages}})
{
}

cTextMeterNetObject::cTextMeterNetObject(const char* name, cSDRAMTestV4FXControlUnit* panel)
    : cNetObject(name, 0)
    , mPanel(panel)
{
}

cTextMeterNetObject::~cTextMeterNetObject()
{
    // Called here, while this class's EntrypointMessage is still in force, and not after the
    // derived part is gone.
    Unregister();
}

void cTextMeterNetObject::EntrypointMessage(cKivNetMessage* message)
{
    // 0x100 is the method the panel names in its AddParameterLink call; other methods are left to
    // the base class.
    if (message->mMethod != 0x100)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The value is one UWORD at offset 0, so two bytes must be present before it is read. A value
    // of 0x0205 is emitted as "517".
    if (RequireLength(message, 2) && mPanel)
    {
        mPanel->EmitNewText(QStringLiteral("%1").arg(message->GetUWORD(0)));
    }
}

cSDRAMTestV4FXControlUnit::cSDRAMTestV4FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cSDRAMTestFXControlUnitBase(context, driverNamePrefix, parent, unit,
                                  {FX_UNIT_TYPE_SDRAM_TEST_V4, &cFXImages::GetSDRAMTestV4Background,
                                   {&cFXImages::GetSDRAMTestV4PassedImages, &cFXImages::GetSDRAMTestV4FailedImages,
                                    &cFXImages::GetSDRAMTestV4RunningImages}})
{
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    // Serves both as the object's name and as the target of the link below, so the two must stay
    // identical for values to arrive.
    const QByteArray name = QByteArray(driverNamePrefix) + " FXUnit " + QByteArray::number(index + 1) + " Text Meter";
    {
        // The inner block releases the registry lock as soon as the object exists, so the link and
        // the connection are made without holding it.
        cRegistryLocker lock;
        mTextMeter = new cTextMeterNetObject(name.constData(), this);
    }
    const sMeterPoint point{static_cast<eMeterType>(METER_FX_UNIT + kDataIndexMeter), index};
    // By hand: the meter point and the text meter's name follow the unit's index.
    AddParameterLink(cMeterWidgetBase::kMeteringRepeater, point.GetParamPoint(), name.constData(), 0x100, false, false,
                     false);
    // EmitNewText is called on the dispatch thread. The queued connection copies the text into an
    // event, so SetText runs later from the GUI thread's event loop and the widget is not touched
    // from the other thread.
    connect(this, &cSDRAMTestV4FXControlUnit::NewText, GetDataIndexDisplay(), &cTextDisplay::SetText,
            Qt::QueuedConnection);
}

cSDRAMTestV4FXControlUnit::~cSDRAMTestV4FXControlUnit()
{
    // Held while the object is deleted. This body runs before the base class and the child widgets
    // are destroyed, so the object is gone before the panel its mPanel points to.
    cRegistryLocker lock;
    delete mTextMeter;
    mTextMeter = nullptr;
}

cTextDisplay* cSDRAMTestV4FXControlUnit::GetDataIndexDisplay() const
{
    return mRows->Get<cTextDisplay>("mDataIndex");
}
