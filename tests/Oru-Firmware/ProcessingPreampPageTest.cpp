// The pre-amp page of the processing screen against the whole console in this process: the controls touched with
// QTest's mouse reach the pre-amp of the socket that feeds the selected input (its object and the simulated
// board's pre-amp word) and the input's digital attenuator, and the page follows the channel chosen on the
// simulated surface, showing only the sections that apply to it.

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Oru-Core/Common/Channels/AudioSendPoint.h"
#include "Oru-Core/Common/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/Socket.h"
#include "Oru-Core/Common/Channels/SocketManager.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/TouchScreen/Processing/PreampForm.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/Touches.h"

#include <QTest>

#include <cmath>

namespace
{
constexpr int kStripSelectMask = 0x40;
constexpr int kTouchAndTurnSlot = 39;
// The pre-amp word's bits: 2 pad, 1 phantom power.
constexpr UWORD kPadBit = 0x0004;
constexpr UWORD kPhantomBit = 0x0002;

class ProcessingPreampPageTest : public cProcessingScreenFixture
{
protected:
    cPreampForm* OpenPage()
    {
        Processing()->ShowPreampTab();
        Settle();
        return dynamic_cast<cPreampForm*>(Processing()->GetPage(cProcessingForm::PAGE_PREAMP));
    }
    void PressSelect(int strip) { PressSurfaceKey((strip + 1) / 2, kStripSelectMask); }
    cSocket* LocalSocket(int n) const
    {
        const QList<cSocket*>& local =
            cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_LOCAL, true);
        return n < local.size() ? local.at(n) : nullptr;
    }
    // Patches the channel (and its partner) to local sockets, as the patchbay does, and lets the repatch through.
    void Patch(cChannel* channel, cSocket* left, cSocket* right = nullptr)
    {
        cAudioSendPoint* none = cOruUIManagerHolder::Instance()->GetPointManager()->GetSendPoint(SOURCE_MUTED_CHANNEL, 0);
        channel->SetInputSources(left ? left->GetSendPoint() : none, right ? right->GetSendPoint() : none);
        LinkAll(2000);
        Settle(4);
    }
    template <class tObject>
    tObject* Engine(eEngineObject object, int number) const
    {
        const std::string name = ObjectName(object, number);
        return dynamic_cast<tObject*>(Router()->FindObject(name.c_str()));
    }
    // The last word the simulated board's local pre-amp of that number received (0 before any).
    UWORD BoardWord(int local) const
    {
        const auto frames = mBoard->PreampFrames();
        return frames.empty() ? 0 : frames.back()[static_cast<size_t>(local)];
    }
    void Hold(QWidget* widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QTest::qWait(cSwitchWidget::kPressAndHoldMs + 100);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QCoreApplication::processEvents();
    }
};
} // namespace

