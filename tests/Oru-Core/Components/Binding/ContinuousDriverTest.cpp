// The value arithmetic of the continuous drivers: position to value with its rounding and minimum-is-off rule,
// value to position, the delta rules of the touch-and-turn encoder and the non-linear table.

#include "Oru-Core/Components/Binding/ContinuousControlValues.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace ContinuousControlValues;

// The value of a position as the rule states it, computed here and not by the code under test.
UWORD ExpectedValue(double position, int minimum, int maximum, bool minimumIsOff)
{
    // An empty or inverted range counts as one step, so the arithmetic below still has a step to
    // scale by.
    const int steps = maximum > minimum ? maximum - minimum : 1;
    // Rounds to the nearest step, with halves going up: 0.994 on 0..100 gives floor(99.9) = 99,
    // and 0.996 gives floor(100.1) = 100.
    int value = minimum + static_cast<int>(std::floor(position * steps + 0.5));
    value = std::min(value, maximum);
    // The minimum is applied last, so it wins when the range is inverted: on 20..10 any result
    // ends at 20.
    value = std::max(value, minimum);
    // The off rule looks at the limited value, so a position that merely rounds down to the
    // minimum is sent as zero too.
    return static_cast<UWORD>(minimumIsOff && value == minimum ? 0 : value);
}

