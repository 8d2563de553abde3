// A form of 200 touch controls and 100 meters bound to the whole engine on the simulated board: faders on the
// input faders of "Input Mixer", pan widgets on their pans, value widgets on the input delays and rotaries (half
// plain knobs, half knobs with their value) on the inputs' first send levels, each through the continuous-control
// wrapper; the meters set up and linked to the input meter points of the "Metering Repeater". Times, five times
// over: the construction of the form and its construction with every link made by the system builder, and the
// action tick's cost of reading every control beyond the engine's own tick (the same engine without the form).
// Then the same controls bound to a stand-in object of 200 parameters, every control moved before every tick: the
// cost of reading and sending them all, without the engine's own handling of 200 changes at once (whose MIDI echo
// of every fader waits for the board exchange, which a benchmark on one thread cannot run beside it). Runs on the
// offscreen platform; prints the figures beside the goals and asserts nothing.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "bench/EngineBenchGround.h"
#include "kit/MessagePump.h"
#include "kit/ValueObject.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using EngineBench::Clock;
using EngineBench::Milliseconds;

constexpr int kControls = 200;
constexpr int kMeters = 100;
constexpr int kInputs = 48;
constexpr int kTicks = 200;
constexpr int kRuns = 5;

cMardoBox* gEngine = nullptr;

void Tick()
{
    PostActionTick();
    DrainMessages(1000000);
}

// The board exchange the action-tick thread runs beside the ticks: the DSP words the tick wrote go to the board.
void Exchange()
{
    if (gEngine)
    {
        gEngine->ServiceUSB();
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct sForm
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    std::vector<cUserControl*> controls;
};

// The engine parameter control i is bound to: a quarter each on the faders, pans, delays and first send levels of
// the 48 inputs, in turn.
void BindToEngine(cUserControlDriverWrapper* wrapper, int i)
{
    const UWORD input = static_cast<UWORD>((i / 4) % kInputs);
    switch (i % 4)
    {
    case 0:
        wrapper->Link("Input Mixer", sInputMixerParameters::FADER_BASE + input, 0);
        break;
    case 1:
        wrapper->Link("Input Mixer", sInputMixerParameters::MAIN_PAN_BASE + input, 0);
        break;
    case 2:
        wrapper->Link(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(input)).c_str(), cDelay::P_DELAY, 0);
        break;
    default:
        wrapper->Link("Input Mixer", static_cast<UWORD>(sInputMixerParameters::SEND_LEVEL_BASE + 30 * input), 0);
        break;
    }
}

// Control i bound to parameter i of the stand-in.
void BindToStandIn(cUserControlDriverWrapper* wrapper, int i)
{
    wrapper->Link("Bench Stand-In", static_cast<UWORD>(PARAMETER_BASE + i), 0);
}

// Builds the form and queues its links (the meters only with the engine); the links are made by the ticks that
// follow.
void Build(sForm& form, void (*bind)(cUserControlDriverWrapper*, int), bool meters)
{
    const sKivCCFormat format{0, 1, 0};
    for (int i = 0; i < kControls; ++i)
    {
        cUserControl* control = nullptr;
        UWORD minimum = 0;
        UWORD maximum = 4800;
        switch (i % 4)
        {
        case 0:
            control = new cFaderWidget(form.form.get());
            minimum = 0x2000;
            maximum = 0x8A00;
            break;
        case 1:
        {
            auto* pan = new cPanWidget(form.form.get());
            pan->Setup();
            control = pan;
            maximum = 74;
            break;
        }
        case 2:
            control = new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                                       form.form.get());
            break;
        default:
            control = i % 8 == 3 ? new cRotaryWidget(form.form.get())
                                 : new cRotaryValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE),
                                                          form.form.get());
            minimum = 0x2000;
            maximum = 0x8A00;
            break;
        }
        control->setGeometry((i % 20) * 40, (i / 20) * 40, 40, 40);
        const std::string name = "Bench Control " + std::to_string(i);
        auto* wrapper = new cUserControlDriverWrapper(format, control, name.c_str(), minimum, maximum, i % 4 == 0,
                                                      nullptr, i % 4 == 0 ? LINEAR : DELTA);
        if (auto* value = qobject_cast<cValueWidget*>(control))
        {
            value->ConnectTextToDriver(wrapper->GetDriverQObject());
        }
        else if (auto* knob = qobject_cast<cRotaryValueWidget*>(control))
        {
            knob->ConnectTextToDriver(wrapper->GetDriverQObject());
        }
        bind(wrapper, i);
        form.controls.push_back(control);
    }
    // Meters on the inputs' taps after the attenuator and after the delay (48 each), and four more.
    for (int k = 0; meters && k < kMeters; ++k)
    {
        auto* meter = new cMeterWidget(form.form.get());
        meter->setGeometry(8 * k, 400, 7, 152);
        const std::string name = "Bench Meter " + std::to_string(k);
        meter->Setup(name.c_str(), -7680, 4608, k % 2 == 0 ? 0 : 3, nullptr, 0x7FFF, -768);
        const int type = k < kInputs ? METER_INPUT_POST_DIGITAL_ATTEN : METER_INPUT_POST_DELAY;
        meter->LinkToMeterPoint(MakeMeterPoint(type, k % kInputs), 0);
    }
}

