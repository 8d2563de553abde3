// The FX page in the gallery: the real dialog of a whole console in this process with programs loaded into the
// engine's units, rendered at 800 x 600: the rack with the generic panel of the selected unit, the library in its
// factory and user modes, the back panel patched as send and return and as an insert, and the outputs view; then
// the front panel the rack makes for each of the 38 programs, on its own, and the reverb and delay panels' modes.

#include "Gallery.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/FXUnits/BeatDelayControlUnits.h"
#include "Oru-Core/FXUnits/DeEsserControlUnit.h"
#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/FX4FigureValueWidget.h"
#include "Oru-Core/FXUnits/FXBackPanel.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXTapNoteWidget.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"
#include "Oru-Core/FXUnits/TransientControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Platform/SystemRoot.h"
#include "kit/DynEQGraphFixture.h"
#include "kit/FXPageFixture.h"
#include "kit/FactoryContent.h"

#include <QRegExp>
#include <QTest>

#include <memory>
#include <vector>

namespace
{
// Factory entries of a few classes, as the console's factory library file holds them.
const std::vector<cFXPageFixture::sFXEntry> kFactoryEntries = {
    {"Big Hall", LIBRARY_LOCATION_FACTORY, IFX_PROG_HALL},
    {"Concert Hall", LIBRARY_LOCATION_FACTORY, IFX_PROG_HALL},
    {"Vocal Plate", LIBRARY_LOCATION_FACTORY, IFX_PROG_CLASSIC},
    {"Drum Room", LIBRARY_LOCATION_FACTORY, IFX_PROG_ROOM},
    {"Slap Echo", LIBRARY_LOCATION_FACTORY, IFX_PROG_ECHO},
    {"Wide Chorus", LIBRARY_LOCATION_FACTORY, IFX_PROG_CHORUS},
    {"Gentle Hall", LIBRARY_LOCATION_FACTORY, IFX_PROG_HALL},
};

class FXGallery : public cFXPageFixture
{
protected:
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    void StartOnTheFXPage() { ASSERT_TRUE(cFXPageFixture::StartOnTheFXPage(kFactoryEntries)); }
    void SaveScreen(const char* name)
    {
        Run(4);
        EXPECT_FALSE(Gallery::Save(*mDialog, QString::fromLatin1(name)).isEmpty());
    }
    // A rack of five programs: an echo in unit 1, a chorus in 2, the hall in 3 (selected), a room in 5 and the
    // dynamic equaliser in 8.
    void FillTheRack()
    {
        ASSERT_TRUE(Load(0, IFX_PROG_ECHO, "Slap Echo"));
        ASSERT_TRUE(Load(1, IFX_PROG_CHORUS, "Wide Chorus"));
        ASSERT_TRUE(Load(2, IFX_PROG_HALL, "Big Hall"));
        ASSERT_TRUE(Load(4, IFX_PROG_ROOM, "Drum Room"));
        ASSERT_TRUE(Load(7, IFX_PROG_DYNAMIC_EQ_4, "Vocal DynEQ"));
        mForm->SelectFXUnit(2, false);
        Run(4);
    }
};
} // namespace

TEST_F(FXGallery, Rack)
{
    StartOnTheFXPage();
    SaveScreen("fx-rack-empty");
    FillTheRack();
    SaveScreen("fx-rack-hall");
    mForm->SelectFXUnit(7, false);
    SaveScreen("fx-rack-dynamic-eq");
    // The programs whose units share no other family's logo: the tremolo, gated resonator, speaker matrix and
    // overdrive in units 4, 6, 7 and 8, the overdrive selected.
    ASSERT_TRUE(Load(3, IFX_PROG_TREMOLO, "Tremolo"));
    ASSERT_TRUE(Load(5, IFX_PROG_GATED_RESONATOR, "GatedRes"));
    ASSERT_TRUE(Load(6, IFX_PROG_SPEAKER_MATRIX, "SpkrMatrix"));
    ASSERT_TRUE(Load(7, IFX_PROG_OVERDRIVE, "Overdrive"));
    mForm->SelectFXUnit(7, false);
    SaveScreen("fx-rack-own-logos");
}

