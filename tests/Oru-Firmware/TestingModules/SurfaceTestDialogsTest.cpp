// The LED brightness, signal generator and fader calibration test dialogs against the console in this process:
// the brightness groups on the simulated processing board, the generator's and clock's objects, and the
// motor-fader driver working the simulated motor board.

#include "../ConsoleApplicationFixture.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Firmware/TestingModules/LEDBrightnessTestDialog.h"
#include "Oru-Firmware/TestingModules/SignalGeneratorDialog.h"
#include "Oru-Firmware/TestingModules/TestFaderCalibrationDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>

namespace
{
// Each test works a dialog the way an operator would and reads the result at the far end: a word
// of an engine object or the state of a simulated board. The brightness and generator tests need
// Service passes before a change can be checked, while the fader tests check the motor board
// straight after the action.
class SurfaceTestDialogsTest : public cConsoleApplicationFixture
{
protected:
    // The calibration dialog takes its driver as an argument, which is what lets the last test run
    // it with none.
    cMotorFaderUSBDriver* Faders() const { return mApplication->GetSurface()->GetMotorFaderDriver(); }
};

using tPID = std::array<std::int32_t, 4>;
} // namespace

TEST_F(SurfaceTestDialogsTest, TheBrightnessKnobsSetTheFourGroupsOneWay)
{
    cLEDBrightnessTestDialog dialog(nullptr);
    Settle();
    dialog.GetKnob(0)->SetPosition(1.0f);
    dialog.GetKnob(3)->SetPosition(0.0f);
    dialog.GetKnob(3)->SetPosition(0.25f);
    Service(3);
    // By the same rule as below, 1 + trunc(1.0 x 98 + 0.5) = 99.
    EXPECT_EQ(mProcessingBoard->Brightness(0), 99) << "the top of the knob";
    // 1 + trunc(0.25 x 98 + 0.5) = 26, and the fourth group is kept, and sent, inverted: 100 - 26.
    EXPECT_EQ(Word("LED Brightness", 0x1003), 26);
    EXPECT_EQ(mProcessingBoard->Brightness(3), 74);

    // Writes 20 to the first group's word without going through the dialog. A knob that followed
    // the object would drop to about 19 / 98 = 0.19.
    Set("LED Brightness", 0x1000, Bytes(20));
    Service(2);
    EXPECT_FLOAT_EQ(dialog.GetKnob(0)->GetPosition(), 1.0f) << "the knobs never read the brightness back";
}

TEST_F(SurfaceTestDialogsTest, TheSignalGeneratorsControlsSetAndFollowItsSettings)
{
    cSignalGeneratorDialog dialog(nullptr);
    Settle();
    // findText gives -1 for a missing entry, which would clear the combo, so a renamed item shows
    // up in the value checks below.
    dialog.GetSignalTypeCombo()->setCurrentIndex(dialog.GetSignalTypeCombo()->findText(QStringLiteral("Band Pass Noise")));
    dialog.GetClockSourceCombo()->setCurrentIndex(
        dialog.GetClockSourceCombo()->findText(QStringLiteral("Slave option card")));
    dialog.GetLevelFader()->SetPosition(1.0f);
    dialog.GetFrequencyKnob()->SetPosition(0.0f);
    Service(3);
    EXPECT_EQ(Byte("Signal Generator Manager", 0x1000), 3);
    EXPECT_EQ(Byte("Audio Clock Source", 0x1000), 1);
    EXPECT_EQ(Word("Signal Generator Manager", 0x1002), 0x9200) << "+18 dB at the top";
    EXPECT_EQ(Word("Signal Generator Manager", 0x1001), 10699) << "20 Hz";
    // Level and frequency swap ends here, so each control is checked at both limits and never at
    // the same end as the other.
    dialog.GetLevelFader()->SetPosition(0.0f);
    dialog.GetFrequencyKnob()->SetPosition(1.0f);
    Service(3);
    EXPECT_EQ(Word("Signal Generator Manager", 0x1002), 0) << "off at the bottom";
    EXPECT_EQ(Word("Signal Generator Manager", 0x1001), 56622) << "20 kHz";

    // The type goes from 3 to 1 behind the dialog's back; unlike the brightness knobs, this combo
    // has to follow.
    Set("Signal Generator Manager", 0x1000, {1});
    Service(3);
    EXPECT_EQ(dialog.GetSignalTypeCombo()->currentText(), QStringLiteral("White Noise")) << "a change made elsewhere";
    EXPECT_EQ(dialog.GetMeter()->GetLinkedParameter(), 4881);
}

