// "Rotator" (program 27, routine 20): a rotating loudspeaker with rotor speed and motor stop, mains hum,
// balance, back panel, deflectors, microphones and their spacing, stereo width and an overdriven preamplifier.
// Its initialisation also writes five fixed all-pass and shelving sections from the engine's filter designers.

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXDelayTables.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

using namespace FXConversion;

namespace
{
// Steps 1 to 20 read entries 0 to 19. The spacing is uneven (0.1, then 0.2, then 1.0, then 0.66),
// so a speed has to be looked up and cannot be computed from its step.
constexpr float kSpeeds[20] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                               1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 6.66f};
constexpr SLONG kRotorState = 112440;
// Balance runs from step 0 to step 40. At step 20 both gains are at unity, and each side of it
// lowers one of them.
constexpr int kBalanceCentre = 20;

// Pointer entry 2 holds Q+119, where Initialise places the first of the five filter sections, so
// that offset has to change in both places together.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_Q, 119),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_M2),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_M3),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FXAddressX(FX_AREA_PT, 7, FX_AREA_M6),
    FXAddressX(FX_AREA_PT, 8, FX_AREA_M3, 8192),
    FXAddressX(FX_AREA_PT, 9, FX_AREA_M3, 8256),
    FXAddressX(FX_AREA_PT, 10, FX_AREA_M7),
    FXAddressX(FX_AREA_PT, 11, FX_AREA_M7, 2048),
    FXAddressX(FX_AREA_PT, 12, FX_AREA_P, 29),
};
// Start values of P+0 to P+28, in force until parameters arrive. P+0 is 0, the same word a stopped
// motor gets. P+15 to P+18 equal what microphone step 1 and non-zero back panel and deflector
// steps write.
constexpr SLONG kFirstArea[29] = {0,        2048, 2048, 896, 2048, 2048, 128, 2048, 0, 0x7FFFFF,
                                  0,        0x7FFFFF, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 256,
                                  0,        256,  0,    448, 0,    48,   0,   0,    0};
// Y:Q+0..Q+6: the three oscillators (each pair also to X) and the unity word between them.
constexpr SLONG kSecondAreaFrom7[23] = {2936012, 2516582, 0x7FFFFF, 0, 0, 0, 0, 0, 0x7FFFFF, 0, 29, 29,
                                        0,       0x7FFFFF, 0, 0,    0x7FFFFF, 0, 5931584, 0x7FFFFF, 0x7FFFFF,
                                        0x7FFFFF, 0};

// Sets a pair to its start values in both memories. The second word of the pair at Q+5 is the one
// the mains frequency parameter replaces later.
void OscillatorPair(cFXManagerDriver& driver, ULONG first)
{
    driver.WriteY(FX_AREA_Q, first, 0x200000);
    driver.WriteY(FX_AREA_Q, first + 1, 2048);
    driver.WriteX(FX_AREA_Q, first, 0x200000);
    driver.WriteX(FX_AREA_Q, first + 1, 2048);
}

// A fixed section's five words, c4 first, each to Y and then X.
void Section(cFXManagerDriver& driver, ULONG first, const double c[5])
{
    for (ULONG i = 0; i < 5; ++i)
    {
        const SLONG word = ValueToDSPWord(c[4 - i]);
        driver.WriteY(FX_AREA_Q, first + i, word);
        driver.WriteX(FX_AREA_Q, first + i, word);
    }
}

