/*
 * Each GetState call with a board is an exchange: it reads the lock pin, mirrors it on the
 * indicator and returns it, without regard to the byte SetState stored.
 */
#include "Common/Audio/IO/PLLStatusDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/ClockSourceSelector.h"

#include <mutex>

cPLLStatusDriver::cPLLStatusDriver(cClockSourceSelectorDriver* clockSourceDriver)
    : cSwitchBaseDriver(ObjectName(OBJECT_PLL_LOCKED_SOURCE))
    , mClockSourceDriver(clockSourceDriver)
{
}

cPLLStatusDriver::~cPLLStatusDriver()
{
    DeleteNetObject();
}

UBYTE cPLLStatusDriver::GetState()
{
    cUSBManager* manager = mClockSourceDriver ? mClockSourceDriver->GetUSBManager() : nullptr;
    if (!manager)
    {
        // Without a board to ask, the PLL counts as not locked.
        return 0;
    }
    // The four exchanges belong together: no other exchange comes between the strobe's edges.
    std::lock_guard<cInheritingRecursiveMutex> lock(manager->GetMutex());
    // Read once, so the indicator and the returned state agree even if the lock changes meanwhile.
    const bool locked = manager->USBGetPortPin(kPinLock);
    manager->USBSetPortPin(kPinIndicatorStrobe, false);
    manager->USBSetPortPin(kPinIndicator, locked);
    manager->USBSetPortPin(kPinIndicatorStrobe, true);
    return locked ? 1 : 0;
}

void cPLLStatusDriver::SetState(UBYTE state)
{
    mState = state;
}
