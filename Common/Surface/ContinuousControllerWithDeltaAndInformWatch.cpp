/*
 * Runs the inherited tick first, then compares the combined size of the value and delta inform
 * lists with the count kept from the last difference, posting only when they differ. The driver
 * creates this controller and hands itself to it.
 */
#include "Common/Surface/ContinuousControllerWithDeltaAndInformWatch.h"

#include "KivNet/Core/ValueConversions.h"

cContinuousControllerWithDeltaAndInformWatch::cContinuousControllerWithDeltaAndInformWatch(
    const char* name, cContinuousControllerWithDeltaDriver* driver)
    : cContinuousControllerWithDelta(name, driver, 6)
{
}

cContinuousControllerWithDeltaAndInformWatch::~cContinuousControllerWithDeltaAndInformWatch() = default;

void cContinuousControllerWithDeltaAndInformWatch::ActionTick()
{
    cContinuousControllerWithDelta::ActionTick();
    const UWORD count = static_cast<UWORD>(GetNumberOfInformListItems(M_CONTINUOUS_CONTROLLER_VALUE) +
                                           GetNumberOfInformListItems(M_CONTINUOUS_CONTROLLER_DELTA));
    // Compares counts, not the flag, so going from one listener to two posts 1 again. The count
    // starts at 0, so nothing is posted before the first listener.
    if (count != mReportedCount)
    {
        mReportedCount = count;
        InformOwnUBYTE(kWatched, BoolToUBYTE(count != 0));
    }
}

cContinuousControllerWithDeltaAndInformWatchDriver::cContinuousControllerWithDeltaAndInformWatchDriver(
    const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, minimumIsOff, false)
{
    // A null or empty name creates no net object here.
    if (name && *name)
    {
        mNetObject = new cContinuousControllerWithDeltaAndInformWatch(name, this);
    }
}

cContinuousControllerWithDeltaAndInformWatchDriver::~cContinuousControllerWithDeltaAndInformWatchDriver() = default;