// Holds no state: each handler reads the current values from the unit through cFXValues and writes
// the resulting words through the driver. Speed with motor stop, and drive with its bypass, are
// handled as pairs because a change to either one needs the other's current value as well.
class cRotarySpeakerConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        WriteFXRunY(driver, FX_AREA_P, 0, kFirstArea);
        OscillatorPair(driver, 0);
        OscillatorPair(driver, 2);
        driver.WriteY(FX_AREA_Q, 4, 0x7FFFFF);
        OscillatorPair(driver, 5);
        // This run ends at Q+29. The drive handler owns Q+30 to Q+36 and the mains depth is Q+37,
        // so the table must not grow without moving those.
        WriteFXRunY(driver, FX_AREA_Q, 7, kSecondAreaFrom7);
        driver.WriteY(FX_AREA_Q, 37, 0);

        double c[5];
        const double allPassFrequencies[3] = {1500, 2000, 3000};
        // A section takes five words, so the three all-pass sections start at Q+119, Q+124 and
        // Q+129. The two after the loop follow on directly at Q+134 and Q+139, and the last one
        // ends at Q+143.
        for (ULONG i = 0; i < 3; ++i)
        {
            CalculateSecondOrderAllPassCoeffs(9.0, allPassFrequencies[i], c[0], c[1], c[2], c[3], c[4]);
            Section(driver, 119 + 5 * i, c);
        }
        CalculateFirstOrderAllPassCoeffs(3500.0, c[0], c[1], c[2], c[3], c[4]);
        Section(driver, 134, c);
        CalculateFirstOrderShelfCoeffs(-15.0, 5500.0, 8.0, c[0], c[1], c[2], c[3], c[4]);
        Section(driver, 139, c);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        if (type == IFX_PARAM_ROTARY_SPEED || type == IFX_PARAM_ROTARY_MOTOR_STOP)
        {
            SpeedAndMotor(unit, driver);
            return;
        }
        if (type == IFX_PARAM_ROTARY_DRIVE || type == IFX_PARAM_ROTARY_DRIVE_BYPASS)
        {
            Drive(unit, driver);
            return;
        }
        // The paired parameters have already returned, so this range test admits the single-value
        // ones. It relies on their identifiers lying between the mains frequency and the
        // microphone separation.
        if (type < IFX_PARAM_ROTARY_MAINS_FREQ || type > IFX_PARAM_ROTARY_MIC_SEPARATION)
        {
            LOG_ERROR("No Rotary parameters handled: param type 0x%X", static_cast<unsigned>(type));
            unit.ConsumeParameter(type, parameter.mParameterSubType);
            return;
        }
        cFXValues values(unit);
        const int step = values.Step(type);
        // Consuming comes before the validity check, so values that fail the check are consumed
        // too and leave the DSP words as they were.
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        switch (type)
        {
        case IFX_PARAM_ROTARY_MAINS_FREQ:
            driver.WriteY(FX_AREA_Q, 6, RotationWord(step == 0 ? 50.0 : 60.0));
            return;
        case IFX_PARAM_ROTARY_MAINS_DEPTH:
            // As fractions of 2^23 these are about 0.0079 and 0.0025, so step 1 gives the stronger
            // hum, step 2 the weaker one, and any other step turns it off.
            driver.WriteY(FX_AREA_Q, 37, step == 1 ? 66270 : (step == 2 ? 20971 : 0));
            return;
        case IFX_PARAM_ROTARY_BALANCE:
            Balance(driver, step);
            return;
        case IFX_PARAM_ROTARY_BACK_PANEL:
            // The panel is a filter gain and a parameter word together; changing one without the
            // other would leave a mixture of the two states.
            unit.SetPEQGain(3, step == 0 ? 0x8000 : 0x8600);
            driver.WriteY(FX_AREA_P, 17, step == 0 ? 0 : cFXManagerDriver::kUnityWord);
            return;
        case IFX_PARAM_ROTARY_WIDTH:
            if (step >= 1 && step <= FXDelayTables::kRows)
            {
                FXDelayTables::WriteWidth(driver, 28, step);
            }
            return;
        case IFX_PARAM_ROTARY_DEFLECTORS:
            // Both words belong to one switch. A non-zero step restores the values Initialise
            // wrote, 0 in P+18 and 29 in Q+17.
            driver.WriteY(FX_AREA_P, 18, step == 0 ? cFXManagerDriver::kUnityWord : 0);
            driver.WriteY(FX_AREA_Q, 17, step == 0 ? 19 : 29);
            return;
        case IFX_PARAM_ROTARY_MICROPHONES:
            if (step >= 1 && step <= 3)
            {
                // One gain word per pick-up: step 1 opens P+15 alone, step 2 opens both, and step
                // 3 opens P+16 alone.
                driver.WriteY(FX_AREA_P, 15, step == 3 ? 0 : cFXManagerDriver::kUnityWord);
                driver.WriteY(FX_AREA_P, 16, step == 1 ? 0 : cFXManagerDriver::kUnityWord);
            }
            return;
        // Any identifier inside the accepted range that has no case of its own also lands here and
        // is written to P+14.
        default: // microphone separation
            driver.WriteY(FX_AREA_P, 14, step);
            return;
        }
    }

