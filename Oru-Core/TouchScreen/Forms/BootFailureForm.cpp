/*
 * Builds the boot-failure page from a table of rows, fills in the failure text and wires two
 * buttons to confirmation popups. A button press only displays its question; the answer comes back
 * through ActionPopupResult, which asks the form's window to restart or shut down. Below the
 * panel, a tab widget switches between two sub-forms, and each tab change makes the shown page the
 * active sub-form. The rows have to be created before any getter is used, because the getters look
 * widgets up by name.
 */
#include "Oru-Core/TouchScreen/Forms/BootFailureForm.h"

#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/EventLogForm.h"
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include <QCoreApplication>

namespace
{
using namespace FormRow;

// The names are keys: the getters below look rows up by these strings, and the rows placed on the
// panel name it as their parent. Renaming one here means renaming it there too.
const sFormRow kRows[] = {
    Made("mNorthToolbar", nullptr, 5, 0, 790, 40, &MakeFormRowWidget<cNorthToolbar>),
    Made("mTabWidget", nullptr, 5, 150, 790, 405, &MakeFormRowWidget<cTabWidget>),
    Panel("mPanel", nullptr, 5, 45, 790, 100, 3),
    Text("mBootStatusLabel", "mPanel", 115, 10, 560, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_MID_GREY, nullptr),
    Switch("mRetryButton", "mPanel", 240, 60, 110, 30, LED_GREY_STYLE, nullptr),
    Switch("mPowerDownButton", "mPanel", 440, 60, 110, 30, LED_GREY_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Boot Failure", "cBootFailureForm", kRows);

// By code 1 to 7; not translated.
const char* const kFailureTexts[] = {
    "Failed to connect to DSP board",
    "Failed to connect to motor faders",
    "Failed to connect to surface processing board",
    "Failed to program Vk FPGA",
    "Failed to program Rivlo FPGA",
    "Failed to program DSPs",
    "USB audio link failure",
};

// Title and message are source texts looked up in two different translation contexts, so changing
// a literal at the call also changes its lookup key. Qt falls back to the source text when it
// finds no translation.
cPopupMessage* NewShutDownQuestion(cFormBase* form, const char* title, const char* message)
{
    const sPopupButton buttons[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_YES), PopupButton(POPUP_BUTTON_NO),
                                                    PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY)};
    return new cPopupMessage(form, cUICommonTr::tr(title), QCoreApplication::translate("Common Popup Messages", message),
                             buttons, POPUP_ICON_SHUT_DOWN, true, true);
}
} // namespace

cBootFailureForm::cBootFailureForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    SetHelpTag(QStringLiteral("BootFailure"));
    // A name already set by the base class is kept.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cBootFailureForm"));
    }
    resize(800, 560);
    setWindowTitle(QString());
    // Creates the widgets that every getter used below depends on.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    GetNorthToolbar()->SetTitle(tr("Boot Failure", "Page title"));
    // The code is read once here, so the label does not follow a later change of it.
    GetStatusLabel()->SetText(FailureText(UnitBootFailureCode()));
    GetStatusLabel()->SetAlignment(Qt::AlignCenter);
    for (cSwitchWidget* button : {GetRetryButton(), GetPowerDownButton()})
    {
        LabelSwitch(button, QString());
    }
    GetRetryButton()->SetLabelText(cUICommonTr::tr("Retry", "Button label"), cUICommonTr::tr("Retry", "Button label"));
    GetPowerDownButton()->SetLabelText(cUICommonTr::tr("Power Down", "Button label"),
                                       cUICommonTr::tr("Power Down", "Button label"));
    connect(GetRetryButton(), &cSwitchWidget::Released, this, &cBootFailureForm::RetryButtonClicked);
    connect(GetPowerDownButton(), &cSwitchWidget::Released, this, &cBootFailureForm::PowerDownButtonClicked);
    // Both popups are built up front and kept, because ActionPopupResult tells the questions apart
    // by comparing these pointers.
    mRetryPopup = NewShutDownQuestion(this, "Retry?", "This will restart the desk.\nContinue?");
    mPowerDownPopup = NewShutDownQuestion(this, "Power Down?", "Shut down the desk.\nContinue?");

    // Each page is registered as a sub-form and also handed to a tab, so the same object serves
    // both the form's bookkeeping and the tab's display.
    mEventLogPage = new cEventLogForm(holder);
    AddSubForm(mEventLogPage);
    mFirmwarePage = new cFirmwareUpdateForm(holder);
    AddSubForm(mFirmwarePage);
    mTabGroup = new cTabGroup;
    mTabGroup->AddTab(new cTab(tr("Diagnostics", "Tab label"), mEventLogPage));
    mTabGroup->AddTab(new cTab(tr("Firmware", "Tab label"), mFirmwarePage));
    cTabWidget* tabs = GetTabWidget();
    tabs->Setup(40, 0, PageTabStyle());
    tabs->AddTabGroup(mTabGroup);
    // Connected before ShowTabGroup, so that a tab change raised while the group is first shown
    // also sets the active sub-form.
    connect(tabs, &cTabControllerAbstractQWidget::TabChanged, this, [this, tabs] {
        if (cTab* tab = tabs->GetCurrentTab())
        {
            // The cast yields null for a page that is not a cFormBase, and that null is passed on.
            SetActiveSubForm(qobject_cast<cFormBase*>(tab->GetPage()));
        }
    });
    tabs->ShowTabGroup(mTabGroup);
}

cBootFailureForm::~cBootFailureForm() = default;

QString cBootFailureForm::FailureText(int code)
{
    // Codes count from 1 and the array from 0: code 3 picks element 2, the surface processing
    // board. The upper bound comes from the array's size, so a text appended there is accepted
    // without a change here.
    if (code >= 1 && code <= static_cast<int>(sizeof kFailureTexts / sizeof kFailureTexts[0]))
    {
        return QString::fromLatin1(kFailureTexts[code - 1]);
    }
    LOG_ERROR("Unhandled boot failure");
    return QStringLiteral("Unhandled boot failure");
}

cNorthToolbar* cBootFailureForm::GetNorthToolbar() const
{
    return mRows->Get<cNorthToolbar>("mNorthToolbar");
}

cTabWidget* cBootFailureForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

cTextDisplay* cBootFailureForm::GetStatusLabel() const
{
    return mRows->Get<cTextDisplay>("mBootStatusLabel");
}

cSwitchWidget* cBootFailureForm::GetRetryButton() const
{
    return mRows->Get<cSwitchWidget>("mRetryButton");
}

cSwitchWidget* cBootFailureForm::GetPowerDownButton() const
{
    return mRows->Get<cSwitchWidget>("mPowerDownButton");
}

void cBootFailureForm::RetryButtonClicked()
{
    mRetryPopup->Display();
}

void cBootFailureForm::PowerDownButtonClicked()
{
    mPowerDownPopup->Display();
}

void cBootFailureForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // Any answer other than the positive one leaves the page as it was.
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    // A form without a holder, or a holder without a window, has nothing to restart or shut down,
    // so a positive answer then does nothing.
    cFormHolder* holder = GetFormHolder();
    cFormWindow* dialog = holder ? holder->GetWindow() : nullptr;
    if (!dialog)
    {
        return;
    }
    // A popup that is neither of the two falls through without effect.
    if (source == mRetryPopup)
    {
        dialog->Restart();
    }
    else if (source == mPowerDownPopup)
    {
        dialog->ShutDown();
    }
}
