#pragma once

// The touch screen's pages one at a time against the whole console: the shell's fixture (the application with the
// engine, the surface on its simulated boards, the network side on ports of the test's own, the real dialog and the
// user-interface managers), the USB stick a folder of the temporary root, and an 800 x 600 test window that the
// page under test is shown on. The test window stands for the dialog as the pages see it (its mode, the restarts
// they ask for). Nothing runs by itself: the test pumps the action tick, the message buffer and the Qt events.
// Header only: tests that include it link OruFirmware.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "kit/ShellFixture.h"
#include "kit/ShownForm.h"
#include "kit/WaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

// The touch screen's window as the pages see it: its mode, and the restarts the pages asked for.
class cConsoleTestWindow : public cFormWindow
{
public:
    int GetMode() const override { return mMode; }
    void Restart() override { ++mRestarts; }
    void RestartSBC() override { ++mComputerRestarts; }
    void SetScreenState(int state) override { mScreenStates.push_back(state); }
    void SetShowRecallBlocked(bool blocked) override { mRecallBlocks.push_back(blocked); }
    cInterfaceLanguage* GetInterfaceLanguage() const override { return mLanguage; }

    int mMode = 0;
    int mRestarts = 0;
    int mComputerRestarts = 0;
    std::vector<int> mScreenStates;
    std::vector<bool> mRecallBlocks;
    cInterfaceLanguage* mLanguage = nullptr;
};

class cConsoleScreenFixture : public cShellFixture
{
protected:
    void SetUp() override
    {
        cShellFixture::SetUp();
        cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
        mWindow = std::make_unique<cConsoleTestWindow>();
        mWindow->resize(800, 600);
    }

    void TearDown() override
    {
        if (mHolder)
        {
            mHolder->SetUserInterfaceDialog(mDialog);
        }
        mWindow.reset();
        cShellFixture::TearDown();
    }

    // Builds the console and its touch screen, then makes the test window the dialog the pages reach through the
    // holder; false when the console did not come up.
    bool StartConsole()
    {
        if (!cShellFixture::StartConsole() || mApplication->GetStatus() != 0)
        {
            return false;
        }
        mHolder = cOruUIManagerHolder::ExistingInstance();
        if (!mHolder)
        {
            return false;
        }
        mHolder->SetUserInterfaceDialog(mWindow.get());
        Settle();
        return true;
    }

    // Pumps until the condition holds or the time is up.
    bool SettleUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        return WaitUntil(condition, timeoutMs, [this] { Pump(); });
    }

    // Logs in user 4, made active without the permission; false when the login failed.
    bool LogInWithout(eUserPermissions permission)
    {
        cUIUserProfileManager* profiles = mHolder->GetUserProfileManager();
        cUserProfile profile = profiles->GetUserProfile(4);
        profile.SetActive(true);
        profile.SetPermission(false, permission);
        profiles->SetUserProfile(4, profile);
        Settle(4);
        const bool loggedIn = profiles->LoginUser(4, profile.GetPasswordCheckValue(), nullptr);
        Settle(4);
        return loggedIn;
    }

    // Shows the form in a holder on the test window; the window owns it.
    cFormHolder* ShowForm(cFormBase* form)
    {
        cFormHolder* holder = ShownForm::Show(mWindow.get(), form);
        // The window takes the keyboard focus, as the console's only window has it (text fields follow it).
        QApplication::setActiveWindow(mWindow.get());
        Settle(4);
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

    std::unique_ptr<cConsoleTestWindow> mWindow;
    cOruUIManagerHolder* mHolder = nullptr;
};
