// A system of units on one machine, every unit a real process on a loopback address of its own: two consoles
// ("FOH" and "MON") with their board simulators and the stage boxes on their links, and a remote unit of the test
// kit. Each road between units is checked at its far end: the other console's event log, the simulated boards'
// control sockets and what the remote unit hears.

#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Mixers/MixerTestSupport.h"
#include "GainWordFormula.h"
#include "kit/ConsoleSandbox.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

namespace
{
const QString kDSPNode = QLatin1String(cConsoleSandbox::kDSPBoardNode);
const QString kProcessingNode = QLatin1String(cConsoleSandbox::kProcessingBoardNode);
const QString kMotorNode = QLatin1String(cConsoleSandbox::kMotorBoardNode);

class SystemOfUnitsTest : public ::testing::Test
{
protected:
    // A console of the system (the first one's discovery port), named, with its boards and a locked Velta1 on
    // port 1 of its link.
    void StartConsole(cConsoleSandbox& console, const QString& name)
    {
        console.SetUnitName(name);
        console.JoinSystemOf(mFOH);
        ASSERT_TRUE(console.StartBoards());
        ASSERT_EQ(console.ControlRequest(kDSPNode, "link 1 up"), "ok");
        ASSERT_TRUE(console.ControlRequest(kDSPNode, "stagebox add 0 1 " + QByteArray::number(0x10 + mConsoles++))
                        .startsWith("ok"));
        console.StartConsole();
        ASSERT_TRUE(WaitForUse(console));
    }
    // The console has booted and its user is logged in: its surface and screens are at work.
    static bool WaitForUse(cConsoleSandbox& console)
    {
        return console.WaitForBoot() && !console.Console().WaitForLine("UID Complete in: .*", 30000).isNull();
    }
    void StartBoth()
    {
        ASSERT_NO_FATAL_FAILURE(StartConsole(mFOH, QStringLiteral("FOH")));
        ASSERT_NO_FATAL_FAILURE(StartConsole(mMON, QStringLiteral("MON")));
    }
    // A remote unit in the system that has found both consoles.
    std::unique_ptr<cTestUnitProcess> StartUnit(const QString& program, const QString& name)
    {
        auto unit = std::make_unique<cTestUnitProcess>(program, name, mFOH);
        EXPECT_TRUE(unit->FindConsole());
        if (mMON.Console().IsRunning())
        {
            EXPECT_TRUE(unit->Finds(mMON));
        }
        return unit;
    }

    // Scene `scene` of that console recalls scene `targetScene` of the target unit: the unit puts the recall into
    // "Embedded Scene Recall" and has "Patch Manager" store its status into the scene, as the embedded recall
    // page does.
    static void AddRecall(cTestUnitProcess& unit, const cConsoleSandbox& console, UWORD scene, const QString& target,
                          UWORD targetScene)
    {
        const QString prefix = console.UnitName() + QLatin1Char('/');
        const QByteArray recall = Word(targetScene) + Word(0) + target.toLatin1() + '\0';
        unit.Send(
            QStringLiteral("send %1Embedded Scene Recall|100|%2").arg(prefix, QString::fromLatin1(recall.toHex())));
        ASSERT_FALSE(unit.WaitForLine("sent (\\d+)").isNull());
        const QByteArray item = Word(scene) + QByteArray("Embedded Scene Recall") + QByteArray(3, '\0');
        unit.Send(QStringLiteral("send %1Patch Manager|100|%2").arg(prefix, QString::fromLatin1(item.toHex())));
        ASSERT_FALSE(unit.WaitForLine("sent (\\d+)").isNull());
        ASSERT_FALSE(unit.WaitForLine("reply (2) ").isNull()) << "the recall is in the scene";
    }
    static QByteArray Word(UWORD value)
    {
        QByteArray word(2, '\0');
        word[0] = static_cast<char>(value >> 8);
        word[1] = static_cast<char>(value & 0xFF);
        return word;
    }

