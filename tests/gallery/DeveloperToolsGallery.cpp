// The developer tools' gallery: the surface simulator (compact and wide consoles) with the touch screen inside,
// the developer launcher and every factory test dialog, each on the whole console in this process against the
// simulated boards, with a little played on them first so that the pictures show values, LEDs and names.

#include "Gallery.h"

#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Firmware/ConsoleApplicationFixture.h"
#include "Oru-Firmware/MainDialog.h"
#include "Oru-Firmware/SurfaceGUI/ChannelBankWidget.h"
#include "Oru-Firmware/SurfaceGUI/SimChannelStripWidget.h"
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"
#include "Oru-Firmware/TestingModules/ChannelMapperDiagnosticsDialog.h"
#include "Oru-Firmware/TestingModules/DSPDiagnosticsDialog.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"
#include "Oru-Firmware/TestingModules/InputChannelDialog.h"
#include "Oru-Firmware/TestingModules/LEDBrightnessTestDialog.h"
#include "Oru-Firmware/TestingModules/MicPreTestDialogs.h"
#include "Oru-Firmware/TestingModules/MonitorMatrixDialog.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"
#include "Oru-Firmware/TestingModules/SignalGeneratorDialog.h"
#include "Oru-Firmware/TestingModules/TestFaderCalibrationDialog.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Audio/Routing/RouterCodes.h"
#include "Platform/BoardControlEndpoint.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace
{
// The tests take mApplication, mBoard, Set, Service and Drain from the console fixture, and each
// ends by handing its window to Render. Dialogs made as locals die when the test body returns,
// before the fixture's teardown, so they never outlive the console they talk to.
class DeveloperToolsGallery : public cConsoleApplicationFixture
{
protected:
    // Lays the window out, lets the links bring their values and saves it.
    void Render(QWidget& window, const QString& name)
    {
        // Calling show() again on a window the test has already shown changes nothing, but the
        // settling after it still runs, so clicks and values sent just before Render get time to
        // reach the picture.
        window.show();
        Settle();
        // An expectation, not an assertion: a picture that can't be saved fails the test, yet
        // tests with several windows still go on to the rest.
        EXPECT_FALSE(Gallery::Save(window, name).isEmpty()) << name.toStdString();
    }
};

// Only the wide simulator test uses this fixture; the others keep the inherited console model.
class WideDeveloperToolsGallery : public DeveloperToolsGallery
{
protected:
    UBYTE ConsoleModel() const override { return 'V'; }
};

// A little of a show on the simulator: input faders at different heights, a mute, a selected channel, a soft
// key's LED.
void Play(cConsoleApplicationFixture& console, cSurfaceGUIDialog& simulator,
          const std::function<void(const std::string&, UWORD, const std::vector<UBYTE>&)>& set)
{
    // Each level goes out as two bytes, high byte first: 0x7B00 becomes {0x7B, 0x00}. The index is
    // added to the method number, so the second level goes to 0x1601. The loop runs to a fixed 8
    // and must follow the array's length.
    const UWORD levels[] = {0x8000, 0x7B00, 0x7600, 0x8500, 0x6000, 0x7E00, 0x8000, 0x7000};
    for (int i = 0; i < 8; ++i)
    {
        set("Input Mixer", static_cast<UWORD>(0x1600 + i), {static_cast<UBYTE>(levels[i] >> 8), static_cast<UBYTE>(levels[i])});
    }
    set("Input Mixer", 0x1690 + 2, {1});
    set("Control Surface User 01 LED", 0x1000, {1});
    // Both front() calls need a non-empty list, so the simulator must have built its banks and
    // strips before Play is called.
    cSimChannelStripWidget* strip = simulator.GetBankWidgets().front()->GetStrips().front();
    // The selection is made with a mouse click on the strip's own button, unlike the values above,
    // which are sent to engine objects.
    QTest::mouseClick(strip->GetSelectButton(), Qt::LeftButton);
    (void)console;
}
} // namespace

