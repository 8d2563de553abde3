// The layout of the "Audio Core SRAM" image follows from the order in which the engine is built: every
// object takes its regions one after the other. The golden map pins the order, the owner and the size of
// every region, so that a change that moves stored settings is made knowingly; the validity words of each
// object are checked at the first and last of its regions against the values the objects are specified with.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/EngineRootFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using sRegionRun = cBatteryBackedSRAMManager::sRegionRun;

// One run a line: its offset in hexadecimal, the owner in double quotes, the size of each region.
std::string Line(const sRegionRun& run)
{
    std::string line = QString::number(static_cast<qulonglong>(run.mOffset), 16).toStdString();
    line += " \"" + run.mOwner + "\"";
    for (ULONG size : run.mSizes)
    {
        line += " " + std::to_string(size);
    }
    return line;
}

std::vector<std::string> GoldenLayout()
{
    std::vector<std::string> lines;
    QFile file(QStringLiteral(ORU_ENGINE_GOLDEN_DIR "/AudioCoreSRAMLayout.txt"));
    if (!file.open(QIODevice::ReadOnly))
    {
        ADD_FAILURE() << "no golden layout at " << file.fileName().toStdString();
        return lines;
    }
    while (!file.atEnd())
    {
        const QByteArray line = file.readLine();
        if (!line.trimmed().isEmpty())
        {
            lines.push_back(line.left(line.endsWith('\n') ? line.size() - 1 : line.size()).toStdString());
        }
    }
    return lines;
}

// The two validity words each kind of object frames its regions with, as the objects are specified.
struct sValidityRow
{
    const char* mOwner; // the owner's name starts with this (or, marked, ends with it)
    bool mSuffix;
    UWORD mFirst;
    UWORD mSecond;
};
const sValidityRow kValidityWords[] = {
    {"Mardo Box Identification", false, 0x62D3, 0x122D},
    {"Rivlo Master Node", false, 0xAB56, 0x17E1},
    {"Remote Rivlo Analogue Input, Number ", false, 4900, 10280},
    {"Surface Analogue Input, Number ", false, 4900, 10280},
    {" Name Colour Manager", true, 49622, 53960},
    {"Main PAFL Gains", false, 52171, 48830},
    {"DCA Levels and Mutes", false, 6500, 25616},
    {"Channel Ganging", false, 43818, 12750},
    {"Input Mixer", false, 49084, 49328},
    {"FX Return Mixer ", false, 49084, 49328},
    {"FX Send Mixer ", false, 26404, 29747},
    {"Mix Mixer", false, 32751, 49086},
    {"Monitor Mixer", false, 21522, 64178},
    {"External Talk To PAFL Digital Attenuator", false, 21554, 4386},
    {"Talkback Digital Attenuator", false, 21554, 4386},
    {"Digital Attenuator", false, 21554, 4386},
    {"Talkback Highpass Filter", false, 48561, 43981},
    {"Highpass Filter Input Channel ", false, 45745, 56506},
    {"SCF Gate, ", false, 48561, 43981},
    {"SCF Comp, ", false, 48561, 43981},
    {"Parametric EQ, ", false, 48561, 43981},
    {"Gate, Input Channel ", false, 6500, 8198},
    {"Graphic EQ, ", false, 13681, 8582},
    {"Compressor, ", false, 12638, 17506},
    {"Direct Output, Input Channel ", false, 55709, 47685},
    {"Insert, ", false, 13345, 37781},
    {"Gate side chain source, ", false, 291, 12816},
    {"Compressor side chain source, ", false, 291, 12816},
    {"Send Source Select, ", false, 291, 12816},
    {"Delay, Input Channel ", false, 0x66B5, 0x36A8},
    {"Mix Delay, ", false, 0x66B5, 0x36A8},
    {"PFL 0", false, 0x66B5, 0x36A8},
    {"Signal Generator Manager", false, 0xEFEF, 0xAAAA},
    {"PreAmp Option Manager", false, 21690, 15437},
    {"Audio Clock Source", false, 23097, 47885},
    {"MIDI Manager", false, 0xFEC2, 0x203A},
    {"Delay Settings", false, 0xD66A, 0x76FE},
    {"Input Type PEQ Attributes", false, 49169, 43962},
    {"Mix Type PEQ Attributes", false, 49169, 43962},
    {"FX Global Tap Tempo", false, 16993, 25897},
    {"FX Manager ", false, 13842, 17699},
    {"Channel Mapper", false, 31078, 5541},
    {"Output Socket Polarity", false, 26405, 61372},
    {"Global Direct Outputs", false, 39037, 43924},
    {"Global Metering Sources", false, 42330, 4779},
    {"Scene safe manager", false, 5058, 4846},
    {"Recall Filter manager", false, 5058, 4846},
    {"Scenes Page Recall Filter manager", false, 5058, 4846},
    {"TemporaryDefaultRecallFilterManager", false, 5058, 4846},
    {"AutoMicMixer", false, 0x1731, 0x156F},
};

