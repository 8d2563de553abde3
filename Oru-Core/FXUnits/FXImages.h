#pragma once

#include "Common/Shared/FXUnitTypes.h"
#include "Oru-Core/FXUnits/FXImageCatalogue.h"

#include <QImage>

#include <array>
#include <memory>

class cFXTapNoteWidgetImages;
class cSwitchImages;
struct sMultiLEDImages;
struct sPulsingLEDImages;
struct sRotaryImages;
struct sVUMeterImages;
struct sVUMeterLevelTable;

// The three looks of a value control: normal, active (attached to the touch-and-turn encoder), disabled; in the
// order cValueWidget takes them.
struct sValueWidgetImages
{
    QImage mImages[3];
};

// The two looks of a lamp or a two-picture meter: off, on; in the order cMeterWidget takes them.
struct sLEDImages
{
    QImage mImages[2];
};

// One cached picture: loaded from its resource the first time it is asked for and kept, in the format of the
// screen's pixmaps so that the widgets showing it share its pixels; a picture that cannot be read stays null and is
// tried again on the next call. GUI thread.
class cFXPictureSlot
{
public:
    QImage Get(const char* path);
    // The picture in the format a pixmap made from it keeps (opaque: 32-bit RGB; else premultiplied alpha).
    static QImage ForDisplay(const QImage& image);

private:
    QImage mImage;
};

// The one store of the effect rack's pictures: every front panel's background, the rack buttons' logos and
// number plates, the back panels' pictures and the picture sets of the effect panels' knobs, switches, lamps,
// screens and meters (FXImageCatalogue.h lists them with their files). Each is loaded the first time it is asked
// for and kept for the program's life; a picture set is made once and shared by every panel that asks (the
// registry owns it, callers never delete it). The user-interface holder makes the registry and owns it.
// GUI thread, no lock.
class cFXImages
{
public:
    cFXImages();
    ~cFXImages();

    cFXImages(const cFXImages&) = delete;
    cFXImages& operator=(const cFXImages&) = delete;

#define FX_DECLARE_PICTURE(name, path, look, width, height) QImage Get##name();
    FX_SINGLE_PICTURES(FX_DECLARE_PICTURE)
#undef FX_DECLARE_PICTURE
#define FX_DECLARE_ROTARY(name, normal, active, disabled, pointer, side, steps, start, x, y, degrees)             \
    const sRotaryImages* Get##name();
    FX_ROTARY_SETS(FX_DECLARE_ROTARY)
#undef FX_DECLARE_ROTARY
#define FX_DECLARE_VALUE(name, normal, active, disabled, width, height) const sValueWidgetImages* Get##name();
    FX_VALUE_SETS(FX_DECLARE_VALUE)
#undef FX_DECLARE_VALUE
#define FX_DECLARE_LED(name, off, on, width, height) const sLEDImages* Get##name();
    FX_LED_SETS(FX_DECLARE_LED)
#undef FX_DECLARE_LED
#define FX_DECLARE_SWITCH(name, states, width, height, s0, s0d, s1, s1d, s2, s2d) const cSwitchImages* Get##name();
    FX_SWITCH_SETS(FX_DECLARE_SWITCH)
#undef FX_DECLARE_SWITCH
#define FX_DECLARE_PULSING(name, off, on, side) const sPulsingLEDImages* Get##name();
    FX_PULSING_LED_SETS(FX_DECLARE_PULSING)
#undef FX_DECLARE_PULSING
#define FX_DECLARE_TAP_NOTES(name, folder, width, height) const cFXTapNoteWidgetImages* Get##name();
    FX_TAP_NOTE_SETS(FX_DECLARE_TAP_NOTES)
#undef FX_DECLARE_TAP_NOTES

