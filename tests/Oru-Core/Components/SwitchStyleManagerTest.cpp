/*
 * Checks which picture sets the manager hands out and when it reuses them. Painted styles are
 * shared by size and style, file styles have one set whatever size is asked for, and combined
 * styles are built anew on each request. The manager owns the sets, so the tests hold plain
 * pointers and use the number of owned sets to tell a new set from a shared one. The later tests
 * go through the styles for state counts, file names and the look of the pictures.
 */
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "kit/LogCapture.h"
#include "kit/PictureChecks.h"

using SwitchStyleManager = cComponentsTest;

TEST_F(SwitchStyleManager, PaintedSetsAreSharedBySizeAndStyle)
{
    cSwitchStyleManager manager;
    cSwitchImages* first = manager.GetSwitchImages(QSize(80, 40), ROUNDED_GREEN_STYLE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.GetSwitchImages(QSize(80, 40), ROUNDED_GREEN_STYLE), first);
    // One pixel of height is enough to make a different set; there is no rounding to a nearby
    // size.
    EXPECT_NE(manager.GetSwitchImages(QSize(80, 41), ROUNDED_GREEN_STYLE), first);
    EXPECT_NE(manager.GetSwitchImages(QSize(80, 40), ROUNDED_RED_STYLE), first);
    EXPECT_EQ(first->GetSize(), QSize(80, 40));
}

TEST_F(SwitchStyleManager, FileStylesHaveOneSetForEverySize)
{
    cSwitchStyleManager manager;
    cSwitchImages* set = manager.GetSwitchImages(QSize(20, 20), EQ_LF_TYPE_STYLE);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(manager.GetSwitchImages(QSize(46, 106), EQ_LF_TYPE_STYLE), set);
    EXPECT_EQ(set->GetNumberOfStates(), 3);
    // The size is that of the style's own pictures, although the first request asked for 20 x 20.
    // Callers must read it from the set and not assume the size they passed.
    EXPECT_EQ(set->GetSize(), QSize(46, 106));
    EXPECT_EQ(set->GetPressedScale(), 0.98f);
    EXPECT_EQ(manager.GetNumberOfOwnedSets(), 1u);
}

TEST_F(SwitchStyleManager, UnknownStylesGiveNoSet)
{
    cLogCapture log;
    cSwitchStyleManager manager;
    EXPECT_EQ(manager.GetSwitchImages(QSize(40, 20), static_cast<eSwitchStyle>(59)), nullptr);
    EXPECT_EQ(manager.GetSwitchImages(QSize(40, 20), CUSTOM_STYLE), nullptr);
    // Each refused request logs one line and adds no set, so callers have to be ready for a null
    // pointer.
    EXPECT_EQ(log.Count("Unhandled switch style!"), 2);
    EXPECT_EQ(manager.GetNumberOfOwnedSets(), 0u);
}

TEST_F(SwitchStyleManager, CombinedStylesAreBuiltForEveryRequest)
{
    cSwitchStyleManager manager;
    for (eSwitchStyle style : {GREEN_RED_STYLE, BLUE_FIXED_STYLE, DARK_PANEL_STYLE})
    {
        cSwitchImages* first = manager.GetSwitchImages(QSize(50, 30), style);
        // Counted after the first request, which may also add the painted sets that the combined
        // style draws on. The second request then adds exactly one, its own.
        const size_t owned = manager.GetNumberOfOwnedSets();
        cSwitchImages* second = manager.GetSwitchImages(QSize(50, 30), style);
        EXPECT_NE(first, second) << style;
        EXPECT_EQ(manager.GetNumberOfOwnedSets(), owned + 1) << style;
    }
    // Green and red: state 0 is the green style's state-0 picture, state 1 the red style's state-1 picture.
    cSwitchImages* greenRed = manager.GetSwitchImages(QSize(50, 30), GREEN_RED_STYLE);
    // Comparing a disabled and a pressed picture with the sources' raised ones shows that the
    // combined set uses the raised picture in those display states too.
    EXPECT_EQ(greenRed->GetDisabledPixmap(0).toImage(),
              manager.GetSwitchImages(QSize(50, 30), ROUNDED_GREEN_STYLE)->GetPixmap(0).toImage());
    EXPECT_EQ(greenRed->GetDownPixmap(1).toImage(),
              manager.GetSwitchImages(QSize(50, 30), ROUNDED_RED_STYLE)->GetPixmap(1).toImage());
}

