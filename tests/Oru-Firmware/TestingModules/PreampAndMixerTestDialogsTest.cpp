// The pre-amp, input channel and monitor matrix test dialogs against the engine in this process: each control
// moves its engine parameter and follows it.

#include "../ConsoleApplicationFixture.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Firmware/TestingModules/InputChannelDialog.h"
#include "Oru-Firmware/TestingModules/MicPreTestDialogs.h"
#include "Oru-Firmware/TestingModules/MonitorMatrixDialog.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QLabel>
#include <QRegularExpression>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Each test opens the dialog it needs and lets it settle before touching it. Controls are then
// checked in both directions: moving one must change the engine parameter, and setting the
// parameter must move the control.
class PreampAndMixerTestDialogsTest : public cConsoleApplicationFixture
{
protected:
    // A format with a single number simply ignores b, so one helper serves both the per-input and
    // the per-send names.
    static QString Name(const char* format, int a, int b = 0)
    {
        char text[96];
        std::snprintf(text, sizeof text, format, a, b);
        return QString::fromLatin1(text);
    }
    // The position a control of that range shows for a value.
    static float PositionOf(UWORD value, UWORD minimum, UWORD maximum)
    {
        // A linear fraction of the range: gain 0x9600 between 0x8500 and 0xBC00 is 4352 / 14080,
        // about 0.31.
        return static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum);
    }
};
} // namespace

TEST_F(PreampAndMixerTestDialogsTest, APreampSwitchSetsItsOwnPreampOnlyAndTheControlsFollowThePreamp)
{
    cRivloMicPreTestDialog dialog(nullptr);
    Settle();
    // The anchored pattern counts just the numbered gain captions, one for each of the 48
    // pre-amps.
    EXPECT_EQ(dialog.findChildren<cLabeledComponent*>(QRegularExpression(QStringLiteral("^Gain \\d+$"))).size(), 48);
    ASSERT_NE(dialog.findChild<cLabeledComponent*>(QStringLiteral("Gain 48")), nullptr);

    const std::string seventh = "Remote Rivlo Analogue Input, Number 07";
    const int padBefore = Byte(seventh, 0x1003);
    const UWORD gainBefore = Word(seventh, 0x1001);
    QTest::mouseClick(Named<cSwitchWidget>(&dialog, QStringLiteral("Test Rivlo MicPre Pad 07")), Qt::LeftButton);
    Service(3);
    EXPECT_EQ(Byte(seventh, 0x1003), padBefore == 1 ? 0 : 1);
    EXPECT_EQ(Word(seventh, 0x1001), gainBefore) << "the pre-amp's gain stays";
    // The neighbours are compared with the seventh pre-amp's pad from before the click, which
    // relies on all three starting alike.
    EXPECT_EQ(Byte("Remote Rivlo Analogue Input, Number 06", 0x1003), padBefore);
    EXPECT_EQ(Byte("Remote Rivlo Analogue Input, Number 08", 0x1003), padBefore);

    // Changes made elsewhere: the knob takes the gain, the +48V switch the phantom power.
    Set(seventh, 0x1001, Bytes(0x9600));
    Set(seventh, 0x1002, {1});
    Service(3);
    auto* knob = Named<cRotaryWidget>(&dialog, QStringLiteral("Test Rivlo MicPre Gain 07"));
    EXPECT_NEAR(knob->GetPosition(), PositionOf(0x9600, 0x8500, 0xBC00), 0.01);
    EXPECT_EQ(Named<cSwitchWidget>(&dialog, QStringLiteral("Test Rivlo MicPre PP 07"))->GetCurrentState(), 1);
}

