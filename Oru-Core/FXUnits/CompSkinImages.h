#pragma once

#include "Oru-Core/FXUnits/FXImages.h"

#include <QImage>

#include <memory>

class cSwitchImages;
struct sRotaryImages;
struct sVUMeterImages;
struct sVUMeterLevelTable;

// The pictures of the compressor page's looks: the 16T and 16 VU model panels (backgrounds, knobs, switches, lamps
// and the needle meter's 69 frames) and the badges of the four other compressor types. Each set is built from its
// resource files the first time it is asked for and kept; the registry owns every set. The user-interface holder
// makes the one registry. GUI thread, no lock.
class cCompSkinImages
{
public:
    cCompSkinImages();
    ~cCompSkinImages();

    cCompSkinImages(const cCompSkinImages&) = delete;
    cCompSkinImages& operator=(const cCompSkinImages&) = delete;

    QImage GetComp16TBackground();
    cSwitchImages* GetComp16TSmallSwitchImages();
    cSwitchImages* GetComp16TKneeSwitchImages();
    const sRotaryImages* GetComp16TKnobImagesRed();
    const sRotaryImages* GetComp16TKnobImagesBlue();
    const sRotaryImages* GetComp16TKnobImagesGreen();
    const sLEDImages* GetComp16TLEDImagesGreen();
    const sLEDImages* GetComp16TLEDImagesYellow();
    const sLEDImages* GetComp16TLEDImagesRed();
    QImage GetComp16VUBackground();
    const sLEDImages* GetComp16VULEDImages();
    cSwitchImages* GetComp16VUButtonLeftImages();
    cSwitchImages* GetComp16VUButtonMidImages();
    cSwitchImages* GetComp16VUButtonRightImages();
    const sRotaryImages* GetComp16VUSmallRotaryImages();
    const sRotaryImages* GetComp16VULargeRotaryImages();
    const sVUMeterImages* GetComp16VUMeterImages();
    QImage GetManualPeakImage();
    QImage GetManualRMSImage();
    QImage GetSlowOptoImage();
    QImage GetPunchImage();

    // The scale of the needle meter's frames (program-wide, never changes).
    static const sVUMeterLevelTable& GetMeterScale();

private:
    enum eSwitch
    {
        SWITCH_16T_SMALL,
        SWITCH_16T_KNEE,
        SWITCH_16VU_LEFT,
        SWITCH_16VU_MID,
        SWITCH_16VU_RIGHT,
        SWITCHES
    };
    enum eRotary
    {
        ROTARY_16T_RED,
        ROTARY_16T_BLUE,
        ROTARY_16T_GREEN,
        ROTARY_16VU_SMALL,
        ROTARY_16VU_LARGE,
        ROTARIES
    };
    enum eLED
    {
        LED_16T_GREEN,
        LED_16T_YELLOW,
        LED_16T_RED,
        LED_16VU,
        LEDS
    };
    enum ePicture
    {
        PICTURE_16T_BACKGROUND,
        PICTURE_16VU_BACKGROUND,
        PICTURE_MANUAL_PEAK,
        PICTURE_MANUAL_RMS,
        PICTURE_SLOW_OPTO,
        PICTURE_PUNCH,
        PICTURES
    };

    cSwitchImages* Switch(eSwitch which, const char* up, const char* down, int width, int height);
    const sRotaryImages* Rotary(eRotary which, const char* knob, const char* selected, const char* pointer);
    const sLEDImages* LED(eLED which, const char* off, const char* on);

    cFXPictureSlot mPictures[PICTURES];
    std::unique_ptr<cSwitchImages> mSwitches[SWITCHES];
    std::unique_ptr<sRotaryImages> mRotaries[ROTARIES];
    std::unique_ptr<sLEDImages> mLEDs[LEDS];
    std::unique_ptr<sVUMeterImages> mMeter;
};
