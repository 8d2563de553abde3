// The signal generator's settings panel on the whole console: two panels under their own prefixes bound to the
// one "Signal Generator Manager", the frequency shown only for the types that have one, the level's bottom shown as
// off, and a panel that takes the generator's settings rather than its own.

#include "Common/Audio/IO/SignalGeneratorManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

namespace
{
class SigGenSettingsFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        // The generator starts on pink noise: a new panel must show it, not its own first type.
        mGenerator = dynamic_cast<cSignalGeneratorManager*>(Router()->FindObject(cSigGenSettingsForm::kGenerator));
        ASSERT_NE(mGenerator, nullptr);
        cRecordingListener other("Another Unit");
        other.Send(mGenerator->GetHandle(), sSignalGeneratorParameters::P_TYPE, {2});
        Settle(2);
        ASSERT_EQ(mGenerator->GetSignalType(), 2u);

        mPage = new cFormBase;
        mPage->resize(780, 460);
        mMetering = new cSigGenSettingsForm(mHolder, mPage);
        mMetering->Setup("MeteringScreen", mPage);
        mSetup = new cSigGenSettingsForm(mHolder, mPage);
        mSetup->move(0, 200);
        mSetup->Setup("SetupScreen", mPage);
        ShowForm(mPage);
        LinkAll(200);
        Settle();
    }

    cSignalGeneratorManager* mGenerator = nullptr;
    cFormBase* mPage = nullptr;
    cSigGenSettingsForm* mMetering = nullptr;
    cSigGenSettingsForm* mSetup = nullptr;
};
} // namespace

TEST_F(SigGenSettingsFormTest, TwoPanelsOfTheirOwnNamesFollowTheOneGenerator)
{
    for (const char* name : {"MeteringScreen SigGen Level TextField", "SetupScreen SigGen Level TextField",
                             "MeteringScreen SigGen Signal Type ListBox", "SetupScreen SigGen Mute Button",
                             "SetupScreen SigGen Frequency TextField"})
    {
        EXPECT_NE(Router()->FindObject(name), nullptr) << name;
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(mGenerator->GetSignalType(), 2u) << "a new panel leaves the generator's type alone";
    EXPECT_EQ(mSetup->GetSignalType()->GetCurrentIndex(), 2);
    EXPECT_FALSE(mSetup->GetFrequencyHolder()->isVisible()) << "pink noise has no frequency";

    // A type chosen on one panel reaches the generator and the other panel.
    mMetering->GetSignalType()->SetCurrentIndex(3);
    EXPECT_TRUE(SettleUntil([&] { return mGenerator->GetSignalType() == 3u; }));
    EXPECT_TRUE(SettleUntil([&] { return mSetup->GetSignalType()->GetCurrentIndex() == 3; }));
    EXPECT_TRUE(mSetup->GetFrequencyHolder()->isVisible()) << "band-pass noise has one";
    mSetup->GetSignalType()->SetCurrentIndex(1);
    Settle(4);
    EXPECT_FALSE(mSetup->GetFrequencyHolder()->isVisible());

    // The mute by touch on the set-up panel.
    const bool muted = mGenerator->IsMuted();
    Touches::Tap(mSetup->GetMute());
    EXPECT_TRUE(SettleUntil([&] { return mGenerator->IsMuted() != muted; }));
    EXPECT_TRUE(SettleUntil([&] { return (mMetering->GetMute()->GetCurrentState() != 0) != muted; }));
}

TEST_F(SigGenSettingsFormTest, TheBottomOfTheLevelIsOff)
{
    cRecordingListener other("Another Unit");
    other.Send(mGenerator->GetHandle(), sSignalGeneratorParameters::P_LEVEL, {0, 0});
    ASSERT_TRUE(SettleUntil([&] { return mSetup->GetLevel()->GetText() != QString(); }));
    Settle(4);
    // The decibel format's "off": minus infinity.
    EXPECT_TRUE(mSetup->GetLevel()->GetText().startsWith("-Inf")) << mSetup->GetLevel()->GetText().toStdString();
}

TEST_F(SigGenSettingsFormTest, TheHoldersSitInTheirPlacesOnThePanel)
{
    const std::pair<const char*, QRect> places[] = {
        {"mSignalTypeCombo", QRect(50, 10, 160, 60)},  {"mLevelTextField", QRect(50, 90, 80, 70)},
        {"mFrequencyTextField", QRect(140, 90, 80, 70)}, {"mMuteButton", QRect(230, 90, 80, 70)},
    };
    for (const auto& place : places)
    {
        const auto* holder = mSetup->findChild<QWidget*>(place.first);
        ASSERT_NE(holder, nullptr) << place.first;
        EXPECT_EQ(holder->geometry(), place.second) << place.first;
    }
    EXPECT_EQ(mSetup->GetMeter()->geometry(), QRect(320, 10, 11, 141));
}
