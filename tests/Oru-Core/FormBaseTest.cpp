#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "Components/ComponentsTestSupport.h"
#include "FormScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tEvents = std::vector<std::string>;

// Records its calls under its own name, so several forms can share one list and their relative
// order stays visible. The list is borrowed and has to outlive the form.
class cTestForm : public cFormBase
{
    Q_OBJECT

public:
    cTestForm(const char* name, tEvents* events)
        : mName(name)
        , mEvents(events)
    {
        SetHelpTag(name);
    }
    void FormShown() override
    {
        // Recorded before the base class runs, because the base call passes the news on: with a
        // sub-form the list reads "Main shown", then "First shown".
        mEvents->push_back(mName + " shown");
        cFormBase::FormShown();
    }
    void FormHidden() override
    {
        // Also ahead of the base call, which is why hiding a form with the encoder attached gives
        // "Main hidden" first and "encoder released" after it.
        mEvents->push_back(mName + " hidden");
        cFormBase::FormHidden();
    }
    void ActionPopupResult(cPopupMessage*, eMessageResult result) override
    {
        // The enum is written as its number, so MESSAGE_RESULT_NEGATIVE turns up as "Main popup
        // result 1".
        mEvents->push_back(mName + " popup result " + std::to_string(result));
    }

private:
    std::string mName;
    tEvents* mEvents;
};

// Counts the requests to refresh the help path instead of carrying them out, which shows whether a
// form and its sub-form both asked during one showing.
class cTestWindow : public cFormWindow
{
public:
    int mHelpRefreshes = 0;
    void RefreshHelpPath() override { ++mHelpRefreshes; }
};

// Keeps the requested layers in order of arrival, so a request handled by both a form and its
// sub-form would show as an extra entry.
class cTestMenuHandler : public cMenuLayerHandler
{
public:
    std::vector<int> mLayers;
    void ActivateMenuLayer(UBYTE layer) override { mLayers.push_back(layer); }
};

// A widget that is also a help object, the combination a form looks for among its local widgets.
// Tests cast to cHelpLinkedObject before comparing, as that is the type the form returns.
class cHelpPopup : public QWidget, public cHelpLinkedObject
{
};

// A context menu that is its own menu widget, so one object can be placed on a layer and also
// handed to the form as its menu. Opening and closing flip a flag and record the call; they leave
// the widget's own visibility alone.
class cTestContextMenu : public QWidget, public cFormContextMenu
{
public:
    explicit cTestContextMenu(tEvents* events)
        : mEvents(events)
    {
    }
    QWidget* GetMenuWidget() override { return this; }
    // Derived from mOpen alone, so the menu counts as closed the moment ForceClose returns, with
    // no closing phase in between.
    bool IsFullyClosed() const override { return !mOpen; }
    void ForceClose() override
    {
        mOpen = false;
        mEvents->push_back("menu force closed");
    }
    void Open() override
    {
        mOpen = true;
        mEvents->push_back("menu opened");
    }
    // The form passes in the toolbar's button when this menu gets it and calls DetachHandle when
    // the menu loses it, so a null mHandle means the menu is not being served.
    void AttachHandle(cSwitchWidget* button) override { mHandle = button; }
    void DetachHandle() override { mHandle = nullptr; }

    bool mOpen = false;
    cSwitchWidget* mHandle = nullptr;

private:
    tEvents* mEvents;
};

// Counts the close calls as well as clearing the flag, so closing a popup twice, or one that was
// not open, would be noticed.
class cTestListSelection : public cListSelectionPopupOwner
{
public:
    bool IsPopupOpen() const override { return mOpen; }
    void ClosePopup() override
    {
        mOpen = false;
        ++mCloses;
    }
    bool mOpen = false;
    int mCloses = 0;
};

// A screen control that the touch-and-turn encoder can drive.
class cEncoderControl : public QWidget
{
    Q_OBJECT

public:
    explicit cEncoderControl(tEvents* events)
        : mEvents(events)
    {
    }

public slots:
    // These two slots put attaching and releasing into the same list as the form's own events, so
    // their order against hiding the form can be checked.
    void ConnectedToExternalControl() { mEvents->push_back("encoder attached"); }
    void DisconnectedFromExternalControl() { mEvents->push_back("encoder released"); }

private:
    tEvents* mEvents;
};

