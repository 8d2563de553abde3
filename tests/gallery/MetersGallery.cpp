// The meters' gallery: bar meters of every style, the stereo-ready container, the analyser, the LEDs, the
// histograms and the switch button pictures, bound to the "Metering Repeater" of the engine on the simulated DSP
// board, whose meter words are set for each form.

#include "Gallery.h"

#include "Common/Shared/MeteringUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/LEDPictures.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "Oru-Core/Metering/MeteringRepeaterFixture.h"
#include "kit/EngineMeterWords.h"

#include <QMouseEvent>

#include <cmath>
#include <memory>

namespace
{
// Meter levels here are in 1/256 dB, as the dB * 256 conversions further down show: -12288 is -48
// dB, -6400 is -25 dB, and the release of -768 is -3 dB. The jump, 0x7FFF, is the largest signed
// 16-bit value.
constexpr GAIN kJump = 0x7FFF;
constexpr GAIN kRelease = -768;

// The input meters of the first block: entry n is input n after its digital attenuator.
sMeterPoint InputPoint(int input)
{
    // The index counts from 0 and is also the entry number that SetEntryLevel() takes, so a widget
    // linked to InputPoint(5) shows what SetEntryLevel(5, ...) writes.
    return MakeMeterPoint(METER_INPUT_POST_DIGITAL_ATTEN, input);
}

// A test first makes the form, then its widgets with their meter links, then calls LinkAll(), and
// only after that sends levels and saves. The widgets are children of the form, so destroying the
// form destroys them too.
class MetersGallery : public cMeteringRepeaterFixture
{
protected:
    void TearDown() override
    {
        // The widgets and the listener go first, while the engine and board of the base fixture
        // still exist; the base TearDown() has to stay last. Resetting the listener does nothing
        // in the tests that never create one.
        mForm.reset();
        mBankSwitcher.reset();
        cMeteringRepeaterFixture::TearDown();
    }

    // Sets the meter word of an engine meter entry so that it reads about the level (dB full scale, at most 0).
    void SetEntryLevel(int entry, double dB)
    {
        // A failed ASSERT leaves this helper only, not the calling test: the entry is reported,
        // its word stays as it was, and the test goes on.
        int dsp = 0;
        int word = 0;
        ASSERT_TRUE(FindMeterWord(entry, &dsp, &word)) << entry;
        // Converts dB to an amplitude and scales it to the largest word used here, 0x1FFFFF
        // (2097151). For example, -6 dB gives 0.501 and a word of about 1051000, and -60 dB gives
        // 0.001 and 2097. Levels above 0 dB are capped, so the word never exceeds 0x1FFFFF.
        const double linear = std::pow(10.0, std::min(dB, 0.0) / 20.0);
        mBoard->SetMeterWord(dsp, word, static_cast<int>(std::lround(0x1FFFFF * linear)));
    }

    // Must be called before Meter(), which uses the form as the parent. The returned pointer is
    // only borrowed: mForm keeps the ownership, and a second call would destroy the first form
    // with everything on it.
    QWidget* Form(const QString& title, const QSize& size)
    {
        mForm.reset(Gallery::NewForm(title, size));
        return mForm.get();
    }

    // The bar comes back set up but not linked to a meter point, so the caller still has to link
    // it. The bottom and top are in 1/256 dB. The form owns the bar, so the caller must not delete
    // it.
    cMeterWidget* Meter(const char* name, const QRect& geometry, GAIN bottom, GAIN top, int style)
    {
        auto* meter = new cMeterWidget(mForm.get());
        meter->setGeometry(geometry);
        meter->Setup(name, bottom, top, style, nullptr, kJump, kRelease);
        return meter;
    }

    // Drain() runs before the picture is taken, so whatever it delivers to the widgets is already
    // in the saved sheet.
    void Save(const char* name)
    {
        Drain();
        Gallery::Save(*mForm, QString::fromLatin1(name));
    }

    // Empty until Form() is called.
    std::unique_ptr<QWidget> mForm;
    std::unique_ptr<cRecordingListener> mBankSwitcher;
};
} // namespace

