// The ganging page against the whole console in this process (the engine's mixer configuration: 1 stereo group, 6
// mono and 3 stereo auxes, 8 mono FX sends, 1 stereo matrix, L R): members and attributes edited by touches on the
// real tiles and switches, applied to the engine's channel ganging, and the page following changes made elsewhere.

#include "Common/Audio/Routing/ChannelGanging.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangAttributeAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangMemberAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "kit/GangRecords.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"
#include "kit/StripKey.h"

#include <QTest>

#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;
using tKeys = QList<sChannelStripKey>;

class GangingFormTest : public cShellFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEditor.reset();
        }
        cShellFixture::TearDown();
    }
    // The console up and the Ganging screen shown through its screen switch.
    cGangingForm* Open()
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        Settle();
        return OpenPage();
    }
    cGangingForm* OpenPage()
    {
        cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_GANGING);
        Settle();
        QWidget* page = mDialog->GetScreenHandler(TFT_SWITCH_GANGING)->GetExistingPage();
        mForm = page ? page->findChild<cGangingForm*>() : nullptr;
        return mForm;
    }
    cGangMemberAssignmentForm* Members() const { return mForm->GetMemberForm(); }
    cGangAttributeAssignmentForm* Attributes() const { return mForm->GetAttributeForm(); }
    void Touch(eChannelStripType type, int number)
    {
        cChannelStripWidget* strip = Members()->GetStrip(type, static_cast<UBYTE>(number));
        ASSERT_NE(strip, nullptr) << int(type) << " " << number;
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QApplication::processEvents();
    }
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }
    void TouchTab(int gang) { Click(mForm->GetTabBar()->GetStyledTabs().at(gang)); }
    // A gang set in the engine as another editor (another unit, a scene) would set it.
    void SetEngineGang(UBYTE gang, const Bytes& record)
    {
        if (!mEditor)
        {
            cRegistryLocker lock;
            mEditor = std::make_unique<cRecordingListener>("Test Gang Editor");
        }
        const cNetObject* ganging = GetRegistryRouter()->FindObject("Channel Ganging");
        ASSERT_NE(ganging, nullptr);
        mEditor->Send(ganging->GetHandle(), static_cast<UWORD>(0x1000 + gang), record);
        Settle(4);
    }
    const sChannelGang* EngineGang(UBYTE gang) const
    {
        const auto* ganging = dynamic_cast<const cChannelGangingBase*>(GetRegistryRouter()->FindObject("Channel Ganging"));
        return ganging ? ganging->GetGang(gang) : nullptr;
    }
    int VisibleStrips(eChannelStripType type) const
    {
        int shown = 0;
        for (int n = 0; n < 48; ++n)
        {
            const cChannelStripWidget* strip = Members()->GetStrip(type, static_cast<UBYTE>(n));
            shown += strip && !strip->isHidden() ? 1 : 0;
        }
        return shown;
    }

    cGangingForm* mForm = nullptr;
    std::unique_ptr<cRecordingListener> mEditor;
};
} // namespace

TEST_F(GangingFormTest, TheScreenSwitchBuildsThePageWithItsDriversAndEightTabs)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(mForm->parentWidget()->objectName(), "mGangingFormHolder");
    ASSERT_EQ(mForm->GetTabBar()->GetStyledTabs().size(), 8);
    EXPECT_EQ(mForm->GetTabBar()->GetStyledTabs().at(2)->GetTab()->objectName(), "Gang 3 Tab");
    for (int gang = 0; gang < cGangingForm::kGangs; ++gang)
    {
        ASSERT_NE(GetRegistryRouter()->FindObject(QStringLiteral("Ganging Form Gang Driver %1").arg(gang).toLatin1()),
                  nullptr);
    }
    // Every gangable channel has a tile (the mains none): 44 inputs with two stereo pairs, 1 + 6 + 3 + 1 mixes.
    EXPECT_EQ(VisibleStrips(STRIP_INPUT), 46);
    EXPECT_EQ(VisibleStrips(STRIP_MONO_AUX), 6);
    EXPECT_EQ(Members()->GetStrip(STRIP_STEREO_MAIN, 0), nullptr);
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());
    EXPECT_FALSE(mForm->GetResetButton()->isEnabled());
    EXPECT_FALSE(mForm->GetAttributeBlocker()->IsBlocking()) << "the administrator may gang";
}

