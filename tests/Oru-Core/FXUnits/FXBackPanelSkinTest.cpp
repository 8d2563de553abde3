// The back panel's skin by effect family: every family's text styles read on both of its rear pictures, and a
// family outside the tables takes the default label style on the empty slot's background.

#include "Common/Shared/FXUnitTypes.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/FXUnits/FXBackPanel.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "kit/Contrast.h"

#include <gtest/gtest.h>

// The plate colour of a picture is its median pixel, over the whole panel it is stretched across.
TEST(FXBackPanelSkinTest, EveryFamilysTextsReadOnItsRearPictures)
{
    cFXImages images;
    for (int family = 0; family < cFXUniversalBackPanel::kSkinnedFamilies; ++family)
    {
        QImage rear;
        QImage insertRear;
        cFXUniversalBackPanel::GetRearImages(&images, family, &rear, &insertRear);
        ASSERT_FALSE(rear.isNull()) << family;
        ASSERT_FALSE(insertRear.isNull()) << family;
        for (const QImage* picture : {&rear, &insertRear})
        {
            const QImage panel = picture->scaled(790, 272);
            const QColor plate = Contrast::PixelAt(panel, panel.rect(), 0.5);
            for (const sTextStyle* style : {cFXUniversalBackPanel::GetInputSourceNameStyle(family),
                                            cFXUniversalBackPanel::GetLabelStyle(family)})
            {
                ASSERT_NE(style, nullptr) << family;
                ASSERT_NE(style->mFontEntry, nullptr) << family;
                EXPECT_GE(Contrast::Ratio(*style->mColour, plate), Contrast::kReadable)
                    << family << " " << style->mColour->name().toStdString() << " on " << plate.name().toStdString();
            }
        }
    }
}

TEST(FXBackPanelSkinTest, FamiliesOutsideTheTablesTakeTheDefaultsAndTheEmptySlotsBackground)
{
    cFXImages images;
    for (int family : {-1, static_cast<int>(NUMBER_OF_FX_UNIT_TYPES), 255})
    {
        EXPECT_EQ(cFXUniversalBackPanel::GetInputSourceNameStyle(family), SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL));
        EXPECT_EQ(cFXUniversalBackPanel::GetLabelStyle(family), SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL));
        QImage rear;
        QImage insertRear;
        cFXUniversalBackPanel::GetRearImages(&images, family, &rear, &insertRear);
        EXPECT_EQ(rear, images.GetNullBackground()) << family;
        EXPECT_EQ(insertRear, images.GetNullBackground()) << family;
    }
    // Families of one look share their pictures and their colours; families of different looks do not.
    const auto colour = [](int family) { return *cFXUniversalBackPanel::GetInputSourceNameStyle(family)->mColour; };
    EXPECT_EQ(colour(FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY), colour(FX_UNIT_TYPE_STEREO_DELAY));
    EXPECT_NE(colour(FX_UNIT_TYPE_FLANGER), colour(FX_UNIT_TYPE_CHORUS));
}
