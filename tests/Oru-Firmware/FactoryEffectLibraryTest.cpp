// The stand-in factory effect library the build makes (tools/factory-content), installed into the console's
// sandbox as an installed console has it, against the whole console in this process: it holds a preset of every
// effect program, made from the program's definitions, filed under the program's effect class; each recalled into
// unit 1 by touches on the library page runs that program on the unit's DSP slot, and the rack shows that
// program's panel. The effects' clock is a settable one that moves 40 ms with every tick.

#include "Common/Audio/Effects/FXCodeImages.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/Shared/FXUnitTypes.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/EventLog/EventLoggerController.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"
#include "Platform/SystemRoot.h"
#include "kit/FXPageFixture.h"
#include "kit/FactoryContent.h"
#include "kit/LogCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The panel the rack builds for each program, in program order.
const char* const kPanels[IFX_PROG_COUNT] = {
    "cNullFXControlUnit",               // Empty Rack
    "cNullFXControlUnit",               // Bypass
    "cSMR1FXControlUnit",               // Classic
    "cSMR1FXControlUnit",               // Hall
    "cSMR1FXControlUnit",               // EMT
    "cSMR1FXControlUnit",               // Room
    "cTestFXControlUnit",               // TwoTapDelay
    "cModulatorFlangerControlUnit",     // Flanger
    "cModulatorChorusControlUnit",      // Chorus
    "cModulatorDoublerControlUnit",     // Doubler
    "cDigitalDelaySubTsControlUnit",    // TwoTapDelaySubTs
    "cTestFXControlUnit",               // Tremolo
    "cModulatorSymphonicControlUnit",   // the symphonic chorus
    "cSubHarmonicFXControlUnit",        // Sub Harmonic Synth
    "cGatedVerbControlUnit",            // GatedVerb
    "cTestFXControlUnit",               // GatedRes
    "cModulatorPhaserControlUnit",      // Phaser
    "cTestFXControlUnit",               // SpkrMatrix
    "cTestFXControlUnit",               // FX V3 Rack
    "cSDRAMTestFXControlUnit",          // SDRAM Test
    "cStereoDelayControlUnit",          // StereoDelay
    "cDeEsserControlUnit",              // Deesser
    "cSDRAMTestV2FXControlUnit",        // SDRAM Test V2
    "cSDRAMTestV3FXControlUnit",        // SDRAM Test V3
    "cSDRAMTestV4FXControlUnit",        // SDRAM Test V4
    "cVocalShifterControlUnit",         // VocalShift
    "cPitchDoublerControlUnit",         // PitchDoubler
    "cRotarySpeakerControlUnit",        // Rotator
    "cDynamicEQ4ControlUnit",           // Dynamic EQ 4
    "cMultiBCompressorFourControlUnit",  // MultiBC Four
    "cMultiBCompressorThreeControlUnit", // MultiBCThree
    "cTransientDesignerControlUnit",    // Transient
    "cTestFXControlUnit",               // Overdrive
    "cTestFXControlUnit",               // Distortion
    "cBucketBrigadeControlUnit",        // Bucket Brigade
    "cStereoBeatDelayControlUnit",      // Delay
    "cEchoControlUnit",                 // Echo
    "cDimensionControlUnit",            // Dimension Chorus
};

constexpr UBYTE kUnit1 = 0;

// The frequencies the factory presets spread over their range: a dynamic EQ's bands, a multiband's crossovers.
bool IsSpreadFrequency(ULONG type)
{
    return type == IFX_PARAM_DYNAMIC_EQ_FREQUENCY || type == IFX_PARAM_MULTIBAND_FREQ_0 ||
           type == IFX_PARAM_MULTIBAND_FREQ_1 || type == IFX_PARAM_MULTIBAND_FREQ_2;
}

