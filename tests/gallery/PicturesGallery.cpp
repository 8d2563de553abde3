// The console's pictures as the image manager holds them: the icons, the connectors, the logos and analyser LEDs,
// the textures and the graphic EQ's fader caps, each sheet on the dark ground with the pictures' names.

#include "Gallery.h"

#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using tPictures = std::vector<std::pair<const char*, QImage>>;

// A sheet of pictures in a grid of cells, each drawn at the scale (bigger for the small ones) over its name.
void Sheet(const QString& title, const QString& file, const tPictures& pictures, int columns, QSize cell, int scale)
{
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    QWidget* form = Gallery::NewForm(title, QSize(columns * cell.width() + 20, rows * (cell.height() + 18) + 40));
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const int x = 10 + static_cast<int>(i % columns) * cell.width();
        const int y = 34 + static_cast<int>(i / columns) * (cell.height() + 18);
        const QImage& image = pictures[i].second;
        EXPECT_FALSE(image.isNull()) << pictures[i].first;
        const QSize shown = image.size() * scale;
        auto* widget = new cImageWidget(form);
        widget->setGeometry(x + (cell.width() - shown.width()) / 2, y + (cell.height() - shown.height()) / 2,
                            shown.width(), shown.height());
        widget->SetImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation), 0);
        Gallery::Caption(form, QString::fromLatin1(pictures[i].first), x, y + cell.height() + 2, cell.width(),
                         QColor(200, 200, 200));
    }
    EXPECT_FALSE(Gallery::Save(*form, file).isEmpty());
    delete form;
}
} // namespace

TEST(PicturesGallery, Icons)
{
    const cIconImages* i = cImageManager::Instance()->mIconImages;
    Sheet(QStringLiteral("Icons (twice their size)"), QStringLiteral("Icons"),
          {{"Ampersand", i->mAmpersand_20x20}, {"User 20", i->mUser_20x20}, {"Factory", i->mFactory_20x20},
           {"USB", i->mUSB_20x20}, {"Red cross", i->mRed_Cross_18x18}, {"Green tick", i->mGreen_Tick_18x18},
           {"Exclamation", i->mBlue_Exclamation_18x18}, {"Dustbin 60", i->mDustbinIcon_60x63},
           {"Dustbin 21", i->mDustbinIcon_21x22}, {"Error", i->mError_44x44}, {"Warning 44", i->mWarning_44x44},
           {"Warning 22", i->mWarning_22x22}, {"Yellow warning", i->mYellow_Warning_18x18},
           {"Question", i->mQuestion_44x44}, {"Information", i->mInformation_44x44}, {"Padlock 12", i->mPadlock_12x12},
           {"Shut down 14", i->mShut_Down_14x14}, {"Shut down 44", i->mShut_Down_44x44},
           {"Backspace", i->mBackspace_50x9}, {"Languages", i->mLanguagesIcon_24x24}, {"Record", i->mSmallRecord},
           {"Play", i->mSmallPlay}, {"Pause", i->mSmallPause}, {"User 17", i->mUser_17x20},
           {"Padlock 17", i->mPadlock_17x20}, {"Scene", i->mScene_16x20}, {"On", i->mOn_29x22}, {"Off", i->mOff_29x22},
           {"Green disc", i->mGreenDisc}, {"Store", i->mStore}, {"Edit", i->mEdit}, {"Delete", i->mDelete},
           {"Embedded recall", i->mEmbedded_Recall}, {"Recall filter", i->mRecall_Filter_Icon_20x20},
           {"Scene safe", i->mScene_Safe_Icon_20x20}, {"LED off", i->mLEDImages->mOff},
           {"LED on", i->mLEDImages->mOn}},
          8, QSize(110, 130), 2);
}

TEST(PicturesGallery, SocketsLogosAndLEDs)
{
    const cImageManager* m = cImageManager::Instance();
    Sheet(QStringLiteral("Connectors and analyser LEDs (twice their size)"), QStringLiteral("Sockets"),
          {{"XLR female", m->mXLR_Female}, {"XLR male", m->mXLR_Male}, {"Phono white", m->mPhono_white},
           {"Phono red", m->mPhono_red}, {"Phono black", m->mPhono_black}, {"RJ45", m->mRJ45}, {"USB", m->mUSB},
           {"USB play", m->mUSB_Play}, {"USB record", m->mUSB_Rec}, {"RTA LED off", m->mRTALED_Off_5x5},
           {"RTA LED on", m->mRTALED_On_5x5}},
          6, QSize(120, 100), 2);
    Sheet(QStringLiteral("Logos"), QStringLiteral("Logos"),
          {{"Product logo", m->mTarvo_Logo_290x110}, {"Analyser logo", m->mRTALogo_32x235},
           {"GEQ constant Q", m->mGEQConstQLogo}, {"GEQ proportional Q", m->mGEQNonConstQLogo},
           {"GEQ Reva V", m->mGEQRevaVLogo}, {"GEQ hybrid", m->mGEQHybridLogo}},
          3, QSize(300, 240), 1);
}

TEST(PicturesGallery, Textures)
{
    const cTextureImages* t = cImageManager::Instance()->mTextureImages;
    // Shown at a quarter of their size (the foam and the glass tile at half).
    const auto quarter = [](const QImage& image) { return image.scaled(image.size() / 4); };
    Sheet(QStringLiteral("Textures (a quarter of their size)"), QStringLiteral("Textures"),
          {{"Brushed aluminium", quarter(t->mBrushed_Aluminium_800x410)},
           {"Dark grey vinyl", quarter(t->mDark_Grey_Vinyl_800x600)},
           {"Vinyl, specular", quarter(t->mDark_Grey_Vinyl_Specular_800x600)},
           {"Green vinyl", quarter(t->mGreen_Vinyl_800x400)},
           {"Construction lines", quarter(t->mRed_Construction_Lines_Tilable_364x364)},
           {"Reflective glass", quarter(t->mDark_Reflective_Glass_800x250)},
           {"Blue powder coat", quarter(t->mBlue_Powder_Coat_760x235)},
           {"Blue aluminium", quarter(t->mBlue_Brushed_Aluminium_800x410)},
           {"Black foam", t->mBlack_Foam_30x260.scaled(15, 130)},
           {"Glass 130 x 60", t->mDark_Reflective_Glass_130x60}},
          5, QSize(210, 160), 1);
}

TEST(PicturesGallery, FaderCaps)
{
    const cFaderImages* f = cImageManager::Instance()->mFaderImages;
    tPictures caps;
    const char* const names[] = {"Overview", "FCS960",          "FCS960 small", "dbx2231",         "dbx2231 mid",
                                 "dbx2231 small", "DN360",      "DN360 mid",    "DN360 small",     "MinorityReport",
                                 "MR mid",   "MR small",        "BadScience",   "BadScience mid",  "BadScience small"};
    for (int style = 0; style < cFaderImages::kNumberOfImages; ++style)
    {
        caps.push_back({names[style], f->Image(style)});
    }
    Sheet(QStringLiteral("Graphic-EQ fader caps (three times their size)"), QStringLiteral("FaderCaps"), caps, 5,
          QSize(120, 140), 3);
}