TEST(ContinuousControlValues, PositionToValueRoundsLimitsAndSendsTheOffMinimumAsZero)
{
    struct sCase
    {
        float position;
        UWORD minimum;
        UWORD maximum;
        bool minimumIsOff;
    };
    // Among these, 0.05 on 10..20 sits at the half step and rounds up to 11, so it is not off.
    // 7..7 is an empty range, and 0x8000..0x8040 lies where a signed 16-bit value would turn
    // negative.
    const sCase cases[] = {
        {0.5f, 0, 100, false},     {0.994f, 0, 100, false},   {0.996f, 0, 100, false}, {0.0f, 10, 20, true},
        {0.05f, 10, 20, true},     {0.1f, 10, 20, true},      {1.0f, 0, 0xFFFF, false}, {0.3f, 7, 7, false},
        {0.123f, 256, 1152, false}, {0.75f, 0x8000, 0x8040, false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(ValueOfPosition(c.position, c.minimum, c.maximum, c.minimumIsOff),
                  ExpectedValue(c.position, c.minimum, c.maximum, c.minimumIsOff))
            << c.position << " on " << c.minimum << ".." << c.maximum;
    }
    // Literal results, so that a mistake made both in ExpectedValue and in the tested function
    // would still show.
    EXPECT_EQ(ValueOfPosition(0.994f, 0, 100, false), 99);
    EXPECT_EQ(ValueOfPosition(0.996f, 0, 100, false), 100);
    EXPECT_EQ(ValueOfPosition(0.0f, 10, 20, true), 0) << "the minimum means off";
}

TEST(ContinuousControlValues, OutsideInputsStayInTheRange)
{
    EXPECT_EQ(StepCount(20, 10), 1) << "an inverted range has one step, never a division by zero";
    EXPECT_EQ(ValueOfPosition(0.7f, 20, 10, false), 20);
    EXPECT_EQ(PositionOfValue(15, 20, 10, false), 0.0f);
    // NaN compares false with everything, so limiting by comparison alone could let it through;
    // the minimum is the required answer.
    EXPECT_EQ(ValueOfPosition(std::nanf(""), 10, 20, false), 10);
    EXPECT_EQ(ValueOfPosition(1.5f, 10, 20, false), 20);
    EXPECT_EQ(ValueOfPosition(-0.5f, 10, 20, false), 10);
    EXPECT_EQ(PositionOfValue(250, 0, 200, false), 1.0f) << "values from elsewhere are clamped to the range";
    // With the minimum meaning off, a zero lies below the range 10..20 and still has to land at
    // the bottom position.
    EXPECT_EQ(PositionOfValue(0, 10, 20, true), 0.0f);
    EXPECT_EQ(PositionOfValue(3, 10, 20, false), 0.0f);
    // Value minus minimum over the range would be 0 / 0 here; the position has to be a plain 0.
    EXPECT_EQ(PositionOfValue(9, 9, 9, false), 0.0f);
}

TEST(ContinuousControlValues, EveryValueOfARangeComesBackFromItsPosition)
{
    for (const auto& [minimum, maximum] : std::vector<std::pair<UWORD, UWORD>>{{0, 0xFFFF}, {0x8000, 0x8040}, {3, 1000}})
    {
        // The counter is a long because a UWORD would wrap from 0xFFFF to 0 and never end the
        // loop. The widest range is sampled at every seventh value to keep the run short; the
        // other two go one by one.
        for (long value = minimum; value <= maximum; value += maximum - minimum > 5000 ? 7 : 1)
        {
            const float position = PositionOfValue(static_cast<UWORD>(value), minimum, maximum, false);
            ASSERT_EQ(ValueOfPosition(position, minimum, maximum, false), value);
        }
    }
}

// Holds one control and up to one driver of each kind on it. The drivers keep working on the
// control they were given, so they have to go before it does.
class ContinuousDriver : public cBindingRouterFixture
{
protected:
    void TearDown() override
    {
        {
            // Drivers are made and destroyed under the registry lock throughout these tests. The
            // block releases it before the control and the router fixture are taken down.
            cRegistryLocker lock;
            mDelta.reset();
            mLinear.reset();
            mNonLinear.reset();
        }
        mControl.reset();
        cBindingRouterFixture::TearDown();
    }
    // Assigning to mDelta constructs the new driver before the old one is destroyed, so tests that
    // call this repeatedly reset mDelta first and never have two delta drivers on the control.
    void MakeDelta(UWORD minimum, UWORD maximum, UWORD value)
    {
        cRegistryLocker lock;
        mDelta = std::make_unique<cUserControlCCDeltaDriver>(mControl.get(), "Delta Driver", minimum, maximum, 0);
        mDelta->SetValue(value);
    }
    void MakeNonLinear()
    {
        cRegistryLocker lock;
        mNonLinear = std::make_unique<cUserControlNonLinearCCDriverQObject>(sKivCCFormat{0, 0, 0}, mControl.get(),
                                                                            "Mix Driver", &mTable, nullptr);
        // The unique_ptr is the owner. A Qt parent deletes its children, so leaving one set would
        // give the object a second owner.
        mNonLinear->setParent(nullptr);
    }

    // The driver side of the non-linear driver object (whose interpreter has a value of its own).
    cNonLinearContCntrDriver& Table() { return *mNonLinear; }

    std::unique_ptr<cPlainUserControl> mControl = std::make_unique<cPlainUserControl>();
    std::unique_ptr<cUserControlCCDriver> mLinear;
    std::unique_ptr<cUserControlCCDeltaDriver> mDelta;
    std::unique_ptr<cUserControlNonLinearCCDriverQObject> mNonLinear;
    const UWORD mValues[5] = {100, 200, 400, 800, 1600};
    // The second member is the highest index, not the number of entries: five values, last index
    // 4. The table refers to mValues, which therefore has to be declared before it.
    const sNonLinearTable mTable{mValues, 4};
};

TEST_F(ContinuousDriver, LinearDriverReadsAndMovesItsControl)
{
    {
        cRegistryLocker lock;
        // The final 1 makes the minimum mean off, which is why position 0 reads as 0 below and not
        // as 10.
        mLinear = std::make_unique<cUserControlCCDriver>(mControl.get(), "Linear Driver", 10, 20, 1);
    }
    EXPECT_EQ(mControl->objectName(), "Linear Driver");
    mControl->StorePosition(0.0f);
    EXPECT_EQ(mLinear->GetValue(), 0);
    mLinear->SetValue(0);
    EXPECT_EQ(mControl->GetPosition(), 0.0f);
    // (15 - 10) / 10 steps puts the control exactly at the middle.
    mLinear->SetValue(15);
    EXPECT_EQ(mControl->GetPosition(), 0.5f);
    mControl->Touch(true);
    EXPECT_EQ(mLinear->IsTouched(), 1);
}

TEST_F(ContinuousDriver, ASmallRangeGathersDeltaUnitsUntilAStepIsDue)
{
    MakeDelta(0, 1, 0); // two states: ten units a step
    for (int i = 0; i < 9; ++i)
    {
        mDelta->ApplyDelta(1);
    }
    EXPECT_EQ(mDelta->GetValue(), 0);
    mDelta->ApplyDelta(1);
    EXPECT_EQ(mDelta->GetValue(), 1);
    EXPECT_EQ(mDelta->GetAccumulator(), 0);
    // Units of opposite sign cancel in the accumulator: 7 - 3 leaves 4, short of the ten a step
    // needs.
    mDelta->ApplyDelta(7);
    mDelta->ApplyDelta(-3);
    EXPECT_EQ(mDelta->GetAccumulator(), 4);

    struct sCase
    {
        UWORD maximum;
        std::vector<SWORD> deltas;
        UWORD value;
        SWORD accumulator;
    };
    // 256 / R units a step, at most 10: 100 steps take 2 units, 129 to 255 steps one, 20 steps ten.
    const sCase cases[] = {
        {100, {1, 1, 1}, 51, 1}, {100, {-5}, 48, -1}, {200, {1}, 51, 0}, {255, {-3}, 47, 0}, {20, {25}, 52, 5},
    };
    // Whole steps are cut towards zero and the rest keeps its sign: -5 at 2 units a step is two
    // steps down, from 50 to 48, with -1 left over.
    for (const sCase& c : cases)
    {
        {
            cRegistryLocker lock;
            mDelta.reset();
        }
        MakeDelta(0, c.maximum, 50);
        for (SWORD d : c.deltas)
        {
            mDelta->ApplyDelta(d);
        }
        // The case on 0..20 starts at its maximum because 50 is beyond the range, so the two steps
        // due change nothing and 52 is cut to 20. The units are still used up: 25 - 2 x 10 leaves
        // 5.
        EXPECT_EQ(mDelta->GetValue(), std::min<UWORD>(c.value, c.maximum)) << "range " << c.maximum;
        EXPECT_EQ(mDelta->GetAccumulator(), c.accumulator) << "range " << c.maximum;
    }
}

TEST_F(ContinuousDriver, ALargeRangeAcceleratesWithTheSizeOfTheDelta)
{
    struct sCase
    {
        SWORD delta;
        int steps;
    };
    // On 1000 steps: half the delta up to 6 units, then a floor part of the range: 0.02 for 7 and 8, ...,
    // 0.06 + (a - 12) x 4/3 x 0.01 + (a - 26) x 5/4 x 0.02 above 26 (30 units: 0.40 of the range).
    const sCase cases[] = {{1, 1}, {5, 3}, {6, 3}, {8, 20}, {10, 40}, {12, 60}, {-30, -400}, {20, 166}, {-2, -1}};
    for (const sCase& c : cases)
    {
        {
            cRegistryLocker lock;
            mDelta.reset();
        }
        MakeDelta(0, 1000, 500);
        // For 20 units the fraction is 0.06 + 8 x 4/3 x 0.01 = 0.1667, so 166 whole steps of 1000;
        // for 6 units half the delta decides, (6 + 1) / 2 = 3.
        mDelta->ApplyDelta(c.delta);
        EXPECT_EQ(mDelta->GetValue(), 500 + c.steps) << "delta " << c.delta;
    }
    // The fractions are not exact in binary, so a sum just under 0.40 would be cut to 399 steps.
    EXPECT_EQ(AcceleratedSteps(1000, 30), 400) << "no rounding loss";

    mDelta->SetValue(1000);
    mDelta->ApplyDelta(3);
    EXPECT_EQ(mDelta->GetValue(), 1000) << "a delta at the maximum stays there";
    mDelta->SetValue(0);
    mDelta->ApplyDelta(-30);
    EXPECT_EQ(mDelta->GetValue(), 0);
}

// The delta rules worked out here from their statement, over many ranges and deltas: below 256 steps the
// accumulator gathers units, min(256 / range, 10) a step; from 256 steps a delta of a units moves the larger of
// (a + 1) / 2 and the floor fraction of the range.
TEST_F(ContinuousDriver, DeltaStepsFollowTheRulesWorkedOutHere)
{
    // The signs alternate and the sizes vary so that leftovers carry from one delta to the next
    // and cross zero. On range 100, at 2 units a step, the first four deltas take the value from
    // 50 to 50, 52, 51 and 55, leaving 1 unit.
    const std::vector<SWORD> deltas = {1, 3, -2, 9, -7, 1, 1, 25, -40, 4};
    // The ranges sit around the points where the units change: 25 still takes the cap of 10 and 26
    // takes 9; 128 takes 2 and 129 takes 1.
    for (int range : {1, 2, 20, 25, 26, 100, 128, 129, 255})
    {
        {
            cRegistryLocker lock;
            mDelta.reset();
        }
        MakeDelta(0, static_cast<UWORD>(range), static_cast<UWORD>(range / 2));
        const int units = std::min(256 / range, 10);
        int accumulator = 0;
        int value = range / 2;
        for (SWORD d : deltas)
        {
            accumulator += d;
            const int steps = accumulator >= 0 ? accumulator / units : -((-accumulator) / units);
            // The used units are taken off even when the value is already at an end, so the
            // accumulator does not pile up there.
            accumulator -= steps * units;
            if (steps != 0)
            {
                // Clamped to the range, and at least one step unless already at that end.
                const int moved = std::clamp(value + steps, 0, range);
                value = moved != value ? moved : std::clamp(value + (steps > 0 ? 1 : -1), 0, range);
            }
            mDelta->ApplyDelta(d);
            // ASSERT rather than EXPECT: value and accumulator carry over, so one mismatch would
            // make the later comparisons meaningless.
            ASSERT_EQ(mDelta->GetValue(), value) << "range " << range << " delta " << d;
            ASSERT_EQ(mDelta->GetAccumulator(), accumulator) << "range " << range << " delta " << d;
        }
    }

    // Takes the size of the delta without its sign. Up to 6 units it gives nothing, which leaves
    // the half-delta rule to decide. The sloped part begins at 0.06 for 12 units, so it joins the
    // last fixed stage without a jump.
    const auto fraction = [](int a) {
        if (a <= 6)
        {
            return 0.0;
        }
        if (a <= 8)
        {
            return 0.02;
        }
        if (a <= 10)
        {
            return 0.04;
        }
        if (a <= 12)
        {
            return 0.06;
        }
        double f = 0.06 + (a - 12) * 4.0 / 3.0 * 0.01;
        if (a > 26)
        {
            f += (a - 26) * 5.0 / 4.0 * 0.02;
        }
        return f;
    };
    // 256 is the smallest range under the accelerated rule. Even there 7 units take the fraction,
    // floor(5.12) = 5 steps against 4 from half the delta.
    for (int range : {256, 1000, 4800, 40000})
    {
        for (int a = 1; a <= 40; ++a)
        {
            for (int sign : {1, -1})
            {
                {
                    // A fresh driver for each delta, so that no state from the previous one can
                    // affect the result.
                    cRegistryLocker lock;
                    mDelta.reset();
                }
                const int start = range / 2;
                MakeDelta(0, static_cast<UWORD>(range), static_cast<UWORD>(start));
                // The product without rounding loss: a hair added before the whole part is taken.
                const long steps = std::max<long>((a + 1) / 2, static_cast<long>(std::floor(range * fraction(a) + 1e-9)));
                // From 33 units on the fraction exceeds one half, so a start in the middle reaches
                // the end of the range and the limit matters.
                const long expected = std::clamp<long>(start + sign * steps, 0, range);
                mDelta->ApplyDelta(static_cast<SWORD>(sign * a));
                ASSERT_EQ(mDelta->GetValue(), expected) << "range " << range << " delta " << sign * a;
            }
        }
    }
}

TEST_F(ContinuousDriver, AnInvertedOrEmptyRangeIgnoresDeltas)
{
    MakeDelta(30, 30, 30);
    mDelta->ApplyDelta(100);
    EXPECT_EQ(mDelta->GetValue(), 30);
    {
        cRegistryLocker lock;
        mDelta.reset();
    }
    // On an inverted range the minimum wins, as in ValueOfPosition: 35 is not kept, and the value
    // reads 40 whatever the deltas.
    MakeDelta(40, 30, 35);
    mDelta->ApplyDelta(-100);
    mDelta->ApplyDelta(100);
    EXPECT_EQ(mDelta->GetValue(), 40);
}

TEST_F(ContinuousDriver, NonLinearTablePicksTheNearestEntryAndSnapsTheControl)
{
    MakeNonLinear();
    struct sCase
    {
        float position;
        UWORD index;
        UWORD value;
    };
    // The nearest index is position x 4 rounded: 0.6 gives 2.4 and entry 2, 0.63 gives 2.52 and
    // entry 3.
    const sCase cases[] = {{0.6f, 2, 400}, {0.63f, 3, 800}, {0.1f, 0, 100}, {0.9f, 4, 1600}};
    for (const sCase& c : cases)
    {
        // SetPosition emits PositionChanged only when the position differs, so each case has to
        // differ from the place the previous one snapped to.
        mControl->SetPosition(c.position);
        mNonLinear->Poll();
        EXPECT_EQ(mNonLinear->GetIndex(), c.index) << c.position;
        EXPECT_EQ(Table().GetValue(), c.value) << c.position;
        EXPECT_EQ(mControl->GetPosition(), c.index / 4.0f) << "snapped to the entry's exact position";
    }

    EXPECT_EQ(Table().SetValue(300), 300) << "a value between entries is kept";
    EXPECT_EQ(mNonLinear->GetIndex(), 2) << "at the first entry not below it";
    EXPECT_EQ(Table().SetValue(5000), 1600);
    EXPECT_EQ(mNonLinear->GetIndex(), 4);
    EXPECT_EQ(Table().SetValue(3), 100);
    EXPECT_EQ(mNonLinear->SetIndex(9), 4);

    // StorePosition emits no signal, so Poll has no change to take up and the index stays at 4
    // from the SetIndex above.
    mControl->StorePosition(0.25f);
    mNonLinear->Poll();
    EXPECT_EQ(mNonLinear->GetIndex(), 4) << "a stored position is no user gesture";
}

TEST_F(ContinuousDriver, NonLinearObjectSendsValueAndIndexOnTheTickAndRefusesTouched)
{
    MakeNonLinear();
    cRecordingListener listener("Listener", 8);
    cNetObject* object = mNonLinear->GetNetObject();
    listener.ListenTo(*object, M_NON_LINEAR_VALUE);
    listener.ListenTo(*object, M_NON_LINEAR_INDEX);
    listener.ListenTo(*object, M_NON_LINEAR_INDEX_RANGE, true);
    Drain();
    ASSERT_EQ(listener.Count(M_NON_LINEAR_INDEX_RANGE), 1);
    // The range message carries the highest index, 4, and arrives from subscribing alone, before
    // any tick.
    EXPECT_EQ(listener.WithMethod(M_NON_LINEAR_INDEX_RANGE)[0].GetUWORD(2), 4);
    Tick();
    mControl->SetPosition(0.6f);
    Tick();
    // The listener has not been cleared since subscribing, so a count of one also shows that the
    // first tick, with nothing moved, sent no value.
    ASSERT_EQ(listener.Count(M_NON_LINEAR_VALUE), 1);
    EXPECT_EQ(listener.WithMethod(M_NON_LINEAR_VALUE)[0].GetUWORD(0), 400);
    ASSERT_EQ(listener.Count(M_NON_LINEAR_INDEX), 1);
    EXPECT_EQ(listener.WithMethod(M_NON_LINEAR_INDEX)[0].GetUWORD(0), 2);

    listener.Clear();
    listener.Send(object->GetHandle(), M_NON_LINEAR_VALUE, {0x03, 0x20}); // 800 from elsewhere
    Drain();
    // Drops whatever the delivery itself caused, so that the count below covers the tick alone.
    listener.Clear();
    Tick();
    EXPECT_EQ(listener.Count(M_NON_LINEAR_VALUE), 0) << "a received value is not sent back";
    EXPECT_EQ(mNonLinear->GetIndex(), 3);

    cLogCapture log;
    listener.Send(object->GetHandle(), M_NON_LINEAR_TOUCHED, {1});
    Drain();
    EXPECT_TRUE(log.Contains("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"));
}

// The driver objects a screen makes and owns itself: the driver and the interpreter of its control's texts in one.
// Each is its control's child, hands the interpreter the values its driver reads for the tick and those that come
// from the network, and with a manager asks to be attached under its name: the value and its range (absolute) for
// the linear one, the delta (relative) for the delta one.
TEST_F(ContinuousDriver, DriverObjectsInterpretTheirOwnValuesAndAttachByTheirKind)
{
    struct sCase
    {
        bool delta;
        const char* attach;
    };
    for (const sCase& c : {sCase{false, "connect Fader Driver 4096 4098 0"}, sCase{true, "connect Fader Driver 4100 0 1"}})
    {
        SCOPED_TRACE(c.delta ? "delta" : "linear");
        cPlainUserControl control;
        cRecordingExternalController manager;
        cKivCCValueInterpreterQObject* interpreter = nullptr;
        // Both pointers refer to the same object through two of its bases, so deleting it through
        // one ends the other as well.
        cContinuousControllerDriver* driver = nullptr;
        {
            cRegistryLocker lock;
            if (c.delta)
            {
                auto* made = new cUserControlCCDeltaDriverQObject(sKivCCFormat{0, 0, 0}, &control, "Fader Driver", 0,
                                                                  200, 0, &manager);
                interpreter = made;
                driver = made;
            }
            else
            {
                auto* made = new cUserControlCCDriverQObject(sKivCCFormat{0, 0, 0}, &control, "Fader Driver", 0, 200,
                                                             0, &manager);
                interpreter = made;
                driver = made;
            }
        }
        EXPECT_EQ(interpreter->parent(), &control);
        {
            cRegistryLocker lock;
            driver->SetValue(150);
        }
        EXPECT_EQ(control.GetPosition(), 0.75f);
        // The interpreter receives the value through a posted event and would still hold its old
        // one without this turn.
        RunPostedEvents();
        EXPECT_EQ(interpreter->GetValue(), 150) << "a value from the network";
        control.StorePosition(0.25f);
        {
            cRegistryLocker lock;
            // Reading has an effect here: GetValue also posts the value it read, 0.25 x 200 = 50,
            // to the interpreter.
            EXPECT_EQ(driver->GetValue(), 50);
        }
        RunPostedEvents();
        EXPECT_EQ(interpreter->GetValue(), 50) << "a value read for the tick";
        emit control.ConnectionRequested();
        // Calling front() on an empty list is undefined, so the test has to stop here if no call
        // was recorded.
        ASSERT_FALSE(manager.mCalls.empty());
        EXPECT_EQ(manager.mCalls.front(), c.attach);
        cRegistryLocker lock;
        // Deleting a child takes it off its parent's list, so the control does not delete it
        // again. The lock was declared last and is released first, before the manager and the
        // control go.
        delete interpreter;
    }
}

TEST_F(ContinuousDriver, NonLinearDriverWithoutATableOrWithOneEntryStaysWhole)
{
    cLogCapture log;
    const UWORD one[] = {77};
    // With a highest index of 0, dividing an index by it would be 0 / 0; the only entry has to sit
    // at position 0.
    const sNonLinearTable single{one, 0};
    std::unique_ptr<cUserControlNonLinearCCDriverQObject> missing;
    std::unique_ptr<cUserControlNonLinearCCDriverQObject> lonely;
    {
        cRegistryLocker lock;
        missing = std::make_unique<cUserControlNonLinearCCDriverQObject>(sKivCCFormat{0, 0, 0}, nullptr, "No Table",
                                                                         nullptr, nullptr);
        lonely = std::make_unique<cUserControlNonLinearCCDriverQObject>(sKivCCFormat{0, 0, 0}, mControl.get(),
                                                                        "One Entry", &single, nullptr);
    }
    EXPECT_TRUE(log.Contains("Non-linear controller No Table without a table"));
    EXPECT_EQ(lonely->PositionOfIndex(0), 0.0f);
    mControl->SetPosition(0.8f);
    lonely->Poll();
    // The cast picks the driver's GetValue, since the interpreter side has one of its own.
    EXPECT_EQ(static_cast<cNonLinearContCntrDriver&>(*lonely).GetValue(), 77);
    // Locals are destroyed in reverse order, so this lock would be released before the two objects
    // above it went. Resetting them by hand keeps their destruction under the lock and ahead of
    // mControl's.
    cRegistryLocker lock;
    missing.reset();
    lonely.reset();
}
} // namespace
