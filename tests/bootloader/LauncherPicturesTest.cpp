// The boot launcher's pictures: the window background and the reset question's card are drawn at the sizes and
// in the 32-bit bitmap format the windows load, carry the console's detail, and keep every text the screens
// write over them readable where it stands.

#include "bootloader/UpdateTestSupport.h"

#include "bootloader/ConfirmResetPopup.h"
#include "bootloader/FailedToBootSuccessfullyForm.h"
#include "bootloader/OruBootloader.h"
#include "kit/PictureChecks.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

namespace
{
class LauncherPicturesTest : public cSandboxTest
{
protected:
    // The bits a pixel in the header of a bitmap resource.
    static int BitsPerPixel(const char* resource)
    {
        QFile file(QString::fromLatin1(resource));
        if (!file.open(QIODevice::ReadOnly))
        {
            return 0;
        }
        const QByteArray header = file.read(30);
        return header.size() == 30 && header.startsWith("BM")
                   ? static_cast<unsigned char>(header[28]) | static_cast<unsigned char>(header[29]) << 8
                   : 0;
    }

    // Every label of the widget gets a text if it has none yet, so that each place a text appears is measured.
    static void FillEmptyLabels(QWidget& widget)
    {
        for (QLabel* label : widget.findChildren<QLabel*>())
        {
            if (label->text().isEmpty())
            {
                label->setText(QStringLiteral("Searching for firmware\nplease wait"));
            }
        }
    }

    static void ExpectReadable(QWidget& widget, const QImage& background, size_t atLeast)
    {
        widget.grab(); // lays out the rows of the forms
        const std::vector<PictureChecks::sLabelContrast> measured = PictureChecks::LabelContrasts(widget, background);
        EXPECT_GE(measured.size(), atLeast);
        for (const PictureChecks::sLabelContrast& label : measured)
        {
            EXPECT_GE(label.mWorst, Contrast::kReadable) << qPrintable(label.mName);
        }
    }
};

TEST_F(LauncherPicturesTest, PicturesAreDrawnBitmapsOfTheirSizes)
{
    OruBootloader window; // registers the pictures
    const QImage background(QStringLiteral(":/Images/Background.bmp"));
    const QImage card(QStringLiteral(":/Images/plainbackground.bmp"));
    EXPECT_EQ(background.size(), QSize(802, 600));
    EXPECT_EQ(card.size(), QSize(801, 600));
    EXPECT_EQ(BitsPerPixel(":/Images/Background.bmp"), 32);
    EXPECT_EQ(BitsPerPixel(":/Images/plainbackground.bmp"), 32);

    // A dark header with the house's blue and a drawn emblem and meters, not a flat band.
    const QRect header(0, 0, 802, 100);
    EXPECT_LT(Contrast::Luminance(Contrast::PixelAt(background, header, 0.5)), 0.05);
    EXPECT_GT(PictureChecks::DistinctColours(background, header), 200);
    EXPECT_GT(PictureChecks::PixelsNear(background, QColor(44, 120, 214), 24), 1500);
    // The question's card is framed in the same blue.
    EXPECT_GT(PictureChecks::PixelsNear(card.copy(0, 0, 800, 250), QColor(44, 120, 214), 24), 1500);
}

TEST_F(LauncherPicturesTest, EveryTextOfBothScreensIsReadableOnTheBackground)
{
    OruBootloader window;
    FillEmptyLabels(window);
    ExpectReadable(window, QImage(QStringLiteral(":/Images/Background.bmp")), 6);
}

TEST_F(LauncherPicturesTest, TheResetQuestionIsReadableOnItsCardAndStandsInsideTheBackgroundsPanel)
{
    OruBootloader window;
    cFailedToBootSuccessfullyForm* recovery = window.Form().mFailedToBootForm;
    recovery->ResetMixerPressed();
    cConfirmResetPopup* popup = recovery->Popup();
    ASSERT_NE(popup, nullptr);
    FillEmptyLabels(*popup);
    ExpectReadable(*popup, QImage(QStringLiteral(":/Images/plainbackground.bmp")), 2);
    // Its dark texts go on the card, which lies on the window's light panel, not on the dark header or footer.
    const QRect place(popup->mapTo(&window, QPoint(0, 0)), popup->size());
    const QImage background(QStringLiteral(":/Images/Background.bmp"));
    EXPECT_GT(Contrast::Luminance(background.pixelColor(place.center().x(), place.top() + 2)), 0.6);
    EXPECT_GT(Contrast::Luminance(background.pixelColor(place.center().x(), place.bottom() - 2)), 0.6);
}
} // namespace
