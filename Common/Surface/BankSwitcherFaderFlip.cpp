// The graphic-EQ fader flip of a bank: the selected mix's 28 bands on two pages across the banks, the band
// gains on the faders, resets on the select keys, band labels or gains on the displays, and the mix's analyser
// on the strip meters.
#include "Common/Surface/BankSwitcher.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/BankHost.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelSelectorLite.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>

namespace
{
// The flat gain stands for 0 dB and the lowest gain lies 3072 steps of 1/256 dB below it, at -12
// dB. The span of 6144 steps therefore ends at 0x8C00, +12 dB.
constexpr UWORD kFlatGain = 0x8000;
constexpr UWORD kLowestGain = 0x7400;
// The band gains the fader spans, from the lowest (24 dB in 1/256 dB).
constexpr GAIN kBandGainSpan = 6144;
// One fader step is about 24 gain units, so no position gives 0x8000 exactly. The window takes in
// the two nearest positions, 127 (gain 32755, 13 below) and 128 (32780, 12 above), and leaves out
// 126 (37 below) and 129 (36 above).
constexpr int kFlatWindow = 31;
// Analyser block: band b's level at word 2 + b; the loudest band's word index at byte 62.
constexpr UWORD kAnalyserLength = 63;
constexpr UWORD kLoudestBand = 62;

const char* const kBandLabels[cBankSwitcher::kBands] = {
    " 31  ", " 40  ", " 50  ", " 63  ", " 80  ", " 100 ", " 125 ", " 160 ", " 200 ", " 250 ",
    " 315 ", " 400 ", " 500 ", " 630 ", " 800 ", " 1k  ", "1.25k", "1.6k ", " 2k  ", "2.5k ",
    "3.15k", " 4k  ", " 5k  ", "6.3k ", " 8k  ", " 10k ", "12.5k", " 16k "};

// The mix outputs (groups, auxes, mains, matrices) have a graphic EQ.
bool IsGEQType(const cChannelStripControl* strip)
{
    return strip &&
           cChannelSelectorLite::KindOf(strip->GetStripType(), strip->GetNumber()) == cChannelSelectorLite::kKindMixOutput;
}

bool IsFlat(UWORD gain)
{
    const int distance = static_cast<int>(gain) - kFlatGain;
    return distance >= -kFlatWindow && distance <= kFlatWindow;
}
} // namespace

// Position 0 gives 0x7400 and 255 gives 0x8C00. The position must not exceed 255; FlipFaderMoved
// clamps it before calling.
UWORD cBankSwitcher::BandGainOfPosition(UWORD position)
{
    return static_cast<UWORD>(kLowestGain + static_cast<ULONG>(position) * kBandGainSpan / 255);
}

// The division drops the fraction: the flat gain gives 3072 * 255 / 6144 = 127.5, hence 127, the
// same value as kFlatFaderPosition.
UBYTE cBankSwitcher::PositionOfBandGain(UWORD gain)
{
    return static_cast<UBYTE>(((static_cast<long>(gain) - kLowestGain) * 255 / kBandGainSpan) & 0xFF);
}

const char* cBankSwitcher::BandLabel(UBYTE band)
{
    return band < kBands ? kBandLabels[band] : "";
}

void cBankSwitcher::SetPageRanges()
{
    struct sRanges
    {
        ULONG mConsole;
        eBank mBank;
        UBYTE mRanges[2][2];
    };
    // First and last band, both included, of page 1 and page 2 for a console and bank. The two
    // pages overlap: on console 2 they cover bands 0 to 15 and 12 to 27 over its banks, on console
    // 3 bands 0 to 23 and 4 to 27. The right bank has four bands on a page, so kExemptPosition
    // never falls on a band.
    static const sRanges kTable[] = {
        {2, BANK_LEFT, {{0, 11}, {12, 23}}},   {2, BANK_RIGHT, {{12, 15}, {24, 27}}},
        {3, BANK_LEFT, {{0, 11}, {4, 15}}},    {3, BANK_MIDDLE, {{12, 19}, {16, 23}}},
        {3, BANK_RIGHT, {{20, 23}, {24, 27}}},
    };
    const ULONG console = mManager ? mManager->GetConsoleID() : 0;
    // A console or bank without a row keeps its 0 .. 0 ranges, for which BandOfPosition finds no
    // band.
    for (const sRanges& row : kTable)
    {
        if (row.mConsole == console && row.mBank == mBank)
        {
            for (int page = 0; page < 2; ++page)
            {
                mPageRanges[page][0] = row.mRanges[page][0];
                mPageRanges[page][1] = row.mRanges[page][1];
            }
        }
    }
    for (UWORD& gain : mBandGains)
    {
        gain = kFlatGain;
    }
}

