// The automixer's side-chain block on DSPs 0-5: one side-chain gain per input, the shared high-pass and
// low-pass filter pair, and the detector constants of every input.

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// With Q at 1/sqrt(2) both second-order filters have a Butterworth response: flat in the passband
// and 3 dB down at the corner.
constexpr double kFilterQ = 0.707106781187;
constexpr double kFilterScale = 2.0;
constexpr double kWordScale = 8388608.0; // 2^23
// Limits only the frequency handed to the low-pass design, in Hz; the stored mLPF setting keeps
// its own value.
constexpr double kLowestLowPass = 40.0;
constexpr int kFilterWords = 5;
constexpr ULONG kDetectorWordsPerSlot = 7;

// Detector time constants as 24-bit fractions 2^23 (1 - e^(-1 / (48000 T))): 200 ms, 50 ms, 50 ms and 10 ms, at
// words 0, 1, 3 and 5 of a slot's block.
struct sDetectorWord
{
    ULONG mOffset;
    ULONG mValue;
};
const sDetectorWord kDetectorWords[] = {{0, 873}, {1, 3494}, {3, 3494}, {5, 17458}};

// Input 13 gives DSP 1, and callers add slot 13 % 8 = 5 themselves. The result can be null, so
// each caller tests it before writing.
cDSPM5637x* SideChainDSP(int n)
{
    return cDSPM5637x::GetDSP(static_cast<UBYTE>(n / cAutoMicMixer::kSlotsPerDSP));
}

// The designers give b0, b1, b2, a1, a2; the DSP takes a2, a1, b2, b1, b0.
void StoreFilter(const double values[kFilterWords], SLONG* words)
{
    // Reverses the order and scales by 2^23: values[4] (a2) lands in words[0], and a coefficient
    // of 0.5 becomes 4194304.
    for (int i = 0; i < kFilterWords; ++i)
    {
        words[i] = TruncateToSLONG(values[kFilterWords - 1 - i] * kWordScale);
    }
}
} // namespace

// Mute wins over the fader, and with follow fader off an unmuted input gets 0 dB. It reads the
// stored settings, so a caller must store a changed mute or fader before calling.
void cAutoMicMixer::UpdateSideChainGain(int n)
{
    GAIN gain = 0;
    if (mMute.Get(static_cast<size_t>(n)) != 0)
    {
        gain = kLevelFloor;
    }
    else if (mFollowFader.Get() != 0)
    {
        gain = mFader.Get(static_cast<size_t>(n));
    }
    if (cDSPM5637x* dsp = SideChainDSP(n))
    {
        dsp->WriteULONGYMem(cMardoDSPs::GetEquateValue(kEquateSideChainGains) + static_cast<ULONG>(n % kSlotsPerDSP),
                            MixerDSPWords::HeadroomGainWord(gain, false));
    }
}

// Fills only mFilterWords, with the high-pass in words 0-4 and the low-pass in words 5-9.
// WriteSideChainFilters has to run afterwards for the DSPs to get them, which is the hook order of
// the HPF and LPF rows.
void cAutoMicMixer::CalculateSideChainFilters()
{
    const double high = static_cast<double>(UWORDToFrequency(mHPF.Get()));
    double low = static_cast<double>(UWORDToFrequency(mLPF.Get()));
    if (low < kLowestLowPass)
    {
        low = kLowestLowPass;
    }
    double values[kFilterWords];
    CalculateSecondOrderHighPassCoeffs(kFilterQ, high, kFilterScale, values[0], values[1], values[2], values[3],
                                       values[4]);
    StoreFilter(values, mFilterWords);
    CalculateSecondOrderLowPassCoeffs(kFilterQ, low, kFilterScale, values[0], values[1], values[2], values[3],
                                      values[4]);
    StoreFilter(values, mFilterWords + kFilterWords);
}

void cAutoMicMixer::WriteSideChainFilters()
{
    const ULONG filterSlots = cMardoDSPs::GetEquateValue(kEquateFilterSlots);
    for (int k = 0; k < kSideChainDSPs; ++k)
    {
        cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(k));
        if (!dsp)
        {
            continue;
        }
        for (int f = 0; f < 2; ++f)
        {
            for (int i = 0; i < kFilterWords; ++i)
            {
                dsp->WriteULONGXMem(mFilterBlockAddress + 1 + static_cast<ULONG>(i),
                                    static_cast<ULONG>(mFilterWords[f * kFilterWords + i]));
            }
            // Both filters pass through the same load block, so the slot number in its first word
            // is written last, once the five coefficients behind it are in place. The high-pass
            // uses filterSlots and the low-pass filterSlots + 5.
            dsp->WriteULONGXMem(mFilterBlockAddress, filterSlots + static_cast<ULONG>(kFilterWords * f));
        }
    }
}

void cAutoMicMixer::WriteDetectorConstants()
{
    const ULONG base = cMardoDSPs::GetEquateValue(kEquateDetectors);
    for (int n = 0; n < kInputs; ++n)
    {
        cDSPM5637x* dsp = SideChainDSP(n);
        if (!dsp)
        {
            continue;
        }
        // Input 13 has its block at base + 35 on DSP 1, so its constants go to base + 35, 36, 38
        // and 40; words 2, 4 and 6 of the block are not written here.
        const ULONG block = base + kDetectorWordsPerSlot * static_cast<ULONG>(n % kSlotsPerDSP);
        for (const sDetectorWord& word : kDetectorWords)
        {
            dsp->WriteULONGYMem(block + word.mOffset, word.mValue);
        }
    }
}
