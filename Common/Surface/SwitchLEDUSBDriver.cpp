/*
 * Runs the switch and LED board over USB from two copies in memory: an LED image that is sent
 * whole and a switch map that is read back. The constructor builds the named switch, LED, meter
 * and radio-group objects from the tables below, guided by strip count and console id, and then
 * registers with the USB manager. The objects call ReadSwitch, WriteLED and SetMeterLEDs, which
 * touch just the copies; USBSetup and USBReturn exchange the copies with the board. ReadSwitch and
 * WriteLED take a clear bit as pressed or lit.
 */
#include "Common/Surface/SwitchLEDUSBDriver.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/RadioSwitchManager.h"
#include "Common/Surface/SurfaceMeterDisplayDrivers.h"
#include "Common/Surface/SwitchLEDObjects.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>
#include <cstring>

using eSection = cSwitchLEDUSBDriver::eSection;

// Indexed by strip, counted from 0, with the two strips of a pair in neighbouring rows and the
// even one first. CreateStripObjects takes the key bytes of both strips from the even row, so rows
// must not be moved singly.
const cSwitchLEDUSBDriver::sChannelData cSwitchLEDUSBDriver::kChannelData[kStripRows] = {
    {1, 13, 16, 0, 16, 0x10, 16, 0x20, 83, 0},   {1, 13, 15, 0, 16, 0x40, 16, 0x80, 83, 1},
    {2, 12, 15, 1, 14, 0x01, 14, 0x02, 82, 0},   {2, 12, 14, 1, 14, 0x04, 14, 0x08, 82, 1},
    {3, 8, 11, 0, 11, 0x10, 11, 0x20, 81, 0},    {3, 8, 10, 0, 11, 0x40, 11, 0x80, 81, 1},
    {4, 7, 10, 1, 9, 0x01, 9, 0x02, 80, 0},      {4, 7, 9, 1, 9, 0x04, 9, 0x08, 80, 1},
    {5, 3, 6, 0, 6, 0x10, 6, 0x20, 79, 0},       {5, 3, 5, 0, 6, 0x40, 6, 0x80, 79, 1},
    {6, 2, 5, 1, 4, 0x01, 4, 0x02, 78, 0},       {6, 2, 4, 1, 4, 0x04, 4, 0x08, 78, 1},
    {11, 27, 30, 0, 30, 0x10, 30, 0x20, 87, 0},  {11, 27, 29, 0, 30, 0x40, 30, 0x80, 87, 1},
    {12, 26, 29, 1, 28, 0x01, 28, 0x02, 86, 0},  {12, 26, 28, 1, 28, 0x04, 28, 0x08, 86, 1},
    {13, 22, 25, 0, 25, 0x10, 25, 0x20, 85, 0},  {13, 22, 24, 0, 25, 0x40, 25, 0x80, 85, 1},
    {14, 21, 24, 1, 23, 0x01, 23, 0x02, 84, 0},  {14, 21, 23, 1, 23, 0x04, 23, 0x08, 84, 1},
    {26, 96, 99, 0, 99, 0x10, 99, 0x20, 103, 0}, {26, 96, 98, 0, 99, 0x40, 99, 0x80, 103, 1},
    {27, 95, 98, 1, 97, 0x01, 97, 0x02, 102, 0}, {27, 95, 97, 1, 97, 0x04, 97, 0x08, 102, 1},
    {28, 91, 94, 0, 94, 0x10, 94, 0x20, 101, 0}, {28, 91, 93, 0, 94, 0x40, 94, 0x80, 101, 1},
    {29, 90, 93, 1, 92, 0x01, 92, 0x02, 100, 0}, {29, 90, 92, 1, 92, 0x04, 92, 0x08, 100, 1},
};

