// Touch controls bound to the whole engine on the simulated board, touched through mouse events on the real
// widgets: a value widget on an input's delay reaches the DSP word on the next ticks, a fader on "Input Mixer"
// moves the input's fader level and its main bus's gain word, a change made elsewhere moves the widget and is not
// sent back, a non-linear control sends its table values and a pan widget's marker snaps to its centre.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/Delay.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "kit/EngineProbes.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include "../ComponentsTestSupport.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr UWORD kDelayMaximum = 4800;
// The fader's range as wire gains: -96 dB to +10 dB, the minimum meaning off.
constexpr UWORD kFaderMinimum = 0x2000;
constexpr UWORD kFaderMaximum = 0x8A00;
const sKivCCFormat kPlain{0, 0, 0};

// The main left bus of the engine's default mixer configuration, and the gain a centred pan gives it.
constexpr int kMainLeftBus = 22;
constexpr int kCentrePanGain = -1024;

// A mixing gain as the DSP holds it: 0 below -26603, else the coefficient of the gain less the 6164 of headroom.
ULONG MixWord(int gain)
{
    if (gain < -26603)
    {
        return 0;
    }
    return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 6164), false, false)) & 0xFFFFFFu;
}

// The value of a position by the rule of the continuous controls, computed here.
UWORD RuleValue(double position, UWORD minimum, UWORD maximum)
{
    return static_cast<UWORD>(minimum + std::floor(position * (maximum - minimum) + 0.5));
}

class ControlsEngine : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mElsewhere = std::make_unique<cRecordingListener>("Second Screen", 16);
        mDelayName = ObjectName(OBJECT_INPUT_DELAY, 0);
    }
    void TearDown() override
    {
        mForm.reset();
        {
            cRegistryLocker lock;
            mElsewhere.reset();
        }
        cComponentManagers::SetExternalControllerQuery({});
        cEngineRootFixture::TearDown();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
            RunPostedEvents();
        }
    }
    // The delay line word of input 1: the delay in samples + 1.
    ULONG DelayWord() { return EngineProbes::InputDelayWord(*mEngine, *mBoard); }
    // Input 1's send word into a bus: slot 0 of DSP 0, Y memory at the send matrix (equate 128) + 8 x bus.
    ULONG SendWord(int bus)
    {
        mEngine->GetUSBManager()->USBStart();
        return mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y,
                                 static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(128) + 8 * bus));
    }
    // A parameter of an engine object as a new listener hears it.
    UWORD EngineWord(const std::string& object, UWORD method)
    {
        cRecordingListener probe("Probe", 0x4000);
        probe.ListenTo(*Router()->FindObject(object.c_str()), method, true);
        Drain();
        const auto got = probe.WithMethod(method);
        return got.empty() ? 0xFFFF : got.back().GetUWORD(0);
    }
    void Elsewhere(const std::string& object, UWORD method, UWORD value)
    {
        mElsewhere->Send(Router()->FindObject(object.c_str())->GetHandle(), method,
                         {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
        Drain();
        RunPostedEvents();
    }
    static void Drag(QWidget* widget, QPoint from, QPoint to)
    {
        SendMouse(widget, QEvent::MouseButtonPress, from);
        SendMouse(widget, QEvent::MouseMove, to);
        SendMouse(widget, QEvent::MouseButtonRelease, to);
    }

    std::unique_ptr<QWidget> mForm = std::make_unique<QWidget>();
    std::unique_ptr<cRecordingListener> mElsewhere;
    std::string mDelayName;
};

TEST_F(ControlsEngine, AValueWidgetDragReachesTheDelayWordAndAChangeElsewhereMovesItWithoutEcho)
{
    auto* widget = new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                                    mForm.get());
    widget->resize(120, 40);
    auto* wrapper = new cUserControlDriverWrapper(kPlain, widget, "Delay Time Value", 0, kDelayMaximum, 0, nullptr,
                                                  LINEAR);
    widget->ConnectTextToDriver(wrapper->GetDriverQObject());
    wrapper->Link(mDelayName.c_str(), cDelay::P_DELAY, 0);
    LinkAll(200);
    Ticks(4);
    EXPECT_EQ(widget->GetPosition(), 0.0f) << "the widget took the delay's value (0) when linked";
    EXPECT_EQ(DelayWord(), 1u);

    Drag(widget, QPoint(50, 20), QPoint(77, 20)); // 27 pixels of 270: a tenth of the range
    const UWORD expected = RuleValue(27.0 / 270.0, 0, kDelayMaximum);
    Ticks(5);
    EXPECT_EQ(EngineWord(mDelayName, cDelay::P_DELAY), expected);
    EXPECT_EQ(DelayWord(), expected + 1u);
    EXPECT_EQ(widget->GetText(), QString::number(expected) + " ") << "the texts follow the driver";

    cRecordingListener sent("Sent", 8);
    sent.ListenTo(*wrapper->GetNetObject(), 0x1000);
    Drain();
    Elsewhere(mDelayName, cDelay::P_DELAY, 1200);
    sent.Clear();
    Ticks(4);
    EXPECT_FLOAT_EQ(widget->GetPosition(), 0.25f) << "a change elsewhere moves the widget";
    EXPECT_EQ(sent.Count(0x1000), 0) << "and is not sent back";
    EXPECT_EQ(DelayWord(), 1201u);

    Elsewhere(mDelayName, cDelay::P_DELAY, 9000);
    Ticks(2);
    EXPECT_EQ(widget->GetPosition(), 1.0f) << "a value beyond the range is clamped before it moves the widget";
}

