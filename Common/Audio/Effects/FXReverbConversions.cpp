// The reverbs "Classic" (program 2), "Hall" (3), "EMT" (4) and "Room" (5), routine 2: one code image running a
// network of delay taps and loops whose lengths and gains follow from the algorithm, its size and its
// pre-delay (FXReverbNetworks). A size or pre-delay change mutes the unit, waits at least 160 ms, stops the
// program, rewrites the network and starts it again unmuted; the other parameters are written directly.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXReverbNetworks.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

using namespace FXConversion;

namespace
{
// Serves both as the length of the three step tables and as the upper limit of the range checks
// that guard them, so the tables and the limit have to change together.
constexpr int kRows = 20;

// Shape gains (a, b, c) by step 1-20.
constexpr GAIN kShapes[kRows][3] = {
    {0, -2560, -32767},     {-179, -1152, -32767}, {-332, -1024, -5632},  {-512, -947, -4608},   {-768, -768, -3072},
    {-1280, -384, -2560},   {-2048, -512, -1536},  {-2304, -768, -768},   {-2304, -1024, -512},  {-2048, -1536, -256},
    {-1792, -1792, -512},   {-1536, -2304, -512},  {-1024, -3072, -640},  {-768, -4096, -768},   {-640, -4352, -819},
    {-512, -4608, -896},    {-435, -5120, -972},   {-384, -5632, -1024},  {-307, -6400, -1152},  {-256, -7168, -1280}};
// Written unscaled to Q 43, unlike the rates below, which pass through RotationWord.
constexpr SLONG kModulationDepths[kRows] = {3, 5, 7, 10, 14, 18, 22, 27, 32, 40, 50, 60, 70, 80, 90, 110, 130, 150, 180, 220};
// In Hz, indexed by step - 1.
constexpr float kModulationRates[kRows] = {0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f,
                                           1.2f,  1.4f, 1.6f,  1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.9f, 3.2f};

// Goes to P 40-52; kFixedSecond follows without a gap at P 53-81. A longer first run would overlap
// the second.
constexpr SLONG kFixedFirst[13] = {0, 0x7FFFFF, 0x400000, 8046, 0x7FFFFF, 2012, 0, 673, 0, 1801, 0, 909, 0};
constexpr SLONG kFixedSecond[29] = {86,   183,  252,   324,   528,  638,  672,  1800, 908,  2656,
                                    15552, 4453, 3720, 4217,  3163, 2673, 11664, 1856, 8464, 3266,
                                    15504, 5760, 12389, 2863, 9416, 4296, 6134,  6707, 13157};
// The two runs land at Q 51-57 and Q 59-65. The word between them, Q 58, is the decay level and
// belongs to Levels.
constexpr SLONG kLoopGainsA[7] = {0x400000, 0xC10000, 0x3E0000, 0xC40000, 0xBF0000, 0x3F0000, 0x3D0000};
constexpr SLONG kLoopGainsB[7] = {0xC00000, 0xC30000, 0x390000, 0xBC0000, 0x410000, 0x3D0000, 0xC80000};

// The algorithms, by the sub-type of "Predelay" and "Size": their pre-delay and size sub-types.
enum eAlgorithm
{
    // The numbering is used as an index into the sub-type tables of Network, so the order must
    // match them.
    ALGORITHM_CLASSIC,
    ALGORITHM_HALL,
    ALGORITHM_EMT,
    ALGORITHM_ROOM,
    ALGORITHM_NONE,
};
// Lets a change of either pre-delay or size name the algorithm to rebuild, since all four share
// one code image and one set of parameter types.
eAlgorithm AlgorithmOf(ULONG subType)
{
    switch (subType)
    {
    case IFX_SUB_CLASSIC_PREDELAY:
    case IFX_SUB_CLASSIC_SIZE:
        return ALGORITHM_CLASSIC;
    case IFX_SUB_HALL_PREDELAY:
    case IFX_SUB_HALL_SIZE:
        return ALGORITHM_HALL;
    // This algorithm has no size sub-type; its second input is the decay delay, which
    // ProcessParameter handles as a type of its own.
    case IFX_SUB_EMT_PREDELAY:
        return ALGORITHM_EMT;
    case IFX_SUB_ROOM_PREDELAY:
    case IFX_SUB_ROOM_SIZE:
        return ALGORITHM_ROOM;
    default:
        return ALGORITHM_NONE;
    }
}

// A level word: 0 for off, else the gain word.
SLONG LevelWord(UWORD raw)
{
    const GAIN gain = FXGainOfRaw(raw);
    return gain == GAIN_OFF ? 0 : GainWord(gain);
}

// Holds no members, so everything that lasts between calls lives in the unit or in the driver.
// This matters for Network, which may need several calls to finish one change.
class cReverbConversions : public cFXEffectConversions
{
public:
    // Writes what does not depend on a parameter, plus starting values for some that do. Tap
    // positions and gains, loop lengths and second-stage lengths are left to Network.
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        driver.WriteStandardPointerTable();
        // Starting echo times in samples, replaced by EchoTimes.
        driver.WriteY(FX_AREA_P, 5, 256);
        driver.WriteY(FX_AREA_P, 6, 512);
        WriteFXRunY(driver, FX_AREA_P, 40, kFixedFirst);
        WriteFXRunY(driver, FX_AREA_P, 53, kFixedSecond);
        // Q 0 is the input diffusion and Q 1 and Q 2 are the two echo levels; they stay at zero
        // until their parameters are processed.
        for (ULONG word = 0; word <= 2; ++word)
        {
            driver.WriteY(FX_AREA_Q, word, 0);
        }
        // Q 15, 16, 27, 28, 35 and 36 are the six shape gains, which Shape replaces as a set.
        driver.WriteY(FX_AREA_Q, 15, 0x7FFFFF);
        driver.WriteY(FX_AREA_Q, 16, 0);
        driver.WriteY(FX_AREA_Q, 27, 0x7FFFFF);
        driver.WriteY(FX_AREA_Q, 28, 0x7FFFFF);
        driver.WriteY(FX_AREA_Q, 35, 0x7FFFFF);
        // Q 36 is the last shape gain, Q 38 and Q 39 are the reflection detail, and Q 37 is
        // cleared again after each rebuild of the network.
        for (ULONG word = 36; word <= 39; ++word)
        {
            driver.WriteY(FX_AREA_Q, word, 0);
        }
        driver.WriteY(FX_AREA_Q, 41, 0x200000);
        driver.WriteY(FX_AREA_Q, 42, 2048);
        driver.WriteX(FX_AREA_Q, 41, 0x200000);
        driver.WriteX(FX_AREA_Q, 42, 2048);
        WriteFXRunY(driver, FX_AREA_Q, 51, kLoopGainsA);
        WriteFXRunY(driver, FX_AREA_Q, 59, kLoopGainsB);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_REVERB_PREDELAY:
        case IFX_PARAM_REVERB_SIZE:
        {
            const eAlgorithm algorithm = AlgorithmOf(parameter.mParameterSubType);
            // A sub-type that belongs to none of the four algorithms is consumed and changes
            // nothing; going on would index the tables of Network out of range.
            if (algorithm == ALGORITHM_NONE)
            {
                unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
                return;
            }
            Network(unit, driver, algorithm);
            return;
        }
        case IFX_PARAM_REVERB_DECAY_DELAY:
            // Decay delay exists for this algorithm alone and takes the place of a size, so no
            // sub-type has to be examined.
            Network(unit, driver, ALGORITHM_EMT);
            return;
        case IFX_PARAM_REVERB_DECAY_TIME:
        case IFX_PARAM_REVERB_EMT_DECAY_TIME:
        case IFX_PARAM_REVERB_LF_DECAY:
        case IFX_PARAM_REVERB_COLOUR:
            // Time, low-frequency decay and colour are bound together: the time limits how far the
            // other two may boost, so a change to one recomputes all.
            Decay(unit, driver);
            return;
        case IFX_PARAM_REVERB_DIFFUSION:
            InputDiffusion(unit, driver);
            return;
        case IFX_PARAM_REVERB_SHAPE:
            Shape(unit, driver);
            return;
        case IFX_PARAM_REVERB_REF_DETAIL:
            ReflectionDetail(unit, driver);
            return;
        case IFX_PARAM_REVERB_SECTION_DIFFUSION:
            LoopDiffusion(unit, driver);
            return;
        case IFX_PARAM_REVERB_LEVEL:
            Levels(unit, driver);
            return;
        case IFX_PARAM_REVERB_ECHO_TIME:
            EchoTimes(unit, driver);
            return;
        case IFX_PARAM_REVERB_MOD_DEPTH:
        case IFX_PARAM_REVERB_MOD_SPEED:
            Modulation(unit, driver);
            return;
        default:
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
    }

private:
    // The rebuild of the network: wait (muted) until the program may be stopped, then write the network and
    // start the program again unmuted; during a load at once, with no mute.
    static void Network(cFXManagerNetObject& unit, cFXManagerDriver& driver, eAlgorithm algorithm)
    {
        // Indexed by eAlgorithm for its first three values. The room would be index 3, past the
        // end, and is therefore picked separately below.
        static const ULONG kPredelaySubTypes[3] = {IFX_SUB_CLASSIC_PREDELAY, IFX_SUB_HALL_PREDELAY, IFX_SUB_EMT_PREDELAY};
        // The 0 keeps the room at index 3; it is never read, because the EMT case takes the decay
        // delay instead.
        static const ULONG kSizeSubTypes[4] = {IFX_SUB_CLASSIC_SIZE, IFX_SUB_HALL_SIZE, 0, IFX_SUB_ROOM_SIZE};
        cFXValues values(unit);
        const ULONG predelaySubType = algorithm == ALGORITHM_ROOM ? IFX_SUB_ROOM_PREDELAY : kPredelaySubTypes[algorithm];
        const int predelay = values.StepIn(IFX_PARAM_REVERB_PREDELAY, predelaySubType, 0, 170);
        // The second input has two ranges: 0-40 for the decay delay, and 1-10 for a size.
        const int size = algorithm == ALGORITHM_EMT ? values.StepIn(IFX_PARAM_REVERB_DECAY_DELAY, 0, 40)
                                                    : values.StepIn(IFX_PARAM_REVERB_SIZE, kSizeSubTypes[algorithm], 1, 10);
        // An earlier call may already have muted the unit for this change. If the values turn out
        // invalid now, the change is ended here, since otherwise the unit would stay muted with no
        // rebuild to follow.
        if (!values.Valid())
        {
            values.ConsumeAll();
            if (unit.GetUnitState() == cFXManagerNetObject::UNIT_CHANGING)
            {
                unit.EndChangeAndUnmute();
            }
            return;
        }
        // Returning here leaves the parameters unconsumed, so a later call can resume the change.
        // That call reads the values afresh, so a control moved during the wait is built with its
        // latest position.
        if (driver.ParameterStateMachineWaitOrStop())
        {
            return;
        }
        // Taken before the rebuild and used after it to decide whether there is a mute to end and
        // a slot to start.
        const bool loading = unit.GetUnitState() == cFXManagerNetObject::UNIT_LOADING;
        for (ULONG word = 9; word <= 12; ++word)
        {
            driver.WriteX(FX_AREA_PT, word, 0);
        }
        // Consumed at the point where the rebuild is certain to happen, not during the wait.
        values.ConsumeAll();
        switch (algorithm)
        {
        case ALGORITHM_CLASSIC:
            FXReverbNetworks::Write(driver, FXReverbNetworks::Classic(predelay, size));
            break;
        case ALGORITHM_HALL:
            FXReverbNetworks::Write(driver, FXReverbNetworks::Hall(predelay, size));
            break;
        case ALGORITHM_EMT:
            FXReverbNetworks::Write(driver, FXReverbNetworks::EMT(predelay, size));
            break;
        // The default is the room: ALGORITHM_NONE was turned away by ProcessParameter before the
        // call.
        default:
            FXReverbNetworks::Write(driver, FXReverbNetworks::Room(predelay, size));
            break;
        }
        driver.WriteY(FX_AREA_Q, 37, 0);
        // The slot is started after the last network word is written, so the program does not run
        // on a half-written network. During a load this is skipped, as this function did not mute
        // or stop anything.
        if (!loading)
        {
            unit.EndChangeAndUnmute();
            driver.StartSlot();
        }
    }

