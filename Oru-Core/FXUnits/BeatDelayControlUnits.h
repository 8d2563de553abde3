#pragma once

#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXTapNoteWidget;
class cUserControlDriverWrapper;
class cValueWidget;
struct sFormRowTable;

// The tempo delays: the left and right delay in milliseconds are set by tapping a delay display, by tapping the
// tempo display (a beat, kept as the left delay, from which the engine derives both sides through their note
// values), or by the console's global tap tempo while the unit is locked to it. The BPM/ms, lock, note-look and
// link switches choose which displays and note selectors show; every change of them releases all of them from the
// touch-and-turn encoder. Layout and bindings are rows of one table per panel. GUI thread.
class cBeatDelayControlUnitBase : public cFXControlUnitBase
{
    Q_OBJECT

public:
    // The tap displays, in the order of their timing records.
    enum eTapDisplay
    {
        TAP_LEFT,
        TAP_LEFT_LINKED,
        TAP_RIGHT,
        TAP_TEMPO,
        TAP_GLOBAL_LEFT,
        TAP_GLOBAL_RIGHT,
        TAP_GLOBAL_TEMPO,
        TAP_DISPLAYS
    };
    // The note selectors: note symbols left, left-linked, right, then fractions left, left-linked, right.
    static constexpr int kSelectors = 6;

    // An interval of two taps within minimum to maximum; one above the maximum by at most a fifth gives the
    // maximum. False for anything else.
    static bool TapInterval(long interval, long minimum, long maximum, UWORD& value);

    cValueWidget* GetTapDisplay(eTapDisplay display) const;
    cFXTapNoteWidget* GetNoteSelector(int selector) const;
    cUserControlDriverWrapper* GetTapDriver(eTapDisplay display) const;
    QWidget* GetRowWidget(const char* row) const;
    const cFormRows* GetRows() const { return mRows; }

protected:
    struct sParameters
    {
        UWORD mLeftDelay;
        UWORD mRightDelay;
        UWORD mLeftNote;
        UWORD mRightNote;
        int mDelayFormat;
        bool mFourFigures;
    };
    cBeatDelayControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit, int family, const sFormRowTable (&tables)[2],
                              const sParameters& parameters);

private slots:
    void ControlsState();
    void LeftTapPressed(long TimeStamp);
    void LeftLinkedTapPressed(long TimeStamp);
    void RightTapPressed(long TimeStamp);
    void BPMTapPressed(long TimeStamp);
    void GlobalLeftTapPressed(long TimeStamp);
    void GlobalRightTapPressed(long TimeStamp);
    void GlobalBPMTapPressed(long TimeStamp);
    // A display released from the surface's encoder (false) disarms its tap record; true changes nothing.
    void LeftTapConnectionChanged(bool ConnectedToExternalControl);
    void LeftLinkedTapConnectionChanged(bool ConnectedToExternalControl);
    void RightTapConnectionChanged(bool ConnectedToExternalControl);
    void BPMTapConnectionChanged(bool ConnectedToExternalControl);
    void GlobalLeftTapConnectionChanged(bool ConnectedToExternalControl);
    void GlobalRightTapConnectionChanged(bool ConnectedToExternalControl);
    void GlobalBPMTapConnectionChanged(bool ConnectedToExternalControl);
    void BPMChanged();

private:
    void TapPressed(eTapDisplay display, long timeStamp);
    void TapConnectionChanged(eTapDisplay display, bool connected);
    void SetShown(const char* row, bool shown);

    sParameters mParameters;
    // The labels, knobs and the unit's delay displays; the switches, note selectors, global displays and lamps.
    cFormRows* mFrontRows = nullptr;
    cFormRows* mRows = nullptr;
    // The drivers of the tap displays, the unit's and the global tap tempo's.
    cUserControlDriverWrapper* mUnitDrivers[TAP_DISPLAYS] = {};
    cFXTapRecord mTaps[TAP_DISPLAYS];
};

// "Bucket Brigade": a tape-style delay with four-figure red displays, two damping EQ mode switches and a
// distortion mode button.
class cBucketBrigadeControlUnit : public cBeatDelayControlUnitBase
{
    Q_OBJECT

public:
    cBucketBrigadeControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
    ~cBucketBrigadeControlUnit() override;
};

// "Stereo Tap Delay": the same delay with plain value displays and a scatter mode button.
class cStereoBeatDelayControlUnit : public cBeatDelayControlUnitBase
{
    Q_OBJECT

public:
    cStereoBeatDelayControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                cFXUnit* unit);
    ~cStereoBeatDelayControlUnit() override;
};
