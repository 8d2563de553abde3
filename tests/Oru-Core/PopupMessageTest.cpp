/*
 * Takes cPopupMessage from construction to closing on a form that the fixture builds anew for each
 * test. Make() builds a popup as a child of that form, Display() puts it on a message layer,
 * Click() presses and releases a button, and the result arrives in the form's mResults or in a
 * cResultReceiver. The layout tests skip Display(), because size, lines and buttons can be read
 * straight after construction. Layers and shades are looked up through the rig, on Local() or
 * Global(). The Q_OBJECT classes here need the moc output that is included at the end.
 */
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "Components/ComponentsTestSupport.h"
#include "FormRig.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <string>
#include <vector>

namespace
{
// A screen control that the touch-and-turn encoder can drive.
class cEncoderControl : public QWidget
{
    Q_OBJECT

public:
    // Follows whichever of the two slots ran last, so a test can tell whether the encoder is still
    // held at a given moment.
    bool mAttached = false;

public slots:
    void ConnectedToExternalControl() { mAttached = true; }
    void DisconnectedFromExternalControl() { mAttached = false; }
};

// Another object that takes a popup's results in place of the form.
class cResultReceiver : public QObject
{
    Q_OBJECT

public:
    // Results in order of arrival and never cleared, so comparing the whole vector also catches a
    // result delivered twice.
    std::vector<int> mResults;

public slots:
    void PopupResult(cPopupMessage*, eMessageResult result) { mResults.push_back(result); }
};

const sPopupButton kYes = PopupButton(POPUP_BUTTON_YES);
const sPopupButton kNo = PopupButton(POPUP_BUTTON_NO);
const sPopupButton kCancel = PopupButton(POPUP_BUTTON_CANCEL);
const sPopupButton kEnter = PopupButton(POPUP_BUTTON_ENTER);
// Ends a row of buttons early: descriptors after it are not read.
const sPopupButton kEnd = PopupButton(POPUP_BUTTON_EMPTY);

class PopupMessageTest : public cRouterFixture
{
protected:
    // Runs after the test body, when a manager local to the test is already destroyed, so the
    // static pointer in cFormShell has to be cleared before the form goes.
    void TearDown() override
    {
        cFormShell::SetExternalControllerManager(nullptr);
        // The form and its popups go while the base fixture is still up. Left to the member's
        // destructor, they would outlive cRouterFixture::TearDown().
        mRig.reset();
        cRouterFixture::TearDown();
    }
    // The popup belongs to the form as its Qt parent, so tests don't delete it. Both closing flags
    // are true, which gives a popup on Local() with a shade; the global test passes false for both
    // and gets Global() without one.
    cPopupMessage* Make(const QString& message, const sPopupButton* buttons, ePopupIcon icon = POPUP_ICON_NONE)
    {
        return new cPopupMessage(mRig->mForm, "Delete Scene", message, buttons, icon, true, true);
    }
    // Finds the button by its object name, the label followed by " Button", and returns null when
    // the popup has no such button.
    static cSwitchWidget* Button(const cPopupMessage* popup, const char* label)
    {
        return popup->findChild<cSwitchWidget*>(QString(label) + " Button");
    }
    // A touch on the button, released inside it.
    static void Click(cSwitchWidget* button)
    {
        // The point is in the button's own coordinates, so it holds wherever the popup lies. The
        // button must not be null.
        const QPoint centre = button->rect().center();
        SendMouse(button, QEvent::MouseButtonPress, centre);
        SendMouse(button, QEvent::MouseButtonRelease, centre);
    }

    // Built with the fixture object, so the form exists before the test body starts.
    std::unique_ptr<cShownFormRig> mRig = std::make_unique<cShownFormRig>();
};
} // namespace

