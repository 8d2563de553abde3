#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;

// The page of the versions of the installed software (the program, the three boards' drivers, the help set and
// the operating system) with the Update button: after its question the page leaves the update marker
// "/home/ubuntu/.update_requested" and restarts the program, and the computer's start-up sequence runs the
// updater. Outside a boot failure the button needs the "Utility" permission. The versions are those of the
// screens' firmware-versions object when the page is built. GUI thread.
class cFirmwareUpdateForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kRows = 6;

    // A version text as the page shows it: a board's version reply runs the word "Version" into its number
    // ("Version3.12"), shown with a blank between ("Version 3.12"); every other text as it is.
    static QString DisplayedVersion(const QString& text);

    explicit cFirmwareUpdateForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    cTextDisplay* GetLabel(int row) const;
    cTextDisplay* GetVersion(int row) const;
    cSwitchWidget* GetUpdateButton() const;
    cPopupMessage* GetUpdatePopup() const { return mUpdatePopup; }
    cPermissionBlockingWidget* GetUpdateBlocker() const { return mUpdateBlocker; }

private slots:
    void UpdateButtonClicked();

private:
    void LayOut();

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cPopupMessage* mUpdatePopup = nullptr;
    cPermissionBlockingWidget* mUpdateBlocker = nullptr;
};
