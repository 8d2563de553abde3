// The mixer configuration page on the whole console: the budget of buses, mix outputs and FX sends, the buttons,
// and a configuration applied from the page: scene 0 stored, the configuration sent, the mix channels rebuilt by
// the engine and scene 0 recalled, so the mixes that stay keep their settings.

#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Setup/Config/MixerConfigForm.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/Touches.h"

#include <string>

namespace
{
constexpr GAIN kMarkerGain = -1792;

class MixerConfigFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mForm = new cMixerConfigForm(mHolder);
        ShowForm(mForm);
    }
    const sMixerConfigurationSettings& InForce() const
    {
        return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject()->GetMixerConfiguration();
    }
    // Puts a configuration on the page as the fields' drivers and the main mode list hold it (mono fields hold
    // half the count).
    void Enter(const sMixerConfigurationSettings& c)
    {
        const UBYTE values[cMixerConfigForm::NUMBER_OF_FIELDS] = {
            static_cast<UBYTE>(c.mMonoGroups / 2), c.mStereoGroups, static_cast<UBYTE>(c.mMonoFXSends / 2),
            c.mStereoFXSends, static_cast<UBYTE>(c.mMonoAuxes / 2), c.mStereoAuxes,
            static_cast<UBYTE>(c.mMonoMatrices / 2), c.mStereoMatrices};
        for (int f = 0; f < cMixerConfigForm::NUMBER_OF_FIELDS; ++f)
        {
            mForm->GetFieldDriver(static_cast<cMixerConfigForm::eField>(f))->PostContinuousControllerValue(values[f]);
        }
        mForm->GetMainsSelect()->SetCurrentIndex(c.mMainMixMode);
        Settle();
    }
    std::string Remaining(cMixerConfigForm::eRemaining r) const
    {
        return mForm->GetRemainingField(r)->GetText().toStdString() +
               (mForm->GetRemainingImage(r)->isVisible() ? " cross" : "");
    }
    cDigitalAttenuator* MixAttenuator(const std::string& name) const
    {
        return dynamic_cast<cDigitalAttenuator*>(Router()->FindObject(name.c_str()));
    }

    cMixerConfigForm* mForm = nullptr;
};

// What the budget of a configuration leaves, counted here from the rules of the mix engine: buses are mono groups,
// FX sends and auxes plus twice the stereo ones plus the mains; mix outputs the same with matrices in place of
// FX sends; the mains take 0 (None), 2 (LR) or 4 channels.
struct sBudget
{
    int mBuses;
    int mOutputs;
    int mFX;
};
sBudget Left(const sMixerConfigurationSettings& c)
{
    const int mains = c.mMainMixMode == 0 ? 0 : (c.mMainMixMode == 1 ? 2 : 4);
    const int buses = c.mMonoGroups + c.mMonoFXSends + c.mMonoAuxes +
                      2 * (c.mStereoGroups + c.mStereoFXSends + c.mStereoAuxes) + mains;
    const int outputs = c.mMonoGroups + c.mMonoAuxes + c.mMonoMatrices +
                        2 * (c.mStereoGroups + c.mStereoAuxes + c.mStereoMatrices) + mains;
    return {30 - buses, 20 - outputs, 8 - c.mMonoFXSends - c.mStereoFXSends};
}

std::string Shown(int value)
{
    return std::to_string(value) + (value < 0 ? " cross" : "");
}
} // namespace

TEST_F(MixerConfigFormTest, TheBudgetLeftAndTheButtonsFollowTheEditedConfiguration)
{
    const sMixerConfigurationSettings cases[] = {
        TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE),
        TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_LCR),
        TestMixerConfiguration(20, 0, 0, 0, 0, 0, MAIN_MIX_LR),
        TestMixerConfiguration(0, 0, 8, 1, 0, 0, MAIN_MIX_NONE),
        TestMixerConfiguration(4, 2, 2, 3, 6, 1, MAIN_MIX_LR_M, 1, 2),
    };
    for (const sMixerConfigurationSettings& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "groups " << int(c.mMonoGroups) << " fx " << int(c.mMonoFXSends) << "+"
                                        << int(c.mStereoFXSends) << " mode " << int(c.mMainMixMode));
        Enter(c);
        EXPECT_EQ(mForm->GetWorkingConfiguration(), c);
        const sBudget left = Left(c);
        EXPECT_EQ(Remaining(cMixerConfigForm::REMAINING_BUSES), Shown(left.mBuses));
        EXPECT_EQ(Remaining(cMixerConfigForm::REMAINING_MIX_OUTPUTS), Shown(left.mOutputs));
        EXPECT_EQ(Remaining(cMixerConfigForm::REMAINING_FX), Shown(left.mFX));
        const bool valid = left.mBuses >= 0 && left.mOutputs >= 0 && left.mFX >= 0;
        EXPECT_EQ(mForm->GetApplyButton()->isEnabled(), valid);
        EXPECT_TRUE(mForm->GetCancelButton()->isEnabled()) << "every case differs from the configuration in force";
    }
    // Back to the configuration in force: nothing to apply or cancel.
    Enter(InForce());
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());
    EXPECT_FALSE(mForm->GetCancelButton()->isEnabled());
}

