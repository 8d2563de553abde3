// The touch screen's calibration (the four-target window on the stand-in X Input device, its arithmetic, the
// calibration script) and the calibration page's motor-fader steps against the simulated motor-fader board.

#include "Common/Shared/FileLocations.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateForm.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateWidget.h"
#include "Oru-Core/TouchScreen/Forms/XInputDevice.h"
#include "Platform/XInputLayer.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/Touches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimerEvent>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// What four touches give, worked out here from the calibration's rule: the extremes L, R, T, B of the touches,
// tw = 750, th = 550, w = R - L, h = B - T, sx and sy the raw range over 800 and 600, ox = L (tw / w) - 25 and
// oy = T (th / h) - 25; minimum = trunc(trunc(o) s + raw minimum), maximum = trunc(trunc(o + 800 (w / tw)) s +
// raw minimum) (600 and h / th for y), in single precision.
std::vector<int> Expected(const std::vector<QPoint>& touches, int rawMinimum, int rawMaximum)
{
    // Each extreme starts at the far edge of the 800 by 600 screen, so the first touch on the
    // screen replaces all four and the later ones only widen the span.
    int left = 800, right = 0, top = 600, bottom = 0;
    for (const QPoint& p : touches)
    {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const float w = float(right - left), h = float(bottom - top);
    const float sx = float(rawMaximum - rawMinimum) / 800.0f, sy = float(rawMaximum - rawMinimum) / 600.0f;
    // With the touches (63,60), (736,62), (65,540), (730,538) and a raw range of 100 to 4000, w is
    // 673, sx is 4.875 and ox is 63 * 750 / 673 - 25 = 45.2.
    const float ox = float(left) * (750.0f / w) - 25.0f, oy = float(top) * (550.0f / h) - 25.0f;
    const float minimum = float(rawMinimum);
    const float maxSumX = ox + 800.0f * (w / 750.0f), maxSumY = oy + 600.0f * (h / 550.0f);
    // The position is cut to a whole pixel before it is scaled, and the sum is cut again. For ox =
    // 45.2 that gives 45 * 4.875 + 100 = 319.4, so 319; without the inner cut it would be 320.4,
    // so 320. The order is x minimum, x maximum, y minimum, y maximum.
    return {int(std::trunc(std::trunc(ox) * sx + minimum)), int(std::trunc(std::trunc(maxSumX) * sx + minimum)),
            int(std::trunc(std::trunc(oy) * sy + minimum)), int(std::trunc(std::trunc(maxSumY) * sy + minimum))};
}

// Puts the edges in the order of the calibration property, both x limits before both y limits, so
// a rectangle compares directly with Expected() and with the device's values. Only the edges are
// read, as the width of the widest range would overflow an int.
std::vector<int> AsVector(const QRect& r)
{
    return {r.left(), r.right(), r.top(), r.bottom()};
}

// A stand-in touch screen installed for the calibration, and a temporary root for its script.
class CalibrateWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These four numbers are the ones in kOldLine. A run looks for the script line holding the
        // calibration it found on the device, so the two must be changed together.
        mDevice.SetCalibration({180, 3950, 210, 3870});
        cXInputLayer::SetInstance(&mDevice);
        mWidget = std::make_unique<cCalibrateWidget>();
    }
    void TearDown() override
    {
        mWidget.reset();
        cXInputLayer::SetInstance(nullptr);
    }
    // Opening for writing empties an existing script, so each call sets the whole content, and the
    // file is closed on return. The directory is made first because the temporary root may not
    // have it yet.
    void WriteScript(const QByteArray& text)
    {
        const QString path = GetScreenCalibrationScriptFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A script that can't be opened reads as empty, so a test comparing with a non-empty text
    // fails if the file is gone.
    QByteArray Script() const
    {
        QFile file(GetScreenCalibrationScriptFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A run up to the confirmation: started, shown, four touches.
    void TouchTargets(const std::vector<QPoint>& touches)
    {
        // Starting puts the device on the run's own range, 100 to 4000 on both axes. A failed
        // assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(mWidget->StartCalibration());
        mWidget->show();
        for (const QPoint& point : touches)
        {
            // Each click is a press and a release handled before the call returns, so the fourth
            // one has already been evaluated when the helper ends.
            QTest::mouseClick(mWidget.get(), Qt::LeftButton, Qt::NoModifier, point);
        }
    }
    // Sends the countdown's ticks by hand, one for each second, so no test waits in real time.
    // sendEvent delivers directly, so the countdown has run out on return.
    void RunCountdown()
    {
        for (int i = 0; i < cCalibrateWidget::kCountdownSeconds; ++i)
        {
            QTimerEvent tick(1);
            QCoreApplication::sendEvent(mWidget.get(), &tick);
        }
    }

    cTempSystemRoot mRoot;
    cStandInXInputLayer mDevice;
    std::unique_ptr<cCalibrateWidget> mWidget;
};

// The newline belongs to the constant, so tests can join it with other lines and compare the
// script byte for byte.
const QByteArray kOldLine = "xinput set-int-prop \"MicroTouch Serial TouchScreen\" \"Evdev Axis Calibration\" 32 "
                            "180 3950 210 3870\n";
} // namespace

TEST(CalibrationArithmeticTest, FourTouchesGiveTheRangeThatMapsThemOntoTheScreen)
{
    // The last case has touches further apart than the targets, which pushes the result outside
    // the raw range: w = 780 gives ox = 10 * 750 / 780 - 25 = -15.4, so the x minimum is -15 *
    // 4.875 + 100 = 26.9, cut to 26, and the x maximum is 816 * 4.875 + 100 = 4078.
    const std::vector<std::vector<QPoint>> cases = {
        {{25, 25}, {775, 25}, {25, 575}, {775, 575}}, // the target centres: the run's own range
        {{63, 60}, {736, 62}, {65, 540}, {730, 538}},
        {{40, 31}, {760, 28}, {44, 566}, {755, 571}},
        {{12, 90}, {790, 88}, {10, 510}, {788, 512}},
    };
    for (const std::vector<QPoint>& touches : cases)
    {
        SCOPED_TRACE(testing::Message() << touches[0].x() << "," << touches[0].y());
        const QPoint points[4] = {touches[0], touches[1], touches[2], touches[3]};
        EXPECT_EQ(AsVector(cCalibrateWidget::CalculateCalibration(points, 100, 4000, 100, 4000)),
                  Expected(touches, 100, 4000));
    }
    // The results below are written out as numbers, so they hold even if Expected() and the
    // calculation shared a mistake. On the target centres both offsets are 25 - 25 = 0 and the far
    // ends are 800 and 600, which gives back the raw range.
    const QPoint centres[4] = {{25, 25}, {775, 25}, {25, 575}, {775, 575}};
    EXPECT_EQ(AsVector(cCalibrateWidget::CalculateCalibration(centres, 100, 4000, 100, 4000)),
              (std::vector<int>{100, 4000, 100, 4000}));
    const QPoint skewed[4] = {{63, 60}, {736, 62}, {65, 540}, {730, 538}};
    // For y, h is 480, sy is 6.5 and oy is 60 * 550 / 480 - 25 = 43.75, so the minimum is 43 * 6.5
    // + 100 = 379.5, cut to 379. The far end is 43.75 + 600 * 480 / 550 = 567.4, so the maximum is
    // 567 * 6.5 + 100 = 3785.5, cut to 3785.
    EXPECT_EQ(AsVector(cCalibrateWidget::CalculateCalibration(skewed, 100, 4000, 100, 4000)),
              (std::vector<int>{319, 3819, 379, 3785}));
    // Touches in one column span no width.
    const QPoint column[4] = {{400, 25}, {400, 100}, {400, 300}, {400, 575}};
    // Left and right are both 400, so w is 0 and 750 / w has no usable value. A null rectangle is
    // the sign for the caller that the touches give no calibration.
    EXPECT_TRUE(cCalibrateWidget::CalculateCalibration(column, 100, 4000, 100, 4000).isNull());
}

TEST(CalibrationArithmeticTest, TheWidestRangeTheServerCanReportKeepsItsSpanAndEndsAtTheIntegerLimits)
{
    // The target centres with the raw range -2^31 to 2^31 - 1: sx = (2^32 - 1) / 800, held as 2^32 / 800 in single
    // precision; the minimum is trunc(0 * sx + -2^31) = -2^31, the maximum trunc(800 * sx - 2^31) = 2^31, one past
    // the largest value there is, so it is held there.
    const QPoint centres[4] = {{25, 25}, {775, 25}, {25, 575}, {775, 575}};
    const int low = std::numeric_limits<int>::min();
    const int high = std::numeric_limits<int>::max();
    // Expected() can't serve here: the difference of these limits overflows an int, and so does
    // its plain cast of 2^31.
    EXPECT_EQ(AsVector(cCalibrateWidget::CalculateCalibration(centres, low, high, low, high)),
              (std::vector<int>{low, high, low, high}));
}

TEST_F(CalibrateWidgetTest, AConfirmedRunReplacesTheOldLineOfTheScriptAndKeepsTheNewCalibration)
{
    // The old line stands between two others, which shows that the text before and after it
    // survives the rewrite.
    WriteScript("#!/bin/sh\n" + kOldLine + "echo done\n");
    testing::internal::CaptureStdout();
    TouchTargets({{63, 60}, {736, 62}, {65, 540}, {730, 538}});
    const std::string printed = testing::internal::GetCapturedStdout();
    // The targets' rectangle and the one the touches span (x 63 to 736, y 60 to 540): left, top, width, height.
    EXPECT_NE(printed.find("Expected :25 25 751 551\n"), std::string::npos) << printed;
    // A QRect counts both of its edges, so the width is 736 - 63 + 1 = 674 and the height 540 - 60
    // + 1 = 481.
    EXPECT_NE(printed.find("Actual :63 60 674 481\n"), std::string::npos) << printed;
    // The fourth touch already applies the new calibration, before anything is confirmed, so the
    // user can try it by touching the button.
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{319, 3819, 379, 3785})) << "in force at once";
    ASSERT_TRUE(mWidget->GetConfirmButton()->isVisible());
    // A fifth touch changes nothing.
    QTest::mouseClick(mWidget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(mWidget->GetPointCount(), cCalibrateWidget::kPointsNeeded + 1);

    Touches::Tap(mWidget->GetConfirmButton());
    EXPECT_EQ(Script(), "#!/bin/sh\nxinput set-int-prop \"MicroTouch Serial TouchScreen\" \"Evdev Axis Calibration\" "
                        "32 319 3819 379 3785\necho done\n");
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{319, 3819, 379, 3785}));
    EXPECT_FALSE(mWidget->isVisible());
    EXPECT_EQ(mWidget->GetPointCount(), 0);
    // What would have been set: the run's range, then the new calibration.
    const auto changes = mDevice.Changes();
    // The start of the run made one change and the fourth touch the other. Confirming writes the
    // script but sends nothing more to the device.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].second, (QVector<long>{100, 4000, 100, 4000}));
    EXPECT_EQ(changes[0].first, QByteArray(cStandInXInputLayer::kCalibrationProperty));
}