// The maker's test programs, which the factory library leaves out.
bool IsTestProgram(ULONG program)
{
    return program == IFX_PROG_FX_V3_RACK || program == IFX_PROG_SDRAM_TEST || program == IFX_PROG_SDRAM_TEST_V2 ||
           program == IFX_PROG_SDRAM_TEST_V3 || program == IFX_PROG_SDRAM_TEST_V4;
}

// The value formats whose raw values count steps of 16 from 0x8000.
bool IsStepEncoded(ULONG format)
{
    return format == 4 || format == 5 || format == 6 || format == 7 || format == 9 || format == 20;
}

class FactoryEffectLibraryTest : public cFXPageFixture
{
protected:
    // The console on the FX page of a sandbox with the build's factory content.
    bool StartWithTheFactoryLibrary()
    {
        return FactoryContent::Install(cSystemRoot::Root()) && StartOnTheFXPage({});
    }

    static cLibraryManager* Libraries() { return Holder()->GetLibraryManager(); }

    // The factory "FX" preset whose status holds the program (there must be one, none for a test program).
    static sLibraryKey PresetOf(ULONG program)
    {
        QList<sLibraryKey> keys;
        Libraries()->GetLibraryKeys(keys, LIBRARY_LOCATION_FACTORY, QStringLiteral("FX"));
        sLibraryKey found;
        int count = 0;
        for (const sLibraryKey& key : keys)
        {
            const tLibraryData data = Libraries()->GetCopyOfLibraryDataList(key);
            if (!data.isEmpty() && data.first().size() >= 3 && static_cast<UBYTE>(data.first().at(2)) == program)
            {
                found = key;
                ++count;
            }
        }
        EXPECT_EQ(count, IsTestProgram(program) ? 0 : 1) << "factory presets of program " << program;
        return found;
    }

    // The row of the effect classes list a program's presets are filed under: its effect family in the order the
    // page offers them, the last row ("Empty Rack") for a family it does not offer.
    static int ClassRow(ULONG program)
    {
        const QString family = cFXProgramDefine::GetFXUnitType(program).mFamilyName;
        for (int row = 0; row < kNumberOfOfferedFXFamilies; ++row)
        {
            if (family == QLatin1String(kFXFamilyNames[kFXFamilyOfferOrder[row]]))
            {
                return row;
            }
        }
        return kNumberOfOfferedFXFamilies - 1;
    }

    static int RowOf(cListboxWidget* list, const QString& text)
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
            if (list->GetItemText(row) == text)
            {
                return row;
            }
        }
        return -1;
    }

    // A tap on a row of a list box, the list first scrolled (a turn of the wheel) so that the row is on show.
    static void TapRow(cListboxWidget* list, int row)
    {
        ASSERT_NE(list, nullptr);
        ASSERT_GE(row, 0);
        const int top = cListboxWidget::GetListPadding() + row * list->GetRowHeight();
        const int below = top + list->GetRowHeight() - list->GetScrollOffset() - list->height();
        const int above = list->GetScrollOffset() - top;
        const int scroll = below > 0 ? below : (above > 0 ? -above : 0);
        if (scroll != 0)
        {
            QWheelEvent wheel(QPointF(list->width() / 2, list->height() / 2), list->mapToGlobal(QPoint()), QPoint(),
                              QPoint(0, -scroll), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
            QApplication::processEvents();
        }
        const QPoint point(list->width() / 2, top + list->GetRowHeight() / 2 - list->GetScrollOffset());
        ASSERT_TRUE(list->rect().contains(point)) << "row " << row << " on show";
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
    }

    // The preset recalled from the library page into the selected unit: the page opened, its class and the preset
    // tapped, Recall pressed.
    void RecallFromTheLibraryPage(ULONG program, const sLibraryKey& preset)
    {
        cFXLibraryForm* library = mForm->GetLibraryForm();
        Click(library->GetButton("cFXLibraryForm::mLibraryButton"));
        ASSERT_TRUE(library->IsPopupShown());
        if (!library->IsFactoryMode())
        {
            Click(library->GetButton("cFXLibraryForm::mFactoryButton"));
        }
        const int classRow = ClassRow(program);
        TapRow(library->GetClassList(), classRow);
        ASSERT_EQ(library->GetClassList()->GetSelectedIndex(), classRow);
        cListboxWidget* presets = library->GetFactoryList(classRow);
        ASSERT_TRUE(presets->isVisible());
        TapRow(presets, RowOf(presets, preset.mName));
        ASSERT_EQ(presets->GetItemText(presets->GetSelectedIndex()), preset.mName);
        Click(library->GetButton("cFXLibraryForm::mRecallButton"));
    }

    // Unit 1's slot holds the program's code image.
    bool CodeImageLoaded(ULONG program)
    {
        const ULONG* image = cFXCodeImages::Image(cFXProgramDefine::GetDSPCodeNumber(program));
        for (ULONG word : {0u, 1u, 511u, 1023u})
        {
            if (SlotWord(kUnit1, cBoardSimulator::eMemory::MEMORY_P, FX_AREA_CODE, word) != image[word])
            {
                return false;
            }
        }
        return true;
    }

    const char* PanelClass() const
    {
        const cFXControlUnitBase* panel = mForm->GetFrontPanel(kUnit1);
        return panel && panel->isVisible() ? panel->metaObject()->className() : "";
    }
};
} // namespace