TEST_F(PreampAndMixerTestDialogsTest, TheSurfacePreampKnobStaysWithinItsGainsAndShowsDecibels)
{
    cSurfaceMicPreTestDialog dialog(nullptr);
    Settle();
    EXPECT_EQ(dialog.findChildren<cLabeledComponent*>(QStringLiteral("Gain")).size(), 4);
    auto* knob = Named<cRotaryWidget>(&dialog, QStringLiteral("Test Surface MicPre Gain 02"));
    knob->SetPosition(1.0f);
    Service(3);
    // One decibel is 256 steps with 0 dB at 0x8000: 0xBC00 is 60 steps of 256 above it, and 0x8500
    // is 5.
    EXPECT_EQ(Word("Surface Analogue Input, Number 02", 0x1001), 0xBC00) << "+60 dB at the top";
    knob->SetPosition(0.0f);
    Service(3);
    EXPECT_EQ(Word("Surface Analogue Input, Number 02", 0x1001), 0x8500) << "+5 dB at the bottom";
    const QList<cTextDisplay*> texts = dialog.findChildren<cTextDisplay*>();
    // The value and its unit are separate displays, so each is looked for by its exact text. The
    // knob was left at the bottom, hence 5.0.
    const auto shown = [&texts](const char* what) {
        return std::any_of(texts.begin(), texts.end(),
                           [what](const cTextDisplay* text) { return text->GetText() == QLatin1String(what); });
    };
    EXPECT_TRUE(shown("5.0")) << "its value";
    EXPECT_TRUE(shown(" dB")) << "in decibels";
}

// Inputs 1 and 2 linked: one column for the pair, whose direct-output knob sets both direct outputs; every send
// and pan of the configuration lands on the method its bus slot gives.
TEST_F(PreampAndMixerTestDialogsTest, TheInputChannelColumnsFollowTheConfigurationsTheyWereOpenedWith)
{
    // One flag for each pair of inputs; the first links inputs 1 and 2. It must be sent and
    // settled before the dialog is built, because the columns follow the configuration found at
    // opening.
    std::vector<UBYTE> links(24, 0);
    links[0] = 1;
    mProbe->Send(Router()->FindObject("Mardo Box Identification")->GetHandle(), 259, links);
    Settle();
    const sMixerConfigurationSettings mixer = mApplication->GetEngineRoot()->GetAudioCore()->GetMixerConfiguration();
    cInputChannelDialog dialog(nullptr);
    Settle();

    // 48 inputs with one linked pair sharing a column leave 47.
    EXPECT_EQ(dialog.GetNumberOfColumns(), 47);
    EXPECT_EQ(dialog.GetFaderDriver(1), nullptr) << "no column of its own for input 2";
    EXPECT_EQ(Router()->FindObject("Test Input Fader 02"), nullptr);
    auto* directOut = Named<cRotaryWidget>(&dialog, QStringLiteral("Test Input Direct Out 01"));
    directOut->SetPosition(1.0f);
    Service(3);
    EXPECT_EQ(Word("Direct Output, Input Channel 01", 0x1001), 0x8A00);
    EXPECT_EQ(Word("Direct Output, Input Channel 02", 0x1001), 0x8A00) << "the pair's right input too";

    // Input 3 (index 2): the sends' bus slots from the configuration, worked out here.
    const int i = 2;
    // Groups come first on the buses, a mono group taking one slot and a stereo group two. With 4
    // mono and 2 stereo groups, for example, the first send would be slot 8 and its method for
    // index 2 would be 0x2800 + 60 + 8 = 0x2844.
    int slot = mixer.mMonoGroups + 2 * mixer.mStereoGroups;
    struct sSend
    {
        QString mDriver;
        UWORD mMethod;
        UWORD mMinimum;
        UWORD mMaximum;
    };
    std::vector<sSend> sends;
    for (int k = 1; k <= mixer.mMonoFXSends + mixer.mMonoAuxes; ++k, ++slot)
    {
        sends.push_back({Name("Test Input Mono Aux Send %02d, %02d", i + 1, k), static_cast<UWORD>(0x2800 + 30 * i + slot),
                         0x5800, 0x8A00});
    }
    // The slot runs on from the mono sends. A stereo send takes two slots, but its level and its
    // pan both use the first. The pan methods start 0x5A0 after the levels, which is 48 inputs
    // times 30 slots.
    for (int k = 1; k <= mixer.mStereoFXSends + mixer.mStereoAuxes; ++k, slot += 2)
    {
        sends.push_back({Name("Test Input Stereo Aux Send %02d, %02d", i + 1, k),
                         static_cast<UWORD>(0x2800 + 30 * i + slot), 0x5800, 0x8A00});
        sends.push_back({Name("Test Input Stereo Aux Pan Balance %02d, %02d", i + 1, k),
                         static_cast<UWORD>(0x2DA0 + 30 * i + slot), 0, 74});
    }
    ASSERT_FALSE(sends.empty()) << "the first-start configuration has auxes";
    // The channel's own pan and fader have one method per input, so no slot enters: 0x16C2 and
    // 0x1602 here.
    sends.push_back({Name("Test Input Pan Balance %02d", i + 1), static_cast<UWORD>(0x16C0 + i), 0, 74});
    sends.push_back({Name("Test Input Fader %02d", i + 1), static_cast<UWORD>(0x1600 + i), 0x5800, 0x8A00});
    for (const sSend& send : sends)
    {
        SCOPED_TRACE(send.mDriver.toStdString());
        // A quarter of the way up is neither an end nor the middle, where a control might already
        // rest. A level gets 0x6480; a pan gets 18, as 74 / 4 is cut to a whole number, and the
        // expected position is worked out from that same 18.
        const UWORD value = static_cast<UWORD>(send.mMinimum + (send.mMaximum - send.mMinimum) / 4);
        Set("Input Mixer", send.mMethod, Bytes(value));
        Service(2);
        EXPECT_NEAR(Named<cUserControl>(&dialog, send.mDriver)->GetPosition(),
                    PositionOf(value, send.mMinimum, send.mMaximum), 0.01);
    }
    // The pair's captions are the stereo ones.
    const QList<QLabel*> captions = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [](QLabel* l) { return l->text() == "Bal"; }));
    // The meters of input 10 listen on the repeater's four points of that input.
    std::vector<UWORD> points;
    for (cMeterWidget* meter : dialog.findChildren<cMeterWidget*>())
    {
        // The points lie in banks of 48 starting at 4109, so remainder 9 is input 10. The four
        // expected points fall in banks 0, 1, 2 and 4; bank 3 has no meter here.
        if (QString::fromStdString(meter->GetLinkedObject()) == QStringLiteral("Metering Repeater") &&
            (meter->GetLinkedParameter() - 4109) % 48 == 9)
        {
            points.push_back(meter->GetLinkedParameter());
        }
    }
    EXPECT_EQ(points, (std::vector<UWORD>{4118, 4166, 4214, 4310}));
}

