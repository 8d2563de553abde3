/*
 * Builds the effect rack's pictures on demand and keeps them, so that a picture or set is read
 * from the resource bundle when a getter first needs it and shared from then on. Single pictures
 * go through a slot that converts them to the screen's format, while picture sets go through Once,
 * which fills an owning pointer held by the registry. Catalogue lists expanded by macros produce
 * the plain getters; the sets that need painting, extra looks or a level table are written out by
 * hand. The logo getters choose among the single pictures by effect family. The constructor has to
 * register the bundle before a getter runs.
 */
#include "Oru-Core/FXUnits/FXImages.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Meters/VUMeterImages.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/FXTapNoteWidgetImages.h"

#include <QPainter>
#include <QStringList>

// The pictures are drawn by the build into the console's picture bundle, which the picture library holds; a
// resource bundle is initialised from the global namespace (a second initialisation is no change).
static void InitialiseConsolePictures()
{
    Q_INIT_RESOURCE(ConsolePictures);
}

namespace
{
// The levels of the echo's 63 needle frames, in 1/256 dB.
const SWORD kVULevels[FXImageCatalogue::kVUFrames] = {
    -32767, -16640, -11520, -7680, -6400, -5120, -4480, -3840, -3712, -3584, -3496, -3412, -3328,
    -3240,  -3156,  -3072,  -2944, -2816, -2728, -2644, -2560, -2472, -2388, -2304, -2176, -2048,
    -1960,  -1876,  -1792,  -1704, -1620, -1536, -1408, -1280, -1192, -1108, -1024, -936,  -852,
    -768,   -640,   -512,   -424,  -340,  -256,  -168,  -84,   0,     84,    168,   256,   340,
    424,    512,    640,    768,   896,   1024,  1152,  1280,  1408,  1536,  1664,
};
// The second member is the index of the last level, 62 for 63 levels. The array takes its size
// from kVUFrames, so raising that count without adding levels would fill the tail with zeros,
// which read as 0 dB. Entry 47 is the real 0 dB, and the last entry, 1664, is 6.5 dB.
const sVUMeterLevelTable kVULevelTable = {kVULevels, FXImageCatalogue::kVUFrames - 1};

// Gives a null QImage when the path cannot be read. Nothing is reported here, so callers that must
// cope with a lost picture test isNull themselves.
QImage Load(const char* path)
{
    return QImage(QString::fromLatin1(path));
}

// Fills the slot on the first call and hands out the same pointer afterwards; the slot keeps
// ownership. The slot counts as filled once the set exists, even if pictures inside it came out
// null, so unlike cFXPictureSlot a set is not loaded again after a failed read.
template <class tSet, class tMake>
const tSet* Once(std::unique_ptr<tSet>& slot, tMake&& make)
{
    if (!slot)
    {
        slot = make();
    }
    return slot.get();
}

// A switch set of one picture per state, shown at rest and pressed; the disabled look is derived.
std::unique_ptr<cSwitchImages> SwitchSet(UBYTE states, int width, int height,
                                         const std::array<const char*, 6>& files)
{
    auto set = std::make_unique<cSwitchImageFiles>(states);
    set->SetSize(width, height);
    // The second bound keeps the index inside the six file names, which are ordered rest then
    // pressed for each state: state 1 takes files[2] and files[3]. A set of fewer than three
    // states leaves the remaining names unread.
    for (UBYTE state = 0; state < states && state < 3; ++state)
    {
        set->LoadPixmap(state, cSwitchImages::UP, files[2 * state]);
        set->LoadPixmap(state, cSwitchImages::DOWN, files[2 * state + 1]);
    }
    // Comes after the loop because the disabled look is derived from pictures that must already be
    // in the set.
    set->GenerateDisabledImages();
    return set;
}
} // namespace

// The null image doubles as the "not loaded yet" mark, so no separate flag is kept. Once a picture
// is held the path is ignored, which means a slot must be asked for one path only. The returned
// QImage shares its pixels with the slot until somebody writes to it.
QImage cFXPictureSlot::Get(const char* path)
{
    if (mImage.isNull())
    {
        mImage = ForDisplay(Load(path));
    }
    return mImage;
}

