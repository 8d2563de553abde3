// The tempo delays' front panels against the whole console in this process: the BPM/ms switch swaps the delay
// displays for the tempo display and the note selectors, taps on the tempo display set the beat as the left
// delay, a note picked on a selector gives the engine's delay words of that note at the tempo, and the lock
// swaps the tempo display for the global one, whose taps (and a soft key's on the surface) go to the global tap
// tempo. Touches are mouse events on the real widgets; the effects' clock is the fixture's settable one.

#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SoftSetting.h"
#include "Common/Surface/SoftTapTempoControl.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/FXUnits/BeatDelayControlUnits.h"
#include "Oru-Core/FXUnits/FXTapNoteWidget.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"
#include "Oru-Firmware/OruApplication.h"
#include "kit/FXPageFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SoftKeysStatus.h"

#include <QTest>

#include <cmath>

namespace
{
constexpr UBYTE kUnit = 2;
constexpr int kTouchAndTurnSlot = 39;
// User key 1 on the simulated surface board.
constexpr int kUserKeyOneByte = 16;
constexpr std::uint8_t kUserKeyOneMask = 0x01;

uint64_t gSoftKeyNow = 0;
uint64_t SoftKeyClock()
{
    return gSoftKeyNow;
}

// A note's length in quarter notes; the triplet factor as the engine rounds it.
long double Beats(int note)
{
    const long double t = 0.6666666666L;
    const long double beats[15] = {t / 4, 0.25L, t / 2, 1.5L / 4, 0.5L, t, 1.5L / 2, 1, 2 * t, 1.5L, 2, 4 * t, 3, 4, 6};
    return beats[note];
}

class FXBeatDelayPanelsTest : public cFXPageFixture
{
protected:
    ULONG Word(ULONG offset)
    {
        return SlotWord(kUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, offset) & 0xFFFFFF;
    }
    void ClickSwitch(cBeatDelayControlUnitBase* panel, const char* row)
    {
        Click(panel->GetRowWidget(row));
        Settle(8);
        Run(4);
    }
};
} // namespace

// Bucket brigade in tempo mode: two taps 500 ms apart on the tempo display make the left delay 500 ms (120 BPM);
// a note picked on the left selector with the touch-and-turn encoder gives the left delay words
// trunc(beats(note) x 60000 / 120 x 48), the right side keeps its own note's. In millisecond mode the delay displays show and the selectors do not.
TEST_F(FXBeatDelayPanelsTest, ANotePickedAt120BPMGivesItsDelayWords)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cBucketBrigadeControlUnit>(IFX_PROG_BUCKET_BRIGADE, "Bucket Brigade");
    ASSERT_NE(panel, nullptr);
    using eTap = cBeatDelayControlUnitBase;
    EXPECT_TRUE(panel->GetTapDisplay(eTap::TAP_LEFT)->isVisible());
    EXPECT_TRUE(panel->GetTapDisplay(eTap::TAP_RIGHT)->isVisible());
    EXPECT_FALSE(panel->GetTapDisplay(eTap::TAP_TEMPO)->isVisible());
    for (int selector = 0; selector < cBeatDelayControlUnitBase::kSelectors; ++selector)
    {
        EXPECT_FALSE(panel->GetNoteSelector(selector)->isVisible()) << selector;
    }

    ClickSwitch(panel, "mBPMMode");
    EXPECT_EQ(EngineValue(IFX_PARAM_BB_BPM_MS_MODE), 0x8010);
    cValueWidget* tempo = panel->GetTapDisplay(eTap::TAP_TEMPO);
    EXPECT_TRUE(tempo->isVisible());
    EXPECT_FALSE(panel->GetTapDisplay(eTap::TAP_LEFT)->isVisible());
    cFXTapNoteWidget* left = panel->GetNoteSelector(3);
    EXPECT_TRUE(left->isVisible()) << "fraction pictures until the note mode changes";
    EXPECT_TRUE(panel->GetNoteSelector(5)->isVisible());
    EXPECT_FALSE(panel->GetNoteSelector(0)->isVisible());

    Click(tempo);
    Settle(6);
    mClock.Advance(500);
    Click(tempo);
    ASSERT_TRUE(RunUntilFX([this] { return EngineValue(IFX_PARAM_BB_DELAY, IFX_SUB_BB_LEFT) == 500; }));
    Settle(6);
    EXPECT_EQ(tempo->GetText().trimmed(), QStringLiteral("120"));

    const auto note = [this](ULONG side) { return (EngineValue(IFX_PARAM_BB_NOTE, side) - 0x8000) / 16; };
    const int before = note(IFX_SUB_BB_LEFT);
    // A press attaches the selector to the surface's touch-and-turn encoder, which picks the note; turned away
    // from whichever end of the range the note sits at.
    Click(left);
    Settle(4);
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 20);
    if (!RunUntilFX([&] { return note(IFX_SUB_BB_LEFT) != before; }, 20))
    {
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, -20);
    }
    ASSERT_TRUE(RunUntilFX([&] { return note(IFX_SUB_BB_LEFT) != before; })) << "from note " << before;
    Run(6);
    const int picked = note(IFX_SUB_BB_LEFT);
    ASSERT_GE(picked, 0);
    ASSERT_LE(picked, 14);
    EXPECT_EQ(left->GetState(), picked);
    const auto words = [](int n) { return static_cast<ULONG>(std::trunc(Beats(n) * (60000.0L / 120) * 48)); };
    EXPECT_TRUE(RunUntilFX([&] { return Word(0) == words(picked); })) << Word(0) << " for note " << picked;
    EXPECT_EQ(Word(3), words(note(IFX_SUB_BB_RIGHT)));
    // 120 BPM: the whole and dotted whole are past 2700 ms.
    EXPECT_EQ(left->IsLimitMarked(), picked >= 13);
}

