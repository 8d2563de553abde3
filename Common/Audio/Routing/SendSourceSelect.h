#pragma once

#include "Common/Audio/Processing/InputChannelSourcePoint.h"
#include "Common/Audio/Routing/SourceSelectObject.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/ParameterTable.h"

class cSendSourceSelectDriver;

// Where all 48 input channels feed one bus from: a tap point of their processing chain. The point is kept
// in battery-backed memory and written to the bus's tap word on the six input DSPs; the select of a bus the
// mixer configuration does not use keeps and reports its point but writes nothing.
//
// Parameter 0x1000: one byte, the tap point. Status, version 1: the version, the point.
class cSendSourceSelect : public cSourceSelectObject
{
public:
    static constexpr UBYTE kStatusVersion = 1;

    cSendSourceSelect(const char* name, cSendSourceSelectDriver* driver, cBatteryBackedSRAMManager* sram,
                      bool unusedBus);
    ~cSendSourceSelect() override;

    // The device manager's reset after a configuration change: both flags cleared, tap after the delay.
    void Reset();
    // The stored tap point (an eInputChannelSourcePoint, or whatever a message set).
    ULONG GetSource() const;

protected:
    void LoadDefaults() override;
    UWORD WriteStatus(cKivNetMessage* message) const override;
    void SetStatus(const cKivNetMessage* message) override;

private:
    // The tap point: its messages, the answer to a new listener and the status field walk this table.
    using tRow = sParameterRow<cSendSourceSelect>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSendSourceSelect> kParameters;

    void SetSource(ULONG point);
    void SetSourceMessage(SLONG point) { SetSource(static_cast<ULONG>(point)); }
    SLONG SourceValue() const { return static_cast<SLONG>(GetSource()); }

    cSendSourceSelectDriver* mDriver;
    bool mUnusedBus;
    UBYTE* mSource = nullptr; // 32-bit point, host byte order
};

// Owns one bus's send source select and writes its tap word: the DSP address of equate 240 + bus number,
// in X memory of the input DSPs 0-5.
class cSendSourceSelectDriver : public cAudioDriver
{
public:
    static constexpr UBYTE kBuses = 30;
    static constexpr UBYTE kInputDSPs = 6;

    cSendSourceSelectDriver(const char* name, UBYTE busNumber, cBatteryBackedSRAMManager* sram, bool unusedBus);
    ~cSendSourceSelectDriver() override;

    // Writes the point's equate value to the tap word on every input DSP; an unknown point logs and taps
    // after the delay.
    void SetSource(ULONG point);
    cSendSourceSelect* GetSelect() const { return static_cast<cSendSourceSelect*>(mNetObject); }
    UBYTE GetBusNumber() const { return mBusNumber; }

private:
    UBYTE mBusNumber;
    ULONG mTapAddress;
};
