// Fuzz target: messages of any parameter, length and content into the high-pass band driver of a parametric
// graph, the simulated surface's processing-visibility follower, the driver of a table choice (a data
// representer on a rotary value widget) and the parametric bands' driver of an equaliser graph (a channel's:
// the high-pass band and four parametric bands), with action ticks, user changes of the band and paints of the
// graph between them.
//
// The input: a list of steps, each a byte choosing what happens (modulo 5): 0 a message to the band driver, 1 one
// to the surface follower, 2 one to the table choice's driver (each then a parameter byte, modulo 8, and a
// length-counted data run), 3 an action tick after the user set the band (a frequency word and a type byte), 4 a
// message to the graph's parametric driver (a parameter byte, modulo 40, and a length-counted data run), then the
// graph painted with what it holds.
//
// Besides the sanitizers, the run checks after every step that the table choice's entry lies in its table and
// that the band driver sends on a tick only what the user changed since the tick before (values received are
// never sent back).

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "Common/Surface/NoActuator.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Managers/ProcessingSimSurfaceVisibility.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QApplication>

#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;
const UWORD kKeys[] = {1, 2, 4, 8, 20};
const QString kTexts[] = {"1:1", "2:1", "4:1", "8:1", "20:1"};
const sLabelTable kTable{kKeys, kTexts, 5};

class cBand : public QWidget, public cHPFBandInterface
{
public:
    void SetHPFIn(bool) override {}
    void SetHPFFrequency(UWORD frequencyCode) override { mFrequency = frequencyCode; }
    void SetHPFType(int type) override { mType = type; }
    UWORD GetHPFFrequency() const override { return mFrequency; }
    int GetHPFType() const override { return mType; }
    UWORD mFrequency = 0;
    int mType = 0;
};

class cSources : public IcProcessingSourceQuery
{
public:
    bool HasPreAmpSource(UBYTE, UBYTE) const override { return true; }
    bool HasSource(UBYTE, UBYTE) const override { return true; }
    UBYTE GetPreAmpOption(UBYTE) const override { return 0; }
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        cBand band;
        cNoActuator actuator;
        cSources sources;
        auto knob = std::make_unique<cRotaryValueWidget>(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), nullptr);
        auto* representer = new cUserControlDataRepresenter(knob.get(), "Fuzz Choice", &kTable, nullptr,
                                                            input.Byte() % 2 ? LINEAR : DELTA, input.Byte() % 2);
        std::unique_ptr<cHPFWidgetDriver> hpf;
        std::unique_ptr<cProcessingSimSurfaceVisibilityManager> surface;
        std::unique_ptr<cRecordingListener> sender;
        std::unique_ptr<cRecordingListener> listener;
        auto graph = std::make_unique<cParametricWidget>();
        graph->resize(300, 140);
        {
            cRegistryLocker lock;
            graph->Setup("Fuzz PEQ Graph", cParametricWidget::PEQ_MODE_CHANNEL, "Fuzz PEQ Graph HPF");
            hpf = std::make_unique<cHPFWidgetDriver>("Fuzz HPF", &band, &band);
            surface = std::make_unique<cProcessingSimSurfaceVisibilityManager>("Fuzz Surface", &actuator, &sources);
            sender = std::make_unique<cRecordingListener>("Fuzz EQ Sender", 16);
            listener = std::make_unique<cRecordingListener>("Fuzz EQ Listener", 16);
        }
        listener->ListenTo(*hpf, cHPFWidgetDriver::P_FREQUENCY);
        listener->ListenTo(*hpf, cHPFWidgetDriver::P_TYPE);
        FuzzSupport::Drain();
        const cNetObject* targets[3] = {hpf.get(), surface.get(), representer->GetNetObject()};
        bool userChanged = false;
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 5;
            if (what == 4)
            {
                const UWORD method = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 40);
                FuzzSupport::SendAndDrain(*sender, graph->GetDriver()->GetHandle(), method, input.Counted());
                QApplication::sendPostedEvents();
                FuzzSupport::Render(*graph);
            }
            else if (what < 3)
            {
                const UWORD method = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 8);
                FuzzSupport::SendAndDrain(*sender, targets[what]->GetHandle(), method, input.Counted());
            }
            else
            {
                const UWORD frequency = input.Word();
                const int type = input.Byte();
                userChanged = frequency != band.mFrequency || type != band.mType;
                band.mFrequency = frequency;
                band.mType = type;
                listener->Clear();
                PostActionTick();
                FuzzSupport::Drain();
                if (!userChanged && !listener->Messages().empty())
                {
                    FuzzSupport::Fail("the band driver sent a value it had received");
                }
            }
            QApplication::sendPostedEvents();
            if (representer->GetIndex() >= kTable.count)
            {
                FuzzSupport::Fail("a table choice outside its table");
            }
        }
        knob.reset();
        cRegistryLocker lock;
        graph.reset();
        hpf.reset();
        surface.reset();
        sender.reset();
        listener.reset();
    }
    FuzzSupport::ForgetRun();
}
