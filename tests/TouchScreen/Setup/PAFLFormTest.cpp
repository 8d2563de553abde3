// The PAFL page on the whole console: the options touched reach their engine and surface objects, the PFL trim
// turned on the touch-and-turn encoder reaches the monitor mixer and the DSP's trim word, the delay reaches every
// PFL delay, the mains' gains reach "Main PAFL Gains", and the external input's source, edited and applied,
// reaches the PAFL bus's receive point with the socket's pre-amp bound to the page.

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/DropDowns.h"
#include "kit/FormBindings.h"
#include "kit/OptionSwitches.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <cmath>

namespace
{
constexpr int kTouchAndTurnSlot = 39;

class PAFLFormTest : public cOptionSwitchFixture
{
protected:
    void SetUp() override
    {
        cOptionSwitchFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mForm = dynamic_cast<cPAFLForm*>(SetupPages::Row(SETUP_PAGE_PAFL).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }
    cNetObject* Object(const QByteArray& name) const { return Router()->FindObject(name.constData()); }
    void Turn(QWidget* field, int steps)
    {
        Touches::Tap(field);
        Settle(2);
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, steps);
        Settle(6);
    }

    cPAFLForm* mForm = nullptr;
};
} // namespace

TEST_F(PAFLFormTest, OptionsTouchedReachTheirObjects)
{
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    const sOptionSwitch cases[] = {
        {"mAdditiveModeSwitch", "DCA Levels and Mutes", true, 0x1030},
        {"mIEMToHeadphonesSwitch", "Channel Mapper", true, 0x1063},
        {"mMixFollowsMixPAFLSwitch", "Bank Switcher Manager", false, 0x1003},
        {"mMixFollowsInputPAFLSwitch", "Bank Switcher Manager", false, 0x1002},
        {"mSelFollowsPAFLSwitch", "Bank Switcher Manager", false, 0x1001},
        {"mOutputAFLSwitch", "DCA Levels and Mutes", true, 0x1036},
        {"mInputAFLSwitch", "DCA Levels and Mutes", true, 0x1035},
        {"mDisablePAFLonSelSwitch", "Channel Selector", true, 0x205A},
    };
    ExpectOptionsReachTheirObjects(cases, [this](const char* name) { return mForm->GetSwitch(name); });
}

// The trim turned down on the encoder reaches the monitor mixer; with an input PFLed, DSP 11's trim word is that
// gain (0x8000 on the wire is 0 dB).
TEST_F(PAFLFormTest, PFLTrimTurnedReachesTheMonitorMixerAndTheTrimWord)
{
    cNetObject* monitor = Object(UnitObjectPrefix() + "Monitor Mixer");
    cNetObject* inputs = Object(UnitObjectPrefix() + "Input Mixer");
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(inputs, nullptr);
    cRecordingListener listener("PAFL Trim Listener");
    listener.ListenTo(*monitor, 0x1004, true);
    Settle(4);
    cValueWidget* trim = mForm->GetValue("mTrimValue");
    Turn(trim, -8);
    const auto trimmed = [&] {
        const int value = LastHeard(listener, 0x1004, true);
        return value >= 0x6800 && value < 0x8000;
    };
    ASSERT_TRUE(SettleUntil(trimmed)) << LastHeard(listener, 0x1004, true);
    const int wire = LastHeard(listener, 0x1004, true);

    listener.Send(inputs->GetHandle(), sInputMixerParameters::PAFL_BASE, {1});
    Settle(6);
    const ULONG expected =
        static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(wire - 0x8000), false, false)) & 0xFFFFFF;
    const auto address = static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(203));
    const auto word = [&] { return mBoard->DSPMemory(11, cBoardSimulator::eMemory::MEMORY_Y, address); };
    EXPECT_TRUE(SettleUntil([&] { return word() == expected; })) << std::hex << word() << " " << expected;
}

// The delay reaches both monitors' PFL delays; the units change the display only, and 20 degrees give a speed
// of sound of 343.42 m/s.
TEST_F(PAFLFormTest, TheDelayReachesEveryPFLDelayAndTheUnitsChangeOnlyItsDisplay)
{
    cNetObject* first = Object(UnitObjectPrefix() + "PFL 01 Delay");
    cNetObject* second = Object(UnitObjectPrefix() + "PFL 02 Delay");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    cRecordingListener listener("PFL Delay Listener");
    listener.ListenTo(*first, 0x1000);
    cRecordingListener other("PFL Delay Listener 2");
    other.ListenTo(*second, 0x1000);
    Settle(2);
    cValueWidget* delay = mForm->GetValue("mDelayValue");
    Turn(delay, 5);
    ASSERT_TRUE(SettleUntil([&] { return LastHeard(listener, 0x1000, true) > 0; }));
    const int samples = LastHeard(listener, 0x1000, true);
    EXPECT_TRUE(SettleUntil([&] { return LastHeard(other, 0x1000, true) == samples; })) << LastHeard(other, 0x1000, true);

    EXPECT_NEAR(cPAFLForm::SpeedOfSound(20.0f), 331.3 + 0.606 * 20, 1e-9);
    EXPECT_NEAR(cPAFLForm::SpeedOfSound(20.0f), 343.42, 1e-9);
    const QString milliseconds = delay->GetText();
    listener.Clear();
    mForm->DelayUnitsChanged(2);
    Settle(4);
    EXPECT_NE(delay->GetText(), milliseconds);
    EXPECT_TRUE(delay->GetText().contains(QStringLiteral("ft"))) << delay->GetText().toStdString();
    EXPECT_TRUE(listener.WithMethod(0x1000).empty()) << "the value stays";
}