// A touch screen whose server reports the widest calibration there is at every read, whatever was written.
class cWidestReportingLayer : public cStandInXInputLayer
{
public:
    bool GetIntegerProperty(unsigned long property, QVector<long>& items) override
    {
        // The base class still decides whether the read succeeds. Only the values of a successful
        // read are replaced, so failures reach the caller unchanged.
        if (!cStandInXInputLayer::GetIntegerProperty(property, items))
        {
            return false;
        }
        items = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max()};
        return true;
    }
};

TEST(CalibrateWidgetExtremesTest, ARunOnTheWidestReportedRangeAppliesTheRangeHeldAtTheIntegerLimits)
{
    cTempSystemRoot root;
    cWidestReportingLayer layer;
    // The widget lives in the inner block so that it is destroyed before the layer is taken out
    // again and goes out of scope.
    cXInputLayer::SetInstance(&layer);
    {
        cCalibrateWidget widget;
        widget.StartCalibration();
        EXPECT_EQ(AsVector(widget.GetOldCalibration()),
                  (std::vector<int>{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}));
        for (const QPoint& point : {QPoint(25, 25), QPoint(775, 25), QPoint(25, 575), QPoint(775, 575)})
        {
            // The touches are handed straight to the widget, a press and then a release, because
            // this window is not shown by the test.
            widget.TouchReceived(point.x(), point.y(), true);
            widget.TouchReceived(point.x(), point.y(), false);
        }
        // isVisibleTo asks whether the button would show if its window did, which works without
        // showing the window.
        EXPECT_TRUE(widget.GetConfirmButton()->isVisibleTo(&widget)) << "the run spans an area";
        // The four centres reproduce the range the run works on, and this layer reports the widest
        // one at every read, so new and old must agree to the last unit.
        EXPECT_EQ(AsVector(widget.GetNewCalibration()), AsVector(widget.GetOldCalibration()));
    }
    cXInputLayer::SetInstance(nullptr);
}

