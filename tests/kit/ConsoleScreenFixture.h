#pragma once

// The whole console for the touch screen's pages: the application object built as the program builds it (engine
// root on the simulated DSP board, surface on its simulated processing and motor-fader boards, the network side
// on ports of the test's own), its first enquiry completed and the user-interface managers made, the USB stick a
// folder of the temporary root, and an 800 x 600 window that the pages are shown on. Nothing runs by itself: the
// test pumps the action tick, the message buffer and the Qt events (Settle, SettleUntil). Header only: tests that
// include it link OruFirmware.

#include "Common/Shared/FileLocations.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/ApplicationUtility.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Firmware/OruApplication.h"
#include "kit/EngineRootFixture.h"
#include "kit/LineProcess.h"
#include "kit/ShownForm.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/WaitUntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

// The touch screen's window as the pages see it: its mode, and the restarts the pages asked for.
class cConsoleTestWindow : public cFormWindow
{
public:
    int GetMode() const override { return mMode; }
    void Restart() override { ++mRestarts; }
    void RestartSBC() override { ++mComputerRestarts; }
    void SetScreenState(int state) override { mScreenStates.push_back(state); }

    int mMode = 0;
    int mRestarts = 0;
    int mComputerRestarts = 0;
    std::vector<int> mScreenStates;
};

class cConsoleScreenFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        sKivNetSettings settings;
        settings.mTCPServerPort = 0;
        settings.mDiscoveryPort = FreeUdpPort();
        SetKivNetSettings(settings);
        cNetworkConnection::InstallAsConnectionTable();
        cEngineRootFixture::SetUp();
        mProcessingBoard = std::make_unique<cSimulatedSurfaceBoard>();
        mMotorBoard = std::make_unique<cSimulatedMotorBoard>();
        cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
        mWindow = std::make_unique<cConsoleTestWindow>();
        mWindow->resize(800, 600);
    }

    void TearDown() override
    {
        if (mHolder)
        {
            mHolder->SetUserInterfaceDialog(nullptr);
        }
        mWindow.reset();
        SetApplicationRunning(false);
        cOruApplication::Destroy(true);
        cNetworkConnection::Destroy();
        cEngineRootFixture::TearDown();
        SetConnectionTableFactory({});
        SetKivNetSettings(sKivNetSettings());
        mMotorBoard.reset();
        mProcessingBoard.reset();
    }

    // Builds the console up to the user-interface managers (the window is the holder's dialog) and lets every
    // link settle; false when the application did not come up.
    bool StartConsole()
    {
        mApplication = cOruApplication::Instance();
        if (mApplication->GetStatus() != 0)
        {
            return false;
        }
        mApplication->InitialEnquiryComplete();
        mApplication->CreateUserInterface();
        mHolder = cOruUIManagerHolder::ExistingInstance();
        if (!mHolder)
        {
            return false;
        }
        mHolder->SetUserInterfaceDialog(mWindow.get());
        LinkAll(400);
        Settle();
        return true;
    }

    // One pass of what the running program does by itself: Qt's queued calls, the boards' service, one action
    // tick and the delivery of every message.
    void Pump()
    {
        QCoreApplication::processEvents();
        if (mApplication)
        {
            mApplication->TickHook();
        }
        Tick();
        Drain();
        QCoreApplication::processEvents();
    }
    void Settle(int passes = 4)
    {
        for (int i = 0; i < passes; ++i)
        {
            Pump();
        }
    }
    bool SettleUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        return WaitUntil(condition, timeoutMs, [this] { Pump(); });
    }

    // Shows the form in a holder on the window; the window owns it.
    cFormHolder* ShowForm(cFormBase* form)
    {
        cFormHolder* holder = ShownForm::Show(mWindow.get(), form);
        // The window takes the keyboard focus, as the console's only window has it (text fields follow it).
        QApplication::setActiveWindow(mWindow.get());
        Settle();
        return holder;
    }

    // Puts the USB stick in (the computer's marker) or takes it out, and waits for the file manager's poll.
    bool SetStickPresent(bool present)
    {
        const QString marker = GetUSBPresentMarkerFile();
        if (present)
        {
            QDir().mkpath(QFileInfo(marker).absolutePath());
            QDir().mkpath(GetUSBStorageRootDirectory());
            QFile file(marker);
            if (!file.open(QIODevice::WriteOnly))
            {
                return false;
            }
        }
        else
        {
            QFile::remove(marker);
        }
        return SettleUntil([present] { return cFileManager::Instance()->IsUSBPresent() == present; }, 5000);
    }

    std::unique_ptr<cSimulatedSurfaceBoard> mProcessingBoard;
    std::unique_ptr<cSimulatedMotorBoard> mMotorBoard;
    std::unique_ptr<cConsoleTestWindow> mWindow;
    cOruApplication* mApplication = nullptr;
    cOruUIManagerHolder* mHolder = nullptr;
};
