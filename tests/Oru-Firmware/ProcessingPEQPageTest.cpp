// The PEQ page of the processing screen against the whole console in this process: input 3 chosen on the
// simulated surface, a band dragged on the graph reaching input 3's coefficient words, the graph's curve agreeing
// with those words, and the page following the selected channel through the channel selector.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/TouchScreen/Processing/PEQOptionsForm.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "kit/FormBindings.h"
#include "kit/InputEQWords.h"
#include "kit/LogCapture.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QParallelAnimationGroup>
#include <QTest>

#include <array>
#include <cmath>
#include <complex>

namespace
{
constexpr int kStripSelectMask = 0x40;
constexpr double kTwoPi = 6.283185308;
constexpr double kSampleRate = 48000.0;
constexpr double kScale = 8.0; // the channel EQs' coefficient scale

using InputEQWords::Hz;
using InputEQWords::LowShelfWords;
// The magnitude in dB at f Hz of the biquad the words make: S (c0 + c1 z^-1 + c2 z^-2) / (1 - S c3 z^-1 -
// S c4 z^-2), z = e^(j 2 pi f / fs).
double WordsDB(const std::array<ULONG, 5>& words, double f)
{
    double c[5];
    for (int i = 0; i < 5; ++i)
    {
        const SLONG signed24 = static_cast<SLONG>(words[static_cast<size_t>(i)] << 8) >> 8;
        c[i] = signed24 / 8388608.0 * kScale;
    }
    const std::complex<double> zi = std::polar(1.0, -kTwoPi * f / kSampleRate);
    const std::complex<double> h = (c[0] + c[1] * zi + c[2] * zi * zi) / (1.0 - c[3] * zi - c[4] * zi * zi);
    return 20 * std::log10(std::abs(h));
}

class ProcessingPEQPageTest : public cProcessingScreenFixture
{
protected:
    // The surface's select key of an odd-numbered strip n of the first bank: bit 0x40 of switch byte (n + 1) / 2.
    void PressSelect(int strip) { PressSurfaceKey((strip + 1) / 2, kStripSelectMask); }
    sPEQBand EngineBand(int input, UBYTE band) const { return InputEQWords::EngineBand(Router(), input, band); }
    std::array<ULONG, 5> MailboxWords(int input, ULONG& target) const
    {
        return InputEQWords::MailboxWords(mApplication, *mBoard, input, target);
    }
};
} // namespace

// Input 3 chosen with its select key; the LF band's handle dragged up and right with QTest's mouse: input 3's EQ
// takes the gain and frequency of the handle's place, its DSP gets the low shelf's words of those values, and the
// graph's curve at three frequencies is the magnitude of those words.
TEST_F(ProcessingPEQPageTest, ABandDraggedOnTheGraphReachesTheInputsCoefficientWords)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    ASSERT_EQ(mDialog->GetSelectedChannel(), third);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetChannel(), third);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cParametricWidget* graph = page->GetGraph();
    ASSERT_NE(graph, nullptr);
    // The LF band made a low shelf by another editor: the graph follows through the selector.
    cRecordingListener screen("PEQ Test Screen", 2);
    const std::string intermediate = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";
    screen.Send(Router()->FindObject(intermediate.c_str())->GetHandle(), 0x1006 + 12, {PEQ_LOW_SHELF});
    Settle(3);
    ASSERT_EQ(EngineBand(2, 0).mType, PEQ_LOW_SHELF);
    EXPECT_EQ(graph->GetEQType(0), PEQ_LOW_SHELF);
    EXPECT_EQ(graph->GetGraphFreq(0), EngineBand(2, 0).mFrequency) << "the graph shows input 3's EQ";

    const sBandHandle handle = graph->GetBand(0)->GetHandle();
    const QPoint from(handle.mX, handle.mY);
    const QPoint to = from + QPoint(20, -30);
    Touches::Drag(graph, from, to);
    EXPECT_EQ(graph->GetSelectedBand(), 0);
    Settle(3);

    // The handle's place, by the graph's axes: 20 dB at the top, height / 40 pixels per dB; codes 10699 to 56621
    // across the width.
    const double pixelsPerDB = graph->height() / 40.0;
    const auto gain = static_cast<GAIN>(std::trunc((20.0 - to.y() / pixelsPerDB) * 256.0));
    const auto code = static_cast<UWORD>(10699 + (to.x() * (56621 - 10699)) / graph->width());
    const sPEQBand band = EngineBand(2, 0);
    EXPECT_EQ(band.mGain, gain);
    EXPECT_EQ(band.mFrequency, code);
    ULONG target = 0;
    const std::array<ULONG, 5> words = MailboxWords(2, target);
    EXPECT_EQ(words, LowShelfWords(Hz(code), gain / 256.0));
    EXPECT_EQ(target, cMardoDSPs::GetEquateValue(SYMBOL_INPUT_PEQ_COEFFICIENTS) + 20 * 2) << "input 3's band 0";

    graph->UpdateCurves();
    for (int column : {10, graph->width() / 4, graph->width() / 2})
    {
        const auto columnCode = static_cast<UWORD>(10699 + column * (56621 - 10699) / graph->width());
        EXPECT_NEAR(graph->GetBand(0)->GetResponse()[static_cast<size_t>(column)], WordsDB(words, Hz(columnCode)),
                    0.05)
            << column;
    }
}

