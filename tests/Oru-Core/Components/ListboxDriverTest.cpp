// The list box's and combo box's driver objects on the bus: the switch binding (row = state byte, rotary
// deltas scaled to the list), the continuous binding with its detents and acceleration, the rotary attachment,
// misuse, and states and deltas arriving on a dispatch thread while the GUI thread touches the list.

#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"
#include "Oru-Core/Components/Lists/ListboxCCDeltaDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxSwitchDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

#include "ComponentsTestSupport.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Both bindings use 0x1000 for their value, one byte for the switch and two for the continuous
// one. Their delta methods differ: 0x1001 is the 4097 and 0x1004 the 4100 in the rotary's recorded
// calls.
constexpr UWORD kState = 0x1000;
constexpr UWORD kSwitchDelta = 0x1001;
constexpr UWORD kValue = 0x1000;
constexpr UWORD kControllerDelta = 0x1004;

std::vector<UBYTE> Word(int value)
{
    // High byte first. Negative deltas keep their two's complement form, so -1 becomes {255, 255}
    // and 270 becomes {1, 14}.
    return {static_cast<UBYTE>((value >> 8) & 0xFF), static_cast<UBYTE>(value & 0xFF)};
}

// Holds one list and one bus listener. Tests bind a driver to the list by name and speak to it
// through SendTo; their wrappers are locals, so they are gone before TearDown deletes the list.
class ListboxDriver : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        // The query is set through a static call and would outlive the fixture, so TearDown
        // replaces it with an empty one.
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        mListener = new cRecordingListener("listener");
        mList = std::make_unique<cListboxWidget>(nullptr);
        mList->resize(200, 300);
    }
    void TearDown() override
    {
        mList.reset();
        {
            // The listener is a bus object and is deleted under the registry lock, which is why it
            // is a raw pointer with its own block here.
            cRegistryLocker lock;
            delete mListener;
        }
        cComponentManagers::SetExternalControllerQuery({});
        cRouterFixture::TearDown();
    }
    void Fill(int rows)
    {
        QStringList texts;
        for (int i = 0; i < rows; ++i)
        {
            texts << QString("Row %1").arg(i);
        }
        mList->AddTextItems(texts);
        // Selecting row 0 gives the drivers a known start: position 0 for the switch, value 0 for
        // the deltas.
        mList->SetSelectedIndex(0);
    }
    // Kind 0 makes the switch driver and kind 1 the delta driver; the unknown kind 7 registers no
    // object. The caller owns the wrapper and must drop it before binding the same name again.
    cListboxControlDriverWrapper* Bind(const char* name, int kind, cExternalControllerInterface* manager = nullptr)
    {
        auto* wrapper = new cListboxControlDriverWrapper(mList.get(), name, manager, kind);
        RunPostedEvents();
        return wrapper;
    }
    void SendTo(const char* name, UWORD method, const std::vector<UBYTE>& data)
    {
        // The name must be bound, since the lookup gives null otherwise. Draining delivers the
        // message to the driver, and only the posted events afterwards carry its effect to the
        // list, so both steps are needed in this order.
        mListener->Send(Router()->FindObject(name)->GetHandle(), method, data);
        Drain();
        RunPostedEvents();
    }

    cRecordingListener* mListener = nullptr;
    std::unique_ptr<cListboxWidget> mList;
};
} // namespace

// The switch deltas: scale = 1 for k = 3 x low byte of (n - 1) = 0, else min(k, 256); position clamped to
// 0 ... (n - 1) x 256; the row is position / 256.
TEST_F(ListboxDriver, SwitchDeltasScaleToTheListAndStopAtItsEnds)
{
    struct sCase
    {
        int rows;
        int detents;
        SWORD delta;
    };
    // One row stays at 0. Ten rows move by 27: 10 detents give 270, and 100 stop at 9 x 256 =
    // 2304. Forty rows move by 117, so 7 x 2 detents give 1638, row 6. Two hundred rows hit the
    // cap of 256, so 3 x 5 give 3840, row 15. The negative case stays at 0.
    for (const sCase& c : {sCase{1, 5, 1}, sCase{10, 10, 1}, sCase{10, 100, 1}, sCase{40, 7, 2}, sCase{200, 3, 5},
                           sCase{10, 3, -1}})
    {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.detents) + " x " +
                     std::to_string(c.delta));
        mList->DeleteAllItems();
        Fill(c.rows);
        // The wrapper dies at the end of each pass, which frees the name for the next one. It is
        // bound after the rows are there.
        std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Scenes List", 0));
        // Only the low byte counts, so by this formula 257 rows would fall back to scale 1 just as
        // a single row does.
        const int k = 3 * ((c.rows - 1) & 0xFF);
        const int scale = k == 0 ? 1 : std::min(k, 256);
        int position = 0;
        for (int i = 0; i < c.detents; ++i)
        {
            // Clamped after each message and not once at the end: turning past an end is not
            // remembered, so the way back starts at once.
            position = std::clamp(position + c.delta * scale, 0, (c.rows - 1) * 256);
            SendTo("Scenes List", kSwitchDelta, Word(c.delta));
        }
        EXPECT_EQ(wrapper->GetSwitchDriver()->GetPosition(), position);
        EXPECT_EQ(mList->GetSelectedIndex(), std::max(0, position / 256));
        EXPECT_EQ(wrapper->GetSwitchDriver()->GetState(), position / 256);
    }
    // The cases the binding promises: 10 rows move by 27 per detent, 10 detents reach row 1.
    mList->DeleteAllItems();
    Fill(10);
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Scenes List", 0));
    for (int i = 0; i < 10; ++i)
    {
        SendTo("Scenes List", kSwitchDelta, Word(1));
    }
    EXPECT_EQ(wrapper->GetSwitchDriver()->GetPosition(), 270);
    EXPECT_EQ(mList->GetSelectedIndex(), 1);
}

