#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXLibraryScroller;
class cMeterWidget;
class cRotaryValueWidget;
class cRotaryWidget;
class cTextDisplay;
class cTwinTextWidget;
class cUserControlDriverWrapper;
class cUserControlSwitch;

// The two-channel de-esser: per channel reduction, low-pass frequency and response knobs, a momentary listen
// button and a gain-reduction LED meter, and one link switch. While linked, mirrors of the first channel's knobs
// stand in the second channel's places: they follow the first channel's knobs both ways and share their surface
// connection, so both rows then edit channel 1; channel 2 keeps its values. GUI thread.
class cDeEsserControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kKnobs = 3;

    cDeEsserControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cDeEsserControlUnit() override;

    // channel 0 or 1; knob 0 reduction, 1 LPF frequency, 2 response.
    cRotaryWidget* GetKnob(int channel, int knob) const;
    cRotaryValueWidget* GetMirror(int knob) const { return mMirrors[knob]; }
    cTwinTextWidget* GetValueDisplay(int channel) const { return mValueDisplays[channel]; }
    cTwinTextWidget* GetMirrorValueDisplay() const { return mMirrorValueDisplay; }
    cUserControlSwitch* GetLinkSwitch() const;
    cUserControlSwitch* GetListenSwitch(int channel) const;
    cMeterWidget* GetMeter(int channel) const { return mMeters[channel]; }
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;
    cTextDisplay* GetTitle() const { return mTitle; }

private slots:
    void LinkPressed();

private:
    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cRotaryValueWidget* mMirrors[kKnobs] = {};
    cTwinTextWidget* mValueDisplays[2] = {};
    cTwinTextWidget* mMirrorValueDisplay = nullptr;
    cMeterWidget* mMeters[2] = {};
};
