#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

class cChannel;
class cFormRows;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cPopupMessage;
class cSwitchWidget;

// The form of the PEQ page's "OPTIONS" menu: whether the EQ graph fills the separate bands' curves (a preference
// of the preferences manager, kept in its file) and the 20 Hz to 20 kHz mode of the input-type and of the mix-type
// EQs ("Input Type PEQ Attributes", "Mix Type PEQ Attributes"), one switch shown for the selected channel's kind.
// Switching the full range off asks first, since the engine then forces the bands into their normal ranges at
// once; switching it on does not. GUI thread.
class cPEQOptionsForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cPEQOptionsForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cPEQOptionsForm() override;

    bool GetFillCurves() const { return mFillCurves; }
    cSwitchWidget* GetFillCurvesSwitch() const;
    cSwitchWidget* GetInputFullRangeSwitch() const;
    cSwitchWidget* GetMixFullRangeSwitch() const;
    QWidget* GetInputFullRangeComponent() const;
    QWidget* GetMixFullRangeComponent() const;
    cPopupMessage* GetConfirmationPopup() const { return mConfirmation; }
    cPermissionBlockingWidget* GetGuard() const { return mGuard; }

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

signals:
    void FillCurvesOptionChanged(bool fill);

public slots:
    void SetFillCurves(bool fill);
    void FillCurvesSwitchStateChanged(UBYTE state);
    void ChangeChannel(cChannel* channel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows = nullptr;
    bool mFillCurves = false;
    cPopupMessage* mConfirmation = nullptr;
    cSwitchWidget* mPendingSwitch = nullptr;
    cPermissionBlockingWidget* mGuard = nullptr;
};
