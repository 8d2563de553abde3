/*
 * Turns frequency, slope and bypass settings into ten coefficient words and keeps the words
 * together with those settings for the DSP. A user change reaches the intermediate, which designs
 * both stages and sends one complete filter set; the parameter object stores that set, has its
 * driver load the words and lets the message travel on. A set arriving from the primary only
 * updates the intermediate's settings and is not designed again, so the two objects do not answer
 * each other endlessly. Status records and battery-backed memory carry finished words, so
 * restoring a filter needs no design step.
 */
#include "Common/Audio/Processing/HighPassFilter.h"

#include "Common/Audio/Engine/BiquadDesigners.h"
#include "Common/Audio/BoardLink/DSPWord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 2;
constexpr UWORD kStatusLength = 35;
constexpr UWORD kVersion1Length = 25;
// A stage word holds a fraction no larger than 1 in size, while biquad terms approach 2, so
// designs are halved: a gain of 1 becomes 0.5, or 0x400000, and the 0x7CA45F in kFlatStage
// (0.9738) stands for 1.9475.
constexpr double kScale = 2.0;
constexpr double kFlatWidth = 0.7071;
constexpr double kNyquist = 24000.0;

// The two stages of each slope type: a first- or second-order high-pass (with its Q) or a flat bell, at the
// frequency divided by a factor.
enum eStageKind
{
    STAGE_FIRST_ORDER,
    STAGE_SECOND_ORDER,
    STAGE_FLAT,
};
struct sStage
{
    eStageKind mKind;
    // Read only for a second-order stage; the other kinds carry 0.0 here.
    double mQ;
    double mDivisor;
};
struct sSlope
{
    sStage mStages[2];
};
constexpr sSlope kSlopes[] = {
    {{{STAGE_SECOND_ORDER, 0.7071067811865476, 1.0}, {STAGE_FLAT, 0.0, 1.0}}},                   // 12 dB/oct
    {{{STAGE_FIRST_ORDER, 0.0, 1.0}, {STAGE_SECOND_ORDER, 1.0, 1.0}}},                           // 18 dB/oct
    {{{STAGE_SECOND_ORDER, 0.541196100146, 1.0}, {STAGE_SECOND_ORDER, 1.30656296488, 1.0}}},     // 24 dB/oct
    {{{STAGE_FIRST_ORDER, 0.0, 1.32267579991}, {STAGE_SECOND_ORDER, 0.691046625825, 1.44761713315}}}, // Bessel
};
// Must equal the number of rows in kSlopes, because CalculateCoeffs tests the slope against it
// before indexing.
constexpr UBYTE kSlopeTypes = 4;

// The five designed coefficients as stage words: c4, c3, c2, c1, c0.
void StageWords(const double c[5], SLONG* words)
{
    for (int i = 0; i < 5; ++i)
    {
        words[i] = ValueToDSPWord(c[4 - i]);
    }
}

// The feedback and feedforward terms of a 0 dB bell cancel, so the stage passes the signal
// unchanged, although c1 to c4 are not zero and still depend on the frequency.
void FlatStage(double frequency, SLONG* words)
{
    double c[5];
    CalculateProportionalQBellCoeffs(0.0, frequency, kFlatWidth, kScale, c[0], c[1], c[2], c[3], c[4]);
    StageWords(c, words);
}
} // namespace

// c4 is the exact negative of c2, and c3 of c1, which makes the stage flat. Having the words ready
// lets LoadDefaults and version 1 records fill a stage without running a designer.
const SLONG cHighPassFilter::kFlatStage[5] = {static_cast<SLONG>(0xFFC3596A), 0x7CA45F, 0x3CA696,
                                              static_cast<SLONG>(0xFF835BA1), 0x400000};

// The words fill bytes 0 to 39 as full 32-bit values, unlike the 24-bit packing of the status
// record. Read uses the same offsets, so the two methods and kLength have to change together.
void sHighPassFilterSet::Write(cKivNetMessage* message) const
{
    message->SetLength(kLength);
    for (int i = 0; i < kWords; ++i)
    {
        message->SetSLONG(mWords[i], 4 * i);
    }
    message->SetUWORD(mFrequency, 40);
    message->SetUBYTE(mSlope, 42);
    message->SetUBYTE(mBypass, 43);
}

