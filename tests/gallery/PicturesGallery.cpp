// The console's pictures as the image manager holds them: the icons, the connectors, the logos and analyser LEDs,
// the textures and the graphic EQ's fader caps, each sheet on the dark ground with the pictures' names.

#include "Gallery.h"

#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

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
    // Rounds up, so a partly filled last row still gets its space: 37 pictures in 8 columns give
    // 44 / 8 = 5 rows. The number of columns must be above 0.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    // Each row is 18 pixels taller than its cell to make room for the name. With 110 x 130 cells,
    // 8 columns and 5 rows the form is 900 x 780.
    QWidget* form = Gallery::NewForm(title, QSize(columns * cell.width() + 20, rows * (cell.height() + 18) + 40));
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        // Fills row by row. In that same grid, picture 10 lands in column 2 of row 1, at x = 230
        // and y = 34 + 148 = 182.
        const int x = 10 + static_cast<int>(i % columns) * cell.width();
        const int y = 34 + static_cast<int>(i / columns) * (cell.height() + 18);
        const QImage& image = pictures[i].second;
        // A missing picture is reported by name but does not stop the sheet, so one run lists
        // every missing one. Its size is then empty and only its name appears in the cell.
        EXPECT_FALSE(image.isNull()) << pictures[i].first;
        const QSize shown = image.size() * scale;
        auto* widget = new cImageWidget(form);
        // Centres the picture in its cell. One larger than the cell gets a negative offset and
        // spills over evenly: 60 x 63 at scale 2 is 120 wide, so in a 110-wide cell it starts 5
        // pixels to the left.
        widget->setGeometry(x + (cell.width() - shown.width()) / 2, y + (cell.height() - shown.height()) / 2,
                            shown.width(), shown.height());
        // The image is enlarged to exactly the widget's size without smoothing, so each source
        // pixel stays a sharp square and can be checked by eye.
        widget->SetImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation), 0);
        Gallery::Caption(form, QString::fromLatin1(pictures[i].first), x, y + cell.height() + 2, cell.width(),
                         QColor(200, 200, 200));
    }
    // An empty result counts as a failed save. EXPECT does not leave the function, so the form and
    // its child widgets are deleted either way.
    EXPECT_FALSE(Gallery::Save(*form, file).isEmpty());
    delete form;
}
} // namespace

// The pictures are read from the image manager's own set, and the two LED pictures from the set
// nested in it.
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
    // The logos are large enough to be shown unscaled; the 300 x 240 cells hold both the 290-wide
    // product logo and the 235-high analyser logo.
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
    // A quarter of 800 x 600 is 200 x 150, which fits the 210 x 160 cell. The last two pictures do
    // not go through quarter(): the foam is scaled to a fixed 15 x 130 and the small glass tile is
    // passed as it is stored.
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
    // Indexed by the same number as Image(), so the order must follow the fader styles. There are
    // 15 names, and kNumberOfImages must not exceed that; a new style needs its name here too.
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

