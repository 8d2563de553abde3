// The surface simulator against the whole console in this process: its banks, strips and keys are linked by name
// to the surface's objects, so a click reaches the same objects as a key of the real surface and everything the
// surface logic shows reaches the simulator too.

#include "../ConsoleApplicationFixture.h"
#include "../GainWordFormula.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/OruSurfaceUserIdentification.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/ProcessingSimSurfaceVisibility.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Firmware/OruApplication.h"
#include "Oru-Firmware/SurfaceGUI/ChannelBankWidget.h"
#include "Oru-Firmware/SurfaceGUI/ProcessingSimForm.h"
#include "Oru-Firmware/SurfaceGUI/SimChannelStripWidget.h"
#include "Oru-Firmware/SurfaceGUI/SoftKeysSimForm.h"
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
class SurfaceGUIDialogTest : public cConsoleApplicationFixture
{
protected:
    void SetUp() override
    {
        cConsoleApplicationFixture::SetUp();
        mDialog = dynamic_cast<cSurfaceGUIDialog*>(mApplication->CreateSurfaceSimulator());
        ASSERT_NE(mDialog, nullptr);
        mDialog->show();
        Settle();
    }

    cSimChannelStripWidget* Strip(int bank, int strip) const { return mDialog->GetBankWidgets()[bank]->GetStrips()[strip]; }
    template <class tWidget>
    tWidget* Named(const char* name) const
    {
        return cConsoleApplicationFixture::Named<tWidget>(mDialog, QLatin1String(name));
    }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        Service(3);
    }
    // A drag of the cap by that many pixels upwards.
    void DragFader(cFaderWidget* fader, int pixels)
    {
        const QPoint cap = fader->GetCapRect().center();
        QTest::mousePress(fader, Qt::LeftButton, {}, cap);
        QMouseEvent move(QEvent::MouseMove, cap - QPoint(0, pixels), fader->mapToGlobal(cap - QPoint(0, pixels)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fader, &move);
        QTest::mouseRelease(fader, Qt::LeftButton, {}, cap - QPoint(0, pixels));
        Service(4);
    }
    int SwitchState(const char* object) { return Byte(object, 0x1000); }
    // What the surface's object passes on to its listeners while the action runs: the first byte of each
    // message (a momentary key of the surface takes its board's state again on its next tick).
    std::vector<int> Heard(const char* object, const std::function<void()>& action)
    {
        const cNetObject& source = Object(object);
        mProbe->Clear();
        mProbe->ListenTo(source, 0x1000);
        Drain();
        action();
        mProbe->StopListening(source, 0x1000);
        Drain();
        std::vector<int> bytes;
        for (const cKivNetMessage& message : mProbe->WithMethod(0x1000))
        {
            bytes.push_back(message.GetLength() == 1 ? message.GetUBYTE(0) : message.GetUWORD(0));
        }
        return bytes;
    }
    static bool Contains(const std::vector<int>& heard, int value)
    {
        return std::find(heard.begin(), heard.end(), value) != heard.end();
    }

    cSurfaceGUIDialog* mDialog = nullptr;
};

class WideSurfaceGUIDialogTest : public SurfaceGUIDialogTest
{
protected:
    UBYTE ConsoleModel() const override { return 'V'; }
};

using GainWordFormula::LawGain;
using GainWordFormula::MixWord;
} // namespace

