// The DSP memory dialog against the whole console in this process: words put into the simulated DSPs through
// the simulator's control socket come back in its dump, "Set" writes through "DSP Diagnostic Manager", and a
// request the manager would refuse is refused before anything is sent.

#include "../ConsoleApplicationFixture.h"
#include "Oru-Firmware/TestingModules/DSPDiagnosticsDialog.h"
#include "Oru-Firmware/TestingModules/DspDiagIntermediate.h"
#include "Platform/BoardControlEndpoint.h"
#include "kit/LogCapture.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Requests go in through the dialog's widgets and come out in its history text, while the
// simulated board is read directly, so a write is checked without relying on the dialog's own read
// path.
class DSPDiagnosticsDialogTest : public tConsoleDialogFixture<cDSPDiagnosticsDialog>
{
protected:
    void SetUp() override
    {
        tConsoleDialogFixture::SetUp();
        ASSERT_TRUE(mDialog->GetIntermediate()->IsManagerFound());
    }
    // Numbers are entered as text, which leaves the parsing to the dialog. Every field is set on
    // each call, so nothing carries over from an earlier request; the default value serves reads,
    // which don't need one.
    void Enter(int dsp, const char* memory, const QString& start, const QString& length, const QString& value = "0")
    {
        Child<QSpinBox>("DSPNumber")->setValue(dsp);
        Child<QRadioButton>(memory)->setChecked(true);
        Child<QLineEdit>("StartAddress")->setText(start);
        Child<QLineEdit>("Length")->setText(length);
        Child<QLineEdit>("Value")->setText(value);
    }
    void Press(const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
        Service(2);
    }
    QString History() const { return Child<QTextEdit>("HistoryWindow")->toPlainText(); }
    std::uint32_t Word(int dsp, cBoardSimulator::eMemory memory, std::uint16_t address) const
    {
        return mBoard->DSPMemory(dsp, memory, address);
    }
};

// One dump line as the dialog prints it, worked out from the 24-bit word: sign-extended, times 2^-23.
QString DumpLine(unsigned address, std::uint32_t word)
{
    // Bit 23 is the sign: 0x800000 becomes 0xFF800000, which is -8388608, and times 2^-23 that is
    // -1.
    const std::int32_t value = (word & 0x800000u) ? static_cast<std::int32_t>(word | 0xFF000000u)
                                                  : static_cast<std::int32_t>(word);
    // The data goes through an unsigned type so that a negative word prints as eight hexadecimal
    // digits and not with a minus sign. Six significant digits round 0x7FFFFF, about 0.99999988,
    // to 1.
    return QStringLiteral("0x") + QString::number(address, 16).toUpper() + QStringLiteral("\t0x") +
           QString::number(static_cast<std::uint32_t>(value), 16).toUpper() + QLatin1Char('\t') +
           QString::number(std::ldexp(static_cast<double>(value), -23), 'g', 6);
}
} // namespace

TEST_F(DSPDiagnosticsDialogTest, GetReadsBackWordsWrittenThroughTheSimulatorsControlSocket)
{
    cBoardControlEndpoint control(mBoard.get());
    const std::uint32_t words[] = {0x400000, 0x800000, 0x7FFFFF, 0x000001};
    for (unsigned i = 0; i < 4; ++i)
    {
        // The control command carries the address and the word in decimal: the first one is "write
        // 3 x 31 4194304".
        ASSERT_EQ(control.Answer(QByteArray("write 3 x ") + QByteArray::number(0x1F + i) + ' ' +
                                 QByteArray::number(words[i])),
                  "ok");
    }
    // Decimal 31 is the 0x1F written above, so the request line must turn it into hexadecimal.
    // That line uses lower case (0x1f), the dump lines upper case (0x1F).
    Enter(3, "XMem", QStringLiteral("31"), QStringLiteral("4"));
    Press("GetButton");

    const QString history = History();
    EXPECT_TRUE(history.contains(QStringLiteral("Get - DSP:3, Start Address: 0x1f, Length :4"))) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("Address\tData\tFloat Data"))) << history.toStdString();
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(history.contains(DumpLine(0x1F + i, words[i]))) << DumpLine(0x1F + i, words[i]).toStdString()
                                                                   << "\n" << history.toStdString();
    }
    // The examples the dump must show: 0.5, -1 with the sign extended, 1 at six digits, the smallest step.
    EXPECT_TRUE(history.contains(QStringLiteral("0x1F\t0x400000\t0.5")));
    EXPECT_TRUE(history.contains(QStringLiteral("0x20\t0xFF800000\t-1")));
    EXPECT_TRUE(history.contains(QStringLiteral("0x21\t0x7FFFFF\t1")));
    EXPECT_TRUE(history.contains(QStringLiteral("0x22\t0x1\t1.19209e-07")));
}