TEST_F(DeveloperToolsGallery, SurfaceSimulator)
{
    auto* simulator = dynamic_cast<cSurfaceGUIDialog*>(mApplication->CreateSurfaceSimulator());
    // The cast gives null both when no simulator was made and when it is of another type; stopping
    // here keeps the lines below from using it.
    ASSERT_NE(simulator, nullptr);
    simulator->show();
    Settle();
    // Play is a free function, so the fixture's Set is passed to it in a lambda; it is used only
    // during the call.
    Play(*this, *simulator, [this](const std::string& o, UWORD m, const std::vector<UBYTE>& b) { Set(o, m, b); });
    Settle(6);
    Render(*simulator, QStringLiteral("SurfaceSimulatorCompact"));
}

TEST_F(WideDeveloperToolsGallery, SurfaceSimulatorWide)
{
    auto* simulator = dynamic_cast<cSurfaceGUIDialog*>(mApplication->CreateSurfaceSimulator());
    ASSERT_NE(simulator, nullptr);
    simulator->show();
    Settle();
    // Indices start at zero, so this presses the second bank switch; the list must hold at least
    // two.
    QTest::mouseClick(simulator->GetBankSwitches()[1], Qt::LeftButton);
    Render(*simulator, QStringLiteral("SurfaceSimulatorWideMiddleBank"));
}

TEST_F(DeveloperToolsGallery, Launcher)
{
    cMainDialog launcher(mApplication, nullptr);
    Render(launcher, QStringLiteral("DeveloperLauncher"));
}

TEST_F(DeveloperToolsGallery, DSPDiagnostics)
{
    cBoardControlEndpoint control(mBoard.get());
    // The four writes fill consecutive addresses 0x1F to 0x22 with differing values, which is the
    // range read back below: start 0x1F, length 4, on DSP 3.
    const char* writes[] = {"write 3 x 0x1F 0x400000", "write 3 x 0x20 0x800000", "write 3 x 0x21 0x7FFFFF",
                            "write 3 x 0x22 0x000001"};
    for (const char* write : writes)
    {
        control.Answer(QByteArray(write));
    }
    cDSPDiagnosticsDialog dialog(nullptr);
    dialog.show();
    Settle();
    // The fields are found by object name and used without a null check, so renaming one in the
    // dialog breaks this test at run time, not when compiling.
    dialog.findChild<QSpinBox*>(QStringLiteral("DSPNumber"))->setValue(3);
    dialog.findChild<QLineEdit*>(QStringLiteral("StartAddress"))->setText(QStringLiteral("0x1F"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Length"))->setText(QStringLiteral("4"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("GetButton")), Qt::LeftButton);
    // The length is still 4, so this second request covers 0xFFFE to 0x10001 and runs past the
    // 16-bit address range, after the first one has been asked for.
    dialog.findChild<QLineEdit*>(QStringLiteral("StartAddress"))->setText(QStringLiteral("0xFFFE"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("GetButton")), Qt::LeftButton);
    Render(dialog, QStringLiteral("DSPDiagnostics"));
}

TEST_F(DeveloperToolsGallery, ChannelMapper)
{
    // The stream that feeds the input channels.
    sDFFOutput output{};
    // Without the assertion a failed lookup could leave the zeroed output in place, and the
    // picture would quietly show block 0.
    ASSERT_TRUE(RouterCodes::GetRouterOutput(DESTINATION_INPUT_SOURCES, 0, output));
    cChannelMapperDiagnosticsDialog dialog(nullptr);
    dialog.show();
    Settle();
    // The block number is used directly as the combo index, so the dialog must list its streams in
    // block order, starting at zero.
    dialog.GetStreamCombo()->setCurrentIndex(output.mBlock);
    Render(dialog, QStringLiteral("ChannelMapperDiagnostics"));
}

TEST_F(DeveloperToolsGallery, MACAddresses)
{
    cRivloMACAddressDialog dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("Rivlo MAC Addresses"));
    dialog.show();
    Settle();
    // Twelve hex digits make a full six-byte address, here without separators. The second entry
    // below has only four bytes, so one picture holds a complete and an incomplete address.
    dialog.GetAddressEdit(0)->setText(QStringLiteral("0012ab34cd56"));
    QTest::mouseClick(dialog.GetSubmitButton(0), Qt::LeftButton);
    Settle();
    dialog.GetAddressEdit(1)->setText(QStringLiteral("00:12:AB:34"));
    QTest::mouseClick(dialog.GetSubmitButton(1), Qt::LeftButton);
    Render(dialog, QStringLiteral("RivloMACAddresses"));
}

TEST_F(DeveloperToolsGallery, EmbeddedRecall)
{
    cEmbeddedPatchRecallTestDialog dialog(nullptr);
    dialog.show();
    Settle();
    // The units list is filled by an explicit call, made once the console has settled with the
    // dialog open.
    dialog.PopulateUnitsCombo();
    dialog.findChild<QSpinBox*>(QStringLiteral("mPatchNumberSpin"))->setValue(12);
    dialog.findChild<QDoubleSpinBox*>(QStringLiteral("mDelayTimeSpin"))->setValue(2.5);
    dialog.findChild<QSpinBox*>(QStringLiteral("mStorePatchNumberSB"))->setValue(3);
    Service(3);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("mStoreButton")), Qt::LeftButton);
    Drain();
    Service(4);
    // The second store changes the patch number from 12 to 40 and the delay from 2.5 to 0; the
    // store number stays at 3 for both presses. Drain follows each press before anything else is
    // changed.
    dialog.findChild<QSpinBox*>(QStringLiteral("mPatchNumberSpin"))->setValue(40);
    dialog.findChild<QDoubleSpinBox*>(QStringLiteral("mDelayTimeSpin"))->setValue(0.0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("mStoreButton")), Qt::LeftButton);
    Drain();
    Render(dialog, QStringLiteral("EmbeddedPatchRecallTest"));
}

