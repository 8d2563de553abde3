#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class cUpdateThread;
class QFont;
class QPixmap;
class QTimer;
class Ui_OruUpdater;

// The updater's window. Once a second it checks the firmware package on the USB stick and shows one row
// per item that the package offers, the installed version beside the offered one; "Update" hands the work
// to the update thread, whose signals write each item's progress into its row. At the end it leaves
// "/home/ubuntu/.reboot_required" for the computer's start-up sequence.
class cOruUpdater : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kSyncTimeoutMs = 30000;

    explicit cOruUpdater(QWidget* parent = nullptr);
    ~cOruUpdater() override;

    // Presence tests of the package's items; they only ask whether paths exist on the stick.
    static bool CheckDeviceFirmwareExists();
    static bool CheckDSPBoardFirmwareExists();
    static bool CheckProcessingBoardFirmwareExists();
    static bool CheckMotorFaderFirmwareExists();
    static bool CheckHelpExists();
    static bool CheckTranslationsExist();
    static bool CheckFactoryShowsExist();
    static bool CheckBootloaderExists();
    static bool CheckLibraryExists();
    static bool CheckOperatingSystemUpdateExists();
    static bool CheckIfQtLibrariesExist();

    // The absolute paths of every file below a folder: the sub-folders' files first, then the folder's own.
    static QStringList GetFileList(const QString& folder);

    // The package digest: MD5 over the contents of every file of the package folder in the byte-wise order
    // of their paths; empty when a file cannot be read.
    static QByteArray PackageDigest();

    // The text of a version file: its bytes up to the first zero byte, as Latin-1, untrimmed; empty when
    // the file is missing or unreadable.
    static QString ReadVersionFile(const QString& consolePath);

    static void DeleteDirectory(const QString& path);
    static bool CopyDirectory(const QString& source, const QString& target);

    const Ui_OruUpdater& Form() const { return *ui; }
    QTimer* PollTimer() const { return mTimer; }
    cUpdateThread* UpdateThread() const { return mUpdateThread; }
    QPixmap* TickPixmap() const { return mTickPixmap; }

public slots:
    void TimerFired();
    void UpdateButtonPressed();
    void CancelButtonPressed();
    void RebootButtonPressed();
    void BeginningMainFirmwareUpdate();
    void MainFirmwareUpdated(bool Success);
    void BeginningProcessingBoardUpdate();
    void ProcessingBoardUpdated(bool Success);
    void BeginningDSPBoardUpdate();
    void DSPBoardUpdated(bool Success);
    void BeginningFaderBoardUpdate();
    void FaderBoardUpdated(bool Success);
    void BeginningHelpUpdate();
    void HelpUpdated(bool Success);
    void BeginningTranslationsUpdate();
    void TranslationsUpdated(bool Success);
    void BeginningFactoryShowUpdate();
    void FactoryShowsUpdated(bool Success);
    void BeginningBootloaderUpdate();
    void BootloaderUpdated(bool Success);
    void BeginningLibrariesUpdate();
    void LibrariesUpdated(bool Success);
    void UpdateFinished(bool Success);
    void BeginningOperationSystemUpdate();
    void OperatingSystemUpdated(bool Success);
    void OperatingSystemUpdating();
    // The window cannot be closed while the update thread runs (the dialog's Escape key ends here).
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectThread();
    void ShowItemStarting(int row);
    void ShowItemResult(int row, bool success);
    void ShowPackageRows();
    void HideAllRows();
    bool UpdateRunning() const;

    QTimer* mTimer;
    QPixmap* mBackgroundPixmap;
    QFont* mLabelFont;
    QFont* mHeaderFont;
    QPixmap* mTickPixmap;
    cUpdateThread* mUpdateThread;
    QString mCurrentMainFirmwareVersion;
    QString mCurrentDSPBoardVersion;
    QString mCurrentProcessingBoardVersion;
    QString mCurrentFaderBoardVersion;
    QString mCurrentHelpVersion;
    QString mCurrentFactoryShowsVersion;
    QString mCurrentFactoryLibrariesVersion;
    QString mCurrentBootloaderVersion;
    QString mCurrentOperatingSystemVersion;
    int mOperatingSystemUpdateStep = 0;
    Ui_OruUpdater* ui;

    struct sPackageItem;
    static const sPackageItem kPackageItems[];
};