// Every one of the 38 programs but the five test programs (the memory tests and the FX version 3 rack) has one
// factory preset, named after the program (the later of two programs of one name after its effect panel), holding
// the status a unit answers with: the program, the name, each fixed slot at its fixed value, each adjustable slot
// in the middle of its type's range (the flanger's pre-delay in the middle of the three steps its conversion
// defines, the band and crossover frequencies spread over their range, every band and channel switched in),
// unused slots 0, wet/dry 22, all 48 slots for the programs with parameters beyond slot 23. The
// library's "Version.txt" says it is a stand-in.
TEST_F(FactoryEffectLibraryTest, EveryProgramHasAPresetMadeFromItsDefinitions)
{
    ASSERT_TRUE(StartWithTheFactoryLibrary());
    QFile version(QFileInfo(GetFactoryLibrariesDirectory()).path() + QStringLiteral("/Version.txt"));
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_TRUE(version.readAll().startsWith("Stand-in"));
    QList<sLibraryKey> keys;
    Libraries()->GetLibraryKeys(keys, LIBRARY_LOCATION_FACTORY, QStringLiteral("FX"));
    EXPECT_EQ(keys.size(), IFX_PROG_COUNT - 5);

    for (ULONG program = 0; program < IFX_PROG_COUNT; ++program)
    {
        SCOPED_TRACE(program);
        const sLibraryKey key = PresetOf(program);
        if (IsTestProgram(program))
        {
            continue;
        }
        const QString programName = QString::fromLatin1(cFXProgramDefine::GetProgramName(program));
        const QString expectedName =
            program == IFX_PROG_SYMPHONIC_CHORUS ? QStringLiteral("Symphonic") : programName;
        EXPECT_EQ(key.mName, expectedName);
        const tLibraryData data = Libraries()->GetCopyOfLibraryDataList(key);
        ASSERT_EQ(data.size(), 1);
        const QByteArray& status = data.first();
        bool extras = false;
        for (ULONG slot = kIFXDefinitionSlots; slot < kIFXSlots; ++slot)
        {
            extras = extras ||
                     cFXProgramDefine::GetProgramParameterDefinition(program, slot).mParameterType != IFX_PARAM_NULL;
        }
        ASSERT_EQ(status.size(), extras ? 120 : 72);
        const auto byte = [&status](int at) { return static_cast<UBYTE>(status.at(at)); };
        const auto word = [&byte](int at) { return static_cast<UWORD>(byte(at) << 8 | byte(at + 1)); };
        EXPECT_EQ(byte(0), extras ? 3 : 2);
        EXPECT_EQ(word(1), program);
        EXPECT_EQ(QString::fromLatin1(status.mid(3, 19).constData()), expectedName);
        EXPECT_EQ(word(3 + 19 + 48), 22) << "wet/dry";
        // The band and crossover frequencies a panel draws side by side, in slot order.
        std::vector<ULONG> spread;
        for (ULONG slot = 0; slot < kIFXSlots; ++slot)
        {
            if (IsSpreadFrequency(cFXProgramDefine::GetProgramParameterDefinition(program, slot).mParameterType))
            {
                spread.push_back(slot);
            }
        }
        for (ULONG slot = 0; slot < static_cast<ULONG>(extras ? kIFXSlots : kIFXDefinitionSlots); ++slot)
        {
            const int at = 3 + 19 + 2 * static_cast<int>(slot) + (slot >= kIFXDefinitionSlots ? 2 : 0);
            const auto k = std::find(spread.begin(), spread.end(), slot);
            const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
            const sIFXDSPParameterType type = cFXProgramDefine::GetParameterTypeDefinition(parameter.mParameterType);
            if (parameter.mParameterType == IFX_PARAM_NULL)
            {
                EXPECT_EQ(word(at), 0) << "slot " << slot;
            }
            else if (parameter.mMode == sIFXCCParameter::kModeFixed)
            {
                EXPECT_EQ(word(at), parameter.mFixedValue) << "slot " << slot;
            }
            else if (parameter.mParameterType == IFX_PARAM_DYNAMIC_EQ_BAND_IN ||
                     parameter.mParameterType == IFX_PARAM_MULTIBAND_BAND_IN ||
                     parameter.mParameterType == IFX_PARAM_TRANSIENT_IN)
            {
                EXPECT_EQ(word(at), 0x8010) << "slot " << slot << ": the band or channel is in";
            }
            else if (k != spread.end())
            {
                const long n = static_cast<long>(spread.size());
                const long span = type.mMaximum - type.mMinimum;
                EXPECT_EQ(word(at), type.mMinimum + span * (k - spread.begin() + 1) / (n + 1)) << "slot " << slot;
            }
            else if (program == IFX_PROG_FLANGER && parameter.mParameterType == IFX_PARAM_MOD_PREDELAY)
            {
                EXPECT_EQ(word(at), 0x8020) << "slot " << slot;
            }
            else
            {
                const int span = type.mMaximum - type.mMinimum;
                const int middle = IsStepEncoded(type.mFormat) ? type.mMinimum + 16 * (span / 16 / 2)
                                                                : type.mMinimum + span / 2;
                EXPECT_EQ(word(at), middle) << "slot " << slot;
            }
        }
    }
    // Two cases by hand: Hall's predelay (slot 2, type 1: 0x8000 to 0x8AA0 in steps of 16) sits at step 85; the
    // flanger's pre-delay (slot 11, steps 1 to 3 of its conversion's rows) at step 2.
    const tLibraryData hall = Libraries()->GetCopyOfLibraryDataList(PresetOf(IFX_PROG_HALL));
    ASSERT_FALSE(hall.isEmpty());
    EXPECT_EQ(hall.first().mid(3 + 19 + 4, 2), QByteArray("\x85\x50", 2));
    const tLibraryData flanger = Libraries()->GetCopyOfLibraryDataList(PresetOf(IFX_PROG_FLANGER));
    ASSERT_FALSE(flanger.isEmpty());
    EXPECT_EQ(flanger.first().mid(3 + 19 + 22, 2), QByteArray("\x80\x20", 2));
    // The four-band compressor's crossovers (slots 20 to 22, codes 0x29CB to 0xDA71 of 4 Hz x 2^(code / 4608))
    // at a quarter, a half and three quarters of their range: about 110 Hz, 600 Hz and 3.3 kHz.
    const tLibraryData multiband = Libraries()->GetCopyOfLibraryDataList(PresetOf(IFX_PROG_MULTIBAND_FOUR));
    ASSERT_FALSE(multiband.isEmpty());
    EXPECT_EQ(multiband.first().mid(3 + 19 + 40, 6), QByteArray("\x55\xF4\x82\x1E\xAE\x47", 6));
}

