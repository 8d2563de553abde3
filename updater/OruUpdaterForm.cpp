#include "updater/OruUpdaterForm.h"

#include "updater/ImageWidget.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
struct sRowDefinition
{
    QLabel* Ui_OruUpdater::*mName;
    QLabel* Ui_OruUpdater::*mOldVersion;
    QLabel* Ui_OruUpdater::*mNewVersion;
    cImageWidget* Ui_OruUpdater::*mStatus;
    const char* mText;
    const char* mNameObject;
    const char* mOldVersionObject;
    const char* mNewVersionObject;
    const char* mStatusObject;
};

#define ORU_ROW(name, oldVersion, newVersion, status, text)                                                    \
    {&Ui_OruUpdater::name, &Ui_OruUpdater::oldVersion, &Ui_OruUpdater::newVersion, &Ui_OruUpdater::status, text, \
     #name, #oldVersion, #newVersion, #status}

// One row per item, in the window's order (eUpdaterRow).
const sRowDefinition kRows[kRowCount] = {
    ORU_ROW(mDeviceFirmwareLabel, mUnitFirmwareOldVersionLabel, mUnitFirmwareNewVersionLabel, mDeviceFirmwareStatus,
            "Tarvo Firmware"),
    ORU_ROW(mTranslationsLabel, mTranslationsOldVersionLabel, mTranslationsNewVersionLabel, mTranslationsStatus,
            "Tarvo UI Translations"),
    ORU_ROW(mFaderFirmwareLabel, mFaderFirmwareOldVersionLabel, mFaderFirmwareNewVersionLabel, mFaderFirmwareStatus,
            "Motor Fader Firmware"),
    ORU_ROW(mDSPBoardFirmwareLabel, mDSPBoardOldVersionLabel, mDSPBoardNewVersionLabel, mDSPBoardStatus,
            "DSP Board Firmware"),
    ORU_ROW(mProcessingBoardFirmwareLabel, mProcessingBoardOldVersionLabel, mProcessingBoardNewVersionLabel,
            mProcessingBoardStatus, "Processing Board Firmware"),
    ORU_ROW(mHelpLabel, mHelpOldVersionLabel, mHelpNewVersionLabel, mHelpStatus, "Tarvo Help"),
    ORU_ROW(mFactoryShowsLabel, mFactoryShowsOldVersionLabel, mFactoryShowsNewVersionLabel, mFactoryShowsStatus,
            "Factory Shows"),
    ORU_ROW(mFactoryLibrariesLabel, mFactoryLibrariesOldVersionLabel, mFactoryLibrariesNewVersionLabel,
            mFactoryLibrariesStatus, "Factory Libraries"),
    ORU_ROW(mBootloaderLabel, mBootloaderOldVersionLabel, mBootloaderNewVersionLabel, mBootloaderStatus,
            "Tarvo Bootloader"),
    ORU_ROW(mOperatingSystemLabel, mOperatingSystemOldVersionLabel, mOperatingSystemNewVersionLabel,
            mOperatingSystemStatus, "Operating System"),
};

#undef ORU_ROW

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    return label;
}

QLabel* MakeHeader(QWidget* parent, const char* name, const char* text)
{
    QLabel* header = MakeLabel(parent, name, QString::fromLatin1(text));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->setMinimumHeight(20);
    return header;
}

QVBoxLayout* MakeColumn(const char* name, int stretch, QHBoxLayout* row)
{
    QVBoxLayout* column = new QVBoxLayout();
    column->setObjectName(QString::fromLatin1(name));
    column->setSpacing(5);
    row->addLayout(column, stretch);
    return column;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text)
{
    QPushButton* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setText(QString::fromLatin1(text));
    return button;
}
} // namespace