// The main mix columns of this console: each field reaches its own gain of "Main PAFL Gains".
TEST_F(PAFLFormTest, MainsFieldsReachTheirGains)
{
    cNetObject* gains = Object(UnitObjectPrefix() + "Main PAFL Gains");
    ASSERT_NE(gains, nullptr);
    const QStringList names = mForm->GetMainColumnNames();
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.at(0), QStringLiteral("Left"));
    EXPECT_EQ(names.at(1), QStringLiteral("Right"));
    cRecordingListener listener("Main PAFL Gains Listener");
    for (UWORD p = 0x1000; p < 0x1006; ++p)
    {
        listener.ListenTo(*gains, p);
    }
    Settle(2);
    cValueWidget* field = mForm->GetMainFields(true).at(1);
    // The gains start at the bottom, -40 dB (0x5800).
    const int before = LastHeard(listener, 0x1004, true);
    Turn(field, 4);
    const auto raised = [&] { return LastHeard(listener, 0x1004, true) > before && LastHeard(listener, 0x1004, true) <= 0x8000; };
    EXPECT_TRUE(SettleUntil(raised)) << before << " " << LastHeard(listener, 0x1004, true);
    listener.Clear();
    Settle(2);
    for (UWORD p : {0x1000, 0x1001, 0x1002, 0x1003, 0x1005})
    {
        EXPECT_TRUE(listener.WithMethod(p).empty()) << std::hex << p;
    }
}

namespace
{
// This unit's configuration with another main mix mode.
class cMainsConfiguration : public cChannelModelConfiguration
{
public:
    explicit cMainsConfiguration(UBYTE mode)
        : mMode(mode)
    {
    }
    sMixerConfigurationSettings MixerConfiguration() const override
    {
        sMixerConfigurationSettings settings = cChannelModelConfiguration::MixerConfiguration();
        settings.mMainMixMode = mMode;
        return settings;
    }

private:
    UBYTE mMode;
};
} // namespace

// A new mixer configuration rebuilds the columns for its main mix mode, each bound to its own gains.
TEST_F(PAFLFormTest, TheColumnsFollowTheMainMixMode)
{
    struct sCase
    {
        UBYTE mMode;
        QStringList mNames;
    };
    const sCase cases[] = {
        {MAIN_MIX_NONE, {}},
        {MAIN_MIX_LR, {"Left", "Right"}},
        {MAIN_MIX_LR_MSUM, {"Left", "Right", "Mono Sum"}},
        {MAIN_MIX_LR_M, {"Left", "Right", "Mono"}},
        {MAIN_MIX_LCR, {"Left", "Right", "Center"}},
    };
    for (const sCase& c : cases)
    {
        cMainsConfiguration configuration(c.mMode);
        cChannelModelConfiguration::Install(&configuration);
        mForm->MixerConfigurationChanged();
        cChannelModelConfiguration::Install(nullptr);
        LinkAll(200);
        Settle(2);
        EXPECT_EQ(mForm->GetMainColumnNames(), c.mNames) << int(c.mMode);
        EXPECT_EQ(mForm->Widget("mMainsToPAFLLeftLabel")->isVisible(), !c.mNames.isEmpty()) << int(c.mMode);
        EXPECT_EQ(mForm->GetMainFields(true).size(), c.mNames.size());
        EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>()) << int(c.mMode);
    }
    // The third column's right field is the third main's right gain.
    EXPECT_NE(Router()->FindObject("Mains Ch2 To Right PAFL Textfield"), nullptr);
}

