// The pre-amp page of the processing screen against the whole console in this process: the controls touched with
// QTest's mouse reach the pre-amp of the socket that feeds the selected input (its object and the simulated
// board's pre-amp word) and the input's digital attenuator, and the page follows the channel chosen on the
// simulated surface, showing only the sections that apply to it.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Processing/GlobalPreAmpOptions.h"
#include "Oru-Core/TouchScreen/Processing/PreampForm.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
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
    // The console with input 3 on local socket 2, selected with the surface's key, and the page on it (null when
    // it did not open).
    cPreampForm* OpenOnThirdInput()
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        Settle();
        Patch(Channels()->GetChannel(STRIP_INPUT, 2), LocalSocket(1));
        PressSelect(3);
        cPreampForm* page = OpenPage();
        return page && page->GetChannel() == Channels()->GetChannel(STRIP_INPUT, 2) ? page : nullptr;
    }
    // Opens the drop-down with a tap and taps the entry in its list.
    void Choose(cListSelectionWidget* list, int entry)
    {
        ASSERT_TRUE(Touches::Choose(list, entry, [this] { Settle(4); }));
    }
    // The number field takes the encoder with a tap and is turned until it shows another entry.
    UWORD TurnField(cPreampForm* page, int detents)
    {
        const UWORD before = page->GetSocketDriver()->GetSelectedData();
        cValueWidget* field = page->GetValue("mSocketField");
        if (!field->IsConnected())
        {
            Touches::Tap(field);
            Settle(2);
        }
        EXPECT_TRUE(field->IsConnected()) << "the number field has the encoder";
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, detents);
        EXPECT_TRUE(RunUntil([&] { return page->GetSocketDriver()->GetSelectedData() != before; }));
        Settle(2);
        return page->GetSocketDriver()->GetSelectedData();
    }
    bool ApplyEnabled(cPreampForm* page) const { return page->GetSwitch("mApplyButton")->isEnabled(); }
    bool CancelEnabled(cPreampForm* page) const { return page->GetSwitch("mCancelButton")->isEnabled(); }
    cChannelMapper* Mapper() const { return dynamic_cast<cChannelMapper*>(Router()->FindObject(ObjectName(OBJECT_CHANNEL_MAPPER))); }
    // What the engine's channel mapper feeds the input channel from, as the send point names it.
    static sAudioSource SourceOf(const cAudioSendPoint* point)
    {
        return point ? MakeAudioSource(point->GetType(), point->GetNumber()) : sAudioSource{};
    }
    cPreAmpOptionManager* OptionManager() const
    {
        return dynamic_cast<cPreAmpOptionManager*>(Router()->FindObject(ObjectName(OBJECT_PREAMP_OPTION_MANAGER)));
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
    cLogCapture log;
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Patch(third, LocalSocket(1));
    PressSelect(3);
    ASSERT_EQ(mDialog->GetSelectedChannel(), third);
    cPreampForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The pages' pad switchers (made from their gain fields) are made before their links are asked for, so the
    // console's forms link nothing that is not there yet and the system builder never misses one.
    EXPECT_EQ(log.Count("is linked before it is made"), 0);
    EXPECT_EQ(log.Count("Pad Exponent Switcher"), 0);
    EXPECT_EQ(page->GetChannel(), third);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    ASSERT_EQ(page->GetLeftSocket(), LocalSocket(1));
    EXPECT_TRUE(page->GetValue("mGainValue")->isVisible());
    EXPECT_EQ(page->GetPanel("mPreampPanel")->GetTitle(), QStringLiteral("Socket Preamp"));
    // The lists' popups open help topics of their own.
    for (bool stereo : {false, true})
    {
        ASSERT_NE(page->GetSourceList(stereo)->GetPopup(), nullptr);
        EXPECT_EQ(page->GetSourceList(stereo)->GetPopup()->GetHelpTag(), QStringLiteral("SocketTypeSelect"));
    }
    auto* slope = dynamic_cast<cListSelectionWidget*>(page->Widget("mHPFTypeCombo"));
    ASSERT_TRUE(slope && slope->GetPopup());
    EXPECT_EQ(slope->GetPopup()->GetHelpTag(), QStringLiteral("HPFTypeSelect"));
    EXPECT_EQ(page->CalculateCurrentSourceSettings().mIndex, 1) << "input sockets";
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), 1);
    // The slope list offers the four slopes and shows the filter's (a fresh console's 12 dB Butterworth).
    auto* slopes = dynamic_cast<cListSelectionWidget*>(page->Widget("mHPFTypeCombo"));
    ASSERT_NE(slopes, nullptr);
    EXPECT_EQ(slopes->GetItemCount(), 4);
    EXPECT_EQ(slopes->GetSelectedItemText(), "12 dB Butterworth");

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
    for (const char* panel : {"mPreampPanel", "mPreampOptionPanel", "mHPFPanel"})
    {
        EXPECT_TRUE(PanelStateWords::Shown(page->GetPanel(panel)).isEmpty()) << panel << " shows its controls only";
    }

    Patch(first, nullptr);
    EXPECT_EQ(page->GetLeftSocket(), nullptr) << "the repatch refreshes the page";
    EXPECT_FALSE(page->GetValue("mGainValue")->isVisible());
    EXPECT_FALSE(page->GetSwitch("mTrimOnSurfaceButton")->isVisible());
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), 0) << "Unassigned";
    // The emptied panels say why they are empty.
    EXPECT_EQ(PanelStateWords::Shown(page->GetPanel("mPreampPanel")), QStringLiteral("Unassigned"));
    EXPECT_EQ(PanelStateWords::Shown(page->GetPanel("mPreampOptionPanel")), QStringLiteral("Unassigned"));
    EXPECT_TRUE(PanelStateWords::Shown(page->GetPanel("mHPFPanel")).isEmpty()) << "an input's HPF";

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
        EXPECT_EQ(PanelStateWords::Shown(page->GetPanel("mHPFPanel")), QStringLiteral("No HPF on this channel"));
        EXPECT_EQ(PanelStateWords::Shown(page->GetPanel("mPreampOptionPanel")),
                  QStringLiteral("No preamp option on this channel"));
        EXPECT_EQ(PanelStateWords::Shown(page->GetPanel("mPreampPanel")), QStringLiteral("Unassigned")) << mix.mType;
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