TEST_F(MixerConfigFormTest, ANewConfigurationRebuildsTheMixesAndSceneZeroBringsTheirSettingsBack)
{
    const sMixerConfigurationSettings before = InForce();
    ASSERT_GE(before.mMonoAuxes, 1);
    ASSERT_EQ(Router()->FindObject("Digital Attenuator, Mono Group Channel 02 "), nullptr);
    cDigitalAttenuator* aux = MixAttenuator("Digital Attenuator, Mono Aux Channel 01 ");
    ASSERT_NE(aux, nullptr);
    cRecordingListener screen("Other Screen");
    const UWORD wire = SWORDToUWORD(kMarkerGain);
    screen.Send(aux->GetHandle(), PARAMETER_BASE, {static_cast<UBYTE>(wire >> 8), static_cast<UBYTE>(wire)});
    Settle();
    ASSERT_EQ(aux->GetGain(), kMarkerGain);

    // Two mono groups more: every aux moves along in the mix engine.
    sMixerConfigurationSettings after = before;
    after.mMonoGroups = static_cast<UBYTE>(before.mMonoGroups + 2);
    ASSERT_TRUE(after.IsValid());
    Enter(after);
    Touches::Tap(mForm->GetApplyButton());
    ASSERT_TRUE(mForm->GetConfirmationPopup()->IsDisplayed());
    Touches::Answer(mForm->GetConfirmationPopup(), 0);
    EXPECT_TRUE(mForm->GetWaitPopup()->IsDisplayed());
    EXPECT_EQ(mForm->GetTaskState(), cMixerConfigForm::TASK_STORING_SCENE);

    ASSERT_TRUE(SettleUntil([&] { return mForm->GetTaskState() == cMixerConfigForm::TASK_IDLE; }));
    EXPECT_FALSE(mForm->GetWaitPopup()->IsDisplayed());
    EXPECT_EQ(InForce(), after);
    EXPECT_EQ(mApplication->GetEngineRoot()->GetAudioCore()->GetMixerConfiguration(), after);
    EXPECT_NE(Router()->FindObject("Digital Attenuator, Mono Group Channel 02 "), nullptr) << "the mixes were rebuilt";
    cDigitalAttenuator* rebuilt = MixAttenuator("Digital Attenuator, Mono Aux Channel 01 ");
    ASSERT_NE(rebuilt, nullptr);
    // The recall of scene 0 runs its pass over every scene object.
    EXPECT_TRUE(SettleUntil([&] { return rebuilt->GetGain() == kMarkerGain; }))
        << "scene 0 brought the aux's setting back";
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled()) << "the page shows the configuration in force";
}

TEST_F(MixerConfigFormTest, NoReloadsTheConfigurationAndUnexpectedAnswersAreLogged)
{
    sMixerConfigurationSettings edited = InForce();
    edited.mStereoMatrices = static_cast<UBYTE>(edited.mStereoMatrices == 0 ? 1 : 0);
    Enter(edited);
    Touches::Tap(mForm->GetApplyButton());
    Touches::Answer(mForm->GetConfirmationPopup(), 1);
    Settle();
    EXPECT_EQ(mForm->GetWorkingConfiguration(), InForce()) << "the edits are gone";
    EXPECT_EQ(mForm->GetTaskState(), cMixerConfigForm::TASK_IDLE);

    // A store answer for another scene while the page waits for scene 0 keeps it waiting.
    Enter(edited);
    cLogCapture log;
    mForm->ActionPopupResult(mForm->GetConfirmationPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_EQ(mForm->GetTaskState(), cMixerConfigForm::TASK_STORING_SCENE);
    emit mHolder->GetPatchIntermediate()->PatchStored(7);
    EXPECT_TRUE(log.Contains("Unexpected patch number (7)"));
    EXPECT_EQ(mForm->GetTaskState(), cMixerConfigForm::TASK_STORING_SCENE);
    mForm->ActionPopupResult(mForm->GetConfirmationPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_TRUE(log.Contains("Cannot apply mix config - form is busy"));
    ASSERT_TRUE(SettleUntil([&] { return mForm->GetTaskState() == cMixerConfigForm::TASK_IDLE; }));
    EXPECT_EQ(InForce(), edited);
}

TEST_F(MixerConfigFormTest, AChangeMadeElsewhereReplacesTheEdits)
{
    sMixerConfigurationSettings elsewhere = InForce();
    elsewhere.mMonoMatrices = static_cast<UBYTE>(elsewhere.mMonoMatrices == 0 ? 2 : 0);
    sMixerConfigurationSettings edited = InForce();
    edited.mStereoAuxes = static_cast<UBYTE>(edited.mStereoAuxes == 0 ? 1 : 0);
    Enter(edited);
    cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject()->SendMixerConfiguration(elsewhere);
    ASSERT_TRUE(SettleUntil([&] { return mForm->GetWorkingConfiguration() == elsewhere; }));
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());
}