TEST_F(SurfaceTestDialogsTest, OpeningSendsThePIDSettingsAndASliderSendsTheWholeFrame)
{
    // Frames sent before the dialog exists must not count, so the checks compare against this
    // starting number.
    const int frames = mMotorBoard->PIDFrames();
    cTestFaderCalibrationDialog dialog(Faders(), nullptr);
    EXPECT_EQ(mMotorBoard->PIDFrames(), frames + 4);
    EXPECT_EQ(mMotorBoard->PID(), (tPID{220, 4, 30, 2}));
    // QSlider signals only a changed value, so 7 has to differ from the 4 set on opening. The
    // other three terms must arrive unchanged in the same frame.
    dialog.GetSlider(1)->setValue(7);
    EXPECT_EQ(mMotorBoard->PIDFrames(), frames + 5);
    EXPECT_EQ(mMotorBoard->PID(), (tPID{220, 7, 30, 2}));
    EXPECT_EQ(dialog.GetValueLabel(1)->text(), QStringLiteral("7"));
    // The sliders' ends.
    const std::pair<int, int> ends[] = {{16, 768}, {0, 10}, {0, 100}, {0, 20}};
    // QSlider clamps to its range, so these ends bound what a slider can send: 11 on the second
    // one would become 10.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dialog.GetSlider(i)->minimum(), ends[i].first) << i;
        EXPECT_EQ(dialog.GetSlider(i)->maximum(), ends[i].second) << i;
    }
}

TEST_F(SurfaceTestDialogsTest, SevenPressesOfNextRunTheWholeCalibrationAndTheSixthWritesEveryFader)
{
    cTestFaderCalibrationDialog dialog(Faders(), nullptr);
    const char* const instructions[] = {
        "Move all faders to the top-of-travel and press next...",
        "Move all faders to 0dB and press next...",
        "Move all faders to GEQ line? and press next...",
        "Move all faders to -30dB and press next...",
        "Move all faders to the bottom-of-travel and press next...",
        "Press next to exit calibartion mode...",
        "Press Next to enter fader calibartion mode...",
    };
    // instructions[press] is the text expected after that click, so the last entry is the prompt
    // of the starting step.
    for (int press = 0; press < 7; ++press)
    {
        SCOPED_TRACE(press + 1);
        // Taken anew before each click, so frames from the first press are not counted again at
        // the sixth.
        const size_t written = mMotorBoard->CalibrationFrames().size();
        QTest::mouseClick(dialog.GetNextButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.GetInstruction()->text(), QLatin1String(instructions[press]));
        // Calibration mode begins with the first press and lasts through the sixth, which writes
        // the records; only the seventh leaves it.
        EXPECT_EQ(Faders()->IsCalibrating(), press < 6);
        const size_t faders = Faders()->GetFaderCount();
        if (press == 0)
        {
            EXPECT_EQ(mMotorBoard->CalibrationFrames().size(), written + faders) << "the neutral records";
        }
        else if (press == 5)
        {
            EXPECT_EQ(mMotorBoard->CalibrationFrames().size(), written + faders) << "every fader's new record";
        }
        else
        {
            EXPECT_EQ(mMotorBoard->CalibrationFrames().size(), written);
        }
    }
    // The step has wrapped round, ready for another run.
    EXPECT_EQ(dialog.GetStep(), 0);
}

TEST(TestFaderCalibrationWithoutSurface, WithoutAMotorFaderDriverNothingIsCalled)
{
    cTestFaderCalibrationDialog dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.GetInstruction()->text(), QLatin1String(cTestFaderCalibrationDialog::kNoDriver));
    EXPECT_FALSE(dialog.GetNextButton()->isEnabled());
    // A disabled button ignores clicks, so the slot is called directly to show that it also holds
    // its step without a driver.
    dialog.SlotNext();
    EXPECT_EQ(dialog.GetStep(), 0);
    // The starting PID values are shown even with no driver to send them to.
    EXPECT_EQ(dialog.GetValueLabel(0)->text(), QStringLiteral("220"));
}
