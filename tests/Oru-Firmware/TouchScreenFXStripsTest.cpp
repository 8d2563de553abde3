// The strips under the effect panel of the FX page against the whole console in
// this process: what feeds the selected unit's first input chooses the
// send/return or the insert strips and what the send strip shows; where its
// first output goes chooses what the return strip shows; the direct-output
// texts follow "Global Direct Outputs"; the insert IN switch shows the bypass
// text. Units are chosen with mouse events on their buttons.

#include "Common/Audio/Routing/ChannelMapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "kit/FXPageFixture.h"
#include "kit/Touches.h"

#include <QTest>

namespace
{
constexpr UBYTE kUnit = 2;

class TouchScreenFXStripsTest : public cFXPageFixture
{
protected:
    const cFXStrips::sUnitStrips& Strips(UBYTE unit = kUnit) const { return mForm->GetStrips()->Strips(unit); }
    // The unit's two first inputs fed from one source, then ticks until the
    // rack's points follow.
    void Feed(eAudioSourceType type, UBYTE number)
    {
        cAudioSendRecievePointManager* points = Holder()->GetPointManager();
        points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit, type, number);
        points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit + 1, type, number);
        ASSERT_TRUE(RunUntilFX(
            [type, number]
            {
                const cAudioSendPoint* first = Unit(kUnit)->GetFirstInputSource();
                return first && first->GetType() == type && first->GetNumber() == number;
            }));
        Run(4);
    }
    // The unit's first output feeding only that target.
    void Return(eAudioTargetType type, UBYTE number)
    {
        cAudioSendRecievePointManager* points = Holder()->GetPointManager();
        points->UnassignSourceByNumber(SOURCE_FX_OUTPUT, 8 * kUnit);
        points->UnassignTargetByNumber(TARGET_FX_RETURN_INPUTS, 2 * kUnit);
        points->UnassignTargetByNumber(TARGET_FX_RETURN_INPUTS, 2 * kUnit + 1);
        points->AssignSourceToTarget(type, number, SOURCE_FX_OUTPUT, 8 * kUnit);
        ASSERT_TRUE(RunUntilFX([type] { return Unit(kUnit)->GetFirstOutputDestinationTarget().mTargetType == type; }));
        Run(4);
    }
    bool PanelShown(int panel) const { return !Strips().mPanels[panel]->isHidden(); }
};
} // namespace

// Unit 3 fed by each kind of source: a bus (its FX send) gives PAFL, mute,
// fader and the meter at 75, 22; a direct output the fader captioned "Trim",
// the meter at 140, 22 and the three direct-output texts; a socket neither
// fader, meter, PAFL nor mute; another unit's output only the meter at 75, 22;
// an insert send the four insert strips with the bypass text and the IN switch
// at 45, 60. The other units' strips stay hidden throughout.
TEST_F(TouchScreenFXStripsTest, WhatFeedsTheUnitChoosesItsStrips)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    ASSERT_EQ(mForm->GetSelectedUnit(), kUnit);

    struct sCase
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mBus;
        bool mFader;
        bool mMeter;
        int mMeterX;
        bool mDirectOut;
        const char* mCaption;
    };
    const sCase cases[] = {
        {SOURCE_FX_SEND, kUnit, true, true, true, 75, false, " "},
        {SOURCE_DIRECT_OUTPUT, 3, false, true, true, 140, true, "Trim"},
        {SOURCE_LOCAL_INPUT, 5, false, false, false, -1, false, " "},
        {SOURCE_FX_OUTPUT, 0, false, false, true, 75, false, " "},
        {SOURCE_FX_SEND, kUnit, true, true, true, 75, false, " "},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "source kind " << c.mType);
        Feed(c.mType, c.mNumber);
        const cFXStrips::sUnitStrips& s = Strips();
        for (int p = cFXStrips::PANEL_SEND; p <= cFXStrips::PANEL_CURRENT_MIX; ++p)
        {
            EXPECT_TRUE(PanelShown(p)) << p;
        }
        for (int p = cFXStrips::PANEL_INSERT_IN; p < cFXStrips::PANEL_COUNT; ++p)
        {
            EXPECT_FALSE(PanelShown(p)) << p;
        }
        EXPECT_EQ(!s.mSendPAFL->isHidden(), c.mBus);
        EXPECT_EQ(!s.mSendMute->isHidden(), c.mBus);
        EXPECT_EQ(!s.mSendFader->isHidden(), c.mFader);
        EXPECT_EQ(!s.mSendMeter->isHidden(), c.mMeter);
        if (c.mMeter)
        {
            EXPECT_EQ(s.mSendMeter->pos(), QPoint(c.mMeterX, 22));
        }
        for (cTextDisplay* text : s.mDirectOutTexts)
        {
            EXPECT_EQ(!text->isHidden(), c.mDirectOut);
        }
        EXPECT_EQ(s.mSendFaderCaption->GetText(), QString::fromLatin1(c.mCaption));
        EXPECT_EQ(s.mSendName->GetText(), Unit(kUnit)->GetFirstInputSourceName());
    }

    Feed(SOURCE_INPUT_INSERT_SEND, 4);
    const cFXStrips::sUnitStrips& s = Strips();
    for (int p = cFXStrips::PANEL_SEND; p < cFXStrips::PANEL_COUNT; ++p)
    {
        EXPECT_EQ(PanelShown(p), p >= cFXStrips::PANEL_INSERT_IN) << p;
    }
    EXPECT_FALSE(s.mBypassText->isHidden());
    EXPECT_TRUE(s.mInsertSecondIn->isHidden());
    EXPECT_TRUE(s.mInsertSecondName->isHidden());
    EXPECT_EQ(s.mInsertIn->pos(), QPoint(45, 60));
    EXPECT_EQ(s.mInsertFirstName->GetText(), Unit(kUnit)->GetFirstInputSourceName());

    // Touching IN bypasses: the note says so, and says nothing once it is touched
    // again.
    Touches::Tap(s.mInsertIn);
    Run(2);
    EXPECT_EQ(s.mBypassText->GetText(), QStringLiteral("Insert Bypassed"));
    Touches::Tap(s.mInsertIn);
    Run(2);
    EXPECT_EQ(s.mBypassText->GetText(), QStringLiteral(" "));

    for (UBYTE n = 0; n < cFXStrips::kUnits; ++n)
    {
        if (n == kUnit)
        {
            continue;
        }
        for (const cStyledPanel* panel : Strips(n).mPanels)
        {
            EXPECT_TRUE(panel->isHidden()) << "unit " << int(n);
        }
    }
    // Another unit chosen: its own strips (fed by its FX send), unit 3's all
    // hidden.
    Touches::Tap(mForm->GetUnitButton(5));
    for (const cStyledPanel* panel : Strips(kUnit).mPanels)
    {
        EXPECT_TRUE(panel->isHidden());
    }
    EXPECT_FALSE(Strips(5).mPanels[cFXStrips::PANEL_SEND]->isHidden());
}