TEST_F(ListboxDriver, SwitchStatesSelectClampedRowsAndNoSelectionGoesOutAs255)
{
    Fill(12);
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Direct Out Source List", 0));
    EXPECT_EQ(mList->objectName(), "Direct Out Source List");
    EXPECT_EQ(mList->GetBoxWidget()->objectName(), "Direct Out Source List - ListboxBoxWidget");
    mListener->ListenTo(*Router()->FindObject("Direct Out Source List"), kState);
    Drain();
    Tick();

    // A state past the end selects the last row, and the position follows to that row's start,
    // 2816, so later deltas count from there.
    SendTo("Direct Out Source List", kState, {40});
    EXPECT_EQ(mList->GetSelectedIndex(), 11);
    EXPECT_EQ(wrapper->GetSwitchDriver()->GetPosition(), 11 * 256);

    wrapper->PostValue(0x0304); // the form's own choice: the low byte
    EXPECT_EQ(mList->GetSelectedIndex(), 4);

    mList->RemoveAllItems();
    mList->SetSelectedIndex(-1); // the list reports that no row is selected
    RunPostedEvents();
    // Cleared after the posted events and before the tick, so the one message counted below is the
    // tick's own.
    mListener->Clear();
    Tick();
    ASSERT_EQ(mListener->Count(kState), 1);
    // A selected index of -1 leaves as the unsigned byte 255.
    EXPECT_EQ(mListener->WithMethod(kState)[0].GetUBYTE(0), 255);
}

// Delta driver, fewer than 256 rows: min(256 / n, 10) detents per row, the accumulator keeping the remainder;
// each row moves the value by 65535 / n.
TEST_F(ListboxDriver, DeltaDriverCountsDetentsPerRowOnShortLists)
{
    struct sCase
    {
        int rows;
        std::vector<SWORD> deltas;
        int expectedRows;
    };
    // For 25 rows 256 / 25 is 10 detents per row: 3 + 3 + 3 moves nothing and the next 1 completes
    // the row, while 25 at once give 2 rows with 5 left over. For 128 rows it is 2, so 3 detents
    // give 1 row. For 200 rows it is 1, so 3 give 3 rows and the value 3 x 327 = 981.
    for (const sCase& c : {sCase{25, {3, 3, 3, 1}, 1}, sCase{25, {9}, 0}, sCase{128, {1, 1, 1}, 1},
                           sCase{200, {3}, 3}, sCase{25, {25}, 2}})
    {
        SCOPED_TRACE(c.rows);
        mList->DeleteAllItems();
        Fill(c.rows);
        std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Event Log List", 1));
        for (SWORD d : c.deltas)
        {
            SendTo("Event Log List", kControllerDelta, Word(d));
        }
        // The driver is read under the registry lock. Being declared after the wrapper, the lock
        // is released before the wrapper is destroyed.
        cRegistryLocker lock;
        EXPECT_EQ(wrapper->GetDeltaDriver()->GetValue(), c.expectedRows * (65535 / c.rows));
        EXPECT_EQ(mList->GetSelectedIndex(), c.expectedRows);
    }
}