// Stereo tap delay: the link puts the left-linked display at the right-hand place; the lock in tempo mode swaps
// the tempo display for the global one, whose taps 400 ms apart set the global tap tempo.
TEST_F(FXBeatDelayPanelsTest, LinkAndLockSwapTheDisplaysAndTheGlobalTapsGoToTheGlobalTempo)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cStereoBeatDelayControlUnit>(IFX_PROG_DELAY, "Delay");
    ASSERT_NE(panel, nullptr);
    using eTap = cBeatDelayControlUnitBase;
    ClickSwitch(panel, "mLink");
    EXPECT_FALSE(panel->GetTapDisplay(eTap::TAP_RIGHT)->isVisible());
    cValueWidget* linked = panel->GetTapDisplay(eTap::TAP_LEFT_LINKED);
    EXPECT_TRUE(linked->isVisible());
    EXPECT_EQ(linked->geometry(), panel->GetTapDisplay(eTap::TAP_RIGHT)->geometry());
    EXPECT_EQ(linked->GetText(), panel->GetTapDisplay(eTap::TAP_LEFT)->GetText());

    ClickSwitch(panel, "mBPMMode");
    ClickSwitch(panel, "mLock");
    cValueWidget* global = panel->GetTapDisplay(eTap::TAP_GLOBAL_TEMPO);
    EXPECT_TRUE(global->isVisible());
    EXPECT_FALSE(panel->GetTapDisplay(eTap::TAP_TEMPO)->isVisible());

    auto* tempo = dynamic_cast<cFXGlobalTapTempo*>(Router()->FindObject("FX Global Tap Tempo"));
    ASSERT_NE(tempo, nullptr);
    Click(global);
    Settle(6);
    mClock.Advance(400);
    Click(global);
    EXPECT_TRUE(RunUntilFX([tempo] { return tempo->GetTempo() == 400; })) << tempo->GetTempo();
}

