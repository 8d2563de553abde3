// The name and colour popup on the whole console: the engine on its simulated DSP board, the surface on its
// simulated boards and the user-interface managers of the screens. A name typed on the popup's keyboard for input 3
// reaches the screens' "Name and Colour Manager", the engine's name object and the strip's display; a colour
// touched on the popup lights the strip's colour on the processing board.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "kit/ShownForm.h"
#include "kit/StandIns.h"
#include "kit/SurfaceEngineFixture.h"

#include "ComponentsTestSupport.h"

#include <QLineEdit>

#include <memory>

namespace
{
// Channel numbers count from 0, so input 3 is number 2. The same number picks the strip's row in
// the LED table.
constexpr UBYTE kInput3 = 2;

// Each test gets a fresh engine, surface, manager holder and shown form, with the popup already
// open on input 3. Tests touch the popup, call Service() to let the change travel through engine
// and boards, then compare what the managers, the engine and the simulated board hold.
class NameAndColourPopupEngine : public cSurfaceEngineFixture
{
protected:
    void SetUp() override
    {
        cSurfaceEngineFixture::SetUp();
        // Set before the holder is told that the enquiry is complete, so a query made during that
        // call already gets true.
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        mHolder = cOruUIManagerHolder::Instance();
        mHolder->InitialEnquiryComplete(APPLICATION_MODE_CONSOLE, mSurface->GetHardwareDiscovery());
        // Linking needs the system to run, hence the callback that services it. If this fails,
        // SetUp stops here and the test body is skipped, but TearDown still runs, so it has to
        // cope with members that are still null.
        ASSERT_TRUE(StandIns::LinkAll([this] { Service(1); }, mStandIns));
        Service(3);
        mWindow = std::make_unique<cFormWindow>();
        mForm = new cFormBase;
        ShownForm::Show(mWindow.get(), mForm);
        mPopup = new cNameAndColourPopup(mForm);
        mPopup->Setup(mForm);
        mInput3 = mHolder->GetChannelManager()->GetChannel(STRIP_INPUT, kInput3);
        ASSERT_NE(mInput3, nullptr);
        mPopup->ChangeChannel(mInput3);
        // What the toolbar's channel display that owns the popup forwards to it.
        QObject::connect(mInput3, &cChannel::ChannelNameChanged, mPopup, &cNameAndColourPopup::ChannelNameChanged);
        QObject::connect(mInput3, &cChannel::ChannelColourChanged, mPopup,
                         &cNameAndColourPopup::ChannelColourChanged);
        mPopup->Open();
    }
    void TearDown() override
    {
        // The window goes first, while the holder and the channels its popup works with still
        // exist.
        mWindow.reset();
        cOruUIManagerHolder::DestroyInstance();
        {
            cRegistryLocker lock;
            mStandIns.clear();
        }
        // The query is static and would outlast this fixture, so it is emptied again.
        cComponentManagers::SetExternalControllerQuery({});
        cSurfaceEngineFixture::TearDown();
    }

    // The keyboard key that types the character (without Caps; Shift for an upper-case letter).
    void Type(const QString& text)
    {
        cKeyboardForm* keyboard = mPopup->GetNameEdit()->GetKeyboard();
        for (const QChar c : text)
        {
            cKeyboardKey* found = nullptr;
            bool shifted = false;
            for (cKeyboardKey* key : keyboard->GetKeys())
            {
                // The two calls ask what the key types without and with Shift. For "K" no key
                // matches the first, so the K key is found by the second and Shift is touched
                // before it.
                if (key->GetTypedCharacter(false, false) == c)
                {
                    found = key;
                }
                else if (!found && key->GetTypedCharacter(false, true) == c)
                {
                    found = key;
                    shifted = true;
                }
            }
            // The space bar is looked up by its object name, and the continue passes over the
            // check below, which would fail if the search had found no key for a space.
            if (c == QLatin1Char(' '))
            {
                Touch(keyboard->findChild<cSwitchWidget*>("btnSpace"));
                continue;
            }
            // A failure here leaves only Type(), not the calling test, which goes on with the text
            // typed so far.
            ASSERT_NE(found, nullptr) << c.toLatin1();
            if (shifted)
            {
                // Shift is touched again for each character that needs it, so the loop counts on
                // it lasting for one key: in "Kick" the "i" must come out small again.
                Touch(keyboard->findChild<cSwitchWidget*>("btnShiftLeft"));
            }
            Touch(found);
        }
    }
    // What the strip of input 3 shows on its character display of the processing board.
    QByteArray StripDisplayText()
    {
        QByteArray all;
        for (std::uint8_t device : mProcessingBoard.DisplayDevices())
        {
            for (int line = 0; line < cSimulatedCharacterDisplay::kLines; ++line)
            {
                // Lines of all display devices are joined into one text. The bar after each line
                // keeps a search from matching across the end of one line and the start of the
                // next.
                all += mProcessingBoard.Display(device).Line(line) + '|';
            }
        }
        return all;
    }
    // The backlight colour the processing board's LED image holds for the third strip.
    int StripColour()
    {
        const cSwitchLEDUSBDriver::sChannelData& row = cSwitchLEDUSBDriver::kChannelData[kInput3];
        // One byte holds the colours of two halves: half 0 is the low four bits, the other half
        // the high four.
        const UBYTE byte = static_cast<UBYTE>(mProcessingBoard.LEDImage()[row.mColourByte]);
        const UBYTE bits = row.mColourHalf == 0 ? byte & 0x0F : byte >> 4;
        // The board stores the colour inverted in the lower three bits. Colour 4 (binary 100) is
        // held as 011, and inverting and masking that gives 4 again.
        return ~bits & 0x07;
    }