// The first touched strip sets the gang's type: the other types' strips and tab go, and the attributes of the type
// show. The edited list takes a strip at the index of its number (or at the end): 5, then 2, then 0 gives 0, 5, 2.
TEST_F(GangingFormTest, TouchedStripsMakeTheEditedListAndSetTheGangsType)
{
    ASSERT_NE(Open(), nullptr);
    Touch(STRIP_INPUT, 5);
    EXPECT_EQ(Members()->GetGangChannelStripType(), STRIP_INPUT);
    EXPECT_EQ(VisibleStrips(STRIP_MONO_AUX), 0);
    EXPECT_EQ(Members()->GetShownTabGroup()->GetTabCount(), 1);
    EXPECT_FALSE(Attributes()->GetPanel(GANG_GEQ)->isVisibleTo(Attributes()));
    EXPECT_TRUE(Attributes()->GetPanel(GANG_GATE)->isVisibleTo(Attributes()));
    Touch(STRIP_INPUT, 2);
    Touch(STRIP_INPUT, 0);
    EXPECT_EQ(Members()->GetEditedMemberKeys(), (tKeys{Key(STRIP_INPUT, 0), Key(STRIP_INPUT, 5), Key(STRIP_INPUT, 2)}));
    EXPECT_TRUE(mForm->GetApplyButton()->isEnabled());
    EXPECT_TRUE(mForm->GetResetButton()->isEnabled());

    for (int number : {0, 5, 2})
    {
        Touch(STRIP_INPUT, number);
    }
    EXPECT_EQ(Members()->GetGangChannelStripType(), STRIP_NONE);
    EXPECT_EQ(VisibleStrips(STRIP_MONO_AUX), 6) << "every strip is back";
    EXPECT_EQ(Members()->GetShownTabGroup()->GetTabCount(), 2);
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());
}

TEST_F(GangingFormTest, ANinthStripIsRefusedWithTheFullBanner)
{
    ASSERT_NE(Open(), nullptr);
    for (int number = 0; number < 8; ++number)
    {
        Touch(STRIP_INPUT, number);
    }
    EXPECT_TRUE(mForm->GetGangFullFrame()->isVisibleTo(mForm));
    Touch(STRIP_INPUT, 9);
    EXPECT_FALSE(Members()->GetStrip(STRIP_INPUT, 9)->IsSelected());
    EXPECT_EQ(Members()->GetEditedMemberKeys().size(), 8);
    Touch(STRIP_INPUT, 3);
    EXPECT_FALSE(mForm->GetGangFullFrame()->isVisibleTo(mForm));
}

// Apply hands members and attributes to the gang's driver, which sends them on the next tick; the engine keeps
// them. The tab of a gang with members is highlighted, and no longer once it is emptied.
TEST_F(GangingFormTest, ApplySendsTheGangToTheEngine)
{
    ASSERT_NE(Open(), nullptr);
    Touch(STRIP_MONO_AUX, 1);
    Touch(STRIP_MONO_AUX, 3);
    Click(Attributes()->GetSwitch(GANG_MUTE)); // on by default: now off
    Click(Attributes()->GetSwitch(GANG_PAN));
    Click(mForm->GetApplyButton());
    Settle(4);
    const sChannelGang* gang = EngineGang(0);
    ASSERT_NE(gang, nullptr);
    EXPECT_EQ(gang->mStripType, static_cast<ULONG>(STRIP_MONO_AUX));
    EXPECT_EQ(gang->mMembers[0], 1);
    EXPECT_EQ(gang->mMembers[1], 3);
    EXPECT_EQ(gang->mMembers[2], 255);
    EXPECT_TRUE(gang->IsSet(GANG_FADER));
    EXPECT_FALSE(gang->IsSet(GANG_MUTE));
    EXPECT_TRUE(gang->IsSet(GANG_PAN));
    EXPECT_TRUE(mForm->GetTabBar()->GetStyledTabs().at(0)->IsHighlighted());
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());

    Touch(STRIP_MONO_AUX, 1);
    Touch(STRIP_MONO_AUX, 3);
    Click(mForm->GetApplyButton());
    Settle(4);
    EXPECT_EQ(EngineGang(0)->mStripType, static_cast<ULONG>(STRIP_NONE));
    EXPECT_FALSE(mForm->GetTabBar()->GetStyledTabs().at(0)->IsHighlighted());
}