TEST_F(ListboxDriver, DeltaDriverAcceleratesOnLongListsAndIgnoresEmptyOnes)
{
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(300, 1), 1);  // h = 1: 1/300
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(300, 8), 6);  // h = 4, e = 0.02
    // Only the size of the delta counts here; the result carries no sign.
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(300, -8), 6);
    // m = 20: e = 0.06 + 0.01 x 8 x 4/3, above h / n = 10/300.
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(301, 20), static_cast<long long>(301 * (0.06 + 0.08 * 4 / 3.0)));
    // m = 30: the third band adds 0.02 x 4 x 5/4.
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(301, 30),
              static_cast<long long>(301 * (0.06 + 0.18 * 4 / 3.0 + 0.02 * 4 * 5 / 4.0)));
    EXPECT_EQ(cListboxCCDeltaDriverQObject::AcceleratedRows(301, 12), static_cast<long long>(301 * 0.06));

    // Bound while the list is still empty. The rows added later count without a new binding, so
    // the driver must use the list's current number of rows for each delta.
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Scenes List", 1));
    SendTo("Scenes List", kControllerDelta, Word(5));
    {
        cRegistryLocker lock;
        EXPECT_EQ(wrapper->GetDeltaDriver()->GetValue(), 0) << "no rows: the delta is ignored";
    }
    Fill(300);
    SendTo("Scenes List", kControllerDelta, Word(1));
    SendTo("Scenes List", kControllerDelta, Word(8));
    cRegistryLocker lock;
    // One row from the delta of 1 and six from the delta of 8, each worth 65535 / 300 = 218, which
    // makes 1526.
    EXPECT_EQ(wrapper->GetDeltaDriver()->GetValue(), 7 * 218);
    EXPECT_EQ(mList->GetSelectedIndex(), 7);
}

TEST_F(ListboxDriver, DeltaDriverPublishesThePositionAndTakesValues)
{
    Fill(11);
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Login User Select", 1));
    mListener->ListenTo(*Router()->FindObject("Login User Select"), kValue);
    Drain();
    // Sends whatever the binding left pending, so it does not mix with the checks that follow.
    Tick();
    // 19659 / 65535 is just under 0.3, so the product with 10 is 2.9998; cutting it would select
    // row 2, only rounding up gives 3.
    SendTo("Login User Select", kValue, Word(6553 * 3)); // 0.3 of the list: row ceil(0.3 x 10) = 3
    EXPECT_EQ(mList->GetSelectedIndex(), 3);
    mListener->Clear();
    Tick();
    EXPECT_EQ(mListener->Count(kValue), 0) << "a received value is not echoed";

    mList->ClickRow(5);
    Tick();
    ASSERT_EQ(mListener->Count(kValue), 1);
    // Row 5 of 0 to 10 is one half, and 32767.5 + 0.5 cuts to 32768.
    EXPECT_EQ(mListener->WithMethod(kValue)[0].GetUWORD(0), 65535 / 2 + 1); // trunc(0.5 x 65535 + 0.5)
}

TEST_F(ListboxDriver, TheRotaryAttachesThroughTheManager)
{
    Fill(5);
    // Declared before the wrappers because they still call it while being destroyed.
    cRecordingExternalController manager;
    {
        std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Scenes List", 0, &manager));
        mList->PublicRequestConnection();
        // Connecting and disconnecting go through posted events, so IsConnected changes only after
        // these have run.
        RunPostedEvents();
        EXPECT_TRUE(mList->IsConnected());
        mList->PublicToggleConnection();
        RunPostedEvents();
        EXPECT_FALSE(mList->IsConnected());
    }
    {
        std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Event Log List", 1, &manager));
        mList->PublicRequestConnection();
        RunPostedEvents();
    }
    // The numbers after the names are the delta methods the rotary is to send. The first wrapper
    // is disconnected before it dies; the second dies while connected and reports only a forget,
    // with no disconnect before it.
    EXPECT_EQ(manager.mCalls, (std::vector<std::string>{"connect Scenes List 4097 0 1", "disconnect", "forget",
                                                        "connect Event Log List 4100 0 1", "forget"}));
}

TEST_F(ListboxDriver, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    // The wrapper exists but has no driver, so the link and the value below have no target: both
    // calls must return without effect.
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Odd List", 7));
    EXPECT_EQ(Router()->FindObject("Odd List"), nullptr);
    wrapper->Link("Nowhere", kState, false);
    wrapper->PostValue(3);
    EXPECT_TRUE(log.Contains("List box driver Odd List of unknown kind 7"));
    EXPECT_TRUE(log.Contains("List box link to Nowhere without a driver"));

    cListboxControlDriverWrapper orphan(nullptr, "No List", nullptr, 0);
    EXPECT_TRUE(log.Contains("List box driver wrapper No List without a list box"));
    EXPECT_EQ(Router()->FindObject("No List"), nullptr);

    Fill(4);
    // A proper binding to the same list still works while the driverless wrapper is alive.
    std::unique_ptr<cListboxControlDriverWrapper> bound(Bind("Scenes List", 0));
    // A delta is two bytes, so one byte must be dropped and not read as a small delta.
    mListener->Send(Router()->FindObject("Scenes List")->GetHandle(), kSwitchDelta, {1}); // one byte: short
    Drain();
    EXPECT_EQ(mList->GetSelectedIndex(), 0) << "a short delta moves nothing";
}