// The shell's part: a window with its background, and the form in its holder shown on it.
class FormBaseTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mWindow = std::make_unique<cTestWindow>();
        // The form and its holder are kept as raw pointers and not deleted in TearDown, because
        // they go with the window.
        mForm = new cTestForm("Main", &mEvents);
        mHolder = ShownForm::Show(mWindow.get(), mForm, "mMainFormHolder");
        // Drops whatever the first showing recorded and counted; otherwise the expected lists and
        // refresh counts would have to include the set-up's own share.
        mEvents.clear();
        mWindow->mHelpRefreshes = 0;
    }
    void TearDown() override
    {
        // The toolbar and the manager are locals of the test bodies and are gone by now, so the
        // shell has to forget them before the window takes its forms down.
        cFormShell::SetSouthToolbar(nullptr);
        cFormShell::SetExternalControllerManager(nullptr);
        // The window goes while the router is still up, the reverse of the order in SetUp.
        mWindow.reset();
        cRouterFixture::TearDown();
    }
    // Two steps: the call through the holder is what the form hears, while hide() is what changes
    // the widget's visibility in Qt.
    void HideForm()
    {
        mHolder->FormHidden();
        mHolder->hide();
    }
    // May be called on a form that was never hidden. The context-menu tests use this to make the
    // form take the toolbar's button again.
    void ShowForm()
    {
        mHolder->FormShown();
        mHolder->show();
    }
    // Local layers belong to the holder and leave the screen with the page; the global ones below
    // belong to the window and stay when the page is hidden.
    cLayeredWidgetLayout* Local() const { return mHolder->GetLayeredLayout(); }
    cLayeredWidgetLayout* Global() const { return mWindow->GetLayeredLayout(); }

    tEvents mEvents;
    std::unique_ptr<cTestWindow> mWindow;
    cTestForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
};
} // namespace