TEST_F(CalibrateWidgetTest, TheCountdownRestoresTheOldCalibrationAndLeavesTheScript)
{
    WriteScript(kOldLine);
    TouchTargets({{25, 25}, {775, 25}, {25, 575}, {775, 575}});
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{100, 4000, 100, 4000}));
    // No button is tapped, so the run ends by itself: the old values return to the device and the
    // script is not rewritten.
    RunCountdown();
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{180, 3950, 210, 3870}));
    EXPECT_EQ(Script(), kOldLine);
    EXPECT_FALSE(mWidget->isVisible());
}

TEST_F(CalibrateWidgetTest, OnlyTheOldLineByteForByteIsReplacedAndAShorterLineLeavesNothingBehind)
{
    struct sCase
    {
        QByteArray mScript;
        QByteArray mAfter;
    };
    const QByteArray newLine =
        "xinput set-int-prop \"MicroTouch Serial TouchScreen\" \"Evdev Axis Calibration\" 32 100 4000 100 4000\n";
    // This is the same command with numbers other than those on the device when the run starts, so
    // it is not the old line and must stay as it is.
    const QByteArray otherLine =
        "xinput set-int-prop \"MicroTouch Serial TouchScreen\" \"Evdev Axis Calibration\" 32 1 2 3 4\n";
    const sCase cases[] = {
        {kOldLine, newLine},
        {otherLine, otherLine},
        {kOldLine + "# the end\n", newLine + "# the end\n"},
    };
    for (const sCase& c : cases)
    {
        WriteScript(c.mScript);
        // The case before left its new calibration on the device. Without putting the old one back
        // before the run starts, kOldLine would no longer match and nothing would be replaced.
        mDevice.SetCalibration({180, 3950, 210, 3870});
        // One calibration window at a time holds the device.
        mWidget.reset();
        // The reset above is needed because make_unique builds the new widget before the
        // assignment destroys the old one, so two would exist for a moment.
        mWidget = std::make_unique<cCalibrateWidget>();
        TouchTargets({{25, 25}, {775, 25}, {25, 575}, {775, 575}});
        Touches::Tap(mWidget->GetConfirmButton());
        EXPECT_EQ(Script(), c.mAfter);
    }
}

