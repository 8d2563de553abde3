// The automixer's settings: kept in battery-backed memory across a restart, carried by its status (both layouts,
// the scene safe), and its side-chain block on the DSPs.

#include "AutoMicMixerFixture.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class AutoMicMixerSettingsTest : public cAutoMicMixerFixture
{
protected:
    // Some settings away from their defaults.
    void ChangeSettings()
    {
        SwitchOn({1, 7, 40});
        SendByte(cAutoMicMixer::P_CHAIR_BASE + 7, 1);
        SendByte(cAutoMicMixer::P_SOLO_BASE + 40, 1);
        SendByte(cAutoMicMixer::P_MODE, 0);
        SendWord(cAutoMicMixer::P_HOLD, 20 * 4);
        SendByte(cAutoMicMixer::P_NOM_ATTENUATION, 2);
        SendWord(cAutoMicMixer::P_PRIORITY_BASE + 1, 0x8000 + 768);
        SendWord(cAutoMicMixer::P_OFF_ATTENUATION, 0x8000 - 5120);
        SendWord(cAutoMicMixer::P_CHAIR_DUCK, 0x8000 - 1536);
        SendWord(cAutoMicMixer::P_HPF, 20000);
        SendByte(cAutoMicMixer::P_BEST_MIC, 0);
        SendWord(cAutoMicMixer::P_CHAIR_SENSITIVITY, (8 + 2048) * 16);
        SendByte(cAutoMicMixer::P_FOLLOW_FADER, 1);
        SendByte(cAutoMicMixer::P_MUTE_BASE + 7, 1);
        SendWord(cAutoMicMixer::P_FADER_BASE + 1, 0x8000 - 2560);
    }

    std::vector<UBYTE> Status()
    {
        mControl->Clear();
        mControl->Send(mMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
        Drain();
        const std::vector<cKivNetMessage> replies = mControl->WithMethod(M_REPLY_OK);
        std::vector<UBYTE> bytes;
        if (replies.size() == 1)
        {
            for (UWORD i = 0; i < replies[0].GetLength(); ++i)
            {
                bytes.push_back(replies[0].GetUBYTE(i));
            }
        }
        return bytes;
    }

    void SendStatus(UWORD method, const std::vector<UBYTE>& status)
    {
        mControl->Send(mMixer->GetHandle(), method, status);
        Drain();
        LinkAll(400);
    }

    static UWORD Word(const std::vector<UBYTE>& bytes, size_t at)
    {
        return static_cast<UWORD>((bytes[at] << 8) | bytes[at + 1]);
    }
};

// The biquad design of the side-chain filters at 48 kHz, from its definition, as the ten DSP words (each
// coefficient x 2^23, the denominator terms negated, stored a2, a1, b2, b1, b0).
std::vector<SLONG> FilterWords(double high, double low)
{
    std::vector<SLONG> words;
    const double q = 0.707106781187;
    const double scale = 2.0;
    const double k = 96000;
    for (int f = 0; f < 2; ++f)
    {
        const double frequency = f == 0 ? high : low;
        const double w = 96000 * std::tan(M_PI * frequency / 48000);
        const double d = k * k + w * k / q + w * w;
        const double n = f == 0 ? k * k : w * w;
        const double sign = f == 0 ? -1 : 1;
        const double b0 = n / (d * scale);
        const double b1 = 2 * sign * n / (d * scale);
        const double a1 = -2 * (w * w - k * k) / (d * scale);
        const double a2 = -(k * k - w * k / q + w * w) / (d * scale);
        for (double value : {a2, a1, b0, b1, b0})
        {
            words.push_back(static_cast<SLONG>(std::trunc(value * 8388608.0)));
        }
    }
    return words;
}
} // namespace

