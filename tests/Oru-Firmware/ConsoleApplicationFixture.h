#pragma once

// The console program's objects in this process, as main() builds them, against the simulated boards: the
// application object with the whole engine, the metering repeater and the surface (both surface boards
// simulated, the processing board reporting the console model the test asks for), its first enquiry completed,
// and the user-interface managers made as the touch screen's creation makes them. No dispatch or action-tick
// thread runs: Service() plays one action tick as the console's threads would (the boards' exchanges, the
// network objects' tick, the queued GUI work). Header only: tests that include it link OruFirmware.

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Firmware/OruApplication.h"
#include "kit/EngineRootFixture.h"
#include "kit/LineProcess.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class cConsoleApplicationFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        SetKivNetSettings(NetworkSettings());
        cNetworkConnection::InstallAsConnectionTable();
        cEngineRootFixture::SetUp();
        mProcessingBoard = std::make_unique<cSimulatedSurfaceBoard>();
        mProcessingBoard->SetHardwareId(ConsoleModel());
        mMotorBoard = std::make_unique<cSimulatedMotorBoard>();
        mApplication = cOruApplication::Instance();
        ASSERT_EQ(0u, mApplication->GetStatus());
        // The discovery object's first enquiry of the engine completes as its messages are handled.
        Drain();
        ASSERT_TRUE(mApplication->IsReady());
        mApplication->CreateUserInterface();
        {
            cRegistryLocker lock;
            mProbe = std::make_unique<cRecordingListener>("Console Probe", 64);
        }
        Settle();
    }

    void TearDown() override
    {
        Settle(2);
        {
            cRegistryLocker lock;
            mProbe.reset();
        }
        cOruApplication::Destroy(true);
        cNetworkConnection::Destroy();
        cEngineRootFixture::TearDown();
        mMotorBoard.reset();
        mProcessingBoard.reset();
        SetConnectionTableFactory({});
        SetKivNetSettings(sKivNetSettings());
    }

    // The ports of this console: its TCP server on any free port, unit discovery on a port of the test's own.
    virtual sKivNetSettings NetworkSettings()
    {
        sKivNetSettings settings;
        settings.mTCPServerPort = 0;
        settings.mDiscoveryPort = FreeUdpPort();
        return settings;
    }
    // The processing board's hardware id: 'U' the compact console, 'V' the wide one.
    virtual UBYTE ConsoleModel() const { return 'U'; }

    // One action tick of the console: the boards' exchanges, the network objects, then the GUI thread's queued
    // work (drivers hand values to widgets through it). A test that shut the application down clears mApplication.
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            if (mApplication)
            {
                mApplication->TickHook();
            }
            Tick();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Ticks until the system builder has made every link it can (a link to an object that does not exist
    // waits), then a few more for the values the links brought.
    void Settle(int after = 3)
    {
        Drain();
        ULONG made = GetSystemBuilder()->GetMade();
        for (int idle = 0; idle < 20 && GetSystemBuilder()->IsLinking();)
        {
            Service();
            const ULONG now = GetSystemBuilder()->GetMade();
            idle = now == made ? idle + 1 : 0;
            made = now;
        }
        Service(after);
    }

    // A parameter of any object as a new listener hears it: its bytes (none when nothing came), or as a word
    // (0xFFFF when nothing came).
    std::vector<UBYTE> Value(const std::string& object, UWORD method)
    {
        const cNetObject* source = Router()->FindObject(object.c_str());
        if (!source)
        {
            ADD_FAILURE() << "no object " << object;
            return {};
        }
        mProbe->Clear();
        mProbe->ListenTo(*source, method, true);
        Drain();
        mProbe->StopListening(*source, method);
        Drain();
        std::vector<UBYTE> bytes;
        const auto got = mProbe->WithMethod(method);
        for (UWORD i = 0; !got.empty() && i < got.back().GetLength(); ++i)
        {
            bytes.push_back(got.back().GetUBYTE(i));
        }
        return bytes;
    }
    UWORD Word(const std::string& object, UWORD method)
    {
        const std::vector<UBYTE> bytes = Value(object, method);
        return bytes.size() >= 2 ? static_cast<UWORD>(bytes[0] << 8 | bytes[1]) : 0xFFFF;
    }
    int Byte(const std::string& object, UWORD method)
    {
        const std::vector<UBYTE> bytes = Value(object, method);
        return bytes.empty() ? -1 : bytes[0];
    }
    // A change made elsewhere (another unit, a screen): the object takes it and tells its listeners.
    void Set(const std::string& object, UWORD method, const std::vector<UBYTE>& bytes)
    {
        const cNetObject* target = Router()->FindObject(object.c_str());
        ASSERT_NE(target, nullptr) << object;
        mProbe->Send(target->GetHandle(), method, bytes);
        Drain();
    }
    // The widget of that object name under a window (a test failure when there is none).
    template <class tWidget>
    static tWidget* Named(const QObject* window, const QString& name)
    {
        tWidget* widget = window->findChild<tWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    static std::vector<UBYTE> Bytes(UWORD word) { return {static_cast<UBYTE>(word >> 8), static_cast<UBYTE>(word)}; }

    cOruApplication* mApplication = nullptr;
    std::unique_ptr<cRecordingListener> mProbe;
    std::unique_ptr<cSimulatedSurfaceBoard> mProcessingBoard;
    std::unique_ptr<cSimulatedMotorBoard> mMotorBoard;
};

// One of the console's developer dialogs over the console: made as a top-level window (shown when kShown) after
// the console's start, then the console settled; deleted before the console goes.
template <class tDialog, bool kShown = false>
class tConsoleDialogFixture : public cConsoleApplicationFixture
{
protected:
    void SetUp() override
    {
        cConsoleApplicationFixture::SetUp();
        mDialog = std::make_unique<tDialog>(nullptr);
        if (kShown)
        {
            mDialog->show();
        }
        Settle();
    }
    void TearDown() override
    {
        mDialog.reset();
        cConsoleApplicationFixture::TearDown();
    }

    // The dialog's widget of that object name.
    template <class tWidget>
    tWidget* Child(const char* name) const
    {
        return Named<tWidget>(mDialog.get(), QLatin1String(name));
    }

    std::unique_ptr<tDialog> mDialog;
};