    // A MIDI program change to the console's TCP MIDI server (no unit of the network): bank 0, program n - 1. The
    // client stays until the console has recalled the scene (a client that goes at once may take its bytes along).
    static void RecallByMIDI(const cConsoleSandbox& console, UWORD scene)
    {
        const int recalled = Count(console, SceneRecall(scene));
        QTcpSocket midi;
        midi.connectToHost(QHostAddress(console.Address()), console.MIDIPort());
        ASSERT_TRUE(midi.waitForConnected(5000));
        midi.write(QByteArray::fromHex("b00000c0") + QByteArray(1, static_cast<char>(scene - 1)));
        ASSERT_TRUE(midi.waitForBytesWritten(5000));
        ASSERT_TRUE(WaitUntil([&] { return Count(console, SceneRecall(scene)) > recalled; }, 10000));
        midi.disconnectFromHost();
    }

    // A key of the surface (switch-map byte and mask) pressed and let go, each held for a tick of the console.
    static void PressKey(cConsoleSandbox& console, const QByteArray& key)
    {
        for (const QByteArray& action : {QByteArray("press "), QByteArray("release ")})
        {
            ASSERT_EQ(console.ControlRequest(kProcessingNode, action + key), "ok");
            ASSERT_TRUE(AfterTicks(console, 2));
        }
    }
    // Waits until the console's action tick has read its boards that many times more.
    static bool AfterTicks(cConsoleSandbox& console, int ticks)
    {
        const auto exchanges = [&console] {
            return console.ControlRequest(kDSPNode, "exchanges 0").split(' ')[0].toInt();
        };
        const int start = exchanges();
        return WaitUntil([&] { return exchanges() >= start + ticks; }, 5000);
    }

    // The value of the last parameter message the unit's listener printed (0 before any).
    static int LastValue(cLineProcess& unit)
    {
        const QRegularExpression received(QStringLiteral("^recv 1000 conn=\\d+ value=(\\d+)$"));
        int value = 0;
        for (const QString& line : unit.Lines())
        {
            const QRegularExpressionMatch match = received.match(line);
            value = match.hasMatch() ? match.captured(1).toInt() : value;
        }
        return value;
    }

    // Recalls the scene on `from` by MIDI until `to` has logged the recall of `targetScene` that many times: a
    // console reaches another only once its finder has found it (within a few seconds of a start or a return).
    static bool RecallUntilReached(const cConsoleSandbox& from, UWORD scene, cConsoleSandbox& to, int targetScene,
                                   int times)
    {
        const bool reached = WaitUntil(
            [&] {
                RecallByMIDI(from, scene);
                return WaitUntil([&] { return Count(to, SceneRecall(targetScene)) >= times; }, 2000);
            },
            30000);
        return reached || Logged(to, SceneRecall(targetScene), times, 0);
    }

    static int Count(const cConsoleSandbox& console, const QString& text) { return console.EventLog().count(text); }
    // Waits until the console's event log holds the text that many times.
    static bool Logged(cConsoleSandbox& console, const QString& text, int times = 1, int timeoutMs = 15000)
    {
        const bool logged = WaitUntil([&] { return Count(console, text) >= times; }, timeoutMs);
        EXPECT_TRUE(logged) << console.UnitName().toStdString() << " never logged \"" << text.toStdString() << "\" "
                            << times << " times:\n"
                            << console.EventLog().toStdString() << "\nIts output:\n"
                            << console.Console().Lines().join('\n').toStdString();
        return logged;
    }
    static QString SceneRecall(int scene) { return QStringLiteral(":: Scene Recall: %1\n").arg(scene); }