TEST_F(FXGallery, Library)
{
    StartOnTheFXPage();
    FillTheRack();
    cFXLibraryForm* library = mForm->GetLibraryForm();
    library->SetLibraryButtonState(true);
    int hall = -1;
    for (int type = 0; type < cFXLibraryForm::kClasses; ++type)
    {
        for (const sLibraryKey& key : library->GetFactoryKeys(type))
        {
            hall = key.mName == QLatin1String("Big Hall") ? type : hall;
        }
    }
    ASSERT_GE(hall, 0);
    library->GetClassList()->SetSelectedIndex(hall);
    library->GetFactoryList(hall)->SetSelectedIndex(1);
    SaveScreen("fx-library-factory");

    library->StoreLibrary(QStringLiteral("Sunday Hall"));
    library->StoreLibrary(QStringLiteral("Choir Verb"));
    for (int i = 0; i < 400 && Holder()->GetLibraryManager()->GetQueuedCommands() > 0; ++i)
    {
        Run(1);
    }
    library->SetLibraryButtonState(true);
    emit library->GetButton("cFXLibraryForm::mUserUSBButton")->Pressed();
    SaveScreen("fx-library-user");
}

TEST_F(FXGallery, BackPanel)
{
    StartOnTheFXPage();
    FillTheRack();
    mForm->ShowBackPanel(true);
    SaveScreen("fx-back-panel-send-return");

    cFXUniversalBackPanel* back = mForm->GetBackPanel(2);
    ASSERT_NE(back, nullptr);
    back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_INSERT);
    back->GetInsertFXChannelTypeList()->SetCurrentIndex(0);
    back->SetNumber(cFXControlUnitBackPanelBase::NUMBER_INSERT, 4);
    EXPECT_EQ(back->GetNumber(cFXControlUnitBackPanelBase::NUMBER_INSERT), 4);
    back->ApplyNewInsertFXSendAndReturn();
    Run(20);
    SaveScreen("fx-back-panel-insert");

    back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);
    back->GetSystemFXChannelTypeList()->SetCurrentIndex(3);
    SaveScreen("fx-back-panel-mix-return-choice");
    emit back->GetCancelButton()->Released();
    back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);
    back->GetViewOutputsButton()->SetState(1);
    emit back->GetViewOutputsButton()->StateChangedSignal(1);
    SaveScreen("fx-back-panel-outputs");

    // Unit 1 holds the echo: its back panel's texts take the echo's colours.
    mForm->SelectFXUnit(0, false);
    SaveScreen("fx-back-panel-echo");
}

// Each program's front panel as the rack makes it for unit 1, on its own, with its factory preset recalled: the
// empty slot's, the generic panel of every effect without a panel of its own, and the memory test panels (which
// the factory library leaves out, loaded as an editor loads them).
TEST_F(FXGallery, PanelOfEveryProgram)
{
    ASSERT_TRUE(FactoryContent::Install(cSystemRoot::Root()));
    StartOnTheFXPage();
    for (UWORD program = 0; program < IFX_PROG_COUNT; ++program)
    {
        const char* name = cFXProgramDefine::GetProgramName(program);
        ASSERT_TRUE(LoadFactoryPreset(0, program)) << name;
        cFXControlUnitBase* panel = mForm->GetFrontPanel(0);
        ASSERT_NE(panel, nullptr) << name;
        QString file = QStringLiteral("fx-panel-%1-%2").arg(program, 2, 10, QLatin1Char('0')).arg(QLatin1String(name));
        file = file.toLower().replace(QRegExp(QStringLiteral("[^a-z0-9-]+")), QStringLiteral("-"));
        Run(2);
        EXPECT_FALSE(Gallery::Save(*panel, file).isEmpty()) << name;
    }
}