TEST_F(CalibrateWidgetTest, TouchesInOneColumnAreRefusedAndTheOldCalibrationComesBack)
{
    WriteScript(kOldLine);
    TouchTargets({{400, 25}, {400, 100}, {400, 300}, {400, 575}});
    // The fourth touch completes a set without width, so the run is given up at once: the old
    // values are back without a countdown and there is nothing to confirm.
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{180, 3950, 210, 3870}));
    EXPECT_FALSE(mWidget->GetConfirmButton()->isVisible());
    EXPECT_FALSE(mWidget->isVisible());
    EXPECT_EQ(Script(), kOldLine);
}

TEST(XInputDeviceTest, TheLastCalibratableDeviceIsOpenedAndWithoutAServerEveryWriteFails)
{
    cStandInXInputLayer layer;
    sXInputDevice mouse;
    mouse.mId = 2;
    mouse.mName = "Core Pointer";
    mouse.mUse = sXInputDevice::USE_POINTER;
    mouse.mValuators = {{true, {{0, 100}, {0, 100}}}};
    sXInputDevice relative;
    relative.mId = 3;
    relative.mName = "Relative Mouse";
    relative.mUse = sXInputDevice::USE_EXTENSION_POINTER;
    relative.mValuators = {{false, {{0, 100}, {0, 100}}}};
    sXInputDevice unknownAxis = relative;
    unknownAxis.mId = 4;
    unknownAxis.mName = "No Range";
    unknownAxis.mValuators = {{true, {{-1, -1}, {0, 100}}}};
    sXInputDevice first = relative;
    first.mId = 5;
    first.mName = "Panel A";
    first.mValuators = {{true, {{0, 4095}, {0, 4095}}}};
    sXInputDevice second = first;
    second.mId = 6;
    second.mName = "Panel B";
    // Both panels have an absolute axis pair with a known range. Panel B comes last, so it is the
    // one opened, and the entry between the panels shows that the search carries on past it.
    layer.SetDevices({mouse, relative, first, unknownAxis, second});
    cXInputLayer::SetInstance(&layer);
    {
        // The choice is made while the object is constructed, so each change to the layer is
        // followed by a new device in its own block.
        cXInputDevice device;
        EXPECT_STREQ(device.GetDeviceName(), "Panel B");
        EXPECT_EQ(device.GetSelectedDeviceId(), 6u);
        EXPECT_TRUE(device.IsDeviceOpen());
    }
    // Two entries of one name: the first is taken.
    second.mName = "Panel A";
    // The layer holds copies of the entries, so the changed name only takes effect when the list
    // is set again.
    layer.SetDevices({first, second});
    {
        cXInputDevice device;
        EXPECT_EQ(device.GetSelectedDeviceId(), 5u);
    }
    layer.SetDisplayAvailable(false);
    {
        cXInputDevice device;
        EXPECT_STREQ(device.GetDeviceName(), "NO_DEVICE");
        // Without a display the object can still be used: it has a placeholder name, refuses
        // writes and reports -1 as its calibration instead of old values.
        EXPECT_FALSE(device.SetCalibration(1, 2, 3, 4));
        EXPECT_EQ(device.GetCalibration()[0], -1);
    }
    cXInputLayer::SetInstance(nullptr);
}