// Where the first output goes: the unit's FX return shows PEQ In and its button
// with PAFL, meter, mute and fader; an input channel the four without PEQ In;
// an insert return none of them. One output into two destinations reads "
// (Multiple)".
TEST_F(TouchScreenFXStripsTest, WhereTheUnitGoesChoosesItsReturnStrip)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    const cFXStrips::sUnitStrips& s = Strips();
    const auto controlsShown = [&s]
    {
        return !s.mReturnPAFL->isHidden() && !s.mReturnMeter->isHidden() && !s.mReturnMute->isHidden() &&
               !s.mReturnFader->isHidden();
    };
    const auto controlsHidden = [&s]
    {
        return s.mReturnPAFL->isHidden() && s.mReturnMeter->isHidden() && s.mReturnMute->isHidden() &&
               s.mReturnFader->isHidden();
    };
    // The console's first patching: into its FX return.
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(s.mPEQIn->isHidden());
    EXPECT_TRUE(s.mReturnMeter->IsStereo());
    EXPECT_EQ(s.mReturnName->GetText(), Unit(kUnit)->GetFirstOutputDestinationName());

    Return(TARGET_INPUT_CHANNEL_SOURCES, 6);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(s.mPEQIn->isHidden());
    EXPECT_EQ(s.mReturnNote->GetText(), QString());

    Holder()->GetPointManager()->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 4, SOURCE_FX_OUTPUT, 8 * kUnit);
    ASSERT_TRUE(RunUntilFX([&s] { return s.mReturnNote->GetText() == QStringLiteral(" (Multiple)"); }));

    // Inserted on input 7: the output goes to its insert return.
    QList<sASRPMTask> tasks = Unit(kUnit)->CreateInsertTasks(Holder()->GetChannelManager()->GetInputChannels().at(6));
    Holder()->GetPointManager()->PerformTasks(tasks);
    ASSERT_TRUE(RunUntilFX(
        [] { return Unit(kUnit)->GetFirstOutputDestinationTarget().mTargetType == TARGET_INPUT_INSERT_RETURNS; }));
    Run(4);
    EXPECT_TRUE(controlsHidden());
    EXPECT_TRUE(s.mPEQIn->isHidden());
}

// The direct-output texts of every unit follow "Global Direct Outputs": the tap
// point's name, or nothing for a value past the eight; ON and OFF for the
// follow switches.
TEST_F(TouchScreenFXStripsTest, TheDirectOutputTextsFollowTheGlobalSettings)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cRecordingListener other("Direct Out Editor", 4);
    const UWORD global = Router()->FindObject("Global Direct Outputs")->GetHandle();
    struct sCase
    {
        UBYTE mSource;
        UBYTE mFader;
        UBYTE mMute;
        const char* mSourceText;
        const char* mFaderText;
        const char* mMuteText;
    };
    const sCase cases[] = {
        {3, 1, 0, "Source: Post Ins Ret", "Follow Fader: ON", "Follow Mute: OFF"},
        {7, 0, 1, "Source: Post Delay", "Follow Fader: OFF", "Follow Mute: ON"},
        {8, 0, 0, "Source: ", "Follow Fader: OFF", "Follow Mute: OFF"},
    };
    for (const sCase& c : cases)
    {
        other.Send(global, 0x1000, {c.mSource});
        other.Send(global, 0x1001, {c.mFader});
        other.Send(global, 0x1002, {c.mMute});
        Run(6);
        for (UBYTE n : {UBYTE(0), UBYTE(7)})
        {
            const auto& texts = Strips(n).mDirectOutTexts;
            EXPECT_EQ(texts[0]->GetText(), QString::fromLatin1(c.mSourceText));
            EXPECT_EQ(texts[1]->GetText(), QString::fromLatin1(c.mFaderText));
            EXPECT_EQ(texts[2]->GetText(), QString::fromLatin1(c.mMuteText));
        }
    }
}
