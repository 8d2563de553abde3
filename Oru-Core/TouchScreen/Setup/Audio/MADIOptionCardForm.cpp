/*
 * Builds the option card's page with three settings: link redundancy, input routing and the Aux
 * BNC mode. The redundancy switch is bound by its table row and also shows or hides the routing
 * section. Routing passes through a hidden switch whose state is an eight-bit mask: touches on the
 * visible switches are packed into it, and a mask from the card is unpacked back onto them. The
 * mode passes through a separate driver, because the combo's indexes differ from the card's
 * values. Both paths suppress the echo when the card's value is shown, so displaying it does not
 * write it again.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/MADIOptionCardForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include <QCoreApplication>

namespace
{
using namespace FormRow;

constexpr const char* kCardObject = ObjectNameFormat(OBJECT_MADI_OPTION_CARD_STATUS);
constexpr UWORD kRedundantLink = sMADIOptionCardParameters::P_REDUNDANT_LINK;
constexpr UWORD kAuxBNCMode = sMADIOptionCardParameters::P_AUX_BNC_MODE;
constexpr UWORD kInputRouting = sMADIOptionCardParameters::P_INPUT_ROUTING;
constexpr auto kSwitchStyle = static_cast<eSwitchStyle>(34);
constexpr int kRoutingSwitchWidth = 40;
constexpr int kRoutingGap = 11;
// Eight switches with their gaps (397 pixels) and a little room.
constexpr int kRoutingWidth = 8 * kRoutingSwitchWidth + 7 * kRoutingGap + 3;

// The modes the combo offers, in its order, with the card's value of each ("Word Clock In", 2, is not offered).
struct sAuxBNCMode
{
    const char* mText;
    UBYTE mValue;
};
// Index and value part at the last entry: index 2 stands for value 3. The macro just marks the
// texts for translation; the lookup happens when the combo is filled and must use the same context
// string.
const sAuxBNCMode kAuxBNCModes[] = {
    {QT_TRANSLATE_NOOP("MADI AUX BNC Modes", "In 1 Thru"), 0},
    {QT_TRANSLATE_NOOP("MADI AUX BNC Modes", "Out 1 Mirror"), 1},
    {QT_TRANSLATE_NOOP("MADI AUX BNC Modes", "Word Clock Out"), 3},
};

QWidget* MakeCombo(QWidget* parent, const sFormRow&)
{
    auto* combo = new cListSelectionWidget(parent);
    combo->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE));
    combo->setFixedSize(145, 35);
    return combo;
}

// The routing mask: one state per mask value, never shown.
QWidget* MakeMaskSwitch(QWidget* parent, const sFormRow&)
{
    auto* mask = new cSwitchWidget(parent);
    // Eight switches give masks from 0 to 255, hence 256 states.
    mask->SetNumberOfStates(256);
    return mask;
}

// Child rows and the getters find a row by its name string, so renaming one means changing those
// strings too.
const sFormRow kRows[] = {
    {"mRedundantLinkLabeledComponent", FORM_ROW_LABELLED, nullptr, 40, 30, 150, 60,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE, "Redundant Link", nullptr, 0, {}, nullptr},
    {"mRedundantLinkSwitch", FORM_ROW_SWITCH, "mRedundantLinkLabeledComponent", 0, 0, 110, 30, 34, nullptr,
     nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_SWITCH, "MADI Redundancy Switch", kCardObject, kRedundantLink, FORM_LINK_BOTH_WAYS, true, {}, 0,
      0, 0, 0},
     nullptr},
    {"mInputRoutingLabeledComponent", FORM_ROW_LABELLED, nullptr, 40, 120, kRoutingWidth, 80,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE, "Input Routing", nullptr, 0, {}, nullptr},
    Made("mInputRoutingContainer", "mInputRoutingLabeledComponent", 0, 0, kRoutingWidth, 55, &MakePlainWidget,
         FORM_ROW_FIXED_SIZE),
    {"mInputRoutingMaskSwitch", FORM_ROW_MADE, nullptr, 0, 0, 1, 1, 0, nullptr, nullptr, FORM_ROW_HIDDEN,
     {FORM_DRIVER_SWITCH, "MADI Input Routing Switch Driver", kCardObject, kInputRouting, FORM_LINK_BOTH_WAYS, true,
      {}, 0, 0, 0, 0},
     &MakeMaskSwitch},
    {"mAuxBNCModeLabeledComponent", FORM_ROW_LABELLED, nullptr, 40, 230, 150, 65,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE, "Aux BNC Mode", nullptr, 0, {}, nullptr},
    // Unlinked: its driver only lets the touch-and-turn control move the combo.
    Made("mAuxBNCModeCombo", "mAuxBNCModeLabeledComponent", 0, 0, 145, 35, &MakeCombo, 0,
         EncoderList("MADI Aux BNC Mode Combo", false)),
};
const sFormRowTable kTable = Table("MADI Option Card", "cMADIOptionCardForm", kRows);
// The mode driver sets the card's Aux BNC mode and follows it (the card named with the unit's object prefix, which
// fills the "%s").
const sFormRowTable& LinkTable()
{
    // The row keeps a bare pointer into this byte array, so the array must live as long as the
    // table. All three are static and are built in this order on the first call.
    static const QByteArray card = QByteArrayLiteral("%s") + kCardObject;
    static const sFormRow rows[] = {
        LinkRow("mAuxBNCModeLink", "mAuxBNCModeCombo", card.constData(), kAuxBNCMode, "MADI Aux BNC Mode Driver",
                M_SWITCH_STATE, FORM_LINK_BOTH_WAYS),
    };
    static const sFormRowTable table = Table("MADI Option Card Links", "cMADIOptionCardForm", rows);
    return table;
}

void StyleOffOn(cSwitchWidget* button)
{
    button->SetStyle(kSwitchStyle);
    FormRow::LabelOffOn(button);
}
} // namespace

cMADIOptionCardForm::cMADIOptionCardForm(cOruUIManagerHolder* holder, cFormBase* host, QWidget* parent)
    : QWidget(parent)
    , mHost(host)
{
    setObjectName(QStringLiteral("cMADIOptionCardForm"));
    resize(635, 411);
    sFormRowContext context = FormRow::OnScreen(holder, UnitObjectPrefix());
    mRows = new cFormRows(kTable, this, context);

    if (cSwitchWidget* link = GetRedundantLinkSwitch())
    {
        StyleOffOn(link);
        connect(link, &cSwitchWidget::StateChangedSignal, this, &cMADIOptionCardForm::RedundantLinkSwitchStateChanged);
    }
    // The visible switches are built before the mask switch is connected, so its handler finds
    // them in place.
    BuildRoutingSwitches();
    if (cSwitchWidget* mask = GetRoutingMaskSwitch())
    {
        connect(mask, &cSwitchWidget::StateChangedSignal, this,
                &cMADIOptionCardForm::InputRoutingDummySwitchStateChanged);
    }

    cListSelectionWidget* combo = GetAuxBNCModeCombo();
    if (combo)
    {
        // This page is a plain QWidget, so the popup is created on the host form passed to the
        // constructor.
        combo->CreatePopup(mHost);
        for (const sAuxBNCMode& mode : kAuxBNCModes)
        {
            combo->AddItemNoRefresh(QCoreApplication::translate("MADI AUX BNC Modes", mode.mText), true);
        }
        combo->UpdateList();
        // The combo's change signal is not connected yet, so selecting the first entry here does
        // not send mode 0 to the card.
        combo->SetCurrentIndex(0);
    }
    {
        // The link table refers to this driver by name, so it has to exist before those rows are
        // built.
        cRegistryLocker lock;
        mAuxBNCModeDriver = new cSwitchWidgetDriver("MADI Aux BNC Mode Driver", nullptr, this);
    }
    new cFormRows(LinkTable(), this, FormRow::OnScreen(holder, QByteArray(), UnitObjectPrefix()));
    connect(mAuxBNCModeDriver, &cSwitchWidgetDriver::Pressed, this, &cMADIOptionCardForm::AuxBNCModeChanged);
    if (combo)
    {
        connect(combo, &cListSelectionWidget::CurrentIndexChanged, this, &cMADIOptionCardForm::AuxBNCModeComboChanged);
    }
    // Brings the combo from its provisional first entry to the mode the driver holds now.
    AuxBNCModeChanged();
}

cMADIOptionCardForm::~cMADIOptionCardForm()
{
    // The driver is deleted here, under the registry lock, instead of being left to the base
    // class, which would run after the lock is gone. The slots test the pointer, so it is cleared
    // as well.
    cRegistryLocker lock;
    delete mAuxBNCModeDriver;
    mAuxBNCModeDriver = nullptr;
}

cSwitchWidget* cMADIOptionCardForm::GetRedundantLinkSwitch() const
{
    return mRows->Get<cSwitchWidget>("mRedundantLinkSwitch");
}

QWidget* cMADIOptionCardForm::GetInputRoutingSection() const
{
    return mRows->Widget("mInputRoutingLabeledComponent");
}

cSwitchWidget* cMADIOptionCardForm::GetRoutingMaskSwitch() const
{
    return mRows->Get<cSwitchWidget>("mInputRoutingMaskSwitch");
}

cListSelectionWidget* cMADIOptionCardForm::GetAuxBNCModeCombo() const
{
    return mRows->Get<cListSelectionWidget>("mAuxBNCModeCombo");
}

void cMADIOptionCardForm::BuildRoutingSwitches()
{
    QWidget* container = mRows->Widget("mInputRoutingContainer");
    if (!container)
    {
        // Without the container the list of switches stays empty, and the loops that pack and
        // unpack the mask have nothing to do.
        return;
    }
    const sTextStyle* labelStyle = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    for (int i = 0; i < kRoutingSwitches; ++i)
    {
        auto* button = new cSwitchWidget(container);
        button->setObjectName(QStringLiteral("mInputRoutingSwitch%1").arg(i));
        button->SetStyle(kSwitchStyle);
        button->setFixedSize(kRoutingSwitchWidth, 30);
        button->SetLabel(QStringLiteral("1"), QStringLiteral("2"), labelStyle,
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        // The captions count inputs in blocks of eight: switch 0 reads "1-8" and switch 7 reads
        // "57-64".
        auto* labelled = new cLabeledComponent(QStringLiteral("%1-%2").arg(8 * i + 1).arg(8 * i + 8), labelStyle,
                                               button, container);
        // Switches start 51 pixels apart, so the last one starts at 357 and ends at 397, inside
        // the container.
        labelled->setGeometry(i * (kRoutingSwitchWidth + kRoutingGap), 0, kRoutingSwitchWidth, 55);
        connect(button, &cSwitchWidget::StateChangedSignal, this, &cMADIOptionCardForm::InputRoutingButtonsChanged);
        // The position in this list is the switch's bit number in the mask, so the order of
        // appending matters.
        mRoutingSwitches.append(button);
    }
}

void cMADIOptionCardForm::RedundantLinkSwitchStateChanged(UBYTE state)
{
    if (QWidget* section = GetInputRoutingSection())
    {
        // Routing is offered just while redundancy is off (state 0). Hiding the section leaves the
        // mask as it was.
        section->setVisible(state == 0);
    }
}

void cMADIOptionCardForm::InputRoutingButtonsChanged()
{
    // Rebuilds the whole mask from the switches instead of flipping one bit. With switches 0 and 2
    // on it is 1 + 4 = 5; with eight on it is 255, which still fits a UBYTE.
    int mask = 0;
    for (int i = 0; i < mRoutingSwitches.size(); ++i)
    {
        if (mRoutingSwitches[i]->GetCurrentState() != 0)
        {
            mask |= 1 << i;
        }
    }
    if (cSwitchWidget* maskSwitch = GetRoutingMaskSwitch())
    {
        // The mask switch's own binding carries the new value to the card.
        maskSwitch->SetState(static_cast<UBYTE>(mask));
    }
}

void cMADIOptionCardForm::InputRoutingDummySwitchStateChanged(UBYTE mask)
{
    // A mask from the card sets the switches without sending them back as a new mask.
    for (int i = 0; i < mRoutingSwitches.size(); ++i)
    {
        cSwitchWidget* button = mRoutingSwitches[i];
        // With the connection left in place, going from mask 0 to 5 would send 1 as soon as switch
        // 0 was set, while switch 2 still held its old state. Cutting this one connection leaves
        // other listeners of the switch untouched, and it must be restored or later touches would
        // not reach the mask.
        disconnect(button, &cSwitchWidget::StateChangedSignal, this, &cMADIOptionCardForm::InputRoutingButtonsChanged);
        // Mask 5 gives 1 for switch 0, 0 for switch 1 and 1 for switch 2.
        button->SetState(static_cast<UBYTE>((mask >> i) & 1));
        connect(button, &cSwitchWidget::StateChangedSignal, this, &cMADIOptionCardForm::InputRoutingButtonsChanged);
    }
}

void cMADIOptionCardForm::AuxBNCModeComboChanged(int index)
{
    // An index outside the table, such as -1 for no selection, is dropped before it can be used to
    // read the array.
    if (index < 0 || index >= static_cast<int>(std::size(kAuxBNCModes)) || !mAuxBNCModeDriver)
    {
        return;
    }
    cRegistryLocker lock;
    // Sends the card's value, not the index: choosing "Word Clock Out" at index 2 sets 3.
    mAuxBNCModeDriver->SetState(kAuxBNCModes[index].mValue);
}

void cMADIOptionCardForm::AuxBNCModeChanged()
{
    UBYTE value = 0;
    if (mAuxBNCModeDriver)
    {
        // The lock is held just for reading the state and is released before the combo is touched.
        cRegistryLocker lock;
        value = mAuxBNCModeDriver->GetState();
    }
    // A value missing from the table, such as 2, leaves the index at 0, so the combo then shows
    // "In 1 Thru".
    int index = 0;
    for (int i = 0; i < static_cast<int>(std::size(kAuxBNCModes)); ++i)
    {
        if (kAuxBNCModes[i].mValue == value)
        {
            index = i;
        }
    }
    cListSelectionWidget* combo = GetAuxBNCModeCombo();
    if (combo && combo->GetCurrentIndex() != index)
    {
        // Blocking the signal keeps this update from running the combo's handler, which would
        // write the shown entry's value back to the card. For an unlisted mode such as 2 that
        // would replace it with 0.
        const QSignalBlocker block(combo);
        combo->SetCurrentIndex(index);
    }
}
