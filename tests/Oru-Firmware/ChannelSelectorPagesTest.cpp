// The engine's channel selector as the PEQ page of the processing screen sees it, on the whole console in this
// process: a selection made on the touch screen moves the selector as the surface's select key does; input 3's
// high-pass frequency, set on its high-pass object, reaches the selector's listeners and the page's field; the
// high-pass filter's bypass reaches the page's HPF switch and the graph as "in", and the page's switch sets it.

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/ChannelSelector.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "kit/FormBindings.h"
#include "kit/MessageBytes.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <cmath>

namespace
{
constexpr UWORD kSelectedHPFFrequency = 0x1FF4;
constexpr UWORD kSelectedHPFIn = 0x1FF5;
constexpr UWORD kHPFBypass = 0x1001;
constexpr UWORD kHPFFrequency = 0x1002;

class ChannelSelectorPagesTest : public cProcessingScreenFixture
{
protected:
    void SetUp() override
    {
        cProcessingScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        Settle();
        mSelector = dynamic_cast<cChannelSelector*>(Router()->FindObject("Channel Selector"));
        ASSERT_NE(mSelector, nullptr);
    }
    void SelectOnScreen(eChannelStripType type, UBYTE number)
    {
        cShellFixture::SelectOnScreen(Channels()->GetChannel(type, number));
    }
    cParametricForm* OpenPEQPage()
    {
        Processing()->ShowPEQTab();
        Settle();
        return dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    }
    cNetObject* HighPass(UBYTE input) const
    {
        return Router()->FindObject(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, input).c_str());
    }
    void SendToEngine(const char* name, UWORD method, const std::vector<UBYTE>& data)
    {
        mEditor.Send(Router()->FindObject(name)->GetHandle(), method, data);
        Settle(3);
    }

    cChannelSelector* mSelector = nullptr;
    cRecordingListener mEditor{"Selector Test Editor", 2};
};
} // namespace