// The strips under the panel: unit 3 fed by its FX send and returned to its FX return (send fader, PAFL, mute and
// meter; the return with PEQ In), then with a stereo aux selected for sends (the current-mix strip); fed by input 4's direct output (the "Trim" fader and the direct-output texts);
// inserted on input 5 (the insert strips with the bypass text, IN touched).
TEST_F(FXGallery, Strips)
{
    StartOnTheFXPage();
    FillTheRack();
    SaveScreen("fx-strips-send-return");
    for (cChannel* mix : Holder()->GetChannelManager()->GetActiveMixChannels())
    {
        if (mix->IsPrimary() && mix->GetChannelStripType() == STRIP_STEREO_AUX)
        {
            Holder()->SetSelectedMixChannel(mix);
            break;
        }
    }
    SaveScreen("fx-strips-current-mix");
    cAudioSendRecievePointManager* points = Holder()->GetPointManager();
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 8, SOURCE_DIRECT_OUTPUT, 3);
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 9, SOURCE_DIRECT_OUTPUT, 3);
    ASSERT_TRUE(RunUntilFX([] { return Unit(2)->GetFirstInputSourceType().mSourceType == SOURCE_DIRECT_OUTPUT; }));
    SaveScreen("fx-strips-direct-out");
    QList<sASRPMTask> tasks = Unit(2)->CreateInsertTasks(Holder()->GetChannelManager()->GetInputChannels().at(4));
    points->PerformTasks(tasks);
    ASSERT_TRUE(RunUntilFX([] { return Unit(2)->IsInsertMode(); }));
    Run(4);
    mForm->GetStrips()->Strips(2).mInsertIn->SetState(1);
    SaveScreen("fx-strips-insert");
}

// The FX return EQ popup of unit 3 over the panel: its band controls, then the graph with the LF band a low shelf
// lifted by 6 dB.
TEST_F(FXGallery, ReturnPEQ)
{
    StartOnTheFXPage();
    FillTheRack();
    mForm->GetStrips()->Strips(2).mPEQButton->SetState(1);
    mForm->PEQButtonPressedRequested(2);
    SaveScreen("fx-return-peq-bands");
    cRecordingListener editor("FX PEQ Editor", 2);
    const UWORD eq = Router()->FindObject(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE, 2).c_str())->GetHandle();
    editor.Send(eq, 0x1012, {PEQ_LOW_SHELF});
    editor.Send(eq, 0x1006, {0x86, 0x00});
    mForm->GetPEQGraphSwitch()->SetState(1);
    Run(6);
    SaveScreen("fx-return-peq-graph");
}

// The reverb panel in expert mode on its second page, and then with "Plate" (the EMT program) on its first page;
// the stereo delay with its link on (the right side greyed).
TEST_F(FXGallery, ReverbExpertPagesAndLinkedDelay)
{
    StartOnTheFXPage();
    ASSERT_TRUE(Load(0, IFX_PROG_HALL, "Big Hall"));
    auto* reverb = dynamic_cast<cSMR1FXControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(reverb, nullptr);
    reverb->GetExpertButton()->SetState(1);
    QTest::mouseClick(reverb->GetPageButton(), Qt::LeftButton);
    Run(2);
    EXPECT_FALSE(Gallery::Save(*reverb, QStringLiteral("fx-panel-reverb-expert-echoes")).isEmpty());
    QTest::mouseClick(reverb->GetPageButton(), Qt::LeftButton);
    QTest::mouseClick(reverb->GetPageButton(), Qt::LeftButton);
    QTest::mouseClick(reverb->GetPageButton(), Qt::LeftButton);
    QTest::mouseClick(reverb->GetPageButton(), Qt::LeftButton);
    ASSERT_TRUE(Load(0, IFX_PROG_EMT, "Plate"));
    Run(2);
    EXPECT_FALSE(Gallery::Save(*reverb, QStringLiteral("fx-panel-reverb-expert-plate")).isEmpty());

    ASSERT_TRUE(Load(0, IFX_PROG_STEREO_DELAY, "Stereo Delay"));
    auto* delay = dynamic_cast<cStereoDelayControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(delay, nullptr);
    QTest::mouseClick(delay->GetLinkSwitch(), Qt::LeftButton);
    Run(6);
    EXPECT_FALSE(Gallery::Save(*delay, QStringLiteral("fx-panel-stereo-delay-linked")).isEmpty());
}

