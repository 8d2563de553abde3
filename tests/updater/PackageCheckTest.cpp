#include "updater/UpdaterTestSupport.h"

#include "updater/ImageWidget.h"
#include "updater/OruUpdater.h"
#include "updater/OruUpdaterForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace
{
const QString kFound = QStringLiteral("Firmware found, press Update to continue");
const QString kCorrupt = QStringLiteral("Corrupt firmware found, please re-download");
const QString kNoFirmware = QStringLiteral("No firmware found, please re-download");
const QString kInsert = QStringLiteral("Insert USB key to update firmware");

class PackageCheckTest : public cUpdaterTest
{
protected:
    PackageCheckTest() { Write("/home/ubuntu/.usbpresent", ""); }

    // The rows that are shown, in window order.
    static QList<int> ShownRows(const cOruUpdater& window)
    {
        QList<int> rows;
        for (int row = 0; row < kRowCount; ++row)
        {
            const sUpdaterRowWidgets widgets = window.Form().Row(row);
            const bool shown = !widgets.mName->isHidden();
            EXPECT_EQ(!widgets.mOldVersion->isHidden(), shown);
            EXPECT_EQ(!widgets.mNewVersion->isHidden(), shown);
            EXPECT_EQ(!widgets.mStatus->isHidden(), shown);
            if (shown)
            {
                rows << row;
            }
        }
        return rows;
    }
};

TEST_F(PackageCheckTest, OnlyAnIntactPackageIsOffered)
{
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange; // applied to a sealed full package
        QString mStatus;
    };
    const sCase cases[] = {
        {"sealed with a checksum-tool line", [] {}, kFound},
        {"bare digest", [this] { SealPackage(""); }, kFound},
        {"hidden files are not part of the digest",
         [this] {
             Write("/mnt/usb-storage/BramlowTarvo/Firmware/.DS_Store", "x");
             Write("/mnt/usb-storage/BramlowTarvo/Firmware/.Trashes/file", "y");
         },
         kFound},
        {"no checksum file", [this] { QFile::remove(Path("/mnt/usb-storage/BramlowTarvo/Firmware.md5")); }, kCorrupt},
        {"wrong digest", [this] { Write("/mnt/usb-storage/BramlowTarvo/Firmware.md5", Md5Hex("other")); }, kCorrupt},
        {"upper-case digest",
         [this] { Write("/mnt/usb-storage/BramlowTarvo/Firmware.md5", ExpectedDigest().toUpper()); }, kCorrupt},
        {"changed file", [this] { Write("/mnt/usb-storage/BramlowTarvo/Firmware/Help/index.html", "<x/>"); }, kCorrupt},
        {"renamed file changing the order",
         [this] {
             QFile::rename(Path("/mnt/usb-storage/BramlowTarvo/Firmware/Help/index.html"),
                           Path("/mnt/usb-storage/BramlowTarvo/Firmware/Help/A.html"));
         },
         kCorrupt},
        {"renamed file keeping the order",
         [this] {
             QFile::rename(Path("/mnt/usb-storage/BramlowTarvo/Firmware/Help/index.html"),
                           Path("/mnt/usb-storage/BramlowTarvo/Firmware/Help/index.htm"));
         },
         kFound},
        {"no package folder",
         [this] { QDir(Path("/mnt/usb-storage/BramlowTarvo/Firmware")).removeRecursively(); }, kCorrupt},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        QDir(Path("/mnt/usb-storage")).removeRecursively();
        FullPackage();
        SealPackage();
        c.mChange();
        cOruUpdater window;
        window.TimerFired();
        EXPECT_EQ(window.Form().mStatusLabel->text(), c.mStatus);
        EXPECT_EQ(window.Form().mUpdateButton->isEnabled(), c.mStatus == kFound);
        EXPECT_EQ(ShownRows(window).size(), c.mStatus == kFound ? kRowCount : 0);
    }
    EXPECT_EQ(mQuits.Count(), 0);
}