namespace
{
class CalibrateFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        cXInputLayer::SetInstance(&mDevice);
        ASSERT_TRUE(StartConsole());
        mForm = new cCalibrateForm(Managers());
        ShowForm(mForm);
        // The driver belongs to the console's surface and is only borrowed here, so it can be
        // fetched only after the start.
        mFaders = mApplication->GetSurface()->GetMotorFaderDriver();
        ASSERT_NE(mFaders, nullptr);
    }
    void TearDown() override
    {
        cConsoleScreenFixture::TearDown();
        cXInputLayer::SetInstance(nullptr);
    }
    // The hand holds every fader at the reading, as the motor board's simulator reports it.
    void HoldFadersAt(UBYTE reading)
    {
        for (int fader = 0; fader < mFaders->GetFaderCount(); ++fader)
        {
            mMotorBoard->MoveFader(fader, reading);
        }
        mMotorBoard->SetAcknowledging(false);
        Settle(2);
        mMotorBoard->SetAcknowledging(true);
        Settle(3);
        // The reading is given once more after the board acknowledges again, so it is the last
        // position set before the caller taps Next.
        for (int fader = 0; fader < mFaders->GetFaderCount(); ++fader)
        {
            mMotorBoard->MoveFader(fader, reading);
        }
        Settle(2);
    }

    cStandInXInputLayer mDevice;
    cCalibrateForm* mForm = nullptr;
    cMotorFaderUSBDriver* mFaders = nullptr;
};
} // namespace