// The tempo delays in tempo mode: the bucket brigade with its tempo display and fraction selectors, the stereo
// tap delay linked, locked to the global tempo and with note symbols.
TEST_F(FXGallery, BeatDelaysInTempoMode)
{
    StartOnTheFXPage();
    const auto press = [this](cBeatDelayControlUnitBase* panel, const char* row) {
        QTest::mouseClick(panel->GetRowWidget(row), Qt::LeftButton);
        Run(6);
    };
    ASSERT_TRUE(Load(0, IFX_PROG_BUCKET_BRIGADE, "Bucket Brigade"));
    auto* bucket = dynamic_cast<cBucketBrigadeControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(bucket, nullptr);
    press(bucket, "mBPMMode");
    EXPECT_FALSE(Gallery::Save(*bucket, QStringLiteral("fx-panel-bucket-brigade-tempo")).isEmpty());

    ASSERT_TRUE(Load(0, IFX_PROG_DELAY, "Delay"));
    auto* stereo = dynamic_cast<cStereoBeatDelayControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(stereo, nullptr);
    for (const char* row : {"mLink", "mBPMMode", "mLock", "mNoteMode"})
    {
        press(stereo, row);
    }
    EXPECT_FALSE(Gallery::Save(*stereo, QStringLiteral("fx-panel-stereo-tap-delay-locked-notes")).isEmpty());
}

namespace
{
// A driver object's value text, as a value interpreter sends it.
class cGalleryValueText : public QObject
{
    Q_OBJECT

public:
    explicit cGalleryValueText(const QString& text)
        : mText(text)
    {
    }
    Q_INVOKABLE void Interpret() { emit ValueTextChanged(mText); }

signals:
    void ValueTextChanged(QString ValueText);

private:
    QString mText;
};
} // namespace

// The four-figure delay display on the bucket-brigade screen picture, showing 250 ms as "0250", right-aligned in
// its four cells, and the same display attached to the touch-and-turn encoder.
TEST_F(FXGallery, FourFigureDelayDisplay)
{
    StartOnTheFXPage();
    const sValueWidgetImages* screen = Holder()->GetFXImages()->GetBucketBrigadeScreenImages();
    ASSERT_NE(screen, nullptr);
    QWidget ground;
    ground.resize(170, 60);
    ground.setStyleSheet(QStringLiteral("background: #202020"));
    cFX4FigureValueWidget idle(cFXControlUnitBase::PanelTextStyle(FONT_DIGITAL_7_20, 0xFFFF3020), screen->mImages,
                               &ground);
    cFX4FigureValueWidget attached(cFXControlUnitBase::PanelTextStyle(FONT_DIGITAL_7_20, 0xFFFF3020),
                                   screen->mImages, &ground);
    cGalleryValueText delay(QStringLiteral("0250"));
    for (cFX4FigureValueWidget* display : {&idle, &attached})
    {
        display->setGeometry(display == &idle ? 7 : 92, 7, 71, 46);
        display->SetTextLayout(2, 6);
        display->ConnectFiguresToDriver(&delay);
    }
    attached.ConnectedToExternalControl();
    Run(2);
    EXPECT_FALSE(Gallery::Save(ground, QStringLiteral("fx-four-figure-display")).isEmpty());
}

// The note-value selectors of the tap delays at 120 BPM, in both picture families of the bucket brigade: a
// quarter, a dotted half, a whole (marked: it does not fit 2700 ms) and a dotted whole.
TEST_F(FXGallery, TapNoteSelectorsAt120BPM)
{
    StartOnTheFXPage();
    cFXImages* images = Holder()->GetFXImages();
    QWidget ground;
    ground.resize(4 * 56 + 8, 2 * 84 + 8);
    ground.setStyleSheet(QStringLiteral("background: #202020"));
    const cFXTapNoteWidgetImages* sets[2] = {images->GetBucketBrigadeNoteControlImages(),
                                             images->GetBucketBrigadeFractionControlImages()};
    const int notes[4] = {7, 12, 13, 14};
    std::vector<std::unique_ptr<cFXTapNoteWidget>> selectors;
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            selectors.push_back(std::make_unique<cFXTapNoteWidget>(&ground));
            cFXTapNoteWidget* selector = selectors.back().get();
            selector->SetImages(sets[row], false);
            selector->setGeometry(8 + 56 * column, 8 + 84 * row, 48, 76);
            selector->StorePosition(notes[column] / 14.0f);
            selector->SetBPM(120);
        }
    }
    Run(2);
    EXPECT_FALSE(Gallery::Save(ground, QStringLiteral("fx-tap-note-selectors-120bpm")).isEmpty());
}

