#pragma once

#include "Platform/JoinableThread.h"

// The updater's worker thread. Started once by "Update", its Run() installs everything the USB stick
// carries, in one fixed order and without asking: the boot launcher, the console program, the processing,
// DSP and motor-fader board firmwares, help, translations, factory shows, factory library, the Qt
// libraries and the operating-system pieces. Each item is decided by its own presence test just before it;
// a failed item never stops the sequence. The thread shares no data with the window: it reports only
// through its signals.
//
// Programs and folders are never deleted before their replacement is in place: each is copied beside the
// installed one under a temporary name and renamed over it, so a failed copy leaves the installed item as it
// was, and every result reports what actually happened.
class cUpdateThread : public cJoinableThread
{
    Q_OBJECT

public:
    static constexpr int kSyncTimeoutMs = 30000;

    cUpdateThread();
    ~cUpdateThread() override;

signals:
    void UpdateFinished(bool Success);
    void BeginningMainFirmwareUpdate();
    void MainFirmwareUpdated(bool Success);
    void BeginningProcessingBoardUpdate();
    void ProcessingBoardUpdated(bool Success);
    void BeginningFaderBoardUpdate();
    void FaderBoardUpdated(bool Success);
    void BeginningDSPBoardUpdate();
    void DSPBoardUpdated(bool Success);
    void BeginningHelpUpdate();
    void HelpUpdated(bool Success);
    void BeginningTranslationsUpdate();
    void TranslationsUpdated(bool Success);
    void BeginningFactoryShowUpdate();
    void FactoryShowsUpdated(bool Success);
    void BeginningBootloaderUpdate();
    void BootloaderUpdated(bool Success);
    void BeginningLibraryUpdate();
    void LibraryUpdated(bool Success);
    void BeginningOperatingSystemUpdate();
    void OperatingSystemUpdating();
    void OperatingSystemUpdated(bool Success);

protected:
    void Run() override;

private:
    static void Sync();
    static bool InstallBootloader();
    static bool InstallMainFirmware();
};