TEST_F(AutoMicMixerSettingsTest, TheSettingsSurviveARestartAndABlankMemoryGivesTheDefaults)
{
    const std::vector<UBYTE> defaults = Status();
    ChangeSettings();
    const std::vector<UBYTE> changed = Status();
    ASSERT_EQ(changed.size(), 357u);
    mMixer.reset();
    OpenSRAM();
    Build();
    EXPECT_EQ(Status(), changed);
    EXPECT_EQ(mMixer->GetOnCount(), 3);
    EXPECT_EQ(mMixer->GetChairThreshold(), -60 * 256);
    // A blank memory (a new board) holds no valid words.
    mMixer.reset();
    OpenSRAM(true);
    Build();
    const std::vector<UBYTE> fresh = Status();
    EXPECT_EQ(fresh, defaults);
    ASSERT_EQ(fresh.size(), 357u);
    EXPECT_EQ(Word(fresh, 48), 0xFFFF);          // no solo
    EXPECT_EQ(fresh[50], 1);                     // NOM
    EXPECT_EQ(Word(fresh, 51), 10699);           // 20 Hz
    EXPECT_EQ(Word(fresh, 53), 56622);           // 20 kHz
    EXPECT_EQ(Word(fresh, 55), 0x8000 - 10240);  // -40 dB
    EXPECT_EQ(Word(fresh, 57), 75 * 4);          // 3 s
    EXPECT_EQ(Word(fresh, 204), 0x8000 - 2560);  // -10 dB
    EXPECT_EQ(Word(fresh, 206), 0xF600);         // the same, signed
    EXPECT_EQ(fresh[208], 1);                    // best mic
    EXPECT_EQ(Word(fresh, 209), (5 + 2048) * 16);
}

TEST_F(AutoMicMixerSettingsTest, AStatusRestoresTheSettingsAndARecallHonoursTheSceneSafe)
{
    ChangeSettings();
    const std::vector<UBYTE> changed = Status();
    mMixer.reset();
    OpenSRAM(true);
    Build();
    const std::vector<UBYTE> defaults = Status();
    // A recall while the automixer is safe changes nothing; a status set does.
    mMixer->SetSceneSafe(true);
    SendStatus(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, changed);
    EXPECT_EQ(Status(), defaults);
    mMixer->SetSceneSafe(false);
    mMixer->SetRecallFilter(true);
    SendStatus(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, changed);
    EXPECT_EQ(Status(), defaults);
    mMixer->SetRecallFilter(false);
    SendStatus(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, changed);
    EXPECT_EQ(Status(), changed);
    EXPECT_EQ(mMixer->GetSolo(), 40);
    EXPECT_TRUE(mMixer->IsChair(7));
    EXPECT_EQ(mMixer->GetOnCount(), 3);

    // The earlier layout clears bypass and follow fader and fetches the mute and fader copies afresh.
    SendByte(cAutoMicMixer::P_BYPASS, 1);
    std::vector<UBYTE> earlier(changed.begin(), changed.begin() + 211);
    SendStatus(M_ALL_SET_CURRENT_STORE, earlier);
    const std::vector<UBYTE> after = Status();
    EXPECT_EQ(after[211], 0);
    EXPECT_EQ(after[212], 0);
    EXPECT_EQ(std::vector<UBYTE>(after.begin(), after.begin() + 206),
              std::vector<UBYTE>(changed.begin(), changed.begin() + 206));
    // Any other length is not read.
    cLogCapture log;
    for (size_t length : {0u, 210u, 212u, 300u, 356u})
    {
        mControl->Send(mMixer->GetHandle(), M_ALL_SET_CURRENT_STORE, std::vector<UBYTE>(length, 1));
        Drain();
        EXPECT_EQ(Status(), after) << length;
    }
    EXPECT_TRUE(log.Contains("status of 300 bytes ignored"));
}

