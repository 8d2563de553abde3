#pragma once

// The console's touch screen in this process: the application object with the whole engine, the surface and the
// network side against the in-process board simulators, the first enquiry completed, and the real top-level dialog
// made by the application, with the user-interface managers linked to the engine. The action tick is pumped by
// hand (the boards serviced, the tick run, the queue drained and the GUI events delivered). A test may store user
// profiles before StartConsole (a password for the administrator keeps the start at the initial login). Header
// only: tests that include it link OruFirmware.

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/ApplicationFixture.h"
#include "kit/ProfileFiles.h"
#include "kit/RecordingListener.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class cShellFixture : public cApplicationFixture
{
protected:
    void DestroyApplication() override
    {
        cApplicationFixture::DestroyApplication();
        cOruApplication::DeleteOrphanedWindows();
    }

    // A profile file the engine reads at its start.
    static void StoreProfile(UWORD id, const cUserProfile& profile)
    {
        QDir().mkpath(GetUserProfilesDirectory());
        ASSERT_TRUE(cUserProfileManager::WriteUserProfileFile(cUserProfileManager::ProfileFileName(id), profile));
    }
    static ULONG CheckValueOf(const char* password) { return ProfileFiles::CheckValueOf(password); }

    // Builds the console and its touch screen and runs until the dialog has passed its gates (the start-up
    // complete, the initial login or the boot-failure page shown); false when a part did not come up.
    // The discovery object completes the first enquiry as the engine answers it (also after a failed start, with
    // the failure's code); the application's queued callback then shows the dialog it was asked for.
    bool StartConsole()
    {
        mApplication = cOruApplication::Instance();
        mApplication->ShowMainUI();
        if (!RunUntil([this] { return mApplication->IsReady() && !mApplication->IsMainWindowPending(); }))
        {
            return false;
        }
        mDialog = mApplication->GetUserInterfaceDialog();
        return mDialog && RunUntil([this] {
                   return mDialog->IsStartupComplete() || !mDialog->GetMenuHandlers().isEmpty() ||
                          mDialog->GetBootFailureHandler();
               });
    }

    // One action tick as the console runs it, then the GUI's posted events.
    void Pump()
    {
        mApplication->TickHook();
        Tick();
        Drain();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
    // Pumps until the condition holds (at most the ticks given); whether it does.
    bool RunUntil(const std::function<bool()>& condition, int ticks = 500)
    {
        for (int i = 0; i < ticks && !condition(); ++i)
        {
            Pump();
        }
        return condition();
    }
    // Lets the link commands finish and the queued signals arrive.
    void Settle(int ticks = 20)
    {
        RunUntil([] { return !GetSystemBuilder()->IsLinking(); }, 400);
        for (int i = 0; i < ticks; ++i)
        {
            Pump();
        }
    }

    // A surface key pressed and released on the simulated processing board.
    void PressSurfaceKey(int byte, std::uint8_t mask, int heldTicks = 2)
    {
        mProcessingBoard->PressSwitch(byte, mask);
        for (int i = 0; i < heldTicks; ++i)
        {
            Pump();
        }
        mProcessingBoard->ReleaseSwitch(byte, mask);
        Settle(4);
    }

    // A channel chosen on the touch screen: through the holder's channel select listener, which tells the surface's
    // bank switcher (and so the engine's channel selector) and the screens.
    void SelectOnScreen(const cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->GetChannelSelectListener()->SelectChannel(channel->GetChannelStripKey());
        Settle(3);
    }

    // A message to the channel selector (a value of the selected channel's processing, say) from a screen of that
    // name, as another editor sends it, then the settling ticks.
    void SendToChannelSelector(const char* screenName, UWORD method, const std::vector<UBYTE>& data, int ticks)
    {
        cRecordingListener screen(screenName, 2);
        screen.Send(Router()->FindObject("Channel Selector")->GetHandle(), method, data);
        Settle(ticks);
    }

    cUIUserProfileManager* Profiles() const { return cOruUIManagerHolder::Instance()->GetUserProfileManager(); }
    // The running console's managers' holder, which a test hands the screens it makes itself.
    static cOruUIManagerHolder* Managers() { return cOruUIManagerHolder::ExistingInstance(); }

    cOruApplication* mApplication = nullptr;
    cUserInterfaceDialog* mDialog = nullptr;
};