// Input 3 chosen with the touch screen's select listener: the selector selects it (as the surface's key would), the
// page shows input 3's LM gain, and choosing input 1 the same way moves both to input 1's.
TEST_F(ChannelSelectorPagesTest, ATouchScreenSelectionMovesTheEngineSelectorAndThePEQPage)
{
    const std::string third = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";
    SendToEngine(third.c_str(), 0x1006 + 1, WordBytes(0x8000 + 5 * 256)); // LM +5 dB
    SelectOnScreen(STRIP_INPUT, 2);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(mSelector->GetSelectedCategory(), MARDO_INPUT_CHANNEL);
    EXPECT_EQ(mSelector->GetSelectedIndex(), 2);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_EQ(page->GetChannel(), Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_EQ(page->GetGraph()->GetGraphGain(1), 5 * 256) << "input 3's LM gain";
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    SelectOnScreen(STRIP_INPUT, 0);
    EXPECT_EQ(mSelector->GetSelectedIndex(), 0);
    auto* first = dynamic_cast<cParametricEQ*>(Router()->FindObject(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 0).c_str()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(page->GetGraph()->GetGraphGain(1), first->GetBand(1).mGain) << "input 1's LM gain";
    EXPECT_NE(first->GetBand(1).mGain, 5 * 256);
}

// A frequency set on input 3's high-pass object while input 3 is selected reaches the selector's listener and the
// page's field and graph; one set on input 1's is kept for input 1 and shown when input 1 is selected.
TEST_F(ChannelSelectorPagesTest, TheHighPassFrequencyOfTheSelectedInputReachesThePage)
{
    SelectOnScreen(STRIP_INPUT, 2);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    cRecordingListener listener("Selector Test Listener", 4);
    listener.ListenTo(*mSelector, kSelectedHPFFrequency);
    Settle(2);

    const UWORD code = 20480; // f = 4 x 2^(code / 4608) Hz
    mEditor.Send(HighPass(2)->GetHandle(), kHPFFrequency, WordBytes(code));
    Settle(3);
    ASSERT_EQ(listener.Count(kSelectedHPFFrequency), 1);
    EXPECT_EQ(listener.WithMethod(kSelectedHPFFrequency).front().GetUWORD(0), code);
    const double hz = 4.0 * std::pow(2.0, code / 4608.0);
    EXPECT_EQ(page->GetHPFFrequencyField()->GetTextDisplay()->GetText(), QString::number(hz, 'f', 1));
    EXPECT_FLOAT_EQ(page->GetHPFFrequencyField()->GetPosition(), (code - 10699.0f) / (41314.0f - 10699.0f));
    EXPECT_EQ(page->GetGraph()->GetPreampHPFBand()->GetFrequency(), code);

    // Input 1 is not selected: nothing reaches the page until it is.
    listener.Clear();
    mEditor.Send(HighPass(0)->GetHandle(), kHPFFrequency, WordBytes(24576));
    Settle(3);
    EXPECT_EQ(listener.Count(kSelectedHPFFrequency), 0);
    EXPECT_EQ(page->GetGraph()->GetPreampHPFBand()->GetFrequency(), code);
    SelectOnScreen(STRIP_INPUT, 0);
    EXPECT_EQ(page->GetGraph()->GetPreampHPFBand()->GetFrequency(), 24576);
}

// The high-pass filter's parameter 1 is its bypass; the selector shows it as "HPF in". The filter switched in on
// its object shows the page's HPF switch on and the graph's band in; the page's switch tapped off bypasses the
// filter, and tapped on again brings it back.
TEST_F(ChannelSelectorPagesTest, TheHighPassBypassReachesThePageAsIn)
{
    SelectOnScreen(STRIP_INPUT, 2);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    cSwitchWidget* in = page->GetSwitch("mHPFSwitch");
    ASSERT_NE(in, nullptr);
    // The filter's own parameter object, whose bypass makes both stages flat in the DSP.
    auto* filter =
        dynamic_cast<cHighPassFilter*>(Router()->FindObject(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 2).c_str()));
    ASSERT_NE(filter, nullptr);
    auto bypassed = [filter] { return filter->GetFilterSet().mBypass != 0; };
    // A new listener is told at once.
    cRecordingListener listener("Selector Test Listener", 4);
    listener.ListenTo(*mSelector, kSelectedHPFIn, true);
    Settle(2);
    ASSERT_EQ(listener.Count(kSelectedHPFIn), 1);
    EXPECT_EQ(listener.WithMethod(kSelectedHPFIn).front().GetUBYTE(0), bypassed() ? 0 : 1);
    EXPECT_EQ(in->GetCurrentState(), bypassed() ? 0u : 1u);

    struct sCase
    {
        UBYTE mBypass;
        UBYTE mIn;
    };
    for (const sCase& c : {sCase{0, 1}, sCase{1, 0}, sCase{0, 1}})
    {
        listener.Clear();
        mEditor.Send(HighPass(2)->GetHandle(), kHPFBypass, {c.mBypass});
        Settle(3);
        ASSERT_EQ(listener.Count(kSelectedHPFIn), 1) << int(c.mBypass);
        EXPECT_EQ(listener.WithMethod(kSelectedHPFIn).front().GetUBYTE(0), c.mIn);
        EXPECT_EQ(in->GetCurrentState(), c.mIn);
        EXPECT_EQ(page->GetGraph()->GetPreampHPFBand()->IsOut(), c.mIn == 0);
    }

    Touches::Tap(in);
    Settle(3);
    EXPECT_EQ(in->GetCurrentState(), 0u);
    EXPECT_TRUE(bypassed()) << "the page's switch off bypasses input 3's filter";
    EXPECT_TRUE(page->GetGraph()->GetPreampHPFBand()->IsOut());
    Touches::Tap(in);
    Settle(3);
    EXPECT_FALSE(bypassed());
    EXPECT_FALSE(page->GetGraph()->GetPreampHPFBand()->IsOut());
}