    // The plain pointers are borrowed. TearDown destroys the holder and the window explicitly, so
    // none of them may be used after it.
    cOruUIManagerHolder* mHolder = nullptr;
    std::vector<std::unique_ptr<cRecordingListener>> mStandIns;
    std::unique_ptr<cFormWindow> mWindow;
    cFormBase* mForm = nullptr;
    cNameAndColourPopup* mPopup = nullptr;
    cChannel* mInput3 = nullptr;
};
} // namespace

// Follows one name from the keyboard through the channel to three places with different limits:
// eight characters in the keyboard, the manager and the engine, five on the strip.
TEST_F(NameAndColourPopupEngine, ATypedNameReachesTheManagersTheEngineAndTheStripDisplay)
{
    EXPECT_EQ(ShownForm::PlaceOf(mForm->GetFormHolder()->GetLayeredLayout(), mPopup),
              "layer 5 modal 33,29 734x542");
    // The display has the name on its first line and the short type name with the number counted
    // from 1 on its second.
    EXPECT_EQ(mPopup->GetNameDisplay()->GetText(), mInput3->GetName() + "\n" +
                                                        cOruUIUtility::GetShortChannelTypeName(STRIP_INPUT, true) +
                                                        " 3");
    // Twelve characters are touched, and the last four, "m In", are dropped by the keyboard.
    Type("Kick Drum In");
    EXPECT_EQ(mPopup->GetNameEdit()->GetKeyboard()->GetText(), "Kick Dru") << "the keyboard takes 8 characters";
    Touch(mPopup->GetNameEdit()->GetKeyboard()->GetActionButtons()[0]);
    // The change must pass through the engine and the boards before anything is read; the posted
    // events then bring the user interface up to date.
    Service(4);
    RunPostedEvents();

    EXPECT_EQ(mHolder->GetNameColourManager()->GetName(STRIP_INPUT, kInput3), "Kick Dru");
    EXPECT_STREQ(mEngine->GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_INPUT)->GetName(kInput3), "Kick Dru");
    EXPECT_NE(StripDisplayText().indexOf("Kick "), -1) << StripDisplayText().toStdString();
    // indexOf() gives -1 when the text is absent. Finding "Kick " but not "Kick D" shows that the
    // cut falls after the fifth character, the space.
    EXPECT_EQ(StripDisplayText().indexOf("Kick D"), -1) << "a strip shows five characters of it";
    EXPECT_EQ(mPopup->GetNameDisplay()->GetText().section('\n', 0, 0), "Kick Dru") << "the popup follows";

    // A longer name set on the channel by another page goes out as its first 8 characters too.
    mInput3->SetName("Overheads Left");
    Service(4);
    EXPECT_STREQ(mEngine->GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_INPUT)->GetName(kInput3), "Overhead");
}

TEST_F(NameAndColourPopupEngine, ATouchedColourLightsTheStripsColour)
{
    const int before = StripColour();
    // Picks a colour that differs from the current one, so that the checks below cannot pass on
    // the old state: 4 normally, 2 if the strip already shows 4.
    const int chosen = before == 4 ? 2 : 4;
    // Buttons are numbered by colour value, so the same number is expected from the popup, the
    // channel, the engine and the board.
    Touch(mPopup->GetColourSelect()->GetButton(chosen));
    EXPECT_EQ(mPopup->GetLastColour(), chosen);
    Service(4);
    RunPostedEvents();
    EXPECT_EQ(mInput3->GetLCDBacklightColour(), chosen);
    EXPECT_EQ(mEngine->GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_INPUT)->GetColour(kInput3), chosen);
    EXPECT_EQ(StripColour(), chosen);
    EXPECT_EQ(mPopup->GetNamePanel()->GetBorderColour(),
              cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(chosen)));
}

TEST_F(NameAndColourPopupEngine, TouchesBesideThePopupCloseItAndMonitorsHaveNoNameEditor)
{
    cLayeredWidgetLayout* layout = mForm->GetFormHolder()->GetLayeredLayout();
    // A close request carries the touched point. The popup's own centre leaves it on layer 5,
    // while (2, 2) lies left of and above its corner at 33,29 and takes it off the layout, which
    // reads as -1.
    mPopup->ExternalCloseRequest(mPopup->GetRect().center());
    EXPECT_EQ(ShownForm::LayerOf(layout, mPopup), 5);
    mPopup->ExternalCloseRequest(QPoint(2, 2));
    EXPECT_EQ(ShownForm::LayerOf(layout, mPopup), -1);

    cChannel* wedge = mHolder->GetChannelManager()->GetChannel(STRIP_MONO_WEDGE, 0);
    ASSERT_NE(wedge, nullptr);
    mPopup->ChangeChannel(wedge);
    // The popup is closed at this point, so isVisible() would be false for all its children.
    // isVisibleTo() tells whether the child would show once the popup does.
    EXPECT_FALSE(mPopup->GetNameEdit()->isVisibleTo(mPopup));
    // The colour buttons are judged by their parent widget, which is expected only for a channel
    // whose backlight colour is not off.
    EXPECT_EQ(mPopup->GetColourSelect()->parentWidget()->isVisibleTo(mPopup),
              wedge->GetLCDBacklightColour() != LCD_BACKLIGHT_OFF);
    // Going back to an input must bring the name editor back, so hiding it for the wedge is not
    // lasting.
    mPopup->ChangeChannel(mInput3);
    EXPECT_TRUE(mPopup->GetNameEdit()->isVisibleTo(mPopup));

    // The popup's Close button.
    mPopup->Open();
    // The popup was closed by the outside touch above, so it had to be opened again for its button
    // to be touched.
    Touch(mPopup->GetBackSwitch());
    EXPECT_EQ(ShownForm::LayerOf(layout, mPopup), -1);
}
