#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXLibraryScroller;
class cLEDWidget;
class cRadioButtonContainer;
class cRotaryWidget;
class cSwitchWidget;
class cUserControlSwitch;
struct sFormRowTable;
struct sLEDImages;

// What the hardware-style modulation panels share: the title and the library scroller at their places, the knobs
// and switches of one table bound to their parameters (a switch steps through its parameter's first raw steps, a
// knob the program fixes is kept off the touch-and-turn encoder). GUI thread.
class cModulatorControlUnitBase : public cFXControlUnitBase
{
    Q_OBJECT

public:
    ~cModulatorControlUnitBase() override;

    // The control bound to parameter i (null when the panel has none).
    QWidget* GetParameterControl(UWORD parameter) const;
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;
    cTextDisplay* GetTitle() const { return mTitle; }
    cFXLibraryScroller* GetLibraryScroller() const { return mLibraryScroller; }
    const cFormRows* GetRows() const { return mRows; }

protected:
    struct sLook
    {
        const char* mHelpTag;
        QRect mTitle;
        int mTitleFont;
        QRgb mTitleColour;
        QRect mScroller;
        int mScrollerFont;
        QRgb mScrollerColour;
    };

    cModulatorControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit, int family, const sLook& look, const QImage& background,
                              const sFormRowTable& table);

private:
    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
};

// The flanger: LFO speed, depth and regeneration knobs, phase and width buttons with red lamps, the LFO waveform
// chosen on five lit buttons (the top one the manual LFO, whose knob then takes the speed knob's place) and the
// predelay on three.
class cModulatorFlangerControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kLFOButtons = 5;
    static constexpr int kPredelayButtons = 3;

    cModulatorFlangerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                 cFXUnit* unit);
    ~cModulatorFlangerControlUnit() override;

    cSwitchWidget* GetLFOButton(int button) const { return mLFOButtons[button]; }
    cLEDWidget* GetLFOLamp(int button) const { return mLFOLamps[button]; }
    cSwitchWidget* GetPredelayButton(int button) const { return mPredelayButtons[button]; }
    cLEDWidget* GetPredelayLamp(int button) const { return mPredelayLamps[button]; }
    cLEDWidget* GetModeLamp() const { return mModeLamp; }
    cRotaryWidget* GetSpeedKnob() const;
    cRotaryWidget* GetManualKnob() const;

private slots:
    void ManualLFOStateChangedSignal(UBYTE NewState);
    void AutoLFOSwitchPressed();
    void ManualLFOSwitchPressed();

private:
    // A row of lit buttons kept in step with the hidden switch of its parameter.
    cRadioButtonContainer* MakeSelector(const char* hiddenRow, cSwitchWidget** buttons, cLEDWidget** lamps,
                                        int count, const QPoint* buttonPlaces, const QPoint* lampPlaces,
                                        const sLEDImages* lampImages);

    cSwitchWidget* mLFOButtons[kLFOButtons] = {};
    cLEDWidget* mLFOLamps[kLFOButtons] = {};
    cSwitchWidget* mPredelayButtons[kPredelayButtons] = {};
    cLEDWidget* mPredelayLamps[kPredelayButtons] = {};
    cLEDWidget* mModeLamp = nullptr;
};

// The chorus: four knobs and four toggles.
class cModulatorChorusControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cModulatorChorusControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                cFXUnit* unit);
    ~cModulatorChorusControlUnit() override;
};

// The doubler: four knobs and two switches.
class cModulatorDoublerControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cModulatorDoublerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                 cFXUnit* unit);
    ~cModulatorDoublerControlUnit() override;
};

// The symphonic chorus: speed and depth; its scroller's text is left-aligned.
class cModulatorSymphonicControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cModulatorSymphonicControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                   cFXUnit* unit);
    ~cModulatorSymphonicControlUnit() override;
};

// The phaser: seven knobs (the LFO shape on four detents, the filters on six), the Mono/Split switch and two lamps
// pulsing with the unit's tap meters.
class cModulatorPhaserControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cModulatorPhaserControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                cFXUnit* unit);
    ~cModulatorPhaserControlUnit() override;

    QWidget* GetTapLamp(int side) const { return mTapLamps[side]; }

private:
    QWidget* mTapLamps[2] = {};
};
