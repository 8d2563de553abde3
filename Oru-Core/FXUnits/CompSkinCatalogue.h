#pragma once

// The compressor skins' pictures: every resource path with its pixel size, and the levels of the needle meter's
// frames. The build draws the pictures from this list (cmake/console-pictures), the skin image registry loads
// them by the same paths; both include this header so the two never drift apart.

#include <cstdint>

namespace CompSkinCatalogue
{
#define COMP_SKIN_16T ":/CompSkins/16T/"
#define COMP_SKIN_16VU ":/CompSkins/16VU/"

// How the build draws a picture.
enum ePictureLook
{
    LOOK_16T_BACKGROUND,
    LOOK_16VU_BACKGROUND,
    LOOK_KNOB,          // the knob, in the colour
    LOOK_KNOB_SELECTED, // the knob with the ring of a knob on the encoder
    LOOK_POINTER,
    LOOK_LED_OFF,
    LOOK_LED_ON,
    LOOK_BUTTON_UP,
    LOOK_BUTTON_DOWN,
    LOOK_BADGE,
};

struct sSkinPicture
{
    const char* mResource;
    int mWidth;
    int mHeight;
    ePictureLook mLook;
    uint32_t mColour;     // 0xRRGGBB of knobs, LEDs and lit buttons
    const char* mLegend;  // the words a button or badge carries
};

constexpr uint32_t kRed = 0xD63028;
constexpr uint32_t kGreen = 0x34B848;
constexpr uint32_t kBlue = 0x2C78D6;
constexpr uint32_t kYellow = 0xF0C020;
constexpr uint32_t kAmber = 0xE89020;
constexpr uint32_t kSilver = 0xB8BCC4;

// clang-format off
constexpr sSkinPicture kPictures[] = {
    {COMP_SKIN_16T "Background.png", 780, 335, LOOK_16T_BACKGROUND, 0, "16T"},
    {COMP_SKIN_16T "Small_out.png", 48, 45, LOOK_BUTTON_UP, kRed, "OUT"},
    {COMP_SKIN_16T "Small_in.png", 48, 45, LOOK_BUTTON_DOWN, kRed, "IN"},
    {COMP_SKIN_16T "Knee_off.png", 89, 64, LOOK_BUTTON_UP, kAmber, "SOFT KNEE"},
    {COMP_SKIN_16T "Knee_on.png", 89, 64, LOOK_BUTTON_DOWN, kAmber, "SOFT KNEE"},
    {COMP_SKIN_16T "Red_Knob.png", 60, 60, LOOK_KNOB, kRed, nullptr},
    {COMP_SKIN_16T "Red_Knob_sel.png", 60, 60, LOOK_KNOB_SELECTED, kRed, nullptr},
    {COMP_SKIN_16T "Red_Knob_pointer.png", 60, 60, LOOK_POINTER, 0, nullptr},
    {COMP_SKIN_16T "Blue_Knob.png", 60, 60, LOOK_KNOB, kBlue, nullptr},
    {COMP_SKIN_16T "Blue_Knob_sel.png", 60, 60, LOOK_KNOB_SELECTED, kBlue, nullptr},
    {COMP_SKIN_16T "Blue_Knob_pointer.png", 60, 60, LOOK_POINTER, 0, nullptr},
    {COMP_SKIN_16T "Green_Knob.png", 60, 60, LOOK_KNOB, kGreen, nullptr},
    {COMP_SKIN_16T "Green_Knob_sel.png", 60, 60, LOOK_KNOB_SELECTED, kGreen, nullptr},
    {COMP_SKIN_16T "Green_Knob_pointer.png", 60, 60, LOOK_POINTER, 0, nullptr},
    {COMP_SKIN_16T "Green_led_off.png", 18, 18, LOOK_LED_OFF, kGreen, nullptr},
    {COMP_SKIN_16T "Green_led_on.png", 18, 18, LOOK_LED_ON, kGreen, nullptr},
    {COMP_SKIN_16T "Yellow_led_off.png", 18, 18, LOOK_LED_OFF, kYellow, nullptr},
    {COMP_SKIN_16T "Yellow_led_on.png", 18, 18, LOOK_LED_ON, kYellow, nullptr},
    {COMP_SKIN_16T "Red_led_off.png", 18, 18, LOOK_LED_OFF, kRed, nullptr},
    {COMP_SKIN_16T "Red_led_on.png", 18, 18, LOOK_LED_ON, kRed, nullptr},
    {COMP_SKIN_16VU "Background.png", 780, 335, LOOK_16VU_BACKGROUND, 0, "16 VU"},
    {COMP_SKIN_16VU "LED_Off.png", 30, 30, LOOK_LED_OFF, kRed, nullptr},
    {COMP_SKIN_16VU "LED_On.png", 30, 30, LOOK_LED_ON, kRed, nullptr},
    {COMP_SKIN_16VU "Small_Rotary_Off.png", 80, 80, LOOK_KNOB, kSilver, nullptr},
    {COMP_SKIN_16VU "Small_Rotary_On.png", 80, 80, LOOK_KNOB_SELECTED, kSilver, nullptr},
    {COMP_SKIN_16VU "Small_Rotary_Marker.png", 80, 80, LOOK_POINTER, 0, nullptr},
    {COMP_SKIN_16VU "Large_Rotary_Off.png", 106, 106, LOOK_KNOB, kSilver, nullptr},
    {COMP_SKIN_16VU "Large_Rotary_On.png", 106, 106, LOOK_KNOB_SELECTED, kSilver, nullptr},
    {COMP_SKIN_16VU "Large_Rotary_Marker.png", 106, 106, LOOK_POINTER, 0, nullptr},
    {COMP_SKIN_16VU "Button_up_left.png", 67, 42, LOOK_BUTTON_UP, kAmber, "INPUT"},
    {COMP_SKIN_16VU "Button_down_left.png", 67, 42, LOOK_BUTTON_DOWN, kAmber, "INPUT"},
    {COMP_SKIN_16VU "Button_up_mid.png", 67, 42, LOOK_BUTTON_UP, kAmber, "OUTPUT"},
    {COMP_SKIN_16VU "Button_down_mid.png", 67, 42, LOOK_BUTTON_DOWN, kAmber, "OUTPUT"},
    {COMP_SKIN_16VU "Button_up_right.png", 67, 42, LOOK_BUTTON_UP, kAmber, "GAIN RED."},
    {COMP_SKIN_16VU "Button_down_right.png", 67, 42, LOOK_BUTTON_DOWN, kAmber, "GAIN RED."},
    {":/CompSkins/Manual_Peak.png", 157, 111, LOOK_BADGE, kAmber, "MANUAL\nPEAK"},
    {":/CompSkins/Manual_RMS.png", 157, 111, LOOK_BADGE, kAmber, "MANUAL\nRMS"},
    {":/CompSkins/Slow_Opto.png", 132, 33, LOOK_BADGE, kGreen, "AUTO SLOW OPTO"},
    {":/CompSkins/Punch.png", 130, 33, LOOK_BADGE, kRed, "AUTO PUNCH"},
};
// clang-format on

// The needle meter: frame i (from 0) is kMeterFrames followed by "_<i + 1>.png".
#define COMP_SKIN_16VU_METER_FRAMES COMP_SKIN_16VU "VUMeter/VUMeter"
constexpr int kMeterFrames = 69;
constexpr int kMeterWidth = 191;
constexpr int kMeterHeight = 71;
// The level each frame stands for, in 1/256 dB: off, -75, -60, -50, then finer steps up to +20 dB.
constexpr int16_t kMeterLevels[kMeterFrames] = {
    -32767, -19200, -15360, -12800, -10240, -9984, -9728, -9472, -9216, -8960, -8755, -8537, -8320, -8102,
    -7884,  -7680,  -7424,  -7168,  -6912,  -6656, -6400, -6144, -5888, -5632, -5376, -5120, -4915, -4697,
    -4480,  -4262,  -4044,  -3840,  -3584,  -3328, -3072, -2816, -2560, -2304, -2048, -1792, -1536, -1280,
    -1075,  -857,   -640,   -422,   -192,   25,     256,   512,   768,   1024,  1280,  1536,  1792,  2048,
    2304,   2560,   2764,   2982,   3200,   3417,   3635,  3840,  4096,  4352,  4608,  4864,  5120,
};
} // namespace CompSkinCatalogue