// Input 3 on local socket 2: the page shows that socket and offers neither Apply nor Cancel. Another socket
// turned up in the number field offers both and names the socket; Cancel shows the channel's real socket again.
// Another socket applied patches input 3 to it in the engine's channel mapper, and the repatch comes back to the
// page; the signal generator chosen in the list and applied feeds the channel from the generator.
TEST_F(ProcessingPreampPageTest, ASourceChosenOnThePageIsPatchedWithApplyAndCancelShowsTheRealOne)
{
    cPreampForm* page = OpenOnThirdInput();
    ASSERT_NE(page, nullptr);
    cChannel* third = page->GetChannel();
    ASSERT_NE(Mapper(), nullptr);
    Settle(2);
    const QList<cSocket*>& sockets = cOruUIManagerHolder::Instance()->GetSocketManager()->GetInputSockets();
    const UWORD patched = static_cast<UWORD>(sockets.indexOf(LocalSocket(1)));
    EXPECT_EQ(page->GetSocketDriver()->GetSelectedData(), patched);
    EXPECT_FALSE(ApplyEnabled(page));
    EXPECT_FALSE(CancelEnabled(page));

    const UWORD other = TurnField(page, 3);
    ASSERT_NE(other, patched);
    ASSERT_LT(other, sockets.size());
    EXPECT_TRUE(ApplyEnabled(page));
    EXPECT_TRUE(CancelEnabled(page));
    EXPECT_EQ(page->findChild<cTextDisplay*>(QStringLiteral("mSocketDescription"))->GetText(),
              sockets.at(other)->GetFullName());
    EXPECT_EQ(third->GetInputSource(), LocalSocket(1)->GetSendPoint()) << "nothing patched before Apply";

    Touches::Tap(page->GetSwitch("mCancelButton"));
    Settle(4);
    EXPECT_EQ(page->GetSocketDriver()->GetSelectedData(), patched);
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), 1);
    EXPECT_FALSE(ApplyEnabled(page));
    EXPECT_FALSE(page->GetValue("mSocketField")->IsConnected()) << "Cancel gives the encoder back";

    const UWORD chosen = TurnField(page, 2);
    ASSERT_NE(chosen, patched);
    cSocket* target = sockets.at(chosen);
    Touches::Tap(page->GetSwitch("mApplyButton"));
    ASSERT_TRUE(RunUntil([&] { return Mapper()->GetInputChannelSource(2) == SourceOf(target->GetSendPoint()); }));
    Settle(4);
    EXPECT_EQ(third->GetInputSource(), target->GetSendPoint());
    EXPECT_EQ(page->GetLeftSocket(), target) << "the repatch refreshed the page";
    EXPECT_FALSE(ApplyEnabled(page));

    Choose(page->GetSourceList(false), 5);
    EXPECT_TRUE(ApplyEnabled(page));
    EXPECT_FALSE(page->GetValue("mSocketField")->isVisible()) << "the generator has no number";
    const sAudioSource fourth = Mapper()->GetInputChannelSource(3);
    Touches::Tap(page->GetSwitch("mApplyButton"));
    const sAudioSource generator = MakeAudioSource(SOURCE_UTILITY, 9);
    ASSERT_TRUE(RunUntil([&] { return Mapper()->GetInputChannelSource(2) == generator; }));
    Settle(4);
    EXPECT_EQ(Mapper()->GetInputChannelSource(3), fourth) << "the generator's second side goes to no neighbour";
    EXPECT_EQ(page->CalculateCurrentSourceSettings().mIndex, 5);
    EXPECT_FALSE(ApplyEnabled(page));
    EXPECT_FALSE(page->GetPanel("mPreampPanel")->GetStyle() == 8) << "no socket, no pre-amp";
}

