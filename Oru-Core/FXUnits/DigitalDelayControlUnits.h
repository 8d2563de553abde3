#pragma once

#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"

#include <memory>

class cFormRows;
class cFXLibraryScroller;
class cInfiniteRotaryAttachment;
class cMeterWidget;
class cRotaryWidget;
class cValueWidget;
struct sFormRowTable;

// Two presses of a tap button: the first arms it, every later one measures the time since the press before it.
// Times are milliseconds of a 32-bit clock; the difference is taken modulo 2^32.
class cFXTapRecord
{
public:
    // The press at time stamp t; true with the interval when there was a press before.
    bool Press(SLONG timeStamp, SLONG& interval);
    void Disarm() { mArmed = false; }
    bool IsArmed() const { return mArmed; }

private:
    bool mArmed = false;
    SLONG mLast = 0;
};

// The delay time codes of the two-tap and stereo delays: log-coded seconds.
namespace FXDelayTimeCodes
{
// The code of a tapped interval, when it falls within minimum to maximum; an interval whose code is at most 1.3 %
// of the maximum code above the maximum gives the maximum. False for anything else (0 ms, negative intervals,
// intervals too short or too long).
bool CodeOfTap(SLONG intervalMs, UWORD minimum, UWORD maximum, UWORD& code);
// The code moved by delta milliseconds from the code current, clamped to minimum to maximum.
UWORD CodeMovedBy(UWORD current, SWORD deltaMs, UWORD minimum, UWORD maximum);
} // namespace FXDelayTimeCodes

// The front panel of the two-channel digital delays: six knobs (input filters, damping, regeneration, width), the
// delay mode and link switches, and for each side a tap button that shows the side's delay time and sets it to the
// time between two presses, an endless encoder that moves it in steps of one millisecond and a tap lamp. While the
// link is on the right side's controls are greyed and kept off the touch-and-turn encoder. The layout and the
// bindings are rows of one table; the twins differ in their family, background, scroller place, tap text size and
// whether the mode switch shows. GUI thread, but an encoder turned from the surface calls DeltaChanged on the
// dispatch thread, which only reads a driver's value and posts a new one.
class cDigitalDelayControlUnitBase : public cFXControlUnitBase, public cDeltaChangeListener
{
    Q_OBJECT

public:
    static constexpr UWORD kLeftDelayParameter = 5;
    static constexpr UWORD kLinkParameter = 6;
    static constexpr UWORD kRightDelayParameter = 7;

    ~cDigitalDelayControlUnitBase() override;

    // Formats, the encoder's blocking and the switches' state maps follow the new program.
    void ProgramTypeRefresh() override;
    // A face small enough for the delay legends' one line between the tap buttons and their encoders.
    eSharedFont LegendFont() const override { return FONT_SWISS_CONDENSED_7_BOLD; }
    void DeltaChanged(cInfiniteRotaryWidget* rotary, SWORD delta) override;

    cValueWidget* GetTapButton(int side) const;
    cInfiniteRotaryWidget* GetEncoder(int side) const;
    cMeterWidget* GetTapLamp(int side) const;
    QWidget* GetModeSwitch() const;
    QWidget* GetLinkSwitch() const;
    cRotaryWidget* GetKnob(UWORD parameter) const;
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;
    cTextDisplay* GetTitle() const { return mTitle; }
    cFXLibraryScroller* GetLibraryScroller() const { return mLibraryScroller; }
    const cFormRows* GetRows() const { return mRows; }

protected:
    cDigitalDelayControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                 cFXUnit* unit, int family, const sFormRowTable& table);

private slots:
    void LinkSwitch(UBYTE State);
    void LeftTapPressed(long TimeStamp);
    void RightTapPressed(long TimeStamp);

private:
    void TapPressed(int side, long timeStamp);
    const char* RowOfParameter(UWORD parameter) const;

    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    sRotaryImageSet mEncoderImages;
    // Kept for DeltaChanged, which the dispatch thread calls: it reads no table.
    cInfiniteRotaryWidget* mEncoders[2] = {};
    cUserControlDriverWrapper* mDelayDrivers[2] = {};
    std::unique_ptr<cInfiniteRotaryAttachment> mAttachment;
    cFXTapRecord mTaps[2];
};

// "2Tap Digital Delay": the long two-tap delay, up to 1.36 s a side.
class cDigitalDelaySubTsControlUnit : public cDigitalDelayControlUnitBase
{
    Q_OBJECT

public:
    cDigitalDelaySubTsControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                  cFXUnit* unit);
    ~cDigitalDelaySubTsControlUnit() override;
};

// "Stereo Delay": up to 2.70 s a side; its mode switch is hidden but stays bound.
class cStereoDelayControlUnit : public cDigitalDelayControlUnitBase
{
    Q_OBJECT

public:
    cStereoDelayControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                            cFXUnit* unit);
    ~cStereoDelayControlUnit() override;
};
