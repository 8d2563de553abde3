// The boot launcher and the updater in their own temporary system roots: the launcher's recovery screen with its
// main and advanced menus, the reset question and the firmware-update screen; the updater offering a full
// package and in the middle of an update. The windows are the programs' own, at 800 x 600.

#include "Gallery.h"

#include "bootloader/ConfirmResetPopup.h"
#include "bootloader/FailedToBootSuccessfullyForm.h"
#include "bootloader/OruBootloader.h"
#include "kit/AttachedFlashingBoard.h"
#include "updater/OruUpdater.h"
#include "updater/UpdaterTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class LauncherGallery : public cSandboxTest
{
};

class UpdaterGallery : public cUpdaterTest
{
};
} // namespace

TEST_F(LauncherGallery, RecoveryScreenMenus)
{
    OruBootloader window; // no clean-shutdown marker: the recovery screen counts down
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("LauncherRecovery")).isEmpty());
    cFailedToBootSuccessfullyForm* recovery = window.Form().mFailedToBootForm;
    recovery->AdvancedFirmwarePressed();
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("LauncherAdvanced")).isEmpty());
    recovery->ResetMixerPressed();
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("LauncherResetQuestion")).isEmpty());
}

TEST_F(LauncherGallery, FirmwareUpdateScreen)
{
    Write("/home/ubuntu/.shutdown_successful", "");
    OruBootloader window;
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("LauncherFirmwareUpdate")).isEmpty());
}

TEST_F(UpdaterGallery, PackageOfferedAndUpdating)
{
    Write("/home/ubuntu/.usbpresent", "");
    InstallVersions("1.63", "Help 6", "OS 4");
    const sAttachedDSPAndProcessingBoards boards;
    FullPackage();
    SealPackage();
    cOruUpdater window;
    window.TimerFired();
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("UpdaterOffered")).isEmpty());
    window.BeginningMainFirmwareUpdate();
    window.MainFirmwareUpdated(true);
    window.BeginningTranslationsUpdate();
    window.TranslationsUpdated(false);
    window.BeginningProcessingBoardUpdate();
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("UpdaterUpdating")).isEmpty());
}