TEST_F(PreampAndMixerTestDialogsTest, AMatrixFaderMovesItsChannelAndBusOfTheMixer)
{
    // 20 channels by 32 buses: a fader's method is 0x1000 + 32 * channel + bus, both counted from
    // 0.
    cMonitorMatrixDialog dialog(nullptr, "Mix Mixer", 20, 32);
    Settle();
    ASSERT_NE(Router()->FindObject("Mix Mixer MonitorFader 03 05"), nullptr);
    auto* fader = Named<cFaderWidget>(&dialog, QStringLiteral("Mix Mixer MonitorFader 03 05"));
    fader->SetPosition(1.0f);
    Service(3);
    EXPECT_EQ(Word("Mix Mixer", 0x1000 + 2 * 32 + 4), 0x8A00) << "channel 3, bus 5 is method 0x1044";
    // The last fader of the matrix, method 0x127F, checks the far corner of the numbering. 0x5800
    // is exactly halfway between 0x2600 and 0x8A00, so the fader must show 0.5.
    Set("Mix Mixer", 0x1000 + 19 * 32 + 31, Bytes(0x5800));
    Service(2);
    EXPECT_NEAR(Named<cFaderWidget>(&dialog, QStringLiteral("Mix Mixer MonitorFader 20 32"))->GetPosition(),
                PositionOf(0x5800, 0x2600, 0x8A00), 0.01);
}
