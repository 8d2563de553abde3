/*
 * Turns the resource paths of the picture catalogue into the image sets that switches, knobs,
 * lamps and the needle meter draw from. The constructor registers the picture bundle, and the
 * getters then pass a slot number and fixed paths to one shared builder for each kind of set. A
 * builder fills its slot only when it is empty, so later calls return the same object. The slot
 * number alone identifies a set, so two getters must not share one.
 */
#include "Oru-Core/FXUnits/CompSkinImages.h"

#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/VUMeterImages.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/CompSkinCatalogue.h"

#include <QStringList>

// The pictures are drawn by the build into the console's picture bundle (see FXImages.cpp).
static void InitialiseCompSkinPictures()
{
    // The macro declares a function with external linkage, so it has to expand outside any
    // namespace; that is why this wrapper stands apart from the helpers below.
    Q_INIT_RESOURCE(ConsolePictures);
}

namespace
{
// The second value is 69 - 1 = 68, the index of the last level (5120 / 256 = +20 dB), not the
// number of levels.
const sVUMeterLevelTable kMeterScale = {CompSkinCatalogue::kMeterLevels, CompSkinCatalogue::kMeterFrames - 1};

QImage Load(const char* path)
{
    // A path that is not in the bundle gives a null QImage and no error here.
    return QImage(QString::fromLatin1(path));
}
} // namespace

cCompSkinImages::cCompSkinImages()
{
    // Has to run before the first getter, since the ":/" paths resolve only once the bundle is
    // registered.
    InitialiseCompSkinPictures();
}

// Defined here because the unique_ptr members need the complete set types, which the header only
// forward-declares.
cCompSkinImages::~cCompSkinImages() = default;

const sVUMeterLevelTable& cCompSkinImages::GetMeterScale()
{
    return kMeterScale;
}

cSwitchImages* cCompSkinImages::Switch(eSwitch which, const char* up, const char* down, int width, int height)
{
    // Once the slot is filled, the paths and the size passed in are ignored.
    if (!mSwitches[which])
    {
        auto set = std::make_unique<cSwitchImageFiles>(2);
        set->SetSize(width, height);
        set->LoadPixmap(0, cSwitchImages::UP, up);
        // Both positions of a state get the same picture: state 0 shows the first path and state 1
        // the second, so only a change of state alters the look.
        set->LoadPixmap(0, cSwitchImages::DOWN, up);
        set->LoadPixmap(1, cSwitchImages::UP, down);
        set->LoadPixmap(1, cSwitchImages::DOWN, down);
        set->GenerateDisabledImages();
        // Stored only when complete, so an exception while loading leaves the slot empty and the
        // next call tries again.
        mSwitches[which] = std::move(set);
    }
    return mSwitches[which].get();
}

const sRotaryImages* cCompSkinImages::Rotary(eRotary which, const char* knob, const char* selected,
                                             const char* pointer)
{
    if (!mRotaries[which])
    {
        const QImage plain = Load(knob);
        // The values follow the member order of sRotaryImages, and every knob gets the same
        // numbers. The plain picture fills two places, sharing its pixels because QImage is
        // copy-on-write.
        mRotaries[which] = std::make_unique<sRotaryImages>(
            sRotaryImages{plain, Load(selected), plain, Load(pointer), 135, 225, 0, 0, 2});
    }
    return mRotaries[which].get();
}

const sLEDImages* cCompSkinImages::LED(eLED which, const char* off, const char* on)
{
    if (!mLEDs[which])
    {
        // Index 0 is the unlit picture and index 1 the lit one.
        mLEDs[which] = std::make_unique<sLEDImages>(sLEDImages{{Load(off), Load(on)}});
    }
    return mLEDs[which].get();
}

QImage cCompSkinImages::GetComp16TBackground()
{
    return mPictures[PICTURE_16T_BACKGROUND].Get(COMP_SKIN_16T "Background.png");
}

cSwitchImages* cCompSkinImages::GetComp16TSmallSwitchImages()
{
    // The size repeats by hand what the catalogue gives for both pictures, so a change there has
    // to be made here too.
    return Switch(SWITCH_16T_SMALL, COMP_SKIN_16T "Small_out.png", COMP_SKIN_16T "Small_in.png", 48, 45);
}

cSwitchImages* cCompSkinImages::GetComp16TKneeSwitchImages()
{
    return Switch(SWITCH_16T_KNEE, COMP_SKIN_16T "Knee_off.png", COMP_SKIN_16T "Knee_on.png", 89, 64);
}

const sRotaryImages* cCompSkinImages::GetComp16TKnobImagesRed()
{
    return Rotary(ROTARY_16T_RED, COMP_SKIN_16T "Red_Knob.png", COMP_SKIN_16T "Red_Knob_sel.png",
                  COMP_SKIN_16T "Red_Knob_pointer.png");
}