// The source is a working copy: Apply and Cancel light up only while it differs from the bus's routing; applied,
// it reaches the receive point and the socket's pre-amp is shown and bound; Cancel shows the routing again.
TEST_F(PAFLFormTest, TheSourceAppliedReachesTheReceivePointAndBindsThePreamp)
{
    cAudioRecievePoint* bus = mForm->GetRecievePoint();
    ASSERT_NE(bus, nullptr);
    cListSelectionWidget* list = mForm->GetSourceList();
    cSwitchWidget* apply = mForm->GetSwitch("mExtIpApplyButton");
    cSwitchWidget* cancel = mForm->GetSwitch("mExtIpCancelButton");
    EXPECT_EQ(list->GetCurrentIndex(), cTalkSourceEditor::SOURCE_KIND_NONE);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(mForm->Widget("mExtIpGain")->isVisible());
    EXPECT_EQ(mForm->GetPanel("mExtIpPreampPanel")->GetTitle(), QStringLiteral("Ext Ip To PAFL Trim"));
    EXPECT_EQ(PanelStateWords::Shown(mForm->GetPanel("mExtIpPreampPanel")), QStringLiteral("Unassigned"));

    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET, [this] { Settle(4); });
    ASSERT_EQ(list->GetCurrentIndex(), cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    const QList<cSocket*> inputs = cOruUIManagerHolder::Instance()->GetSocketManager()->GetInputSockets();
    ASSERT_FALSE(inputs.isEmpty());
    Touches::Tap(apply);
    ASSERT_TRUE(SettleUntil([&] { return bus->GetSendPoint() == inputs.first()->GetSendPoint(); }))
        << "the bus's source: "
        << (bus->GetSendPoint() ? bus->GetSendPoint()->GetDescription().toStdString() : std::string("none"));
    EXPECT_TRUE(SettleUntil([&] { return mForm->GetSourceSocket() == inputs.first(); }));
    EXPECT_FALSE(apply->isEnabled()) << "the chosen source is the routed one";
    EXPECT_FALSE(cancel->isEnabled());
    ASSERT_TRUE(inputs.first()->HasPreamp());
    EXPECT_TRUE(mForm->Widget("mExtIpGain")->isVisible());
    EXPECT_EQ(mForm->GetPanel("mExtIpPreampPanel")->GetTitle(), QStringLiteral("Ext Ip To PAFL Preamp / Trim"));
    EXPECT_TRUE(PanelStateWords::Shown(mForm->GetPanel("mExtIpPreampPanel")).isEmpty()) << "its controls only";

    // The pad reaches the socket's pre-amp.
    auto* preamp = dynamic_cast<cAnalogueInput*>(Object(inputs.first()->GetPreampObjectName()));
    ASSERT_NE(preamp, nullptr);
    const bool padded = preamp->GetPad();
    Touches::Tap(mForm->GetSwitch("mExtIpPadSwitch"));
    EXPECT_TRUE(SettleUntil([&] { return preamp->GetPad() != padded; }));
    Touches::Tap(mForm->GetSwitch("mExtIpPadSwitch"));
    EXPECT_TRUE(SettleUntil([&] { return preamp->GetPad() == padded; }));
    // 48V needs a hold; a tap leaves it.
    cSwitchWidget* phantom = mForm->GetSwitch("mExtIp48VSwitch");
    const bool powered = preamp->GetPhantomPower();
    Touches::Tap(phantom);
    Settle(4);
    EXPECT_EQ(preamp->GetPhantomPower(), powered);
    QTest::mousePress(phantom, Qt::LeftButton, Qt::NoModifier, phantom->rect().center());
    QTest::qWait(cSwitchWidget::kPressAndHoldMs + 100);
    QTest::mouseRelease(phantom, Qt::LeftButton, Qt::NoModifier, phantom->rect().center());
    EXPECT_TRUE(SettleUntil([&] { return preamp->GetPhantomPower() != powered; }));

    // USB offers only as many sockets as there are; Cancel shows the routed socket again.
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_USB, [this] { Settle(4); });
    const int usb = cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_USB, true).size();
    ASSERT_GT(usb, 0);
    EXPECT_TRUE(mForm->GetSocketDriver()->IsDataSelectable(static_cast<UWORD>(usb - 1)));
    EXPECT_FALSE(mForm->GetSocketDriver()->IsDataSelectable(static_cast<UWORD>(usb)));
    EXPECT_TRUE(apply->isEnabled());
    Touches::Tap(cancel);
    EXPECT_TRUE(SettleUntil([&] { return list->GetCurrentIndex() == cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET; }));
    EXPECT_FALSE(apply->isEnabled());

    // Unassigned and applied: the bus goes quiet and the pre-amp leaves the page.
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_NONE, [this] { Settle(4); });
    Touches::Tap(apply);
    const auto muted = [&] { return bus->GetSendPoint() && bus->GetSendPoint()->GetParentType() == PARENT_NONE; };
    EXPECT_TRUE(SettleUntil(muted)) << "the bus is muted";
    EXPECT_TRUE(SettleUntil([&] { return !mForm->Widget("mExtIpGain")->isVisible(); }));
    EXPECT_EQ(mForm->GetSourceSocket(), nullptr);
    EXPECT_FALSE(mForm->Widget("mExtIpTrim")->isVisible());
    EXPECT_EQ(PanelStateWords::Shown(mForm->GetPanel("mExtIpPreampPanel")), QStringLiteral("Unassigned"));
}

TEST_F(PAFLFormTest, AUserWithoutAudioSettingsFindsThePageCovered)
{
    EXPECT_FALSE(mForm->GetBlocker()->IsBlockingActive());
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(0)));
    EXPECT_TRUE(mForm->GetBlocker()->IsBlockingActive());
}