TEST_F(SurfaceGUIDialogTest, TheCompactConsoleHasTwoBanksOfTheirStripsAndTenSoftKeys)
{
    ASSERT_EQ(mDialog->GetBankWidgets().size(), 2);
    const cChannelBankWidget* left = mDialog->GetBankWidgets()[0];
    const cChannelBankWidget* right = mDialog->GetBankWidgets()[1];
    EXPECT_EQ(left->GetBank(), BANK_LEFT);
    EXPECT_EQ(right->GetBank(), BANK_RIGHT);
    ASSERT_EQ(left->GetStrips().size(), 12);
    ASSERT_EQ(right->GetStrips().size(), 8);
    EXPECT_EQ(left->GetStrips().front()->GetStripNumber(), 1);
    EXPECT_EQ(right->GetStrips().front()->GetStripNumber(), 13);
    EXPECT_EQ(right->GetStrips().back()->GetStripNumber(), 20);
    // 12 strips of 50 pixels: 3 + 11 x 51 + 50 + 1.
    EXPECT_EQ(left->GetStripsEnd(), 615);
    for (int k = 0; k < 4; ++k)
    {
        const QWidget* key = left->findChild<QWidget*>(QStringLiteral("Bank %1 Switch").arg(QLatin1Char('A' + k)));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->geometry().topLeft(), QPoint(617, 250 + 40 * k));
    }
    ASSERT_EQ(mDialog->GetBankSwitches().size(), 2);
    EXPECT_EQ(mDialog->GetBankSwitches()[1]->objectName(), QStringLiteral("Bank Switch 3"));
    EXPECT_EQ(mDialog->GetBankSwitches()[1]->GetLabelText(), QStringLiteral("Bank 2"));
    EXPECT_EQ(mDialog->GetSoftKeysForm(0)->GetSoftKeys().size(), 10u);
    EXPECT_TRUE(mDialog->GetSoftKeysForm(1)->GetSoftKeys().empty());
    // The strips' name prefixes count on across the banks.
    const int first = std::atoi(Strip(0, 0)->GetNamePrefix() + 12);
    EXPECT_STREQ(Strip(1, 7)->GetNamePrefix(), ("ChannelStrip" + std::to_string(first + 19)).c_str());
    EXPECT_TRUE(mDialog->GetBankWidgets()[0]->isVisible());
    EXPECT_FALSE(mDialog->GetBankWidgets()[1]->isVisible());
    Click(mDialog->GetBankSwitches()[1]);
    EXPECT_FALSE(mDialog->GetBankWidgets()[0]->isVisible());
    EXPECT_TRUE(mDialog->GetBankWidgets()[1]->isVisible());
}

// The touch screen lies in its place beside the simulated surface's dark ground, not under it: none of its widgets
// takes the style-sheet style (with its rule caches for every widget), while the surface's forms keep their looks.
TEST_F(SurfaceGUIDialogTest, TheTouchScreenKeepsThePlainStyle)
{
    QWidget* holder = mDialog->GetTouchScreenHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->geometry(), QRect(655, 10, 800, 600));
    EXPECT_TRUE(holder->isVisible());
    const QList<QWidget*> inside = holder->findChildren<QWidget*>();
    ASSERT_GT(inside.size(), 100) << "the touch screen is inside";
    int plain = 0;
    for (const QWidget* widget : inside)
    {
        // A widget of the touch screen that has a style sheet of its own (or under one) is styled by it.
        bool ownSheet = false;
        for (const QWidget* up = widget; up && up != holder; up = up->parentWidget())
        {
            ownSheet = ownSheet || !up->styleSheet().isEmpty();
        }
        if (!ownSheet)
        {
            ASSERT_EQ(widget->style(), QApplication::style()) << widget->objectName().toStdString();
            ++plain;
        }
    }
    EXPECT_GT(plain, 100);
    const QImage shown = mDialog->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(15, 15, 15)) << "the surface's dark ground";
    EXPECT_NE(mDialog->GetBankWidgets()[0]->style(), QApplication::style()) << "the surface's forms are styled";
}

TEST_F(WideSurfaceGUIDialogTest, TheWideConsoleHasThreeBanksAndFourteenSoftKeys)
{
    ASSERT_EQ(mDialog->GetBankWidgets().size(), 3);
    EXPECT_EQ(mDialog->GetBankWidgets()[1]->GetBank(), BANK_MIDDLE);
    EXPECT_EQ(mDialog->GetBankWidgets()[1]->GetStrips().front()->GetStripNumber(), 21);
    EXPECT_EQ(mDialog->GetBankWidgets()[1]->GetStrips().back()->GetStripNumber(), 28);
    const std::vector<cSoftkeySimComponent*>& second = mDialog->GetSoftKeysForm(1)->GetSoftKeys();
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second.front()->objectName(), QStringLiteral("Softkey Sim 1")) << "counted within the form";
    EXPECT_EQ(second.front()->GetIndex(), 10);
    EXPECT_NE(Router()->FindObject("SoftKeysForm Button 14"), nullptr);
    // The fourteenth key reaches the surface's user key 14.
    Click(second.back()->findChild<cSwitchWidget*>());
    EXPECT_EQ(SwitchState("Control Surface User 14 Switch"), 0) << "a momentary key is up again";
}

