#pragma once

#include "Common/Surface/StripHost.h"

class cChannelStripControl;

// What a bank switcher asks of the manager that holds the banks: the selected strip, the mix selection, the
// layer link and the surface-wide preferences. The manager implements it; the banks reach it only through it.
// Dispatch thread only.
class cBankHost : public cStripHost
{
public:
    virtual cChannelStripControl* GetSelectedStrip() const = 0;
    // A strip becomes the selected one (null is refused).
    virtual void SelectChannel(cChannelStripControl* strip) = 0;
    virtual void SetMixSelection(eChannelStripType type, UBYTE number, UBYTE busIndex) = 0;
    virtual void RestoreDefaultMixSelection() = 0;
    virtual bool IsMixSelection(eChannelStripType type, UBYTE number) const = 0;
    // The layer of a bank changed: the other linked banks follow when that bank is linked.
    virtual void BankLayerChanged(int bank, UBYTE layer) = 0;
    virtual void SetSafesMode(bool on) = 0;
    // Every strip shows its normal mix LED again.
    virtual void RefreshStripMixLEDs() = 0;
    virtual bool IsWideConsole() const = 0;
    virtual ULONG GetConsoleID() const = 0;
    virtual bool ShowsAnalyserPeak() const = 0;
    virtual bool PAFLSelectsChannel() const = 0;
    virtual bool PAFLSelectsSource() const = 0;
    virtual bool PAFLSelectsMix() const = 0;

protected:
    ~cBankHost() = default;
};