// Every bar style at its real size: level meters with numbers and with ticks, a stereo pair, gain-reduction
// meters (active and inactive), the three-band, green, hanging and red bars, a horizontal bar and a stepped one.
TEST_F(MetersGallery, BarMeters)
{
    // The upright bars share one top and height, which puts their captions at y = 36 + 220 + 6 =
    // 262. The horizontal bar lies below them at y = 280 and ends at 292, just inside the
    // 300-pixel form.
    QWidget* form = Form(QStringLiteral("Meters"), QSize(600, 300));
    const int top = 36;
    const int height = 220;
    const int captionY = top + height + 6;
    cMeterWidget* numbers = Meter("Gallery Level Meter", QRect(24, top, 18, height), -12288, 0, 0);
    numbers->ShowScaleNumbers(true);
    numbers->LinkToMeterPoint(InputPoint(0), 0);
    Gallery::Caption(form, QStringLiteral("Level"), 8, captionY, 50);

    auto* stereo = new cStereoReadyMeterContainer(form);
    stereo->setGeometry(70, top, 28, height);
    stereo->Setup("Gallery Stereo ", -12288, 0, kJump, kRelease);
    stereo->SetStereo(true);
    // The pair is linked by a single point, entry 2. The next meter takes entry 4, which leaves
    // entry 3 to no other widget on this sheet.
    stereo->LinkToMeterPoint(InputPoint(2), 0, false);
    Gallery::Caption(form, QStringLiteral("Stereo"), 59, captionY, 50);

    cMeterWidget* ticks = Meter("Gallery Ticks Meter", QRect(126, top, 12, height), -12288, 0, 0);
    ticks->LinkToMeterPoint(InputPoint(4), 0);
    Gallery::Caption(form, QStringLiteral("Ticks"), 107, captionY, 50);

    // The reduction meters run from -25 dB to 0 and are not fed from the board's words: their
    // values come in the block sent at the end of the test. The compressor gets -1536 (-6 dB), the
    // inactive one -3000 (about -11.7 dB) and the gate -1800 (about -7 dB).
    cMeterWidget* comp = Meter("Gallery Comp GR Meter", QRect(170, top, 18, height), -6400, 0, 1);
    comp->ShowScaleNumbers(true);
    comp->LinkToMeterPoint(MakeMeterPoint(METER_INPUT_COMP_GR, 0), 0);
    Gallery::Caption(form, QStringLiteral("Comp GR"), 154, captionY, 50);
    cMeterWidget* inactive = Meter("Gallery Inactive GR Meter", QRect(214, top, 18, height), -6400, 0, 1);
    inactive->ShowScaleNumbers(true);
    inactive->LinkToMeterPoint(MakeMeterPoint(METER_INPUT_COMP_GR, 1), 0);
    // The meter is inactive but still linked and still sent a value, so the sheet shows the
    // inactive look with a real reduction behind it.
    inactive->SetActive(false);
    Gallery::Caption(form, QStringLiteral("GR off"), 198, captionY, 50);
    cMeterWidget* gate = Meter("Gallery Gate GR Meter", QRect(258, top, 12, height), -6400, 0, 2);
    gate->LinkToMeterPoint(MakeMeterPoint(METER_INPUT_GATE_GR, 0), 0);
    Gallery::Caption(form, QStringLiteral("Gate GR"), 239, captionY, 50);

    // Names and captions are in the order of the style numbers, because the loop passes style 3 +
    // k: 3 for the three-band bar up to 6 for the red one. Reordering one array means reordering
    // the other.
    const char* const names[] = {"Gallery Three Band Meter", "Gallery Green Meter", "Gallery Hanging Meter",
                                 "Gallery Red Meter"};
    const char* const captions[] = {"3-band", "Green", "Hang", "Red"};
    for (int k = 0; k < 4; ++k)
    {
        // The bars stand 46 pixels apart. Each is 10 wide and its 50-wide caption starts 20 to the
        // left, so both are centred on x + 5.
        const int x = 316 + 46 * k;
        cMeterWidget* meter = Meter(names[k], QRect(x, top, 10, height), -12288, 0, 3 + k);
        meter->LinkToMeterPoint(InputPoint(5 + k), 0);
        Gallery::Caption(form, QString::fromLatin1(captions[k]), x - 20, captionY, 50);
    }

    // Twelve rising thresholds from -40 dB to 0; the count passed to SetSteppedScale() has to
    // match the table. The table is static, so a pointer to it stays valid until TearDown()
    // destroys the meter, after this test body has ended. The level set for this bar, -36 dB,
    // falls between the first two steps, -40 and -30.
    static const GAIN steps[] = {-10240, -7680, -6400, -5120, -3840, -3072, -2560, -1792, -1280, -768, -256, 0};
    cMeterWidget* stepped = Meter("Gallery Stepped Meter", QRect(506, top, 10, height), -12288, 0, 3);
    stepped->SetSteppedScale(12, steps, cBasicMeterWidget::VERTICAL);
    stepped->LinkToMeterPoint(InputPoint(9), 0);
    Gallery::Caption(form, QStringLiteral("Stepped"), 486, captionY, 50);

    auto* stereoTicks = new cStereoReadyMeterContainer(form);
    stereoTicks->setGeometry(552, top, 21, height);
    stereoTicks->Setup("Gallery Odd Stereo ", -12288, 0, kJump, kRelease);
    stereoTicks->SetStereo(true);
    // Entry 7 also drives the hanging bar, which the loop above links with 5 + 2, so one level
    // appears in two widgets.
    stereoTicks->LinkToMeterPoint(InputPoint(7), 0, false);
    Gallery::Caption(form, QStringLiteral("Stereo"), 536, captionY, 54);
    auto* sideways = new cMeterWidget(form);
    // The upright bars never call SetAlignment(). This one does so before it gets its geometry,
    // 200 wide and 12 high, and before Setup().
    sideways->SetAlignment(cBasicMeterWidget::HORIZONTAL);
    sideways->setGeometry(24, captionY + 18, 200, 12);
    sideways->Setup("Gallery Horizontal Meter", -12288, 0, 0, nullptr, kJump, kRelease);
    sideways->LinkToMeterPoint(InputPoint(11), 0);
    Gallery::Caption(form, QStringLiteral("Horizontal"), 230, captionY + 17, 70);

    // Every widget must be created and linked to its point before this call, and the levels follow
    // it.
    LinkAll(400);
    // Indexed by entry, so the position decides which widget shows the value: -6 goes to the first
    // level meter, -20 (index 4) to the ticks meter and -14 (index 11) to the horizontal bar.
    const double levels[] = {-6, -30, -12, -22, -20, -3, -24, -9, -16, -36, -2, -14};
    for (int input = 0; input < 12; ++input)
    {
        SetEntryLevel(input, levels[input]);
    }
    // SetEntryLevel() writes only to the board, so engine cycles must follow to carry the new
    // words to the meters.
    EngineCycle();
    EngineCycle();
    // Gain reduction: the gate of input 1 and the compressors of inputs 1 and 2 (block 0x1004).
    SendBlockWith(0x1004, {{0, -1800}, {48, -1536}, {49, -3000}});
    Save("Meters");
}