// The median time of an action tick.
double TickMilliseconds(const std::function<void(int)>& beforeTick)
{
    std::vector<double> ticks;
    for (int t = 0; t < kTicks; ++t)
    {
        beforeTick(t);
        const auto start = Clock::now();
        Tick();
        ticks.push_back(Milliseconds(Clock::now() - start));
        Exchange();
        QApplication::processEvents();
    }
    return Median(ticks);
}

void PrintSeries(const char* what, const std::vector<double>& values, const char* goal)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-44s first %7.3f  median %7.3f  max %7.3f ms  (%s)\n", what, values.front(), Median(values),
                sorted.back(), goal);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    cTCPMidiServerThread::SetDefaultPort(0);
    EngineBench::cGround ground;
    {
        auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
        if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
        {
            std::fprintf(stderr, "TouchControlsBenchmark: the engine did not start\n");
            return 1;
        }
        gEngine = engine.get();
        std::unique_ptr<cMardoMeteringRepeater> repeater;
        {
            cRegistryLocker lock;
            repeater = std::make_unique<cMardoMeteringRepeater>();
        }
        cMardoMeteringRepeater::LinkToMeteringSources("", false);
        EngineBench::LinkEverything();
        for (int t = 0; t < 50; ++t)
        {
            Tick();
            Exchange();
        }
        const double engineTick = TickMilliseconds([](int) {});

        std::vector<double> construction;
        std::vector<double> linked;
        std::vector<double> still;
        int linkTicks = 0;
        for (int run = 0; run < kRuns; ++run)
        {
            sForm form;
            const auto start = Clock::now();
            Build(form, &BindToEngine, true);
            const auto built = Clock::now();
            linkTicks = EngineBench::LinkEverything();
            const auto done = Clock::now();
            construction.push_back(Milliseconds(built - start));
            linked.push_back(Milliseconds(done - start));
            QApplication::processEvents();
            still.push_back(TickMilliseconds([](int) {}) - engineTick);
            form.form.reset();
            EngineBench::LinkEverything();
        }

        std::vector<double> moving;
        std::unique_ptr<cValueObject> standIn;
        {
            cRegistryLocker lock;
            standIn = std::make_unique<cValueObject>("Bench Stand-In", kControls);
        }
        for (int run = 0; run < kRuns; ++run)
        {
            sForm form;
            Build(form, &BindToStandIn, false);
            EngineBench::LinkEverything();
            QApplication::processEvents();
            moving.push_back(TickMilliseconds([&](int t) {
                                 for (int i = 0; i < kControls; ++i)
                                 {
                                     form.controls[static_cast<size_t>(i)]->SetPosition(((t * 7 + i) % 100) /
                                                                                         100.0f);
                                 }
                             }) -
                             engineTick);
            form.form.reset();
            EngineBench::LinkEverything();
        }

        std::printf("TouchControlsBenchmark: %d bound controls (faders, pan widgets, value widgets, rotaries) and %d "
                    "meters on the engine, %d runs\n",
                    kControls, kMeters, kRuns);
        PrintSeries("construction", construction, "widgets, bindings, meters");
        PrintSeries("construction and linking", linked, "goal < 50 ms");
        std::printf("    (%d ticks of the system builder to make the links)\n", linkTicks);
        std::printf("  engine's own action tick, median             %7.3f ms\n", engineTick);
        PrintSeries("tick share of the form, nothing moved", still, "goal < 1 ms");
        PrintSeries("tick share, every control moved and sent", moving, "goal < 1 ms; to the stand-in");
        {
            cRegistryLocker lock;
            standIn.reset();
            repeater.reset();
        }
        gEngine = nullptr;
        engine.reset();
    }
    return 0;
}