TEST(PicturesGallery, SurfaceButtons)
{
    // The sets returned by this local manager are only borrowed. Their pixmaps are converted to
    // images of their own before the sheet is drawn.
    cSwitchStyleManager manager;
    // Indexed by the distance from SURFACE_SELECT_STYLE, so the 18 names must follow the enum
    // without gaps up to SURFACE_GREY_OVAL_STYLE.
    const char* const names[] = {"Select",      "Mix",          "PAFL",      "Grey green", "Proc small", "Grey green L",
                                 "Proc large",  "Grey yellow",  "White red", "Mute",       "White green", "Red red",
                                 "Pre post",    "Pre post on",  "Mix assign", "Assign on", "Green oval",  "Grey oval"};
    tPictures pictures;
    // Holds the text that the picture list only points to, so it must live until Sheet() has
    // returned. With at most five faces for each of 18 styles, the reserved 90 entries are enough
    // and the vector does not reallocate while those pointers are in use.
    std::vector<QByteArray> captions;
    captions.reserve(18 * 5);
    for (int value = SURFACE_SELECT_STYLE; value <= SURFACE_GREY_OVAL_STYLE; ++value)
    {
        const auto style = static_cast<eSwitchStyle>(value);
        const cSwitchImages* set = manager.GetSwitchImages(QSize(40, 20), style);
        // Stops the test before the null set would be used. No form exists yet at this point, so
        // nothing is left behind.
        ASSERT_NE(set, nullptr) << value;
        const QByteArray name(names[value - SURFACE_SELECT_STYLE]);
        // The caption is stored first and the picture entry then points into the stored copy;
        // pointing at the temporary sum would leave a dangling name.
        const auto add = [&](const char* face, const QPixmap& pixmap) {
            captions.push_back(name + " " + face);
            pictures.push_back({captions.back().constData(), pixmap.toImage()});
        };
        add("off", set->GetPixmap(0));
        add("off down", set->GetDownPixmap(0));
        // Styles with a single state show only their two "off" faces; state 1 is requested only
        // where it exists.
        if (set->GetNumberOfStates() > 1)
        {
            add("on", set->GetPixmap(1));
            add("on down", set->GetDownPixmap(1));
        }
        if (style == SURFACE_PRE_POST_STYLE || style == SURFACE_MIX_ASSIGN_STYLE)
        {
            add("disabled", set->GetDisabledPixmap(0));
        }
    }
    Sheet(QStringLiteral("Surface buttons (three times their size)"), QStringLiteral("SurfaceButtons"), pictures, 8,
          QSize(130, 100), 3);
}

// The narrow meter scales: the four digit pictures, then 7-pixel scales from -60 to +10 dB at three heights over
// the lit and the dimmed bar, as the graphics factory lays them (nothing may overlap).
TEST(PicturesGallery, MeterScaleDigits)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    tPictures pictures;
    for (const char* number : {"10", "20", "40", "60"})
    {
        // A wrong resource path gives a null image rather than an error here, and Sheet() then
        // reports it under its number.
        pictures.push_back({number, QImage(QStringLiteral(":/Meters/Meter_Scale_%1_7x9.png").arg(QLatin1String(number)))});
    }
    Sheet(QStringLiteral("Meter scale digits (eight times their size)"), QStringLiteral("MeterScaleDigits"), pictures,
          4, QSize(90, 90), 8);

    QWidget* form = Gallery::NewForm(QStringLiteral("Narrow numbered scales on meters (twice their size)"),
                                     QSize(560, 560));
    int x = 20;
    // Three heights in two states give six bars, 85 pixels apart, the last at x = 20 + 5 * 85 =
    // 445. The tallest, 250, is drawn 500 high and ends at y = 540 in the 560-pixel form.
    for (int height : {120, 180, 250})
    {
        for (eGraphicsType state : {METER_LIT, METER_DIMMED})
        {
            const QSize size(7, height);
            QImage meter(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it has to be filled before painting; the
            // opaque black also shows through wherever the layers are transparent.
            meter.fill(Qt::black);
            QPainter painter(&meter);
            // The bar goes first and the scale over it. Both get the same size and range, -15360
            // to 2560 or -60 to +10 dB, so that the marks match the levels of the bar.
            painter.drawPixmap(0, 0, factory->GetMeterGradient(size, -15360, 2560, STANDARD_METER, state));
            painter.drawPixmap(0, 0, factory->GetMeterScale(size, -15360, 2560, STANDARD_METER, SCALE_WITH_NUMBERS));
            // Finishes the painting before the image is read and scaled below.
            painter.end();
            auto* widget = new cImageWidget(form);
            widget->setGeometry(x, 40, 14, 2 * height);
            widget->SetImage(meter.scaled(14, 2 * height, Qt::IgnoreAspectRatio, Qt::FastTransformation), 0);
            // The 64-wide caption starts 25 pixels left of the bar, so its middle, x + 7, is the
            // middle of the 14-wide bar.
            Gallery::Caption(form, QStringLiteral("%1 %2").arg(height).arg(state == METER_LIT ? "lit" : "dim"), x - 25,
                             48 + 2 * height, 64, QColor(200, 200, 200));
            x += 85;
        }
    }
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("NarrowMeterScales")).isEmpty());
    delete form;
}
