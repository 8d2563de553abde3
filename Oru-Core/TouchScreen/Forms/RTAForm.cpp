/*
 * Lays out the analyser page from one row table and its context menu from a second one. The
 * constructor builds the page rows first, then sets up the embedded generator panel, which has no
 * controls before its Setup, and then creates the menu whose panel carries the option rows. The
 * getters look the widgets up by row name, so a renamed row needs its getter changed too.
 */
#include "Oru-Core/TouchScreen/Forms/RTAForm.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"

namespace
{
using namespace FormRow;

// The analyser is set up here, while its row is built, so GetRTAWidget returns one that already
// has its prefix and its 31 bands.
QWidget* MakeRTAWidget(QWidget* parent, const sFormRow&)
{
    auto* analyser = new cRTAWidget(parent);
    analyser->Setup(QString::fromLatin1(cRTAForm::kPrefix), cRTAForm::kBands);
    return analyser;
}

// The analyser above the signal generator's settings panel (its 161 pixels at the bottom, 10 apart and 10 in).
const sFormRow kRows[] = {
    Made("mRTAWidget", nullptr, 10, 10, 770, 319, &MakeRTAWidget),
    MadeWith("mSigGenSettingsPanel", nullptr, 10, 339, 770, 161, &MadeWithHolder<cSigGenSettingsForm>),
};
const sFormRowTable kTable = Table("RTA", "cRTAForm", kRows);

// The switch of the "OPTIONS" menu, under its label, bound both ways to the console's show-peak-band flag.
const sFormRow kOptionRows[] = {
    {"mShowPeakBandComponent", FORM_ROW_LABELLED, nullptr, 30, 30, 90, 90, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
     QT_TRANSLATE_NOOP("cRTAForm", "Show\nPeak Band"), nullptr, 0, {}, nullptr},
    {"mShowPeakBandSwitch", FORM_ROW_SWITCH, "mShowPeakBandComponent", 0, 0, 60, 35, ROUNDED_GREEN_STYLE, nullptr,
     nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_SWITCH, "RTA Form Show Peak Band Switch", sConsoleObjectNames::kBankSwitcherManager,
      sBankSwitcherManagerParameters::kAnalyserPeak, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
};
const sFormRowTable kOptionTable = Table("RTA Options", "cRTAForm", kOptionRows);
} // namespace

cRTAForm::cRTAForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    SetHelpTag(QStringLiteral("RTA"));
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cRTAForm"));
    }
    // The size matches the rows: 10 + 770 + 10 is 790 across, and 10 + 319 + 10 + 161 + 10 is 510
    // down. It is also the size of the metering screen's tab widget.
    resize(790, 510);
    // The holder travels in the row context because the generator panel's row is made by a
    // function that passes it to the panel's constructor.
    mRows = new cFormRows(kTable, this, FormRow::WithHolder(holder));
    cSigGenSettingsForm* settings = GetSigGenSettingsPanel();
    settings->setMinimumHeight(161);
    settings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The prefix goes into the names of the panel's drivers, and this page is handed over as the
    // holder of the signal type drop-down.
    settings->Setup(QString::fromLatin1(kPrefix), this);
    AddSubForm(settings);

    auto* menu = new cSouthToolbarContextMenu(150, 150, this);
    SetSouthToolbarContextMenu(menu);
    menu->SetHelpTag(QStringLiteral("RTAOptions"));
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    // These rows stand on the menu's own panel and not on the page, so the menu has to exist
    // first.
    mOptionRows = new cFormRows(kOptionTable, menu->GetStyledPanel(), sFormRowContext());
}

cRTAForm::~cRTAForm() = default;

cRTAWidget* cRTAForm::GetRTAWidget() const
{
    return mRows->Get<cRTAWidget>("mRTAWidget");
}

cSigGenSettingsForm* cRTAForm::GetSigGenSettingsPanel() const
{
    return mRows->Get<cSigGenSettingsForm>("mSigGenSettingsPanel");
}

// Looked up in the option rows; the page's own rows do not contain this switch.
cSwitchWidget* cRTAForm::GetPeakBandSwitch() const
{
    return mOptionRows->Get<cSwitchWidget>("mShowPeakBandSwitch");
}