// The analyser of the home screen: a spectrum falling towards the treble with a peak at 1 kHz, the peak lines held
// above the falling levels, and the loudest band highlighted.
TEST_F(MetersGallery, Analyser)
{
    QWidget* form = Form(QStringLiteral("RTA"), QSize(721, 275));
    // The test plays the bank switcher itself: this listener is created under that name before
    // LinkAll(), and afterwards sends the byte 1 with id 0x1009, ahead of the first block of
    // levels.
    mBankSwitcher = std::make_unique<cRecordingListener>("Bank Switcher Manager", 16);
    auto* rta = new cRTAWidget(form);
    rta->setGeometry(10, 32, 701, 235);
    rta->Setup(QStringLiteral("GalleryScreen"), cRTAWidget::kBands);
    LinkAll(1000);
    mBankSwitcher->InformByte(0x1009, 1);
    Drain();
    // A few cycles of falling levels: the peaks stay where the loudest cycle put them.
    for (int cycle = 0; cycle < 6; ++cycle)
    {
        // Pairs of position and level. Each band fills two positions, band and 31 + band, which
        // stay apart only while kBands is at most 31.
        std::vector<std::pair<int, GAIN>> bands;
        for (int band = 0; band < cRTAWidget::kBands; ++band)
        {
            // The slope falls by 0.6 dB per band on both sides of band 14, and the last term cuts
            // a ripple that fades towards the treble. Subtracting -5 raises band 17: in the first
            // cycle it reaches about -6.4 dB, just above band 15 at -6.6, which makes it the
            // loudest. Each cycle then lowers every band by 3 dB, so band 17 ends at about -21.4.
            const double shape = -6.0 - 0.6 * std::abs(band - 14) - 7.0 * std::exp(-0.08 * band) * (band % 3);
            const double dB = shape - 3.0 * cycle - (band == 17 ? -5.0 : 0.0);
            bands.emplace_back(band, static_cast<GAIN>(dB * 256));
            // The second value of a band lies 2 to 5 dB under the first, depending on band % 4.
            bands.emplace_back(31 + band, static_cast<GAIN>((dB - 2.0 - (band % 4)) * 256));
        }
        // The block always has 127 values; positions that no band fills stay at GAIN_OFF.
        std::vector<GAIN> block(127, GAIN_OFF);
        for (const auto& value : bands)
        {
            block[static_cast<size_t>(value.first)] = value.second;
        }
        SendBlock(0x100A, block);
    }
    Save("RTA");
}

