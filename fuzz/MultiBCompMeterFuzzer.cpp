// Fuzz target: the outside bytes that reach the multiband compressor's band meter object: meter messages of any
// method, length and content, three or four bands, with bursts of whole cycles that take it past its start-up.
//
// The input: a first byte choosing the band count (odd: three, even: four), then steps of a kind byte (modulo 2):
// 0 a message (a method byte: below 0x80 the methods 256 + (byte modulo 6), so two beyond the bands too, else
// 0x1000 + (byte modulo 8), and a length-counted data run); 1 sixty cycles of one level (two bytes) on every band.
//
// Besides the sanitizers, the run checks after every step that the start-up countdown never grows past 50, that
// the owner is told at most once per completed cycle, and that every band's gain is 1 during start-up and a finite
// positive number after.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/FXUnits/MultiBCompMeterNetObject.h"
#include "kit/RecordingListener.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr int kBurstCycles = 60;

class cCountingOwner : public cMultiBCompMeterListener
{
public:
    void MeterValuesChanged() override { ++mNotified; }
    std::atomic<int> mNotified{0};
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz MultiBComp Sender");
        const UBYTE bands = (input.Byte() % 2) ? 3 : 4;
        cCountingOwner owner;
        std::unique_ptr<cMultiBCompMeterNetObject> meter;
        {
            cRegistryLocker lock;
            meter = std::make_unique<cMultiBCompMeterNetObject>("Fuzz MultiBandComp4 1 Meter Netobject", bands,
                                                                &owner);
        }
        int bandMessages = 0;
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            if (input.Byte() % 2 == 0)
            {
                if (FuzzSupport::SendMeterStep(*sender, meter->GetHandle(), input))
                {
                    ++bandMessages;
                }
            }
            else
            {
                const UBYTE high = input.Byte();
                const UBYTE low = input.Byte();
                for (int message = 0; message < kBurstCycles * bands; ++message)
                {
                    sender->Send(meter->GetHandle(), static_cast<UWORD>(256 + message % bands), {high, low});
                }
                bandMessages += kBurstCycles * bands;
            }
            FuzzSupport::Drain();

            if (meter->GetStartUpCountdown() > cMultiBCompMeterNetObject::kStartUpCycles)
            {
                FuzzSupport::Fail("a start-up countdown beyond 50");
            }
            if (owner.mNotified.load() > bandMessages / bands)
            {
                FuzzSupport::Fail("more notifications than cycles");
            }
            for (UBYTE band = 0; band < cMultiBCompMeterNetObject::kBands; ++band)
            {
                const double value = meter->GetValue(band);
                if (meter->GetStartUpCountdown() != 0 ? value != 1.0 : !(std::isfinite(value) && value > 0.0))
                {
                    FuzzSupport::Fail("a band gain that is not a finite positive number");
                }
            }
        }
        cRegistryLocker lock;
        meter.reset();
        sender.reset();
    }
    FuzzSupport::Drain();
}