// The global tap tempo on a soft key: user key 1 set to it, pressed twice 400 ms apart on the simulated surface,
// sets the global tap delay; the bucket brigade locked to it in tempo mode shows that beat on its global tempo
// display as 60000 / 400 BPM.
TEST_F(FXBeatDelayPanelsTest, TheGlobalTapTempoFromASoftKeyMovesTheLockedPanel)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cBucketBrigadeControlUnit>(IFX_PROG_BUCKET_BRIGADE, "Bucket Brigade");
    ASSERT_NE(panel, nullptr);
    ClickSwitch(panel, "mBPMMode");
    ClickSwitch(panel, "mLock");
    cValueWidget* global = panel->GetTapDisplay(cBeatDelayControlUnitBase::TAP_GLOBAL_TEMPO);
    ASSERT_TRUE(global->isVisible());

    const cSoftControlManager* keys = cOruApplication::Instance()->GetSurface()->GetSoftControlManager();
    ASSERT_NE(keys, nullptr);
    cRecordingListener setter("Soft Key Setter", 1);
    setter.Send(keys->GetHandle(), M_ALL_SET_CURRENT_STORE,
                OneKeySoftControlsStatus(cTapTempoSoftSetting(true, 0, true)));
    Settle(6);
    cTapTempoSoftControl::SetClock(&SoftKeyClock);
    gSoftKeyNow = 5000000;
    PressSurfaceKey(kUserKeyOneByte, kUserKeyOneMask);
    gSoftKeyNow += 400;
    PressSurfaceKey(kUserKeyOneByte, kUserKeyOneMask);
    cTapTempoSoftControl::SetClock(nullptr);

    auto* tempo = dynamic_cast<cFXGlobalTapTempo*>(Router()->FindObject("FX Global Tap Tempo"));
    ASSERT_NE(tempo, nullptr);
    EXPECT_TRUE(RunUntilFX([tempo] { return tempo->GetTempo() == 400; })) << tempo->GetTempo();
    const QString expected = QString::number(60000 / 400);
    EXPECT_TRUE(RunUntilFX([&] { return global->GetText().trimmed() == expected; }))
        << global->GetText().toStdString();
    EXPECT_EQ(EngineValue(IFX_PARAM_BB_DELAY, IFX_SUB_BB_LEFT), 400) << "the locked unit follows the global beat";
}

// Tap intervals: within the range as they are, up to a fifth past the maximum the maximum, else nothing.
TEST(BeatDelayTapIntervalTest, IntervalsAreHeldToTheDelayRange)
{
    const struct
    {
        long mInterval;
        bool mPosted;
        UWORD mValue;
    } cases[] = {{500, true, 500}, {2, false, 0}, {5, true, 5}, {3000, true, 2700}, {3240, true, 2700},
                 {3241, false, 0}, {-40, false, 0}};
    for (const auto& tap : cases)
    {
        UWORD value = 0;
        EXPECT_EQ(cBeatDelayControlUnitBase::TapInterval(tap.mInterval, 5, 2700, value), tap.mPosted) << tap.mInterval;
        EXPECT_EQ(value, tap.mValue) << tap.mInterval;
    }
}

// The seven connection slots of a beat delay panel are slots by name, so a display's ConnectionChanged(bool) can
// be connected to them by their signatures.
TEST_F(FXBeatDelayPanelsTest, TheTapConnectionSlotsCanBeConnectedByName)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cStereoBeatDelayControlUnit>(IFX_PROG_DELAY, "Delay");
    ASSERT_NE(panel, nullptr);
    using eTap = cBeatDelayControlUnitBase;
    const struct
    {
        const char* mSlot;
        eTap::eTapDisplay mDisplay;
    } connectionSlots[] = {
        {"LeftTapConnectionChanged(bool)", eTap::TAP_LEFT},
        {"LeftLinkedTapConnectionChanged(bool)", eTap::TAP_LEFT_LINKED},
        {"RightTapConnectionChanged(bool)", eTap::TAP_RIGHT},
        {"BPMTapConnectionChanged(bool)", eTap::TAP_TEMPO},
        {"GlobalLeftTapConnectionChanged(bool)", eTap::TAP_GLOBAL_LEFT},
        {"GlobalRightTapConnectionChanged(bool)", eTap::TAP_GLOBAL_RIGHT},
        {"GlobalBPMTapConnectionChanged(bool)", eTap::TAP_GLOBAL_TEMPO},
    };
    for (const auto& slot : connectionSlots)
    {
        EXPECT_GE(panel->metaObject()->indexOfSlot(slot.mSlot), 0) << slot.mSlot;
        const QByteArray signature = QByteArray("1") + slot.mSlot;
        const QMetaObject::Connection connection = QObject::connect(
            panel->GetTapDisplay(slot.mDisplay), SIGNAL(ConnectionChanged(bool)), panel, signature.constData());
        EXPECT_TRUE(static_cast<bool>(connection)) << slot.mSlot;
        QObject::disconnect(connection);
    }
}