// The fader of input 1, dragged on the simulator: the motor fader on the motor board follows, and the input's
// gain reaches the DSP as the fader law and the gain formula give it.
TEST_F(SurfaceGUIDialogTest, AFaderDraggedOnTheSimulatorSetsTheInputsGainWordAndMovesTheMotorFader)
{
    cFaderWidget* fader = Strip(0, 0)->GetFader();
    ASSERT_EQ(Strip(0, 0)->GetChannel()->GetChannelStripKey(), (sChannelStripKey{STRIP_INPUT, 0}));
    const float before = fader->GetPosition();
    const int pixels = 20;
    DragFader(fader, pixels);
    const int expected = static_cast<int>((before + static_cast<float>(pixels) / fader->GetTravel()) * 255.0f + 0.5f);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(mMotorBoard->Position(0), expected) << "the motor fader follows";
    EXPECT_EQ(Word("Input Mixer", 0x1600), LawGain(expected));
    const auto mainLeft = static_cast<std::uint16_t>(
        cMardoDSPs::GetEquateValue(SYMBOL_INPUT_SEND_GAINS) +
        8 * mApplication->GetEngineRoot()->GetAudioCore()->GetMixerConfiguration().GetBusNumberForMix(STRIP_STEREO_MAIN, 0));
    EXPECT_EQ(mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y, mainLeft), MixWord(LawGain(expected)));
}

TEST_F(SurfaceGUIDialogTest, AChangeFromTheScreensMovesTheSimulatedFader)
{
    Set("Input Mixer", 0x1600, Bytes(0x7B00));
    Service(4);
    EXPECT_EQ(mMotorBoard->Position(0), 157);
    EXPECT_NEAR(Strip(0, 0)->GetFader()->GetPosition(), 157.0f / 255.0f, 0.002);
}

TEST_F(SurfaceGUIDialogTest, AMuteClickedLightsTheSimulatedKeyAndTheBoardsLED)
{
    const auto& strip1 = cSwitchLEDUSBDriver::kChannelData[0];
    ASSERT_FALSE(mProcessingBoard->IsLEDLit(strip1.mSwitchLEDByte, 0x01));
    Click(Strip(0, 0)->GetMuteButton());
    Service(2);
    EXPECT_EQ(SwitchState("Control Surface Channel 01 Mute Switch"), 1);
    EXPECT_EQ(Byte("Input Mixer", 0x1690), 1) << "input 1 is muted";
    EXPECT_EQ(Strip(0, 0)->GetMuteButton()->GetCurrentState(), 1);
    EXPECT_TRUE(mProcessingBoard->IsLEDLit(strip1.mSwitchLEDByte, 0x01)) << "the mute LED on the board";
    // And back from the engine: unmuted elsewhere, the simulated key goes off.
    Set("Input Mixer", 0x1690, {0});
    Service(3);
    EXPECT_EQ(Strip(0, 0)->GetMuteButton()->GetCurrentState(), 0);
}

TEST_F(SurfaceGUIDialogTest, ALayerChosenOnTheSimulatorRelabelsTheStripsAsTheSurfacesDisplays)
{
    cChannelBankWidget* left = mDialog->GetBankWidgets()[0];
    Click(left->GetLayerButtons()[1]);
    Service(3);
    EXPECT_EQ(Byte("Control Surface Fader Bank 01 Radio Switch Manager", 0x1000), 1);
    EXPECT_EQ(left->GetLayer(), 1);
    Service(8);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i + 1);
        const cSimulatedCharacterDisplay display = mProcessingBoard->Display(static_cast<std::uint8_t>(3 + i / 4));
        QByteArray shown = display.Line(1).mid(5 * (i % 4), 5);
        shown.replace('\0', "");
        ASSERT_NE(Strip(0, i)->GetChannel(), nullptr);
        EXPECT_EQ(Strip(0, i)->GetChannel()->GetChannelStripKey(), (sChannelStripKey{STRIP_INPUT, static_cast<UBYTE>(12 + i)}));
        EXPECT_EQ(Strip(0, i)->GetLabel()->text().section(QLatin1Char('\n'), 0, 0).left(5),
                  QString::fromLatin1(shown.trimmed()));
    }
    // A layer chosen on the surface moves the simulated keys, without sending anything back.
    mProcessingBoard->PressSwitch(9, 0x40);
    Service(3);
    mProcessingBoard->ReleaseSwitch(9, 0x40);
    Service(3);
    EXPECT_EQ(left->GetLayer(), 0);
    EXPECT_EQ(left->GetLayerButtons()[0]->GetCurrentState(), 1);
    EXPECT_EQ(Byte("Control Surface Fader Bank 01 Radio Switch Manager", 0x1000), 0);
}