TEST_F(DSPDiagnosticsDialogTest, SetWritesTheValueIntoTheRunOfWordsOnly)
{
    const auto y = cBoardSimulator::eMemory::MEMORY_Y;
    // Start 0x100 with length 3 covers 0x100 to 0x102, so this marker sits on the first word a run
    // one too long would overwrite.
    mBoard->SetDSPMemory(2, y, 0x103, 0x111111);
    Enter(2, "YMem", QStringLiteral("0x100"), QStringLiteral("3"), QStringLiteral("0x123456"));
    Press("SetButton");
    Service(2);
    for (std::uint16_t address = 0x100; address < 0x103; ++address)
    {
        EXPECT_EQ(Word(2, y, address), 0x123456u) << address;
    }
    EXPECT_EQ(Word(2, y, 0x103), 0x111111u) << "the word after the run";
    EXPECT_EQ(Word(2, cBoardSimulator::eMemory::MEMORY_X, 0x100), 0u) << "only the memory chosen";
    // The request line shows the address in hexadecimal but the value in decimal: 0x123456 is
    // 1193046.
    EXPECT_TRUE(History().contains(QStringLiteral("Set - DSP:2, Start Address: 0x100, Length :3, Value :1193046")));
    EXPECT_FALSE(History().contains(QStringLiteral("Address\tData"))) << "a write prints no dump";
}

TEST_F(DSPDiagnosticsDialogTest, NumbersAreReadInTheirCBasesAndBadOnesDoNothing)
{
    Enter(0, "XMem", QStringLiteral("010"), QStringLiteral("1"));
    Press("GetButton");
    EXPECT_TRUE(History().contains(QStringLiteral("Start Address: 0x8, Length :1"))) << "010 is octal";
    Press("ClearButton");
    EXPECT_TRUE(History().isEmpty());
    // A leading 0 makes 08 octal, where 8 is no digit; x10 lacks the 0 of its prefix; the last is
    // empty. None of them leaves even a request line in the history.
    for (const char* start : {"08", "x10", ""})
    {
        Enter(0, "XMem", QLatin1String(start), QStringLiteral("1"));
        Press("GetButton");
        EXPECT_TRUE(History().isEmpty()) << start;
    }
    Enter(0, "XMem", QStringLiteral("0"), QStringLiteral("0"));
    Press("GetButton");
    EXPECT_TRUE(History().isEmpty()) << "length 0";
}

// What the manager would refuse is refused here, with the manager's reason, and nothing reaches the DSPs.
TEST_F(DSPDiagnosticsDialogTest, ARequestOutOfRangeIsRefusedWithItsReasonAndNothingIsWritten)
{
    // A null mMemory stands for a request with no memory space chosen.
    struct sCase
    {
        const char* mMemory;
        const char* mStart;
        const char* mLength;
        const char* mValue;
        const char* mReason;
    };
    // The cases sit at or just past the limits. From 0xFFFE three words would end at 0x10000,
    // beyond a 16-bit address. 0x1000000 is one more than the largest 24-bit pattern, 16777215,
    // and -8388609 is one below the smallest signed value, -2^23. A negative length gets the same
    // reason as one that is too long.
    const sCase cases[] = {
        {nullptr, "0", "1", "5", "Memory Type not found"},
        {"XMem", "0", "3750", "5", "Maximun Length is 3749"},
        {"XMem", "0", "-2", "5", "Maximun Length is 3749"},
        {"XMem", "0xFFFE", "3", "5", "DSP address out-of-range, Address = FFFE, Count = 3"},
        {"XMem", "-1", "3", "5", "DSP address out-of-range, Address = FFFFFFFF, Count = 3"},
        {"XMem", "0x10", "1", "0x1000000", "DSP word out-of-range, Value = 16777216"},
        {"XMem", "0x10", "1", "-8388609", "DSP word out-of-range, Value = -8388609"},
    };
    const auto x = cBoardSimulator::eMemory::MEMORY_X;
    // These are the words a refused request could still reach: its own start, the top of memory,
    // and addresses 0 and 1, where a run wrapping past 0xFFFF would land.
    const std::uint16_t watched[] = {0x0, 0x1, 0x10, 0xFFFE, 0xFFFF};
    std::uint32_t before[5];
    for (int i = 0; i < 5; ++i)
    {
        before[i] = Word(1, x, watched[i]);
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mReason);
        // A new capture for each case keeps the expected count of one to this case's press, since
        // two cases share the same reason.
        cLogCapture log;
        Press("ClearButton");
        // Without a memory name a button is still checked here, because Enter needs one to find;
        // the block below clears it again.
        Enter(1, c.mMemory ? c.mMemory : "XMem", QLatin1String(c.mStart), QLatin1String(c.mLength),
              QLatin1String(c.mValue));
        if (!c.mMemory)
        {
            // No space chosen: the group lets go of its buttons while every one is cleared.
            mDialog->findChild<QButtonGroup*>()->setExclusive(false);
            for (const char* space : {"PMem", "XMem", "YMem"})
            {
                Child<QRadioButton>(space)->setChecked(false);
            }
            // 255 is what the dialog reports when no space button is checked.
            EXPECT_EQ(mDialog->MemorySpace(), 255);
        }
        Press("SetButton");
        // The group must be exclusive again before the next case, so that checking one space
        // clears the others.
        mDialog->findChild<QButtonGroup*>()->setExclusive(true);
        EXPECT_TRUE(History().contains(QLatin1String(c.mReason))) << History().toStdString();
        EXPECT_EQ(log.Count(c.mReason), 1);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(Word(1, x, watched[i]), before[i]) << watched[i];
        }
        EXPECT_EQ(log.Count("DSP No"), 0) << "the manager got no write";
    }
}