TEST_F(PackageCheckTest, RowsShowTheInstalledAndTheOfferedVersions)
{
    InstallVersions("  1.63 \n release ", "Help 6", QByteArray("OS 4\0tail", 9));
    const sAttachedDSPAndProcessingBoards boards;
    FullPackage();
    SealPackage();
    cOruUpdater window;
    window.TimerFired();

    struct sRowText
    {
        int mRow;
        QString mCurrent;
        QString mOffered;
    };
    const sRowText expected[] = {
        {kRowMainFirmware, QStringLiteral("1.63 release"), QStringLiteral("1.64")},
        {kRowTranslations, QStringLiteral("1.63 release"), QStringLiteral("1.64")},
        {kRowFaderBoard, QString(), QStringLiteral("Version1.41")},
        {kRowDSPBoard, QStringLiteral("Version2.05"), QStringLiteral("Version2.06")},
        {kRowProcessingBoard, QStringLiteral("Version3.12"), QStringLiteral("Version3.13")},
        {kRowHelp, QStringLiteral("Help 6"), QStringLiteral("Help 7")},
        {kRowFactoryShows, QString(), QStringLiteral("Shows 3")},
        {kRowFactoryLibraries, QString(), QStringLiteral("Library 4")},
        {kRowBootloader, QString(), QStringLiteral("Version 1.2")},
        {kRowOperatingSystem, QStringLiteral("OS 4"), QStringLiteral("OS 5")},
    };
    for (const sRowText& row : expected)
    {
        const sUpdaterRowWidgets widgets = window.Form().Row(row.mRow);
        EXPECT_EQ(widgets.mOldVersion->text(), row.mCurrent) << row.mRow;
        EXPECT_EQ(widgets.mNewVersion->text(), row.mOffered) << row.mRow;
        EXPECT_EQ(widgets.mStatus->Pixmap(), window.TickPixmap()) << row.mRow;
    }
    EXPECT_FALSE(window.TickPixmap()->isNull());
    EXPECT_EQ(window.TickPixmap()->size(), QSize(76, 77));
}

TEST_F(PackageCheckTest, TranslationsAloneAreOffered)
{
    Write("/home/ubuntu/PersistentData/FirmwareHistory.dat", "1.63");
    Write("/mnt/usb-storage/BramlowTarvo/Firmware/Translations/fr.qm", "qm");
    SealPackage();
    cOruUpdater window;
    window.TimerFired();
    EXPECT_EQ(ShownRows(window), QList<int>{kRowTranslations});
    EXPECT_EQ(window.Form().mTranslationsOldVersionLabel->text(), QStringLiteral("1.63"));
    EXPECT_EQ(window.Form().mTranslationsNewVersionLabel->text(), QString());
    EXPECT_EQ(window.Form().mStatusLabel->text(), kFound);
    EXPECT_TRUE(window.Form().mUpdateButton->isEnabled());
}

TEST_F(PackageCheckTest, AnIntactPackageWithoutItemsOffersNothing)
{
    Write("/mnt/usb-storage/BramlowTarvo/Firmware/readme.txt", "nothing here");
    Write("/mnt/usb-storage/BramlowTarvo/QtLibraries/libQtCore.so.4", "lib");
    SealPackage();
    cOruUpdater window;
    window.TimerFired();
    EXPECT_TRUE(ShownRows(window).isEmpty());
    EXPECT_EQ(window.Form().mStatusLabel->text(), kNoFirmware);
    EXPECT_FALSE(window.Form().mUpdateButton->isEnabled());
}

TEST_F(PackageCheckTest, RemovingTheStickEndsTheProgramAfterThePoll)
{
    FullPackage();
    SealPackage();
    cOruUpdater window;
    window.TimerFired();
    EXPECT_TRUE(window.Form().mUpdateButton->isEnabled());
    QFile::remove(Path("/home/ubuntu/.usbpresent"));
    window.TimerFired();
    EXPECT_EQ(mQuits.Count(), 1);
    EXPECT_EQ(window.Form().mStatusLabel->text(), kFound);

    QDir(Path("/mnt/usb-storage")).removeRecursively();
    window.TimerFired();
    EXPECT_EQ(mQuits.Count(), 2);
    EXPECT_EQ(window.Form().mStatusLabel->text(), kInsert);
    EXPECT_FALSE(window.Form().mUpdateButton->isEnabled());
    EXPECT_TRUE(ShownRows(window).isEmpty());
}
} // namespace