    // The SMR1 page button: one state whose three looks are pictures of their own.
    const cSwitchImages* GetSMR1PageButtonImages();
    // The gated reverb's three-position switch, painted from a lever and three lamps.
    const cSwitchImages* GetGatedVerbLEDSwitchImages();
    // The transient designer's four-level lamp.
    const sMultiLEDImages* GetTransientMultiLEDImages();
    // The echo's needle meter: 63 frames on the level table.
    const sVUMeterImages* GetEchoVUMeterImages();
    static const sVUMeterLevelTable& GetVUMeterLevelTable();

    // A rack button's logo for an effect family, off and on; an unhandled family logs "Unandled EFXUnitType: %d"
    // and gives the Null logo.
    QImage GetFXUnitButtonLogoOff(int type);
    QImage GetFXUnitButtonLogoOn(int type);

private:
    enum eSingle
    {
#define FX_SINGLE_INDEX(name, path, look, width, height) SINGLE_##name,
        FX_SINGLE_PICTURES(FX_SINGLE_INDEX)
#undef FX_SINGLE_INDEX
        NUMBER_OF_SINGLES
    };
    enum eRotary
    {
#define FX_ROTARY_INDEX(name, normal, active, disabled, pointer, side, steps, start, x, y, degrees) ROTARY_##name,
        FX_ROTARY_SETS(FX_ROTARY_INDEX)
#undef FX_ROTARY_INDEX
        NUMBER_OF_ROTARIES
    };
    enum eValue
    {
#define FX_VALUE_INDEX(name, normal, active, disabled, width, height) VALUE_##name,
        FX_VALUE_SETS(FX_VALUE_INDEX)
#undef FX_VALUE_INDEX
        NUMBER_OF_VALUES
    };
    enum eLED
    {
#define FX_LED_INDEX(name, off, on, width, height) LED_##name,
        FX_LED_SETS(FX_LED_INDEX)
#undef FX_LED_INDEX
        NUMBER_OF_LEDS
    };
    enum eSwitch
    {
#define FX_SWITCH_INDEX(name, states, width, height, s0, s0d, s1, s1d, s2, s2d) SWITCH_##name,
        FX_SWITCH_SETS(FX_SWITCH_INDEX)
#undef FX_SWITCH_INDEX
        SWITCH_SMR1_PAGE_BUTTON,
        SWITCH_GATED_VERB_LED,
        NUMBER_OF_SWITCHES
    };
    enum ePulsing
    {
#define FX_PULSING_INDEX(name, off, on, side) PULSING_##name,
        FX_PULSING_LED_SETS(FX_PULSING_INDEX)
#undef FX_PULSING_INDEX
        NUMBER_OF_PULSING
    };
    enum eTapNotes
    {
#define FX_TAP_NOTES_INDEX(name, folder, width, height) TAP_NOTES_##name,
        FX_TAP_NOTE_SETS(FX_TAP_NOTES_INDEX)
#undef FX_TAP_NOTES_INDEX
        NUMBER_OF_TAP_NOTES
    };

    // The logo getters of a family: off and on.
    QImage Logo(int type, bool on);

    std::array<cFXPictureSlot, NUMBER_OF_SINGLES> mSingles;
    std::array<std::unique_ptr<sRotaryImages>, NUMBER_OF_ROTARIES> mRotaries;
    std::array<std::unique_ptr<sValueWidgetImages>, NUMBER_OF_VALUES> mValues;
    std::array<std::unique_ptr<sLEDImages>, NUMBER_OF_LEDS> mLEDs;
    std::array<std::unique_ptr<cSwitchImages>, NUMBER_OF_SWITCHES> mSwitches;
    std::array<std::unique_ptr<sPulsingLEDImages>, NUMBER_OF_PULSING> mPulsing;
    std::array<std::unique_ptr<cFXTapNoteWidgetImages>, NUMBER_OF_TAP_NOTES> mTapNotes;
    std::unique_ptr<sMultiLEDImages> mTransientMultiLED;
    std::unique_ptr<sVUMeterImages> mEchoVUMeter;
};