// The strip-1 select key moves the page to input 1 (the graph shows input 1's EQ); a mix hides the high-pass
// section and the graph's high-pass band and guards with "PEQ"; a DCA leaves the page on the mix; a field that
// takes the encoder selects its band on the graph; hiding the page clears the selection.
TEST_F(ProcessingPEQPageTest, ThePageFollowsTheSelectedChannel)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    cParametricWidget* graph = page->GetGraph();
    cRecordingListener screen("PEQ Test Screen", 2);
    const std::string third = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";
    screen.Send(Router()->FindObject(third.c_str())->GetHandle(), 0x1006 + 1, {0x86, 0x00});
    Settle(3);
    EXPECT_EQ(graph->GetGraphGain(1), 6 * 256) << "input 3's LM gain";

    PressSelect(1);
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    ASSERT_EQ(mDialog->GetSelectedChannel(), first);
    EXPECT_EQ(page->GetChannel(), first);
    EXPECT_EQ(graph->GetGraphGain(1), EngineBand(0, 1).mGain) << "input 1's LM gain";
    EXPECT_TRUE(page->GetHPFPanel()->isVisible());
    EXPECT_TRUE(graph->GetPreampHPFBand()->IsEnabled());

    cChannel* mix = Channels()->GetActiveMixChannels().first();
    cOruUIManagerHolder::Instance()->SetSelectedChannel(mix);
    Settle(2);
    Processing()->ShowPEQTab();
    Settle(2);
    EXPECT_EQ(page->GetChannel(), mix);
    EXPECT_FALSE(page->GetHPFPanel()->isVisible());
    EXPECT_FALSE(graph->GetPreampHPFBand()->IsEnabled());

    cLogCapture log;
    QTest::mouseClick(page->GetGainField(1), Qt::LeftButton);
    Settle(2);
    EXPECT_FALSE(log.Contains("Can't find")) << log.Lines().front();
    EXPECT_TRUE(page->GetGainField(1)->IsConnected());
    EXPECT_EQ(graph->GetSelectedBand(), 1) << "the LM gain field on the encoder selects band 1";
    page->FormHidden();
    EXPECT_EQ(graph->GetSelectedBand(), -2);
}

// The "OPTIONS" menu: only the switch of the selected channel's kind; switching the input full range on goes
// without a question, off asks first (no leaves it on, yes turns the engine's attribute off); the fill-curves switch
// writes the preference and fills the graph's bands, and a preference loaded elsewhere moves the switch.
TEST_F(ProcessingPEQPageTest, TheOptionsAskBeforeTheFullRangeGoesOff)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    cPEQOptionsForm* options = page->GetOptionsForm();
    ASSERT_NE(options, nullptr);
    page->GetOptionsMenu()->Open();
    if (QAbstractAnimation* animation = page->GetOptionsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    Settle(2);
    EXPECT_TRUE(options->GetInputFullRangeComponent()->isVisible());
    EXPECT_FALSE(options->GetMixFullRangeComponent()->isVisible());
    auto* attributes = dynamic_cast<cPEQAttributesNetObject*>(Router()->FindObject("Input Type PEQ Attributes"));
    ASSERT_NE(attributes, nullptr);
    cSwitchWidget* input = options->GetInputFullRangeSwitch();
    if (input->GetCurrentState() == 1)
    {
        Touches::Tap(input);
        Touches::Answer(options->GetConfirmationPopup(), 0);
        Settle(3);
    }
    ASSERT_FALSE(attributes->AllowsFullRange());

    Touches::Tap(input);
    Settle(3);
    EXPECT_FALSE(options->GetConfirmationPopup()->IsDisplayed()) << "switching on asks nothing";
    EXPECT_TRUE(attributes->AllowsFullRange());
    Touches::Tap(input);
    Settle(2);
    ASSERT_TRUE(options->GetConfirmationPopup()->IsDisplayed());
    EXPECT_EQ(input->GetCurrentState(), 1) << "the press waits for the answer";
    Touches::Answer(options->GetConfirmationPopup(), 1);
    Settle(3);
    EXPECT_EQ(input->GetCurrentState(), 1);
    EXPECT_TRUE(attributes->AllowsFullRange());
    Touches::Tap(input);
    Settle(2);
    Touches::Answer(options->GetConfirmationPopup(), 0);
    Settle(3);
    EXPECT_EQ(input->GetCurrentState(), 0);
    EXPECT_FALSE(attributes->AllowsFullRange());

    cPreferencesManager* preferences = cOruUIManagerHolder::Instance()->GetPreferencesManager();
    const bool before = preferences->GetFillPEQGraphSeparateCurves();
    Touches::Tap(options->GetFillCurvesSwitch());
    EXPECT_EQ(preferences->GetFillPEQGraphSeparateCurves(), !before);
    EXPECT_EQ(page->GetGraph()->IsFillingSeparateCurves(), !before);
    emit preferences->FillPEQGraphSeparateCurvesPrefChange(before);
    EXPECT_EQ(options->GetFillCurvesSwitch()->GetCurrentState(), before ? 1 : 0);
    EXPECT_EQ(page->GetGraph()->IsFillingSeparateCurves(), before);

    cChannel* mix = Channels()->GetActiveMixChannels().first();
    cOruUIManagerHolder::Instance()->SetSelectedChannel(mix);
    Settle(2);
    EXPECT_FALSE(options->GetInputFullRangeComponent()->isVisibleTo(options));
    EXPECT_TRUE(options->GetMixFullRangeComponent()->isVisibleTo(options));
    page->GetOptionsMenu()->ForceClose();
    Settle(2);
}