    int mConsoles = 0;
    cConsoleSandbox mFOH{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
    cConsoleSandbox mMON{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

// A scene's embedded recall makes the console it names, and only that one, recall the scene it names, in both
// directions, whether a third unit is connected to the consoles or not; the recalled scene becomes the target's
// current scene, and the loop search follows the chain of recalls across both consoles.
TEST_F(SystemOfUnitsTest, AnEmbeddedRecallReachesTheConsoleItNamesAndOnlyIt)
{
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    {
        auto desk = StartUnit(QStringLiteral(SCENE_TEST_UNIT), QStringLiteral("Desk"));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mFOH, 1, QStringLiteral("MON"), 11));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mMON, 1, QStringLiteral("FOH"), 12));
        // Adding to FOH's scene 4 a recall of MON's scene 6: MON 6 -> FOH 5 -> MON 7 -> FOH 4 closes a loop;
        // MON 8 -> FOH 9 (a scene not stored) ends.
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mMON, 6, QStringLiteral("FOH"), 5));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mFOH, 5, QStringLiteral("MON"), 7));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mMON, 7, QStringLiteral("FOH"), 4));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mMON, 8, QStringLiteral("FOH"), 9));
        EXPECT_EQ(desk->Ask(QStringLiteral("loop FOH|4|MON|3|6"), "loop (\\d)"), QStringLiteral("2"))
            << desk->Lines().join('\n').toStdString();
        EXPECT_EQ(desk->Ask(QStringLiteral("loop FOH|4|MON|3|8"), "loop (\\d)"), QStringLiteral("0"));
        EXPECT_EQ(0, desk->Quit());
    }

    // No other unit connected: the consoles' MIDI servers start the recalls (once each console has found the other).
    ASSERT_TRUE(RecallUntilReached(mFOH, 1, mMON, 11, 1));
    ASSERT_TRUE(Logged(mFOH, SceneRecall(1)));
    ASSERT_TRUE(RecallUntilReached(mMON, 1, mFOH, 12, 1));
    ASSERT_TRUE(Logged(mMON, SceneRecall(1)));

    // A third unit connected to both, listening to each console's current scene, starts them.
    auto desk = StartUnit(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Desk"));
    desk->Send(QStringLiteral("link FOH/Patch Manager|1000|Listener|1000|0|1"));
    desk->Send(QStringLiteral("link MON/Patch Manager|1000|Listener|1000|0|1"));
    ASSERT_TRUE(desk->AskUntil("linked", "linked (\\d)", "1", 15000));
    const int recalledOnMON = Count(mMON, SceneRecall(11));
    const int recalledOnFOH = Count(mFOH, SceneRecall(12));
    desk->Send(QStringLiteral("send FOH/Patch Manager|1000|0001"));
    ASSERT_TRUE(Logged(mMON, SceneRecall(11), recalledOnMON + 1));
    EXPECT_FALSE(desk->WaitForLine(QStringLiteral("recv 1000 conn=\\d+ value=11")).isNull())
        << "MON shows the scene it recalled as its current one";
    desk->Send(QStringLiteral("send MON/Patch Manager|1000|0001"));
    ASSERT_TRUE(Logged(mFOH, SceneRecall(12), recalledOnFOH + 1));
    EXPECT_FALSE(desk->WaitForLine(QStringLiteral("recv 1000 conn=\\d+ value=12")).isNull());
    EXPECT_EQ(0, desk->Quit());

    // Each recall reached the console it named only, over a connection between the two consoles' addresses.
    EXPECT_EQ(Count(mFOH, SceneRecall(11)), 0);
    EXPECT_EQ(Count(mMON, SceneRecall(12)), 0);
    // FOH opened one connection to MON's address; MON's recalls went back over it, FOH's address being its name.
    // (The event logs are written once a second.)
    ASSERT_TRUE(Logged(mMON, QStringLiteral(":: Connection made from %1 - Server Side (KivNet)").arg(mFOH.Address())));
    EXPECT_EQ(Count(mFOH, QStringLiteral(":: Connection made to %1 (KivNet)").arg(mMON.Address())), 1);
    EXPECT_EQ(Count(mMON, QStringLiteral(":: Connection made from %1 - Server Side (KivNet)").arg(mFOH.Address())), 1);
    EXPECT_EQ(Count(mMON, QStringLiteral(":: Connection made to ")), 0);
    for (cConsoleSandbox* console : {&mFOH, &mMON})
    {
        EXPECT_EQ(Count(*console, QStringLiteral("Connection made from %1 ").arg(console->Address())), 0)
            << console->UnitName().toStdString() << " never connects to itself";
        EXPECT_TRUE(console->StopConsole());
    }
}

