/*
 * Builds the version page from a table of rows and carries out a confirmed update request. The
 * constructor makes the rows, lays them out, fills in the version texts once, and then sets up the
 * button and its question. A click on the button only opens the popup; the answer arrives in
 * ActionPopupResult, which writes the marker file and asks the form holder's window to restart.
 * Three arrays with a common row index tie together each label, its version text and the source of
 * that text.
 */
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Devices/UIFirmwareVersions.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_DEFAULT_LABEL;
// The permission "Utility".
constexpr eUserPermissions kUtilityPermission = static_cast<eUserPermissions>(5);
constexpr int kVersionStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY;

// Positions and sizes are all zero because LayOut() hands the widgets to box layouts. The version
// rows carry no text; the constructor fills them.
const sFormRow kRows[] = {
    Text("mFirmwareLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "Firmware:", FORM_ROW_ALIGN_RIGHT),
    Text("mFirmwareVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Switch("mUpdateButton", nullptr, 0, 0, 0, 0, LED_GREY_STYLE, "Update"),
    Text("mSurfaceLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "Surface Board Driver:", FORM_ROW_ALIGN_RIGHT),
    Text("mSurfaceVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Text("mDSPLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "DSP Board Driver:", FORM_ROW_ALIGN_RIGHT),
    Text("mDSPVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Text("mMotorFaderLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "Motor Fader Driver:", FORM_ROW_ALIGN_RIGHT),
    Text("mMotorFaderVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Text("mHelpLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "Help Set:", FORM_ROW_ALIGN_RIGHT),
    Text("mHelpVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Text("mOperatingSystemLabel", nullptr, 0, 0, 0, 0, kLabelStyle, "Operating System:", FORM_ROW_ALIGN_RIGHT),
    Text("mOperatingSystemVersion", nullptr, 0, 0, 0, 0, kVersionStyle, nullptr, FORM_ROW_ALIGN_LEFT),
};
const sFormRowTable kTable = Table("Firmware Update", "cFirmwareUpdateForm", kRows);

// The index must mean the same item here, in kVersionNames and in kTexts: index 2 is mDSPLabel,
// mDSPVersion and TEXT_DSP_BOARD. The strings are lookup keys and must match the names in the row
// table exactly.
const char* const kLabelNames[cFirmwareUpdateForm::kRows] = {
    "mFirmwareLabel", "mSurfaceLabel", "mDSPLabel", "mMotorFaderLabel", "mHelpLabel", "mOperatingSystemLabel",
};
const char* const kVersionNames[cFirmwareUpdateForm::kRows] = {
    "mFirmwareVersion", "mSurfaceVersion", "mDSPVersion", "mMotorFaderVersion", "mHelpVersion",
    "mOperatingSystemVersion",
};
// The firmware-versions object's text shown in each row.
const cUIFirmwareVersions::eText kTexts[cFirmwareUpdateForm::kRows] = {
    cUIFirmwareVersions::TEXT_FIRMWARE,  cUIFirmwareVersions::TEXT_SURFACE_BOARD,
    cUIFirmwareVersions::TEXT_DSP_BOARD, cUIFirmwareVersions::TEXT_MOTOR_FADER,
    cUIFirmwareVersions::TEXT_HELP_SET,  cUIFirmwareVersions::TEXT_OPERATING_SYSTEM,
};
} // namespace

cFirmwareUpdateForm::cFirmwareUpdateForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cFirmwareUpdateForm"));
    // The rows come first, since LayOut() and the getters look their widgets up in mRows.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    SetHelpTag(QStringLiteral("FirmwareUpdate"));
    LayOut();
    const cUIFirmwareVersions* versions = holder ? holder->GetUIFirmwareVersions() : nullptr;
    // Within the class kRows is the count of 6, which hides the row table of the same name in the
    // namespace above.
    for (int row = 0; row < kRows; ++row)
    {
        // Without a holder there is no versions object, and every version text stays empty.
        GetVersion(row)->SetText(versions ? DisplayedVersion(versions->GetText(kTexts[row])) : QString());
    }
    connect(GetUpdateButton(), &cSwitchWidget::Released, this, &cFirmwareUpdateForm::UpdateButtonClicked);
    // With a non-zero code no blocker is made, so mUpdateBlocker stays null and users of
    // GetUpdateBlocker() must allow for that.
    if (UnitBootFailureCode() == 0)
    {
        mUpdateBlocker = new cPermissionBlockingWidget(GetUpdateButton(), this, kUtilityPermission);
    }
    const sPopupButton buttons[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_YES), PopupButton(POPUP_BUTTON_NO),
                                                    PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY)};
    // One popup is made here and shown again for each click. ActionPopupResult() compares its
    // source with this pointer to recognise the answer.
    mUpdatePopup = new cPopupMessage(
        this, tr("Firmware Update"),
        QCoreApplication::translate("Common Popup Messages", "This will restart the desk.\nContinue?"), buttons,
        POPUP_ICON_SHUT_DOWN, true, true);
}