namespace
{
constexpr UBYTE kLEDDevice = 0x01;
constexpr UBYTE kLEDOperation = 0x10;
// Stands for no byte. It must stay equal to cSwitchDriver::kNoLED, because a row's LED byte goes
// to cSwitchDriver unchanged and is compared there with that constant.
constexpr UBYTE kNone = 255;
// The switch byte of the Safes, Freeze In Layers and GEQ Fader Flip keys, which depends on the model.
constexpr UBYTE kModelSwitchByte = 254;

// Decides what CreateSingles makes of a row. The four switch kinds share its default branch and
// become a cSwitchDriver; a new kind without its own case would land there too and come out as a
// toggle.
enum class eKind : UBYTE
{
    LED,
    MOMENTARY,
    TOGGLE,
    TOGGLE_INVERTED,
    SET_ONLY,
    RADIO_GROUP,     // the name is the group's, the format its switches'
    ENCODER_GROUP,   // the same with the permission check
    LINK_TO_LEFT,    // a middle encoder-function key follows the left one of its number both ways
};

// The console a row applies to. One name may stand in two rows, one COMPACT and one WIDE, as the
// Alt View key does with switch bytes 9 and 32; CreateSingles then makes the one that fits the
// console id.
enum class eModel : UBYTE
{
    ANY,
    COMPACT,
    WIDE,
};

// One table row. Fields that its kind does not use hold fillers: a lamp has no switch byte, a
// group has neither byte, and mFormat is null except for groups and the link row. In the link row
// mName is itself a format, for the middle keys.
struct sSingle
{
    const char* mName;
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    UBYTE mLEDByte;
    UBYTE mLEDMask;
    eKind mKind;
    eSection mSection;
    eModel mModel;
    const char* mFormat;
};

// Short names for the table below.
using K = eKind;
using S = eSection;
using M = eModel;

// Rows are worked off from top to bottom, so their order is the order of creation. Each radio
// group stands after the four switches its format names, and the link row after both sets of
// encoder-function keys. New rows should keep that order, so that the switches exist before
// anything refers to them by name.
const sSingle kSingles[] = {
    {"Control Surface 48V LED", kNone, 0, 73, 0x04, K::LED, S::PAD, M::ANY, nullptr},
    {"Control Surface Polarity LED", kNone, 0, 73, 0x08, K::LED, S::GAIN, M::ANY, nullptr},
    {"Control Surface DeAtten Peak LED", kNone, 0, 73, 0x01, K::LED, S::GAIN, M::ANY, nullptr},
    {"Control Surface Trim LED", kNone, 0, 73, 0x02, K::LED, S::GAIN, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[0], 22, 0x02, kNone, 0, K::MOMENTARY, S::GAIN, M::ANY, nullptr},
    {"Control Surface Pad Switch", 22, 0x01, 75, 0x01, K::TOGGLE, S::PAD, M::ANY, nullptr},
    {"Control Surface HPF In Switch", 22, 0x04, 75, 0x02, K::TOGGLE_INVERTED, S::HPF, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[1], 22, 0x08, kNone, 0, K::MOMENTARY, S::HPF, M::ANY, nullptr},
    {"Control Surface Gate In Switch", 22, 0x10, 75, 0x04, K::TOGGLE, S::GATE, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[2], 22, 0x20, kNone, 0, K::MOMENTARY, S::GATE, M::ANY, nullptr},
    {"Control Surface PEQ In Switch", 22, 0x40, 74, 0x01, K::TOGGLE_INVERTED, S::PEQ, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[3], 22, 0x80, kNone, 0, K::MOMENTARY, S::PEQ, M::ANY, nullptr},
    {"Control Surface PEQ Peak LED", kNone, 0, 66, 0x80, K::LED, S::NONE, M::ANY, nullptr},
    {"PEQ LF Shift Switch", 21, 0x10, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"PEQ LM Shift Switch", 21, 0x20, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"PEQ HM Shift Switch", 21, 0x40, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"PEQ HF Shift Switch", 21, 0x80, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Compressor In Switch", 21, 0x01, 74, 0x02, K::TOGGLE, S::COMPRESSOR, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[4], 21, 0x02, kNone, 0, K::MOMENTARY, S::COMPRESSOR, M::ANY, nullptr},
    {"Control Surface Compressor Peak LED", kNone, 0, 58, 0x80, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Comp Ratio Gain Shift Switch", 21, 0x08, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kSelectSwitchNames[5], 21, 0x04, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Left Encoder Function 01 Switch", 8, 0x20, 1, 0x01, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Left Encoder Function 02 Switch", 8, 0x10, 1, 0x02, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Left Encoder Function 03 Switch", 8, 0x08, 1, 0x04, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Left Encoder Function 04 Switch", 8, 0x04, 1, 0x08, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Encoder Function Switch Manager", kNone, 0, kNone, 0, K::ENCODER_GROUP, S::NONE, M::ANY,
     "Control Surface Left Encoder Function %02d Switch"},
    {"Control Surface Middle Encoder Function 01 Switch", 31, 0x20, 89, 0x01, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Middle Encoder Function 02 Switch", 31, 0x10, 89, 0x02, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Middle Encoder Function 03 Switch", 31, 0x08, 89, 0x04, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Middle Encoder Function 04 Switch", 31, 0x04, 89, 0x08, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Middle Encoder Function %02d Switch", kNone, 0, kNone, 0, K::LINK_TO_LEFT, S::NONE, M::WIDE,
     "Control Surface Left Encoder Function %02d Switch"},
    {"Control Surface Left Pre Post Switch", 8, 0x02, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Left Assign Switch", 8, 0x01, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Alt View Switch", 9, 0x80, kNone, 0, K::MOMENTARY, S::NONE, M::COMPACT, nullptr},
    {"Control Surface Middle Pre Post Switch", 31, 0x02, kNone, 0, K::MOMENTARY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Middle Assign Switch", 31, 0x01, kNone, 0, K::MOMENTARY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Alt View Switch", 32, 0x80, kNone, 0, K::MOMENTARY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 01 Layer 01 Switch", 9, 0x40, 1, 0x10, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 02 Switch", 9, 0x20, 1, 0x20, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 03 Switch", 9, 0x10, 1, 0x40, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 04 Switch", 9, 0x08, 1, 0x80, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Radio Switch Manager", kNone, 0, kNone, 0, K::RADIO_GROUP, S::NONE, M::ANY,
     "Control Surface Fader Bank 01 Layer %02d Switch"},
    {"Control Surface Fader Bank 01 Layer 01 Peak LED", kNone, 0, 0, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 02 Peak LED", kNone, 0, 0, 0x02, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 03 Peak LED", kNone, 0, 0, 0x04, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 01 Layer 04 Peak LED", kNone, 0, 0, 0x08, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 02 Layer 01 Switch", 32, 0x40, 89, 0x10, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 02 Switch", 32, 0x20, 89, 0x20, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 03 Switch", 32, 0x10, 89, 0x40, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 04 Switch", 32, 0x08, 89, 0x80, K::SET_ONLY, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Radio Switch Manager", kNone, 0, kNone, 0, K::RADIO_GROUP, S::NONE, M::WIDE,
     "Control Surface Fader Bank 02 Layer %02d Switch"},
    {"Control Surface Fader Bank 02 Layer 01 Peak LED", kNone, 0, 88, 0x01, K::LED, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 02 Peak LED", kNone, 0, 88, 0x02, K::LED, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 03 Peak LED", kNone, 0, 88, 0x04, K::LED, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 02 Layer 04 Peak LED", kNone, 0, 88, 0x08, K::LED, S::NONE, M::WIDE, nullptr},
    {"Control Surface Fader Bank 03 Layer 01 Switch", 18, 0x40, 19, 0x08, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 02 Switch", 18, 0x20, 19, 0x10, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 03 Switch", 18, 0x10, 19, 0x20, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 04 Switch", 18, 0x08, 19, 0x40, K::SET_ONLY, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Radio Switch Manager", kNone, 0, kNone, 0, K::RADIO_GROUP, S::NONE, M::ANY,
     "Control Surface Fader Bank 03 Layer %02d Switch"},
    {"Control Surface Fader Bank 03 Layer 01 Peak LED", kNone, 0, 18, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 02 Peak LED", kNone, 0, 18, 0x02, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 03 Peak LED", kNone, 0, 18, 0x04, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Fader Bank 03 Layer 04 Peak LED", kNone, 0, 18, 0x08, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Copy Switch", 9, 0x04, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Paste Switch", 9, 0x02, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Reset Switch", 9, 0x01, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[0], 24, 0x80, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[1], 24, 0x40, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[2], 24, 0x20, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[3], 24, 0x10, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[4], 24, 0x08, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[5], 24, 0x04, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeySwitches[6], 24, 0x02, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[0], kNone, 0, 77, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[1], kNone, 0, 77, 0x02, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[2], kNone, 0, 77, 0x04, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[3], kNone, 0, 77, 0x08, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[4], kNone, 0, 77, 0x10, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[5], kNone, 0, 77, 0x20, K::LED, S::NONE, M::ANY, nullptr},
    {sConsoleObjectNames::kScreenKeyLEDs[6], kNone, 0, 77, 0x40, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface TFT Switch", 24, 0x01, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface TFT LED", kNone, 0, 76, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Talk Switch", 16, 0x02, 20, 0x01, K::TOGGLE, S::NONE, M::ANY, nullptr},
    // The user keys come here (CreateUserKeys).
    {nullptr, kNone, 0, kNone, 0, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface Safes Switch", kModelSwitchByte, 0x04, kNone, 0, K::MOMENTARY, S::NONE, M::ANY, nullptr},
    {"Control Surface Freeze In Layers Switch", kModelSwitchByte, 0x02, kNone, 0, K::MOMENTARY, S::NONE, M::ANY,
     nullptr},
    {sConsoleObjectNames::kGEQFaderFlipSwitch, kModelSwitchByte, 0x01, kNone, 0, K::MOMENTARY, S::NONE, M::ANY,
     nullptr},
    {"Control Surface PAFL Left Peak LED", kNone, 0, 54, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface PAFL Right Peak LED", kNone, 0, 53, 0x10, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface PAFL Mono Peak LED", kNone, 0, 51, 0x01, K::LED, S::NONE, M::ANY, nullptr},
    {"Control Surface PAFL LED", kNone, 0, 50, 0x10, K::LED, S::NONE, M::ANY, nullptr},
};

// User key n (from 1): switch byte and mask, LED byte and mask.
const UBYTE kUserKeys[14][4] = {
    {16, 0x01, 20, 0x02}, {17, 0x80, 20, 0x04}, {17, 0x40, 20, 0x08}, {17, 0x20, 20, 0x10}, {17, 0x10, 20, 0x20},
    {17, 0x08, 20, 0x40}, {17, 0x04, 20, 0x80}, {17, 0x02, 19, 0x01}, {17, 0x01, 19, 0x02}, {18, 0x80, 19, 0x04},
    {18, 0x04, 17, 0x08}, {18, 0x02, 17, 0x04}, {18, 0x01, 17, 0x02}, {19, 0x01, 17, 0x01},
};

// The strip keys: name format, switch mask of the pair's first and second strip, LED mask of each.
struct sStripKey
{
    // Takes the strip number counted from 1.
    const char* mFormat;
    // Index 0 serves the even strip counted from 0, index 1 the odd one.
    UBYTE mSwitchMask[2];
    UBYTE mLEDMask[2];
};
// Together the four keys of two strips fill one switch byte and one LED byte. The first strip has
// the high half of the switch byte but the low half of the LED byte, the second strip the reverse,
// so the masks of one cannot be derived from the other by copying.
const sStripKey kStripKeys[] = {
    {"Control Surface Channel %02d Select Switch", {0x40, 0x04}, {0x02, 0x20}},
    {"Control Surface Channel %02d PAFL Switch", {0x10, 0x01}, {0x08, 0x80}},
    {"Control Surface Channel %02d Mute Switch", {0x80, 0x08}, {0x01, 0x10}},
    {"Control Surface Channel %02d Mix Switch", {0x20, 0x02}, {0x04, 0x40}},
};

// The LED rings of the processing encoders: per rotary id, the pattern and bytes of mode 0 and mode 1.
enum class eRing : UBYTE
{
    NONE,
    FIFTEEN,
    ELEVEN,
    WIDTH,
};
// Where a ring lies in the LED image. For FIFTEEN and ELEVEN mA holds the lower positions in its
// low seven bits and mB the upper ones; WIDTH uses mA alone and leaves mB at 0.
struct sRingPlace
{
    eRing mRing;
    UBYTE mA;
    UBYTE mB;
};
struct sRotaryRing
{
    UBYTE mId;
    sRingPlace mModes[2];
};
// Some mA bytes carry a foreign LED in bit 7: byte 58 the compressor peak lamp and byte 66 the PEQ
// peak lamp. That is why the ring patterns are written with mask 0x7F there.
const sRotaryRing kRotaryRings[] = {
    {20, {{eRing::FIFTEEN, 72, 71}, {eRing::FIFTEEN, 72, 71}}},
    {21, {{eRing::FIFTEEN, 32, 31}, {eRing::FIFTEEN, 32, 31}}},
    {22, {{eRing::FIFTEEN, 36, 35}, {eRing::FIFTEEN, 36, 35}}},
    {24, {{eRing::FIFTEEN, 58, 57}, {eRing::ELEVEN, 56, 55}}},
    {25, {{eRing::FIFTEEN, 49, 48}, {eRing::FIFTEEN, 49, 48}}},
    {28, {{eRing::FIFTEEN, 38, 37}, {eRing::FIFTEEN, 38, 37}}},
    {29, {{eRing::FIFTEEN, 40, 39}, {eRing::FIFTEEN, 40, 39}}},
    {30, {{eRing::FIFTEEN, 42, 41}, {eRing::FIFTEEN, 42, 41}}},
    {31, {{eRing::FIFTEEN, 44, 43}, {eRing::FIFTEEN, 44, 43}}},
    {32, {{eRing::FIFTEEN, 69, 68}, {eRing::WIDTH, 70, 0}}},
    {33, {{eRing::FIFTEEN, 66, 65}, {eRing::WIDTH, 67, 0}}},
    {34, {{eRing::FIFTEEN, 63, 62}, {eRing::WIDTH, 64, 0}}},
    {35, {{eRing::FIFTEEN, 60, 59}, {eRing::WIDTH, 61, 0}}},
};
// Rotaries whose mode chooses between two different rings; the others draw the same ring in any mode.
bool HasTwoModes(UBYTE id)
{
    // These are the ids whose two places differ in kRotaryRings, so this test and the table must
    // change together. SetProcessingRotaryLEDs refuses a mode above 1 for them, while the others
    // fall back to mode 0.
    return id == 24 || (id >= 32 && id <= 35);
}

const UBYTE kChannelMeterNibble[5] = {0x0, 0x8, 0xC, 0xE, 0xF};
// Lower four LEDs of a main meter, where a clear bit is lit: entry 1 (0x7) lights bit 3, entry 4
// (0x0) all four.
const UBYTE kMainNibble[5] = {0xF, 0x7, 0x3, 0x1, 0x0};
// Upper seven LEDs of a main meter, indexed by the whole level. Levels 0 to 4 keep them dark,
// because the nibble shows those; level 5 (0x7E) lights bit 7 and level 11 all seven. Bit 0 is 0
// throughout but lies outside the mask used to write it.
const UBYTE kMainSecond[12] = {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x7E, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00};
const UBYTE kMonoFirst[9] = {0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00};
// Serves both bytes of a threshold meter. In the first, where bit 7 is masked out, 0x7F means all
// dark; in the second the same 0x7F means one LED lit, at bit 7.
const UBYTE kThresholdBar[8] = {0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00};
// Fills from bit 0 upwards, unlike the main meters: entry 3 (0xF8) lights bits 0, 1 and 2.
const UBYTE kCompressorGR[5] = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0};
const UBYTE kWidth[5] = {0x00, 0x83, 0xC7, 0xEF, 0xEF};

// Caps a level or position so that it can index a table or set a shift: with maximum 4, a value of
// 9 becomes 4.
UBYTE Limit(UBYTE value, UBYTE maximum)
{
    return value > maximum ? maximum : value;
}
} // namespace

// Discovery may be null: the console id and strip count are then 0, and neither strip objects nor
// user keys are made.
cSwitchLEDUSBDriver::cSwitchLEDUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager)
    : cUSBDriverBase(manager)
    , mDiscovery(discovery)
    , mConsoleId(discovery ? discovery->GetConsoleID() : 0)
{
    for (auto& byte : mLEDImage)
    {
        // Ones mean dark to WriteLED. The image has to be filled before any object is made, since
        // cSurfaceLEDDriver writes its bit from its own constructor and a later fill would
        // overwrite what the objects had drawn.
        byte.store(0xFF, std::memory_order_relaxed);
    }
    for (auto& byte : mSwitchMap)
    {
        // Ones read as released, so no key seems pressed before the first full reply arrives.
        byte.store(0xFF, std::memory_order_relaxed);
    }
    const int strips = discovery ? discovery->GetTotalNumberOfStrips() : 0;
    // Capped at the rows of kChannelData. The loops and range checks that index the table by strip
    // compare with mStripCount alone and rely on this limit.
    mStripCount = static_cast<UBYTE>(strips > kStripRows ? kStripRows : strips);
    CreateStripObjects();
    CreateMeters();
    CreateSingles();
    // Done after the copies and objects are complete, because the manager may call USBSetup and
    // USBReturn once the driver is known to it. The pending flag makes the first USBSetup send the
    // initial image instead of returning false.
    AddDriver(kPriority, kPeriod);
    SetPending(true);
    USBStart();
}

cSwitchLEDUSBDriver::~cSwitchLEDUSBDriver()
{
    // The driver leaves the manager first, before anything is torn down. The radio groups go next,
    // ahead of the switches they name, and the switches go last. The objects hold a plain pointer
    // to this driver, so they must not outlive it.
    RemoveDriver();
    mRadioGroups.clear();
    mMeters.clear();
    mLEDs.clear();
    mSwitches.clear();
}

void cSwitchLEDUSBDriver::CreateStripObjects()
{
    char name[64];
    for (UBYTE strip = 0; strip < mStripCount; ++strip)
    {
        // Clearing bit 0 gives the pair's first strip. Strip 5 takes its key bytes from row 4 and,
        // with side 1, the second mask of each key; its objects are named with 06.
        const sChannelData& pairRow = kChannelData[strip & ~1];
        const int side = strip & 1;
        for (const sStripKey& key : kStripKeys)
        {
            std::snprintf(name, sizeof name, key.mFormat, strip + 1);
            mSwitches.push_back({std::make_unique<cSwitchDriver>(name, this, pairRow.mSwitchByte,
                                                                 key.mSwitchMask[side], pairRow.mSwitchLEDByte,
                                                                 key.mLEDMask[side], eSwitchMode::TOGGLE, false),
                                 eSection::NONE});
        }
        std::snprintf(name, sizeof name, "Control Surface Channel %02d DCA Mute LED", strip + 1);
        // The DCA mute lamp has its own byte and mask for each strip, so here the strip's own row
        // is used and not that of the pair.
        const sChannelData& row = kChannelData[strip];
        mLEDs.push_back({std::make_unique<cSurfaceLEDDriver>(name, this, row.mDCAMuteByte, row.mDCAMuteMask),
                         eSection::NONE});
    }
}

// Numbers the meters: strips take ids 0 to n - 1, and seven fixed meters follow from n to n + 6.
// With 16 strips the left main meter is 16 and the compressor GR meter 22. SetMeterLEDs decodes
// the same sequence, so both must be changed together.
void cSwitchLEDUSBDriver::CreateMeters()
{
    char name[64];
    const UBYTE n = mStripCount;
    for (UBYTE strip = 0; strip < n; ++strip)
    {
        std::snprintf(name, sizeof name, "Control Surface Channel Meter %02d", strip + 1);
        mMeters.push_back(std::make_unique<cSurfaceMeterDisplayDriver>(name, this, strip, true));
    }
    mMeters.push_back(std::make_unique<cSurfaceMeterDisplayDriver>("Control Surface Main Meter Left", this, n, false));
    mMeters.push_back(
        std::make_unique<cSurfaceMeterDisplayDriver>("Control Surface Main Meter Right", this, n + 1, false));
    mMeters.push_back(
        std::make_unique<cSurfaceMeterDisplayDriver>("Control Surface Main Meter Mono", this, n + 2, false));
    mMeters.push_back(
        std::make_unique<cGateThresholdMeterDisplayDriver>("Control Surface Gate Threshold Meter", this, n + 3));
    // Kept as a plain pointer so that SetGateControlsEnabled can reach the meter. The unique_ptr
    // owns the object on the heap, so growth of mMeters moves the owner but not the meter, and the
    // pointer stays valid until mMeters is cleared.
    mGateMeters[0] = mMeters.back().get();
    mMeters.push_back(
        std::make_unique<cCompThresholdMeterDisplayDriver>("Control Surface Comp Threshold Meter", this, n + 4));
    mCompressorMeters[0] = mMeters.back().get();
    mMeters.push_back(std::make_unique<cGRMeterDisplayDriver>("Control Surface Gate GR Meter", this, n + 5, 0));
    mGateMeters[1] = mMeters.back().get();
    mMeters.push_back(std::make_unique<cGRMeterDisplayDriver>("Control Surface Compressor GR Meter", this, n + 6, 1));
    mCompressorMeters[1] = mMeters.back().get();
}

void cSwitchLEDUSBDriver::CreateSingles()
{
    // Resolves the placeholder byte 254 once for all rows: 18 on the compact console, 32 on the
    // wide one, and none for any other id.
    const UBYTE modelSwitchByte = mConsoleId == cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact ? 18
                                  : mConsoleId == cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide  ? 32
                                                                                                     : kNone;
    for (const sSingle& row : kSingles)
    {
        // A row for one model is passed over on any other console; ANY rows pass both tests.
        if ((row.mModel == eModel::COMPACT && mConsoleId != cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact) ||
            (row.mModel == eModel::WIDE && mConsoleId != cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide))
        {
            continue;
        }
        // The nameless row marks the place of the user keys. It must be caught before the switch
        // below, where the name is used for construction and for the strcmp.
        if (!row.mName)
        {
            CreateUserKeys();
            continue;
        }
        switch (row.mKind)
        {
        case eKind::LED:
            mLEDs.push_back({std::make_unique<cSurfaceLEDDriver>(row.mName, this, row.mLEDByte, row.mLEDMask),
                             row.mSection});
            break;
        case eKind::RADIO_GROUP:
            // The 4 is the number of switches the format is filled with, matching the four layer
            // rows above each group.
            mRadioGroups.push_back(std::make_unique<cRadioSwitchManager>(row.mName, row.mFormat, 4));
            break;
        case eKind::ENCODER_GROUP:
            mRadioGroups.push_back(std::make_unique<cRotaryFnRadioSwitchMgr>(row.mName, row.mFormat, 4));
            break;
        case eKind::LINK_TO_LEFT:
            // Joins the keys pairwise by name: i = 2 fills 02 into both formats and links that
            // left key's switch state with the middle key's.
            for (int i = 1; i <= 4; ++i)
            {
                char left[64];
                char middle[64];
                std::snprintf(left, sizeof left, row.mFormat, i);
                std::snprintf(middle, sizeof middle, row.mName, i);
                AddParameterLink(left, M_SWITCH_STATE, middle, M_SWITCH_STATE, true, false, true);
            }
            break;
        default:
        {
            // TOGGLE and TOGGLE_INVERTED both end as eSwitchMode::TOGGLE; the difference travels
            // separately in the last constructor argument, which turns the LED round and leaves
            // the state alone.
            const eSwitchMode mode = row.mKind == eKind::MOMENTARY  ? eSwitchMode::MOMENTARY
                                     : row.mKind == eKind::SET_ONLY ? eSwitchMode::SET_ONLY
                                                                    : eSwitchMode::TOGGLE;
            // Only the marker value is replaced; every other byte goes through as it stands in the
            // table.
            const UBYTE switchByte = row.mSwitchByte == kModelSwitchByte ? modelSwitchByte : row.mSwitchByte;
            mSwitches.push_back({std::make_unique<cSwitchDriver>(row.mName, this, switchByte, row.mSwitchMask,
                                                                 row.mLEDByte, row.mLEDMask, mode,
                                                                 row.mKind == eKind::TOGGLE_INVERTED),
                                 row.mSection});
            // The talk key is recognised by the text of its name, so renaming its row without
            // changing this string would leave mTalkSwitch unassigned here. The pointer does not
            // own the driver and ends with mSwitches.
            if (std::strcmp(row.mName, "Control Surface Talk Switch") == 0)
            {
                mTalkSwitch = mSwitches.back().mDriver.get();
            }
            break;
        }
        }
    }
}

// Switches and lamps are counted separately by discovery, so a console may have more of one than
// of the other. Without discovery both counts are 0. Keys 11 to 13 use the same bits of byte 18 as
// the Safes, Freeze In Layers and GEQ Fader Flip keys on the compact console; a switch count above
// 10 there would let one press reach two objects.
void cSwitchLEDUSBDriver::CreateUserKeys()
{
    char name[64];
    const int switches = mDiscovery ? mDiscovery->GetNumberOfUserSwitches() : 0;
    const int leds = mDiscovery ? mDiscovery->GetNumberOfUserLEDs() : 0;
    // The second limit is the number of rows in kUserKeys, whatever count discovery reports.
    for (int n = 0; n < switches && n < 14; ++n)
    {
        std::snprintf(name, sizeof name, "Control Surface User %02d Switch", n + 1);
        // Made without an LED: the lamp of a user key is an object of its own, so its light does
        // not follow the key by itself.
        mSwitches.push_back({std::make_unique<cSwitchDriver>(name, this, kUserKeys[n][0], kUserKeys[n][1], kNone, 0,
                                                             eSwitchMode::MOMENTARY, false),
                             eSection::NONE});
    }
    for (int n = 0; n < leds && n < 14; ++n)
    {
        std::snprintf(name, sizeof name, "Control Surface User %02d LED", n + 1);
        mLEDs.push_back(
            {std::make_unique<cSurfaceLEDDriver>(name, this, kUserKeys[n][2], kUserKeys[n][3]), eSection::NONE});
    }
}

bool cSwitchLEDUSBDriver::USBSetup()
{
    // Nothing is sent unless a transfer was requested. PutBits changes the image without setting
    // this flag, so a drawn LED reaches the board with the next requested frame.
    if (!IsPending())
    {
        return false;
    }
    // Cleared before the image is copied. A request raised during the copy then stays set for the
    // next call; clearing afterwards could wipe it out together with the change it announced.
    SetPending(false);
    UBYTE frame[kFrameSize] = {0x00, kFrameSize,    0x02,       0x00,          0x00,
                               0x00, kLEDImageSize, kLEDDevice, kLEDOperation, 0x00};
    for (int i = 0; i < kLEDImageSize; ++i)
    {
        // The image follows the ten header bytes, so LED byte 0 travels at offset 10 and byte 54
        // at offset 64. Bytes are loaded one by one without the mutex, so a change spanning two
        // bytes may be split over two frames.
        frame[10 + i] = mLEDImage[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    }
    WriteFrame(frame, kFrameSize);
    return true;
}

void cSwitchLEDUSBDriver::USBReturn()
{
    UBYTE map[kSwitchMapSize];
    // The reply is fetched even while locked and then discarded, so a lock freezes the keys at
    // their last stored state without leaving the answer unread.
    const ULONG got = ReadReply(map, kSwitchMapSize);
    // A short answer leaves the whole map as it was: no key may take bytes that were not read.
    if (got < kSwitchMapSize || mLocked.load())
    {
        return;
    }
    for (int i = 0; i < kSwitchMapSize; ++i)
    {
        mSwitchMap[static_cast<size_t>(i)].store(map[i], std::memory_order_relaxed);
    }
}

bool cSwitchLEDUSBDriver::ReadSwitch(UBYTE byte, UBYTE mask) const
{
    // Also covers keys that have no place on this console: a byte beyond the map reads as
    // released, not as an access past the array.
    if (byte >= kSwitchMapSize)
    {
        return false;
    }
    // The board reports a pressed key as a 0 bit, hence the comparison with zero: map byte 0xFD
    // with mask 0x02 gives pressed, 0xFF gives released.
    return (mSwitchMap[byte].load(std::memory_order_relaxed) & mask) == 0;
}

// The one path by which LEDs change after construction. Bits outside the mask keep their value,
// which lets lamps, rings and meters share a byte; a byte beyond the image is ignored.
void cSwitchLEDUSBDriver::PutBits(UBYTE byte, UBYTE mask, UBYTE bits)
{
    if (byte >= kLEDImageSize)
    {
        return;
    }
    // The atomics make single loads and stores whole, but this is a read followed by a write.
    // Without the mutex, two writers with different masks in one byte could both start from the
    // same old value and one change would be lost.
    std::lock_guard<std::mutex> lock(mImageMutex);
    const UBYTE old = mLEDImage[byte].load(std::memory_order_relaxed);
    // With old 0xFF, mask 0x0F and bits 0x02 the byte becomes 0xF2: the high half stays, the low
    // half is replaced.
    mLEDImage[byte].store(static_cast<UBYTE>((old & ~mask) | (bits & mask)), std::memory_order_relaxed);
}

void cSwitchLEDUSBDriver::WriteLED(UBYTE byte, UBYTE mask, bool on)
{
    // Lit is a 0 bit, so on writes zeros. The full 0xFF for off is cut down to the mask by
    // PutBits.
    PutBits(byte, mask, on ? 0x00 : 0xFF);
}

// A reference has to name some row, so an invalid strip is logged and answered with the first row.
// The caller cannot tell this from a valid answer and goes on with strip 0.
const cSwitchLEDUSBDriver::sChannelData& cSwitchLEDUSBDriver::GetChannelData(UBYTE strip) const
{
    if (strip >= mStripCount)
    {
        LOG_ERROR("Invalid Strip Number: %d", strip);
        return kChannelData[0];
    }
    return kChannelData[strip];
}

void cSwitchLEDUSBDriver::SetStripPeakLED(UBYTE strip, bool on)
{
    // Tested here instead of through GetChannelData, so an invalid strip changes no lamp and logs
    // nothing.
    if (strip >= mStripCount)
    {
        return;
    }
    WriteLED(kChannelData[strip].mPeakByte, kChannelData[strip].mPeakMask, on);
}

void cSwitchLEDUSBDriver::SetStripColour(UBYTE strip, UBYTE colour)
{
    const sChannelData& row = GetChannelData(strip);
    // The three colour bits are inverted because a lit LED is a 0 bit: colour 5 gives 2, stored as
    // 0x02 in the low half or 0x20 in the high half. Higher bits of the colour are dropped.
    const UBYTE bits = static_cast<UBYTE>(~colour & 0x07);
    if (row.mColourHalf == 0)
    {
        // The mask spans the whole half although the colour has three bits, so the fourth bit is
        // written as 0 each time. The other half keeps its colour.
        PutBits(row.mColourByte, 0x0F, bits);
    }
    else
    {
        PutBits(row.mColourByte, 0xF0, static_cast<UBYTE>(bits << 4));
    }
}

// Draws one position on the ring that belongs to the rotary and mode. Only that ring is written:
// on a rotary with two rings the other one keeps what it showed last, so a caller that changes the
// mode has to darken it with position 255 in the old mode.
void cSwitchLEDUSBDriver::SetProcessingRotaryLEDs(UBYTE rotaryId, UBYTE position, UBYTE mode)
{
    const sRotaryRing* ring = nullptr;
    for (const sRotaryRing& row : kRotaryRings)
    {
        if (row.mId == rotaryId)
        {
            ring = &row;
        }
    }
    if (!ring)
    {
        LOG_ERROR("Unknown Rotary ID");
        return;
    }
    // A rotary with two rings has no ring for a higher mode, so nothing is drawn and the image
    // stays as it was.
    if (HasTwoModes(rotaryId) && mode > 1)
    {
        return;
    }
    // Past the check above, a mode over 1 can only belong to a rotary with the same ring in both
    // modes. It is mapped to 0 so that it does not index beyond mModes.
    const sRingPlace& place = ring->mModes[mode > 1 ? 0 : mode];
    // Position 255 asks for a dark ring. It has to be told apart before Limit, which would turn it
    // into the last position.
    const bool dark = position == 255;
    switch (place.mRing)
    {
    case eRing::FIFTEEN:
    {
        const UBYTE p = Limit(position, 14);
        // Positions 0 to 6 run down from bit 6 to bit 0 of mA, and 7 to 14 from bit 7 to bit 0 of
        // mB; the byte without the position goes dark. Position 3 gives 0x77 and 0xFF, position 9
        // gives 0x7F and 0xDF.
        const UBYTE a = dark || p > 6 ? 0x7F : static_cast<UBYTE>(0x7F & ~(1u << (6 - p)));
        const UBYTE b = dark || p < 7 ? 0xFF : static_cast<UBYTE>(~(1u << (14 - p)));
        PutBits(place.mA, 0x7F, a);
        PutBits(place.mB, 0xFF, b);
        break;
    }
    case eRing::ELEVEN:
    {
        const UBYTE p = Limit(position, 10);
        // The same scheme with fewer LEDs: positions 0 to 4 use bits 4 to 0 of mA, and 5 to 10
        // bits 7 to 2 of mB. Position 2 gives 0x7B and 0xFF, position 5 gives 0x7F and 0x7F. The
        // remaining bits under the masks are written as 1.
        const UBYTE a = dark || p > 4 ? 0x7F : static_cast<UBYTE>(0x7F & ~(1u << (4 - p)));
        const UBYTE b = dark || p < 5 ? 0xFF : static_cast<UBYTE>(~(1u << (12 - p)));
        PutBits(place.mA, 0x7F, a);
        PutBits(place.mB, 0xFF, b);
        break;
    }
    case eRing::WIDTH:
        if (dark)
        {
            PutBits(place.mA, 0xFE, 0xFE);
        }
        else
        {
            PutBits(place.mA, 0xFF, kWidth[Limit(position, 4)]);
        }
        break;
    case eRing::NONE:
        break;
    }
}

// Translates a meter id and level into image bits, with the ids laid out as in CreateMeters. Each
// branch caps the level at its own top step, so a level that is too high shows as full scale. The
// sums such as n + 6 are computed as int and do not wrap at 255.
void cSwitchLEDUSBDriver::SetMeterLEDs(UBYTE meterId, UBYTE level)
{
    const UBYTE n = mStripCount;
    if (meterId < n)
    {
        const sChannelData& row = kChannelData[meterId];
        const UBYTE nibble = kChannelMeterNibble[Limit(level, 4)];
        // Two strips share a meter byte; the mask confines the write to this strip's half.
        if (row.mMeterHalf == 0)
        {
            PutBits(row.mMeterByte, 0x0F, nibble);
        }
        else
        {
            PutBits(row.mMeterByte, 0xF0, static_cast<UBYTE>(nibble << 4));
        }
        return;
    }
    if (meterId == n || meterId == n + 1)
    {
        // Eleven LEDs over two bytes, four in the nibble and seven in the bar. Level 6 writes 0x0
        // and 0x3E: all four below and bits 7 and 6 above, six lit in total.
        const UBYTE l = Limit(level, 11);
        const UBYTE nibbleByte = meterId == n ? 53 : 50;
        const UBYTE barByte = meterId == n ? 54 : 51;
        PutBits(nibbleByte, 0x0F, kMainNibble[Limit(l, 4)]);
        // Bit 0 is spared because it is a lamp of its own: the PAFL left peak LED in byte 54 and
        // the PAFL mono peak LED in byte 51.
        PutBits(barByte, 0xFE, kMainSecond[l]);
        return;
    }
    if (meterId == n + 2)
    {
        const UBYTE l = Limit(level, 11);
        // The first eight steps fill byte 52 from bit 7 down; from level 8 on it is fully lit.
        PutBits(52, 0xFF, l <= 8 ? kMonoFirst[l] : 0x00);
        // Steps 9 to 11 continue in the top three bits of byte 53, whose low half belongs to the
        // left main meter and whose bit 4 is the PAFL right peak LED. Level 10 writes 0x20, which
        // lights bits 7 and 6.
        PutBits(53, 0xE0, l <= 8 ? 0xE0 : l == 9 ? 0x60 : l == 10 ? 0x20 : 0x00);
        return;
    }
    if (meterId == n + 3 || meterId == n + 4)
    {
        const UBYTE l = Limit(level, 15);
        const UBYTE first = meterId == n + 3 ? 34 : 47;
        const UBYTE second = meterId == n + 3 ? 33 : 46;
        // Seven steps in the first byte. Bit 7 stays out of the mask, since in byte 34 it is the
        // gate GR lamp.
        PutBits(first, 0x7F, l <= 7 ? kThresholdBar[l] : 0x00);
        // Level 8 takes entry 0 (0x7F), which lights bit 7 of the second byte. Level 10 takes
        // entry 2 (0x1F) and lights three bits there, ten LEDs with the seven of the first byte.
        PutBits(second, 0xFF, l <= 7 ? 0xFF : kThresholdBar[l - 8]);
        return;
    }
    if (meterId == n + 5)
    {
        // The gate's gain reduction has a single lamp, so any level above 0 simply lights it.
        WriteLED(34, 0x80, level != 0);
        return;
    }
    if (meterId == n + 6)
    {
        PutBits(45, 0xFF, kCompressorGR[Limit(level, 4)]);
        return;
    }
    LOG_ERROR("Unknown meter id - %d", meterId);
}

// Finds the members by the section tag given in the tables, so a new key or lamp joins its section
// through its row alone. Entries tagged NONE are not reached by the section functions below, which
// each pass a named section.
void cSwitchLEDUSBDriver::SetSectionEnabled(eSection section, bool enabled)
{
    for (sSectionSwitch& entry : mSwitches)
    {
        if (entry.mSection == section)
        {
            entry.mDriver->SetEnabled(enabled);
        }
    }
    for (sSectionLED& entry : mLEDs)
    {
        if (entry.mSection == section)
        {
            entry.mDriver->SetEnabled(enabled);
        }
    }
}

void cSwitchLEDUSBDriver::SetGainControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::GAIN, enabled);
}

void cSwitchLEDUSBDriver::SetPadControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::PAD, enabled);
}