// A unit frozen past the heartbeat time-out is dropped, and reached again once it wakes; a unit killed and started
// again is found and reached again, and finds its stage box on the link as it left it.
TEST_F(SystemOfUnitsTest, AFrozenOrRestartedConsoleIsDroppedAndReachedAgain)
{
    // Heartbeats every 250 ms: a link counts as lost after 7.5 s of silence.
    for (cConsoleSandbox* console : {&mFOH, &mMON})
    {
        console->SetEnvironment(QStringLiteral("ORU_KIVNET_HEARTBEAT_MS"), QStringLiteral("250"));
    }
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    {
        auto desk = StartUnit(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Desk"));
        ASSERT_NO_FATAL_FAILURE(AddRecall(*desk, mFOH, 1, QStringLiteral("MON"), 11));
        EXPECT_EQ(0, desk->Quit());
    }
    ASSERT_TRUE(RecallUntilReached(mFOH, 1, mMON, 11, 1));

    mMON.Console().Signal(SIGSTOP);
    const bool dropped = Logged(mFOH, QStringLiteral(":: Communication lost to unit - %1\n").arg(mMON.Address()), 1,
                                20000);
    mMON.Console().Signal(SIGCONT);
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(RecallUntilReached(mFOH, 1, mMON, 11, Count(mMON, SceneRecall(11)) + 1));
    EXPECT_TRUE(Logged(mFOH, QStringLiteral(":: Connection made to %1 (KivNet)").arg(mMON.Address()), 2))
        << "a new connection";

    const int found = Count(mMON, QStringLiteral("Found Rivlo Tarvo-Velta1"));
    mMON.Console().Signal(SIGKILL);
    ASSERT_TRUE(mMON.Console().WaitForExit(10000));
    mMON.StartConsole();
    ASSERT_TRUE(WaitForUse(mMON));
    ASSERT_TRUE(Logged(mMON, QStringLiteral("Found Rivlo Tarvo-Velta1"), found + 1)) << "the box is found again";
    ASSERT_TRUE(RecallUntilReached(mFOH, 1, mMON, 11, Count(mMON, SceneRecall(11)) + 1));
    EXPECT_TRUE(mMON.StopConsole());
    EXPECT_TRUE(mFOH.StopConsole());
}

// What a console sets on its stage box reaches the box, a box's lock and errors are shown and logged, an older box
// is updated, and a remote unit's links reach the engine, the motor faders and the pre-amps; a restarted console
// finds its boxes again.
TEST_F(SystemOfUnitsTest, AConsolesStageBoxesAndRemoteUnitsWorkItsInputs)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole(mFOH, QStringLiteral("FOH")));
    // An expander of an older image on port 2: the console updates it meanwhile.
    ASSERT_EQ(mFOH.ControlRequest(kDSPNode, "link 2 up"), "ok");
    ASSERT_EQ(mFOH.ControlRequest(kDSPNode, "stagebox add 1 2 0x21 1 40"), "ok 1");
    auto desk = StartUnit(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Desk"));

    // Input 1's pre-amp, the stage box's first input, at its 27 dB: told at once to a new listener.
    desk->Send(QStringLiteral("link FOH/Remote Rivlo Analogue Input, Number 01|1001|Listener|1000|0|1"));
    EXPECT_EQ(desk->WaitForLine("recv 1000 conn=\\d+ value=(\\d+)"), QString::number(0x8000 + 27 * 256));
    // The surface selects input 1 and turns its gain up; the listener hears every change, the box gets the gain.
    // (The encoder follows the selected channel a few ticks after the selection: it is turned until it does.)
    // Strip 1's Sel key (switch-map byte 1, 0x40) until its LED (byte 13, 0x02) shows input 1 selected.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto lit = [&] { return mFOH.ControlRequest(kProcessingNode, "led 13 2") == "1"; };
            if (!lit())
            {
                PressKey(mFOH, "1 64");
            }
            return WaitUntil(lit, 3000);
        },
        20000));
    ASSERT_TRUE(Logged(mFOH, QStringLiteral("Channel Select Pressed: Strip Type = 1, Channel Number = 0")));
    ASSERT_TRUE(WaitUntil(
        [&] {
            mFOH.ControlRequest(kProcessingNode, "turn 20 3");
            return WaitUntil([&] { return LastValue(*desk) > 0x8000 + 27 * 256; }, 1000);
        },
        20000))
        << desk->Lines().join('\n').toStdString() << mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1").toStdString();
    const int heard = LastValue(*desk);
    const int dB = (heard - 0x8000) / 256;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QList<QByteArray> fields = mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1").split(' ');
            const QList<QByteArray> gains = fields.value(0).mid(5).split('-');
            return fields.value(0).startsWith("gain=") && gains.first().toInt() <= dB && gains.last().toInt() >= dB;
        },
        5000))
        << mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1").toStdString() << ", " << dB << " dB set";
    // Pad from the surface's key, phantom power from the remote unit.
    PressKey(mFOH, "22 1");
    desk->Send(QStringLiteral("send FOH/Remote Rivlo Analogue Input, Number 01|1002|01"));
    ASSERT_FALSE(desk->WaitForLine("sent (\\d+)").isNull());
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QByteArray preamp = mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1");
            return preamp.contains(" pad=1 phantom=1 ");
        },
        5000))
        << mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1").toStdString();

    // The connected box is locked, as the console shows it (the home screen's row is green); it loses its lock,
    // gets it back and reports a quality-of-service error.
    desk->Send(QStringLiteral("link FOH/Rivlo Device Status Repeater|1014|Listener|1001|0|1"));
    ASSERT_FALSE(desk->WaitForLine("recv 1001 conn=\\d+ value=(1)").isNull());
    ASSERT_EQ(mFOH.ControlRequest(kDSPNode, "stagebox lock 0 0"), "ok");
    ASSERT_TRUE(Logged(mFOH, QStringLiteral("Rivlo (Velta1) lost audio sync lock")));
    ASSERT_EQ(mFOH.ControlRequest(kDSPNode, "stagebox lock 0 1"), "ok");
    ASSERT_TRUE(Logged(mFOH, QStringLiteral("Rivlo (Velta1) recovered audio sync lock")));
    ASSERT_EQ(mFOH.ControlRequest(kDSPNode, "stagebox qos 0"), "ok");
    ASSERT_TRUE(Logged(mFOH, QStringLiteral("QOS error on Rivlo (Velta1)")));

    // A fader move of the remote unit reaches input 1's send to the main left bus on the DSP and the first motor
    // fader (0x7B00 is position 157 of the fader law); the first-start configuration has input 1 on the main mix,
    // its pan in the centre.
    desk->Send(QStringLiteral("link Test Object|1000|FOH/Input Mixer|1600|0|0"));
    desk->Send(QStringLiteral("link FOH/Input Mixer|1600|Listener|1002|0|1"));
    ASSERT_TRUE(desk->AskUntil("linked", "linked (\\d)", "1", 15000));
    EXPECT_FALSE(desk->WaitForLine("recv 1002 conn=\\d+ value=(\\d+)").isNull()) << "the fader's value at once";
    desk->Ask(QStringLiteral("set 0|%1").arg(0x7B00), "(set done)");
    const int mainLeft = TestMixerConfiguration(0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0)
                             .GetBusNumberForMix(STRIP_STEREO_MAIN, 0);
    const std::uint16_t address =
        static_cast<std::uint16_t>(MixerTest::Equate(SYMBOL_INPUT_SEND_GAINS) + 8 * mainLeft);
    std::uint32_t word = 0;
    EXPECT_TRUE(WaitUntil(
        [&] { return mFOH.ReadDSPWord(0, 'y', address, &word) && word == GainWordFormula::MixWord(0x7B00); }, 5000))
        << std::hex << word;
    EXPECT_TRUE(WaitUntil([&] { return mFOH.ControlRequest(kMotorNode, "position 0") == "157"; }, 5000))
        << mFOH.ControlRequest(kMotorNode, "position 0").toStdString();
    EXPECT_EQ(0, desk->Quit());

    // The older expander was updated, came back with the console's image and was configured.
    EXPECT_TRUE(WaitUntil(
        [&] { return Count(mFOH, QStringLiteral("Found Surface Expander Tarvo-Velta2")) == 1; }, 80000))
        << mFOH.ControlRequest(kDSPNode, "stagebox show 1").toStdString();
    EXPECT_TRUE(mFOH.ControlRequest(kDSPNode, "stagebox show 1").startsWith("id=3 version=1.41 "));
    EXPECT_EQ(Count(mFOH, QStringLiteral("Rivlo Device Update Failed")), 0);

    // Started again, the console finds both boxes as they are.
    ASSERT_TRUE(mFOH.StopConsole());
    mFOH.StartConsole();
    ASSERT_TRUE(WaitForUse(mFOH));
    EXPECT_TRUE(Logged(mFOH, QStringLiteral("Found Rivlo Tarvo-Velta1"), 2));
    EXPECT_TRUE(Logged(mFOH, QStringLiteral("Found Surface Expander Tarvo-Velta2"), 2));
    EXPECT_TRUE(mFOH.ControlRequest(kDSPNode, "stagebox preamp 0 1").contains(" pad=1 phantom=1 "));
    EXPECT_TRUE(mFOH.StopConsole());
}