TEST_F(SurfaceGUIDialogTest, ARenamedChannelRelabelsItsStrip)
{
    cChannel* input1 = Strip(0, 0)->GetChannel();
    ASSERT_NE(input1, nullptr);
    const std::vector<UBYTE> name{'K', 'i', 'c', 'k', 0};
    Set("Input Channel Name Colour Manager", 0x1000, name);
    Service(4);
    EXPECT_TRUE(Strip(0, 0)->GetLabel()->text().startsWith(input1->GetName())) << Strip(0, 0)->GetLabel()->text().toStdString();
}

// The keys around the screen and the processing section: each acts on the surface's own object.
TEST_F(SurfaceGUIDialogTest, TheSimulatedKeysAndKnobsWorkTheSurfacesObjects)
{
    // The touch-and-turn rotary (named by its driver) wears the delay panels' pot without a pointer, at the pot's size.
    auto* rotary = Named<cInfiniteRotaryWidget>("Control Surface Sim TFT Rotary");
    ASSERT_NE(rotary, nullptr);
    cFXImages* pictures = cOruUIManagerHolder::Instance()->GetFXImages();
    ASSERT_NE(pictures, nullptr);
    const sRotaryImages* pot = pictures->GetDigitalDelayPointerlessPotImages();
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(rotary->GetImages(), nullptr);
    EXPECT_EQ(rotary->GetImages()->mBaseImage, pot->mBackground);
    EXPECT_EQ(rotary->GetImages()->mPointerImage, pot->mPointer);
    EXPECT_EQ(rotary->GetImages()->mDegreesPerStep, pot->mStepSize);
    EXPECT_EQ(rotary->size(), pot->mBackground.size());

    // Screen keys send one way (the surface's key is heard pressed, then released); their LEDs follow the surface.
    auto* processing = Named<QWidget>("mProcessingButton")->findChild<cSwitchWidget*>();
    const std::vector<int> pressed = Heard("Control Surface Processing Switch", [&] {
        QTest::mousePress(processing, Qt::LeftButton);
        Service(2);
    });
    EXPECT_TRUE(Contains(pressed, 1)) << "pressed";
    const std::vector<int> released = Heard("Control Surface Processing Switch", [&] {
        QTest::mouseRelease(processing, Qt::LeftButton);
        Service(2);
    });
    EXPECT_TRUE(Contains(released, 0)) << "released";
    Set("Control Surface Processing LED", 0x1000, {1});
    Service(2);
    EXPECT_TRUE(Named<cLEDWidget>("Control Surface Sim Processing LED")->GetState());

    // Copy and Safes: a press reaches the surface's key as its own press would.
    for (const auto& key : {std::make_pair("mCopyComponent", "Control Surface Copy Switch"),
                            std::make_pair("mSafesComponent", "Control Surface Safes Switch")})
    {
        auto* button = Named<QWidget>(key.first)->findChild<cSwitchWidget*>();
        EXPECT_TRUE(Contains(Heard(key.second, [&] { Click(button); }), 1)) << key.second;
    }
    // Pan on the rotary function keys: the surface turns Gain off.
    Click(Named<QWidget>("mPanButton")->findChild<cSwitchWidget*>());
    EXPECT_EQ(SwitchState("Control Surface Left Encoder Function 02 Switch"), 1);
    EXPECT_EQ(SwitchState("Control Surface Left Encoder Function 01 Switch"), 0);
    EXPECT_EQ(Named<QWidget>("mGainButton")->findChild<cSwitchWidget*>()->GetCurrentState(), 0);
    // The pre-amp gain knob at its end stop sends +60 dB to the surface's rotary.
    auto* gain = Named<QWidget>("mGainLabeledRotary")->findChild<cUserControl*>();
    EXPECT_TRUE(Contains(Heard("Control Surface Preamp Gain Rotary", [&] {
                             gain->SetPosition(1.0f);
                             Service(3);
                         }),
                         0xBC00));
    // The talk key's off state was given to the surface when linked.
    EXPECT_EQ(SwitchState("Control Surface Talk Switch"), 0);
    // The soft key's LED follows the surface's user LED.
    Set("Control Surface User 01 LED", 0x1000, {1});
    Service(2);
    EXPECT_TRUE(mDialog->GetSoftKeysForm(0)->GetSoftKeys().front()->findChild<cLEDWidget*>()->GetState());
}