TEST_F(SwitchStyleManager, EveryStyleHasItsStatesAndPictures)
{
    cSwitchStyleManager manager;
    for (int value = 1; value < NUMBER_OF_SWITCH_STYLES; ++value)
    {
        const auto style = static_cast<eSwitchStyle>(value);
        // Styles 11 and 12 have three states, 25 and 26 have one, and the rest have two. A new
        // style with another count must be added here.
        const int expectedStates = (value == 11 || value == 12) ? 3 : (value == 25 || value == 26) ? 1 : 2;
        EXPECT_EQ(cSwitchStyleManager::GetNumberOfStates(style), expectedStates) << value;
        cSwitchImages* set = manager.GetSwitchImages(QSize(60, 30), style);
        // An assertion, because the set is used right below; a failure ends the test and leaves
        // the later styles unchecked.
        ASSERT_NE(set, nullptr) << value;
        EXPECT_EQ(set->GetNumberOfStates(), expectedStates) << value;
        for (UBYTE state = 0; state < set->GetNumberOfStates(); ++state)
        {
            EXPECT_FALSE(set->GetPixmap(state).isNull()) << value << " state " << int(state);
            EXPECT_FALSE(set->GetDownPixmap(state).isNull()) << value << " state " << int(state);
            EXPECT_FALSE(set->GetDisabledPixmap(state).isNull()) << value << " state " << int(state);
        }
    }
    EXPECT_EQ(cSwitchStyleManager::GetNumberOfStates(CUSTOM_STYLE), 0);
}

TEST_F(SwitchStyleManager, FilePicturesFollowTheirLayouts)
{
    struct sCase
    {
        eSwitchStyle mStyle;
        UBYTE mState;
        // 0 is raised, 1 pressed and 2 disabled. Several display states may share a file:
        // HELP_BUTTON_STYLE shows its "Up" picture when pressed.
        int mDisplayState;
        const char* mPicture;
    };
    const sCase cases[] = {
        {EQ_HF_TYPE_STYLE, 2, 0, ":/Switches/EQ_HF_Type_Switch_46x106_State_2_Up.png"},
        {EQ_HF_TYPE_STYLE, 2, 1, ""},
        {HELP_BUTTON_STYLE, 0, 1, ":/Buttons/HelpButton_40x40_Up.png"},
        {KEYBOARD_BUTTON_STYLE, 1, 0, ":/Buttons/KeyboardButton_40x40_Down.png"},
        {KEYBOARD_BUTTON_STYLE, 1, 2, ":/Buttons/KeyboardButton_40x40_Disabled.png"},
        {SOUTH_TOOLBAR_MENU_STYLE, 1, 1, ":/Buttons/South_Toolbar_Menu_Button_128x51_Down.png"},
        {RECORD_STYLE, 1, 2, ":/Icons/Rec_Discard.png"},
        {PLAY_STYLE, 1, 1, ":/Icons/Play_downon.png"},
        {SKIP_BACKWARDS_STYLE, 0, 0, ":/Icons/Skip_backwards_upoff.png"},
        {SKIP_BACKWARDS_STYLE, 1, 0, ""},
        {SURFACE_MUTE_STYLE, 0, 2, ":/Resources/Surface/Buttons/Mute_White_Red_LED_Button_Off_Up.png"},
        {SURFACE_PRE_POST_STYLE, 1, 2, ":/Resources/Surface/Buttons/Pre_Post_Button_Disabled.png"},
        {SURFACE_MIX_ASSIGN_ON_STYLE, 0, 1, ":/Resources/Surface/Buttons/Mix_Assign_Button_On_Down.png"},
        {SURFACE_GREY_OVAL_STYLE, 1, 2, ":/Resources/Surface/Buttons/Grey_Oval_Button_Up.png"},
    };
    for (const sCase& c : cases)
    {
        int row = 0;
        // Finding the row by style keeps the cases independent of the table's order. Each style
        // listed above must be a file style, or the search has no row to stop at.
        while (cSwitchStyleManager::FileStyle(row) != c.mStyle)
        {
            ++row;
        }
        EXPECT_EQ(cSwitchStyleManager::FileStylePicture(row, c.mState, c.mDisplayState), QString(c.mPicture))
            << c.mStyle;
    }
    // Adding or removing a file style changes this count.
    EXPECT_EQ(cSwitchStyleManager::NumberOfFileStyles(), 31);
}