// The lamps: a four-colour multi-state LED at each of its pictures, a pulsing LED at five frames, each with its
// caption bright while lit and dim while dark.
TEST_F(MetersGallery, LEDs)
{
    QWidget* form = Form(QStringLiteral("LEDs"), QSize(430, 146));
    const QSize lamp(18, 18);
    sMultiLEDImages lamps(4);
    const QColor colours[4] = {QColor(60, 200, 60), QColor(60, 220, 60), QColor(250, 220, 40), QColor(255, 140, 0)};
    // Each test level falls inside a different picture's range: -40 dB is under the -30 threshold
    // and leaves picture 0, the unlit one; -20 reaches -30 but not -15; -12 reaches -15 but not
    // -10; -6 passes them all.
    const GAIN thresholds[4] = {GAIN_OFF, -7680, -3840, -2560};
    for (UBYTE k = 0; k < 4; ++k)
    {
        lamps.SetImage(PaintGlossyLED(lamp, colours[k], k != 0), thresholds[k], k);
    }
    const sPulsingLEDImages frames(PaintGlossyLED(lamp, QColor(60, 170, 255), false),
                                   PaintGlossyLED(lamp, QColor(60, 170, 255), true), 40);
    const double multiLevels[4] = {-40, -20, -12, -6};
    const char* const multiCaptions[4] = {"off", "-30", "-15", "-10"};
    for (int k = 0; k < 4; ++k)
    {
        auto* led = new cMultiLEDWidget(form);
        led->move(126 + 60 * k, 44);
        const QByteArray name = QStringLiteral("Gallery Multi LED %1").arg(k).toLatin1();
        led->Setup(name.constData(), &lamps, true);
        // The multi-state lamps use entries 12 to 15 and the pulsing ones 16 to 20, so no two
        // lamps share a level.
        led->LinkToMeterPoint(InputPoint(12 + k), 0);
        const QColor caption = k == 0 ? QColor(110, 110, 110) : QColor(240, 240, 240);
        Gallery::Caption(form, QString::fromLatin1(multiCaptions[k]), 110 + 60 * k, 66, 50, caption);
    }
    // The pulsing range starts at -12000, about -46.9 dB. The first level, -60, lies below it and
    // leaves the lamp dark, the last is exactly the top, and the other three fall in between.
    const double pulseLevels[5] = {-60, -36, -20, -9, 0};
    for (int k = 0; k < 5; ++k)
    {
        auto* led = new cPulsingLEDWidget(form);
        led->move(126 + 60 * k, 96);
        const QByteArray name = QStringLiteral("Gallery Pulsing LED %1").arg(k).toLatin1();
        led->Setup(name.constData(), -12000, 0, &frames, true);
        led->LinkToMeterPoint(InputPoint(16 + k), 0);
        const QColor caption = k == 0 ? QColor(110, 110, 110) : QColor(240, 240, 240);
        Gallery::Caption(form, QStringLiteral("%1 dB").arg(static_cast<int>(pulseLevels[k])), 110 + 60 * k, 118, 50,
                         caption);
    }
    Gallery::Caption(form, QStringLiteral("Multi-state"), 8, 46, 100);
    Gallery::Caption(form, QStringLiteral("Pulsing"), 8, 98, 100);
    LinkAll(400);
    for (int k = 0; k < 4; ++k)
    {
        SetEntryLevel(12 + k, multiLevels[k]);
    }
    for (int k = 0; k < 5; ++k)
    {
        SetEntryLevel(16 + k, pulseLevels[k]);
    }
    EngineCycle();
    Save("LEDs");
}

