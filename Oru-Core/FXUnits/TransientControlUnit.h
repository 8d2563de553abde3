#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXLibraryScroller;
class cImageWidget;
class cMeterWidget;
class cMultiLEDWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class cUserControlSwitch;

// The two-channel transient designer: per channel pre gain, attack, sustain and output gain knobs, a toggle and a
// push switch, two lamps and two LED meters, and the stereo-link switch. While linked, a row bound to the first
// channel's parameters stands in the second channel's row (so both rows edit channel 1; channel 2 keeps its
// values). A shade dims each visible row whose push switch is off. GUI thread.
class cTransientDesignerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    // The rows: the first channel, the linked row, the second channel; six controls each.
    enum eRow
    {
        ROW_FIRST,
        ROW_LINKED,
        ROW_SECOND,
    };
    static constexpr int kControls = 6;
    static constexpr int kPushSwitch = 5;

    cTransientDesignerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                  cFXUnit* unit);
    ~cTransientDesignerControlUnit() override;

    // control 0 pre gain, 1 attack, 2 sustain, 3 output gain, 4 toggle, 5 push switch.
    QWidget* GetControl(int row, int control) const;
    cUserControlSwitch* GetStereoLink() const;
    // shade 0 over the first row, 1 over the second channel's, 2 over the linked row.
    cImageWidget* GetShade(int shade) const { return mShades[shade]; }
    cMeterWidget* GetLamp(int lamp) const { return mLamps[lamp]; }
    cMultiLEDWidget* GetLEDs(int meter) const { return mLEDs[meter]; }
    cTextDisplay* GetTitle() const { return mTitle; }

private slots:
    void LinkSwitch();
    void LeftInChanged();
    void RightInChanged();
    void LinkLeftInChanged();

private:
    cUserControlSwitch* PushSwitch(int row) const;
    bool IsLinked() const;

    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cMeterWidget* mLamps[4] = {};
    cMultiLEDWidget* mLEDs[4] = {};
    cImageWidget* mShades[3] = {};
};