// A stereo input takes pairs: effect outputs chosen in the stereo list and applied feed the left channel from
// output d and its partner from output d + 1. A mono input fed by an aux names the aux under the field
// and follows the aux's name.
TEST_F(ProcessingPreampPageTest, StereoPairsAndBusNames)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* stereo = Channels()->GetChannel(STRIP_INPUT, 44);
    ASSERT_TRUE(stereo->IsStereo());
    Patch(stereo, LocalSocket(2), LocalSocket(3));
    PressSelect(3);
    cPreampForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Select(stereo);
    ASSERT_EQ(page->GetChannel(), stereo);
    Choose(page->GetSourceList(true), 3);
    Settle(2);
    const UWORD output = TurnField(page, 6);
    Touches::Tap(page->GetSwitch("mApplyButton"));
    const sAudioSource left = MakeAudioSource(SOURCE_FX_OUTPUT, static_cast<UBYTE>(output));
    const sAudioSource right = MakeAudioSource(SOURCE_FX_OUTPUT, static_cast<UBYTE>(output + 1));
    ASSERT_TRUE(RunUntil([&] { return Mapper()->GetInputChannelSource(44) == left; }));
    EXPECT_EQ(Mapper()->GetInputChannelSource(45), right);
    EXPECT_EQ(SourceOf(stereo->GetStereoPartner()->GetInputSource()), right);

    // The first aux of the mix configuration: a mono aux is list entry 8 with its number, a stereo aux entry 9
    // with its left send's number (both name the aux).
    cChannel* mono = Channels()->GetChannel(STRIP_INPUT, 2);
    cChannel* aux = nullptr;
    for (cChannel* mix : Channels()->GetActiveMixChannels())
    {
        const eChannelStripType type = mix->GetChannelStripType();
        if (!aux && (type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX))
        {
            aux = mix;
        }
    }
    ASSERT_NE(aux, nullptr);
    const sChannelStripKey key = aux->GetChannelStripKey();
    const bool stereoAux = key.mType == STRIP_STEREO_AUX;
    cAudioSendPoint* bus = cOruUIManagerHolder::Instance()->GetPointManager()->GetSendPoint(
        stereoAux ? SOURCE_STEREO_AUX : SOURCE_MONO_AUX, static_cast<UBYTE>(stereoAux ? 2 * key.mNumber : key.mNumber));
    ASSERT_NE(bus, nullptr);
    cUINameColourManager* names = cOruUIManagerHolder::Instance()->GetNameColourManager();
    names->SetName(key, QStringLiteral("Wedges"));
    mono->SetInputSources(bus, nullptr);
    LinkAll(2000);
    Select(mono);
    Settle(4);
    ASSERT_EQ(page->GetChannel(), mono);
    EXPECT_EQ(page->GetSourceList(false)->GetCurrentIndex(), stereoAux ? 9 : 8);
    EXPECT_EQ(page->GetNameKey(), key);
    auto* name = page->findChild<cTextDisplay*>(QStringLiteral("mChannelName"));
    EXPECT_EQ(name->GetText(), QStringLiteral("Wedges"));
    names->SetName(key, QStringLiteral("Kit"));
    Settle(4);
    EXPECT_EQ(name->GetText(), QStringLiteral("Kit"));
}