// Input 3 on local socket 2 (a socket with a pre-amp), chosen with the surface's select key: the page shows the
// socket's pre-amp; the gain field touched takes the encoder, and the turned gain reaches the pre-amp in decibels
// as the field shows them (0x8000 = 0 dB, 256 steps per dB) and the board's word; the pad touched and 48V held
// set their bits in the board's word; polarity reaches the input's attenuator.
TEST_F(ProcessingPreampPageTest, ControlsTouchedReachThePreampAndTheBoard)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Patch(third, LocalSocket(1));
    PressSelect(3);
    ASSERT_EQ(mDialog->GetSelectedChannel(), third);
    cPreampForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetChannel(), third);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    ASSERT_EQ(page->GetLeftSocket(), LocalSocket(1));
    EXPECT_TRUE(page->GetValue("mGainValue")->isVisible());
    EXPECT_EQ(page->GetPanel("mPreampPanel")->GetTitle(), QStringLiteral("Socket Preamp"));
    EXPECT_EQ(page->CalculateCurrentSourceSettings().mIndex, 1) << "input sockets";
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), 1);

    auto* preamp = Engine<cAnalogueInput>(OBJECT_SURFACE_ANALOGUE_INPUT, 1);
    ASSERT_NE(preamp, nullptr);
    cValueWidget* gain = page->GetValue("mGainValue");
    Touches::Tap(gain);
    Settle(2);
    ASSERT_TRUE(gain->IsConnected()) << "the gain field has the encoder";
    const GAIN before = preamp->GetGain();
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 6);
    Settle(6);
    const GAIN after = preamp->GetGain();
    EXPECT_GT(after, before) << "the encoder raised the gain";
    EXPECT_GE(after, 5 * 256);
    EXPECT_LE(after, 60 * 256);
    // The field reads the gain (on the wire 0x8000 = 0 dB, 256 steps per dB; the pre-amp holds it less 0x8000)
    // in whole decibels, cut.
    const int decibels = static_cast<int>(std::trunc(after / 256.0));
    EXPECT_EQ(gain->GetText().split(QLatin1Char(' ')).first(), QString::number(decibels)) << after;
    const UWORD gainWord = BoardWord(1);
    EXPECT_EQ(gainWord & cAnalogueInputDriverBase::kGainCodeMask, cAnalogueInputDriverBase::GainCode(after));

    cSwitchWidget* pad = page->GetSwitch("mPadSwitch");
    ASSERT_FALSE(preamp->GetPad());
    Touches::Tap(pad);
    Settle(4);
    EXPECT_TRUE(preamp->GetPad());
    EXPECT_EQ(BoardWord(1), gainWord | kPadBit);
    // With the pad in, the field reads the gain 20 dB (5120 steps) lower.
    const int padded = static_cast<int>(std::trunc((after - 5120) / 256.0));
    EXPECT_EQ(gain->GetText().split(QLatin1Char(' ')).first(), QString::number(padded));

    cSwitchWidget* phantom = page->GetSwitch("m48VSwitch");
    Touches::Tap(phantom);
    Settle(4);
    EXPECT_FALSE(preamp->GetPhantomPower()) << "48V needs a hold";
    Hold(phantom);
    Settle(4);
    EXPECT_TRUE(preamp->GetPhantomPower());
    EXPECT_EQ(BoardWord(1), gainWord | kPadBit | kPhantomBit);

    // The scene-safe switch sets the safe of the socket's pre-amp (local socket n: "Scene safe manager" 0x1556 + n).
    cNetObject* safes = Router()->FindObject(ObjectName(OBJECT_SCENE_SAFE_MANAGER));
    ASSERT_NE(safes, nullptr);
    cRecordingListener safe("Preamp Test Safes", 0x600);
    safe.ListenTo(*safes, 0x1557);
    Settle(2);
    Touches::Tap(page->GetSwitch("mSceneSafeSwitch"));
    Settle(4);
    ASSERT_FALSE(safe.WithMethod(0x1557).empty());
    EXPECT_EQ(*safe.WithMethod(0x1557).back().GetDataPointer(), 1);

    auto* attenuator = Engine<cDigitalAttenuator>(OBJECT_INPUT_DIGITAL_ATTENUATOR, 2);
    ASSERT_NE(attenuator, nullptr);
    const bool inverted = attenuator->IsInverted();
    Touches::Tap(page->GetSwitch("mPolaritySwitch"));
    Settle(4);
    EXPECT_NE(attenuator->IsInverted(), inverted);
    // Another input on the same socket's neighbour leaves this pre-amp alone.
    EXPECT_FALSE(Engine<cAnalogueInput>(OBJECT_SURFACE_ANALOGUE_INPUT, 0)->GetPad());
}

