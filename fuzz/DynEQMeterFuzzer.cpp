// Fuzz target: the outside bytes that reach the dynamic EQ graph's band meter object: meter messages of any method,
// length and content, with bursts of whole cycles that take it past its start-up, and the graph painted with what
// they left.
//
// The input: steps of a kind byte (modulo 3): 0 a message (a method byte: below 0x80 the methods 256 + (byte modulo
// 6), so two beyond the bands too, else 0x1000 + (byte modulo 8), and a length-counted data run); 1 sixty cycles
// of one level (two bytes) on every band; 2 a paint of the graph.
//
// Besides the sanitizers, the run checks after every step that a band's gain reads 0 while the start-up lasts.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/FXUnits/DynEQBand.h"
#include "Oru-Core/FXUnits/DynEQWidget.h"
#include "kit/RecordingListener.h"


#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr int kBurstCycles = 60;
constexpr int kBands = cDynEQWidget::kBandCount;
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz DynEQ Sender");
        std::unique_ptr<cDynEQWidget> graph;
        {
            cRegistryLocker lock;
            graph = std::make_unique<cDynEQWidget>(nullptr, "Fuzz DynEQ 1 Meter Netobject", cDynEQWidget::PanelStyle(),
                                                   cDynEQWidget::PanelLines(), nullptr);
        }
        graph->resize(515, 140);
        cDynEQMeterNetObject* meter = graph->GetMeterObject();
        int bandMessages = 0;
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE kind = static_cast<UBYTE>(input.Byte() % 3);
            if (kind == 0)
            {
                if (FuzzSupport::SendMeterStep(*sender, meter->GetHandle(), input))
                {
                    ++bandMessages;
                }
            }
            else if (kind == 1)
            {
                const UBYTE high = input.Byte();
                const UBYTE low = input.Byte();
                for (int message = 0; message < kBurstCycles * kBands; ++message)
                {
                    sender->Send(meter->GetHandle(), static_cast<UWORD>(256 + message % kBands), {high, low});
                }
                bandMessages += kBurstCycles * kBands;
            }
            else
            {
                FuzzSupport::Render(*graph);
            }
            FuzzSupport::Drain();

            if (bandMessages / kBands < cDynEQMeterNetObject::kStartUpCycles)
            {
                for (UBYTE band = 0; band < kBands; ++band)
                {
                    if (meter->GetValue(band) != 0)
                    {
                        FuzzSupport::Fail("a band gain shown during the start-up cycles");
                    }
                }
            }
        }
        cRegistryLocker lock;
        graph.reset();
        sender.reset();
    }
    FuzzSupport::Drain();
}
