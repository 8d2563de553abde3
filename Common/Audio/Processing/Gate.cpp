/*
 * Keeps a noise gate's settings, turns its time codes into the words the DSP needs and writes them
 * to Y memory. A parameter message goes through the table to a field, then through the driver to
 * the DSP; for the three times a derived value is worked out and stored beside the code. A status
 * carries those derived values itself, and a restart writes the stored ones without calculating
 * them again. The intermediate at the end links a primary gate to an optional secondary one.
 */
#include "Common/Audio/Processing/Gate.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
constexpr UBYTE kStatusVersion = 1;
// One version byte, threshold and gain of two bytes each, three times of six bytes (a two-byte
// code and a four-byte derived value) and one byte for In: 1 + 4 + 18 + 1 = 24.
constexpr UWORD kStatusLength = 24;

constexpr GAIN kDefaultThreshold = -9216; // -36 dB
constexpr GAIN kDefaultGain = 5120;       // 20 dB
constexpr UWORD kDefaultAttack = 12072;
constexpr UWORD kDefaultHold = 31374;
constexpr UWORD kDefaultRelease = 28852;

// Both time conversions use this value, so changing its precision can change the derived words.
constexpr float kPeriod = 1.6666666e-4f; // 1/6000 s, held in single precision
constexpr SLONG kOpenOffset = 7690;
// 768 more than the open offset, which is 3 dB at 256 steps per dB. The gap keeps a signal near
// the threshold from opening and closing the gate in quick turn.
constexpr SLONG kCloseOffset = 8458;
constexpr ULONG kLargestWord = 0x7FFFFF;

// Load defaults passes the parameters on in this order; the intermediate links them in the same order.
constexpr UWORD kOrder[] = {5, 0, 3, 1, 4, 2};
constexpr UWORD kLinkOrder[] = {0, 3, 1, 4, 2, 5};

double TimeOfCode(UWORD timeCode)
{
    return static_cast<double>(UWORDToLogValue(timeCode));
}
} // namespace

cGate::cGate(const char* name, cGateDriver* driver, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kNumberOfParameters, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    // The regions are taken in this order between the two validity words, so moving a line changes
    // where the stored values are looked for.
    mValidity.TakeFirst(mRegions);
    mThreshold.Take(mRegions);
    mGain.Take(mRegions);
    mHoldCode.Take(mRegions);
    mHoldCount.Take(mRegions);
    mReleaseCode.Take(mRegions);
    mReleaseCoefficient.Take(mRegions);
    mAttackCode.Take(mRegions);
    mAttackCoefficient.Take(mRegions);
    // In lives in the first byte of a two-byte region.
    mIn.Attach(mRegions.Take(2));
    // When the stored values are kept, they have still to reach the DSP.
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        WriteAll();
    }
}

cGate::~cGate()
{
    Unregister();
}

// The step of a one-pole smoother for a period of 1/6000 s: a time of 0.01 s gives 1 - exp(-1/60),
// about 0.0165. Shorter times give larger steps, up to the full-scale word.
SLONG cGate::TimeCoefficient(UWORD timeCode)
{
    return FractionWord(1.0 - std::exp(-static_cast<double>(kPeriod) / TimeOfCode(timeCode)));
}

// Part periods are dropped: 0.0101 s is 60.6 periods and gives 60. The limit to what the DSP can
// count is applied in WriteHold, so the stored count may be larger.
ULONG cGate::HoldCount(UWORD timeCode)
{
    return static_cast<ULONG>(std::trunc(TimeOfCode(timeCode) / static_cast<double>(kPeriod)));
}

// Sends the stored coefficients and count, not values worked out from the codes. Whoever changes a
// code must therefore update its derived value before calling this.
void cGate::WriteAll() const
{
    mDriver->WriteIn(mIn != 0);
    mDriver->WriteThresholds(mThreshold);
    mDriver->WriteClosedGain(mGain);
    mDriver->WriteRelease(mReleaseCoefficient);
    mDriver->WriteAttack(mAttackCoefficient);
    mDriver->WriteHold(mHoldCount);
}

void cGate::WriteThreshold() const
{
    mDriver->WriteThresholds(mThreshold);
}