void sHighPassFilterSet::Read(const cKivNetMessage* message)
{
    for (int i = 0; i < kWords; ++i)
    {
        mWords[i] = message->GetSLONG(4 * i);
    }
    mFrequency = message->GetUWORD(40);
    mSlope = message->GetUBYTE(42);
    mBypass = message->GetUBYTE(43);
}

cHighPassFilter::cHighPassFilter(const char* name, cHighPassFilterDriver* driver, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    // The stored members are taken between the two validity words. The reset callback comes last
    // because setting defaults writes to members that must already have their storage.
    mValidity.TakeFirst(mRegions);
    mWords.Take(mRegions, sHighPassFilterSet::kWords);
    mFrequency.Take(mRegions);
    mSlope.Take(mRegions);
    mBypass.Take(mRegions);
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        LoadFilter();
    }
}

cHighPassFilter::~cHighPassFilter()
{
    // Done here, while this class's members and overrides still exist; by the time the base
    // destructor runs they are gone.
    Unregister();
}

sHighPassFilterSet cHighPassFilter::GetFilterSet() const
{
    sHighPassFilterSet filter;
    for (int i = 0; i < sHighPassFilterSet::kWords; ++i)
    {
        filter.mWords[i] = mWords.Get(static_cast<size_t>(i));
    }
    filter.mFrequency = mFrequency;
    filter.mSlope = mSlope;
    filter.mBypass = mBypass;
    return filter;
}

// Changes the stored values only; callers follow it with LoadFilter, which reads them back, so the
// order cannot be swapped.
void cHighPassFilter::Store(const sHighPassFilterSet& filter)
{
    for (int i = 0; i < sHighPassFilterSet::kWords; ++i)
    {
        mWords.Set(static_cast<size_t>(i), filter.mWords[i]);
    }
    mFrequency = filter.mFrequency;
    mSlope = filter.mSlope;
    mBypass = filter.mBypass;
}

void cHighPassFilter::LoadFilter() const
{
    // The DSP receives only the words. Bypass has its effect because a bypassed set is designed as
    // two flat stages, not through a separate switch.
    mDriver->LoadFilter(GetFilterSet().mWords);
}

// The bypass flag of 1 agrees with the flat words, and kDefaultFrequency is the 100 Hz they were
// designed for, so these values belong together.
void cHighPassFilter::LoadDefaults()
{
    sHighPassFilterSet filter;
    for (int i = 0; i < 5; ++i)
    {
        filter.mWords[i] = kFlatStage[i];
        filter.mWords[5 + i] = kFlatStage[i];
    }
    filter.mFrequency = kDefaultFrequency;
    filter.mSlope = 0;
    filter.mBypass = 1;
    Store(filter);
    LoadFilter();
    NotifyParameter(M_FILTER_SET);
}

// A filter set is kept and loaded as it came, then passed on.
const cHighPassFilter::tRow cHighPassFilter::kParameterRows[] = {
    tRow::Bytes(
        kFilterSet, PARAMETER_PASSED_ON,
        [](cHighPassFilter& block, UWORD, const cKivNetMessage& message) {
            // The words are not derived from the frequency or slope here, so the sender must
            // supply a set whose parts match.
            sHighPassFilterSet filter;
            filter.Read(&message);
            block.Store(filter);
            block.LoadFilter();
            return true;
        },
        [](const cHighPassFilter& block, UWORD, cKivNetMessage& message) { block.GetFilterSet().Write(&message); }),
};
const cParameterTable<cHighPassFilter> cHighPassFilter::kParameters(cHighPassFilter::kParameterRows);

