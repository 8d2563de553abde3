#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

#include <atomic>

class cContinuousControllerDriver;
class cContinuousControllerWithDeltaDriver;

constexpr UWORD M_CONTINUOUS_CONTROLLER_VALUE = PARAMETER_BASE + 0;
constexpr UWORD M_CONTINUOUS_CONTROLLER_TOUCHED = PARAMETER_BASE + 1;
constexpr UWORD M_CONTINUOUS_CONTROLLER_RANGE = PARAMETER_BASE + 2;
constexpr UWORD M_CONTINUOUS_CONTROLLER_FLAG = PARAMETER_BASE + 3;
constexpr UWORD M_CONTINUOUS_CONTROLLER_DELTA = PARAMETER_BASE + 4;

// Turns a control's value and touch state into parameter messages on every tick, and received value,
// range and flag messages into settings of its driver.
class cContinuousController : public cNetObject
{
public:
    cContinuousController(const char* name, cContinuousControllerDriver* driver, UWORD numberOfParameters = 4);
    ~cContinuousController() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Thread-safe: post a new value (or range and value) to the controller itself.
    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    UWORD GetValue() const { return mValue; }
    UBYTE GetTouchState() const { return mTouchState; }

protected:
    void HandleRange(const cKivNetMessage* message);

    UWORD mValue = 0;
    UBYTE mTouchState = 0;
    bool mFirstTick = true;
    cContinuousControllerDriver* mDriver;
    cKivNetMessage mPostMessage;
};

// The controller of an endless encoder: a fifth parameter carries relative movement.
class cContinuousControllerWithDelta : public cContinuousController
{
public:
    cContinuousControllerWithDelta(const char* name, cContinuousControllerWithDeltaDriver* driver,
                                   UWORD numberOfParameters = 5);
    ~cContinuousControllerWithDelta() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

private:
    cContinuousControllerWithDeltaDriver* mDeltaDriver;
};

// Knows how to read and set one kind of control; owns its controller.
class cContinuousControllerDriver : public cAudioDriver
{
public:
    cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff, bool create);
    ~cContinuousControllerDriver() override;

    virtual UBYTE IsTouched() = 0;
    virtual UWORD GetValue() = 0;
    virtual void SetValue(UWORD value) = 0;
    virtual void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff);
    virtual void SetFlag(bool flag);

    void PostValue(UWORD value);
    void PostRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    // Queue links with the system builder (inform now set).
    void LinkValue(const char* path, UWORD method, bool unlink, bool bothWays);
    void LinkValueTo(const char* path, UWORD method, bool unlink, bool bothWays);
    void LinkRange(const char* path, UWORD method, bool unlink);

    UWORD GetMinimum() const { return mMinimum; }
    UWORD GetMaximum() const { return mMaximum; }
    UWORD GetNumberOfSteps() const { return mNumberOfSteps; }
    bool IsMinimumOff() const { return mMinimumIsOff; }
    bool GetFlag() const { return mFlag; }
    cContinuousController* GetController() const { return static_cast<cContinuousController*>(mNetObject); }

protected:
    struct sNoController
    {
    };
    // For subclasses that create their own kind of controller.
    cContinuousControllerDriver(sNoController, UWORD minimum, UWORD maximum, bool minimumIsOff);

    // The range and flag arrive on the dispatch thread and are read by the widgets on the GUI thread.
    std::atomic<UWORD> mMinimum;
    std::atomic<UWORD> mMaximum;
    std::atomic<UWORD> mNumberOfSteps;
    std::atomic<bool> mMinimumIsOff;
    std::atomic<bool> mFlag{false};
};

class cContinuousControllerWithDeltaDriver : public cContinuousControllerDriver
{
public:
    cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff,
                                         bool create);
    ~cContinuousControllerWithDeltaDriver() override;

    // The movement since the last call.
    virtual SWORD GetDelta() = 0;
    virtual void ApplyDelta(SWORD delta) = 0;
};
