/*
 * Builds a window of buttons from a table and opens a test tool, an application window or a router
 * printout for each. The constructor turns every table entry into a button wired to its slot. The
 * tool slots go through Open, which makes a dialog once and keeps it in its member for later
 * presses. The printout slots send an empty message to the router, and the two window slots call
 * the application while it exists.
 */
#include "Oru-Firmware/MainDialog.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/OruApplication.h"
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

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The buttons, row by row, left to right.
struct sButtonRow
{
    // Index into the constructor's array of row layouts, so it must stay below kRows.
    int mRow;
    const char* mText;
    void (cMainDialog::*mSlot)();
};
// A new tool needs an entry here and a slot of the same signature; the order within a row is the
// order on screen.
const sButtonRow kButtons[] = {
    {0, "DSP Diagnosis", &cMainDialog::DSPDiagnosis},
    {0, "Sig Gen", &cMainDialog::SignalGenerator},
    {0, "Surface Simulation", &cMainDialog::SurfaceSimulation},
    {0, "User Interface", &cMainDialog::UserInterface},
    {0, "Print Reg", &cMainDialog::PrintRegistry},
    {0, "Print Messpools", &cMainDialog::PrintMesspools},
    {1, "Input Matrix Monitor", &cMainDialog::InputMonitor},
    {1, "Input Channels", &cMainDialog::InputChannels},
    {1, "Channel Mapper", &cMainDialog::ChannelMapper},
    {1, "Mix Matrix Monitor", &cMainDialog::MixMonitor},
    {1, "Surface Mic Pres", &cMainDialog::SurfaceMicPre},
    {2, "Rivlo Mic Pres", &cMainDialog::RivloMicPre},
    {2, "Rivlo MAC Addresses", &cMainDialog::RivloMACAddress},
    {2, "LED Brightness", &cMainDialog::LEDBrightness},
    {2, "Fader Calibration", &cMainDialog::FaderCalibration},
    {2, "Embedded Patch Recall", &cMainDialog::EmbeddedPatchRecall},
};
// One more than the highest row number in the table.
constexpr int kRows = 3;
constexpr UWORD kRouter = 0;
// Stands as the source of router messages, since this dialog is not a network object itself.
constexpr UWORD kNoObject = 0xFFFF;
constexpr UWORD kThisUnit = 0;
} // namespace

cMainDialog::cMainDialog(cOruApplication* application, QWidget* parent)
    : QDialog(parent)
    , mApplication(application)
{
    setObjectName(QStringLiteral("cMainDialog"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Bramlow Tarvo"));
    auto* layout = new QVBoxLayout(this);
    QHBoxLayout* rows[kRows];
    for (QHBoxLayout*& row : rows)
    {
        row = new QHBoxLayout;
        layout->addLayout(row);
    }
    for (const sButtonRow& entry : kButtons)
    {
        // Made without a parent: the row belongs to the dialog's layout, so addWidget makes the
        // button a direct child of the dialog. GetButton relies on that.
        auto* button = new QPushButton(QLatin1String(entry.mText));
        rows[entry.mRow]->addWidget(button);
        connect(button, &QPushButton::released, this, entry.mSlot);
    }
}

// The tools are child widgets, so Qt deletes them with the launcher and their pointers need no
// clean-up here.
cMainDialog::~cMainDialog() = default;

void cMainDialog::keyPressEvent(QKeyEvent* event)
{
    // Only Escape without modifiers is swallowed; every other key keeps its usual QDialog
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPushButton* cMainDialog::GetButton(const QString& text) const
{
    // The search stays with direct children because the tools are children too, and a button
    // inside one of them could carry the same text.
    for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (button->text() == text)
        {
            return button;
        }
    }
    return nullptr;
}

// The member is passed by reference so that the first press can store the new dialog in it. The
// make function runs on that press only, so whatever it hands to the constructor is fixed from
// then on. The dialog is returned for callers that set something on every press.
template <class tDialog, class tMake>
tDialog* cMainDialog::Open(tDialog*& dialog, tMake&& make)
{
    if (!dialog)
    {
        dialog = make();
    }
    dialog->setVisible(true);
    // The tool comes to the front and takes the keyboard: its Escape hides it, not the launcher behind it.
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void cMainDialog::DSPDiagnosis()
{
    Open(mDSPDiagnostics, [this] { return new cDSPDiagnosticsDialog(this); });
}

void cMainDialog::SignalGenerator()
{
    Open(mSignalGenerator, [this] { return new cSignalGeneratorDialog(this); });
}

void cMainDialog::ChannelMapper()
{
    Open(mChannelMapper, [this] { return new cChannelMapperDiagnosticsDialog(this); });
}

void cMainDialog::SurfaceSimulation()
{
    if (mApplication)
    {
        // Before the start-up enquiry is complete the application only notes the request and shows
        // the window later, so a press may have no visible effect at first.
        mApplication->ShowSurfaceSimulator();
    }
}

void cMainDialog::UserInterface()
{
    if (mApplication)
    {
        mApplication->ShowMainUI();
    }
}

void cMainDialog::InputMonitor()
{
    // The same dialog class serves the mix monitor; each has its own member, so both can be open
    // side by side.
    Open(mInputMonitor, [this] { return new cMonitorMatrixDialog(this, "Input Mixer", 48, 32); });
}

void cMainDialog::MixMonitor()
{
    Open(mMixMonitor, [this] { return new cMonitorMatrixDialog(this, "Mix Mixer", 20, 32); });
}

// The method number is the whole request: the message carries no data and goes to the router of
// this unit.
void cMainDialog::PostToRouter(unsigned short method)
{
    cKivNetMessage message;
    message.SetLength(0);
    message.mConnectionId = kThisUnit;
    message.mDestination = kRouter;
    message.mSource = kNoObject;
    message.mMethod = method;
    PostNetMessage(&message);
}

void cMainDialog::PrintRegistry()
{
    PostToRouter(M_TEST_PRINT_REGISTRY);
}

void cMainDialog::PrintMesspools()
{
    PostToRouter(M_TEST_PRINT_MESS_POOLS);
}

void cMainDialog::InputChannels()
{
    Open(mInputChannels, [this] { return new cInputChannelDialog(this); });
}

void cMainDialog::SurfaceMicPre()
{
    Open(mSurfaceMicPres, [this] { return new cSurfaceMicPreTestDialog(this); });
}

void cMainDialog::RivloMicPre()
{
    // The title is set after Open and so again on every press, replacing whatever title the dialog
    // had.
    Open(mRivloMicPres, [this] { return new cRivloMicPreTestDialog(this); })
        ->setWindowTitle(QStringLiteral("Rivlo Mic Pre Control"));
}

void cMainDialog::RivloMACAddress()
{
    Open(mRivloMACAddresses, [this] { return new cRivloMACAddressDialog(this); })
        ->setWindowTitle(QStringLiteral("Rivlo MAC Addresses"));
}

void cMainDialog::LEDBrightness()
{
    Open(mLEDBrightness, [this] { return new cLEDBrightnessTestDialog(this); });
}

void cMainDialog::FaderCalibration()
{
    Open(mFaderCalibration, [this] {
        // The motor fader driver is asked for when the dialog is made, not on later presses. It is
        // null without an application or a surface, so the dialog must be able to take null.
        return new cTestFaderCalibrationDialog(mApplication ? mApplication->GetSurfaceObject() : nullptr, this);
    });
}

void cMainDialog::EmbeddedPatchRecall()
{
    Open(mEmbeddedPatchRecall, [this] { return new cEmbeddedPatchRecallTestDialog(this); });
}