// Leaving a gang with edits asks first; the tab bar stays until the answer. Apply applies and moves on, Discard
// reloads and moves on, Cancel keeps the edits and forgets the tab.
TEST_F(GangingFormTest, LeavingAGangWithEditsAsksFirst)
{
    ASSERT_NE(Open(), nullptr);
    struct sCase
    {
        eMessageResult mAnswer;
        int mGangShown;
        bool mApplied;
        bool mKept;
    };
    const sCase cases[] = {
        {MESSAGE_RESULT_NO_ACTION, 0, false, true},
        {MESSAGE_RESULT_NEGATIVE, 4, false, false},
        {MESSAGE_RESULT_POSITIVE, 4, true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mAnswer);
        TouchTab(0);
        if (Members()->GetEditedMemberKeys().isEmpty())
        {
            Touch(STRIP_INPUT, 7);
        }
        TouchTab(4);
        ASSERT_TRUE(mForm->GetUnsavedChangesPopup()->IsDisplayed());
        EXPECT_EQ(mForm->GetCurrentGang(), 0);
        EXPECT_EQ(mForm->GetBlockedTab(), 4);
        mForm->ActionPopupResult(mForm->GetUnsavedChangesPopup(), c.mAnswer);
        mForm->GetUnsavedChangesPopup()->Close();
        Settle(4);
        EXPECT_EQ(mForm->GetCurrentGang(), c.mGangShown);
        EXPECT_EQ(mForm->GetBlockedTab(), cGangingForm::kNoBlockedTab);
        EXPECT_EQ(EngineGang(0)->mStripType == STRIP_INPUT, c.mApplied);
        EXPECT_EQ(mForm->HasUnappliedChanges(), c.mKept);
    }
    cLogCapture log;
    mForm->ActionPopupResult(mForm->GetUnsavedChangesPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_TRUE(log.Contains("No blocked tab change to resume!"));
}

// A strip another gang holds is refused with the popup naming the lowest such gang.
TEST_F(GangingFormTest, AStripOfAnotherGangIsRefused)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    SetEngineGang(4, GangRecord(STRIP_INPUT, {6, 9}, {GANG_FADER}));
    ASSERT_NE(OpenPage(), nullptr);
    SetEngineGang(6, GangRecord(STRIP_INPUT, {9}, {GANG_FADER}));
    SetEngineGang(4, GangRecord(STRIP_INPUT, {6, 9}, {GANG_FADER}));
    EXPECT_TRUE(mForm->GetTabBar()->GetStyledTabs().at(4)->IsHighlighted());
    TouchTab(1);
    Touch(STRIP_INPUT, 9);
    ASSERT_NE(mForm->GetAlreadyInGangPopup(), nullptr);
    EXPECT_TRUE(mForm->GetAlreadyInGangPopup()->IsDisplayed());
    EXPECT_FALSE(Members()->GetStrip(STRIP_INPUT, 9)->IsSelected());
    EXPECT_TRUE(Members()->GetEditedMemberKeys().isEmpty());
}

// A gang whose members the mixer configuration lacks shows the hidden-members banner with Apply enabled; Apply
// takes them out of the gang.
TEST_F(GangingFormTest, MembersOutsideTheConfigurationAreDroppedByApply)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    SetEngineGang(0, GangRecord(STRIP_MONO_AUX, {2, 7}, {GANG_FADER}));
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Members()->GetEditedMemberKeys(), tKeys{Key(STRIP_MONO_AUX, 2)});
    EXPECT_TRUE(mForm->GetHiddenMembersFrame()->isVisibleTo(mForm));
    EXPECT_TRUE(mForm->GetApplyButton()->isEnabled());
    EXPECT_FALSE(mForm->GetResetButton()->isEnabled());
    Click(mForm->GetApplyButton());
    Settle(4);
    EXPECT_EQ(EngineGang(0)->mMembers[0], 2);
    EXPECT_EQ(EngineGang(0)->mMembers[1], 255);
    EXPECT_FALSE(mForm->GetHiddenMembersFrame()->isVisibleTo(mForm));
    EXPECT_FALSE(mForm->GetApplyButton()->isEnabled());
}