    // Turns a decay time into a gain per quarter of the loop, and limits the two filter boosts so
    // that they cannot outweigh the loss of that quarter.
    static void Decay(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        // One algorithm has a decay time type of its own; the unit is asked which one it carries,
        // so the same code serves both.
        const ULONG decayType = values.Has(IFX_PARAM_REVERB_EMT_DECAY_TIME) ? IFX_PARAM_REVERB_EMT_DECAY_TIME
                                                                            : IFX_PARAM_REVERB_DECAY_TIME;
        const long double seconds = UWORDToLogValue(values.Raw(decayType));
        long double low = values.Step(IFX_PARAM_REVERB_LF_DECAY);
        long double colour = values.Step(IFX_PARAM_REVERB_COLOUR);
        values.ConsumeAll();
        // The time is a divisor below, so zero or less must not get through.
        if (!values.Valid() || seconds <= 0)
        {
            return;
        }
        // Attenuation for the given time, 27.66 / seconds in dB. For 2 seconds, base is about
        // 0.2035 and f is 13.83 dB; the quarter gain e is about 0.6716, a loss of h = 3.4575 dB.
        const long double base = std::pow(10.0L, -1.383L / seconds);
        const long double e = std::pow(base, 0.25L);
        const long double f = -20 * std::log10(base);
        const long double h = f / 4;
        // A boost of h or more is held at h, where it just cancels the loss of e. At 2 seconds, 4
        // dB becomes 3.4575 dB, while 3 dB passes because 12 is below 13.83. Cuts and zero are
        // left alone.
        if (4 * low >= f && low > 0)
        {
            low = h;
        }
        if (4 * colour >= f && colour > 0)
        {
            colour = h;
        }
        // Gains are in 1/256 dB, truncated: 3.4575 dB becomes 885. SWORDToUWORD carries the sign
        // of a cut through the unsigned parameter.
        unit.SetPEQGain(0, SWORDToUWORD(static_cast<GAIN>(std::trunc(low * 256))));
        unit.SetPEQGain(1, SWORDToUWORD(static_cast<GAIN>(std::trunc(colour * 256))));
        // The 1 taken off keeps the word inside the positive 24-bit range: for a very long decay e
        // approaches 1, and 8388608 - 1 is 0x7FFFFF.
        const SLONG r = static_cast<SLONG>(std::trunc(e * 8388608)) - 1;
        driver.WriteY(FX_AREA_Q, 49, r);
        // The same gain with opposite sign; the two words must always be written as a pair.
        driver.WriteY(FX_AREA_Q, 50, -r);
    }