void cGate::WriteGain() const
{
    mDriver->WriteClosedGain(mGain);
}

void cGate::WriteIn() const
{
    mDriver->WriteIn(mIn != 0);
}

void cGate::LoadDefaults()
{
    mThreshold = kDefaultThreshold;
    mGain = kDefaultGain;
    mAttackCode = kDefaultAttack;
    // Each default code is set together with its derived value; WriteAll below would otherwise
    // send the old time.
    mAttackCoefficient = TimeCoefficient(kDefaultAttack);
    mHoldCode = kDefaultHold;
    mHoldCount = HoldCount(kDefaultHold);
    mReleaseCode = kDefaultRelease;
    mReleaseCoefficient = TimeCoefficient(kDefaultRelease);
    mIn = 0;
    // Runs after all the fields are set, so no parameter is announced while another still holds
    // its old value.
    for (UWORD parameter : kOrder)
    {
        NotifyParameter(static_cast<UWORD>(PARAMETER_BASE + parameter));
    }
    WriteAll();
}

// In the order of the status. A time's code comes with the value the gate derives from it: a message's code is
// turned into it, a status brings it beside the code, and the DSP gets it when the code changed.
const cGate::tRow cGate::kParameterRows[] = {
    tRow::Kept<&cGate::mThreshold, &cGate::WriteThreshold>(kThreshold, PARAMETER_PASSED_ON),
    tRow::Kept<&cGate::mGain, &cGate::WriteGain>(kGain, PARAMETER_PASSED_ON),
    tRow::Of(
        kHold, PARAMETER_PASSED_ON,
        [](cGate& gate, UWORD, SLONG code) {
            // A message stores the code, derives the count from it and writes it, even if the code
            // is the same as before.
            gate.mHoldCode = static_cast<UWORD>(code);
            gate.mHoldCount = HoldCount(gate.mHoldCode);
            gate.mDriver->WriteHold(gate.mHoldCount);
        },
        &tRow::ReadKept<&cGate::mHoldCode>,
        [](cGate& gate, UWORD, SLONG code) {
            // From a status, an unchanged code causes no DSP write and no notification here.
            if (code != gate.mHoldCode)
            {
                gate.mHoldCode = static_cast<UWORD>(code);
                gate.mDriver->WriteHold(gate.mHoldCount);
                kParameters.Inform(gate, P_HOLD);
            }
        }),
    tRow::Field<&cGate::mHoldCount>(eParameterForm::LONG),
    tRow::Of(
        kRelease, PARAMETER_PASSED_ON,
        [](cGate& gate, UWORD, SLONG code) {
            gate.mReleaseCode = static_cast<UWORD>(code);
            gate.mReleaseCoefficient = TimeCoefficient(gate.mReleaseCode);
            gate.mDriver->WriteRelease(gate.mReleaseCoefficient);
        },
        &tRow::ReadKept<&cGate::mReleaseCode>,
        [](cGate& gate, UWORD, SLONG code) {
            if (code != gate.mReleaseCode)
            {
                gate.mReleaseCode = static_cast<UWORD>(code);
                gate.mDriver->WriteRelease(gate.mReleaseCoefficient);
                kParameters.Inform(gate, P_RELEASE);
            }
        }),
    tRow::Field<&cGate::mReleaseCoefficient>(eParameterForm::LONG),
    tRow::Of(
        kAttack, PARAMETER_PASSED_ON,
        [](cGate& gate, UWORD, SLONG code) {
            gate.mAttackCode = static_cast<UWORD>(code);
            gate.mAttackCoefficient = TimeCoefficient(gate.mAttackCode);
            gate.mDriver->WriteAttack(gate.mAttackCoefficient);
        },
        &tRow::ReadKept<&cGate::mAttackCode>,
        [](cGate& gate, UWORD, SLONG code) {
            if (code != gate.mAttackCode)
            {
                gate.mAttackCode = static_cast<UWORD>(code);
                gate.mDriver->WriteAttack(gate.mAttackCoefficient);
                kParameters.Inform(gate, P_ATTACK);
            }
        }),
    tRow::Field<&cGate::mAttackCoefficient>(eParameterForm::LONG),
    tRow::Kept<&cGate::mIn, &cGate::WriteIn>(kIn, PARAMETER_PASSED_ON),
};
const cParameterTable<cGate> cGate::kParameters(cGate::kParameterRows);

