// Fuzz target: the outside bytes of the compressor and gate graphs: messages of any parameter, length and
// content into their drivers, with action ticks, paints, drags and resizes between them.
//
// The input: a list of steps, each a byte choosing what happens (modulo 6): 0 a message to the compressor graph's
// driver, 1 one to the gate graph's driver (then a parameter byte, modulo 8, and a length-counted data run),
// 2 an action tick, 3 a paint of both graphs, 4 a drag (a graph byte and three point bytes x, y each: press,
// move, release), 5 a resize of both graphs (width and height bytes, times 2).
//
// Besides the sanitizers, the run checks after every step that the gate's depth and threshold and the
// compressor's ratio index stay in their ranges, that the compressor's levels are numbers and that the curve has
// one entry per column; and after every tick that the compressor graph sent nothing unless the user dragged since
// the tick before (values received are never sent back).

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

void Mouse(QWidget* widget, QEvent::Type type, const QPoint& point)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Check(const cCompressorGraphWidget& compressor, const cGateGraphWidget& gate)
{
    if (!(gate.GetDepth() >= 0.0f && gate.GetDepth() <= cGateGraphWidget::kMaximumDepth))
    {
        FuzzSupport::Fail("the gate's depth left 0..60 dB");
    }
    if (!(gate.GetThreshold() >= cGateGraphWidget::kMinimumThreshold &&
          gate.GetThreshold() <= cGateGraphWidget::kMaximumThreshold))
    {
        FuzzSupport::Fail("the gate's threshold left -72..+12 dBu");
    }
    if (std::isnan(compressor.GetMakeUpGain()) || std::isnan(compressor.GetThreshold()))
    {
        FuzzSupport::Fail("a compressor value that is not a number");
    }
    if (compressor.GetRatioIndex() > cCompressorGraphWidget::kLastRatioIndex)
    {
        FuzzSupport::Fail("a ratio index beyond the table");
    }
    if (compressor.GetCurve().size() != compressor.GetGeometry().mSide)
    {
        FuzzSupport::Fail("the curve does not have one entry per column");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        const FuzzSupport::tLockedListener engine = FuzzSupport::MakeLockedListener("Fuzz Dynamics");
        std::unique_ptr<cCompressorGraphWidget> compressor = std::make_unique<cCompressorGraphWidget>(nullptr);
        std::unique_ptr<cGateGraphWidget> gate = std::make_unique<cGateGraphWidget>(nullptr);
        compressor->resize(200, 200);
        gate->resize(200, 200);
        compressor->show();
        gate->show();
        compressor->Setup("Fuzz Comp Graph Widget");
        gate->Setup("Fuzz Gate Graph Widget");
        QWidget* const widgets[] = {compressor.get(), gate.get()};
        const UWORD drivers[] = {compressor->GetDriver()->GetHandle(), gate->GetDriver()->GetHandle()};
        for (UWORD method = cCompressorGraphDriver::P_MAKE_UP_GAIN; method <= cCompressorGraphDriver::P_RATIO; ++method)
        {
            engine->ListenTo(*compressor->GetDriver(), method);
        }
        FuzzSupport::Drain();
        bool dragged = false;
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 6;
            if (what <= 1)
            {
                const UWORD method = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 8);
                FuzzSupport::SendAndDrain(*engine, drivers[what], method, input.Counted());
            }
            else if (what == 2)
            {
                engine->Clear();
                PostActionTick();
                FuzzSupport::Drain();
                const int sent = engine->Count(cCompressorGraphDriver::P_MAKE_UP_GAIN) +
                                 engine->Count(cCompressorGraphDriver::P_THRESHOLD) +
                                 engine->Count(cCompressorGraphDriver::P_RATIO);
                if (!dragged && sent != 0)
                {
                    FuzzSupport::Fail("the compressor graph sent a value the user did not change");
                }
                dragged = false;
            }
            else if (what == 3)
            {
                compressor->grab();
                gate->grab();
            }
            else if (what == 4)
            {
                QWidget* widget = widgets[input.Byte() % 2];
                QPoint points[3];
                for (QPoint& point : points)
                {
                    const int x = input.Byte();
                    point = QPoint(x, input.Byte());
                }
                Mouse(widget, QEvent::MouseButtonPress, points[0]);
                Mouse(widget, QEvent::MouseMove, points[1]);
                Mouse(widget, QEvent::MouseButtonRelease, points[2]);
                dragged = dragged || widget == compressor.get();
            }
            else
            {
                const int width = input.Byte() * 2;
                const int height = input.Byte() * 2;
                compressor->resize(width, height);
                gate->resize(width, height);
            }
            QApplication::sendPostedEvents();
            Check(*compressor, *gate);
        }
        compressor.reset();
        gate.reset();
    }
    FuzzSupport::ForgetRun();
}