// Chooses the format by the pixels and not by the file's format alone: a picture saved with an
// alpha channel but opaque throughout still becomes 32-bit RGB. The price is one scan of the
// picture, which Get pays only when it loads.
QImage cFXPictureSlot::ForDisplay(const QImage& image)
{
    if (image.isNull())
    {
        return image;
    }
    // The formats the screen's pixmaps keep: 32-bit RGB for an opaque picture, premultiplied alpha for one with
    // transparent pixels. A pixmap made from a picture already in that format shares its pixels, so a panel's
    // background does not hold a second copy of the kept picture.
    bool transparent = false;
    if (image.hasAlphaChannel())
    {
        // Brings any source layout, such as a palette or 16 bits per channel, to one 32-bit word
        // per pixel, which the QRgb cast below depends on.
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        // Both loops stop at the first pixel that is not opaque, so only an opaque picture is
        // scanned to its end.
        for (int y = 0; y < straight.height() && !transparent; ++y)
        {
            const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            for (int x = 0; x < straight.width() && !transparent; ++x)
            {
                // Anything below full alpha counts, so a single edge pixel of alpha 254 is enough
                // to keep the alpha channel.
                transparent = qAlpha(line[x]) != 255;
            }
        }
    }
    // Dropping the alpha channel loses nothing here, because RGB32 is chosen only when there was
    // no alpha or each value was 255. A picture already in the chosen format is returned sharing
    // its pixels.
    return image.convertToFormat(transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

cFXImages::cFXImages()
{
    // Done in the constructor so that the bundle is registered before any getter of this object
    // can ask for a path in it; unregistered paths would load as null pictures.
    InitialiseConsolePictures();
}

// Defaulted here and not in the header because the unique_ptr members need the complete set types
// to delete them, and the header only forward-declares those types.
cFXImages::~cFXImages() = default;

// Each catalogue row becomes one getter, tied to its slot by the enumerator that the header
// generates from the same row. The look and the size are not used by this expansion; they are
// parameters because a row carries them for other users of the list.
#define FX_DEFINE_PICTURE(name, path, look, width, height)                                                         \
    QImage cFXImages::Get##name() { return mSingles[SINGLE_##name].Get(path); }
// The later lists follow the same scheme with Once in place of a slot. A new catalogue row
// therefore yields its enumerator, storage, declaration and definition together. Their lambdas
// capture nothing, since the macro arguments are pasted in as text.
FX_SINGLE_PICTURES(FX_DEFINE_PICTURE)
#undef FX_DEFINE_PICTURE

#define FX_DEFINE_ROTARY(name, normal, active, disabled, pointer, side, steps, start, x, y, degrees)              \
    const sRotaryImages* cFXImages::Get##name()                                                                    \
    {                                                                                                              \
        return Once(mRotaries[ROTARY_##name], [] {                                                                 \
            return std::make_unique<sRotaryImages>(                                                                \
                sRotaryImages{Load(normal), Load(active), Load(disabled), Load(pointer), steps, start, x, y, degrees}); \
        });                                                                                                        \
    }
FX_ROTARY_SETS(FX_DEFINE_ROTARY)
#undef FX_DEFINE_ROTARY

#define FX_DEFINE_VALUE(name, normal, active, disabled, width, height)                                             \
    const sValueWidgetImages* cFXImages::Get##name()                                                               \
    {                                                                                                              \
        return Once(mValues[VALUE_##name], [] {                                                                    \
            return std::make_unique<sValueWidgetImages>(sValueWidgetImages{{Load(normal), Load(active), Load(disabled)}}); \
        });                                                                                                        \
    }
FX_VALUE_SETS(FX_DEFINE_VALUE)
#undef FX_DEFINE_VALUE

#define FX_DEFINE_LED(name, off, on, width, height)                                                                \
    const sLEDImages* cFXImages::Get##name()                                                                       \
    {                                                                                                              \
        return Once(mLEDs[LED_##name], [] { return std::make_unique<sLEDImages>(sLEDImages{{Load(off), Load(on)}}); }); \
    }
FX_LED_SETS(FX_DEFINE_LED)
#undef FX_DEFINE_LED

#define FX_DEFINE_SWITCH(name, states, width, height, s0, s0d, s1, s1d, s2, s2d)                                   \
    const cSwitchImages* cFXImages::Get##name()                                                                    \
    {                                                                                                              \
        return Once(mSwitches[SWITCH_##name], [] { return SwitchSet(states, width, height, {s0, s0d, s1, s1d, s2, s2d}); }); \
    }
FX_SWITCH_SETS(FX_DEFINE_SWITCH)
#undef FX_DEFINE_SWITCH

#define FX_DEFINE_PULSING(name, off, on, side)                                                                     \
    const sPulsingLEDImages* cFXImages::Get##name()                                                                \
    {                                                                                                              \
        return Once(mPulsing[PULSING_##name], [] {                                                                 \
            return std::make_unique<sPulsingLEDImages>(Load(off), Load(on), FXImageCatalogue::kPulsingFrames);     \
        });                                                                                                        \
    }
FX_PULSING_LED_SETS(FX_DEFINE_PULSING)
#undef FX_DEFINE_PULSING

#define FX_DEFINE_TAP_NOTES(name, folder, width, height)                                                           \
    const cFXTapNoteWidgetImages* cFXImages::Get##name()                                                           \
    {                                                                                                              \
        return Once(mTapNotes[TAP_NOTES_##name], [] {                                                              \
            QStringList first;                                                                                     \
            QStringList second;                                                                                    \
            for (int i = 0; i < FXImageCatalogue::kNoteStates; ++i)                                                \
            {                                                                                                      \
                first << QString::fromLatin1(folder) + QString::fromLatin1(FXImageCatalogue::kNoteFiles[i]);       \
                second << QString::fromLatin1(folder) + QString::fromLatin1(FXImageCatalogue::kSecondNoteFiles[i]); \
            }                                                                                                      \
            const QPixmap overlay(QString::fromLatin1(folder) + QString::fromLatin1(FXImageCatalogue::kNoteOverlay)); \
            return std::make_unique<cFXTapNoteWidgetImages>(FXImageCatalogue::kNoteStates, overlay, first, second, \
                                                             true);                                               \
        });                                                                                                        \
    }
FX_TAP_NOTE_SETS(FX_DEFINE_TAP_NOTES)
#undef FX_DEFINE_TAP_NOTES

const cSwitchImages* cFXImages::GetSMR1PageButtonImages()
{
    // This slot and the gated reverb's are named by hand after the generated enumerators in
    // eSwitch, so they share the mSwitches array without colliding with a catalogue row.
    return Once(mSwitches[SWITCH_SMR1_PAGE_BUTTON], [] {
        auto set = std::make_unique<cSwitchImageFiles>(1);
        set->SetSize(86, 45);
        set->LoadPixmap(0, cSwitchImages::UP, FX_SMR1_PAGE_BUTTON);
        set->LoadPixmap(0, cSwitchImages::DOWN, FX_SMR1_PAGE_BUTTON_ACTIVE);
        // The disabled look has a picture of its own, so GenerateDisabledImages is not called here
        // as it is in SwitchSet.
        set->LoadPixmap(0, cSwitchImages::DISABLED, FX_SMR1_PAGE_BUTTON_DISABLED);
        // The lambda's return type is deduced, so the conversion to the base pointer is spelled
        // out; Once then moves the set into a slot of that type.
        return std::unique_ptr<cSwitchImages>(std::move(set));
    });
}

const cSwitchImages* cFXImages::GetGatedVerbLEDSwitchImages()
{
    return Once(mSwitches[SWITCH_GATED_VERB_LED], [] {
        // Lamps and levers are read once, before the loops, and reused for the six pictures made
        // from three states and two displays.
        const QImage ledOff = Load(FX_GATED_VERB_LED_OFF);
        const QImage ledOn = Load(FX_GATED_VERB_LED_ON);
        const QImage levers[2] = {Load(FX_GATED_VERB_SWITCH_UP), Load(FX_GATED_VERB_SWITCH_DOWN)};
        // Top edges of the three lamps, 17 pixels apart within the 58-pixel height. The index is
        // the switch state that lights the lamp.
        const int rows[3] = {5, 22, 39};
        auto set = std::make_unique<cSwitchImages>(3);
        set->SetSize(43, 58);
        for (UBYTE state = 0; state < 3; ++state)
        {
            for (int display = 0; display < 2; ++display)
            {
                // Each round paints on its own picture. Even if the conversion shares pixels with
                // the lever, QPainter detaches the image when it begins, so lamps painted for one
                // state never show up in the next. Without a lever an empty picture of the
                // switch's size is used, and the lamps still appear.
                QImage picture = levers[display].isNull() ? QImage(43, 58, QImage::Format_ARGB32_Premultiplied)
                                                          : levers[display].convertToFormat(
                                                                QImage::Format_ARGB32_Premultiplied);
                if (levers[display].isNull())
                {
                    // A newly made QImage has undefined pixels, so it must be cleared before the
                    // lamps are painted over it.
                    picture.fill(Qt::transparent);
                }
                QPainter painter(&picture);
                cDrawingUtility::SetRenderHints(&painter);
                for (int row = 0; row < 3; ++row)
                {
                    // Exactly one lamp is lit per picture: for state 1 the one at y 22 is on, and
                    // those at 5 and 39 are off. A lamp picture that failed to load draws nothing.
                    painter.drawImage(25, rows[row], row == state ? ledOn : ledOff);
                }
                // Painting must be finished before the picture is turned into a pixmap, while the
                // painter object itself lives until the end of the round.
                painter.end();
                // The cast uses 0 and 1 directly as display states, so the order of the levers
                // array has to agree with the values of those enumerators.
                set->SetPixmap(state, static_cast<cSwitchImages::eDisplayState>(display),
                               QPixmap::fromImage(picture));
            }
        }
        // Needs all the pixmaps painted above, so it stays behind both loops.
        set->GenerateDisabledImages();
        return set;
    });
}

const sMultiLEDImages* cFXImages::GetTransientMultiLEDImages()
{
    return Once(mTransientMultiLED, [] {
        auto set = std::make_unique<sMultiLEDImages>(4);
        // Ordered to run in step with kTransientLevels: entry i of both goes to position i of the
        // set. Reordering one without the other would show a colour at the wrong level.
        const char* const files[4] = {FX_TRANSIENT_GREEN_OFF, FX_TRANSIENT_GREEN_ON, FX_TRANSIENT_YELLOW_ON,
                                      FX_TRANSIENT_ORANGE_ON};
        for (UBYTE i = 0; i < 4; ++i)
        {
            set->SetImage(Load(files[i]), FXImageCatalogue::kTransientLevels[i], i);
        }
        return set;
    });
}

const sVUMeterLevelTable& cFXImages::GetVUMeterLevelTable()
{
    // The same constant table that the echo's frames are built with, so a caller's levels cannot
    // drift from the pictures. It is static, and the reference stays valid without a registry
    // object.
    return kVULevelTable;
}

const sVUMeterImages* cFXImages::GetEchoVUMeterImages()
{
    return Once(mEchoVUMeter, [] {
        QStringList files;
        for (int frame = 1; frame <= FXImageCatalogue::kVUFrames; ++frame)
        {
            // File numbers start at 1 and are not padded, running from _1.png to _63.png, while
            // the level table starts at 0: the 0 dB level at index 47 stands beside _48.png. The
            // arg call applies to the literal alone, so the prefix is left untouched.
            files << QString::fromLatin1(FX_ECHO_VU_FRAMES) + QStringLiteral("_%1.png").arg(frame);
        }
        // The set is given the table's address, which holds because the table lives as long as the
        // program.
        return std::make_unique<sVUMeterImages>(FXImageCatalogue::kVUFrames, &kVULevelTable, files);
    });
}

QImage cFXImages::GetFXUnitButtonLogoOff(int type)
{
    return Logo(type, false);
}

QImage cFXImages::GetFXUnitButtonLogoOn(int type)
{
    return Logo(type, true);
}

// Takes a plain int, so a value outside the known families is possible and ends in the default
// branch. Only the chosen side of each conditional is evaluated, so asking for the off logo does
// not load the on logo.
QImage cFXImages::Logo(int type, bool on)
{
    switch (type)
    {
    // Uses the same pictures as the default branch but has its own case, so that an empty rack
    // position is not logged as an error.
    case FX_UNIT_TYPE_EMPTY_RACK:
        return on ? GetNullLogoOn() : GetNullLogoOff();
    case FX_UNIT_TYPE_SMR:
        return on ? GetSMR1LogoOn() : GetSMR1LogoOff();
    // Three delay families share one logo, and so one pair of cached pictures.
    case FX_UNIT_TYPE_DIGITAL_DELAY:
    case FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY:
    case FX_UNIT_TYPE_STEREO_DELAY:
        return on ? GetDigitalDelayLogoOn() : GetDigitalDelayLogoOff();
    case FX_UNIT_TYPE_FLANGER:
        return on ? GetFlangerLogoOn() : GetFlangerLogoOff();
    case FX_UNIT_TYPE_CHORUS:
        return on ? GetChorusLogoOn() : GetChorusLogoOff();
    case FX_UNIT_TYPE_DOUBLER:
        return on ? GetDoublerLogoOn() : GetDoublerLogoOff();
    case FX_UNIT_TYPE_SYMPHONIC:
        return on ? GetSymphonicLogoOn() : GetSymphonicLogoOff();
    case FX_UNIT_TYPE_SUB_HARMONIC_SYNTH:
        return on ? GetSubHarmonicLogoOn() : GetSubHarmonicLogoOff();
    case FX_UNIT_TYPE_GATED_VERB:
        return on ? GetGatedVerbLogoOn() : GetGatedVerbLogoOff();
    case FX_UNIT_TYPE_PHASER:
        return on ? GetPhaserLogoOn() : GetPhaserLogoOff();
    case FX_UNIT_TYPE_FX_V3_TEST:
        return on ? GetFXVersion3LogoOn() : GetFXVersion3LogoOff();
    case FX_UNIT_TYPE_SDRAM_TEST:
        return on ? GetSDRAMTestLogoOn() : GetSDRAMTestLogoOff();
    case FX_UNIT_TYPE_SDRAM_TEST_V2:
        return on ? GetSDRAMTestV2LogoOn() : GetSDRAMTestV2LogoOff();
    case FX_UNIT_TYPE_SDRAM_TEST_V3:
        return on ? GetSDRAMTestV3LogoOn() : GetSDRAMTestV3LogoOff();
    case FX_UNIT_TYPE_SDRAM_TEST_V4:
        return on ? GetSDRAMTestV4LogoOn() : GetSDRAMTestV4LogoOff();
    case FX_UNIT_TYPE_VOCAL_SHIFT:
        return on ? GetVocalShiftLogoOn() : GetVocalShiftLogoOff();
    case FX_UNIT_TYPE_PITCH_DOUBLER:
        return on ? GetPitchDoublerLogoOn() : GetPitchDoublerLogoOff();
    case FX_UNIT_TYPE_DE_ESSER:
        return on ? GetDeEsserLogoOn() : GetDeEsserLogoOff();
    case FX_UNIT_TYPE_ROTATOR:
        return on ? GetRotarySpeakerLogoOn() : GetRotarySpeakerLogoOff();
    case FX_UNIT_TYPE_TRANSIENT:
        return on ? GetTransientLogoOn() : GetTransientLogoOff();
    case FX_UNIT_TYPE_DYNAMIC_EQ4:
        return on ? GetDynamicEQLogoOn() : GetDynamicEQLogoOff();
    case FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR:
        return on ? GetMBCompFourLogoOn() : GetMBCompFourLogoOff();
    case FX_UNIT_TYPE_MULTI_BAND_COMP_THREE:
        return on ? GetMBCompThreeLogoOn() : GetMBCompThreeLogoOff();
    case FX_UNIT_TYPE_DISTORTION:
        return on ? GetDistortionLogoOn() : GetDistortionLogoOff();
    case FX_UNIT_TYPE_BUCKET_BRIGADE:
        return on ? GetBucketBrigadeLogoOn() : GetBucketBrigadeLogoOff();
    // The family and its logo go by different names here, as they do for the rotator above; the
    // pairing exists only in this switch.
    case FX_UNIT_TYPE_STEREO_TAP_DELAY:
        return on ? GetBeatDelayLogoOn() : GetBeatDelayLogoOff();
    case FX_UNIT_TYPE_ECHO:
        return on ? GetEchoLogoOn() : GetEchoLogoOff();
    case FX_UNIT_TYPE_DIMENSION_CHORUS:
        return on ? GetDimensionLogoOn() : GetDimensionLogoOff();
    case FX_UNIT_TYPE_TREMELO:
        return on ? GetTremoloLogoOn() : GetTremoloLogoOff();
    case FX_UNIT_TYPE_GATED_RESONATOR:
        return on ? GetGatedResonatorLogoOn() : GetGatedResonatorLogoOff();
    case FX_UNIT_TYPE_SPEAKER_MATRIX:
        return on ? GetSpeakerMatrixLogoOn() : GetSpeakerMatrixLogoOff();
    case FX_UNIT_TYPE_OVERDRIVE:
        return on ? GetOverdriveLogoOn() : GetOverdriveLogoOff();
    default:
        // Logged on each call, not once per family. The caller still receives a picture to show.
        LOG_ERROR("Unandled EFXUnitType: %d", type);
        return on ? GetNullLogoOn() : GetNullLogoOff();
    }
}
