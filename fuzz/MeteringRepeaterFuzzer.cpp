// Fuzz target: messages of any method, length and content into the "Metering Repeater" (meter blocks of every
// length, PAFL selections, links to its indicators asking for their state), with a meter screen linked to a
// spread of its parameters.
//
// The input is a list of steps: an op byte, then a length-counted data run. The op byte modulo 4: 0 a meter
// block (method 0x1000 + the next byte modulo 11), 1 a PAFL selection (0x13FD), 2 any method (a word follows),
// 3 a link to an indicator asking for its value (a word follows: the indicator 0x13FE + word modulo 90). The
// data follows every op but the last.
//
// The registry is made once per process; every run builds the repeater afresh. Besides the sanitizers, the run
// checks that the bus drains and that no history holds more than its 300 readings.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

struct sRun
{
    std::unique_ptr<cMardoMeteringRepeater> mRepeater;
    std::unique_ptr<cRecordingListener> mScreen;

    sRun()
    {
        cRegistryLocker lock;
        mRepeater = std::make_unique<cMardoMeteringRepeater>();
        mScreen = std::make_unique<cRecordingListener>("Fuzz Meter Screen");
        for (UWORD method : {0x100D, 0x118D, 0x12E5, 0x1007, 0x1008, 0x136D, 0x13AC, 0x13EE, 0x13F2, 0x13F4, 0x1442,
                             0x1443, 0x1444, 0x1450, 0x1458, 0x1459})
        {
            mScreen->ListenTo(*mRepeater, method);
        }
    }
    ~sRun()
    {
        cRegistryLocker lock;
        mScreen.reset();
        mRepeater.reset();
    }
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        sRun run;
        FuzzSupport::Drain();
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE op = input.Byte();
            UWORD method = 0;
            switch (op % 4)
            {
            case 0:
                method = static_cast<UWORD>(0x1000 + input.Byte() % 11);
                break;
            case 1:
                method = cMardoMeteringRepeater::M_PAFL_SELECTION;
                break;
            case 2:
                method = input.Word();
                break;
            default:
                run.mScreen->ListenTo(*run.mRepeater, static_cast<UWORD>(0x13FE + input.Word() % 90), true);
                FuzzSupport::Drain();
                continue;
            }
            const QByteArray bytes = input.Counted();
            run.mScreen->Send(run.mRepeater->GetHandle(), method, std::vector<UBYTE>(bytes.begin(), bytes.end()));
            FuzzSupport::Drain();
        }
        for (UWORD method : {0x118D, 0x11EC, 0x12E5, 0x12F8})
        {
            if (run.mRepeater->CopyMeteringCache(method).size() > cMardoMeteringRepeater::kHistoryCapacity)
            {
                FuzzSupport::Fail("a history holds more than its capacity");
            }
        }
    }
    FuzzSupport::ForgetRun();
}