// The de-esser linked: mirrors of the first channel's knobs and its LPF value in the second channel's places.
TEST_F(FXGallery, DeEsserLinked)
{
    StartOnTheFXPage();
    ASSERT_TRUE(Load(0, IFX_PROG_DE_ESSER, "Deesser"));
    auto* deEsser = dynamic_cast<cDeEsserControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(deEsser, nullptr);
    QTest::mouseClick(deEsser->GetLinkSwitch(), Qt::LeftButton);
    Run(6);
    EXPECT_FALSE(Gallery::Save(*deEsser, QStringLiteral("fx-panel-de-esser-linked")).isEmpty());
}

// The transient designer linked, the first channel's push switch on: the linked row in the lower place, no shade.
TEST_F(FXGallery, TransientLinked)
{
    StartOnTheFXPage();
    ASSERT_TRUE(Load(0, IFX_PROG_TRANSIENT, "Transient"));
    auto* transient = dynamic_cast<cTransientDesignerControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(transient, nullptr);
    QTest::mouseClick(transient->GetStereoLink(), Qt::LeftButton);
    QTest::mouseClick(transient->GetControl(cTransientDesignerControlUnit::ROW_FIRST,
                                            cTransientDesignerControlUnit::kPushSwitch),
                      Qt::LeftButton);
    Run(6);
    EXPECT_FALSE(Gallery::Save(*transient, QStringLiteral("fx-panel-transient-linked")).isEmpty());
}

#include "FXGallery.moc"

// The gated reverb at its limit (predelay 170 ms, attack 100, hold 200, release 200: "MAX" and the warning sign
// right of the envelope) and the rotary speaker with its microphones on the third position (the separation knob
// and its lit picture shown).
TEST_F(FXGallery, GatedReverbAtItsLimitAndRotarySpeakerSeparation)
{
    StartOnTheFXPage();
    mPanelUnit = 0;
    ASSERT_TRUE(Load(0, IFX_PROG_GATED_VERB, "GatedVerb"));
    cFXControlUnitBase* gated = mForm->GetFrontPanel(0);
    ASSERT_NE(gated, nullptr);
    const UWORD times[][2] = {{0, 0x8AA0}, {2, 0x8640}, {3, 0x8C80}, {4, 0x8C80}};
    for (const auto& time : times)
    {
        SendValue(time[0], time[1]);
    }
    Run(8);
    EXPECT_FALSE(Gallery::Save(*gated, QStringLiteral("fx-panel-gated-reverb-limit")).isEmpty());

    ASSERT_TRUE(Load(0, IFX_PROG_ROTATOR, "Rotator"));
    cFXControlUnitBase* rotary = mForm->GetFrontPanel(0);
    ASSERT_NE(rotary, nullptr);
    SendValue(7, 0x8030);
    Run(8);
    EXPECT_FALSE(Gallery::Save(*rotary, QStringLiteral("fx-panel-rotary-speaker-separation")).isEmpty());
}

// The dimension chorus as it comes up (mode Off), then on mode 2, switched to send.
TEST_F(FXGallery, DimensionChorusModes)
{
    StartOnTheFXPage();
    mPanelUnit = 0;
    ASSERT_TRUE(Load(0, IFX_PROG_DIMENSION_CHORUS, "Dimension Chorus"));
    cFXControlUnitBase* dimension = mForm->GetFrontPanel(0);
    ASSERT_NE(dimension, nullptr);
    Run(8);
    EXPECT_FALSE(Gallery::Save(*dimension, QStringLiteral("fx-panel-dimension-chorus-off")).isEmpty());
    SendValue(0, 0x8020);
    SendValue(1, 0x8010);
    Run(8);
    EXPECT_FALSE(Gallery::Save(*dimension, QStringLiteral("fx-panel-dimension-chorus-mode-2-send")).isEmpty());
}