void cBankSwitcher::QueueFaderFlipLinks()
{
    AddParameterLink(sConsoleObjectNames::kMeteringRepeater, sMeteringRepeaterParameters::P_RTA_SUMMARY, GetName(),
                     kAnalyser, false, false, false);
    const std::string selector =
        (mFactory ? mFactory->GetUnitPrefix() : std::string()) + ObjectName(OBJECT_CHANNEL_SELECTOR);
    // Overlapping pages can name a band twice, as bands 4 to 11 on the left bank of console 3. The
    // flags hold each band to one link.
    bool linked[kBands] = {};
    for (const auto& range : mPageRanges)
    {
        if (range[0] == 0 && range[1] == 0)
        {
            continue;
        }
        for (int band = range[0]; band <= range[1] && band < kBands; ++band)
        {
            if (!linked[band])
            {
                linked[band] = true;
                const UWORD bandGain = static_cast<UWORD>(sChannelSelectorParameters::P_GEQ_BAND_FIRST + band);
                AddParameterLink(selector.c_str(), bandGain, GetName(),
                                 static_cast<UWORD>(kGEQBandGain + band), true, false, false);
            }
        }
    }
}

// The position is an offset from the first band of the page. With the range 24 to 27, position 2
// shows band 26, while position 4 would be 28 and gives -1. Callers must test for -1 before they
// index mBandGains with the result.
int cBankSwitcher::BandOfPosition(UBYTE position) const
{
    if (mFlipPage == 0)
    {
        return -1;
    }
    const UBYTE* range = mPageRanges[mFlipPage - 1];
    const int band = range[0] + position;
    if ((range[0] == 0 && range[1] == 0) || band > range[1] || band >= kBands)
    {
        return -1;
    }
    return band;
}

// Successive presses go from off to page 1, page 2 and off again. The press is ignored in freeze
// or safes mode and while the selected strip has no graphic EQ.
void cBankSwitcher::FaderFlipPressed()
{
    if (mFreezeMode || mSafesMode || !IsGEQType(mManager ? mManager->GetSelectedStrip() : nullptr))
    {
        return;
    }
    switch (mFlipPage)
    {
    case 0:
        EnterFirstPage(true);
        break;
    case 1:
        mFlipPage = 2;
        mFirstBlock = true;
        ShowFaderFlipPage();
        break;
    default:
        LeaveFaderFlip();
        break;
    }
}

// Also used to go back from page 2 to page 1 when another mix is selected, without announcing the
// switch again. The caller must have checked that the selected strip exists, as it is used below
// without a test. The page is set first because BandOfPosition depends on it.
void cBankSwitcher::EnterFirstPage(bool announce)
{
    const bool entering = mFlipPage == 0;
    mFlipPage = 1;
    mFirstBlock = true;
    if (announce)
    {
        InformOwnUBYTE(kFaderFlip, 1);
    }
    if (entering)
    {
        cChannelStripControl* unused = mFactory ? mFactory->GetUnusedChannel() : nullptr;
        for (UBYTE p = 0; p < mPositions; ++p)
        {
            if (BandOfPosition(p) < 0)
            {
                SendFaderPosition(p, 0);
            }
            if (unused)
            {
                unused->Connect(mListeners[p].get());
            }
        }
    }
    // Done after the loop, which has just given this position the unused strip, and also when the
    // flip was already on, since the selected strip may have changed.
    if (mBank == BANK_RIGHT && kExemptPosition < mPositions && mManager)
    {
        mManager->GetSelectedStrip()->Connect(mListeners[kExemptPosition].get());
    }
    ShowFaderFlipPage();
}

void cBankSwitcher::LeaveFaderFlip()
{
    // Cleared before the links are restored, so that BandOfPosition no longer claims any position
    // for a band.
    mFlipPage = 0;
    InformOwnUBYTE(kFaderFlip, 0);
    Relink();
    RefreshSelectLEDs();
}

void cBankSwitcher::FaderFlipSelectionChanged(cChannelStripControl* strip)
{
    if (IsGEQType(strip))
    {
        EnterFirstPage(false);
    }
    else
    {
        LeaveFaderFlip();
    }
}