// The surface's buttons: each picture has its style's size, a rounded cap on a transparent ground with shading,
// a pressed face that differs from the raised one, a lit state that plainly differs from the unlit one, and a
// disabled face (where the style has one) that is the unlit cap dimmed.
TEST_F(SwitchStyleManager, SurfaceButtonPicturesShowTheirStates)
{
    cSwitchStyleManager manager;
    // Relies on the surface styles being consecutive in the enumeration; one added between these
    // two ends is checked without further changes.
    for (int value = SURFACE_SELECT_STYLE; value <= SURFACE_GREY_OVAL_STYLE; ++value)
    {
        const auto style = static_cast<eSwitchStyle>(value);
        cSwitchImages* set = manager.GetSwitchImages(QSize(60, 30), style);
        ASSERT_NE(set, nullptr) << value;
        for (UBYTE state = 0; state < set->GetNumberOfStates(); ++state)
        {
            const QImage up = set->GetPixmap(state).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage down = set->GetDownPixmap(state).toImage();
            ASSERT_EQ(up.size(), set->GetSize()) << value;
            // The corner pixel lies outside a rounded cap, so it must be less than half opaque.
            EXPECT_LT(qAlpha(up.pixel(0, 0)), 128) << value << ": a rounded cap";
            EXPECT_GT(PictureChecks::DistinctColours(up, up.rect()), 12) << value << ": a shaded cap";
            EXPECT_GE(PictureChecks::LargestDifference(up, down), 40) << value << " state " << int(state);
        }
        // These four styles are left out of the comparison of state 0 with state 1.
        // SURFACE_MIX_ASSIGN_ON_STYLE, for one, already shows an "On" picture in state 0.
        const bool lightsUp = style != SURFACE_PRE_POST_ON_STYLE && style != SURFACE_MIX_ASSIGN_ON_STYLE &&
                              style != SURFACE_GREEN_OVAL_STYLE && style != SURFACE_GREY_OVAL_STYLE;
        if (lightsUp)
        {
            // The bar is 100 here against 40 for pressing: lighting up must show more plainly than
            // a press.
            EXPECT_GE(PictureChecks::LargestDifference(set->GetPixmap(0).toImage(), set->GetPixmap(1).toImage()), 100)
                << value;
        }
        if (style == SURFACE_PRE_POST_STYLE || style == SURFACE_MIX_ASSIGN_STYLE)
        {
            // Dimming shows as lower coverage, below six tenths of the raised picture's: 1000
            // would need less than 600. The product is taken first; 6 / 10 on its own is 0 in
            // integers.
            EXPECT_LT(PictureChecks::Coverage(set->GetDisabledPixmap(0).toImage()),
                      PictureChecks::Coverage(set->GetPixmap(0).toImage()) * 6 / 10)
                << value;
        }
    }
}