TEST_F(CalibrateFormTest, FiveNextsStoreTheFivePointsOfEveryFaderOnTheBoard)
{
    // Frames may have been sent while the console started, so the test counts only what is added
    // from here on.
    const size_t framesBefore = mMotorBoard->CalibrationFrames().size();
    Touches::Tap(mForm->GetFaderStartButton());
    EXPECT_EQ(mForm->GetFaderStep(), 1);
    EXPECT_FALSE(mForm->GetTouchscreenPanel()->isVisible()) << "no touch calibration meanwhile";
    EXPECT_EQ(mForm->GetFaderLabel()->GetText(), "Move all faders to +10dB and press Next");
    const UBYTE readings[5] = {250, 190, 120, 60, 3};
    // Each entry is the label after the tap of the same index. The last is null because the fifth
    // tap finishes the run and no further instruction is checked.
    const char* const next[5] = {"Move all faders to 0dB and press Next", "Move all faders to GEQ line and press Next",
                                 "Move all faders to -30dB and press Next",
                                 "Move all faders to -Inf and press Finish to exit", nullptr};
    for (int step = 0; step < 5; ++step)
    {
        SCOPED_TRACE(step);
        // The faders must be at the reading before the tap, since Next stores the position they
        // have at that moment.
        HoldFadersAt(readings[step]);
        Touches::Tap(mForm->GetFaderNextButton());
        Settle(2);
        if (next[step])
        {
            EXPECT_EQ(mForm->GetFaderLabel()->GetText(), next[step]);
        }
    }
    EXPECT_EQ(mForm->GetFaderNextButton()->GetLabelText(), "Finish");
    EXPECT_EQ(mForm->GetFaderStep(), 0);
    EXPECT_TRUE(mForm->GetFaderStartButton()->isVisible());
    EXPECT_TRUE(mForm->GetTouchscreenPanel()->isVisible());
    EXPECT_FALSE(mFaders->IsCalibrating());
    // The calibration frames: every fader's defaults at the start, every fader's new record at Finish.
    const int faders = mFaders->GetFaderCount();
    // With 8 faders this would be 16 more frames. The Nexts before Finish add none, so the points
    // are gathered first and sent together.
    EXPECT_EQ(mMotorBoard->CalibrationFrames().size(), framesBefore + 2 * static_cast<size_t>(faders));
    const QByteArray expected = QByteArray::fromHex("FABEC4787C3C3E03");
    for (int fader = 0; fader < faders; ++fader)
    {
        // All faders were held at the same five readings, so one record is right for every one of
        // them.
        EXPECT_EQ(mMotorBoard->CalibrationRecord(fader).toHex(), expected.toHex()) << fader;
    }
}

TEST_F(CalibrateFormTest, LeavingThePageMidwayRestoresTheOldCalibration)
{
    // The bytes are copied, so this keeps the record from before the run even when the driver
    // changes its own. Starting a run replaces the record with defaults, which is what makes the
    // later comparison meaningful.
    const QByteArray before(reinterpret_cast<const char*>(mFaders->GetCalibrationRecord(0)), 8);
    Touches::Tap(mForm->GetFaderStartButton());
    HoldFadersAt(250);
    Touches::Tap(mForm->GetFaderNextButton());
    HoldFadersAt(190);
    Touches::Tap(mForm->GetFaderNextButton());
    // The start sets step 1 and each of the two Nexts adds one.
    EXPECT_EQ(mForm->GetFaderStep(), 3);
    mForm->FormHidden();
    Settle(2);
    EXPECT_EQ(mForm->GetFaderStep(), 0);
    EXPECT_FALSE(mFaders->IsCalibrating());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mFaders->GetCalibrationRecord(0)), 8).toHex(), before.toHex());
    EXPECT_EQ(mMotorBoard->CalibrationRecord(0).toHex(), before.toHex()) << "written back to the board";
    mForm->FormShown();
    EXPECT_TRUE(mForm->GetFaderStartButton()->isVisible());
    EXPECT_FALSE(mForm->GetFaderNextButton()->isVisible());

    // Hiding the page with no calibration running sends nothing to the surface.
    const size_t frames = mMotorBoard->CalibrationFrames().size();
    mForm->FormHidden();
    Settle(2);
    EXPECT_EQ(mMotorBoard->CalibrationFrames().size(), frames);
}

TEST_F(CalibrateFormTest, TheTouchScreenButtonStartsARunOnTheStandInDevice)
{
    Touches::Tap(mForm->GetTouchscreenStartButton());
    cCalibrateWidget* window = mForm->GetCalibrateWidget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(mDevice.GetCalibration(), (QVector<long>{100, 4000, 100, 4000}));
    // Ends the run that the tap began, so it is not still going when the console is taken down.
    window->Reset();
}