// With input 3 on Trim on Surface, a touch of the pad asks first ("Warning: Preamp Pad", turning it on); "No" leaves
// the pad off, "Yes" turns it on at the socket's pre-amp. The gain field asks before it takes the encoder and
// passes later touches; the pre-amp select asks for one press.
TEST_F(ProcessingPreampPageTest, TrimOnSurfaceAsksBeforeThePreampIsTouched)
{
    cPreampForm* page = OpenOnThirdInput();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(OptionManager(), nullptr);
    ASSERT_FALSE(OptionManager()->GetFlag(2)) << "inputs start on Preamp on Surface";
    Touches::Tap(page->GetSwitch("mTrimOnSurfaceButton"));
    ASSERT_TRUE(RunUntil([&] { return OptionManager()->GetFlag(2); }));
    Settle(4);
    auto* preamp = Engine<cAnalogueInput>(OBJECT_SURFACE_ANALOGUE_INPUT, 1);
    ASSERT_FALSE(preamp->GetPad());

    cSwitchWidget* pad = page->GetSwitch("mPadSwitch");
    Touches::Tap(pad);
    Settle(2);
    ASSERT_NE(page->GetWarningPopup(), nullptr);
    EXPECT_TRUE(page->GetWarningPopup()->IsDisplayed());
    EXPECT_EQ(page->GetWarningPopup()->GetTitle(), QStringLiteral("Warning: Preamp Pad"));
    EXPECT_EQ(page->GetWarningPopup()->GetMessage(), QStringLiteral("Trim on Surface is active.\nTurn Pad on?"));
    Touches::Answer(page->GetWarningPopup(), 1);
    Settle(4);
    EXPECT_EQ(page->GetWarningPopup(), nullptr);
    EXPECT_FALSE(pad->IsOn());
    EXPECT_FALSE(preamp->GetPad()) << "No leaves the pad off";
    Touches::Tap(pad);
    Settle(2);
    Touches::Answer(page->GetWarningPopup(), 0);
    ASSERT_TRUE(RunUntil([&] { return preamp->GetPad(); }));

    cValueWidget* gain = page->GetValue("mGainValue");
    Touches::Tap(gain);
    Settle(2);
    ASSERT_NE(page->GetWarningPopup(), nullptr);
    EXPECT_EQ(page->GetWarningPopup()->GetMessage(), QStringLiteral("Trim on Surface is active.\nModify Preamp Gain?"));
    EXPECT_FALSE(gain->IsConnected());
    Touches::Answer(page->GetWarningPopup(), 0);
    Settle(4);
    EXPECT_TRUE(gain->IsConnected()) << "Yes gives the field the encoder";
    Touches::Tap(gain);
    Settle(2);
    EXPECT_EQ(page->GetWarningPopup(), nullptr) << "an attached field passes";

    Touches::Tap(page->GetSwitch("mPreampSelSwitch"));
    Settle(2);
    ASSERT_NE(page->GetSelectPopup(), nullptr);
    EXPECT_TRUE(page->GetSelectPopup()->IsDisplayed());
    Touches::Answer(page->GetSelectPopup(), 0);
    Settle(2);
    Touches::Tap(page->GetSwitch("mPreampSelSwitch"));
    Settle(2);
    EXPECT_FALSE(page->GetSelectPopup()->IsDisplayed()) << "one press allowed";
    Touches::Tap(page->GetSwitch("mPreampSelSwitch"));
    Settle(2);
    EXPECT_TRUE(page->GetSelectPopup()->IsDisplayed()) << "only one";
    Touches::Answer(page->GetSelectPopup(), 1);
    Settle(2);

    // Back on Preamp on Surface the touches pass: 48V needs its hold again.
    Touches::Tap(page->GetSwitch("mPreampOnSurfaceButton"));
    ASSERT_TRUE(RunUntil([&] { return !OptionManager()->GetFlag(2); }));
    Settle(4);
    Touches::Tap(pad);
    Settle(4);
    EXPECT_EQ(page->GetWarningPopup(), nullptr);
    EXPECT_FALSE(preamp->GetPad());
}

