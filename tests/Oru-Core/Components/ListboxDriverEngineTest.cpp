// A list box bound to the engine's compressor type of input channel 1 as a form binds it: the list shows the
// compressor's type, a type set elsewhere moves the selection without going back out, and a row picked by
// touch becomes the compressor's type on the next tick.

#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxSwitchDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include "GraphEngineFixture.h"

namespace
{
constexpr UWORD kState = 0x1000;
const char* const kListName = "Comp Type Select List";

class ListboxDriverEngine : public cGraphEngineFixture
{
protected:
    void SetUp() override
    {
        cGraphEngineFixture::SetUp();
        MakeCompressor();
        ScreenSendsByte(mCompressorName, sCompressorParameters::P_TYPE, 3);
        mList = std::make_unique<cListboxWidget>(nullptr);
        mList->resize(200, 300);
        mList->AddTextItems({"Type 0", "Type 1", "Type 2", "Type 3", "Type 4", "Type 5"});
        mWrapper = new cListboxControlDriverWrapper(mList.get(), kListName, nullptr,
                                                    cListboxControlDriverWrapper::KIND_SWITCH);
        mSent = std::make_unique<cRecordingListener>("List Sends");
        mSent->ListenTo(*Router()->FindObject(kListName), kState);
        mWrapper->Link(mCompressorName.c_str(), sCompressorParameters::P_TYPE, false);
        LinkAll();
        RunPostedEvents();
        Tick();
        mSent->Clear();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mSent.reset();
            mCompressor.reset();
        }
        mList.reset();
        cGraphEngineFixture::TearDown();
    }

    UBYTE CompressorType()
    {
        cRecordingListener probe("Type Probe");
        probe.ListenTo(*Router()->FindObject(mCompressorName.c_str()), sCompressorParameters::P_TYPE, true);
        Drain();
        const auto got = probe.WithMethod(sCompressorParameters::P_TYPE);
        return got.empty() ? 0xFF : got.back().GetUBYTE(0);
    }

    std::unique_ptr<cListboxWidget> mList;
    cListboxControlDriverWrapper* mWrapper = nullptr;
    std::unique_ptr<cRecordingListener> mSent;
};
} // namespace

TEST_F(ListboxDriverEngine, TheListShowsTheTypeFollowsItAndSendsTheTouchedRowOnce)
{
    EXPECT_EQ(mList->GetSelectedIndex(), 3) << "linked with inform-now: the compressor's type at once";
    EXPECT_EQ(mList->objectName(), kListName);

    ScreenSendsByte(mCompressorName, sCompressorParameters::P_TYPE, 5);
    RunPostedEvents();
    mSent->Clear(); // the switch relays the received type to its other listeners; the tick must not resend it
    Tick();
    Tick();
    EXPECT_EQ(mList->GetSelectedIndex(), 5);
    EXPECT_EQ(mSent->Count(kState), 0) << "a received type is not echoed";

    mList->ClickRow(1);
    EXPECT_EQ(CompressorType(), 5) << "nothing goes out before the tick";
    Tick();
    Drain();
    EXPECT_EQ(CompressorType(), 1);
    ASSERT_EQ(mSent->Count(kState), 1);
    EXPECT_EQ(mSent->WithMethod(kState)[0].GetUBYTE(0), 1);
    Tick();
    EXPECT_EQ(mSent->Count(kState), 1) << "sent once";
}

TEST_F(ListboxDriverEngine, DeletingTheListDeletesTheDriverFirst)
{
    ASSERT_NE(Router()->FindObject(kListName), nullptr);
    mList.reset();
    EXPECT_EQ(Router()->FindObject(kListName), nullptr);
    Tick();
}