// Each factory preset, recalled into unit 1 through the library page (its class tapped, the preset tapped, Recall),
// is the program "FX Manager 01" runs: the program's code image is in unit 1's slot on its DSP, the unit shows the
// preset's name and the rack's front panel for unit 1 is that program's panel.
TEST_F(FactoryEffectLibraryTest, EveryPresetRecalledFromTheLibraryPageRunsItsProgramAndShowsItsPanel)
{
    ASSERT_TRUE(StartWithTheFactoryLibrary());
    Click(mForm->GetUnitButton(kUnit1));
    ASSERT_EQ(mForm->GetSelectedUnit(), kUnit1);
    // From the last program down, so that each recall changes the program (and so the code image, mostly).
    for (ULONG program = IFX_PROG_COUNT; program-- > 0;)
    {
        SCOPED_TRACE(cFXProgramDefine::GetProgramName(program));
        const sLibraryKey preset = PresetOf(program);
        if (IsTestProgram(program))
        {
            continue;
        }
        ASSERT_TRUE(preset.IsValid());
        RecallFromTheLibraryPage(program, preset);
        if (HasFatalFailure())
        {
            return;
        }
        const bool runs = RunUntilFX([&] {
            return Unit(kUnit1)->GetProgramType() == static_cast<int>(program) && CodeImageLoaded(program) &&
                   QLatin1String(PanelClass()) == QLatin1String(kPanels[program]);
        });
        EXPECT_TRUE(runs) << "program " << Unit(kUnit1)->GetProgramType() << ", panel " << PanelClass();
        EXPECT_EQ(Unit(kUnit1)->GetProgramName(), preset.mName);
        EXPECT_EQ(mForm->GetUnitButton(kUnit1)->GetEffectFamily(), cFXProgramDefine::GetFXUnitTypeNumber(program));
    }
}