TEST_F(AutoMicMixerSettingsTest, TheSideChainBlockReachesTheDSPs)
{
    const ULONG filterSlots = cMardoDSPs::GetEquateValue(cAutoMicMixer::kEquateFilterSlots);
    const ULONG detectors = cMardoDSPs::GetEquateValue(cAutoMicMixer::kEquateDetectors);
    const ULONG gains = cMardoDSPs::GetEquateValue(cAutoMicMixer::kEquateSideChainGains);
    // A low-pass code below 40 Hz is designed at 40 Hz.
    SendWord(cAutoMicMixer::P_HPF, 18000);
    SendWord(cAutoMicMixer::P_LPF, 4000);
    const double high = 4 * std::pow(2.0, 18000 / 4608.0);
    const std::vector<SLONG> expected = FilterWords(high, 40.0);
    EXPECT_EQ(std::vector<SLONG>(mMixer->GetFilterWords(), mMixer->GetFilterWords() + 10), expected);
    SendByte(cAutoMicMixer::P_MUTE_BASE + 9, 1);
    SendByte(cAutoMicMixer::P_FOLLOW_FADER, 1);
    SendWord(cAutoMicMixer::P_FADER_BASE + 10, 0x8000 - 2560);
    SendWord(cAutoMicMixer::P_FADER_BASE + 11, 0);
    FlushDSP();
    for (int k = 0; k < cAutoMicMixer::kSideChainDSPs; ++k)
    {
        SCOPED_TRACE(k);
        // The low-pass was loaded last.
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(DSPX(k, kFilterBlock + 1 + static_cast<ULONG>(i)),
                      static_cast<ULONG>(expected[static_cast<size_t>(5 + i)]) & 0xFFFFFF);
        }
        EXPECT_EQ(DSPX(k, kFilterBlock), filterSlots + 5);
        EXPECT_EQ(DSPY(k, detectors + 7 * 3 + 0), 873u);
        EXPECT_EQ(DSPY(k, detectors + 7 * 3 + 1), 3494u);
        EXPECT_EQ(DSPY(k, detectors + 7 * 3 + 3), 3494u);
        EXPECT_EQ(DSPY(k, detectors + 7 * 3 + 5), 17458u);
    }
    // The detector constants to within one unit of their time constants.
    const double times[] = {0.2, 0.05, 0.05, 0.01};
    const ULONG words[] = {873, 3494, 3494, 17458};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(8388608.0 * (1 - std::exp(-1 / (48000 * times[i]))), words[i], 1.0);
    }
    // Input 10 muted, input 11 following its fader at -10 dB, input 12 at an off fader (-96 dB), input 13 at 0 dB.
    EXPECT_EQ(DSPY(1, gains + 1), MixerDSPWords::HeadroomGainWord(-24576, false));
    EXPECT_EQ(DSPY(1, gains + 2), MixerDSPWords::HeadroomGainWord(-2560, false));
    EXPECT_EQ(DSPY(1, gains + 3), MixerDSPWords::HeadroomGainWord(-24576, false));
    EXPECT_EQ(DSPY(1, gains + 4), MixerDSPWords::HeadroomGainWord(0, false));
    EXPECT_NE(DSPY(1, gains + 4), 0u);
}

// Where each setting lies in the full record, and what a record read gives back: the hold travels as four times
// its ticks (the low two bits dropped), the chair duck's second copy is written but not read.
TEST_F(AutoMicMixerSettingsTest, TheStatusLaysEverySettingAtItsPlace)
{
    ChangeSettings();
    const std::vector<UBYTE> status = Status();
    ASSERT_EQ(status.size(), 357u);
    struct sField
    {
        size_t mAt;
        int mWidth;
        UWORD mValue;
    };
    const sField fields[] = {
        {0, 1, 0},        {1, 1, 1},        {7, 1, 1},         {40, 1, 1},       {47, 1, 0},
        {48, 2, 40},      {50, 1, 0},       {51, 2, 20000},    {53, 2, 56622},   {55, 2, 0x8000 - 5120},
        {57, 2, 80},      {59, 1, 2},       {60, 2, 0x8000},   {62, 2, 0x8000 + 768},
        {154, 2, 0x8000}, {156 + 7, 1, 1},  {156 + 8, 1, 0},   {204, 2, 0x8000 - 1536},
        {206, 2, 0xFA00}, {208, 1, 0},      {209, 2, (8 + 2048) * 16}, {211, 1, 0},   {212, 1, 1},
        {213 + 7, 1, 1},  {213 + 8, 1, 0},  {261 + 2, 2, 0x8000 - 2560}, {261 + 94, 2, 0x8000},
    };
    for (const sField& field : fields)
    {
        SCOPED_TRACE(field.mAt);
        EXPECT_EQ(field.mWidth == 2 ? Word(status, field.mAt) : status[field.mAt], field.mValue);
    }

    std::vector<UBYTE> sent = status;
    sent[58] = 81;
    sent[206] = 0x12;
    sent[207] = 0x34;
    SendStatus(M_ALL_SET_CURRENT_STORE, sent);
    EXPECT_EQ(mMixer->GetHold(), 20);
    EXPECT_EQ(Status(), status);
}