void cGate::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    // Passes over the version byte, which AcceptStatus has already checked.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cGate::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

// These rows follow the parameter numbers 0 to 5, unlike the gate's own table, which follows the
// status layout.
const cGateIntermediate::tRow cGateIntermediate::kParameterRows[] = {
    Mirrored<cGate::kThreshold>(), Mirrored<cGate::kAttack>(),  Mirrored<cGate::kHold>(),
    Mirrored<cGate::kGain>(),      Mirrored<cGate::kRelease>(), Mirrored<cGate::kIn>(),
};
const cParameterTable<cMirrorIntermediate> cGateIntermediate::kParameters(cGateIntermediate::kParameterRows);

cGateIntermediate::cGateIntermediate(const char* name, const char* primaryName, const char* secondaryName)
    : cMirrorIntermediate(name, kParameters)
{
    SetCopy(cGate::P_IN, 1);
    for (UWORD parameter : kLinkOrder)
    {
        LinkFrom(primaryName, static_cast<UWORD>(PARAMETER_BASE + parameter), true, true);
    }
    // The secondary gate is optional: without a name for it, the intermediate only follows the
    // primary.
    if (IsGivenName(secondaryName))
    {
        for (UWORD parameter : kLinkOrder)
        {
            LinkTo(secondaryName, static_cast<UWORD>(PARAMETER_BASE + parameter), false);
        }
    }
}

cGateIntermediate::~cGateIntermediate()
{
    Unregister();
}

cGateDriver::cGateDriver(const char* name, cDSPM5637x* dsp, ULONG addressA, ULONG addressB,
                         cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mAddressA(addressA)
    , mAddressB(addressB)
{
    // The addresses must be set first, because the gate's constructor may write its stored values
    // through this driver.
    mGate = new cGate(name, this, sram);
    Adopt(mGate);
}

// With the default threshold of -9216 the gate opens at -16906 and closes at -17674. The offsets
// are taken off in 32 bits, before the result is limited.
void cGateDriver::WriteThresholds(GAIN threshold) const
{
    // Far below the screens' range the differences leave the 16-bit gain range: they end at its lower limit
    // (a close threshold of about -128 dB) instead of wrapping round to a loud level.
    WriteY(mAddressA + 0, EngineCoeffLookup().GetCoefficient(SaturatedGain(threshold - kOpenOffset), false, false));
    WriteY(mAddressA + 7, EngineCoeffLookup().GetCoefficient(SaturatedGain(threshold - kCloseOffset), false, false));
}

void cGateDriver::WriteAttack(SLONG coefficient) const
{
    WriteY(mAddressA + 1, coefficient);
}

// The largest count, 8388607 periods, is about 1398 seconds.
void cGateDriver::WriteHold(ULONG count) const
{
    // The DSP counts in 24 bits: a longer hold is held at the longest it can count.
    WriteY(mAddressA + 3, static_cast<SLONG>(count > kLargestWord ? kLargestWord : count));
}

void cGateDriver::WriteRelease(SLONG coefficient) const
{
    WriteY(mAddressA + 6, coefficient);
}

void cGateDriver::WriteClosedGain(GAIN gain) const
{
    // The depth is kept as a positive number and written as an attenuation: 5120 becomes -5120, or
    // -20 dB. It is widened before the sign changes because the negative of -32768 does not fit in
    // 16 bits.
    WriteY(mAddressA + 8, EngineCoeffLookup().GetCoefficient(SaturatedGain(-static_cast<SLONG>(gain)), false, false));
}

void cGateDriver::WriteIn(bool in) const
{
    // The two words are opposites: one is at full scale while the other is 0. With the gate in,
    // the second word is the full one.
    WriteY(mAddressB, in ? 0 : static_cast<SLONG>(kLargestWord));
    WriteY(mAddressB + 1, in ? static_cast<SLONG>(kLargestWord) : 0);
}