// A quick click on a screen key (its press and release both made before the console's next tick, as a short
// click of the mouse is) changes the page as a press of the surface's key does; so does a strip's Mute.
TEST_F(SurfaceGUIDialogTest, AQuickClickOnAScreenKeyChangesThePage)
{
    cUserInterfaceDialog* screen = mApplication->GetUserInterfaceDialog();
    ASSERT_NE(screen, nullptr);
    cTFTSwitchRotaryManager* keys = screen->GetTFTSwitchManager();
    ASSERT_NE(keys, nullptr);
    // In this order each key is not the lit one when clicked, so each click moves to its own page.
    const std::pair<const char*, eTFTSwitchStates> order[] = {
        {"mMetersButton", TFT_SWITCH_METERS},   {"mFXButton", TFT_SWITCH_FX},
        {"mIOButton", TFT_SWITCH_IO},           {"mScenesButton", TFT_SWITCH_SCENES},
        {"mGangingButton", TFT_SWITCH_GANGING}, {"mSetupButton", TFT_SWITCH_SETUP},
        {"mProcessingButton", TFT_SWITCH_PROCESSING},
    };
    for (const auto& key : order)
    {
        auto* button = Named<QWidget>(key.first)->findChild<cSwitchWidget*>();
        ASSERT_NE(button, nullptr) << key.first;
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        Service(4);
        EXPECT_EQ(keys->GetCurrentState(), key.second) << key.first;
        // Processing is the screen's own page; every other key's page is made by its handler.
        if (cScreenMenuHandler* handler = screen->GetScreenHandler(key.second))
        {
            QWidget* page = handler->GetExistingPage();
            EXPECT_TRUE(page && page->isVisible()) << key.first << " shows its page";
        }
        else
        {
            QWidget* setup = screen->GetScreenHandler(TFT_SWITCH_SETUP)->GetExistingPage();
            EXPECT_TRUE(setup && !setup->isVisible()) << "the setup page is left";
        }
        EXPECT_EQ(button->GetCurrentState(), 0) << key.first << " springs back";
    }
    // The lit key clicked again: back to Processing.
    auto* meters = Named<QWidget>("mMetersButton")->findChild<cSwitchWidget*>();
    QTest::mouseClick(meters, Qt::LeftButton);
    Service(4);
    QTest::mouseClick(meters, Qt::LeftButton);
    Service(4);
    EXPECT_EQ(keys->GetCurrentState(), TFT_SWITCH_PROCESSING);
}

