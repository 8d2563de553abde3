#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <atomic>

class cBatteryBackedSRAMManager;
class cClockSourceSelectorDriver;
class cPLLStatusDriver;

enum eClockSource
{
    CLOCK_SOURCE_INTERNAL = 0,
    CLOCK_SOURCE_OPTION_CARD = 1,
};

// "Audio Clock Source": whether the DSP board runs from its internal clock (0) or from the option card (1),
// kept in battery-backed memory. Parameter 0x1000: the source, one byte. Status (10 and 11), version 1,
// 2 bytes: version, source. Every other framework method (scene recall and load defaults included) is the
// network object's.
class cClockSourceSelector : public cNetObject, public sClockSourceParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 23097;
    static constexpr UWORD kSecondValidityWord = 47885;
    static constexpr UBYTE kStatusVersion = 1;

    // Reads the region (source 0 when either validity word is wrong) and gives the source to the driver.
    cClockSourceSelector(cBatteryBackedSRAMManager* sram, cClockSourceSelectorDriver* driver);
    ~cClockSourceSelector() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    ULONG GetSource() const { return mSource.Get(); }

private:
    // The source: its messages, the answer to a new listener and the status field walk this table; a received
    // source is kept and passed on, a recalled one that differs told to every listener.
    using tRow = sParameterRow<cClockSourceSelector>;
    static const tRow kParameterRows[];
    static const cParameterTable<cClockSourceSelector> kParameters;

    void Store(ULONG source);
    void StoreMessage(SLONG source) { Store(static_cast<ULONG>(source)); }
    SLONG SourceValue() const { return static_cast<SLONG>(GetSource()); }

    cClockSourceSelectorDriver* mDriver;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<ULONG> mSource;
};

// Tells the DSP board its clock source: one frame at the next run of the board's table after a change,
// 00 0E 02 00 00 00 04 10 15 01 00 00 00 code. The board does not answer. Owns the selector and the PLL lock
// status driver. The code and the changed flag are set on the dispatch thread and read by whichever thread
// runs the table.
class cClockSourceSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr ULONG kFrameLength = 14;

    // The option card's type number decides the code of the option-card source.
    cClockSourceSelectorDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram, UBYTE optionCardType);
    ~cClockSourceSelectorDriver() override;

    bool USBSetup() override;

    // Works out the board's code for the source and marks it to be sent.
    void SetClockSource(ULONG source);

    // The board's code: internal 0; option card 3 for card types 3, 4, 9, 10, 11, 12 and 14, 2 for types
    // 2 and 8, 0 for any other; any other source logs "Invalid eClockSource" and gives 0.
    UBYTE GetClockSourceUBYTEFromEnum(ULONG source) const;

    UBYTE GetClockCode() const { return mClockCode.load(); }
    cClockSourceSelector* GetSelector() const { return mSelector; }
    cPLLStatusDriver* GetPLLStatusDriver() const { return mPLLStatusDriver; }

private:
    UBYTE mOptionCardType;
    std::atomic<UBYTE> mClockCode{0};
    std::atomic<bool> mChanged{false};
    cClockSourceSelector* mSelector = nullptr;
    cPLLStatusDriver* mPLLStatusDriver = nullptr;
};
