// Every picture file of the effect image catalogue, drawn once under its resource path.

#include "FXPainting.h"

#include "Oru-Core/FXUnits/FXImageCatalogue.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace Pictures
{
namespace
{
using tEmit = std::function<bool(const QString& resource, const QImage& image)>;

// Emits each resource once (several getters share files).
class cFXPictureWriter
{
public:
    explicit cFXPictureWriter(const tEmit& emitter) : mEmit(emitter) {}

    bool Draw(const char* resource, int width, int height, const std::function<void(QImage&)>& draw)
    {
        const QString path = QString::fromLatin1(resource);
        if (mDone.contains(path))
        {
            return true;
        }
        mDone.insert(path);
        QImage image = Transparent(width, height);
        draw(image);
        return mEmit(path, image);
    }

private:
    const tEmit& mEmit;
    QSet<QString> mDone;
};

QString FileOf(const char* resource)
{
    return QString::fromLatin1(resource).section(QLatin1Char('/'), -1);
}

// The legend a control's file name prints on it.
QString LegendOf(const QString& file)
{
    const struct
    {
        const char* mWord;
        const char* mLegend;
    } legends[] = {
        // The dynamic EQ's panel prints its own labels on its release and in buttons.
        {"ReleaseButton", ""}, {"DynEQInButton", ""},
        {"Scatter", "SCATTER"}, {"Link", "LINK"},     {"Relative", "REL"},    {"PFL", "PFL"},      {"InButton", "IN"},
        {"Listen", "LISTEN"},   {"Button_1", "1"},    {"Button_2", "2"},      {"Button_3", "3"},   {"Button_4", "4"},
        {"E_o", "E"},           {"Button_Off", "OFF"}, {"Release", "REL"},  {"Mono", "MONO"},
        {"Split", "SPLIT"},     {"Above", "ABOVE"},   {"Below", "BELOW"},     {"Switch50", "50"},  {"Switch60", "60"},
        {"Switch_Insert", "INSERT"}, {"Switch_Send", "SEND"}, {"Noise", "NOISE"}, {"SwitchOn", "ON"},
        {"SwitchOff", "OFF"},
    };
    for (const auto& legend : legends)
    {
        if (file.contains(QLatin1String(legend.mWord)))
        {
            return QString::fromLatin1(legend.mLegend);
        }
    }
    return QString();
}

bool IsLeverFile(const QString& file)
{
    static const QRegularExpression lever(QStringLiteral("(Toggle|TriSwitch|VerticalSwitch|SwitchVertical|Select_|"
                                                          "Mono|Split|Above|Below|Noise_Switch|SwitchLeft|"
                                                          "SwitchRight|Switch_Insert|Switch_Send|Switch50|Switch60|"
                                                          "SwitchOn|SwitchOff)"));
    return file.contains(lever);
}

// Where a lever's file puts it: 0 up or left, positions - 1 down or right.
int LeverPosition(const QString& file, int positions)
{
    static const QRegularExpression middle(QStringLiteral("(Mid|Two)"));
    static const QRegularExpression last(QStringLiteral("(Down|BOTTOM|Off|Right|Three|Send|Below|Split|60)"));
    if (positions > 2 && file.contains(middle))
    {
        return 1;
    }
    return file.contains(last) ? positions - 1 : 0;
}

void DrawSwitchFile(QImage& image, const char* resource, int states)
{
    const QString file = FileOf(resource);
    const FX::sFamily& family = FX::FamilyOf(QString::fromLatin1(resource));
    if (IsLeverFile(file))
    {
        const int positions = states > 2 ? states : 2;
        // The phaser's Mono/Split switch shows its 58 x 28 pictures stretched over its 39 x 55 place: the lever is
        // drawn upright at the size it is seen at and squeezed into the picture, so that it stands right there.
        const bool stretched = QString::fromLatin1(resource).contains(QLatin1String("/Phaser/"));
        if (stretched)
        {
            QImage seen(39, 55, QImage::Format_ARGB32_Premultiplied);
            seen.fill(Qt::transparent);
            FX::Lever(seen, LeverPosition(file, positions), positions, LegendOf(file));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(image.rect(), seen);
            return;
        }
        FX::Lever(image, LeverPosition(file, positions), positions, LegendOf(file));
        return;
    }
    // The multiband compressors and the dynamic EQ write their switch labels in black, but for the In switches,
    // whose label is grey while they are off.
    const QString path = QString::fromLatin1(resource);
    const bool pale = (path.contains(QLatin1String("/MultiBandCompressor/")) ||
                       path.contains(QLatin1String("/DynamicEQ/"))) &&
                      !file.contains(QLatin1String("InButton"));
    FX::Button(image, family, file, LegendOf(file), pale);
}

QString LabelText(const QString& file)
{
    QString text = file;
    text.remove(QStringLiteral("Label_")).remove(QStringLiteral(".png")).replace(QLatin1Char('_'), QLatin1Char(' '));
    return text == QLatin1String("ms") ? text : text.toUpper();
}

// The pale print windows of the faceplates whose panels print their title or preset name in dark text.
void DrawPrintWindows(QImage& image, const QString& file)
{
    const struct
    {
        const char* mFile;
        QRect mWindow;
    } windows[] = {
        {"DigitalDelaySubTsFXUnitBackground.png", {47, 145, 205, 33}},
        {"StereoDelayFXUnitBackground.png", {46, 175, 205, 33}},
        {"ModulatorChorusFXUnitBackground.png", {55, 55, 220, 28}},
        {"ModulatorChorusFXUnitBackground.png", {55, 100, 220, 28}},
        {"VocalShiftFXUnitBackground.png", {541, 22, 130, 46}},
        {"TransientFXUnitBackground.png", {39, 124, 128, 47}},
        {"PitchDoublerFXUnitBackground.png", {340, 207, 111, 43}},
        {"p2.png", {10, 78, 290, 23}},
        {"DeEsserFXUnitBackground.png", {334, 196, 123, 46}},
    };
    for (const auto& window : windows)
    {
        if (file == QLatin1String(window.mFile))
        {
            QImage pad(window.mWindow.size(), QImage::Format_ARGB32_Premultiplied);
            pad.fill(Qt::transparent);
            FX::TapPad(pad, 0);
            QPainter(&image).drawImage(window.mWindow.topLeft(), pad);
        }
    }
}

// The knobs whose panels write their value in their middle: the vocal shifter's large encoders.
bool ShowsValue(const char* resource)
{
    const QString path = QString::fromLatin1(resource);
    return path.contains(QLatin1String("VocalShift")) && FileOf(resource).startsWith(QLatin1String("Encoder_"));
}

void DrawSingle(QImage& image, const char* resource, eFXPictureLook look)
{
    const QString path = QString::fromLatin1(resource);
    const FX::sFamily& family = FX::FamilyOf(path);
    switch (look)
    {
    case FX_LOOK_FACEPLATE:
        FX::Faceplate(image, family);
        DrawPrintWindows(image, FileOf(resource));
        break;
    case FX_LOOK_REAR:
    case FX_LOOK_REAR_INSERT:
        FX::Rear(image, family, look == FX_LOOK_REAR_INSERT);
        break;
    case FX_LOOK_LOGO_OFF:
    case FX_LOOK_LOGO_ON:
        FX::Logo(image, family, FileOf(resource), look == FX_LOOK_LOGO_ON);
        break;
    case FX_LOOK_NUMBER_OFF:
    case FX_LOOK_NUMBER_ON:
        FX::NumberPlate(image, look == FX_LOOK_NUMBER_ON);
        break;
    case FX_LOOK_LABEL:
        FX::Legend(image, LabelText(FileOf(resource)));
        break;
    case FX_LOOK_FADE:
        FX::Fade(image);
        break;
    case FX_LOOK_GRAPH:
        FX::Graph(image);
        break;
    case FX_LOOK_BOX:
        // The reverb's page-name spacer joins the page's name to the Page button: a rule, not a box to fill.
        if (FileOf(resource).startsWith(QLatin1String("SMR1PageNameSpacer")))
        {
            FX::Rule(image, family);
            break;
        }
        FX::Box(image, family);
        break;
    case FX_LOOK_CAP:
    case FX_LOOK_CAP_SELECT:
        FX::FaderCap(image, look == FX_LOOK_CAP_SELECT);
        break;
    case FX_LOOK_MARKS:
        FX::KnobMarks(image);
        break;
    case FX_LOOK_METER_FACE:
        FX::MeterFace(image);
        break;
    case FX_LOOK_GLOW:
        FX::Glow(image, family);
        break;
    }
}

void DrawScreen(QImage& image, const char* resource)
{
    const QString file = FileOf(resource);
    const int look = file.contains(QLatin1String("Disabled")) || file.contains(QLatin1String("InActive"))
                         ? 2
                         : (file.contains(QLatin1String("Active")) || file.contains(QLatin1String("On.")) ? 1 : 0);
    if (file.contains(QLatin1String("TapButton")))
    {
        FX::TapPad(image, look);
        return;
    }
    // The multiband compressors and the dynamic EQ write their values in black: their read-outs are lit.
    const QString path = QString::fromLatin1(resource);
    const bool pale =
        path.contains(QLatin1String("/MultiBandCompressor/")) || path.contains(QLatin1String("/DynamicEQ/"));
    // A reverb's disabled read-out is a slot its program leaves empty (the placeholders under the expert pages): a
    // faint outline, no box that seems to wait for a value.
    if (look == 2 && path.contains(QLatin1String("/SMR1/")))
    {
        FX::EmptySlot(image);
        return;
    }
    FX::Screen(image, FX::FamilyOf(path), look, pale);
}

void DrawLamp(QImage& image, const char* resource)
{
    const QString file = FileOf(resource);
    if (file.startsWith(QLatin1String("SDRAM_")))
    {
        FX::MessageLamp(image, file);
        return;
    }
    // A lamp without a colour word glows in its family's colour.
    const QColor family = FX::FamilyOf(QString::fromLatin1(resource)).mColour.lighter(140);
    FX::Lamp(image, FX::ColourWord(file, family), FX::IsLit(file));
}

const char* const kNoteTexts[FXImageCatalogue::kNoteStates] = {
    "1/16T", "1/16", "1/8T", "1/16.", "1/8", "1/4T", "1/8.", "1/4", "1/2T", "1/4.", "1/2", "1T", "1/2.", "1", "1.",
};
} // namespace

bool DrawFXPictures(const tEmit& emitter)
{
    cFXPictureWriter writer(emitter);
    bool ok = true;
#define FX_DRAW_SINGLE(name, path, look, width, height)                                                           \
    ok = ok && writer.Draw(path, width, height, [](QImage& image) { DrawSingle(image, path, look); });
    FX_SINGLE_PICTURES(FX_DRAW_SINGLE)
#undef FX_DRAW_SINGLE
#define FX_DRAW_ROTARY(name, normal, active, disabled, pointer, side, steps, start, x, y, degrees)                \
    ok = ok && writer.Draw(normal, side, side, [](QImage& image) {                                                 \
        FX::KnobBase(image, FX::FamilyOf(QString::fromLatin1(normal)), false, false, ShowsValue(normal));          \
    });                                                                                                            \
    ok = ok && writer.Draw(active, side, side, [](QImage& image) {                                                 \
        FX::KnobBase(image, FX::FamilyOf(QString::fromLatin1(active)), true, false, ShowsValue(active));           \
    });                                                                                                            \
    ok = ok && writer.Draw(disabled, side, side, [](QImage& image) {                                               \
        FX::KnobBase(image, FX::FamilyOf(QString::fromLatin1(disabled)), false, true, ShowsValue(disabled));       \
    });                                                                                                            \
    ok = ok && writer.Draw(pointer, side, side, [](QImage& image) {                                                \
        FX::KnobPointer(image, FileOf(pointer).contains(QLatin1String("Pointerless")), ShowsValue(pointer));       \
    });
    FX_ROTARY_SETS(FX_DRAW_ROTARY)
#undef FX_DRAW_ROTARY
#define FX_DRAW_VALUE(name, normal, active, disabled, width, height)                                              \
    for (const char* file : {normal, active, disabled})                                                            \
    {                                                                                                              \
        ok = ok && writer.Draw(file, width, height, [file](QImage& image) { DrawScreen(image, file); });           \
    }
    FX_VALUE_SETS(FX_DRAW_VALUE)
#undef FX_DRAW_VALUE
#define FX_DRAW_LED(name, off, on, width, height)                                                                  \
    for (const char* file : {off, on})                                                                             \
    {                                                                                                              \
        ok = ok && writer.Draw(file, width, height, [file](QImage& image) { DrawLamp(image, file); });             \
    }
    FX_LED_SETS(FX_DRAW_LED)
#undef FX_DRAW_LED
#define FX_DRAW_SWITCH(name, states, width, height, s0, s0d, s1, s1d, s2, s2d)                                     \
    for (const char* file : std::initializer_list<const char*>{s0, s0d, s1, s1d, s2, s2d})                                                        \
    {                                                                                                              \
        if (file)                                                                                                  \
        {                                                                                                          \
            ok = ok && writer.Draw(file, width, height, [file](QImage& image) { DrawSwitchFile(image, file, states); }); \
        }                                                                                                          \
    }
    FX_SWITCH_SETS(FX_DRAW_SWITCH)
#undef FX_DRAW_SWITCH
#define FX_DRAW_PULSING(name, off, on, side)                                                                       \
    for (const char* file : {off, on})                                                                             \
    {                                                                                                              \
        ok = ok && writer.Draw(file, side, side, [file](QImage& image) { DrawLamp(image, file); });                \
    }
    FX_PULSING_LED_SETS(FX_DRAW_PULSING)
#undef FX_DRAW_PULSING
#define FX_DRAW_TAP_NOTES(name, folder, width, height)                                                            \
    for (int i = 0; i < FXImageCatalogue::kNoteStates; ++i)                                                        \
    {                                                                                                              \
        for (const bool second : {false, true})                                                                    \
        {                                                                                                          \
            const QByteArray path = QByteArray(folder) +                                                           \
                                    (second ? FXImageCatalogue::kSecondNoteFiles[i] : FXImageCatalogue::kNoteFiles[i]); \
            const bool highlighted = second && i >= 7 && i <= 13;                                                  \
            ok = ok && writer.Draw(path.constData(), width, height, [i, highlighted](QImage& image) {               \
                FX::NoteValue(image, QString::fromLatin1(kNoteTexts[i]), highlighted);                             \
            });                                                                                                    \
        }                                                                                                          \
    }                                                                                                              \
    ok = ok && writer.Draw((QByteArray(folder) + FXImageCatalogue::kNoteOverlay).constData(), width, height,       \
                           [](QImage& image) { FX::NoteOverlay(image); });
    FX_TAP_NOTE_SETS(FX_DRAW_TAP_NOTES)
#undef FX_DRAW_TAP_NOTES

    // The pictures of the getters that paint or combine their own.
    for (const char* file : {FX_GATED_VERB_LED_OFF, FX_GATED_VERB_LED_ON})
    {
        ok = ok && writer.Draw(file, 12, 12, [file](QImage& image) {
            FX::Lamp(image, kRed, QString::fromLatin1(file).endsWith(QLatin1String("_ON.png")));
        });
    }
    for (const char* file : {FX_GATED_VERB_SWITCH_UP, FX_GATED_VERB_SWITCH_DOWN})
    {
        ok = ok && writer.Draw(file, 43, 58, [file](QImage& image) {
            QImage lever = Transparent(22, 58);
            FX::Lever(lever, QString::fromLatin1(file).endsWith(QLatin1String("UP.png")) ? 0 : 1, 2, QString());
            QPainter painter(&image);
            Prepare(painter);
            Panel(painter, QRectF(0.5, 0.5, 42, 57), QColor(44, 46, 52), 4);
            painter.drawImage(1, 0, lever);
        });
    }
    for (const char* file : {FX_SMR1_PAGE_BUTTON, FX_SMR1_PAGE_BUTTON_ACTIVE, FX_SMR1_PAGE_BUTTON_DISABLED})
    {
        ok = ok && writer.Draw(file, 86, 45, [file](QImage& image) {
            // While the Page button takes no touch its label is not shown: its picture says what it is.
            if (QLatin1String(file) == QLatin1String(FX_SMR1_PAGE_BUTTON_DISABLED))
            {
                FX::DisabledButton(image, QStringLiteral("Page"));
                return;
            }
            FX::Button(image, FX::FamilyOf(QString::fromLatin1(file)), FileOf(file), QString());
        });
    }
    for (const char* file : {FX_TRANSIENT_GREEN_OFF, FX_TRANSIENT_GREEN_ON, FX_TRANSIENT_YELLOW_ON,
                             FX_TRANSIENT_ORANGE_ON})
    {
        ok = ok && writer.Draw(file, 14, 14, [file](QImage& image) { DrawLamp(image, file); });
    }
    for (int frame = 1; frame <= FXImageCatalogue::kVUFrames; ++frame)
    {
        const QByteArray path = QByteArray(FX_ECHO_VU_FRAMES) + "_" + QByteArray::number(frame) + ".png";
        ok = ok && writer.Draw(path.constData(), 160, 100, [frame](QImage& image) {
            FX::NeedleFrame(image, frame - 1, FXImageCatalogue::kVUFrames);
        });
    }
    return ok;
}
} // namespace Pictures