void cHighPassFilter::SetStatus(const cKivNetMessage* message)
{
    const int version = AcceptStatus(message, {{1, kVersion1Length}, {2, kStatusLength}}, "Unknown version");
    if (version < 0)
    {
        return;
    }
    const sHighPassFilterSet stored = GetFilterSet();
    sHighPassFilterSet received = stored;
    if (version == 2)
    {
        for (int i = 0; i < sHighPassFilterSet::kWords; ++i)
        {
            // Three bytes per word: the tenth starts at 1 + 27 = 28 and ends at 30, just before
            // the frequency code at 31.
            received.mWords[i] = GetWord24(message, 1 + 3 * i);
        }
        received.mFrequency = message->GetUWORD(31);
        received.mSlope = message->GetUBYTE(33);
        received.mBypass = message->GetUBYTE(34);
    }
    else
    {
        // The single-stage form carries stage 1 as c0 to c4; stage 2 becomes flat.
        for (int i = 0; i < 5; ++i)
        {
            // Reverses the order: c4 for word 0 comes from offset 1 + 12 = 13, and c0 for word 4
            // from offset 1.
            received.mWords[i] = GetWord24(message, 1 + 3 * (4 - i));
            received.mWords[5 + i] = kFlatStage[i];
        }
        received.mFrequency = message->GetUWORD(18);
        // Type 0 is the slope made of one second-order stage and one flat stage, the same shape
        // the older record takes here.
        received.mSlope = 0;
        received.mBypass = message->GetUBYTE(24);
    }
    // A status equal to the stored filter ends here without reloading the DSP or notifying
    // listeners.
    bool changed = received.mFrequency != stored.mFrequency || received.mSlope != stored.mSlope ||
                   received.mBypass != stored.mBypass;
    for (int i = 0; i < sHighPassFilterSet::kWords; ++i)
    {
        changed = changed || received.mWords[i] != stored.mWords[i];
    }
    if (changed)
    {
        Store(received);
        LoadFilter();
        NotifyParameter(M_FILTER_SET);
    }
}

UWORD cHighPassFilter::WriteStatus(cKivNetMessage* message)
{
    const sHighPassFilterSet filter = GetFilterSet();
    message->SetLength(kStatusLength);
    message->SetUBYTE(kStatusVersion, 0);
    for (int i = 0; i < sHighPassFilterSet::kWords; ++i)
    {
        // The low 24 bits are enough for a stage word: 0xFFC3596A is carried as 0xC3596A. Version
        // 1 is only read, never written.
        SetWord24(message, filter.mWords[i], 1 + 3 * i);
    }
    message->SetUWORD(filter.mFrequency, 31);
    message->SetUBYTE(filter.mSlope, 33);
    message->SetUBYTE(filter.mBypass, 34);
    return kStatusLength;
}

cHighPassFilterIntermediate::cHighPassFilterIntermediate(const char* name, const char* primaryName,
                                                         const char* secondaryName)
    : cProcessingNetObject(name, kParameters.NumberOfParameters(), false)
{
    UseParameterTable(kParameters);
    LinkFrom(primaryName, cHighPassFilter::M_FILTER_SET, true, true);
    if (IsGivenName(secondaryName))
    {
        LinkTo(secondaryName, cHighPassFilter::M_FILTER_SET, false);
    }
}

cHighPassFilterIntermediate::~cHighPassFilterIntermediate()
{
    Unregister();
}

// The range checks come before the bypass case, so a bypassed filter with an unknown slope or too
// high a frequency is refused as well. On false, words is left untouched.
bool cHighPassFilterIntermediate::CalculateCoeffs(UWORD frequencyCode, UBYTE slope, bool bypass, SLONG words[10])
{
    const double frequency = static_cast<double>(UWORDToFrequency(frequencyCode));
    if (slope >= kSlopeTypes)
    {
        LOG_ERROR("Unknown filter type!!");
        return false;
    }
    // Testing the undivided frequency covers both stages, since no divisor in kSlopes is below 1.
    if (frequency >= kNyquist)
    {
        LOG_ERROR("Filter settings out of range: Freq = %f", frequency);
        return false;
    }
    if (bypass)
    {
        FlatStage(frequency, words);
        FlatStage(frequency, words + 5);
        return true;
    }
    for (int s = 0; s < 2; ++s)
    {
        const sStage& stage = kSlopes[slope].mStages[s];
        // For the Bessel slope at 100 Hz the first-order stage is designed at about 75.6 Hz and
        // the second-order stage at about 69.1 Hz; the other slopes divide by 1.
        const double f = frequency / stage.mDivisor;
        switch (stage.mKind)
        {
        case STAGE_FIRST_ORDER:
        {
            double c[5];
            CalculateFirstOrderHighPassCoeffs(f, kScale, c[0], c[1], c[2], c[3], c[4]);
            StageWords(c, words + 5 * s);
            break;
        }
        case STAGE_SECOND_ORDER:
        {
            double c[5];
            CalculateSecondOrderHighPassCoeffs(stage.mQ, f, kScale, c[0], c[1], c[2], c[3], c[4]);
            StageWords(c, words + 5 * s);
            break;
        }
        case STAGE_FLAT:
            FlatStage(f, words + 5 * s);
            break;
        }
    }
    return true;
}