const sRotaryImages* cCompSkinImages::GetComp16TKnobImagesBlue()
{
    return Rotary(ROTARY_16T_BLUE, COMP_SKIN_16T "Blue_Knob.png", COMP_SKIN_16T "Blue_Knob_sel.png",
                  COMP_SKIN_16T "Blue_Knob_pointer.png");
}

const sRotaryImages* cCompSkinImages::GetComp16TKnobImagesGreen()
{
    return Rotary(ROTARY_16T_GREEN, COMP_SKIN_16T "Green_Knob.png", COMP_SKIN_16T "Green_Knob_sel.png",
                  COMP_SKIN_16T "Green_Knob_pointer.png");
}

const sLEDImages* cCompSkinImages::GetComp16TLEDImagesGreen()
{
    return LED(LED_16T_GREEN, COMP_SKIN_16T "Green_led_off.png", COMP_SKIN_16T "Green_led_on.png");
}

const sLEDImages* cCompSkinImages::GetComp16TLEDImagesYellow()
{
    return LED(LED_16T_YELLOW, COMP_SKIN_16T "Yellow_led_off.png", COMP_SKIN_16T "Yellow_led_on.png");
}

const sLEDImages* cCompSkinImages::GetComp16TLEDImagesRed()
{
    return LED(LED_16T_RED, COMP_SKIN_16T "Red_led_off.png", COMP_SKIN_16T "Red_led_on.png");
}

QImage cCompSkinImages::GetComp16VUBackground()
{
    return mPictures[PICTURE_16VU_BACKGROUND].Get(COMP_SKIN_16VU "Background.png");
}

const sLEDImages* cCompSkinImages::GetComp16VULEDImages()
{
    return LED(LED_16VU, COMP_SKIN_16VU "LED_Off.png", COMP_SKIN_16VU "LED_On.png");
}

cSwitchImages* cCompSkinImages::GetComp16VUButtonLeftImages()
{
    return Switch(SWITCH_16VU_LEFT, COMP_SKIN_16VU "Button_up_left.png", COMP_SKIN_16VU "Button_down_left.png", 67,
                  42);
}

cSwitchImages* cCompSkinImages::GetComp16VUButtonMidImages()
{
    return Switch(SWITCH_16VU_MID, COMP_SKIN_16VU "Button_up_mid.png", COMP_SKIN_16VU "Button_down_mid.png", 67, 42);
}

cSwitchImages* cCompSkinImages::GetComp16VUButtonRightImages()
{
    return Switch(SWITCH_16VU_RIGHT, COMP_SKIN_16VU "Button_up_right.png", COMP_SKIN_16VU "Button_down_right.png",
                  67, 42);
}

const sRotaryImages* cCompSkinImages::GetComp16VUSmallRotaryImages()
{
    return Rotary(ROTARY_16VU_SMALL, COMP_SKIN_16VU "Small_Rotary_Off.png", COMP_SKIN_16VU "Small_Rotary_On.png",
                  COMP_SKIN_16VU "Small_Rotary_Marker.png");
}

const sRotaryImages* cCompSkinImages::GetComp16VULargeRotaryImages()
{
    return Rotary(ROTARY_16VU_LARGE, COMP_SKIN_16VU "Large_Rotary_Off.png", COMP_SKIN_16VU "Large_Rotary_On.png",
                  COMP_SKIN_16VU "Large_Rotary_Marker.png");
}

const sVUMeterImages* cCompSkinImages::GetComp16VUMeterImages()
{
    if (!mMeter)
    {
        QStringList files;
        for (int i = 0; i < CompSkinCatalogue::kMeterFrames; ++i)
        {
            // File numbers start at 1: i = 0 gives "VUMeter_1.png" and i = 68 gives
            // "VUMeter_69.png". The list must keep this order, as entry i belongs to level i of
            // the scale.
            files << QStringLiteral(COMP_SKIN_16VU_METER_FRAMES "_%1.png").arg(i + 1);
        }
        // The meter set receives the address of the scale, which is valid for the whole program
        // because kMeterScale has static storage.
        mMeter = std::make_unique<sVUMeterImages>(CompSkinCatalogue::kMeterFrames, &kMeterScale, files);
    }
    return mMeter.get();
}

QImage cCompSkinImages::GetManualPeakImage()
{
    return mPictures[PICTURE_MANUAL_PEAK].Get(":/CompSkins/Manual_Peak.png");
}

QImage cCompSkinImages::GetManualRMSImage()
{
    return mPictures[PICTURE_MANUAL_RMS].Get(":/CompSkins/Manual_RMS.png");
}

QImage cCompSkinImages::GetSlowOptoImage()
{
    return mPictures[PICTURE_SLOW_OPTO].Get(":/CompSkins/Slow_Opto.png");
}

QImage cCompSkinImages::GetPunchImage()
{
    return mPictures[PICTURE_PUNCH].Get(":/CompSkins/Punch.png");
}