// A change of the shown gang made elsewhere replaces the page's edits; a change of another gang only its tab.
TEST_F(GangingFormTest, ChangesMadeElsewhereReplaceTheEdits)
{
    ASSERT_NE(Open(), nullptr);
    Touch(STRIP_INPUT, 1);
    SetEngineGang(3, GangRecord(STRIP_INPUT, {20}, {GANG_FADER}));
    EXPECT_EQ(Members()->GetEditedMemberKeys(), tKeys{Key(STRIP_INPUT, 1)});
    EXPECT_TRUE(mForm->GetTabBar()->GetStyledTabs().at(3)->IsHighlighted());
    SetEngineGang(0, GangRecord(STRIP_INPUT, {30, 31}, {GANG_MUTE}));
    EXPECT_EQ(Members()->GetEditedMemberKeys(), (tKeys{Key(STRIP_INPUT, 30), Key(STRIP_INPUT, 31)}));
    EXPECT_FALSE(mForm->HasUnappliedChanges());
    EXPECT_TRUE(Attributes()->GetEditedAttributes()[GANG_MUTE]);
    EXPECT_FALSE(Attributes()->GetEditedAttributes()[GANG_FADER]);
}

// The attributes without a switch go back as they came, and hidden panels keep their flags.
TEST_F(GangingFormTest, AttributesWithoutAShownSwitchAreSentBackUnchanged)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    SetEngineGang(0, GangRecord(STRIP_INPUT, {4, 5}, {GANG_ATTENUATOR_POLARITY, GANG_UNUSED, GANG_GEQ, GANG_FADER}));
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_FALSE(Attributes()->GetPanel(GANG_GEQ)->isVisibleTo(Attributes())) << "inputs have no GEQ";
    Click(Attributes()->GetSwitch(GANG_MUTE));
    Click(Attributes()->GetSwitch(GANG_MUTE));
    EXPECT_FALSE(mForm->HasUnappliedChanges()) << "on and off again is no change";
    Click(Attributes()->GetSwitch(GANG_MUTE));
    Click(mForm->GetApplyButton());
    Settle(4);
    const sChannelGang* gang = EngineGang(0);
    EXPECT_TRUE(gang->IsSet(GANG_ATTENUATOR_POLARITY));
    EXPECT_TRUE(gang->IsSet(GANG_UNUSED));
    EXPECT_TRUE(gang->IsSet(GANG_GEQ));
    EXPECT_TRUE(gang->IsSet(GANG_MUTE));
    EXPECT_EQ(gang->mMembers[1], 5);
}

TEST(GangAttributeVisibilityTest, EachStripTypeShowsTheSettingsItCanLink)
{
    struct sCase
    {
        eChannelStripType mType;
        std::vector<eGangAttribute> mShown;
    };
    const sCase cases[] = {
        {STRIP_NONE, {}},
        {STRIP_INPUT, {GANG_TRIM, GANG_HPF, GANG_GATE, GANG_PEQ, GANG_COMP, GANG_DELAY, GANG_FADER, GANG_MUTE, GANG_PAN,
                       GANG_ROUTING}},
        {STRIP_STEREO_MATRIX, {GANG_TRIM, GANG_PEQ, GANG_GEQ, GANG_COMP, GANG_DELAY, GANG_FADER, GANG_MUTE, GANG_ROUTING}},
        {STRIP_MONO_AUX, {GANG_TRIM, GANG_PEQ, GANG_GEQ, GANG_COMP, GANG_DELAY, GANG_FADER, GANG_MUTE, GANG_PAN,
                          GANG_ROUTING}},
    };
    for (const sCase& c : cases)
    {
        std::vector<eGangAttribute> shown;
        for (const auto& entry : cGangAttributeAssignmentForm::kSwitches)
        {
            if (cGangAttributeAssignmentForm::IsShownFor(entry.mAttribute, c.mType))
            {
                shown.push_back(entry.mAttribute);
            }
        }
        EXPECT_EQ(shown, c.mShown) << int(c.mType);
    }
}