// The primary's filter set is passed on after the settings it changed; a user setting is passed on after the
// filter set designed from it.
const cHighPassFilterIntermediate::tRow cHighPassFilterIntermediate::kParameterRows[] = {
    tRow::Bytes(cHighPassFilter::kFilterSet, PARAMETER_PASSED_ON,
                [](cHighPassFilterIntermediate& intermediate, UWORD, const cKivNetMessage& message) {
                    return intermediate.FilterSetFromPrimary(message);
                }),
    tRow::Kept<&cHighPassFilterIntermediate::mBypass, &cHighPassFilterIntermediate::SendFilterSet>(
        kBypass, PARAMETER_PASSED_ON),
    tRow::Kept<&cHighPassFilterIntermediate::mFrequency, &cHighPassFilterIntermediate::SendFilterSet>(
        kFrequency, PARAMETER_PASSED_ON),
    tRow::Kept<&cHighPassFilterIntermediate::mSlope, &cHighPassFilterIntermediate::SendFilterSet>(
        kSlope, PARAMETER_PASSED_ON),
};
const cParameterTable<cHighPassFilterIntermediate> cHighPassFilterIntermediate::kParameters(
    cHighPassFilterIntermediate::kParameterRows);

void cHighPassFilterIntermediate::SendFilterSet()
{
    sHighPassFilterSet filter;
    // When the design fails nothing is sent, so the parameter objects keep their previous filter.
    // The design needs all three settings, whichever one changed.
    if (CalculateCoeffs(mFrequency, mSlope, mBypass, filter.mWords))
    {
        filter.mFrequency = mFrequency;
        filter.mSlope = mSlope;
        filter.mBypass = BoolToUBYTE(mBypass);
        // Notification hands out the message to fill, so the set is written into it before
        // SendNotification.
        filter.Write(&Notification(cHighPassFilter::M_FILTER_SET, sHighPassFilterSet::kLength));
        SendNotification();
    }
}

// Each member is updated before its listeners are told. With the initial members, a default set
// from the primary announces only the frequency (0 to 21398), as slope 0 and bypass on already
// match.
bool cHighPassFilterIntermediate::FilterSetFromPrimary(const cKivNetMessage& message)
{
    sHighPassFilterSet filter;
    filter.Read(&message);
    if (filter.mFrequency != mFrequency)
    {
        mFrequency = filter.mFrequency;
        NotifyParameter(M_FREQUENCY);
    }
    if (filter.mSlope != mSlope)
    {
        mSlope = filter.mSlope;
        NotifyParameter(M_SLOPE);
    }
    const bool bypass = UBYTEToBool(filter.mBypass);
    if (bypass != mBypass)
    {
        mBypass = bypass;
        NotifyParameter(M_BYPASS);
    }
    return true;
}

cHighPassFilterDriver::cHighPassFilterDriver(const char* name, cDSPM5637x* dsp, ULONG mailbox, ULONG blockBase,
                                             cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mMailbox(mailbox)
    , mBlockBase(blockBase)
{
    // The new object may call LoadFilter from its constructor, before mFilter is assigned. That
    // works because the mailbox and block base are already initialised and LoadFilter does not use
    // mFilter.
    mFilter = new cHighPassFilter(name, this, sram);
    Adopt(mFilter);
}

void cHighPassFilterDriver::LoadFilter(const SLONG words[10]) const
{
    // Both stages go through the same mailbox, one after the other; the block base tells them
    // apart.
    LoadMailbox(mMailbox, mBlockBase, words);
    LoadMailbox(mMailbox, mBlockBase + 5, words + 5);
}
