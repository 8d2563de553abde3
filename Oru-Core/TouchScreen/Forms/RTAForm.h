#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cOruUIManagerHolder;
class cRTAWidget;
class cSigGenSettingsForm;
class cSwitchWidget;

// The "RTA" page of the metering screen: the real-time analyser above the signal generator's settings, so that a
// test signal can be started and measured on one page, and an "OPTIONS" context menu whose switch turns the
// highlighting of the loudest band on or off for every analyser of the console ("Bank Switcher Manager" keeps the
// flag). GUI thread.
class cRTAForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kPrefix = "MeteringScreen";
    static constexpr UBYTE kBands = 31;

    explicit cRTAForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cRTAForm() override;

    cRTAWidget* GetRTAWidget() const;
    cSigGenSettingsForm* GetSigGenSettingsPanel() const;
    cSwitchWidget* GetPeakBandSwitch() const;

private:
    cFormRows* mRows;
    cFormRows* mOptionRows = nullptr;
};
