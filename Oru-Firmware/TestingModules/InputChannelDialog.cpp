/*
 * Builds a wide, scrolling row of channel strips and ties each knob and fader to a mixer or
 * direct-output parameter through a named driver. The unit's discovery object supplies the path
 * prefix, the bus counts and the stereo links, which decide how many sends a column gets and
 * whether it covers one input or two. Parameter numbers are computed from the zero-based input
 * index and a running bus slot, while names count from 1. The constructor does all the work under
 * the registry lock; afterwards values travel over the links, and the destructor releases the
 * drivers.
 */
#include "Oru-Firmware/TestingModules/InputChannelDialog.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/UIModel/Model/Discovery.h"

#include "Oru-Firmware/TestingModules/NumberedName.h"
#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

namespace
{
constexpr const char* kInputMixer = "Input Mixer";
constexpr UWORD kDriverValue = 0x1000;
constexpr UWORD kDirectOutLevel = 0x1001;
constexpr UWORD kFaders = 0x1600;
constexpr UWORD kPans = 0x16C0;
// Each input owns 30 consecutive numbers here. 48 inputs take 1440 (0x5A0), so the send levels end
// exactly where kSendPans begins, and a slot of 30 or more would run into the next input's
// numbers.
constexpr UWORD kSendLevels = 0x2800;
constexpr UWORD kSendPans = 0x2DA0;
// Levels count 256 steps per dB with 0 dB at 0x8000: 0x8000 - 40 * 256 = 0x5800.
constexpr UWORD kLowestLevel = 0x5800;  // -40 dB
constexpr UWORD kHighestLevel = 0x8A00; // +10 dB
constexpr UWORD kHighestPan = 74;
constexpr GAIN kMeterBottom = -0x3000;
constexpr GAIN kMeterAttack = 0x7FFF;
constexpr GAIN kMeterRelease = -768;
// First point of each of the four meters; the input index is added, so every block spans 48
// points.
constexpr UWORD kMeterPoints[4] = {4109, 4157, 4205, 4301};
// 70 pixels for each of 48 columns; with linked pairs, fewer columns share the same width.
constexpr int kContentsWidth = 3360;

QLabel* Caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Arial"), 12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::yellow);
    label->setPalette(palette);
    return label;
}
} // namespace