// The surface's strip-1 select key moves the page to input 1 (its own socket's pre-amp values); an unpatched input
// hides the pre-amp; a stereo input shows the stereo source list; a mix hides the high-pass section and the option
// buttons, and its pre-amp panel is guarded by "Ext Ip" for an aux, "Preamp" for a group; a DCA leaves the page.
TEST_F(ProcessingPreampPageTest, ThePageFollowsTheSelectedChannel)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Patch(first, LocalSocket(0));
    Patch(third, LocalSocket(1));
    PressSelect(3);
    cPreampForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Touches::Tap(page->GetSwitch("mPadSwitch"));
    Settle(4);
    ASSERT_TRUE(Engine<cAnalogueInput>(OBJECT_SURFACE_ANALOGUE_INPUT, 1)->GetPad());
    EXPECT_EQ(page->GetSwitch("mPadSwitch")->GetCurrentState(), 1);

    PressSelect(1);
    ASSERT_EQ(mDialog->GetSelectedChannel(), first);
    EXPECT_EQ(page->GetChannel(), first);
    EXPECT_EQ(page->GetLeftSocket(), LocalSocket(0));
    EXPECT_EQ(page->GetSwitch("mPadSwitch")->GetCurrentState(), 0) << "input 1's pre-amp has no pad";
    EXPECT_TRUE(page->GetPanel("mHPFPanel")->GetStyle() == 8);
    EXPECT_TRUE(page->GetGraph()->isVisible());
    EXPECT_TRUE(page->GetSwitch("mTrimOnSurfaceButton")->isVisible());

    Patch(first, nullptr);
    EXPECT_EQ(page->GetLeftSocket(), nullptr) << "the repatch refreshes the page";
    EXPECT_FALSE(page->GetValue("mGainValue")->isVisible());
    EXPECT_FALSE(page->GetSwitch("mTrimOnSurfaceButton")->isVisible());
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), 0) << "Unassigned";

    cChannel* stereo = Channels()->GetChannel(STRIP_INPUT, 44);
    ASSERT_TRUE(stereo->IsStereo());
    Select(stereo);
    EXPECT_TRUE(page->GetSourceList(true)->isVisible());
    EXPECT_FALSE(page->GetSourceList(false)->isVisible());

    const struct
    {
        eChannelStripType mType;
        int mPermission;
    } mixes[] = {{STRIP_MONO_AUX, 17}, {STRIP_MONO_GROUP, 10}};
    for (const auto& mix : mixes)
    {
        cChannel* channel = nullptr;
        for (cChannel* active : Channels()->GetActiveMixChannels())
        {
            const eChannelStripType type = active->GetChannelStripType();
            if ((type == mix.mType || type == static_cast<eChannelStripType>(mix.mType + 1)) && !channel)
            {
                channel = active;
            }
        }
        ASSERT_NE(channel, nullptr) << mix.mType;
        Select(channel);
        Processing()->ShowExtInTab();
        Settle(2);
        EXPECT_EQ(page->GetChannel(), channel);
        EXPECT_EQ(page->GetPanel("mHPFPanel")->GetStyle(), 3) << "inactive for a mix";
        EXPECT_FALSE(page->GetGraph()->isVisible());
        EXPECT_FALSE(page->GetSwitch("mTrimOnSurfaceButton")->isVisible());
        EXPECT_EQ(static_cast<int>(page->GetPreampGuard()->GetPermission()), mix.mPermission) << mix.mType;
    }
    cChannel* kept = page->GetChannel();
    Select(Channels()->GetChannel(STRIP_DCA, 0));
    EXPECT_EQ(page->GetChannel(), kept);
}

// The channel's source in the page's terms (list index, number field's data), for buses, effect outputs and the
// signal generator; a mono bus on a stereo channel cannot be shown (255) and is logged.
TEST_F(ProcessingPreampPageTest, TheSourceListShowsWhatFeedsTheChannel)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cPreampForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    cAudioSendRecievePointManager* points = cOruUIManagerHolder::Instance()->GetPointManager();
    cChannel* mono = Channels()->GetChannel(STRIP_INPUT, 2);
    cChannel* stereo = Channels()->GetChannel(STRIP_INPUT, 44);
    const struct
    {
        bool mStereo;
        eAudioSourceType mType;
        UBYTE mNumber;
        int mIndex;
        int mData;
    } cases[] = {
        {false, SOURCE_STEREO_AUX, 3, 9, 3},   {false, SOURCE_MONO_GROUP, 1, 6, 1},
        {false, SOURCE_MAIN, 2, 11, 2},        {false, SOURCE_MAIN, 0, 10, 0},
        {false, SOURCE_FX_OUTPUT, 4, 3, 4},    {false, SOURCE_UTILITY, 9, 5, 0},
        {true, SOURCE_STEREO_AUX, 2, 7, 1},    {true, SOURCE_STEREO_MATRIX, 2, 9, 1},
        {true, SOURCE_MAIN, 0, 8, 0},          {true, SOURCE_MONO_AUX, 1, cPreampForm::kNoIndex, 0},
    };
    for (const auto& c : cases)
    {
        cChannel* channel = c.mStereo ? stereo : mono;
        cAudioSendPoint* left = points->GetSendPoint(c.mType, c.mNumber);
        ASSERT_NE(left, nullptr) << c.mType << " " << int(c.mNumber);
        cAudioSendPoint* right = c.mStereo ? points->GetSendPoint(c.mType, static_cast<UBYTE>(c.mNumber + 1)) : nullptr;
        channel->SetInputSources(left, right ? right : left);
        LinkAll(2000);
        Select(channel);
        ASSERT_EQ(page->GetChannel(), channel);
        const cPreampForm::sSourceSettings settings = page->CalculateCurrentSourceSettings();
        EXPECT_EQ(settings.mIndex, c.mIndex) << c.mType << " " << int(c.mNumber) << (c.mStereo ? " stereo" : " mono");
        EXPECT_EQ(settings.mData, c.mData) << c.mType << " " << int(c.mNumber);
        if (c.mIndex != cPreampForm::kNoIndex)
        {
            EXPECT_EQ(page->GetSourceList(c.mStereo)->GetCurrentIndex(), c.mIndex);
        }
    }
}