// The gain-reduction histories of a compressor (active, red) and a gate (inactive, grey), loaded from the
// repeater's kept history and then fed live.
TEST_F(MetersGallery, Histograms)
{
    QWidget* form = Form(QStringLiteral("Histograms"), QSize(260, 180));
    // All 300 blocks go out before either histogram exists, so the widgets can get these values
    // only from the repeater's history. Creating the widgets first would no longer exercise that
    // path.
    for (int k = 0; k < 300; ++k)
    {
        // The sum swings between -1 and 19 dB, hence the clamp at 0 below: a reduction is never
        // sent as a gain. The largest, 19 dB, becomes -4864 and stays within the -6400 range of
        // the histogram.
        const double reduction = 9.0 + 7.0 * std::sin(k / 23.0) + 3.0 * std::sin(k / 5.0);
        // In every 90 samples the gate is open for 40 and then closed for 50 at 16 to 24 dB. At k
        // = 40 the value is about 17.8 dB, sent as -4568.
        const double gate = k % 90 < 40 ? 0.0 : 20.0 + 4.0 * std::sin(k / 7.0);
        SendBlockWith(0x1004, {{48, static_cast<GAIN>(-std::max(reduction, 0.0) * 256)},
                               {0, static_cast<GAIN>(-gate * 256)}});
    }
    auto* comp = new cHistogramWidget(form);
    comp->setGeometry(15, 40, 230, 45);
    comp->Setup("Comp GR Histogram", -6400, 0);
    comp->LinkToMeter(MakeMeterPoint(METER_INPUT_COMP_GR, 0), 0);
    Gallery::Caption(form, QStringLiteral("Compressor"), 15, 87, 230);
    auto* gate = new cHistogramWidget(form);
    gate->setGeometry(15, 105, 230, 45);
    gate->Setup("Gate GR Histogram", -6400, 0);
    gate->LinkToMeter(MakeMeterPoint(METER_INPUT_GATE_GR, 0), 0);
    // The widget is told directly that it is inactive; the reductions it was linked to are the
    // same kind of data as the compressor's.
    gate->FlagReceived(false);
    Gallery::Caption(form, QStringLiteral("Gate (inactive)"), 15, 152, 230);
    LinkAll(400);
    Save("Histograms");
}

// The drawn switch pictures at their real sizes: green and red on/off switches and the five LED-coloured push
// buttons, in their normal, pressed and disabled looks.
TEST_F(MetersGallery, SwitchImages)
{
    QWidget* form = Form(QStringLiteral("Switch button images"), QSize(560, 330));
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(80, 34);
    // The row owns its pictures, because the factory hands out raw pointers that are wrapped at
    // once. This makes the rows move-only, so they are pushed as temporaries.
    struct sRow
    {
        const char* mName;
        std::unique_ptr<cSwitchImages> mImages;
    };
    // The bright shade comes first and the dark shade second, in the order in which
    // GetButtonSwitchImages() takes them.
    const QColor led[5][2] = {{QColor(90, 224, 90), QColor(27, 68, 27)},
                              {QColor(255, 51, 51), QColor(77, 15, 15)},
                              {QColor(255, 200, 0), QColor(128, 100, 0)},
                              {QColor(50, 130, 255), QColor(25, 65, 128)},
                              {QColor(204, 204, 204), QColor(120, 120, 120)}};
    std::vector<sRow> rows;
    rows.push_back({"Green on/off", std::unique_ptr<cSwitchImages>(factory->GetOnOffSwitchImages(size, 30, 25))});
    rows.push_back({"Red on/off", std::unique_ptr<cSwitchImages>(factory->GetOnOffSwitchImages(size, 30, 26))});
    const char* const ledNames[5] = {"LED green", "LED red", "LED amber", "LED blue", "LED grey"};
    for (int k = 0; k < 5; ++k)
    {
        rows.push_back({ledNames[k], std::unique_ptr<cSwitchImages>(
                                         factory->GetButtonSwitchImages(size, 30, led[k][0], led[k][1]))});
    }
    // The captions must stay in the order of the pictures array in the loop below. The disabled
    // column shows state 1, the switched-on one.
    const char* const columns[5] = {"off", "off pressed", "on", "on pressed", "disabled"};
    for (int c = 0; c < 5; ++c)
    {
        Gallery::Caption(form, QString::fromLatin1(columns[c]), 100 + 92 * c, 30, 80);
    }
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // Seven rows, 38 pixels apart: the last starts at 48 + 6 * 38 = 276 and its 34-pixel
        // picture ends at 310, inside the 330-pixel form.
        const int y = 48 + 38 * static_cast<int>(r);
        Gallery::Caption(form, QString::fromLatin1(rows[r].mName), 4, y + 10, 90);
        const QPixmap pictures[5] = {rows[r].mImages->GetPixmap(0), rows[r].mImages->GetDownPixmap(0),
                                     rows[r].mImages->GetPixmap(1), rows[r].mImages->GetDownPixmap(1),
                                     rows[r].mImages->GetDisabledPixmap(1)};
        for (int c = 0; c < 5; ++c)
        {
            auto* picture = new cImageWidget(form);
            // Only the position is set here; the size is left to SetPixmap().
            picture->move(100 + 92 * c, y);
            picture->SetPixmap(pictures[c], cImageWidget::SCALE_FIXED_SIZE);
        }
    }
    Save("SwitchImages");
}