TEST_F(ControlsEngine, AFaderDragMovesTheInputMixerFaderLevelAndTheInputsGainWord)
{
    auto* fader = new cFaderWidget(mForm.get());
    fader->resize(40, 240);
    fader->SetTravelGeometry(40, 5, 10, 10); // travel 180 pixels
    fader->UpdatePixmaps();
    auto* wrapper = new cUserControlDriverWrapper(kPlain, fader, "Input 1 Fader", kFaderMinimum, kFaderMaximum, 1,
                                                  nullptr, LINEAR);
    wrapper->Link("Input Mixer", sInputMixerParameters::FADER_BASE + 0, 0);
    LinkAll(200);
    Ticks(2);
    const float before = fader->GetPosition();
    const QRect cap = fader->GetCapRect();
    Drag(fader, cap.center(), cap.center() - QPoint(0, 36)); // 36 of 180 pixels up: a fifth of the range
    ASSERT_NEAR(fader->GetPosition(), before + 0.2f, 1e-6f) << before;
    const UWORD expected = RuleValue(std::min(1.0, before + 36.0 / 180.0), kFaderMinimum, kFaderMaximum);
    Ticks(30);
    EXPECT_EQ(EngineWord("Input Mixer", sInputMixerParameters::FADER_BASE + 0), expected);
    // The level in wire form (0x8000 is 0 dB) and the centred pan make the main bus's word.
    EXPECT_EQ(SendWord(kMainLeftBus), MixWord(expected - 0x8000 + kCentrePanGain));
    EXPECT_NE(SendWord(kMainLeftBus), 0u);
}

TEST_F(ControlsEngine, ANonLinearControlSendsItsTableValues)
{
    static const UWORD kDelays[] = {0, 48, 480, 2400, 4800};
    static const sNonLinearTable kTable{kDelays, 4};
    auto* widget = new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                                    mForm.get());
    widget->resize(120, 40);
    auto* wrapper = new cUserControlDriverWrapper(kPlain, widget, "Delay Steps", &kTable, nullptr);
    wrapper->Link(mDelayName.c_str(), cDelay::P_DELAY, 0);
    LinkAll(200);
    Ticks(3);
    Drag(widget, QPoint(10, 20), QPoint(10 + 170, 20)); // 0.63 of the range: index 3 of 4
    Ticks(5);
    EXPECT_EQ(EngineWord(mDelayName, cDelay::P_DELAY), 2400);
    EXPECT_EQ(DelayWord(), 2401u);
    EXPECT_FLOAT_EQ(widget->GetPosition(), 0.75f) << "snapped to its entry";
}

TEST_F(ControlsEngine, APanWidgetSendsItsPositionAndSnapsItsMarkerToTheCentre)
{
    auto* pan = new cPanWidget(mForm.get());
    pan->resize(120, 40);
    pan->Setup();
    auto* wrapper = new cUserControlDriverWrapper(kPlain, pan, "Input 1 Pan", 0, 74, 0, nullptr, LINEAR);
    wrapper->Link("Input Mixer", sInputMixerParameters::MAIN_PAN_BASE + 0, 0);
    LinkAll(200);
    Ticks(2);
    ASSERT_FLOAT_EQ(pan->GetPosition(), 37.0f / 74.0f) << "the input's pan starts at its centre, 37 of 0 to 74";
    const int markerWidth = pan->width() - 4;
    // The marker's x of a fraction: round down of ((marker width - 3) x fraction + 1.5), + 0.5.
    const int centreX = static_cast<int>(std::floor((markerWidth - 3) * 0.5 + 1.5));
    const auto markerAt = [&](int x) {
        RunPostedEvents();
        return pan->GetMarker().toImage().pixelColor(x, 10) == QColor(255, 0, 0);
    };
    EXPECT_TRUE(markerAt(centreX));

    // 4 pixels right: position 0.5 + 4 / 270, whole part of 75 x position 38, still inside the centre detent.
    Drag(pan, QPoint(60, 20), QPoint(64, 20));
    const float inDetent = pan->GetPosition();
    ASSERT_NEAR(inDetent, 0.5f + 4.0f / 270.0f, 1e-6f);
    ASSERT_EQ(static_cast<int>(75.0 * inDetent), 38);
    Ticks(3);
    EXPECT_EQ(EngineWord("Input Mixer", sInputMixerParameters::MAIN_PAN_BASE + 0), RuleValue(inDetent, 0, 74));
    EXPECT_EQ(RuleValue(inDetent, 0, 74), 38) << "the engine hears the step right of the centre";
    EXPECT_TRUE(markerAt(centreX)) << "while the marker stays at the centre";

    // 25 more: whole part 45, right of the detent, where the fraction is (1.04 x 45 - 3) / 75.
    Drag(pan, QPoint(64, 20), QPoint(89, 20));
    const float outside = pan->GetPosition();
    ASSERT_EQ(static_cast<int>(75.0 * outside), 45);
    Ticks(3);
    EXPECT_EQ(EngineWord("Input Mixer", sInputMixerParameters::MAIN_PAN_BASE + 0), RuleValue(outside, 0, 74));
    const int outsideX = static_cast<int>(std::floor((markerWidth - 3) * ((1.04 * 45 - 3) / 75.0) + 1.5));
    EXPECT_GT(outsideX, centreX);
    EXPECT_TRUE(markerAt(outsideX));
    EXPECT_FALSE(markerAt(centreX));
}
} // namespace