void Ui_OruUpdater::setupUi(QDialog* window)
{
    window->setObjectName(QStringLiteral("OruUpdater"));
    window->setWindowTitle(QStringLiteral("OruUpdater"));
    window->resize(800, 600);

    mStatusLabel = MakeLabel(window, "mStatusLabel", QStringLiteral("mStatusLabel"));
    mStatusLabel->setGeometry(0, 485, 801, 31);

    gridLayoutWidget = new QWidget(window);
    gridLayoutWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    gridLayoutWidget->setGeometry(0, 519, 801, 41);
    mApplyCancelGrid = new QGridLayout(gridLayoutWidget);
    mApplyCancelGrid->setObjectName(QStringLiteral("mApplyCancelGrid"));
    mApplyCancelGrid->setSpacing(0);
    mApplyCancelGrid->setContentsMargins(0, 0, 0, 0);
    mUpdateButton = MakeButton(gridLayoutWidget, "mUpdateButton", "Update");
    mRebootButton = MakeButton(gridLayoutWidget, "mRebootButton", "Reboot");
    mCancelButton = MakeButton(gridLayoutWidget, "mCancelButton", "Cancel");
    mApplyCancelGrid->addWidget(mUpdateButton, 0, 0);
    mApplyCancelGrid->addWidget(mRebootButton, 0, 1);
    mApplyCancelGrid->addWidget(mCancelButton, 0, 2);

    horizontalLayoutWidget = new QWidget(window);
    horizontalLayoutWidget->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    horizontalLayoutWidget->setGeometry(40, 160, 721, 314);
    horizontalLayout = new QHBoxLayout(horizontalLayoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout = MakeColumn("verticalLayout", 1, horizontalLayout);
    verticalLayout_2 = MakeColumn("verticalLayout_2", 1, horizontalLayout);
    verticalLayout_3 = MakeColumn("verticalLayout_3", 0, horizontalLayout);
    verticalLayout_4 = MakeColumn("verticalLayout_4", 0, horizontalLayout);
    verticalLayout_4->setContentsMargins(0, 26, 0, 0);

    mFirmwareLabel = MakeHeader(horizontalLayoutWidget, "mFirmwareLabel", "Firmware");
    mOldVersionLabel = MakeHeader(horizontalLayoutWidget, "mOldVersionLabel", "Current version");
    mNewVersionLabel = MakeHeader(horizontalLayoutWidget, "mNewVersionLabel", "New version");
    verticalLayout->addWidget(mFirmwareLabel);
    verticalLayout_2->addWidget(mOldVersionLabel);
    verticalLayout_3->addWidget(mNewVersionLabel);

    for (const sRowDefinition& row : kRows)
    {
        this->*row.mName = MakeLabel(horizontalLayoutWidget, row.mNameObject, QString::fromLatin1(row.mText));
        this->*row.mOldVersion = MakeLabel(horizontalLayoutWidget, row.mOldVersionObject,
                                           QString::fromLatin1(row.mOldVersionObject));
        this->*row.mNewVersion = MakeLabel(horizontalLayoutWidget, row.mNewVersionObject,
                                           QString::fromLatin1(row.mNewVersionObject));
        cImageWidget* status = new cImageWidget(horizontalLayoutWidget);
        status->setObjectName(QString::fromLatin1(row.mStatusObject));
        status->setFixedSize(24, 24);
        this->*row.mStatus = status;
        verticalLayout->addWidget(this->*row.mName);
        verticalLayout_2->addWidget(this->*row.mOldVersion);
        verticalLayout_3->addWidget(this->*row.mNewVersion);
        verticalLayout_4->addWidget(status);
    }

    mVersionLabel = MakeLabel(window, "mVersionLabel", QStringLiteral("mVersionLabel"));
    mVersionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mVersionLabel->setGeometry(30, 570, 291, 31);
}

sUpdaterRowWidgets Ui_OruUpdater::Row(int row) const
{
    const sRowDefinition& definition = kRows[row];
    return {this->*definition.mName, this->*definition.mOldVersion, this->*definition.mNewVersion,
            this->*definition.mStatus};
}

void Ui_OruUpdater::SetRowVisible(int row, bool visible) const
{
    const sUpdaterRowWidgets widgets = Row(row);
    widgets.mName->setVisible(visible);
    widgets.mOldVersion->setVisible(visible);
    widgets.mNewVersion->setVisible(visible);
    widgets.mStatus->setVisible(visible);
}