void cSwitchLEDUSBDriver::SetHPFControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::HPF, enabled);
}

void cSwitchLEDUSBDriver::SetGateControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::GATE, enabled);
    // The meters carry no section tag and are therefore switched one by one, threshold first and
    // then gain reduction.
    mGateMeters[0]->SetEnabled(enabled);
    mGateMeters[1]->SetEnabled(enabled);
}

void cSwitchLEDUSBDriver::SetPEQControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::PEQ, enabled);
}

void cSwitchLEDUSBDriver::SetCompressorControlsEnabled(bool enabled)
{
    SetSectionEnabled(eSection::COMPRESSOR, enabled);
    // As with the gate, the compressor's two meters are reached through the pointers that
    // CreateMeters stored.
    mCompressorMeters[0]->SetEnabled(enabled);
    mCompressorMeters[1]->SetEnabled(enabled);
}

// Returns a copy the caller may keep. It is taken byte by byte without the mutex, so each byte is
// whole, but neighbouring bytes can come from before and after a concurrent change.
std::array<UBYTE, cSwitchLEDUSBDriver::kLEDImageSize> cSwitchLEDUSBDriver::GetLEDImage() const
{
    std::array<UBYTE, kLEDImageSize> image{};
    for (int i = 0; i < kLEDImageSize; ++i)
    {
        image[static_cast<size_t>(i)] = mLEDImage[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    }
    return image;
}

// The copy holds the raw bits, in which 0 is a pressed key. If USBReturn stores a reply meanwhile,
// the result can mix bytes of the old and the new map.
std::array<UBYTE, cSwitchLEDUSBDriver::kSwitchMapSize> cSwitchLEDUSBDriver::GetSwitchMap() const
{
    std::array<UBYTE, kSwitchMapSize> map{};
    for (int i = 0; i < kSwitchMapSize; ++i)
    {
        map[static_cast<size_t>(i)] = mSwitchMap[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    }
    return map;
}