const sValidityRow* ValidityOf(const std::string& owner)
{
    for (const sValidityRow& row : kValidityWords)
    {
        const std::string text = row.mOwner;
        const bool matches = row.mSuffix ? owner.size() >= text.size() &&
                                               owner.compare(owner.size() - text.size(), text.size(), text) == 0
                                         : owner.compare(0, text.size(), text) == 0;
        if (matches)
        {
            return &row;
        }
    }
    return nullptr;
}

UWORD WordAt(const cBatteryBackedSRAMManager& sram, size_t offset)
{
    UWORD word;
    std::memcpy(&word, sram.GetStartAddress() + offset, sizeof word);
    return word;
}

class EngineMemoryLayoutTest : public cEngineRootFixture
{
};
} // namespace

TEST_F(EngineMemoryLayoutTest, TheRegionsFollowTheConstructionOrder)
{
    cMardoBox& engine = BuildEngine();
    ASSERT_EQ(engine.GetStatus(), cMardoBox::STATUS_STARTED);
    std::vector<std::string> actual;
    for (const sRegionRun& run : engine.GetSRAMManager()->GetRegionMap())
    {
        actual.push_back(Line(run));
    }
    const std::vector<std::string> golden = GoldenLayout();
    if (actual != golden)
    {
        // The map as it is now, for comparison (and, when the change is meant, as the new golden map).
        QFile out(QStringLiteral("AudioCoreSRAMLayout.actual.txt"));
        if (out.open(QIODevice::WriteOnly))
        {
            for (const std::string& line : actual)
            {
                out.write((line + "\n").c_str());
            }
        }
        size_t first = 0;
        while (first < actual.size() && first < golden.size() && actual[first] == golden[first])
        {
            ++first;
        }
        ADD_FAILURE() << "the layout differs from run " << first << ": now "
                      << (first < actual.size() ? actual[first] : "(nothing)") << ", golden "
                      << (first < golden.size() ? golden[first] : "(nothing)")
                      << "; the whole map is in AudioCoreSRAMLayout.actual.txt";
    }
    // Everything fits the image.
    EXPECT_LE(engine.GetSRAMManager()->GetNextFreePosition(), cMardoBox::kAudioCoreSRAMSize);
}

TEST_F(EngineMemoryLayoutTest, EveryObjectFramesItsRegionsWithItsOwnValidityWords)
{
    cMardoBox& engine = BuildEngine();
    const cBatteryBackedSRAMManager& sram = *engine.GetSRAMManager();
    for (const sRegionRun& run : sram.GetRegionMap())
    {
        SCOPED_TRACE(run.mOwner);
        const sValidityRow* row = ValidityOf(run.mOwner);
        ASSERT_NE(row, nullptr) << "an owner whose validity words are not known here";
        ASSERT_GE(run.mSizes.size(), 2u);
        ASSERT_EQ(run.mSizes.front(), 2u);
        ASSERT_EQ(run.mSizes.back(), 2u);
        size_t length = 0;
        for (ULONG size : run.mSizes)
        {
            length += size;
        }
        EXPECT_EQ(WordAt(sram, run.mOffset), row->mFirst);
        EXPECT_EQ(WordAt(sram, run.mOffset + length - 2), row->mSecond);
    }
}
