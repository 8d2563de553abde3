// Control visibility: a parameter linked to a visibility driver shows and hides a manager's controls, on the GUI
// thread's next turn when the state arrives on the dispatch thread; a manager not yet configured ignores states.

#include "Oru-Core/Components/Binding/ControlVisibility.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/RecordingListener.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <memory>
#include <thread>

namespace
{
constexpr UWORD kBandType = 0x1003;

// The EQ band's manager in small: gain shown for type 0 (a bell), hidden for the others.
class cBandVisibility : public cUserControlVisibilityManagerInterface
{
public:
    cBandVisibility(cUserControl* gain, cUserControl* type)
        : cUserControlVisibilityManagerInterface(nullptr)
        , mGain(gain)
        , mType(type)
    {
    }
    void Configure() { SetConfigured(true); }
    void SetVisibility(UBYTE state) override
    {
        ShowControl(mGain, state == 0);
        ShowControl(mType, true);
    }

private:
    cUserControl* mGain;
    cUserControl* mType;
};

class ControlVisibility : public cBindingRouterFixture
{
protected:
    void SetUp() override
    {
        cBindingRouterFixture::SetUp();
        mForm.resize(200, 100);
        mGain = new cPlainUserControl(&mForm);
        mType = new cPlainUserControl(&mForm);
        mForm.show();
        mManager = std::make_unique<cBandVisibility>(mGain, mType);
        cRegistryLocker lock;
        mBand = std::make_unique<cRecordingListener>("PEQ Band", 8);
        mDriver = std::make_unique<cUserControlVisibilityDriver>(mManager.get(), "Band Visibility");
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mDriver.reset();
            mBand.reset();
        }
        cBindingRouterFixture::TearDown();
    }
    // The band's type changes; the message is delivered on a thread of its own, as the dispatch thread would.
    void TypeChangesOnTheDispatchThread(UBYTE type)
    {
        std::thread dispatch([&] {
            cRegistryLocker lock;
            mBand->InformByte(kBandType, type);
            Drain();
        });
        dispatch.join();
    }

    QWidget mForm;
    cPlainUserControl* mGain = nullptr;
    cPlainUserControl* mType = nullptr;
    std::unique_ptr<cBandVisibility> mManager;
    std::unique_ptr<cRecordingListener> mBand;
    std::unique_ptr<cUserControlVisibilityDriver> mDriver;
};

TEST_F(ControlVisibility, StatesShowAndHideOnTheGuiThreadsNextTurnOnceConfigured)
{
    EXPECT_EQ(mManager->objectName(), "Band Visibility");
    EXPECT_EQ(mDriver->GetState(), 0);
    AddParameterLink("PEQ Band", kBandType, "Band Visibility", 0x1000, false, false, true);
    LinkAll();
    RunPostedEvents();

    TypeChangesOnTheDispatchThread(2);
    RunPostedEvents();
    EXPECT_TRUE(mGain->isVisible()) << "a manager without its controls ignores every state";

    mManager->Configure();
    TypeChangesOnTheDispatchThread(2);
    EXPECT_TRUE(mGain->isVisible()) << "never during the message";
    RunPostedEvents();
    EXPECT_FALSE(mGain->isVisible());
    EXPECT_TRUE(mType->isVisible());

    TypeChangesOnTheDispatchThread(0);
    RunPostedEvents();
    EXPECT_TRUE(mGain->isVisible());
}
} // namespace