// The OPTIONS menu's "Trim on Surface", confirmed, reaches the global option object and through it the engine's
// option manager: every input goes to Trim on Surface and the page's button lights for the selected input;
// "Preamp on Surface" confirmed brings them all back. A mix channel disables the menu.
TEST_F(ProcessingPreampPageTest, TheOptionsMenuSetsEveryInputsSurfaceOption)
{
    cPreampForm* page = OpenOnThirdInput();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetContextMenuLabel(), QStringLiteral("OPTIONS"));
    EXPECT_TRUE(page->IsSouthToolbarContextMenuEnabled()) << "an input, and the user may set up controls";
    cGlobalPreAmpOptions* options = page->GetGlobalOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(Router()->FindObject("Global PreAmp Option"), options->GetNetObject());
    cRecordingListener requests("Preamp Test Requests", 2);
    requests.ListenTo(*options->GetNetObject(), cGlobablPreAmpNetObject::kAllTrimOnSurface);
    page->GetOptionsMenu()->Open();
    Settle(4);

    Touches::Tap(options->GetTrimButton());
    Settle(2);
    ASSERT_TRUE(options->GetTrimPopup()->IsDisplayed());
    Touches::Answer(options->GetTrimPopup(), 1);
    Settle(4);
    EXPECT_TRUE(requests.WithMethod(cGlobablPreAmpNetObject::kAllTrimOnSurface).empty()) << "No sends nothing";
    Touches::Tap(options->GetTrimButton());
    Settle(2);
    Touches::Answer(options->GetTrimPopup(), 0);
    ASSERT_TRUE(RunUntil([&] { return OptionManager()->GetFlag(0) && OptionManager()->GetFlag(47); }));
    Settle(4);
    ASSERT_EQ(requests.WithMethod(cGlobablPreAmpNetObject::kAllTrimOnSurface).size(), 1u) << "sent once";
    for (UBYTE input = 0; input < cPreAmpOptionManager::kInputChannels; ++input)
    {
        EXPECT_TRUE(OptionManager()->GetFlag(input)) << int(input);
    }
    EXPECT_TRUE(page->GetSwitch("mTrimOnSurfaceButton")->IsOn());

    Touches::Tap(options->GetPreampButton());
    Settle(2);
    Touches::Answer(options->GetPreampPopup(), 0);
    ASSERT_TRUE(RunUntil([&] { return !OptionManager()->GetFlag(0) && !OptionManager()->GetFlag(47); }));
    Settle(4);
    EXPECT_FALSE(page->GetSwitch("mTrimOnSurfaceButton")->IsOn());
    page->GetOptionsMenu()->ForceClose();
    Settle(2);

    cChannel* mix = Channels()->GetActiveMixChannels().first();
    Select(mix);
    Processing()->ShowExtInTab();
    Settle(2);
    ASSERT_EQ(page->GetChannel(), mix);
    EXPECT_FALSE(page->IsSouthToolbarContextMenuEnabled()) << "inputs only";
}