cInputChannelDialog::cInputChannelDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cInputChannelDialog"));
    resize(807, 289);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("Dialog"));
    TestDialogStyles::UseConsoleGround(this);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto* panel = new cStyledPanel(this);
    panel->setObjectName(QStringLiteral("mStyledPanel"));
    panel->SetStyle(2);
    panel->SetTitle(QStringLiteral("Input Channels"), 40, cStyledPanel::TITLE_TOP, Qt::AlignHCenter);
    panel->setContentsMargins(0, 30, 0, 0);
    outer->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setObjectName(QStringLiteral("mVerticalLayout1"));
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("mScrollArea"));
    scroll->setWidgetResizable(true);
    // The area and its view are see-through; the scroll bars keep their own look.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background-color:transparent; "
                                         "border:none; }"));
    panelLayout->addWidget(scroll);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("mScrollAreaWidgetContents"));
    contents->setFixedWidth(kContentsWidth);
    auto* columns = new QHBoxLayout(contents);
    columns->setObjectName(QStringLiteral("mHorizontalLayout"));
    columns->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(contents);

    const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    // Without a discovery object the prefix stays empty and the configurations are
    // default-constructed, so the window is still built.
    const std::string prefix = unit ? unit->GetUnitPathPrefix() : "";
    const sMixerConfigurationSettings mixer = unit ? unit->GetMixerConfiguration() : sMixerConfigurationSettings();
    const sInputConfigurationSettings inputs = unit ? unit->GetInputConfigurationSettings()
                                                    : sInputConfigurationSettings();

    cRegistryLocker lock;
    // A knob with its caption, its driver linked both ways to the parameter; the driver is returned.
    auto knob = [this](QVBoxLayout* column, const QString& caption, Qt::GlobalColor colour, const std::string& name,
                       UWORD minimum, UWORD maximum, UBYTE minimumIsOff, const std::string& object, UWORD method) {
        column->addWidget(Caption(caption));
        auto* rotary = new cRotaryWidget(nullptr);
        rotary->SetColour(QColor(colour));
        rotary->SetRotarySize(2);
        column->addWidget(rotary, 0, Qt::AlignHCenter);
        // mDrivers keeps the driver, and the caller gets a plain pointer that is valid until
        // Clear.
        cUserControlCCDriver* driver =
            mDrivers.Keep(new cUserControlCCDriver(rotary, name.c_str(), minimum, maximum, minimumIsOff));
        // The link finds the driver by its name, so the name must be unique; that is why the input
        // and send numbers are part of it.
        AddParameterLink(object.c_str(), method, name.c_str(), kDriverValue, true, false, true);
        return driver;
    };
    for (int i = 0; i < kInputs; ++i)
    {
        const int n = i + 1;
        // One flag serves two inputs. A linked pair is always met at its even index, because its
        // odd one is skipped below, so n + 1 stays within 48.
        const bool pair = inputs.mStereoLinked[i / 2];
        auto* column = new QVBoxLayout;
        const std::string directOut = NumberedName("Test Input Direct Out %02d", n);
        knob(column, QStringLiteral("Dir Out"), Qt::darkYellow, directOut, kLowestLevel, kHighestLevel, 1,
             prefix + NumberedName("Direct Output, Input Channel %02d", n), kDirectOutLevel);
        // This extra link starts at the driver and is not two-way: the right output follows the
        // knob, but the knob shows the left output's value.
        if (pair)
        {
            // The knob sets both direct outputs of the pair.
            AddParameterLink(directOut.c_str(), kDriverValue,
                             (prefix + NumberedName("Direct Output, Input Channel %02d", n + 1)).c_str(), kDirectOutLevel,
                             false, false, true);
        }
        // Bus slots run groups first, then mono sends, then stereo sends. Groups get no control
        // here but still take up slots, one per mono and two per stereo group: 8 mono and 4 stereo
        // groups put the first mono send at slot 16.
        int slot = mixer.mMonoGroups + 2 * mixer.mStereoGroups;
        // The slot runs on after this loop, so the stereo sends start right behind the last mono
        // one: 4 mono sends from slot 16 leave it at 20.
        for (int k = 1; k <= mixer.mMonoFXSends + mixer.mMonoAuxes; ++k, ++slot)
        {
            knob(column, QStringLiteral("Send"), Qt::darkYellow, NumberedName("Test Input Mono Aux Send %02d, %02d", n, k),
                 kLowestLevel, kHighestLevel, 1, kInputMixer, static_cast<UWORD>(kSendLevels + 30 * i + slot));
        }
        // A stereo send takes two slots, and its level and pan both use the first. From slot 20,
        // input 2 (i = 1) gets level 0x2800 + 30 + 20 and pan 0x2DA0 + 30 + 20, and the next send
        // uses slot 22.
        for (int k = 1; k <= mixer.mStereoFXSends + mixer.mStereoAuxes; ++k, slot += 2)
        {
            knob(column, QStringLiteral("St-Send"), Qt::darkYellow,
                 NumberedName("Test Input Stereo Aux Send %02d, %02d", n, k), kLowestLevel, kHighestLevel, 1, kInputMixer,
                 static_cast<UWORD>(kSendLevels + 30 * i + slot));
            knob(column, pair ? QStringLiteral("Aux Bal") : QStringLiteral("Aux Pan"), Qt::darkRed,
                 NumberedName("Test Input Stereo Aux Pan Balance %02d, %02d", n, k), 0, kHighestPan, 0, kInputMixer,
                 static_cast<UWORD>(kSendPans + 30 * i + slot));
        }
        // Linking changes the caption, not the parameter: a pair's balance is the left input's pan
        // number.
        mPans[i] = knob(column, pair ? QStringLiteral("Bal") : QStringLiteral("Pan"), Qt::darkRed,
                        NumberedName("Test Input Pan Balance %02d", n), 0, kHighestPan, 0, kInputMixer,
                        static_cast<UWORD>(kPans + i));

        auto* strip = new QHBoxLayout;
        auto* fader = new cFaderWidget;
        fader->setFixedSize(30, 128);
        fader->SetTravelGeometry(10, 0, 0, 0);
        strip->addWidget(fader);
        for (int m = 0; m < 4; ++m)
        {
            auto* meter = new cMeterWidget;
            meter->setFixedSize(5, 128);
            meter->Setup(NumberedName("Test Input Meter %d %02d", m + 1, n).c_str(), kMeterBottom, 0, 0, nullptr,
                         kMeterAttack, kMeterRelease);
            // The second meter of input 5 reads point 4157 + 4 = 4161. For a pair, all four meters
            // show the left input's points.
            meter->LinkToMeteringRepeater(static_cast<UWORD>(kMeterPoints[m] + i), 0);
            strip->addWidget(meter);
        }
        column->addLayout(strip);
        columns->addLayout(column);
        const std::string faderName = NumberedName("Test Input Fader %02d", n);
        mFaders[i] = mDrivers.Keep(new cUserControlCCDriver(fader, faderName.c_str(), kLowestLevel, kHighestLevel, 1));
        AddParameterLink(kInputMixer, static_cast<UWORD>(kFaders + i), faderName.c_str(), kDriverValue, true, false,
                         true);
        ++mColumns;
        if (pair)
        {
            // Steps over the right input, which leaves its entries in mFaders and mPans null.
            ++i;
        }
    }
}

cInputChannelDialog::~cInputChannelDialog()
{
    // The drivers go while their knobs and faders still exist; the widgets are deleted later, by
    // the base class destructor.
    mDrivers.Clear();
}
