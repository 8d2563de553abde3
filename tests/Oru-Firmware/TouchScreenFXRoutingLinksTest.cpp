// The strip controls of the FX page bound to the engine objects of the unit's routing, against the whole console in
// this process: fed by its FX send, the send strip's mute is that FX send bus's mute both ways; returned into an
// input channel, the return strip's mute is that input's; inserted on an input, IN bypasses that input's insert.
// Touches are mouse events on the strips.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FXRoutingLinks.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/FXPageFixture.h"
#include "kit/Touches.h"

namespace
{
constexpr UBYTE kUnit = 2;
constexpr UBYTE kInput7 = 6;
constexpr UBYTE kInput5 = 4;

class TouchScreenFXRoutingLinksTest : public cFXPageFixture
{
protected:
    const cFXStrips::sUnitStrips& Strips() const { return mForm->GetStrips()->Strips(kUnit); }
    static cSwitchWidget* SwitchIn(QWidget* labelled) { return labelled->findChild<cSwitchWidget*>(); }
    template <class tObject>
    tObject* Engine(const std::string& name) const
    {
        return dynamic_cast<tObject*>(Router()->FindObject(name.c_str()));
    }
    size_t ListSize(cFXRoutingLinks::eList list) const
    {
        return static_cast<size_t>(mForm->GetRoutingLinks()->GetList(kUnit, list).size());
    }
};
} // namespace

TEST_F(TouchScreenFXRoutingLinksTest, TheStripControlsMoveTheEngineObjectsOfTheRouting)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    Run(6);
    // Fed by FX send 3: the send strip's mute is side 0 of "FX Send Mixer 02", both ways.
    auto* sends = Engine<cFXSendMixer>(ObjectName(OBJECT_FX_SEND_MIXER, kUnit / 2));
    ASSERT_NE(sends, nullptr);
    EXPECT_EQ(ListSize(cFXRoutingLinks::LIST_SEND), 3u);
    cSwitchWidget* sendMute = SwitchIn(Strips().mSendMute);
    ASSERT_FALSE(sends->GetMute(kUnit % 2));
    Touches::Tap(sendMute);
    ASSERT_TRUE(RunUntilFX([sends] { return sends->GetMute(kUnit % 2); }));
    EXPECT_FALSE(sends->GetMute(1 - kUnit % 2)) << "the other unit's bus";
    cRecordingListener editor("FX Links Editor", 2);
    editor.Send(sends->GetHandle(), 0x1002 + kUnit % 2, {0});
    ASSERT_TRUE(RunUntilFX([sendMute] { return sendMute->GetCurrentState() == 0; }));

    // Returned into input 7 only: the return strip's mute is input 7's.
    cAudioSendRecievePointManager* points = Holder()->GetPointManager();
    points->AssignSourceToTarget(TARGET_INPUT_CHANNEL_SOURCES, kInput7, SOURCE_FX_OUTPUT, 8 * kUnit);
    ASSERT_TRUE(RunUntilFX([] {
        return Unit(kUnit)->GetFirstOutputDestinationTarget().mTargetType == TARGET_INPUT_CHANNEL_SOURCES;
    }));
    Run(6);
    auto* inputs = Engine<cMixer>(ObjectName(OBJECT_INPUT_MIXER));
    ASSERT_NE(inputs, nullptr);
    ASSERT_FALSE(inputs->GetMute(kInput7));
    Touches::Tap(SwitchIn(Strips().mReturnMute));
    ASSERT_TRUE(RunUntilFX([inputs] { return inputs->GetMute(kInput7); }));

    // Inserted on input 5: no send links, IN is input 5's insert in.
    QList<sASRPMTask> tasks = Unit(kUnit)->CreateInsertTasks(Holder()->GetChannelManager()->GetInputChannels().at(kInput5));
    points->PerformTasks(tasks);
    ASSERT_TRUE(RunUntilFX([] { return Unit(kUnit)->IsInsertMode(); }));
    Run(6);
    EXPECT_EQ(ListSize(cFXRoutingLinks::LIST_SEND), 0u);
    EXPECT_EQ(ListSize(cFXRoutingLinks::LIST_INSERT_IN), 1u);
    auto* insert = Engine<cInsertNetObject>(ObjectName(OBJECT_INPUT_INSERT, kInput5));
    ASSERT_NE(insert, nullptr);
    ASSERT_FALSE(insert->IsBypassed());
    Touches::Tap(Strips().mInsertIn);
    ASSERT_TRUE(RunUntilFX([insert] { return insert->IsBypassed(); }));
    EXPECT_EQ(Strips().mBypassText->GetText(), QStringLiteral("Insert Bypassed"));
}

// The mix selected for sends: an aux gives each unit returned into its FX return one current-mix link and shows the
// selected unit's send level with the aux's name; a group removes every current-mix link and hides the control.
// Through the aux's link the send level is the FX return's send to that aux's bus.
TEST_F(TouchScreenFXRoutingLinksTest, TheCurrentMixFollowsTheMixSelectedForSends)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    cChannelManager* channels = Holder()->GetChannelManager();
    cChannel* aux = nullptr;
    cChannel* group = nullptr;
    for (cChannel* mix : channels->GetActiveMixChannels())
    {
        const eChannelStripType type = mix->GetChannelStripType();
        if (!aux && mix->IsPrimary() && (type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX))
        {
            aux = mix;
        }
        if (!group && (type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP))
        {
            group = mix;
        }
    }
    ASSERT_NE(aux, nullptr) << "the console's first mixer configuration has an aux";
    Holder()->SetSelectedMixChannel(aux);
    Run(4);
    cFXRoutingLinks* links = mForm->GetRoutingLinks();
    ASSERT_TRUE(links->CurrentMixQualifies());
    for (int n = 0; n < cFXRoutingLinks::kUnits; ++n)
    {
        EXPECT_EQ(links->GetList(n, cFXRoutingLinks::LIST_CURRENT_MIX).size(), 1) << n;
    }
    EXPECT_FALSE(Strips().mSendLevel->isHidden());
    EXPECT_TRUE(Strips().mCurrentMixName->GetText().contains(QStringLiteral(" - ")));
    EXPECT_TRUE(PanelStateWords::Shown(Strips().mPanels[cFXStrips::PANEL_CURRENT_MIX]).isEmpty())
        << "the strip shows its controls";
    const sParameterLinkingCommand& link = links->GetList(kUnit, cFXRoutingLinks::LIST_CURRENT_MIX).first();
    const UBYTE bus = cChannelModelConfiguration::Current()->MixerConfiguration().GetBusNumberForMix(
        aux->GetChannelStripType(), aux->GetNumber());
    EXPECT_EQ(std::string(link.mSourcePath), ObjectName(OBJECT_FX_RETURN_MIXER, kUnit / 2));
    EXPECT_EQ(link.mSourceMethod, 0x1200 + 60 * (kUnit % 2) + bus);

    if (group)
    {
        Holder()->SetSelectedMixChannel(group);
        Run(4);
        EXPECT_FALSE(links->CurrentMixQualifies());
        for (int n = 0; n < cFXRoutingLinks::kUnits; ++n)
        {
            EXPECT_TRUE(links->GetList(n, cFXRoutingLinks::LIST_CURRENT_MIX).isEmpty()) << n;
        }
        EXPECT_TRUE(Strips().mSendLevel->isHidden());
        EXPECT_EQ(PanelStateWords::Shown(Strips().mPanels[cFXStrips::PANEL_CURRENT_MIX]),
                  QStringLiteral("Current Mix: no aux or FX send selected"));
    }
}
