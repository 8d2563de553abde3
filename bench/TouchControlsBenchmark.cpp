// A form of 200 touch controls bound to engine parameters (faders, pan widgets and value widgets, a third each,
// through the continuous-control wrapper): the time to construct and link the form (every link made by the
// system builder), and the action tick's cost of reading every control, with nothing moved and with every
// control moved. Runs on the offscreen platform against a stand-in object with 200 parameters; prints its
// figures beside the goals and asserts nothing.

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "kit/MessagePump.h"
#include "kit/ValueObject.h"

#include <QApplication>

#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kControls = 200;
constexpr int kTicks = 200;
using tClock = std::chrono::steady_clock;

double Milliseconds(tClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Tick()
{
    PostActionTick();
    DrainMessages(1000000);
}

struct sForm
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    std::vector<cUserControl*> controls;
    // The part of the construction spent on the bindings (wrappers, drivers, queued links).
    tClock::duration binding{};
};

// Builds the form and queues its links; the links are made by the ticks that follow.
void Build(sForm& form)
{
    const sKivCCFormat format{0, 1, 0};
    for (int i = 0; i < kControls; ++i)
    {
        cUserControl* control = nullptr;
        switch (i % 3)
        {
        case 0:
            control = new cFaderWidget(form.form.get());
            break;
        case 1:
        {
            auto* pan = new cPanWidget(form.form.get());
            pan->Setup();
            control = pan;
            break;
        }
        default:
            control = new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                                       form.form.get());
            break;
        }
        control->resize(60, 40);
        const auto bindingStart = tClock::now();
        const std::string name = "Bench Control " + std::to_string(i);
        auto* wrapper =
            new cUserControlDriverWrapper(format, control, name.c_str(), 0, 1000, 0, nullptr, i % 3 == 0 ? LINEAR : DELTA);
        if (auto* value = qobject_cast<cValueWidget*>(control))
        {
            value->ConnectTextToDriver(wrapper->GetDriverQObject());
        }
        wrapper->Link("Bench Engine", static_cast<UWORD>(PARAMETER_BASE + i), 0);
        form.binding += tClock::now() - bindingStart;
        form.controls.push_back(control);
    }
}

double TickMilliseconds(const std::function<void(int)>& beforeTick)
{
    double total = 0.0;
    for (int t = 0; t < kTicks; ++t)
    {
        beforeTick(t);
        const auto start = tClock::now();
        Tick();
        total += Milliseconds(tClock::now() - start);
        QApplication::processEvents();
    }
    return total / kTicks;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CreateRegistry();
    {
        std::unique_ptr<cValueObject> engine;
        {
            cRegistryLocker lock;
            engine = std::make_unique<cValueObject>("Bench Engine", kControls);
        }
        sForm form;
        const auto start = tClock::now();
        Build(form);
        const auto built = tClock::now();
        int linkTicks = 0;
        while (GetSystemBuilder()->IsLinking() && linkTicks < 1000)
        {
            Tick();
            ++linkTicks;
        }
        const auto linked = tClock::now();
        QApplication::processEvents();

        const double still = TickMilliseconds([](int) {});
        const double moving = TickMilliseconds([&](int t) {
            for (int i = 0; i < kControls; ++i)
            {
                form.controls[static_cast<size_t>(i)]->SetPosition(((t * 7 + i) % 100) / 100.0f);
            }
        });

        std::printf("TouchControlsBenchmark: %d bound controls (faders, pan widgets, value widgets)\n", kControls);
        std::printf("  construction                 %8.2f ms  (of which the bindings %.2f ms, the widgets the rest)\n",
                    Milliseconds(built - start), Milliseconds(form.binding));
        std::printf("  construction and linking     %8.2f ms  (goal < 50 ms; %d ticks of the system builder)\n",
                    Milliseconds(linked - start), linkTicks);
        std::printf("  action tick, nothing moved   %8.3f ms  (goal < 1 ms)\n", still);
        std::printf("  action tick, every control moved and sent %8.3f ms  (goal < 1 ms)\n", moving);
        form.form.reset();
        cRegistryLocker lock;
        engine.reset();
    }
    DestroyRegistry();
    return 0;
}
