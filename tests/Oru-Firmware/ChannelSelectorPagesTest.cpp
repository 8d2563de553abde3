// The engine's channel selector as the PEQ page of the processing screen sees it, on the whole console in this
// process: a selection made on the touch screen moves the selector as the surface's select key does; input 3's
// high-pass frequency, set on its high-pass object, reaches the selector's listeners and the page's field; the
// page's HPF and IN switches, which carry the blocks' bypass, are lit while the block is in.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"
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

// The high-pass filter's parameter 1 is its bypass (1: both stages flat), and the selector's "HPF in" passes it on
// as it is (the surface's in-switch lights its LED while the state is off). The page's HPF and IN switches show the
// next state's image: lit while the filter or the EQ is in, and the graph's high-pass band is out while bypassed. A
// tap on the lit HPF switch bypasses input 3's filter, a tap on the dark one brings it back.
TEST_F(ChannelSelectorPagesTest, ThePagesInSwitchesAreLitWhileTheBlockIsIn)
{
    SelectOnScreen(STRIP_INPUT, 2);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    cSwitchWidget* hpf = page->GetSwitch("mHPFSwitch");
    cSwitchWidget* eq = page->GetSwitch("mInOutSwitch");
    ASSERT_NE(hpf, nullptr);
    ASSERT_NE(eq, nullptr);
    // The filter's own parameter object, whose bypass makes both stages flat in the DSP.
    auto* filter =
        dynamic_cast<cHighPassFilter*>(Router()->FindObject(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 2).c_str()));
    ASSERT_NE(filter, nullptr);
    auto bypassed = [filter] { return filter->GetFilterSet().mBypass != 0; };
    cRecordingListener listener("Selector Test Listener", 4);
    listener.ListenTo(*mSelector, kSelectedHPFIn);
    Settle(2);

    // Bypass sent on input 3's high-pass intermediate and on its EQ's intermediate (user-side bypass 0x1003): the
    // selector passes it on unchanged; the switches hold it and show its inverse.
    const std::string eqIntermediate = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";
    for (UBYTE bypass : {0, 1, 0})
    {
        listener.Clear();
        mEditor.Send(HighPass(2)->GetHandle(), kHPFBypass, {bypass});
        SendToEngine(eqIntermediate.c_str(), 0x1003, {bypass});
        ASSERT_EQ(listener.Count(kSelectedHPFIn), 1) << int(bypass);
        EXPECT_EQ(listener.WithMethod(kSelectedHPFIn).front().GetUBYTE(0), bypass);
        EXPECT_EQ(bypassed(), bypass != 0);
        for (cSwitchWidget* in : {hpf, eq})
        {
            EXPECT_EQ(in->GetCurrentState(), bypass) << in->objectName().toStdString();
            EXPECT_EQ(in->GetShownState(), bypass == 0 ? 1 : 0) << "lit while in";
        }
        EXPECT_EQ(page->GetGraph()->GetPreampHPFBand()->IsOut(), bypass != 0);
    }

    Touches::Tap(hpf);
    Settle(3);
    EXPECT_TRUE(bypassed()) << "a tap on the lit switch bypasses input 3's filter";
    EXPECT_EQ(hpf->GetShownState(), 0);
    EXPECT_TRUE(page->GetGraph()->GetPreampHPFBand()->IsOut());
    Touches::Tap(hpf);
    Settle(3);
    EXPECT_FALSE(bypassed());
    EXPECT_EQ(hpf->GetShownState(), 1);
    EXPECT_FALSE(page->GetGraph()->GetPreampHPFBand()->IsOut());
}
