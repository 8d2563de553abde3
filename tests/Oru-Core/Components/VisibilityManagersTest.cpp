// The small go-betweens of widgets and network objects: a widget shown, hidden and raised from another thread, a
// control with its driver's value texts beside it, and the simulated surface's follower of the selected channel.

#include "Common/Surface/NoActuator.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Controls/WidgetVisibilityManager.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/ProcessingSimSurfaceVisibility.h"
#include "kit/RecordingListener.h"

#include "Binding/BindingTestSupport.h"
#include "ComponentsTestSupport.h"

#include <memory>
#include <thread>
#include <vector>

namespace
{
// The manager may be called from any thread, but a QWidget may be touched only on the GUI thread.
// The requests are therefore queued and carried out when that thread handles its events.
TEST(WidgetVisibilityManager, RequestsFromAnotherThreadReachTheWidgetOnTheGuiThread)
{
    QWidget window;
    auto* widget = new QWidget(&window);
    // isVisible is true only when the parents are shown as well, so the window has to be shown for
    // the checks to mean anything.
    window.show();
    cWidgetVisibilityManager manager(nullptr);
    manager.SetWidget(widget);
    // Joining at once makes sure that the request has been made before the next check, which can
    // then fail only if the widget was touched too early.
    std::thread([&] { manager.SetWidgetVisible(false); }).join();
    EXPECT_TRUE(widget->isVisible()) << "not before the GUI thread's turn";
    RunPostedEvents();
    EXPECT_FALSE(widget->isVisible());

    manager.SetWidgetVisible(true);
    manager.ActivateWidget();
    RunPostedEvents();
    EXPECT_TRUE(widget->isVisible());

    // Letting go does not delete the widget, which still belongs to the window. The hide request
    // that follows must find no target.
    manager.SetWidget(nullptr);
    EXPECT_EQ(manager.GetWidget(), nullptr);
    manager.SetWidgetVisible(false);
    manager.ActivateWidget();
    RunPostedEvents();
    EXPECT_TRUE(widget->isVisible()) << "a widget let go hears nothing more";
}

using WidgetWithValue = cBindingRouterFixture;

TEST_F(WidgetWithValue, TheDriversTextsShowAtOnceBesideTheControl)
{
    QWidget form;
    auto* control = new cPlainUserControl(nullptr);
    control->setMinimumSize(40, 80);
    // The driver has a linear scale from 0 to 100 without decimals, so position 0.42 is shown as
    // "42" further down.
    auto* wrapper = new cUserControlDriverWrapper(sKivCCFormat{0, 0, 0}, control, "Trim", 0, 100, 0, nullptr,
                                                  LINEAR);
    const sTextStyle* style = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    auto* pair = new cWidgetWithValue(control, wrapper->GetDriverQObject(), style, 4, 1, &form);
    pair->resize(60, 120);
    form.show();
    RunPostedEvents();
    cTextDisplay* value = pair->GetTexts()->GetValueDisplay();
    EXPECT_EQ(value->GetText(), "0") << "the current value is shown at once";
    EXPECT_GT(pair->GetTexts()->y(), control->y()) << "position 1 puts the texts below the control";

    // The driver does its work in ticks and its text then waits for the GUI thread. After moving
    // the control, the tick must come before RunPostedEvents.
    Tick();
    control->SetPosition(0.42f);
    Tick();
    RunPostedEvents();
    EXPECT_EQ(value->GetText(), "42");
}

// A source query that records the strips it is asked about.
class cRecordingSources : public IcProcessingSourceQuery
{
public:
    bool HasPreAmpSource(UBYTE, UBYTE) const override { return true; }
    bool HasSource(UBYTE, UBYTE) const override { return true; }
    // The query is const, which is why the list it fills is mutable. The length of the list tells
    // a test how often the rules have run.
    UBYTE GetPreAmpOption(UBYTE input) const override
    {
        mAsked.push_back(input);
        return 0;
    }
    mutable std::vector<UBYTE> mAsked;
};

TEST(ProcessingSimSurfaceChannelTypes, StripTypesGiveTheirChannelTypes)
{
    // Indexed by strip type: type 1 gives channel type 0, type 12 gives 1, and type 0 gives 5. The
    // loop bound works because an entry is one byte, so sizeof is the number of entries.
    const UBYTE expected[] = {5, 0, 2, 2, 2, 2, 5, 5, 2, 2, 2, 2, 1, 5, 4, 4, 5, 5};
    for (UBYTE type = 0; type < sizeof(expected); ++type)
    {
        // The cast makes a failure print the type as a number; a UBYTE would be written as a
        // character.
        EXPECT_EQ(cProcessingSimSurfaceVisibilityManager::ChannelTypeOf(type, 0), expected[type]) << int(type);
    }
    // Index 255 overrides the strip type: the result is 5 even for an input strip.
    EXPECT_EQ(cProcessingSimSurfaceVisibilityManager::ChannelTypeOf(STRIP_INPUT, 255), 5) << "no strip";
}

// Puts a sender and a second listener around the manager on a running router. Each test calls Make
// first, since the three objects do not exist before it.
class ProcessingSimSurfaceVisibility : public cRouterFixture
{
protected:
    void TearDown() override
    {
        {
            // The network objects are destroyed under the registry lock and while the router is
            // still there. The inner block gives the lock back before the base class takes the
            // router down.
            cRegistryLocker lock;
            mManager.reset();
            mSelector.reset();
            mPanel.reset();
        }
        cRouterFixture::TearDown();
    }
    // A null source query makes a manager without surface rules; everything else is set up alike.
    void Make(const IcProcessingSourceQuery* sources)
    {
        cRegistryLocker lock;
        mManager = std::make_unique<cProcessingSimSurfaceVisibilityManager>("Sim Visibility", &mActuator, sources);
        mSelector = std::make_unique<cRecordingListener>("Channel Selector");
        mPanel = std::make_unique<cRecordingListener>("EQ Panel");
    }
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mSelector->Send(mManager->GetHandle(), method, data);
        // Draining here lets a test check the outcome as soon as Send returns.
        Drain();
    }

