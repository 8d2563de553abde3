// The effect image registry: every getter of the catalogue resolves to the build's pictures at their sizes, sets
// are made once and shared, the logos follow the effect families, and the sets that are combined or derived
// (switch looks, the gated reverb's painted switch, the needle frames, the lamps) hold what the panels draw.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Shared/FXUnitTypes.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Meters/VUMeterImages.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXTapNoteWidgetImages.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <string>

namespace
{
// Every test gets a registry of its own, so no set or picture made by one test is already there
// for the next.
class FXImagesTest : public ::testing::Test
{
protected:
    cFXImages mImages;
};

// Compares the pixels, not the pixmap handles. The null check is there because two pictures that
// failed to load would otherwise count as equal.
bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}
} // namespace

// Each getter of the catalogue, with the size of its files.
TEST_F(FXImagesTest, EveryGetterFindsItsPicturesAtTheirSizes)
{
// The catalogue lists call the macro they are given once for each entry. The entry's name is
// pasted into its getter and printed on failure, so a picture added to a list is checked here
// without a change to the test. Each macro is undefined after its list, as the lists hand over
// different columns.
#define FX_CHECK_PICTURE(name, path, look, width, height)                                                          \
    EXPECT_EQ(mImages.Get##name().size(), QSize(width, height)) << #name;
    FX_SINGLE_PICTURES(FX_CHECK_PICTURE)
#undef FX_CHECK_PICTURE
#define FX_CHECK_ROTARY(name, normal, active, disabled, pointer, side, steps, start, x, y, degrees)                \
    {                                                                                                              \
        const sRotaryImages* set = mImages.Get##name();                                                            \
        ASSERT_NE(set, nullptr) << #name;                                                                          \
        for (const QImage* image : {&set->mBackground, &set->mConnectedBackground, &set->mDisabledOverlay,         \
                                    &set->mPointer})                                                               \
        {                                                                                                          \
            EXPECT_EQ(image->size(), QSize(side, side)) << #name;                                                  \
        }                                                                                                          \
        EXPECT_EQ(set->mNumberOfSteps, steps) << #name;                                                            \
        EXPECT_EQ(set->mPointerRotation, start) << #name;                                                          \
        EXPECT_EQ(set->mStepSize, degrees) << #name;                                                               \
    }
    FX_ROTARY_SETS(FX_CHECK_ROTARY)
#undef FX_CHECK_ROTARY
#define FX_CHECK_VALUE(name, normal, active, disabled, width, height)                                              \
    for (const QImage& image : mImages.Get##name()->mImages)                                                       \
    {                                                                                                              \
        EXPECT_EQ(image.size(), QSize(width, height)) << #name;                                                    \
    }
    FX_VALUE_SETS(FX_CHECK_VALUE)
#undef FX_CHECK_VALUE
#define FX_CHECK_LED(name, off, on, width, height)                                                                 \
    for (const QImage& image : mImages.Get##name()->mImages)                                                       \
    {                                                                                                              \
        EXPECT_EQ(image.size(), QSize(width, height)) << #name;                                                    \
    }
    FX_LED_SETS(FX_CHECK_LED)
#undef FX_CHECK_LED
#define FX_CHECK_SWITCH(name, states, width, height, s0, s0d, s1, s1d, s2, s2d)                                    \
    {                                                                                                              \
        const cSwitchImages* set = mImages.Get##name();                                                            \
        ASSERT_EQ(set->GetNumberOfStates(), states) << #name;                                                      \
        EXPECT_EQ(set->GetSize(), QSize(width, height)) << #name;                                                  \
        for (UBYTE s = 0; s < states; ++s)                                                                         \
        {                                                                                                          \
            EXPECT_EQ(set->GetPixmap(s).size(), QSize(width, height)) << #name << " " << int(s);                   \
            EXPECT_FALSE(set->GetDownPixmap(s).isNull()) << #name;                                                 \
            EXPECT_FALSE(set->GetDisabledPixmap(s).isNull()) << #name;                                             \
        }                                                                                                          \
    }
    FX_SWITCH_SETS(FX_CHECK_SWITCH)
#undef FX_CHECK_SWITCH
#define FX_CHECK_TAP_NOTES(name, folder, width, height)                                                            \
    for (UWORD state = 0; state < FXImageCatalogue::kNoteStates; ++state)                                          \
    {                                                                                                              \
        EXPECT_EQ(mImages.Get##name()->GetPixmap(state, false).size(), QSize(width, height)) << #name;             \
        EXPECT_EQ(mImages.Get##name()->GetPixmap(state, true).size(), QSize(width, height)) << #name;              \
    }                                                                                                              \
    EXPECT_FALSE(mImages.Get##name()->GetOverlay().isNull()) << #name;
    FX_TAP_NOTE_SETS(FX_CHECK_TAP_NOTES)
#undef FX_CHECK_TAP_NOTES
    EXPECT_EQ(mImages.GetPhaserPulsingLEDImages()->mFrameCount, 40);
    // The last frame is looked at because a sequence with too few files would show its gap there.
    EXPECT_FALSE(mImages.GetRotarySpeakerPulsingLEDImages()->mFrames.back().isNull());
    EXPECT_FALSE(mImages.GetSMR1PageButtonImages()->GetDisabledPixmap(0).isNull());
}

// A kept picture is held in the format of the screen's pixmaps, so that a panel's pixmap of it shares its pixels
// instead of keeping a converted copy; what it shows is the file's picture.
TEST_F(FXImagesTest, APanelsPixmapOfAKeptPictureSharesItsPixels)
{
// Equal addresses prove that the pixels are shared, which comparing the pictures could not. The
// bits are read through constBits because bits would detach the image and make the very copy that
// is being ruled out.
#define FX_CHECK_SHARED(name, path, look, width, height)                                                           \
    {                                                                                                              \
        const QImage kept = mImages.Get##name();                                                                   \
        EXPECT_EQ(QPixmap::fromImage(kept).toImage().constBits(), kept.constBits()) << #name;                      \
    }
    FX_SINGLE_PICTURES(FX_CHECK_SHARED)
#undef FX_CHECK_SHARED
    // Opaque and transparent pixels keep their colours.
    QImage picture(4, 1, QImage::Format_ARGB32);
    // Three opaque pixels and a transparent one: a single pixel with transparency must be enough
    // for the whole picture to keep its alpha channel.
    picture.setPixel(0, 0, qRgba(200, 100, 50, 255));
    picture.setPixel(1, 0, qRgba(255, 255, 255, 0));
    picture.setPixel(2, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(3, 0, qRgba(0, 0, 255, 255));
    const QImage withAlpha = cFXPictureSlot::ForDisplay(picture);
    EXPECT_EQ(withAlpha.format(), QImage::Format_ARGB32_Premultiplied);
    // A fully opaque pixel comes through premultiplying unchanged. Of the transparent one only the
    // alpha is checked, because its white is multiplied by 0 and lost.
    EXPECT_EQ(withAlpha.pixel(0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(qAlpha(withAlpha.pixel(1, 0)), 0);
    // The picture still has an alpha format but no longer a pixel that uses it. The plain RGB32
    // result shows that the choice goes by the pixels and not by the format.
    picture.setPixel(1, 0, qRgba(255, 255, 255, 255));
    const QImage opaque = cFXPictureSlot::ForDisplay(picture);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(2, 0), qRgb(255, 0, 0));
    // A null picture stays null, so a file that failed to load can still be recognised after the
    // conversion.
    EXPECT_TRUE(cFXPictureSlot::ForDisplay(QImage()).isNull());
}

TEST_F(FXImagesTest, ASetIsMadeOnceAndSharedAndSameFilesMakeSeparateSets)
{
    // These compare pointers: the second call must hand back the set made by the first, not an
    // equal copy.
    EXPECT_EQ(mImages.GetChorusLargeRotaryImages(), mImages.GetChorusLargeRotaryImages());
    EXPECT_EQ(mImages.GetEchoVUMeterImages(), mImages.GetEchoVUMeterImages());
    const sRotaryImages* plain = mImages.GetPhaserRotaryImages();
    const sRotaryImages* four = mImages.GetPhaserFourPositionRotaryImages();
    const sRotaryImages* six = mImages.GetPhaserSixPositionRotaryImages();
    // Two getters over the same files give two sets with equal backgrounds, because each has its
    // own steps. Sharing one set would give both controls the same travel.
    EXPECT_NE(plain, four);
    EXPECT_EQ(plain->mBackground, four->mBackground);
    // Steps times step size is the whole travel in degrees: 150 for the six-position control and
    // 180 for the four-position one.
    EXPECT_EQ(six->mNumberOfSteps * six->mStepSize, 150);
    EXPECT_EQ(four->mNumberOfSteps * four->mStepSize, 180);
    // The single button and the ordinary one differ in their number of states, so neither can take
    // the place of the other.
    EXPECT_EQ(mImages.GetMBCompGreenSingleButtonImages()->GetNumberOfStates(), 1);
    EXPECT_EQ(mImages.GetMBCompGreenButtonImages()->GetNumberOfStates(), 2);
    // The same file name in two families' folders is two pictures.
    EXPECT_NE(mImages.GetSubHarmonicLEDImages()->mImages[1], mImages.GetDeEsserLEDImages()->mImages[1]);

    cFXPictureSlot missing;
    // A file that cannot be loaded gives a null picture, and asking again gives the same answer.
    EXPECT_TRUE(missing.Get(":/FXImages/Null/Missing.png").isNull());
    EXPECT_TRUE(missing.Get(":/FXImages/Null/Missing.png").isNull());
    cFXPictureSlot slot;
    // Once a slot has loaded a picture it returns that one whatever path it is asked for, so a
    // slot must serve one file only.
    EXPECT_FALSE(slot.Get(":/FXImages/Null/Null_ON.png").isNull());
    EXPECT_EQ(slot.Get(":/FXImages/Null/Missing.png"), slot.Get(":/FXImages/Null/Null_ON.png")) << "kept once loaded";
}

TEST_F(FXImagesTest, TheLogosFollowTheEffectFamily)
{
    // Three delay families share this picture. They are compared by content, so it does not matter
    // whether the getter returns the same object.
    const QImage delay = mImages.GetFXUnitButtonLogoOff(FX_UNIT_TYPE_DIGITAL_DELAY);
    EXPECT_EQ(mImages.GetFXUnitButtonLogoOff(FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY), delay);
    EXPECT_EQ(mImages.GetFXUnitButtonLogoOff(FX_UNIT_TYPE_STEREO_DELAY), delay);
    EXPECT_EQ(mImages.GetFXUnitButtonLogoOn(FX_UNIT_TYPE_ECHO), mImages.GetEchoLogoOn());
    // The lit and the unlit logo must differ, or the button would not show its state.
    EXPECT_NE(mImages.GetFXUnitButtonLogoOn(FX_UNIT_TYPE_ECHO), mImages.GetFXUnitButtonLogoOff(FX_UNIT_TYPE_ECHO));
    // One number below the families and two outside the handled ones. Each takes the Null logo,
    // and the capture is made anew in every round so that the count of one belongs to that number
    // alone.
    for (int unhandled : {-1, 34, 40})
    {
        cLogCapture log;
        EXPECT_EQ(mImages.GetFXUnitButtonLogoOn(unhandled), mImages.GetNullLogoOn());
        EXPECT_EQ(log.Count("Unandled EFXUnitType: " + std::to_string(unhandled)), 1);
    }
}

// Every program a unit can load shows a logo of its own family on the rack button (the Null logo only for an
// empty or bypassed unit), drawn and found without an error.
TEST_F(FXImagesTest, EveryProgramsUnitHasALogo)
{
    // Fetched once as the pictures that a loaded program must not show.
    const QImage nullOff = mImages.GetNullLogoOff();
    const QImage nullOn = mImages.GetNullLogoOn();
    for (ULONG program = 0; program < IFX_PROG_COUNT; ++program)
    {
        // The program is first turned into its family, as the logos are kept by family and several
        // programs can share one.
        const int type = cFXProgramDefine::GetFXUnitTypeNumber(program);
        // Starts before the two lookups so that it sees whatever they log. A family the lookup
        // does not handle would still return a picture, the Null logo, and the log gives it away.
        cLogCapture log;
        const QImage off = mImages.GetFXUnitButtonLogoOff(type);
        const QImage on = mImages.GetFXUnitButtonLogoOn(type);
        const char* name = cFXProgramDefine::GetProgramName(program);
        EXPECT_EQ(log.Count("Unandled EFXUnitType"), 0) << name;
        ASSERT_FALSE(off.isNull()) << name;
        ASSERT_FALSE(on.isNull()) << name;
        EXPECT_EQ(off.size(), QSize(56, 46)) << name;
        EXPECT_NE(off, on) << name;
        // Only the empty rack may look like the Null logo; for every other family either picture
        // being equal to it counts as a missing logo.
        if (type != FX_UNIT_TYPE_EMPTY_RACK)
        {
            EXPECT_NE(off, nullOff) << name;
            EXPECT_NE(on, nullOn) << name;
        }
    }
    // The four families that share no other family's logo have logos of their own.
    const int own[] = {FX_UNIT_TYPE_TREMELO, FX_UNIT_TYPE_GATED_RESONATOR, FX_UNIT_TYPE_SPEAKER_MATRIX,
                       FX_UNIT_TYPE_OVERDRIVE, FX_UNIT_TYPE_GATED_VERB, FX_UNIT_TYPE_DISTORTION};
    for (int a : own)
    {
        for (int b : own)
        {
            // A family compared with itself passes at once; every other pair must differ in the
            // unlit logo.
            EXPECT_TRUE(a == b || mImages.GetFXUnitButtonLogoOff(a) != mImages.GetFXUnitButtonLogoOff(b)) << a << " " << b;
        }
    }
}

TEST_F(FXImagesTest, SwitchLooksAreTheStatesPicturesAndADerivedThird)
{
    const cSwitchImages* scatter = mImages.GetDigitalDelayScatterButtonImages();
    // In state 1 the button looks the same pressed and at rest, while state 0 has a different
    // picture. The disabled look is a third one, not the state's picture reused.
    EXPECT_TRUE(SamePicture(scatter->GetPixmap(1), scatter->GetDownPixmap(1)));
    EXPECT_FALSE(SamePicture(scatter->GetPixmap(0), scatter->GetPixmap(1)));
    EXPECT_FALSE(SamePicture(scatter->GetDisabledPixmap(1), scatter->GetPixmap(1)));
    // Grey at rest, green while pressed; the sub-harmonic select swaps its pictures for state 1.
    const cSwitchImages* green = mImages.GetMBCompGreenSingleButtonImages();
    // With only one state, the press is the one thing that can change this button's look, so its
    // two pictures must differ.
    EXPECT_FALSE(SamePicture(green->GetPixmap(0), green->GetDownPixmap(0)));
    const cSwitchImages* select = mImages.GetSubHarmonicSelectSwitchImages();
    // Pressing in state 0 already shows the rest picture of state 1 and the other way round, so
    // the set has to cross its two files instead of using one for each state.
    EXPECT_TRUE(SamePicture(select->GetPixmap(0), select->GetDownPixmap(1)));
    EXPECT_TRUE(SamePicture(select->GetDownPixmap(0), select->GetPixmap(1)));
    // The echo's noise switch shows "Noise_Switch_On.png" in state 0.
    const QPixmap on(QStringLiteral(":/FXIEchoAndDelay/Echo/Noise_Switch_On.png"));
    EXPECT_TRUE(SamePicture(mImages.GetEchoNoiseSwitchImages()->GetPixmap(0), on));
}

TEST_F(FXImagesTest, TheGatedReverbSwitchLightsTheLampOfItsState)
{
    const cSwitchImages* set = mImages.GetGatedVerbLEDSwitchImages();
    ASSERT_EQ(set->GetNumberOfStates(), 3);
    // The parts are loaded straight from their files, so the painted switch is compared with its
    // sources and not with another product of the registry.
    const QImage lit(QStringLiteral(FX_GATED_VERB_LED_ON));
    const QImage dark(QStringLiteral(FX_GATED_VERB_LED_OFF));
    const QImage up(QStringLiteral(FX_GATED_VERB_SWITCH_UP));
    const QImage down(QStringLiteral(FX_GATED_VERB_SWITCH_DOWN));
    // The lamps are painted 25 pixels in from the left. This is the centre of a lamp at the top
    // edge of the switch; adding a row gives its place in the switch, and taking the 25 off again
    // gives the same point in the lamp's own picture.
    const QPoint lampCentre(25 + lit.width() / 2, lit.height() / 2);
    // The top edges of the three lamps, 17 pixels apart.
    const int rows[3] = {5, 22, 39};
    const QImage rest = set->GetPixmap(1).toImage();
    const QImage pressed = set->GetDownPixmap(1).toImage();
    for (int row = 0; row < 3; ++row)
    {
        // State 1 is the one examined, so the middle lamp is lit and the other two are dark.
        const QImage& lamp = row == 1 ? lit : dark;
        EXPECT_EQ(rest.pixel(lampCentre + QPoint(0, rows[row])), lamp.pixel(lampCentre - QPoint(25, 0))) << row;
    }
    // Away from the lamps, the lever: up at rest, down while pressed.
    EXPECT_EQ(rest.pixel(10, 10), up.pixel(10, 10));
    EXPECT_EQ(pressed.pixel(10, 50), down.pixel(10, 50));
    // Without this the two checks before it would also pass if the lever looked the same up and
    // down.
    EXPECT_NE(rest.pixel(10, 10), pressed.pixel(10, 10));
}

// A level belongs to the frame of the highest table entry at or below it (1/256 dB).
TEST_F(FXImagesTest, TheNeedleFramesAndTheLampLevels)
{
    const sVUMeterImages* vu = mImages.GetEchoVUMeterImages();
    // Frames are counted from 0 but the files from 1, so frame 62 is VUMeter_63.png. The last
    // frame is loaded to show that the numbering does not run past the files.
    ASSERT_EQ(vu->GetNumberOfFrames(), 63);
    EXPECT_EQ(vu->GetFiles().first(), QStringLiteral(":/FXIEchoAndDelay/Echo/VUMeter/VUMeter_1.png"));
    EXPECT_EQ(vu->GetFiles().last(), QStringLiteral(":/FXIEchoAndDelay/Echo/VUMeter/VUMeter_63.png"));
    EXPECT_FALSE(vu->GetFrame(62).isNull());
    const struct
    {
        // The pairs sit on either side of a boundary: -3840, which is -15 dB, begins frame 7 while
        // -3841 still belongs to frame 6, and 84 begins frame 48 while 83 stays in 47. The
        // extremes of the type must stay within frames 0 and 62.
        SWORD mLevel;
        UWORD mFrame;
    } cases[] = {{-32768, 0}, {-32767, 0}, {-3841, 6}, {-3840, 7}, {0, 47}, {83, 47}, {84, 48}, {1664, 62}, {32767, 62}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(vu->FrameOfLevel(c.mLevel), c.mFrame) << c.mLevel;
    }
    const sVUMeterLevelTable& table = cFXImages::GetVUMeterLevelTable();
    // The highest index is one less than the number of frames, so each level entry has its frame.
    EXPECT_EQ(table.mHighestIndex, 62);
    for (UWORD i = 1; i <= table.mHighestIndex; ++i)
    {
        // The levels must rise strictly: the lookup takes the highest entry at or below a level,
        // and two equal entries would leave one frame that is never shown.
        EXPECT_LT(table.mLevels[i - 1], table.mLevels[i]) << i;
    }
    const sMultiLEDImages* transient = mImages.GetTransientMultiLEDImages();
    ASSERT_EQ(transient->mThresholds.size(), 4u);
    // Thresholds are in 1/256 dB like the levels, so -30 dB is stored as -7680 and -10 dB as
    // -2560.
    EXPECT_EQ(transient->mThresholds[1], -30 * 256);
    EXPECT_EQ(transient->mThresholds[3], -10 * 256);
    // Four thresholds need four pictures, and the last of them is the one that a short set would
    // lack.
    EXPECT_FALSE(transient->mImages[3].isNull());
}