TEST_F(ListboxDriver, TheComboBoxFollowsTheSwitchAndAttachesWhileOpen)
{
    cComboBoxWidget combo;
    combo.addItems({"Sine", "White", "Pink", "Band"});
    cRecordingExternalController manager;
    cComboBoxSwitchDriverQObject* driver = nullptr;
    {
        cRegistryLocker lock;
        // The driver is created and later deleted under the registry lock. The combo box and the
        // manager are declared before it and outlive it.
        driver = new cComboBoxSwitchDriverQObject(&combo, "Signal Generator Signal Type", &manager);
    }
    EXPECT_EQ(combo.objectName(), "Signal Generator Signal Type");
    mListener->ListenTo(*driver->GetNetObject(), kState);
    Drain();
    Tick();

    SendTo("Signal Generator Signal Type", kState, {9});
    EXPECT_EQ(combo.currentIndex(), 3) << "clamped to the last item, through the queue";
    // Four items give 3 x 3 = 9 per detent. The position stood at the start of row 3, so one step
    // back reaches 759, and 759 / 256 is already row 2.
    SendTo("Signal Generator Signal Type", kSwitchDelta, Word(-1)); // 9 per detent from row 3
    EXPECT_EQ(driver->GetPosition(), 3 * 256 - 9);
    EXPECT_EQ(combo.currentIndex(), 2);
    mListener->Clear();
    Tick();
    EXPECT_EQ(mListener->Count(kState), 1) << "a delta's row goes out, the received state did not";

    // A choice made on the widget itself also waits for the next tick before it goes out.
    combo.setCurrentIndex(0);
    Tick();
    EXPECT_EQ(mListener->WithMethod(kState).back().GetUBYTE(0), 0);

    // Opening the popup asks for the rotary and closing it gives the rotary back; both requests
    // reach the manager only with the posted events.
    combo.showPopup();
    combo.hidePopup();
    RunPostedEvents();
    EXPECT_EQ(manager.mCalls, (std::vector<std::string>{"connect Signal Generator Signal Type 4097 0 1",
                                                        "disconnect"}));
    cRegistryLocker lock;
    delete driver;
    EXPECT_EQ(manager.mCalls.back(), "forget");
}

// States and deltas arrive on a dispatch thread (under the registry lock, with ticks) while the GUI thread picks
// rows and runs the queued signals; in the end the list, the driver and the last value sent agree.
TEST_F(ListboxDriver, StatesFromTheDispatchThreadMeetTouchesOnTheGuiThread)
{
    Fill(30);
    std::unique_ptr<cListboxControlDriverWrapper> wrapper(Bind("Scenes List", 0));
    // Looked up once and used from the other thread; it stays valid because the wrapper lives
    // until after the join.
    cNetObject* object = Router()->FindObject("Scenes List");
    mListener->ListenTo(*object, kState);
    Drain();
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        // Each third pass sends a delta of +1 or -1, the others a state from 0 to 39. With 30
        // rows, the states from 30 up also exercise the clamping.
        for (int i = 0; i < 300; ++i)
        {
            {
                // Held only for the send. The block ends before the draining and the tick, so this
                // thread does not carry its own lock into them.
                cRegistryLocker lock;
                mListener->Send(object->GetHandle(), i % 3 == 0 ? kSwitchDelta : kState,
                                i % 3 == 0 ? Word(i % 2 ? 1 : -1) : std::vector<UBYTE>{static_cast<UBYTE>(i % 40)});
            }
            DrainMessages(1000);
            PostActionTick();
            DrainMessages(1000);
        }
        done = true;
    });
    int row = 0;
    while (!done)
    {
        mList->ClickRow(row++ % 30);
        // Runs the signals the dispatch thread queued for the list, between one touch and the
        // next.
        QApplication::processEvents();
    }
    // After the join no new states can arrive. The queued signals then settle the list, and the
    // tick with its drains sends and delivers what is left, so the comparison sees a resting
    // state.
    dispatch.join();
    RunPostedEvents();
    Drain();
    Tick();
    Drain();
    cRegistryLocker lock;
    EXPECT_EQ(wrapper->GetSwitchDriver()->GetState(), mList->GetSelectedIndex());
}