TEST_F(PopupMessageTest, TheFormReceivesTheResultOfEachButtonAndThePopupClosesItself)
{
    cRecordingListener rotary("Control Surface TFT Rotary", 8);
    cRecordingListener target("Encoder Target", 8);
    cExternalControllerManager manager;
    // The manager is a local of this test, but the registration outlasts it until TearDown()
    // clears it.
    cFormShell::SetExternalControllerManager(&manager);
    cEncoderControl control;

    const sPopupButton buttons[kButtonsPerPopup] = {kYes, kNo, kCancel, kEnter};
    cPopupMessage* popup = Make("Delete the scene?", buttons, POPUP_ICON_QUESTION);
    EXPECT_EQ(popup->parentWidget(), mRig->mForm);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(popup->objectName(), "Delete Scene");

    // The number is the eMessageResult that the button reports. Cancel's 2 is also what
    // ReportNoAction delivers in the test of popups without buttons.
    const std::vector<std::pair<const char*, int>> presses{{"Yes", 0}, {"No", 1}, {"Cancel", 2}, {"Enter", 3}};
    // Grows by one per round and is compared with the form's whole list, so each press must
    // deliver exactly one result: {0}, then {0, 1}, and so on.
    std::vector<int> expected;
    for (const auto& [label, result] : presses)
    {
        // Connected again in each round because Display() has released the encoder. Without this,
        // the check after Display() would hold from the second round on whatever the popup did.
        manager.ConnectWidget(&control, "Encoder Target", 0x1000, 0, cExternalControllerManagerBase::CONTROL_ABSOLUTE);
        ASSERT_TRUE(control.mAttached);
        popup->Display();
        EXPECT_TRUE(popup->IsDisplayed());
        EXPECT_FALSE(control.mAttached) << "a modal popup releases the encoder first";
        EXPECT_EQ(cShownFormRig::LayerOf(mRig->Local(), popup), eUILayerMessage);
        EXPECT_NE(mRig->Local()->GetShade(popup), nullptr) << "modal: a shade covers the form";
        EXPECT_EQ(popup->geometry(), popup->GetRect());
        EXPECT_TRUE(popup->isVisible());

        // Nothing calls Close() here: the click alone must take the popup off its layer, remove
        // its shade and hide it.
        Click(Button(popup, label));
        expected.push_back(result);
        EXPECT_EQ(mRig->mForm->mResults, expected) << label;
        EXPECT_EQ(mRig->mForm->mSources.back(), popup);
        EXPECT_FALSE(popup->IsDisplayed());
        // LayerOf() gives -1 for a widget that lies on no layer.
        EXPECT_EQ(cShownFormRig::LayerOf(mRig->Local(), popup), -1);
        EXPECT_EQ(mRig->Local()->GetShade(popup), nullptr);
        EXPECT_TRUE(popup->isHidden());
    }
    LinkAll();
}

// A page makes its popups ahead: until one is displayed it holds no picture, and it lets the picture go when it
// closes.
TEST_F(PopupMessageTest, APopupHoldsItsPictureOnlyWhileDisplayed)
{
    cPopupMessage* popup = Make("Scene stored", PopupButtonSet(POPUP_BUTTONS_OK), POPUP_ICON_INFORMATION);
    EXPECT_FALSE(popup->HoldsBackground());
    popup->Display();
    // grab() renders the widget at once, so the popup has been painted before the next check,
    // without waiting for a paint event.
    popup->grab();
    EXPECT_TRUE(popup->HoldsBackground());
    // Kept as an image of its own, to compare with the picture made after the popup has let this
    // one go.
    const QImage shown = popup->GetBackground().toImage();
    Click(Button(popup, "OK"));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_FALSE(popup->HoldsBackground());
    EXPECT_EQ(popup->GetBackground().toImage(), shown) << "painted alike when asked for";
}

