/*
 * Builds a scrolling grid of small level faders, one for each pairing of channel (column) and bus
 * (row) of the mixer named by the caller. Every fader gets a named driver linked both ways to its
 * matrix parameter. The same index, channel times bus count plus bus, places a driver in mTable
 * and selects its parameter, so the constructor and GetDriver must agree on it.
 */
#include "Oru-Firmware/TestingModules/MonitorMatrixDialog.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

namespace
{
// 256 steps per dB around 0x8000: 0x8000 - 90 * 256 = 0x2600.
constexpr UWORD kLowestLevel = 0x2600;  // -90 dB
constexpr UWORD kHighestLevel = 0x8A00; // +10 dB
constexpr UWORD kMatrix = 0x1000;
} // namespace

cMonitorMatrixDialog::cMonitorMatrixDialog(QWidget* parent, const char* mixer, UBYTE channels, UBYTE buses)
    : QDialog(parent)
    , mChannels(channels)
    , mBuses(buses)
    , mTable(static_cast<size_t>(channels) * buses, nullptr)
{
    setObjectName(QStringLiteral("cMonitorMatrixDialog"));
    resize(800, 558);
    setWindowTitle(QStringLiteral("Dialog"));
    setAutoFillBackground(true);
    TestDialogStyles::UseConsoleGround(this);
    auto* outer = new QVBoxLayout(this);
    auto* panel = new cStyledPanel(this);
    panel->SetStyle(2);
    panel->SetTitle(QStringLiteral("Monitoring"), 40, cStyledPanel::TITLE_TOP, Qt::AlignHCenter);
    panel->setContentsMargins(0, 30, 0, 0);
    outer->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setAlignment(Qt::AlignLeft);
    // The area and its view are see-through; the scroll bars keep their own look.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background-color:transparent; "
                                         "border:none; }"));
    panelLayout->addWidget(scroll);
    auto* grid = new QWidget;
    // Each cell is 21 by 66 pixels for a 15 by 60 fader. The size is fixed, so a large matrix
    // scrolls instead of shrinking.
    grid->setFixedSize(channels * 21, buses * 66);
    auto* gridLayout = new QGridLayout(grid);
    scroll->setWidget(grid);

    cRegistryLocker lock;
    for (int c = 0; c < channels; ++c)
    {
        for (int b = 0; b < buses; ++b)
        {
            auto* fader = new cFaderWidget(this);
            fader->setFixedSize(15, 60);
            fader->SetTravelGeometry(15, 0, 0, 0);
            gridLayout->addWidget(fader, b, c);
            char name[96];
            // The mixer name keeps the drivers of different mixers apart; it must be short enough
            // for both numbers to fit in the buffer.
            std::snprintf(name, sizeof name, "%s MonitorFader %02d %02d", mixer, c + 1, b + 1);
            mTable[static_cast<size_t>(c) * buses + b] =
                mDrivers.Keep(new cUserControlCCDriver(fader, name, kLowestLevel, kHighestLevel, 1));
            // With 8 buses, channel 3 and bus 2 (c = 2, b = 1) give 17, so parameter 0x1011.
            // kMatrix also serves as the number of the driver's own value, so changing it alters
            // both ends of the link.
            AddParameterLink(mixer, static_cast<UWORD>(kMatrix + c * buses + b), name, kMatrix, true, false, true);
        }
    }
    setSizeGripEnabled(true);
}

cMonitorMatrixDialog::~cMonitorMatrixDialog()
{
    // Releases the drivers before the base class deletes the faders they were built on.
    mDrivers.Clear();
}

cUserControlCCDriver* cMonitorMatrixDialog::GetDriver(int channel, int bus) const
{
    // Indices count from 0, unlike the numbers in the driver names; anything outside the matrix
    // gives null.
    if (channel < 0 || channel >= mChannels || bus < 0 || bus >= mBuses)
    {
        return nullptr;
    }
    return mTable[static_cast<size_t>(channel) * mBuses + bus];
}