QString cFirmwareUpdateForm::DisplayedVersion(const QString& text)
{
    const QLatin1String word("Version");
    // The size test keeps at() in range and lets the bare word through unchanged. For
    // "Version3.12" the size 11 exceeds 7 and the character at 7 is '3', so a blank goes in;
    // "Version 3.12" already has one there and is returned as it is.
    if (text.size() > word.size() && text.startsWith(word) && !text.at(word.size()).isSpace())
    {
        return word + QLatin1Char(' ') + text.mid(word.size());
    }
    return text;
}

void cFirmwareUpdateForm::LayOut()
{
    // Six rows of equal height between margins of 60 and 30 pixels; the button ends the first row and every other
    // row keeps its room free, so that every version lines up.
    auto* rows = new QVBoxLayout(this);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setContentsMargins(60, 30, 60, 30);
    for (int row = 0; row < kRows; ++row)
    {
        // The line is made without a parent; addLayout() below makes it a child of the vertical
        // layout, which then owns it.
        auto* line = new QHBoxLayout;
        // The first line has no number and the others count from 2, so row 1 is
        // "horizontalLayout_2" and row 5 is "horizontalLayout_6".
        line->setObjectName(row == 0 ? QStringLiteral("horizontalLayout")
                                     : QStringLiteral("horizontalLayout_%1").arg(row + 1));
        line->addWidget(GetLabel(row), 1);
        GetVersion(row)->setMinimumWidth(180);
        line->addWidget(GetVersion(row), 1);
        if (row == 0)
        {
            GetUpdateButton()->setMinimumSize(84, 30);
            line->addWidget(GetUpdateButton(), 0);
        }
        else
        {
            // The button's minimum width of 84 plus 10 more gives 94. A change to the button's
            // width needs the same change here, or the versions no longer line up.
            line->setContentsMargins(0, 0, 94, 0);
        }
        rows->addLayout(line, 1);
    }
}

// An index outside 0 to 5 gives null instead of reading past the name array.
cTextDisplay* cFirmwareUpdateForm::GetLabel(int row) const
{
    return row >= 0 && row < kRows ? mRows->Get<cTextDisplay>(kLabelNames[row]) : nullptr;
}

cTextDisplay* cFirmwareUpdateForm::GetVersion(int row) const
{
    return row >= 0 && row < kRows ? mRows->Get<cTextDisplay>(kVersionNames[row]) : nullptr;
}

cSwitchWidget* cFirmwareUpdateForm::GetUpdateButton() const
{
    return mRows->Get<cSwitchWidget>("mUpdateButton");
}

void cFirmwareUpdateForm::UpdateButtonClicked()
{
    mUpdatePopup->Display();
}

void cFirmwareUpdateForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // The answer of another popup, or anything but a positive answer to this one, leaves no marker
    // and causes no restart.
    if (source != mUpdatePopup || result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    // An empty marker (an existing one is emptied); a marker that cannot be made means no update, and the program
    // restarts all the same.
    QFile marker(GetUpdateRequestedMarkerFile());
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        marker.close();
    }
    cFormHolder* holder = GetFormHolder();
    // The window is reached through the form holder. If either is null no restart follows, while a
    // marker written above stays in place.
    if (cFormWindow* dialog = holder ? holder->GetWindow() : nullptr)
    {
        dialog->Restart();
    }
}