TEST_F(FormBaseTest, TheHolderPutsItsFormOnLayerZeroOfTheScreen)
{
    EXPECT_EQ(mHolder->sizeHint(), QSize(800, 600));
    EXPECT_EQ(mHolder->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(mHolder->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(mHolder->layout(), Local());
    EXPECT_EQ(PlaceOf(Local(), mForm), "layer 0 0,0 800x600");
    EXPECT_EQ(mForm->parentWidget(), mHolder);
    EXPECT_EQ(mForm->GetFormHolder(), mHolder);
    EXPECT_EQ(mHolder->GetWindow(), mWindow.get());
    // An alpha of 0 makes the holder's background fully transparent, so it paints nothing over
    // what lies behind it.
    EXPECT_EQ(mHolder->palette().brush(QPalette::Active, QPalette::Window).color(), QColor(0, 0, 0, 0));
    EXPECT_TRUE(mForm->isVisible());
    EXPECT_TRUE(mForm->IsShown());

    HideForm();
    EXPECT_FALSE(mForm->IsShown());
    ShowForm();
    const tEvents expected{"Main hidden", "Main shown"};
    EXPECT_EQ(mEvents, expected);
    // One refresh for a hide and a show together: showing asks for it and hiding does not.
    EXPECT_EQ(mWindow->mHelpRefreshes, 1);
}

TEST_F(FormBaseTest, LocalWidgetsLeaveWithTheFormAndComeBackWhileGlobalOnesStay)
{
    // Made without a parent: placing a widget gives it one, and removing it hands it to the form,
    // so the test deletes none of them.
    QWidget* panel = new QWidget;
    QWidget* message = new QWidget;
    QWidget* overlay = new QWidget;
    mForm->AddToLocalLayer(panel, QRect(100, 50, 300, 200), eUILayerFormPopup, false);
    mForm->AddToLocalLayer(message, QRect(200, 200, 400, 150), eUILayerMessage, true);
    mForm->AddToGlobalLayer(overlay, QRect(0, 560, 800, 40), eUILayerMessage, false);

    EXPECT_EQ(PlaceOf(Local(), panel), "layer 2 100,50 300x200");
    EXPECT_EQ(PlaceOf(Local(), message), "layer 6 modal 200,200 400x150");
    EXPECT_EQ(PlaceOf(Global(), overlay), "layer 6 0,560 800x40");
    EXPECT_EQ(PlaceOf(Local(), overlay), "none");
    // A modal widget is put inside a shade that covers the form, which is why its parent is the
    // shade and not the holder.
    cColouredWidget* shade = Local()->GetShade(message);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(message->parentWidget(), shade);
    EXPECT_EQ(shade->GetColour(), QColor(0, 0, 0, 115));
    // The point (50, 50) lies on neither widget, as the panel starts at (100, 50) and the message
    // at (200, 200), so the shade has to reach beyond its message to be found here.
    EXPECT_EQ(mHolder->childAt(50, 50), shade) << "the shade covers the form and its panel";
    // Inside the overlay's rectangle, which spans x 0 to 799 and y 560 to 599.
    EXPECT_EQ(mWindow->childAt(10, 570), overlay) << "global widgets lie above the holder";
    EXPECT_TRUE(panel->isVisible());

    HideForm();
    EXPECT_EQ(Local()->count(), 1) << "only the form is left on its holder";
    for (QWidget* widget : {panel, message})
    {
        // While the form is away, its local widgets wait as hidden children of it. The message has
        // left its shade as well.
        EXPECT_EQ(widget->parentWidget(), mForm);
        EXPECT_TRUE(widget->isHidden());
    }
    // The records of layer, rectangle and modal flag survive the hiding; they are what lets the
    // form put both widgets back in the same places.
    EXPECT_EQ(mForm->GetLocalLayerDetails().size(), 2);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(PlaceOf(Global(), overlay), "layer 6 0,560 800x40");

    ShowForm();
    EXPECT_EQ(PlaceOf(Local(), panel), "layer 2 100,50 300x200");
    EXPECT_EQ(PlaceOf(Local(), message), "layer 6 modal 200,200 400x150");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->geometry(), QRect(200, 200, 400, 150));
    EXPECT_NE(Local()->GetShade(message), nullptr);

    // Removing on request differs from hiding the form: the record goes too, so the widget will
    // not return on the next showing. The widget is not deleted but passes to the form.
    mForm->RemoveFromLocalLayer(message);
    mForm->RemoveFromGlobalLayer(overlay);
    for (QWidget* widget : {message, overlay})
    {
        EXPECT_EQ(widget->parentWidget(), mForm);
        EXPECT_TRUE(widget->isHidden());
    }
    EXPECT_EQ(PlaceOf(Local(), message), "none");
    EXPECT_EQ(PlaceOf(Global(), overlay), "none");
    EXPECT_EQ(mForm->GetLocalLayerDetails().size(), 1);
}

TEST_F(FormBaseTest, AWidgetAddedWhileTheFormIsHiddenWaitsOnTheFormUntilItIsShown)
{
    HideForm();
    QWidget* popup = new QWidget;
    // With the form hidden the request is just recorded; the holder's layout gets nothing until
    // the form is shown.
    mForm->AddToLocalLayer(popup, QRect(10, 20, 30, 40), eUILayerKeyboard, false);
    EXPECT_EQ(popup->parentWidget(), mForm);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(PlaceOf(Local(), popup), "none");
    ShowForm();
    EXPECT_EQ(PlaceOf(Local(), popup), "layer 5 10,20 30x40");
    // Not modal, so there is no shade in between and the holder is the direct parent.
    EXPECT_EQ(popup->parentWidget(), mHolder);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(FormBaseTest, AddingAWidgetAgainMovesItToItsNewLayerAndPlace)
{
    QWidget* popup = new QWidget;
    mForm->AddToLocalLayer(popup, QRect(10, 20, 30, 40), eUILayerFormPopup, true);
    // The second request replaces all of the first: layer 2 becomes 6, the rectangle changes, and
    // the shade goes because the new request is not modal.
    mForm->AddToLocalLayer(popup, QRect(50, 60, 70, 80), eUILayerMessage, false);
    EXPECT_EQ(PlaceOf(Local(), popup), "layer 6 50,60 70x80");
    // The form and the popup. A count of 3 would mean that the first placement had been left
    // behind.
    EXPECT_EQ(Local()->count(), 2);
    EXPECT_EQ(mForm->GetLocalLayerDetails().size(), 1);
    EXPECT_EQ(Local()->GetShade(popup), nullptr);
}

TEST_F(FormBaseTest, PlacingAModalWidgetOrHidingTheFormReleasesTheEncoder)
{
    cRecordingListener rotary("Control Surface TFT Rotary", 8);
    // Carries the name that ConnectWidget is given below, so the connection has a target to find
    // on the router.
    cRecordingListener target("Encoder Target", 8);
    cExternalControllerManager manager;
    // The form is not handed the manager directly; it finds it through the shell, so without this
    // line nothing would be released.
    cFormShell::SetExternalControllerManager(&manager);
    cEncoderControl control(&mEvents);
    auto attach = [&] {
        manager.ConnectWidget(&control, "Encoder Target", 0x1000, 0, cExternalControllerManagerBase::CONTROL_ABSOLUTE);
    };

    attach();
    // Neither this local widget nor the global one after it is modal, so the control underneath
    // can still be used and keeps the encoder.
    mForm->AddToLocalLayer(new QWidget, QRect(0, 0, 10, 10), eUILayerFormPopup, false);
    mForm->AddToGlobalLayer(new QWidget, QRect(0, 0, 10, 10), eUILayerFormPopup, false);
    EXPECT_EQ(manager.GetConnectedWidget(), &control) << "a widget that covers nothing keeps it";
    mForm->AddToLocalLayer(new QWidget, QRect(0, 0, 10, 10), eUILayerMessage, true);
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
    attach();
    mForm->AddToGlobalLayer(new QWidget, QRect(0, 0, 10, 10), eUILayerMessage, true);
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
    attach();
    HideForm();
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
    // Three attachments and three releases, each with its own cause: a local modal widget, a
    // global modal one, and hiding the form. The two widgets that were not modal leave no entry.
    const tEvents expected{"encoder attached", "encoder released", "encoder attached", "encoder released",
                           "encoder attached", "Main hidden",      "encoder released"};
    EXPECT_EQ(mEvents, expected);
    LinkAll();
}

TEST_F(FormBaseTest, LayerRequestsWithoutAHolderAreLoggedAndNullWidgetsIgnored)
{
    cTestForm orphan("Orphan", &mEvents);
    // Lives on the stack, so no form may end up owning it. The check for a null parent below
    // confirms that the refused requests did not take it over.
    QWidget widget;
    cLogCapture log;
    orphan.AddToLocalLayer(&widget, QRect(0, 0, 10, 10), eUILayerMessage, false);
    orphan.RemoveFromLocalLayer(&widget);
    orphan.AddToGlobalLayer(&widget, QRect(0, 0, 10, 10), eUILayerMessage, false);
    orphan.RemoveFromGlobalLayer(&widget);
    const std::vector<std::string> texts{
        "Request to AddToLocalLayer when mFormHolder is NULL", "Request to RemoveFromLocalLayer when mFormHolder is NULL",
        "Request to AddToGlobalLayer when mFormHolder is NULL",
        "Request to RemoveFromGlobalLayer when mFormHolder is NULL"};
    // An assertion and not an expectation, because the loop below indexes the log by the position
    // of the expected text.
    ASSERT_EQ(log.Size(), texts.size());
    for (size_t index = 0; index < texts.size(); ++index)
    {
        // Matching up to the tab and the bracket pins the whole message text while leaving open
        // what the log writes after it.
        EXPECT_NE(log.Lines()[index].find("ERROR: " + texts[index] + "\t("), std::string::npos) << log.Lines()[index];
    }
    EXPECT_TRUE(orphan.GetLocalLayerDetails().isEmpty());
    EXPECT_EQ(widget.parentWidget(), nullptr);

    log.Clear();
    mForm->AddToLocalLayer(nullptr, QRect(0, 0, 10, 10), eUILayerMessage, true);
    mForm->RemoveFromLocalLayer(nullptr);
    mForm->AddToGlobalLayer(nullptr, QRect(0, 0, 10, 10), eUILayerMessage, true);
    mForm->RemoveFromGlobalLayer(nullptr);
    // The null widget is checked before the missing holder, so even a form without a holder logs
    // nothing here.
    orphan.AddToLocalLayer(nullptr, QRect(0, 0, 10, 10), eUILayerMessage, true);
    EXPECT_EQ(log.Size(), 0u);

    // A layer outside 0 to 7 is refused by the form itself, so it never comes back with the form.
    mForm->AddToLocalLayer(&widget, QRect(0, 0, 10, 10), static_cast<eUILayer>(9), false);
    mForm->AddToGlobalLayer(&widget, QRect(0, 0, 10, 10), static_cast<eUILayer>(8), false);
    EXPECT_EQ(log.Count("Request to place widget on layer 9, outside 0 to 7"), 1);
    EXPECT_EQ(log.Count("Request to place widget on layer 8, outside 0 to 7"), 1);
    EXPECT_TRUE(mForm->GetLocalLayerDetails().isEmpty());
    // The window's layout still has the one item it held before, so the refused widget was not
    // added to it either.
    EXPECT_EQ(Global()->count(), 1);
}

TEST_F(FormBaseTest, TheContextMenuButtonIsHeldBackWhileAnotherLocalWidgetIsOnTheForm)
{
    cTestSouthToolbar toolbar;
    cFormShell::SetSouthToolbar(&toolbar);
    auto* menu = new cTestContextMenu(&mEvents);
    mForm->SetSouthToolbarContextMenu(menu);
    mForm->SetContextMenuLabel("METER SRC");
    // The menu is itself a local widget but does not hold its own button back; another widget has
    // to be on the form for that.
    mForm->AddToLocalLayer(menu, QRect(5, 300, 790, 260), eUILayerContextMenu, false);
    ShowForm();
    EXPECT_TRUE(toolbar.mButton.isEnabled());
    EXPECT_TRUE(toolbar.mTabShown);
    EXPECT_EQ(toolbar.mButton.GetLabelText(), "METER SRC");
    EXPECT_EQ(menu->mHandle, &toolbar.mButton);
    // Opened before the popup arrives, so that the form has an open menu to close now and to open
    // again later.
    menu->Open();

    QWidget* popup = new QWidget;
    // Holding back does three things at once: it disables the button and hides its tab, detaches
    // the menu from the button, and force-closes the open menu.
    mForm->AddToLocalLayer(popup, QRect(0, 0, 10, 10), eUILayerMessage, true);
    EXPECT_TRUE(mForm->IsContextMenuHeldBack());
    EXPECT_FALSE(toolbar.mButton.isEnabled());
    EXPECT_FALSE(toolbar.mTabShown);
    EXPECT_EQ(menu->mHandle, nullptr);
    EXPECT_FALSE(menu->mOpen);

    HideForm();
    // Showing a form normally gives it the button, so this checks that the popup still on its
    // layer takes precedence.
    ShowForm();
    EXPECT_FALSE(toolbar.mButton.isEnabled()) << "shown again with the popup still on it";

    mForm->RemoveFromLocalLayer(popup);
    EXPECT_FALSE(mForm->IsContextMenuHeldBack());
    EXPECT_TRUE(toolbar.mButton.isEnabled());
    EXPECT_EQ(menu->mHandle, &toolbar.mButton);
    // There is one forced close although the form was also hidden: the popup had already closed
    // the menu. The last "menu opened" comes from the form, not from the test.
    const tEvents expected{"Main shown",  "menu opened", "menu force closed", "Main hidden",
                           "Main shown",  "menu opened"};
    EXPECT_EQ(mEvents, expected) << "the menu open when it was held back opens again";

    // A menu that is itself disabled keeps the button disabled.
    menu->setEnabled(false);
    mForm->AddToLocalLayer(popup, QRect(0, 0, 10, 10), eUILayerMessage, false);
    mForm->RemoveFromLocalLayer(popup);
    EXPECT_FALSE(toolbar.mButton.isEnabled());

    // A deleted menu is forgotten.
    delete menu;
    EXPECT_EQ(mForm->GetSouthToolbarContextMenu(), nullptr);
}

// The toolbar has one context-menu button: it serves the menu of the form on screen only. A page made or changed
// while another one shows leaves it alone, a page without a menu hides the tab whichever form held it, the form
// that takes it closes the menu of the one that had it, and a form whose menu goes gives it up.
TEST_F(FormBaseTest, TheContextMenuButtonServesOnlyTheFormOnScreen)
{
    cTestSouthToolbar toolbar;
    cFormShell::SetSouthToolbar(&toolbar);
    cSwitchWidget* const button = &toolbar.mButton;
    auto* menu = new cTestContextMenu(&mEvents);
    mForm->SetSouthToolbarContextMenu(menu);
    mForm->SetContextMenuLabel("OPTIONS");
    // The form is on screen, so enabling its menu takes the button at once, without another
    // showing.
    mForm->SetSouthToolbarContextMenuEnabled(true);
    ASSERT_TRUE(button->isEnabled());
    ASSERT_EQ(menu->mHandle, button);

    // A second page, made but not shown.
    auto* hidden = new cTestForm("Hidden", &mEvents);
    auto* hiddenHolder = new cFormHolder(mWindow.get(), hidden);
    // Puts the second holder beside the first under the same parent. It is neither shown nor told
    // that it is, so its form does not count as on screen.
    hiddenHolder->setParent(mHolder->parentWidget());
    auto* hiddenMenu = new cTestContextMenu(&mEvents);
    hidden->SetSouthToolbarContextMenu(hiddenMenu);
    hidden->SetContextMenuLabel("SETUP");
    hidden->SetSouthToolbarContextMenuEnabled(true);
    // Switched off and on again so that both changes are tried: off must not disable the first
    // form's button, and on must not take it.
    hidden->SetSouthToolbarContextMenuEnabled(false);
    hidden->SetSouthToolbarContextMenuEnabled(true);
    EXPECT_EQ(button->GetLabelText(), "OPTIONS") << "a form not on screen leaves the button alone";
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(toolbar.mTabShown);
    EXPECT_EQ(menu->mHandle, button);
    EXPECT_EQ(hiddenMenu->mHandle, nullptr);

    // A page without a menu, shown while the first one was never hidden.
    auto* plain = new cTestForm("Plain", &mEvents);
    auto* plainHolder = new cFormHolder(mWindow.get(), plain);
    plainHolder->setParent(mHolder->parentWidget());
    menu->Open();
    // The first form is not told that it is hidden, so the button has to change hands because of
    // this showing alone.
    plainHolder->FormShown();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(toolbar.mTabShown);
    EXPECT_EQ(menu->mHandle, nullptr);
    EXPECT_FALSE(menu->mOpen);
    // The first form's own state follows the loss; it does not go on believing that it has the
    // button.
    EXPECT_FALSE(mForm->IsSouthToolbarContextMenuEnabled());

    // The hidden page shown: it takes the button; shown again, the first form takes it back, closing the other's
    // menu.
    hiddenHolder->FormShown();
    EXPECT_EQ(button->GetLabelText(), "SETUP");
    EXPECT_EQ(hiddenMenu->mHandle, button);
    hiddenMenu->Open();
    ShowForm();
    EXPECT_EQ(button->GetLabelText(), "OPTIONS");
    EXPECT_EQ(menu->mHandle, button);
    EXPECT_EQ(hiddenMenu->mHandle, nullptr);
    EXPECT_FALSE(hiddenMenu->mOpen);
    // The first "menu force closed" is the first form's menu, closed by the plain page; the second
    // is the hidden page's menu, closed when the first form returns. The last entry is the first
    // form opening its own menu again.
    const tEvents expected{"menu opened", "Plain shown", "menu force closed", "Hidden shown",
                           "menu opened", "Main shown",  "menu force closed", "menu opened"};
    EXPECT_EQ(mEvents, expected) << "the first form's menu was open when it was let go, so it opens again";

    // The menu of the form that holds the button goes: nothing is left for the button to open.
    mForm->SetSouthToolbarContextMenu(nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(toolbar.mTabShown);
    // Both pages are deleted while the toolbar still exists; the first form goes later, with the
    // window.
    delete hiddenHolder;
    delete plainHolder;
}

TEST_F(FormBaseTest, TheActiveSubFormReceivesTheShellsCallsAndTheDeepestFormRefreshesTheHelpPath)
{
    auto* first = new cTestForm("First", &mEvents);
    auto* second = new cTestForm("Second", &mEvents);
    first->setParent(mForm);
    second->setParent(mForm);
    mForm->AddSubForm(first);
    mForm->AddSubForm(second);
    // The first sub-form added becomes the active one without being asked for; adding the second
    // does not change that.
    EXPECT_EQ(mForm->GetActiveSubForm(), first);
    EXPECT_EQ(second->GetFormHolder(), mHolder);

    cTestMenuHandler handler;
    mHolder->ChangeMenuLayer(&handler, 3);
    HideForm();
    ShowForm();
    EXPECT_EQ(mWindow->mHelpRefreshes, 1) << "by the sub-form only";
    mForm->SetActiveSubForm(second);
    // Repeated on purpose: choosing the sub-form that is already active must not hide and show it
    // again, so the list below has a single "First hidden" and "Second shown" pair.
    mForm->SetActiveSubForm(second);
    EXPECT_EQ(mWindow->mHelpRefreshes, 2);
    const tEvents expected{"Main hidden", "First hidden", "Main shown", "First shown", "First hidden",
                           "Second shown"};
    EXPECT_EQ(mEvents, expected);
    // Layer 3 arrived once, so the request did not reach the handler through both the form and its
    // sub-form.
    EXPECT_EQ(handler.mLayers, std::vector<int>{3});

    mEvents.clear();
    cTestForm stranger("Stranger", &mEvents);
    // Removing a form that was never added changes nothing, and the two real sub-forms stay.
    mForm->RemoveSubForm(&stranger);
    EXPECT_EQ(mForm->GetSubForms().size(), 2);
    mForm->RemoveSubForm(second);
    // Removing the active sub-form leaves none active; the first one, still in the list, does not
    // move up.
    EXPECT_EQ(mForm->GetActiveSubForm(), nullptr);
    EXPECT_EQ(second->GetFormHolder(), nullptr);
    EXPECT_TRUE(mEvents.empty()) << "removing sends no FormHidden";

    // Without an active sub-form the form shows its own menu layers and refreshes the help path.
    mHolder->ChangeMenuLayer(&handler, 1);
    ShowForm();
    EXPECT_EQ(handler.mLayers, (std::vector<int>{3, 1}));
    // Up from 2: with no active sub-form, the form is now the deepest one and asks for the refresh
    // itself.
    EXPECT_EQ(mWindow->mHelpRefreshes, 3);
}

TEST_F(FormBaseTest, HelpObjectIsTheLocalWidgetOnTheHighestLayerElseTheActiveSubForm)
{
    auto* sub = new cTestForm("Sub", &mEvents);
    sub->setParent(mForm);
    sub->show();
    // Being a child widget is not enough; the form has to be told of the sub-form through
    // AddSubForm.
    EXPECT_EQ(mForm->GetActiveHelpObject(), nullptr);
    mForm->AddSubForm(sub);
    EXPECT_EQ(mForm->GetActiveHelpObject(), static_cast<cHelpLinkedObject*>(sub));

    auto* plain = new QWidget;
    mForm->AddToLocalLayer(plain, QRect(0, 0, 10, 10), eUILayerHelp, false);
    EXPECT_EQ(mForm->GetActiveHelpObject(), nullptr) << "local widgets without help hide the sub-form";

    auto* low = new cHelpPopup;
    auto* high = new cHelpPopup;
    auto* highLater = new cHelpPopup;
    mForm->AddToLocalLayer(low, QRect(0, 0, 10, 10), eUILayerFormPopup, false);
    mForm->AddToLocalLayer(high, QRect(0, 0, 10, 10), eUILayerMessage, true);
    mForm->AddToLocalLayer(highLater, QRect(0, 0, 10, 10), eUILayerMessage, false);
    // Both high and highLater are on the message layer, and the one added first wins the tie. The
    // plain widget is passed over because it is not a help object.
    EXPECT_EQ(mForm->GetActiveHelpObject(), static_cast<cHelpLinkedObject*>(high));
}

// On a form on show, what is put away takes no part: a local help widget hidden (a closed menu) leaves the help to
// the active sub-form, and a hidden sub-form (a panel not shown) to nobody.
TEST_F(FormBaseTest, OnAFormOnShowTheHelpObjectIsWhatIsOnShow)
{
    auto* sub = new cTestForm("Sub", &mEvents);
    sub->setParent(mForm);
    sub->show();
    mForm->AddSubForm(sub);
    auto* menu = new cHelpPopup;
    mForm->AddToLocalLayer(menu, QRect(0, 0, 10, 10), eUILayerFormPopup, false);
    menu->show();
    EXPECT_EQ(mForm->GetActiveHelpObject(), static_cast<cHelpLinkedObject*>(menu));
    menu->hide();
    EXPECT_EQ(mForm->GetActiveHelpObject(), static_cast<cHelpLinkedObject*>(sub));
    sub->hide();
    EXPECT_EQ(mForm->GetActiveHelpObject(), nullptr);
    sub->show();
    EXPECT_EQ(mForm->GetActiveHelpObject(), static_cast<cHelpLinkedObject*>(sub));
}

TEST_F(FormBaseTest, PopupResultsAndTabResumptionAreQtSignalsAndSlots)
{
    const QMetaObject* meta = mForm->metaObject();
    // Looked up by signature text, because a Qt connection made from strings is not checked until
    // run time and would fail there if a name or parameter changed.
    EXPECT_GE(meta->indexOfSignal("ResumeTabChange()"), 0);
    EXPECT_GE(meta->indexOfSlot("PopupResult(cPopupMessage*,eMessageResult)"), 0);
    EXPECT_GE(meta->indexOfSlot("SouthToolbarContextMenuDeleted()"), 0);
    EXPECT_TRUE(mForm->CanChangeTab());

    mForm->PopupResult(nullptr, MESSAGE_RESULT_NEGATIVE);
    int resumed = 0;
    QObject::connect(mForm, &cFormBase::ResumeTabChange, [&resumed] { ++resumed; });
    emit mForm->ResumeTabChange();
    // The slot hands the result to the virtual ActionPopupResult, and the null message passes
    // through without being used.
    EXPECT_EQ(mEvents, tEvents{"Main popup result 1"});
    EXPECT_EQ(resumed, 1);
}

TEST_F(FormBaseTest, HidingTheFormClosesTheOpenListSelectionPopups)
{
    cTestListSelection open;
    cTestListSelection closed;
    open.mOpen = true;
    mForm->AddListSelectionWidget(&open);
    // Registered twice, yet the popup has to be closed just once when the form is hidden.
    mForm->AddListSelectionWidget(&open);
    mForm->AddListSelectionWidget(&closed);
    mForm->AddListSelectionWidget(nullptr);
    HideForm();
    EXPECT_EQ(open.mCloses, 1);
    EXPECT_EQ(closed.mCloses, 0);
}

TEST_F(FormBaseTest, ADeletedLocalWidgetIsForgotten)
{
    cTestSouthToolbar toolbar;
    cFormShell::SetSouthToolbar(&toolbar);
    auto* menu = new cTestContextMenu(&mEvents);
    menu->setParent(mForm);
    mForm->SetSouthToolbarContextMenu(menu);
    auto* popup = new QWidget;
    mForm->AddToLocalLayer(popup, QRect(0, 0, 10, 10), eUILayerMessage, true);
    HideForm();
    // Deleted while waiting on the hidden form. Its record has to go with it, or the next showing
    // would place a pointer to a dead widget.
    delete popup;
    EXPECT_TRUE(mForm->GetLocalLayerDetails().isEmpty());
    ShowForm();
    EXPECT_EQ(Local()->count(), 1);
    // A local widget holds the button back, so this also shows that the deleted popup no longer
    // counts as one.
    EXPECT_TRUE(toolbar.mButton.isEnabled());
}

#include "FormBaseTest.moc"