    static void Levels(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        static const ULONG kSubTypes[4] = {IFX_SUB_REF_LEVEL, IFX_SUB_ECHO_1_LEVEL, IFX_SUB_ECHO_2_LEVEL,
                                           IFX_SUB_DECAY_LEVEL};
        // Parallel to kSubTypes: entry i of one belongs to entry i of the other.
        static const ULONG kWords[4] = {40, 1, 2, 58};
        cFXValues values(unit);
        UWORD raw[4];
        // All four levels are read and checked before the first write, so an invalid one leaves
        // the others unchanged too.
        for (int i = 0; i < 4; ++i)
        {
            raw[i] = values.Raw(IFX_PARAM_REVERB_LEVEL, kSubTypes[i]);
        }
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            driver.WriteY(FX_AREA_Q, kWords[i], LevelWord(raw[i]));
        }
    }

    static void Shape(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_REVERB_SHAPE, 1, kRows);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // The step was checked against 1-20, so the row index is 0-19.
        const GAIN* row = kShapes[step - 1];
        const ULONG words[3] = {15, 27, 35};
        // Each gain is stored in two neighbouring words: Q 15, 27 and 35 in the first pass, Q 16,
        // 28 and 36 in the second. These pairs fill the gaps that the tap gains leave at Q 3-14,
        // 17-26 and 29-34. Step 5 puts -768 in the first two pairs and -3072 in the third.
        for (ULONG copy = 0; copy < 2; ++copy)
        {
            for (int i = 0; i < 3; ++i)
            {
                driver.WriteY(FX_AREA_Q, words[i] + copy, GainWord(row[i]));
            }
        }
    }

    static void InputDiffusion(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_REVERB_DIFFUSION, 0, kRows);
        values.ConsumeAll();
        if (values.Valid())
        {
            // Rises evenly from 0 to 0.56 at step 20; step 10 gives 0.28.
            driver.WriteY(FX_AREA_Q, 0, FractionWord(static_cast<float>(0.028 * step)));
        }
    }

    static void LoopDiffusion(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int body = values.StepIn(IFX_PARAM_REVERB_SECTION_DIFFUSION, IFX_SUB_BODY_DIFFUSION, 0, kRows);
        const int tail = values.StepIn(IFX_PARAM_REVERB_SECTION_DIFFUSION, IFX_SUB_TAIL_DIFFUSION, 0, kRows);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Three words follow the body setting and two the tail, with opposite signs inside the
        // matched pairs. At step 20 the body gives -0.7, 0.7 and 0.5, and the tail gives -0.6 and
        // 0.6; step 0 turns all five to zero.
        driver.WriteY(FX_AREA_Q, 44, FractionWord(static_cast<float>(-0.035 * body)));
        driver.WriteY(FX_AREA_Q, 45, FractionWord(static_cast<float>(0.035 * body)));
        driver.WriteY(FX_AREA_Q, 46, FractionWord(static_cast<float>(0.025 * body)));
        driver.WriteY(FX_AREA_Q, 47, FractionWord(static_cast<float>(-0.03 * tail)));
        driver.WriteY(FX_AREA_Q, 48, FractionWord(static_cast<float>(0.03 * tail)));
    }

    static void ReflectionDetail(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_REVERB_REF_DETAIL, 0, kRows);
        values.ConsumeAll();
        if (values.Valid())
        {
            // The two coefficients grow at different rates and with opposite signs, reaching -0.6
            // and 0.4 at step 20.
            driver.WriteY(FX_AREA_Q, 38, FractionWord(static_cast<float>(-0.03 * step)));
            driver.WriteY(FX_AREA_Q, 39, FractionWord(static_cast<float>(0.02 * step)));
        }
    }

    static void EchoTimes(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int first = values.Step(IFX_PARAM_REVERB_ECHO_TIME, IFX_SUB_ECHO_1);
        const int second = values.Step(IFX_PARAM_REVERB_ECHO_TIME, IFX_SUB_ECHO_2);
        values.ConsumeAll();
        if (values.Valid())
        {
            // The step is a time in milliseconds, converted to samples without an offset; unlike
            // the network taps, the echoes do not include the pre-delay here.
            driver.WriteY(FX_AREA_P, 5, kSamplesPerMs * first);
            driver.WriteY(FX_AREA_P, 6, kSamplesPerMs * second);
        }
    }

    static void Modulation(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int depth = values.StepIn(IFX_PARAM_REVERB_MOD_DEPTH, 1, kRows);
        const int speed = values.StepIn(IFX_PARAM_REVERB_MOD_SPEED, 1, kRows);
        values.ConsumeAll();
        if (values.Valid())
        {
            // Speed and depth share this call, so a change to one rewrites the other with its
            // current value. Step 1 gives 0.15 Hz and a depth of 3, step 20 gives 3.2 Hz and 220.
            driver.WriteY(FX_AREA_Q, 42, RotationWord(kModulationRates[speed - 1]));
            driver.WriteY(FX_AREA_Q, 43, kModulationDepths[depth - 1]);
        }
    }
};
} // namespace

const cFXEffectConversions& FXReverbConversions()
{
    // One shared instance for the four reverbs, created on the first call; the caller does not own
    // it.
    static const cReverbConversions conversions;
    return conversions;
}
