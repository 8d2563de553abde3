/*
 * Gives effect panels their shared behaviour: painting a background with printed legends, and
 * binding rows of controls to the parameters of one effect unit. A panel's table goes through
 * BuildParameterRows, which resolves each row's object, range and value format from the program
 * loaded in the unit. Painting pulls the legends through GetShownLegends and GetLegends, whose
 * layout is cached under the program number. The unit may be null: names then carry unit number 0
 * and definitions come from the empty rack program. The panel of an empty slot at the end adds
 * just a help tag and a picture.
 */
#include "Oru-Core/FXUnits/FXControlUnitBase.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <QPainter>

#include <map>
#include <memory>
#include <utility>

namespace
{
// The library scroller, which the touch-and-turn encoder steps through the unit's programs.
const sFormRow kScrollerRows[] = {
    BindRow("mLibraryScroller", EncoderField("%s FX Unit Library Scroller Driver %d", 0, 256, {})),
};
const sFormRowTable kScrollerTable = {"FX Library Scroller", "cFXControlUnitBase", kScrollerRows, 1};
} // namespace

cFXControlUnitBase::cFXControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                       cFXUnit* unit, int effectFamily)
    : cFormBase(parent)
    , cFXPanelContextCarrier(context)
    , mDriverNamePrefix(driverNamePrefix)
    , mEffectFamily(effectFamily)
    , mFXUnit(unit)
{
    setFixedSize(kWidth, kHeight);
    // Unit numbers in names count from one, so index 0 reads as 1 and 0 is left to mean no unit.
    setObjectName(QStringLiteral("FXControlUnitBase: %1:  %2")
                      .arg(QString::fromLatin1(driverNamePrefix))
                      .arg(unit ? unit->GetUnitIndex() + 1 : 0));
    // Qt no longer clears the widget before paintEvent, so the picture drawn there has to cover
    // the whole form.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

cFXControlUnitBase::~cFXControlUnitBase() = default;

void cFXControlUnitBase::SetBackgroundImage(const QImage& image)
{
    mBackground = image;
}

void cFXControlUnitBase::paintEvent(QPaintEvent*)
{
    // Without a picture nothing is drawn, legends included.
    if (mBackground.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, mBackground);
    FXPanelLegends::Paint(painter, GetShownLegends());
}

std::vector<sFXPanelLegend> cFXControlUnitBase::GetShownLegends() const
{
    std::vector<sFXPanelLegend> shown;
    for (const sFXPanelLegend& legend : GetLegends())
    {
        // A legend without a control is kept. isVisibleTo(this) looks at hiding below the panel
        // only, so the list is right even while the panel itself is not on screen.
        if (!legend.mControl || legend.mControl->isVisibleTo(this))
        {
            shown.push_back(legend);
        }
    }
    return shown;
}

// Lays the legends out on demand. The cached number starts at -1, so with program 12 loaded the
// first call lays out and stores 12, and the next call finds 12 and returns the same list. The
// reference points at the cache, whose contents are replaced at the next layout.
const std::vector<sFXPanelLegend>& cFXControlUnitBase::GetLegends() const
{
    const int program = mFXUnit ? static_cast<int>(mFXUnit->GetProgramType()) : 0;
    if (program != mLegendProgram)
    {
        // The number is stored before LayOut gets this panel, so a nested GetLegends call returns
        // the old list instead of recursing.
        mLegendProgram = program;
        mLegends = FXPanelLegends::LayOut(*this);
    }
    return mLegends;
}

void cFXControlUnitBase::LegendsChanged()
{
    mLegendProgram = -1;
    update();
}

void cFXControlUnitBase::SetStateMapForLinearOffsetParam(cUserControlSwitch* control, const sIFXDSPParameterType& type)
{
    if (!control)
    {
        LOG_ERROR("SetStateMapForLinearOffsetParam without a switch");
        return;
    }
    const std::vector<float> values = cStateMapable::LinearOffsetStateValues(control->GetNumberOfStates(), type);
    // An empty result leaves the switch with the states it had.
    if (!values.empty())
    {
        control->SetStateValues(values.data());
    }
}

// With prefix "FXForm", unit index 2 and parameter 4 the name is "FXForm FXUnit 3 ParamControl 5".
QByteArray cFXControlUnitBase::ParamControlDriverName(UWORD parameter) const
{
    return QByteArray(mDriverNamePrefix) + " FXUnit " + QByteArray::number(mFXUnit ? mFXUnit->GetUnitIndex() + 1 : 0) +
           " ParamControl " + QByteArray::number(parameter + 1);
}

sIFXCCParameter cFXControlUnitBase::ParameterDefinition(UWORD parameter) const
{
    const ULONG program = mFXUnit ? static_cast<ULONG>(mFXUnit->GetProgramType()) : IFX_PROG_EMPTY_RACK;
    // A program number outside the table falls back to the empty rack. The unsigned cast makes a
    // negative number huge, so this one upper check catches it too.
    return cFXProgramDefine::GetProgramParameterDefinition(program < IFX_PROG_COUNT ? program : IFX_PROG_EMPTY_RACK,
                                                           parameter);
}

sIFXDSPParameterType cFXControlUnitBase::ParameterType(UWORD parameter) const
{
    return cFXProgramDefine::GetParameterTypeDefinition(ParameterDefinition(parameter).mParameterType);
}

bool cFXControlUnitBase::ResolveParameterBinding(UWORD parameter, sFormRowBinding& binding, QByteArray& objectName)
{
    // On false neither binding nor objectName has been touched.
    if (!mFXUnit || parameter >= cFXUnit::kParameters)
    {
        return false;
    }
    const sIFXDSPParameterType type = ParameterType(parameter);
    binding.mDriver = cFXProgramDefine::IsDeltaParameterType(type.mType) ? FORM_DRIVER_DELTA : FORM_DRIVER_LINEAR;
    binding.mFormat = cKivCCValueInterpreterQObject::GetFormat(static_cast<int>(type.mFormat));
    binding.mMinimum = type.mMinimum;
    binding.mMaximum = type.mMaximum;
    binding.mMinimumIsOff = 0;
    binding.mLink = FORM_LINK_BOTH_WAYS;
    binding.mParameter = mFXUnit->GetParamValueEntryPoint(parameter);
    binding.mRangeParameter = mFXUnit->GetParamRangeEntryPoint(parameter);
    objectName = mFXUnit->GetParamControlObjectName(parameter);
    return true;
}

// Wraps the parameter lookup and the panel's own choice into one target function. The own function
// is captured by copy, so it does not depend on the caller's argument staying alive.
cFormRows* cFXControlUnitBase::BuildParameterRows(const sFormRowTable& table, const tFormRowTarget& own)
{
    sFormRowContext context = GetPanelContext().Rows(mDriverNamePrefix, mFXUnit ? mFXUnit->GetUnitIndex() + 1 : 0);
    context.mTarget = [this, own](const sFormRow& row, sFormRowBinding& binding, QByteArray& objectName) {
        const bool resolved = ResolveRowBinding(row, binding, objectName);
        // The own function stands first in the test so that it runs even for a resolved row. Its
        // false does not undo a resolved binding, and its true accepts a row whose parameter could
        // not be resolved.
        return (own && own(row, binding, objectName)) || resolved;
    };
    return new cFormRows(table, this, context);
}

// ResolveParameterBinding picks the driver from the parameter's type alone, so the kind the row
// asked for is put back afterwards. A delta row on a linear type first gets FORM_DRIVER_LINEAR,
// then FORM_DRIVER_DELTA. A fader law row still takes its minimum from the type.
bool cFXControlUnitBase::ResolveRowBinding(const sFormRow& row, sFormRowBinding& binding, QByteArray& objectName)
{
    if (!ResolveParameterBinding(row.mBinding.mParameter, binding, objectName))
    {
        return false;
    }
    // A row that asks for the encoder's deltas keeps them, whatever its parameter's type.
    if (row.mBinding.mDriver == FORM_DRIVER_DELTA)
    {
        binding.mDriver = FORM_DRIVER_DELTA;
    }
    // A row that steps through the fader law keeps the law and its top; the law is its range.
    if (row.mBinding.mDriver == FORM_DRIVER_FADER_LAW)
    {
        binding.mDriver = FORM_DRIVER_FADER_LAW;
        binding.mMaximum = row.mBinding.mMaximum;
        binding.mRangeParameter = 0;
    }
    return true;
}

cUserControlDriverWrapper* cFXControlUnitBase::ParameterDriver(const cFormRows* rows, UWORD parameter)
{
    if (!rows)
    {
        return nullptr;
    }
    for (const sFormRowBound& bound : rows->GetBindings())
    {
        if (bound.mRow->mBinding.mParameter == parameter)
        {
            // The first row bound to the parameter decides; the cast gives null when its
            // attachment is another kind of object.
            return dynamic_cast<cUserControlDriverWrapper*>(bound.Attachment());
        }
    }
    return nullptr;
}

cFXLibraryScroller* cFXControlUnitBase::CreateLibraryScroller(const sTextStyle* style)
{
    auto* scroller = new cFXLibraryScroller(GetPanelContext().mLibraries, this, mFXUnit,
                                            mFXUnit ? mFXUnit->GetFXUnitType().mType : 0, style);
    // The same name as in kScrollerRows, set before the rows are built.
    scroller->setObjectName(QStringLiteral("mLibraryScroller"));
    const sFormRowContext context =
        GetPanelContext().Rows(mDriverNamePrefix, mFXUnit ? mFXUnit->GetUnitIndex() + 1 : 0);
    // The scroller's own table: the panel's tables hold its parameters only.
    new cFormRows(kScrollerTable, scroller, context);
    return scroller;
}

void cFXControlUnitBase::ApplyFixedParameter(UWORD parameter, cUserControlDriverWrapper* driver, bool postDefault)
{
    const sIFXCCParameter definition = ParameterDefinition(parameter);
    const bool fixed = definition.mMode == sIFXCCParameter::kModeFixed;
    if (!driver)
    {
        return;
    }
    if (auto* control = qobject_cast<cUserControl*>(driver->parent()))
    {
        // Called for both outcomes, so a control blocked under one program is released when the
        // next leaves the parameter free.
        control->SetExternalControlBlocked(fixed);
    }
    if (fixed && postDefault)
    {
        // A few programs fix a slot beyond its type's range (the tremolo's pan depth, the gated resonator's
        // pattern); the engine runs the program's value whatever it stores, and the control shows the nearest
        // value of its range.
        const sIFXDSPParameterType type = ParameterType(parameter);
        // With a range of 0 to 100, a fixed value of 120 is posted as 100.
        driver->PostContinuousControllerValue(
            cFXProgramDefine::ForceIntoRange(definition.mFixedValue, type.mMinimum, type.mMaximum));
    }
}

// Styles are made on first request and never removed, so panels may keep the pointer. An unknown
// font number is replaced before the key is formed, so it shares the entry of the fallback font.
const sTextStyle* cFXControlUnitBase::PanelTextStyle(int sharedFont, QRgb colour)
{
    // The style points at the colour beside it, so both live in one heap object whose address does
    // not change as the map grows.
    struct sOwnedStyle
    {
        QColor mColour;
        sTextStyle mStyle;
    };
    static std::map<std::pair<int, QRgb>, std::unique_ptr<sOwnedStyle>> styles;
    const int font =
        sharedFont >= 0 && sharedFont < NUMBER_OF_SHARED_FONTS ? sharedFont : FONT_SWISS_BLACK_CONDENSED_12;
    std::unique_ptr<sOwnedStyle>& owned = styles[{font, colour}];
    if (!owned)
    {
        owned = std::make_unique<sOwnedStyle>();
        owned->mColour = QColor::fromRgba(colour);
        owned->mStyle = sTextStyle{SharedFontEntry(static_cast<eSharedFont>(font)), &owned->mColour};
    }
    return &owned->mStyle;
}

cTextDisplay* cFXControlUnitBase::CreateTitle(const sTextStyle* style)
{
    auto* title = new cTextDisplay(mFXUnit ? mFXUnit->GetFirstInputSourceName() : QString(), style, this);
    title->SetAlignment(Qt::AlignCenter);
    if (mFXUnit)
    {
        // Qt drops the connection when the unit or the title is destroyed.
        connect(mFXUnit, &cFXUnit::FirstRecievePointNameChanged, title, &cTextDisplay::TextChanged);
    }
    return title;
}

void cFXControlUnitBase::ApplyParameterFormat(UWORD parameter, cUserControlDriverWrapper* driver) const
{
    // A null driver, or one whose object is not a value interpreter, is left alone.
    auto* interpreter = driver ? dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    if (interpreter)
    {
        const int format = static_cast<int>(ParameterType(parameter).mFormat);
        interpreter->SetFormat(cKivCCValueInterpreterQObject::GetFormat(format));
    }
}

cNullFXControlUnit::cNullFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                       cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_EMPTY_RACK)
{
    SetHelpTag(QStringLiteral("FXEmptyRack"));
    // Without the shared pictures the background stays null and paintEvent draws nothing.
    if (cFXImages* images = context.mImages)
    {
        SetBackgroundImage(images->GetNullBackground());
    }
}

cNullFXControlUnit::~cNullFXControlUnit() = default;
