/*
 * Lays out the reverb panel from one row table and keeps its texts, formats and visibility in step
 * with the loaded program, the Expert button and the page. The constructor builds the rows, gives
 * each group its label, connects the two buttons and ends with ProgramTypeRefresh. After that the
 * button slots change mExpert or mPage, and the two update methods set the panel from those fields
 * and the unit's program. Parameters count from 0 in the code but from 1 in the row names, so
 * parameter 0 is mGroup1 and mValue1.
 */
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXUnit.h"

#include <QCoreApplication>

namespace
{
constexpr QRgb kLight = 0xFFE6E6E6;
constexpr int kValueWidth = 92;
constexpr int kValueHeight = 62;
constexpr int kLabelSpacing = 5;
// Indexed by mPage. QT_TRANSLATE_NOOP only marks a string for translation; UpdatePageName looks it
// up at run time, and the context given there has to match the one here.
const char* const kPageNames[cSMR1FXControlUnit::kPages] = {
    QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Reflections"), QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Echoes"),
    QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Decay Texture"), QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Decay Spectrum"),
    QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Reflection/Decay Level")};
// Replaces the name of page 0 while the EMT program is loaded; the other pages keep theirs.
const char* const kEMTFirstPageName = QT_TRANSLATE_NOOP("cSMR1FXControlUnit", "Decay Delay");

cFXImages* Images(const QWidget* on)
{
    return sFXPanelContext::Of(on).mImages;
}

const sTextStyle* Style(int font, QRgb colour = kLight)
{
    return cFXControlUnitBase::PanelTextStyle(font, colour);
}

// Creates the group empty, because its control is a separate row; the constructor joins the two
// with Setup once the rows exist.
QWidget* MakeGroup(QWidget* parent, const sFormRow&)
{
    return new cLabeledComponent(parent);
}

// Shared by the dark and the light maker, which differ only in their pictures. The size comes from
// the constants, since the rows of the value controls give only zeros.
cValueWidget* MakeValueOn(QWidget* parent, const sValueWidgetImages* images)
{
    auto* value = new cValueWidget(Style(FONT_SWISS_LIGHT_CONDENSED_14), Style(FONT_SWISS_LIGHT_CONDENSED_12),
                                   images ? images->mImages : nullptr, parent);
    value->setFixedSize(kValueWidth, kValueHeight);
    value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return value;
}

QWidget* MakeDarkValue(QWidget* parent, const sFormRow&)
{
    return MakeValueOn(parent, FXImagesOn(parent, &cFXImages::GetSMR1DarkControlImages));
}

QWidget* MakeValue(QWidget* parent, const sFormRow&)
{
    return MakeValueOn(parent, FXImagesOn(parent, &cFXImages::GetSMR1ControlImages));
}

// Fills a slot while expert mode is off. Its row has no binding, and disabling it keeps it from
// taking input.
QWidget* MakePlaceholderValue(QWidget* parent, const sFormRow& row)
{
    QWidget* value = MakeDarkValue(parent, row);
    value->setEnabled(false);
    return value;
}

QWidget* MakeProgramName(QWidget* parent, const sFormRow&)
{
    auto* text = new cTextDisplay(QString(), Style(FONT_SWISS_LIGHT_CONDENSED_14_LIGHT_ITALIC), parent);
    text->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return text;
}

QWidget* MakePageName(QWidget* parent, const sFormRow&)
{
    auto* text = new cTextDisplay(QString(), Style(FONT_SWISS_LIGHT_CONDENSED_12), parent);
    text->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return text;
}

QWidget* MakeSpacer(QWidget* parent, const sFormRow&)
{
    auto* spacer = new cImageWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        spacer->SetImage(images->GetSMR1PageNameSpacer(), 0);
    }
    return spacer;
}

QWidget* MakeExpertButton(QWidget* parent, const sFormRow&)
{
    auto* button = new cSwitchWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        // The set is the registry's; the switch only paints from it.
        button->SetImages(const_cast<cSwitchImages*>(images->GetSMR1ExpertButtonImages()));
    }
    // Two states, off and on; ExpertStateChanged takes any state but 0 as on.
    button->SetNumberOfStates(2);
    button->SetLabel(QCoreApplication::translate("cSMR1FXControlUnit", "Expert"),
                     Style(FONT_SWISS_LIGHT_CONDENSED_12, 0xFFBEBEBE), Style(FONT_SWISS_LIGHT_CONDENSED_12),
                     Style(FONT_SWISS_BLACK_CONDENSED_12, 0xFF808080));
    return button;
}

