// Fuzz target: the outside bytes that reach the graphic-EQ displays: messages of any method, length and content
// into the fader bank's driver, the frequency-response graph's driver and its analyser driver, and the EQ type's
// driver (which gives the fader bank the look of the type it hears), with paints and resizes between them.
//
// The input: a list of steps, each a byte choosing what happens (modulo 6): 0 to 3 a message to one of the four
// objects (then a method byte: 0x1000 + (byte modulo 40), and a length-counted data run), 4 a paint of both
// widgets after the posted events, 5 a resize (width and height bytes).
//
// Besides the sanitizers, the run checks after every step that every analyser level lies within -48..0 dB or is
// off, and that the sum of the graph's responses is a number at every column.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"
#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "kit/RecordingListener.h"

#include <QApplication>

#include <cmath>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr UBYTE kBands = 28;

// The type's driver of a graphic-EQ page: the type it hears picks the looks of the page's fader banks.
class cTypeDriver : public cGraphicEQTypeDriver
{
public:
    cTypeDriver()
        : cGraphicEQTypeDriver("Fuzz GEQ Type")
    {
    }
    ~cTypeDriver() override { Unregister(); }

    eFaderStyle mStyles[3] = {};

protected:
    void GEQTypeChanged(UBYTE type) override
    {
        const auto geqType = static_cast<eGEQType>(type);
        mStyles[0] = GetFaderStyleFromGEQType(geqType);
        mStyles[1] = GetEditorFaderStyleFromGEQType(geqType);
        mStyles[2] = GetOverviewFaderStyleFromGEQType(geqType);
    }
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz GEQ Sender");
        auto bank = std::make_unique<cGraphicEQWidget>();
        bank->resize(400, 160);
        bank->Setup("Fuzz GEQ Widget", kBands, FADER_STYLE_DBX2231_LARGE, true);
        std::unique_ptr<cTypeDriver> type;
        {
            cRegistryLocker lock;
            type = std::make_unique<cTypeDriver>();
        }
        auto graph = std::make_unique<cGraphicEQFreqResponseGraph>();
        graph->resize(300, 90);
        graph->Setup(QStringLiteral("Fuzz"), kBands);
        QWidget* const widgets[] = {bank.get(), graph.get()};
        const UWORD targets[] = {bank->GetGraphicEQDriver()->GetHandle(), graph->GetGraphicEQDriver()->GetHandle(),
                                 graph->GetDriver()->GetHandle(), type->GetHandle()};
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 6;
            if (what <= 3)
            {
                const auto method = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 40);
                FuzzSupport::SendAndDrain(*sender, targets[what], method, input.Counted());
            }
            else if (what == 4)
            {
                FuzzSupport::RenderAll(widgets);
            }
            else
            {
                const UBYTE width = input.Byte();
                const UBYTE height = input.Byte();
                for (QWidget* widget : widgets)
                {
                    widget->resize(width, height);
                }
            }
            QApplication::sendPostedEvents();

            for (int band = 0; band < kBands; ++band)
            {
                const GAIN level = graph->GetShownLevel(band);
                if (level != cGraphicEQFreqResponseGraph::kLevelOff && (level < -12288 || level > 0))
                {
                    FuzzSupport::Fail("an analyser level outside -48..0 dB");
                }
            }
            for (int column = 0; column < graph->width(); ++column)
            {
                if (std::isnan(graph->GetSumResponse(column)))
                {
                    FuzzSupport::Fail("a response that is not a number");
                }
            }
        }
        QApplication::sendPostedEvents();
        cRegistryLocker lock;
        graph.reset();
        bank.reset();
        type.reset();
        sender.reset();
    }
    FuzzSupport::Drain();
}
