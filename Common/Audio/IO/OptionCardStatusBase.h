#pragma once

#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"

class cBatteryBackedSRAMManager;

// What the option cards' status objects share: their settings kept in battery-backed memory between two
// validity words (taken by the card's own object, in its order), the messages they inform their listeners
// with, the scene recall block, and the ticks counted between two requests of the card's own status.
class cOptionCardStatusBase : public cNetObject
{
public:
    // Ticks between two requests of the card's status: once a second.
    static constexpr int kStatusPeriodTicks = 25;

    void SetSceneSafe(bool safe) { mRecallBlock.SetSceneSafe(safe); }
    void SetRecallFilter(bool filtered) { mRecallBlock.SetRecallFilter(filtered); }

protected:
    cOptionCardStatusBase(cBatteryBackedSRAMManager& sram, const char* name, UWORD parameters,
                          UWORD firstValidityWord, UWORD secondValidityWord)
        : cNetObject(name, parameters, true, false)
        , mRegions(&sram, name)
        , mValidity(firstValidityWord, secondValidityWord)
        , mMessages(this)
    {
    }

    // Counts a tick: true on every kStatusPeriodTicks-th, when the card's status is due again.
    bool StatusDue()
    {
        if (++mTicks < kStatusPeriodTicks)
        {
            return false;
        }
        mTicks = 0;
        return true;
    }

    cRegionSource mRegions;
    cValidityWords mValidity;
    cParameterMessages mMessages;
    cRecallBlock mRecallBlock;

private:
    int mTicks = 0;
};