private:
    static void SpeedAndMotor(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        // The limits match the size of kSpeeds. The index step - 1 below has no check of its own,
        // so the limits and the table have to change together.
        const int step = values.StepIn(IFX_PARAM_ROTARY_SPEED, 1, 20);
        const bool stopped = values.Step(IFX_PARAM_ROTARY_MOTOR_STOP) != 0;
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // The sine is rounded to float before scaling; keeping it in double could alter the last
        // bit of the word. Speed 1.0 gives about 0.134 after the factor 1024, and the top speed
        // 6.66 gives about 0.893. A speed near 7.5 would reach 1.0 and no longer fit a signed
        // 24-bit fraction.
        const float s = static_cast<float>(std::sin(static_cast<double>(kSpeeds[step - 1]) * 0.00013089969391666666));
        driver.WriteY(FX_AREA_P, 1, static_cast<SLONG>(std::trunc(static_cast<double>(s) * 1024 * 8388608.0)) - 1);
        // The speed word above is written even when the motor is stopped, so a speed chosen
        // meanwhile is already in place at the restart. The two state words are rewritten only
        // while running, which includes each speed change.
        driver.WriteY(FX_AREA_P, 0, stopped ? 0 : 1);
        if (!stopped)
        {
            driver.WriteY(FX_AREA_P, 2, kRotorState);
            driver.WriteY(FX_AREA_P, 5, kRotorState);
        }
    }

    // Entry n of the balance table: 0.01, then 0.05 to 0.95 in steps of 0.05.
    static SLONG BalanceEntry(int n)
    {
        // Entry 0 is 0.01 instead of 0, so the lowered side never reaches silence. Entry 10 is
        // 0.5, which becomes 4194304.
        const double a = n == 0 ? 0.01 : 0.05 * n;
        return static_cast<SLONG>(std::trunc(a * 8388608.0));
    }

    static void Balance(cFXManagerDriver& driver, int step)
    {
        const SLONG unity = cFXManagerDriver::kUnityWord;
        if (step < 0 || step > 2 * kBalanceCentre)
        {
            return;
        }
        // Step 10 writes entry 10 (0.5) to Q+26 and unity to Q+27. Step 30 mirrors it: 40 - 30 =
        // 10, so Q+27 gets 0.5 and Q+26 unity.
        driver.WriteY(FX_AREA_Q, 26, step < kBalanceCentre ? BalanceEntry(step) : unity);
        driver.WriteY(FX_AREA_Q, 27, step > kBalanceCentre ? BalanceEntry(2 * kBalanceCentre - step) : unity);
    }

    static void Drive(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int drive = values.Step(IFX_PARAM_ROTARY_DRIVE);
        const int on = values.Step(IFX_PARAM_ROTARY_DRIVE_BYPASS);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // These are the words written when the drive is off. Despite the parameter's name, the
        // value 1 is what selects the computed curve below.
        SLONG words[7] = {0xC0000, 0, 0, 0, 0, 0, 0};
        if (on == 1)
        {
            const double l = drive / 100.0;
            const double a = std::pow(2.0, 4 * l - 42);
            const double b = std::pow(2.0, 2 * l - 22);
            // For a drive value of 1000, l is 10, a, b and c are 0.25 and d is 0.125. The words
            // become 917504, -1572864, -1572864, 2097152, 2097152, 0 and 0.
            const double c = std::pow(2.0, 6 * l - 62);
            const double d = std::pow(2.0, 2 * l - 23);
            const auto scaled = [](double value, double scale) { return static_cast<SLONG>(std::trunc(value * scale)); };
            // Because d is half of b, this equals 1 - d, and words[2] equals -12d. The scale
            // differs by word (2^20, 2^23 or 2^24), so a factor cannot be moved from one line to
            // another.
            words[0] = scaled(5 * d - 3 * b + 1, 1048576.0);
            words[1] = scaled(2 * a - 8 * c, 1048576.0);
            words[2] = scaled(4 * b - 20 * d, 1048576.0);
            words[3] = scaled(c, 8388608.0);
            words[4] = scaled(d, 16777216.0);
            words[5] = 0;
            words[6] = scaled(a - c, 1048576.0);
        }
        WriteFXRunY(driver, FX_AREA_Q, 30, words);
    }
};
} // namespace

// One stateless instance serves all callers; it is built on the first call.
const cFXEffectConversions& FXRotarySpeakerConversions()
{
    static const cRotarySpeakerConversions conversions;
    return conversions;
}
