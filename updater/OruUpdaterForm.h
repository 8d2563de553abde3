#pragma once

class cImageWidget;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The ten rows of the updater's window, top to bottom.
enum eUpdaterRow
{
    kRowMainFirmware,
    kRowTranslations,
    kRowFaderBoard,
    kRowDSPBoard,
    kRowProcessingBoard,
    kRowHelp,
    kRowFactoryShows,
    kRowFactoryLibraries,
    kRowBootloader,
    kRowOperatingSystem,
    kRowCount
};

// The four widgets of one row; they are shown and hidden together.
struct sUpdaterRowWidgets
{
    QLabel* mName;
    QLabel* mOldVersion;
    QLabel* mNewVersion;
    cImageWidget* mStatus;
};

// The form of the updater's window, built in code. Every member's object name is its own name.
class Ui_OruUpdater
{
public:
    QLabel* mStatusLabel = nullptr;
    QWidget* gridLayoutWidget = nullptr;
    QGridLayout* mApplyCancelGrid = nullptr;
    QPushButton* mUpdateButton = nullptr;
    QPushButton* mRebootButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QWidget* horizontalLayoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* mFirmwareLabel = nullptr;
    QLabel* mOldVersionLabel = nullptr;
    QLabel* mNewVersionLabel = nullptr;
    QLabel* mVersionLabel = nullptr;

    QLabel* mDeviceFirmwareLabel = nullptr;
    QLabel* mUnitFirmwareOldVersionLabel = nullptr;
    QLabel* mUnitFirmwareNewVersionLabel = nullptr;
    cImageWidget* mDeviceFirmwareStatus = nullptr;
    QLabel* mTranslationsLabel = nullptr;
    QLabel* mTranslationsOldVersionLabel = nullptr;
    QLabel* mTranslationsNewVersionLabel = nullptr;
    cImageWidget* mTranslationsStatus = nullptr;
    QLabel* mFaderFirmwareLabel = nullptr;
    QLabel* mFaderFirmwareOldVersionLabel = nullptr;
    QLabel* mFaderFirmwareNewVersionLabel = nullptr;
    cImageWidget* mFaderFirmwareStatus = nullptr;
    QLabel* mDSPBoardFirmwareLabel = nullptr;
    QLabel* mDSPBoardOldVersionLabel = nullptr;
    QLabel* mDSPBoardNewVersionLabel = nullptr;
    cImageWidget* mDSPBoardStatus = nullptr;
    QLabel* mProcessingBoardFirmwareLabel = nullptr;
    QLabel* mProcessingBoardOldVersionLabel = nullptr;
    QLabel* mProcessingBoardNewVersionLabel = nullptr;
    cImageWidget* mProcessingBoardStatus = nullptr;
    QLabel* mHelpLabel = nullptr;
    QLabel* mHelpOldVersionLabel = nullptr;
    QLabel* mHelpNewVersionLabel = nullptr;
    cImageWidget* mHelpStatus = nullptr;
    QLabel* mFactoryShowsLabel = nullptr;
    QLabel* mFactoryShowsOldVersionLabel = nullptr;
    QLabel* mFactoryShowsNewVersionLabel = nullptr;
    cImageWidget* mFactoryShowsStatus = nullptr;
    QLabel* mFactoryLibrariesLabel = nullptr;
    QLabel* mFactoryLibrariesOldVersionLabel = nullptr;
    QLabel* mFactoryLibrariesNewVersionLabel = nullptr;
    cImageWidget* mFactoryLibrariesStatus = nullptr;
    QLabel* mBootloaderLabel = nullptr;
    QLabel* mBootloaderOldVersionLabel = nullptr;
    QLabel* mBootloaderNewVersionLabel = nullptr;
    cImageWidget* mBootloaderStatus = nullptr;
    QLabel* mOperatingSystemLabel = nullptr;
    QLabel* mOperatingSystemOldVersionLabel = nullptr;
    QLabel* mOperatingSystemNewVersionLabel = nullptr;
    cImageWidget* mOperatingSystemStatus = nullptr;

    void setupUi(QDialog* window);

    sUpdaterRowWidgets Row(int row) const;
    void SetRowVisible(int row, bool visible) const;
};