    // Declared before the manager, which is given its address, so that it is destroyed after it.
    cNoActuator mActuator;
    std::unique_ptr<cProcessingSimSurfaceVisibilityManager> mManager;
    std::unique_ptr<cRecordingListener> mSelector;
    // Another listener of the manager's parameters (the sender itself is never informed of its own message).
    std::unique_ptr<cRecordingListener> mPanel;
};

TEST_F(ProcessingSimSurfaceVisibility, TheSelectedStripReachesTheSurfaceRulesAndEQTypesArePassedOn)
{
    cRecordingSources sources;
    Make(&sources);
    ASSERT_TRUE(mManager->HasSurfaceRules());
    mPanel->ListenTo(*mManager, cProcessingSimSurfaceVisibilityManager::P_FIRST_EQ_TYPE);
    // Listened to only to prove the negative: without this, the count of 0 for P_STRIP would show
    // nothing.
    mPanel->ListenTo(*mManager, cProcessingSimSurfaceVisibilityManager::P_STRIP);
    Drain();
    // Drops whatever arrived because of the listening itself, so that the counts start from zero.
    mPanel->Clear();
    // The bytes are strip type, 0 and the strip's index from 0, so 7 is input 8.
    Send(cProcessingSimSurfaceVisibilityManager::P_STRIP, {STRIP_INPUT, 0, 7});
    EXPECT_EQ(mManager->GetChannelType(), 0);
    EXPECT_EQ(sources.mAsked, (std::vector<UBYTE>{7})) << "the rules ran for input 8";
    // An EQ type does two things: it runs the rules again for the current strip, giving a second
    // query, and it is passed on to the panel.
    Send(cProcessingSimSurfaceVisibilityManager::P_FIRST_EQ_TYPE, {1});
    EXPECT_EQ(sources.mAsked.size(), 2u);
    EXPECT_EQ(mPanel->Count(cProcessingSimSurfaceVisibilityManager::P_FIRST_EQ_TYPE), 1);
    EXPECT_EQ(mPanel->Count(cProcessingSimSurfaceVisibilityManager::P_STRIP), 0) << "the strip is not passed on";

    Send(cProcessingSimSurfaceVisibilityManager::P_STRIP, {STRIP_INPUT, 0, 255});
    EXPECT_EQ(mManager->GetChannelType(), 5);
    // The index byte is missing. Had the message been taken as an input strip, the channel type
    // would have moved from 5 back to 0.
    Send(cProcessingSimSurfaceVisibilityManager::P_STRIP, {STRIP_INPUT, 0});
    EXPECT_EQ(mManager->GetChannelType(), 5) << "a short message changes nothing";
}

TEST_F(ProcessingSimSurfaceVisibility, WithoutASurfaceMessagesAreStillTakenAndPassedOn)
{
    Make(nullptr);
    EXPECT_FALSE(mManager->HasSurfaceRules());
    mPanel->ListenTo(*mManager, cProcessingSimSurfaceVisibilityManager::P_SECOND_EQ_TYPE);
    mPanel->ListenTo(*mManager, cProcessingSimSurfaceVisibilityManager::P_REFRESH);
    Drain();
    mPanel->Clear();
    // A DCA strip has channel type 5, the same as no strip.
    Send(cProcessingSimSurfaceVisibilityManager::P_STRIP, {STRIP_DCA, 0, 1});
    Send(cProcessingSimSurfaceVisibilityManager::P_SECOND_EQ_TYPE, {2});
    // A refresh carries no data and is passed on all the same.
    Send(cProcessingSimSurfaceVisibilityManager::P_REFRESH, {});
    EXPECT_EQ(mManager->GetChannelType(), 5);
    EXPECT_EQ(mPanel->Count(cProcessingSimSurfaceVisibilityManager::P_SECOND_EQ_TYPE), 1);
    EXPECT_EQ(mPanel->Count(cProcessingSimSurfaceVisibilityManager::P_REFRESH), 1);
}
} // namespace
