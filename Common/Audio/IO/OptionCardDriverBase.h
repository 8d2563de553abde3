#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <memory>

class cBatteryBackedSRAMManager;
class cNetObject;

// The driver of the card in the option-card slot. Each kind of card defines its exchanges, its scene-safe
// and recall-filter handling and its status object; the base does nothing for the rest.
class cOptionCardDriverBase : public cUSBDriverBase
{
public:
    // Keeps the value (1 for the cards with a status object of their own, 0 for the others).
    cOptionCardDriverBase(cUSBManager* manager, UBYTE value);

    bool USBSetup() override = 0;
    // Runs the card's first exchanges at once (the MADI card's start).
    virtual void ServiceAtOnce();
    // Creates the card's status object in battery-backed memory.
    virtual void CreateStatusObject(cBatteryBackedSRAMManager& sram);
    // The I/O port card's flags of the global scene safes and recall filters.
    virtual void SetSceneSafe(bool safe) = 0;
    virtual void SetRecallFilter(bool filtered) = 0;
    virtual cNetObject* GetStatusObject() = 0;

    UBYTE GetValue() const { return mValue; }

protected:
    // Writes one device transfer of the board link to a device of the card slot: total length (2 bytes), 2,
    // the payload length (4 bytes), device, mode, 0, then the payload. A short write logs shortWriteText.
    bool WriteCardTransfer(UBYTE device, UBYTE mode, const UBYTE* payload, ULONG length, const char* shortWriteText);

    UBYTE mStatus[2] = {0, 0};
    UBYTE mValue;
};

// A card driver that keeps a status object of its own (made by CreateStatusObject): the I/O port card's
// scene-safe and recall-filter flags go to it, and it is the card's status object.
template <typename tStatus>
class tOptionCardWithStatus : public cOptionCardDriverBase
{
public:
    using cOptionCardDriverBase::cOptionCardDriverBase;

    void SetSceneSafe(bool safe) override
    {
        if (mStatusObject)
        {
            mStatusObject->SetSceneSafe(safe);
        }
    }
    void SetRecallFilter(bool filtered) override
    {
        if (mStatusObject)
        {
            mStatusObject->SetRecallFilter(filtered);
        }
    }
    cNetObject* GetStatusObject() override { return mStatusObject.get(); }

protected:
    std::unique_ptr<tStatus> mStatusObject;
};