// During the flip the select LED means that the band is flat. The display shows the gain in the
// alternative view and the band label otherwise.
void cBankSwitcher::ShowBand(UBYTE position, UBYTE band)
{
    const UWORD gain = mBandGains[band];
    SendFaderPosition(position, PositionOfBandGain(gain));
    SetSelectLED(position, BoolToUBYTE(IsFlat(gain)));
    cChannelListener* listener = mListeners[position].get();
    listener->SetColour(1);
    if (mManager && mManager->IsAlternativeViewOn())
    {
        listener->ShowGain(gain);
    }
    else
    {
        listener->SetName(BandLabel(band));
    }
}

void cBankSwitcher::ShowFaderFlipPage()
{
    if (mFlipPage == 0)
    {
        return;
    }
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        const int band = BandOfPosition(p);
        if (band >= 0)
        {
            ShowBand(p, static_cast<UBYTE>(band));
        }
        else if (!IsExempt(p))
        {
            mListeners[p]->SetColour(0);
            mListeners[p]->SetName("");
        }
    }
}

// The new gain is stored and announced, but no position is sent back to the fader being moved.
void cBankSwitcher::FlipFaderMoved(UBYTE position, UWORD faderPosition)
{
    const int band = BandOfPosition(position);
    if (band < 0)
    {
        return;
    }
    const UWORD gain = BandGainOfPosition(faderPosition > 255 ? 255 : faderPosition);
    mBandGains[band] = gain;
    InformOwnUWORD(static_cast<UWORD>(kGEQBandGain + band), gain);
    SetSelectLED(position, BoolToUBYTE(IsFlat(gain)));
    cChannelListener* listener = mListeners[position].get();
    if (mManager && mManager->IsAlternativeViewOn())
    {
        listener->ShowGain(gain);
    }
    else if (mManager && mManager->DisplaysParameterValues())
    {
        listener->ShowTemporaryGain(gain, BandLabel(static_cast<UBYTE>(band)));
    }
}

// Sets the band at this position back to 0 dB. A position without a band only has its LED put out.
void cBankSwitcher::FlipSelectPressed(UBYTE position)
{
    const int band = BandOfPosition(position);
    if (band < 0)
    {
        SetSelectLED(position, 0);
        return;
    }
    mBandGains[band] = kFlatGain;
    InformOwnUWORD(static_cast<UWORD>(kGEQBandGain + band), kFlatGain);
    SendFaderPosition(position, kFlatFaderPosition);
    // The LED was lit by the press itself: the stored state is made to differ so that it is sent.
    mSelectStates[position] = 0;
    SetSelectLED(position, 1);
    cChannelListener* listener = mListeners[position].get();
    if (mManager && mManager->IsAlternativeViewOn())
    {
        listener->ShowGain(kFlatGain);
    }
    else if (mManager && mManager->DisplaysParameterValues())
    {
        listener->ShowTemporaryGain(kFlatGain, BandLabel(static_cast<UBYTE>(band)));
    }
}

// The gain is stored even while the flip is off or the band is on the other page, so a later
// ShowFaderFlipPage has it ready.
void cBankSwitcher::BandGainReceived(UBYTE band, UWORD gain)
{
    mBandGains[band] = gain;
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        if (BandOfPosition(p) == band)
        {
            ShowBand(p, band);
        }
    }
}

void cBankSwitcher::AnalyserReceived(const cKivNetMessage* message)
{
    if (mFlipPage == 0)
    {
        return;
    }
    // Every level read lies inside the block; a shorter block is refused whole.
    if (!RequireLength(message, kAnalyserLength))
    {
        return;
    }
    const UBYTE loudest = message->GetUBYTE(kLoudestBand);
    // Set when a page is entered; it marks one accepted block as the first for the meters, and a
    // block refused for its length does not use it up.
    const bool first = mFirstBlock;
    mFirstBlock = false;
    const bool peaks = mManager && mManager->ShowsAnalyserPeak();
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        const int band = BandOfPosition(p);
        if (band < 0)
        {
            continue;
        }
        const SWORD level = static_cast<SWORD>(message->GetUWORD(static_cast<UWORD>(2 * (2 + band))));
        mListeners[p]->SetMeter(level, first);
        // The loudest band arrives as a word index, hence the offset of 2: band 15 (1k) is
        // reported as 17.
        mListeners[p]->SetPeak(peaks && loudest == 2 + band);
    }
}
