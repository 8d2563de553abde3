#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cEventLogForm;
class cFirmwareUpdateForm;
class cFormRows;
class cNorthToolbar;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cTabGroup;
class cTabWidget;
class cTextDisplay;

// The only page of a console that failed to start: the failure named on a panel with Retry (restart the program)
// and Power Down, and two tabs with the event log and the firmware versions, from which the fault can be looked
// into and the firmware updated. GUI thread.
class cBootFailureForm : public cFormBase
{
    Q_OBJECT

public:
    // holder: the managers' holder its event-log and firmware pages are handed (none on a bare test page).
    explicit cBootFailureForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cBootFailureForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // The text of a boot-failure code ("Unhandled boot failure", logged, for one outside 1 to 7).
    static QString FailureText(int code);

    cNorthToolbar* GetNorthToolbar() const;
    cTabWidget* GetTabWidget() const;
    cTextDisplay* GetStatusLabel() const;
    cSwitchWidget* GetRetryButton() const;
    cSwitchWidget* GetPowerDownButton() const;
    cPopupMessage* GetRetryPopup() const { return mRetryPopup; }
    cPopupMessage* GetPowerDownPopup() const { return mPowerDownPopup; }
    cEventLogForm* GetEventLogPage() const { return mEventLogPage; }
    cFirmwareUpdateForm* GetFirmwarePage() const { return mFirmwarePage; }

private slots:
    void RetryButtonClicked();
    void PowerDownButtonClicked();

private:
    cFormRows* mRows;
    cPopupMessage* mRetryPopup = nullptr;
    cPopupMessage* mPowerDownPopup = nullptr;
    cEventLogForm* mEventLogPage = nullptr;
    cFirmwareUpdateForm* mFirmwarePage = nullptr;
    cTabGroup* mTabGroup = nullptr;
};