TEST_F(PopupMessageTest, OneLineWithOneButtonIsThe300By200PopupCentredOnTheScreen)
{
    cPopupMessage* popup = Make("Scene stored", PopupButtonSet(POPUP_BUTTONS_OK), POPUP_ICON_INFORMATION);
    // A QRect built from two points includes both corners: 250 to 549 is 300 wide and 200 to 399
    // is 200 high, with the middle at 400, 300.
    EXPECT_EQ(popup->GetRect(), QRect(QPoint(250, 200), QPoint(549, 399)));
    EXPECT_EQ(popup->size(), QSize(300, 200));
    cSwitchWidget* ok = Button(popup, "OK");
    ASSERT_NE(ok, nullptr);
    // Centred across, (300 - 110) / 2 = 95. Its 30 rows from 160 to 189 leave 10 below it.
    EXPECT_EQ(ok->geometry(), QRect(QPoint(95, 160), QPoint(204, 189)));
    EXPECT_EQ(ok->GetStyle(), LED_GREY_STYLE);
    EXPECT_EQ(ok->GetLabelText(), "OK");
    EXPECT_EQ(popup->findChildren<cSwitchWidget*>().size(), 1);

    auto* title = popup->findChild<cTextDisplay*>("Title Label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Delete Scene");
    EXPECT_EQ(title->pos(), QPoint(8, 8));
    EXPECT_EQ(title->GetStyle(), SharedTextStyle(TEXT_STYLE_POPUP_TITLE));
    auto* line = popup->findChild<cTextDisplay*>("Message Label Line 1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStyle(), SharedTextStyle(TEXT_STYLE_POPUP_MESSAGE));
    // One line: its top is 12 above the middle, and it is centred across.
    EXPECT_EQ(line->geometry(), QRect(150 - line->sizeHint().width() / 2, 88, line->sizeHint().width(),
                                      line->sizeHint().height()));

    // The background: the panel's picture with the icon, unscaled, 20 from the right and 10 from the top.
    const QImage background = popup->GetBackground().toImage();
    // The pixel reads and the copy below rely on this size, so the test stops here if it differs.
    ASSERT_EQ(background.size(), QSize(300, 200));
    EXPECT_EQ(qAlpha(background.pixel(0, 0)), 0) << "the rounded corner stays transparent";
    EXPECT_GT(qAlpha(background.pixel(150, 100)), 0);
    QImage icon(cPopupMessage::IconPathOf(POPUP_ICON_INFORMATION));
    ASSERT_EQ(icon.size(), QSize(44, 44));
    // One format for both images, so the pixels compared have gone through the same conversion.
    icon = icon.convertToFormat(background.format());
    // Every opaque pixel of the icon is there; its soft edge blends with the panel.
    const QImage place = background.copy(300 - 44 - 20, 10, 44, 44);
    int opaque = 0;
    for (int y = 0; y < 44; ++y)
    {
        for (int x = 0; x < 44; ++x)
        {
            // An opaque pixel drawn over the panel replaces it completely, so it must match
            // exactly. A partly transparent one depends on the panel's colour beneath.
            if (qAlpha(icon.pixel(x, y)) == 255)
            {
                ++opaque;
                EXPECT_EQ(place.pixel(x, y), icon.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Guards the loop itself: an icon with hardly any opaque pixels would pass with next to
    // nothing compared.
    EXPECT_GT(opaque, 500);
}

TEST_F(PopupMessageTest, HeightLinesAndWidthFollowTheMessage)
{
    // Five lines: 5 x 24 = 120 >= 97, height 120 + 100; first top 110 - 2 x 24 - 12.
    cPopupMessage* five = Make("one\ntwo\nthree\nfour\nfive", PopupButtonSet(POPUP_BUTTONS_OK));
    EXPECT_EQ(five->height(), 220);
    for (int number = 1; number <= 5; ++number)
    {
        auto* line = five->findChild<cTextDisplay*>(QString("Message Label Line %1").arg(number));
        ASSERT_NE(line, nullptr);
        // The tops run 50, 74, 98, 122, 146, so the middle line's centre, 98 + 12, falls on the
        // popup's middle at 110.
        EXPECT_EQ(line->y(), 50 + (number - 1) * 24);
    }
    // Four lines (96 < 97) keep the minimum height; an even count puts the block's middle on the popup's.
    cPopupMessage* four = Make("a\nb\nc\n", PopupButtonSet(POPUP_BUTTONS_OK));
    EXPECT_EQ(four->height(), 200);
    auto* last = four->findChild<cTextDisplay*>("Message Label Line 4");
    ASSERT_NE(last, nullptr) << "a closing \"\\n\" leaves an empty last line";
    EXPECT_EQ(last->GetText(), "");
    EXPECT_EQ(four->findChild<cTextDisplay*>("Message Label Line 1")->y(), 100 - 2 * 24);
    EXPECT_EQ(last->y(), 100 - 2 * 24 + 3 * 24);

    // A long line widens the popup to its width + 20, rounded up to even, and it stays centred on the screen.
    const QString longText(60, QChar('W'));
    cPopupMessage* wide = Make(longText, PopupButtonSet(POPUP_BUTTONS_OK_CANCEL));
    // The width depends on the font, so it is measured rather than written as a number, and the
    // expected values below are derived from it.
    const int lineWidth = wide->findChild<cTextDisplay*>("Message Label Line 1")->sizeHint().width();
    // The width formula holds only above the 300 minimum, so the text has to be long enough.
    ASSERT_GT(lineWidth + 20, 300);
    // Integer division rounds up to even: 301 becomes 302 / 2 * 2 = 302, while 302 becomes 303 / 2
    // * 2 = 302.
    const int expectedWidth = (lineWidth + 20 + 1) / 2 * 2;
    EXPECT_EQ(wide->width(), expectedWidth);
    EXPECT_EQ(wide->GetRect(), QRect(400 - expectedWidth / 2, 200, expectedWidth, 200));
    // Two buttons of 110: equal gaps of (width - 220) / 3.
    const int gap = (expectedWidth - 220) / 3;
    EXPECT_EQ(Button(wide, "OK")->x(), gap);
    EXPECT_EQ(Button(wide, "Cancel")->x(), gap + 110 + gap);

    // Four wide buttons: 10 + 4 x (180 + 10) = 770 is wider than the texts.
    const sPopupButton wideButtons[kButtonsPerPopup] = {{"A", MESSAGE_RESULT_POSITIVE, 200, 33},
                                                        {"B", MESSAGE_RESULT_NEGATIVE, 136, 33},
                                                        {"C", MESSAGE_RESULT_CUSTOM, 150, 33},
                                                        {"D", MESSAGE_RESULT_NO_ACTION, 999, 33}};
    // The requests 200, 136, 150 and 999 all give the widest button, 180.
    cPopupMessage* buttonsWide = Make("x", wideButtons);
    EXPECT_EQ(buttonsWide->width(), 770);
    // The fourth button starts at 580 and ends 10 short of 770. Its height is 30 although the
    // descriptor asks for 33.
    EXPECT_EQ(Button(buttonsWide, "D")->geometry(), QRect(10 + 3 * 190, 160, 180, 30));
}

TEST_F(PopupMessageTest, WidthRequestsGiveFourButtonWidths)
{
    // The pairs sit on both sides of each step: 80, 106 and 136 are the first requests to get the
    // next width, and 136 and above stay at 180.
    const std::vector<std::pair<int, int>> cases{{0, 84},    {79, 84},   {80, 110}, {105, 110},
                                                 {106, 140}, {135, 140}, {136, 180}};
    for (const auto& [request, width] : cases)
    {
        EXPECT_EQ(cPopupMessage::ButtonWidthOf(request), width) << request;
    }
    // The list ends at the first empty descriptor; later buttons are not read.
    const sPopupButton buttons[kButtonsPerPopup] = {kYes, kEnd, kNo, kCancel};
    cPopupMessage* popup = Make("x", buttons);
    EXPECT_EQ(popup->findChildren<cSwitchWidget*>().size(), 1);
    EXPECT_EQ(Button(popup, "Yes")->size(), QSize(110, 30));
}

TEST_F(PopupMessageTest, ThePopupWithoutButtonsStaysUntilItsOwnerClosesIt)
{
    cPopupMessage* notice = Make("Please wait", PopupButtonSet(POPUP_BUTTONS_NONE), POPUP_ICON_SHUT_DOWN);
    EXPECT_TRUE(notice->findChildren<cSwitchWidget*>().isEmpty());
    notice->Display();
    notice->ExternalCloseRequest(QPoint(5, 5));
    // With no button to press, the slot is called by name. In the same thread this is a direct
    // call, so its effect can be checked on the next line.
    QMetaObject::invokeMethod(notice, "ReportPositiveAction");
    EXPECT_TRUE(notice->IsDisplayed()) << "it is not closed by a result";
    EXPECT_TRUE(mRig->mForm->mResults.empty()) << "nothing is connected to the form";
    notice->Close();
    EXPECT_FALSE(notice->IsDisplayed());
    EXPECT_EQ(cShownFormRig::LayerOf(mRig->Local(), notice), -1);

    // A copy of the set "none" is not the set itself: it is just a popup without buttons that closes on a result.
    const sPopupButton none[kButtonsPerPopup] = {kEnd, kEnd, kEnd, kEnd};
    cPopupMessage* copy = Make("x", none);
    copy->Display();
    QMetaObject::invokeMethod(copy, "ReportNoAction");
    EXPECT_FALSE(copy->IsDisplayed());
    // The 2 comes from the copy alone, as the notice above delivered nothing.
    EXPECT_EQ(mRig->mForm->mResults, std::vector<int>{2});
}

TEST_F(PopupMessageTest, AGlobalPopupLiesOnTheWindowAndAReceiverTakesTheResultsInPlaceOfTheForm)
{
    cResultReceiver receiver;
    auto* popup = new cPopupMessage(mRig->mForm, "Shut Down", "Shut down now?", PopupButtonSet(POPUP_BUTTONS_YES_NO),
                                    POPUP_ICON_WARNING, false, false, &receiver);
    popup->Display();
    EXPECT_EQ(cShownFormRig::LayerOf(mRig->Global(), popup), eUILayerMessage);
    EXPECT_EQ(cShownFormRig::LayerOf(mRig->Local(), popup), -1);
    EXPECT_EQ(mRig->Global()->GetShade(popup), nullptr) << "not modal";
    Click(Button(popup, "No"));
    EXPECT_EQ(receiver.mResults, std::vector<int>{1});
    EXPECT_TRUE(mRig->mForm->mResults.empty());
    EXPECT_EQ(cShownFormRig::LayerOf(mRig->Global(), popup), -1);
    EXPECT_FALSE(popup->IsDisplayed());

    // Displayed again while shown: it comes back on top of its layer.
    cPopupMessage* first = Make("first", PopupButtonSet(POPUP_BUTTONS_OK));
    cPopupMessage* second = Make("second", PopupButtonSet(POPUP_BUTTONS_OK));
    first->Display();
    second->Display();
    first->Display();
    const QList<sLayeredWidgetDetail> layer = mRig->Local()->GetLayerDetails(eUILayerMessage);
    // Two entries after three Display() calls: the repeated one moves the popup and does not list
    // it twice.
    ASSERT_EQ(layer.size(), 2);
    // The last entry of a layer is its topmost widget.
    EXPECT_EQ(layer.last().mWidget, first);
}

TEST_F(PopupMessageTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    cPopupMessage orphan(nullptr, "Orphan", "x", PopupButtonSet(POPUP_BUTTONS_OK), POPUP_ICON_ERROR, true, true);
    orphan.Display();
    orphan.Close();
    EXPECT_FALSE(orphan.IsDisplayed());
    // Counted after both calls: Display() logs the missing form, and Close() on a popup that was
    // never shown adds no second line.
    EXPECT_EQ(log.Count("Popup message \"Orphan\" has no parent form to be displayed on"), 1);
    // No result can be checked without a form; the point is that the call returns.
    QMetaObject::invokeMethod(&orphan, "ReportPositiveAction");

    // This popup is on the stack although it has a parent. It is destroyed before the form and
    // leaves the form's children by itself, so it is not deleted twice.
    cPopupMessage noButtons(mRig->mForm, "Bare", "x", nullptr, POPUP_ICON_NONE, true, true);
    EXPECT_EQ(log.Count("Popup message \"Bare\" built without its row of buttons"), 1);
    EXPECT_TRUE(noButtons.findChildren<cSwitchWidget*>().isEmpty());

    // Declared before the popup that is given it as receiver, so it outlives that popup.
    QObject plain;
    plain.setObjectName("Plain");
    cPopupMessage deaf(mRig->mForm, "Deaf", "x", PopupButtonSet(POPUP_BUTTONS_OK), POPUP_ICON_NONE, true, true, &plain);
    EXPECT_EQ(log.Count("Popup message \"Deaf\": its receiver Plain has no slot PopupResult"), 1);

    // A value outside the enumeration gives an empty path, just as the icon "none" does.
    EXPECT_TRUE(cPopupMessage::IconPathOf(static_cast<ePopupIcon>(-1)).isEmpty());
    EXPECT_TRUE(cPopupMessage::IconPathOf(POPUP_ICON_NONE).isEmpty());
}

#include "PopupMessageTest.moc"
