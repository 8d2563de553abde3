// The updater's pictures: the window background at the size and in the 32-bit bitmap format the window loads,
// with the console's header, every text of the table, the status line and the version line readable where it
// stands; the tick a green disc whose white mark still reads at the 24 x 24 the rows show it at.

#include "updater/UpdaterTestSupport.h"

#include "kit/PictureChecks.h"
#include "updater/ImageWidget.h"
#include "updater/OruUpdater.h"
#include "updater/OruUpdaterForm.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

namespace
{
class UpdaterPicturesTest : public cUpdaterTest
{
};

TEST_F(UpdaterPicturesTest, TheBackgroundIsADrawn32BitBitmapWithTheHeaderInTheHousesBlue)
{
    cOruUpdater window; // registers the pictures
    const QImage background(QStringLiteral(":/Images/Updater background.bmp"));
    EXPECT_EQ(background.size(), QSize(801, 600));
    QFile file(QStringLiteral(":/Images/Updater background.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 32);

    const QRect band(0, 0, 801, 136);
    EXPECT_LT(Contrast::Luminance(Contrast::PixelAt(background, band, 0.5)), 0.05);
    EXPECT_GT(PictureChecks::DistinctColours(background, band), 200);
    EXPECT_GT(PictureChecks::PixelsNear(background, QColor(44, 120, 214), 24), 1500);
}

TEST_F(UpdaterPicturesTest, EveryTextOfTheFilledTableIsReadableOnTheBackground)
{
    cOruUpdater window;
    const Ui_OruUpdater& form = window.Form();
    form.mStatusLabel->setText(QStringLiteral("New firmware found, press Update to install"));
    for (int row = 0; row < kRowCount; ++row)
    {
        const sUpdaterRowWidgets widgets = form.Row(row);
        widgets.mName->show();
        widgets.mOldVersion->setText(QStringLiteral("Updated successfully"));
        widgets.mOldVersion->show();
        widgets.mNewVersion->setText(QStringLiteral("V2.10.4 build 1187"));
        widgets.mNewVersion->show();
    }
    window.grab(); // lays out the table
    const std::vector<PictureChecks::sLabelContrast> labels =
        PictureChecks::LabelContrasts(window, QImage(QStringLiteral(":/Images/Updater background.bmp")));
    // The three headers, ten rows of three, the status line and the version line.
    EXPECT_GE(labels.size(), 3u + 3u * kRowCount + 2u);
    for (const PictureChecks::sLabelContrast& label : labels)
    {
        EXPECT_GE(label.mWorst, Contrast::kReadable) << qPrintable(label.mName);
    }
}

TEST_F(UpdaterPicturesTest, TheTickReadsAtTheSizeOfTheStatusIcons)
{
    cOruUpdater window;
    QPixmap tick(QStringLiteral(":/Images/tick.png"));
    ASSERT_EQ(tick.size(), QSize(76, 77));
    const QImage full = tick.toImage();
    EXPECT_EQ(qAlpha(full.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(full.pixel(75, 76)), 0);
    const QColor ring = full.pixelColor(38, 10);
    EXPECT_GT(ring.green(), ring.red() + 60);
    EXPECT_GT(ring.green(), ring.blue() + 60);

    cImageWidget icon;
    icon.resize(24, 24);
    icon.SetPixmap(&tick);
    const QImage shown = icon.grab().toImage();
    const QRect middle(4, 4, 16, 16);
    const QColor darkest = Contrast::PixelAt(shown, middle, 0.0);
    const QColor lightest = Contrast::PixelAt(shown, middle, 1.0);
    EXPECT_GT(lightest.red(), 200) << "the white mark";
    EXPECT_GE(Contrast::Ratio(lightest, darkest), 3.0);
}
} // namespace
