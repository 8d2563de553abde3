#pragma once

#include "KivNet/Core/ContinuousController.h"

// An encoder's controller that also tells whether anybody listens to it: after the delta and value tick it
// counts the listeners of the value (0x1000) and of the delta (0x1004) and, when the count changed, posts
// parameter 0x1005 with 1 while there is any and 0 when the last one has gone.
class cContinuousControllerWithDeltaAndInformWatch : public cContinuousControllerWithDelta
{
public:
    static constexpr UWORD kWatched = PARAMETER_BASE + 5;

    cContinuousControllerWithDeltaAndInformWatch(const char* name, cContinuousControllerWithDeltaDriver* driver);
    ~cContinuousControllerWithDeltaAndInformWatch() override;

    void ActionTick() override;

private:
    UWORD mReportedCount = 0;
};

// The driver base of such an encoder; its subclass supplies the reading and the setting.
class cContinuousControllerWithDeltaAndInformWatchDriver : public cContinuousControllerWithDeltaDriver
{
public:
    cContinuousControllerWithDeltaAndInformWatchDriver(const char* name, UWORD minimum, UWORD maximum,
                                                       bool minimumIsOff);
    ~cContinuousControllerWithDeltaAndInformWatchDriver() override;
};