TEST_F(DeveloperToolsGallery, MicPres)
{
    // These values are on the engine before the dialog exists, so it has to pick up the present
    // state and not wait for a change.
    Set("Remote Rivlo Analogue Input, Number 03", 0x1001, Bytes(0x9E00));
    Set("Remote Rivlo Analogue Input, Number 03", 0x1002, {1});
    cRivloMicPreTestDialog rivlo(nullptr);
    rivlo.setWindowTitle(QStringLiteral("Rivlo Mic Pre Control"));
    Render(rivlo, QStringLiteral("RivloMicPreControl"));
    cSurfaceMicPreTestDialog surface(nullptr);
    Render(surface, QStringLiteral("SurfaceMicPres"));
}

TEST_F(DeveloperToolsGallery, InputChannelsAndMatrices)
{
    Set("Input Mixer", 0x1600, Bytes(0x8000));
    Set("Input Mixer", 0x1601, Bytes(0x7000));
    cInputChannelDialog channels(nullptr);
    Render(channels, QStringLiteral("InputChannels"));
    // One dialog class serves both matrices: the object name chooses the mixer, and the first size
    // differs, 20 here against 48 for the inputs.
    cMonitorMatrixDialog mix(nullptr, "Mix Mixer", 20, 32);
    Render(mix, QStringLiteral("MixMatrixMonitor"));
    cMonitorMatrixDialog inputs(nullptr, "Input Mixer", 48, 32);
    Render(inputs, QStringLiteral("InputMatrixMonitor"));
}

TEST_F(DeveloperToolsGallery, SurfaceTestDialogs)
{
    cLEDBrightnessTestDialog brightness(nullptr);
    Render(brightness, QStringLiteral("LEDBrightness"));
    // Here the dialog is built before the values are set, so they reach it as changes while Render
    // settles.
    cSignalGeneratorDialog generator(nullptr);
    Set("Signal Generator Manager", 0x1001, Bytes(32098));
    Set("Signal Generator Manager", 0x1002, Bytes(0x7000));
    Render(generator, QStringLiteral("SignalGenerator"));
    cTestFaderCalibrationDialog calibration(mApplication->GetSurface()->GetMotorFaderDriver(), nullptr);
    // One press of Next moves the dialog on before it is rendered, so the picture is not of its
    // opening state.
    QTest::mouseClick(calibration.GetNextButton(), Qt::LeftButton);
    Render(calibration, QStringLiteral("FaderCalibration"));
}