// The dynamic EQ with four working bands and live gains from the board: a low shelf at 100 Hz cutting, bells at
// 500 Hz and 2 kHz (the second boosting) and a high shelf at 8 kHz, on the Thresh page; then the Filter page with
// band 4 out and shaded; then graph mode, the graph enlarged over the band controls.
TEST_F(FXGallery, DynamicEQPagesAndGraphMode)
{
    StartOnTheFXPage();
    mPanelUnit = 0;
    ASSERT_TRUE(Load(0, IFX_PROG_DYNAMIC_EQ_4, "Vocal DynEQ"));
    auto* panel = dynamic_cast<cDynamicEQ4ControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(panel, nullptr);
    const struct
    {
        UWORD mFrequency;
        int mWidth, mCutBoost, mThreshold, mAbove;
        double mLive;
    } bands[4] = {
        {21398, 0, 11, -32, 0, -6.0}, {32098, 11, 18, -12, 0, -3.0}, {41314, 16, 37, -20, 1, 5.0},
        {50530, 0, 8, -8, 0, -9.0},
    };
    for (int b = 0; b < 4; ++b)
    {
        const auto step = [](int s) { return static_cast<UWORD>(0x8000 + 16 * s); };
        SendValue(static_cast<UWORD>(4 + b), bands[b].mFrequency);
        SendValue(static_cast<UWORD>(0 + b), step(bands[b].mWidth));
        SendValue(static_cast<UWORD>(8 + b), step(bands[b].mCutBoost));
        SendValue(static_cast<UWORD>(12 + b), step(bands[b].mThreshold));
        SendValue(static_cast<UWORD>(16 + b), step(bands[b].mAbove));
        SendValue(static_cast<UWORD>(24 + b), step(1));
        ASSERT_TRUE(DynEQBandMeters::SetBandGain(*mBoard, b, bands[b].mLive, 0));
    }
    cDynEQMeterNetObject* meter = panel->GetGraph()->GetMeterObject();
    ASSERT_TRUE(RunUntilFX([&] { return meter->GetValue(0) != 0 && meter->GetValue(3) != 0; }, 800));
    Run(8);
    EXPECT_FALSE(Gallery::Save(*panel, QStringLiteral("fx-panel-dynamic-eq-thresh-live")).isEmpty());

    SendValue(24 + 3, 0x8000);
    QTest::mouseClick(panel->GetPageButton(1), Qt::LeftButton);
    Run(8);
    EXPECT_FALSE(Gallery::Save(*panel, QStringLiteral("fx-panel-dynamic-eq-filter-band-4-out")).isEmpty());

    QTest::mouseClick(panel->GetGraphModeArea(), Qt::LeftButton);
    Run(8);
    EXPECT_FALSE(Gallery::Save(*panel, QStringLiteral("fx-panel-dynamic-eq-graph-mode")).isEmpty());
}

// The pitch doubler with its left modulation on (the left shade gone, the right one over the right voice's
// modulation controls), delays and cents moved from the middle and the left level at 0 dB; the vocal shifter
// linked (the copies of the left voice's knobs, octave and flatten in the right half) with the left voice a fifth
// up and 25 cents sharp.
TEST_F(FXGallery, PitchDoublerModulationAndVocalShifterLinked)
{
    StartOnTheFXPage();
    mPanelUnit = 0;
    ASSERT_TRUE(Load(0, IFX_PROG_PITCH_DOUBLER, "PitchDoubler"));
    cFXControlUnitBase* doubler = mForm->GetFrontPanel(0);
    ASSERT_NE(doubler, nullptr);
    const UWORD doublerValues[][2] = {{0, 0x0200}, {1, 0x0100}, {2, 0x8000}, {3, 0x7600}, {4, 0x8080},
                                      {6, 0x8320}, {8, 0x80A0}, {10, 0x8010}, {12, 0x8020}, {13, 0x7FD0}};
    for (const auto& value : doublerValues)
    {
        SendValue(value[0], value[1]);
    }
    Run(8);
    EXPECT_FALSE(Gallery::Save(*doubler, QStringLiteral("fx-panel-pitch-doubler-modulation")).isEmpty());

    ASSERT_TRUE(Load(0, IFX_PROG_VOCAL_SHIFT, "VocalShift"));
    cFXControlUnitBase* shifter = mForm->GetFrontPanel(0);
    ASSERT_NE(shifter, nullptr);
    const UWORD shifterValues[][2] = {{1, 0x8070}, {0, 0x8019}, {2, 0x8000}, {6, 0x80A0}, {7, 0x8010}};
    for (const auto& value : shifterValues)
    {
        SendValue(value[0], value[1]);
    }
    Run(8);
    EXPECT_FALSE(Gallery::Save(*shifter, QStringLiteral("fx-panel-vocal-shifter-linked")).isEmpty());
}