// Each factory preset recalled through the library page loads clean: no error line while it loads, runs and is
// shown, and the south toolbar's warning stays hidden.
TEST_F(FactoryEffectLibraryTest, EveryPresetLoadsWithoutAnErrorOrTheWarning)
{
    // The console's event logger, whose error events light the warning.
    std::unique_ptr<cEventLoggerController> logger(CreateEventLoggerController());
    ASSERT_TRUE(StartWithTheFactoryLibrary());
    Click(mForm->GetUnitButton(kUnit1));
    cWarningNotificationButtonWidget* warning = mDialog->GetSouthToolbar()->GetWarningButton();
    ASSERT_NE(warning, nullptr);
    Run(10);
    ASSERT_FALSE(warning->isVisibleTo(mDialog->GetSouthToolbar()));
    QList<sLibraryKey> keys;
    Libraries()->GetLibraryKeys(keys, LIBRARY_LOCATION_FACTORY, QStringLiteral("FX"));
    for (ULONG program = IFX_PROG_COUNT; program-- > 0;)
    {
        SCOPED_TRACE(cFXProgramDefine::GetProgramName(program));
        const sLibraryKey preset = PresetOf(program);
        if (IsTestProgram(program))
        {
            continue;
        }
        ASSERT_TRUE(preset.IsValid());
            // Each preset is judged on its own: the warning an earlier one lit is put out, as a look at the log does.
        warning->OnEventLogChecked();
        cLogCapture errors;
        RecallFromTheLibraryPage(program, preset);
        if (HasFatalFailure())
        {
            return;
        }
        EXPECT_TRUE(RunUntilFX([&] {
            return Unit(kUnit1)->GetProgramType() == static_cast<int>(program) &&
                   QLatin1String(PanelClass()) == QLatin1String(kPanels[program]);
        }));
        Run(10);
        for (const std::string& line : errors.Lines())
        {
            ADD_FAILURE() << line;
        }
        QApplication::processEvents();
        EXPECT_FALSE(warning->isVisibleTo(mDialog->GetSouthToolbar()));
    }
}