QWidget* MakePageButton(QWidget* parent, const sFormRow&)
{
    auto* button = new cSwitchWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        button->SetImages(const_cast<cSwitchImages*>(images->GetSMR1PageButtonImages()));
    }
    // One momentary state, so the button itself remembers no page: a press only raises Pressed,
    // and PagePressed advances mPage.
    button->SetNumberOfStates(1);
    button->SetMomentary(true);
    button->SetLabel(QCoreApplication::translate("cSMR1FXControlUnit", "Page"), Style(FONT_SWISS_LIGHT_CONDENSED_12),
                     Style(FONT_SWISS_LIGHT_CONDENSED_12), nullptr);
    return button;
}

// index counts from 0 and goes into the binding; number is turned into text for the driver and row
// names, so it has to be a plain literal, one higher than index. SMR_EXPERT(6, 7) binds index 6
// under a name ending in "ParamControl 7".
#define SMR_BINDING(index, number)                                                                                 \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
#define SMR_GROUP(number, x, y, flags)                                                                             \
    {"mGroup" #number, FORM_ROW_MADE, nullptr, x, y, 98, 79, 0, nullptr, nullptr, flags, {}, MakeGroup},
#define SMR_VALUE(index, number, maker)                                                                            \
    {"mValue" #number, FORM_ROW_MADE, "mGroup" #number, 0, 0, 0, 0, 0, nullptr, nullptr, 0, SMR_BINDING(index, number), maker},
// A parameter: its labelled group at x, y, and its value control in it.
#define SMR_PARAMETER(index, number, x, y, flags, maker) SMR_GROUP(number, x, y, flags) SMR_VALUE(index, number, maker)
// The expert groups of all pages share four places and start hidden. Index 11 gives (11 - 6) % 4 =
// 1 and so x = 328 + 115 = 443. This has to agree with the slot arithmetic in
// UpdateExpertVisibility, or groups of one page would lie on top of each other.
#define SMR_EXPERT(index, number) SMR_PARAMETER(index, number, 328 + 115 * (((index) - 6) % 4), 178, FORM_ROW_HIDDEN, MakeDarkValue)
// Placeholders take the same four places as the expert groups, slot 3 lying at 328 + 345 = 673.
// Unlike the parameter rows, they are numbered from 0.
#define SMR_PLACEHOLDER(slot)                                                                                      \
    {"mPlaceholder" #slot, FORM_ROW_MADE, nullptr, 328 + 115 * (slot), 178, 98, 79, 0, nullptr, nullptr, 0, {}, MakeGroup}, \
    {"mPlaceholderValue" #slot, FORM_ROW_MADE, "mPlaceholder" #slot, 0, 0, 0, 0, 0, nullptr, nullptr, 0, {}, MakePlaceholderValue},

// Parameters 2 to 5 stand at x = 328, 443, 558 and 673, the same columns as the expert slots below
// them.
const sFormRow kRows[] = {
    {"mProgramName", FORM_ROW_MADE, nullptr, 21, 109, 140, 51, 0, nullptr, nullptr, 0, {}, MakeProgramName},
    SMR_PARAMETER(0, 1, 30, 177, 0, MakeDarkValue)
    SMR_PARAMETER(1, 2, 183, 177, 0, MakeDarkValue)
    SMR_PARAMETER(2, 3, 328, 16, 0, MakeValue)
    SMR_PARAMETER(3, 4, 443, 16, 0, MakeValue)
    SMR_PARAMETER(4, 5, 558, 16, 0, MakeValue)
    SMR_PARAMETER(5, 6, 673, 16, 0, MakeValue)
    SMR_PLACEHOLDER(0) SMR_PLACEHOLDER(1) SMR_PLACEHOLDER(2) SMR_PLACEHOLDER(3)
    SMR_EXPERT(6, 7) SMR_EXPERT(7, 8) SMR_EXPERT(8, 9) SMR_EXPERT(9, 10) SMR_EXPERT(10, 11) SMR_EXPERT(11, 12)
    SMR_EXPERT(12, 13) SMR_EXPERT(13, 14) SMR_EXPERT(14, 15) SMR_EXPERT(15, 16) SMR_EXPERT(16, 17) SMR_EXPERT(17, 18)
    SMR_EXPERT(18, 19) SMR_EXPERT(19, 20) SMR_EXPERT(20, 21) SMR_EXPERT(21, 22) SMR_EXPERT(22, 23) SMR_EXPERT(23, 24)
    {"mExpertButton", FORM_ROW_MADE, nullptr, 334, 116, 86, 45, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakeExpertButton},
    {"mPageName", FORM_ROW_MADE, nullptr, 425, 116, 220, 45, 0, nullptr, nullptr, 0, {}, MakePageName},
    {"mPageNameSpacer", FORM_ROW_MADE, nullptr, 646, 131, 86, 20, 0, nullptr, nullptr, 0, {}, MakeSpacer},
    {"mPageButton", FORM_ROW_MADE, nullptr, 679, 116, 86, 45, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, MakePageButton},
};
#undef SMR_PLACEHOLDER
#undef SMR_EXPERT
#undef SMR_PARAMETER
#undef SMR_VALUE
#undef SMR_GROUP
#undef SMR_BINDING

const sFormRowTable kTable = {"SMR Reverb Panel", "cSMR1FXControlUnit", kRows, sizeof kRows / sizeof kRows[0]};
} // namespace

cSMR1FXControlUnit::cSMR1FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                       cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_SMR)
{
    SetHelpTag(QStringLiteral("FXSMR1"));
    if (cFXImages* images = Images(this))
    {
        SetBackgroundImage(images->GetSMR1Background());
    }
    // The rows come before the loops and connections below, whose getters look widgets up in
    // mRows.
    mRows = BuildParameterRows(kTable);
    mTitle = CreateTitle(PanelTextStyle(FONT_ERAS_ITC_14, 0xFF000000));
    mTitle->setGeometry(10, 79, 290, 21);
    mLibraryScroller = CreateLibraryScroller(Style(FONT_SWISS_LIGHT_CONDENSED_14, 0xFF30F702));
    mLibraryScroller->setGeometry(22, 109, 268, 50);

    // Each name sits below its control.
    const sTextStyle* labelStyle = Style(FONT_SWISS_LIGHT_CONDENSED_11);
    for (int i = 0; i < kParameters; ++i)
    {
        // Setup returns the label, which has no row of its own, so it is kept in mLabels. Its text
        // stays empty until ProgramTypeRefresh sets it.
        mLabels[i] = GetGroup(i)->Setup(QString(), labelStyle, GetValueControl(i), kLabelSpacing,
                                        cLabeledComponentLayout::LABEL_BELOW);
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        GetPlaceholder(slot)->Setup(QString(), labelStyle,
                                    mRows->Widget(NumberedRow("mPlaceholderValue", slot).constData()), kLabelSpacing,
                                    cLabeledComponentLayout::LABEL_BELOW);
    }
    connect(GetExpertButton(), &cSwitchWidget::StateChangedSignal, this, &cSMR1FXControlUnit::ExpertStateChanged);
    connect(GetPageButton(), &cSwitchWidget::Pressed, this, &cSMR1FXControlUnit::PagePressed);
    // Comes last because it writes to mLabels and to the row widgets. mExpert and mPage still hold
    // their defaults, so the panel opens with expert mode off and on page 0.
    ProgramTypeRefresh();
}

cSMR1FXControlUnit::~cSMR1FXControlUnit() = default;

void cSMR1FXControlUnit::ProgramTypeRefresh()
{
    // A panel without a unit is treated as an empty rack, so the steps below need no separate case
    // for it.
    const ULONG program = GetFXUnit() ? static_cast<ULONG>(GetFXUnit()->GetProgramType()) : IFX_PROG_EMPTY_RACK;
    GetProgramName()->SetText(cFXGUIIdentity::GetProgramName(program) + QStringLiteral(" :"));
    for (int i = 0; i < kParameters; ++i)
    {
        const UWORD parameter = static_cast<UWORD>(i);
        const sIFXCCParameter definition = ParameterDefinition(parameter);
        ApplyParameterFormat(parameter, GetDriver(i));
        // Written for each parameter, whether true or false, so that a block set for the previous
        // program is lifted when the new one does not need it.
        GetValueControl(i)->SetExternalControlBlocked(definition.mMode == sIFXCCParameter::kModeFixed);
        mLabels[i]->SetText(cFXGUIIdentity::GetParameterName(definition));
        // An unused parameter keeps its control, disabled, and loses only its label. Whether the
        // group around it shows is left to UpdateExpertVisibility.
        const bool used = definition.mParameterType != IFX_PARAM_NULL;
        GetValueControl(i)->setEnabled(used);
        mLabels[i]->setVisible(used);
    }
    UpdatePageName();
    UpdateExpertVisibility();
}

void cSMR1FXControlUnit::ExpertStateChanged(UBYTE NewState)
{
    // mPage is left alone, so turning expert mode off and on again returns to the same page.
    mExpert = NewState != 0;
    UpdateExpertVisibility();
}

void cSMR1FXControlUnit::PagePressed()
{
    // Wraps after the last page: from page 4, 4 + 1 < 5 fails and the page becomes 0. This keeps
    // mPage a valid index into kPageNames.
    mPage = static_cast<UBYTE>(mPage + 1 < kPages ? mPage + 1 : 0);
    UpdatePageName();
    UpdateExpertVisibility();
}

// The name depends on the page and the program but not on expert mode, so it is kept current even
// while hidden. A panel without a unit counts as not EMT.
void cSMR1FXControlUnit::UpdatePageName()
{
    const bool emt = GetFXUnit() && GetFXUnit()->GetProgramType() == IFX_PROG_EMT;
    const char* name = mPage == 0 && emt ? kEMTFirstPageName : kPageNames[mPage];
    GetPageName()->SetText(QCoreApplication::translate("cSMR1FXControlUnit", name));
}

// Sets visibility outright from mExpert and mPage and toggles nothing, so it can be called after
// any change, and repeatedly. With expert mode off the page name and spacer disappear, while the
// Page button stays visible but disabled.
void cSMR1FXControlUnit::UpdateExpertVisibility()
{
    GetPageName()->setVisible(mExpert);
    GetPageNameSpacer()->setVisible(mExpert);
    GetPageButton()->setEnabled(mExpert);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        GetPlaceholder(slot)->setVisible(!mExpert);
    }
    // Hiding all expert groups first clears the page being left without having to know which one
    // it was.
    for (int i = kMainParameters; i < kParameters; ++i)
    {
        GetGroup(i)->hide();
    }
    if (mExpert)
    {
        for (int slot = 0; slot < kSlots; ++slot)
        {
            // Page 2 covers parameters 6 + 4 * 2 = 14 to 17.
            const int parameter = kMainParameters + kSlots * mPage + slot;
            // Eighteen parameters do not fill five pages of four. Page 4 would reach 22 to 25, so
            // only 22 and 23 are shown and its last two slots stay bare, as the placeholders are
            // hidden in expert mode.
            if (parameter < kParameters)
            {
                GetGroup(parameter)->show();
            }
        }
    }
}

cValueWidget* cSMR1FXControlUnit::GetValueControl(int parameter) const
{
    return mRows->Get<cValueWidget>(NumberedRow("mValue", parameter + 1).constData());
}

cLabeledComponent* cSMR1FXControlUnit::GetGroup(int parameter) const
{
    return mRows->Get<cLabeledComponent>(NumberedRow("mGroup", parameter + 1).constData());
}

cTextDisplay* cSMR1FXControlUnit::GetLabel(int parameter) const
{
    // Labels come from an array and not from a lookup by row name, so the range is checked before
    // indexing; a number outside it gives nullptr.
    return parameter >= 0 && parameter < kParameters ? mLabels[parameter] : nullptr;
}

cUserControlDriverWrapper* cSMR1FXControlUnit::GetDriver(int parameter) const
{
    // The cast gives nullptr when the row's binding is of another type.
    return dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(NumberedRow("mValue", parameter + 1).constData()));
}

cLabeledComponent* cSMR1FXControlUnit::GetPlaceholder(int slot) const
{
    // No + 1 here, because the placeholder rows are numbered from 0 like their slots.
    return mRows->Get<cLabeledComponent>(NumberedRow("mPlaceholder", slot).constData());
}

cSwitchWidget* cSMR1FXControlUnit::GetExpertButton() const
{
    return mRows->Get<cSwitchWidget>("mExpertButton");
}

cSwitchWidget* cSMR1FXControlUnit::GetPageButton() const
{
    return mRows->Get<cSwitchWidget>("mPageButton");
}

cTextDisplay* cSMR1FXControlUnit::GetPageName() const
{
    return mRows->Get<cTextDisplay>("mPageName");
}

QWidget* cSMR1FXControlUnit::GetPageNameSpacer() const
{
    return mRows->Widget("mPageNameSpacer");
}

cTextDisplay* cSMR1FXControlUnit::GetProgramName() const
{
    return mRows->Get<cTextDisplay>("mProgramName");
}