// The processing section shows what the selected channel has: an input selected on the simulator shows its
// sections; a strip without processing (an FX send) hides them, the panels' titles staying.
TEST_F(SurfaceGUIDialogTest, TheProcessingSectionFollowsTheSelectedChannel)
{
    {
        cRegistryLocker lock;
        mApplication->GetSurface()->GetUserIdentification()->UpdateCurrentUserID(0);
    }
    Settle();
    ASSERT_TRUE(mApplication->CurrentUserHasPermission(12)) << "the first user may change the EQs";
    Click(Strip(0, 0)->GetSelectButton());
    Service(3);
    EXPECT_TRUE(Named<QWidget>("mPEQComponentsLayer")->isVisible());
    EXPECT_TRUE(Named<QWidget>("mCompressorComponentsLayer")->isVisible());

    cProcessingSimSurfaceVisibilityManager* manager = mDialog->GetProcessingForm()->GetVisibilityManager();
    mProbe->Send(manager->GetHandle(), 0x1000, {STRIP_MONO_FX_SEND, 0, 0});
    Drain();
    Service(2);
    for (const char* layer : {"mPEQComponentsLayer", "mPreampComponentsLayer", "mHPFComponentsLayer",
                              "mGateComponentsLayer", "mCompressorComponentsLayer"})
    {
        EXPECT_FALSE(Named<QWidget>(layer)->isVisible()) << layer;
    }
    EXPECT_TRUE(Named<QWidget>("mPEQPanel")->isVisible()) << "the panel and its title stay";
}

// The outer PEQ bands' types decide their width and gain knobs; another type leaves them as they were.
TEST_F(SurfaceGUIDialogTest, TheOuterBandTypesShowAndHideTheirWidthAndGainKnobs)
{
    {
        cRegistryLocker lock;
        mApplication->GetSurface()->GetUserIdentification()->UpdateCurrentUserID(0);
    }
    Settle();
    cProcessingSimSurfaceVisibilityManager* manager = mDialog->GetProcessingForm()->GetVisibilityManager();
    mProbe->Send(manager->GetHandle(), 0x1000, {STRIP_INPUT, 0, 0});
    Drain();
    struct sCase
    {
        UWORD mMethod;
        UBYTE mType;
        const char* mWidth;
        const char* mGain;
        bool mWidthShown;
        bool mGainShown;
    };
    const sCase cases[] = {
        {0x1001, 1, "mLFWidthLabeledRotary", "mLFGainLabeledRotary", false, true},
        {0x1001, 4, "mLFWidthLabeledRotary", "mLFGainLabeledRotary", false, false},
        {0x1001, 9, "mLFWidthLabeledRotary", "mLFGainLabeledRotary", false, false},
        {0x1001, 0, "mLFWidthLabeledRotary", "mLFGainLabeledRotary", true, true},
        {0x1002, 2, "mHFWidthLabeledRotary", "mHFGainLabeledRotary", false, true},
        {0x1002, 3, "mHFWidthLabeledRotary", "mHFGainLabeledRotary", false, false},
        {0x1002, 0, "mHFWidthLabeledRotary", "mHFGainLabeledRotary", true, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method 0x" << std::hex << c.mMethod << " type " << int(c.mType));
        mProbe->Send(manager->GetHandle(), c.mMethod, {c.mType});
        Drain();
        Service(2);
        EXPECT_TRUE(Named<QWidget>("mPEQComponentsLayer")->isVisible());
        EXPECT_EQ(Named<QWidget>(c.mWidth)->isVisible(), c.mWidthShown);
        EXPECT_EQ(Named<QWidget>(c.mGain)->isVisible(), c.mGainShown);
    }
}

// Unlinked, the processing section's controls no longer follow the surface; the selected channel still reaches
// its visibility manager.
TEST_F(SurfaceGUIDialogTest, UnlinkingTheProcessingSectionLeavesOnlyTheSelectorsLinks)
{
    auto* pad = Named<QWidget>("mPadButton")->findChild<cSwitchWidget*>();
    Set("Control Surface Pad Switch", 0x1000, {1});
    Service(2);
    ASSERT_EQ(pad->GetCurrentState(), 1) << "linked: the key follows the surface";
    mDialog->GetProcessingForm()->LinkToSurface(true);
    Settle();
    Set("Control Surface Pad Switch", 0x1000, {0});
    Service(2);
    EXPECT_EQ(pad->GetCurrentState(), 1) << "unlinked: it does not";
    cProcessingSimSurfaceVisibilityManager* manager = mDialog->GetProcessingForm()->GetVisibilityManager();
    Click(Strip(0, 1)->GetSelectButton());
    Service(2);
    EXPECT_EQ(manager->GetChannelType(), 0) << "an input selected on the surface";
}
