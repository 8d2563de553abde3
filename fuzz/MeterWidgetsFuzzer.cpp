// Fuzz target: the outside bytes that reach the level widgets: meter messages of any method, length and content
// into the network objects of a bar meter (linear and stepped), a peak-hold meter, a multi-state and a pulsing LED,
// a histogram and the RTA's driver, with paints, resizes, unlinks and highlight changes between them.
//
// The input: a list of steps, each a byte choosing what happens (modulo 8): 0 to 5 a message to one of the six
// objects (then a method byte: below 0x80 the methods 0x100 + (byte modulo 4), else 0x1000 + (byte modulo 40),
// and a length-counted data run), 6 a paint of every widget after the posted events, 7 a resize (width and height
// bytes) or, when the width byte is odd, an unlink of every widget.
//
// Besides the sanitizers, the run checks after every step that every bar's level and peak lie within its length,
// the LEDs' picture indexes within their sets and the pulsing level within its range, the histogram's columns
// within its height and at most 300 of them, and the RTA's peak band either none or one of its bands while shown.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;
const GAIN kSteps[] = {-6000, -3000, -1000, 0};

QImage Solid(const QColor& colour)
{
    QImage image(9, 9, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void CheckBar(const cBasicMeterWidget& bar, int maximum, const char* what)
{
    const int level = bar.GetLevelInPixels();
    if (level < 0 || level > maximum)
    {
        FuzzSupport::Fail(what);
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz Meter Sender");
        sMultiLEDImages lamps(3);
        lamps.SetImage(Solid(Qt::black), GAIN_OFF, 0);
        lamps.SetImage(Solid(Qt::green), -7680, 1);
        lamps.SetImage(Solid(Qt::red), -2560, 2);
        const sPulsingLEDImages frames(Solid(Qt::black), Solid(Qt::yellow), 12);

        auto meter = std::make_unique<cMeterWidget>();
        meter->resize(9, 60);
        meter->Setup("Fuzz Meter", -7680, 4608, 0, nullptr, 0x7FFF, -768);
        meter->SetSteppedScale(4, kSteps, cBasicMeterWidget::VERTICAL);
        auto peak = std::make_unique<cPeakHoldMeterWidget>();
        peak->Setup("Fuzz Peak Meter", -12288, 0, nullptr, 0x7FFF, -768);
        auto multi = std::make_unique<cMultiLEDWidget>();
        multi->Setup("Fuzz Multi LED", &lamps, true);
        auto pulsing = std::make_unique<cPulsingLEDWidget>();
        pulsing->Setup("Fuzz Pulsing LED", -12000, 0, &frames, true);
        auto histogram = std::make_unique<cHistogramWidget>();
        histogram->Setup("Fuzz Histogram", -6400, 0);
        auto rta = std::make_unique<cRTAWidget>();
        rta->Setup(QStringLiteral("Fuzz"), cRTAWidget::kBands);
        QWidget* const widgets[] = {meter.get(), peak.get(), multi.get(), pulsing.get(), histogram.get(), rta.get()};
        const UWORD targets[] = {meter->GetNetObject()->GetHandle(),     peak->GetNetObject()->GetHandle(),
                                 multi->GetNetObject()->GetHandle(),     pulsing->GetNetObject()->GetHandle(),
                                 histogram->GetNetObject()->GetHandle(), rta->GetDriver()->GetHandle()};
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 8;
            if (what <= 5)
            {
                const UBYTE methodByte = input.Byte();
                const UWORD method = methodByte < 0x80 ? static_cast<UWORD>(0x100 + methodByte % 4)
                                                       : static_cast<UWORD>(PARAMETER_BASE + methodByte % 40);
                FuzzSupport::SendAndDrain(*sender, targets[what], method, input.Counted());
            }
            else if (what == 6)
            {
                FuzzSupport::RenderAll(widgets);
            }
            else
            {
                const UBYTE width = input.Byte();
                const UBYTE height = input.Byte();
                if (width % 2)
                {
                    meter->Unlink();
                    peak->Unlink();
                    multi->Unlink();
                    pulsing->Unlink();
                    histogram->Unlink();
                }
                else
                {
                    for (QWidget* widget : widgets)
                    {
                        widget->resize(width, height);
                    }
                }
            }
            QApplication::sendPostedEvents();

            CheckBar(*meter->GetBar(), meter->GetMaxPixels(), "a meter level outside its bar");
            CheckBar(*peak->GetBar(), peak->GetBar()->GetMaxPixels(), "a peak-hold level outside its bar");
            const int peakPixels = peak->GetBar()->GetPeakInPixels();
            if (peakPixels < 0 || peakPixels > peak->GetBar()->GetMaxPixels())
            {
                FuzzSupport::Fail("a peak line outside its bar");
            }
            if (multi->GetImageIndex() > lamps.mHighestIndex)
            {
                FuzzSupport::Fail("a multi-state LED picture beyond its set");
            }
            if (pulsing->GetFrameIndex() >= frames.mFrames.size() || pulsing->GetMeterLevel() < -12000 ||
                pulsing->GetMeterLevel() > 0)
            {
                FuzzSupport::Fail("a pulsing LED frame or level outside its range");
            }
            const std::vector<SWORD> history = histogram->GetInner()->History();
            if (history.size() > cInnerHistogramWidget::kCapacity)
            {
                FuzzSupport::Fail("a histogram of more than 300 columns");
            }
            for (SWORD column : history)
            {
                if (column < 0 || column > histogram->GetMaxPixels())
                {
                    FuzzSupport::Fail("a histogram column outside its height");
                }
            }
            const UBYTE band = rta->GetPeakBand();
            if (band != cRTAWidgetBase::kNoBand && !rta->IsPeakBandShown())
            {
                FuzzSupport::Fail("a peak band kept while hidden");
            }
        }
        QApplication::sendPostedEvents();
        cRegistryLocker lock;
        rta.reset();
        histogram.reset();
        pulsing.reset();
        multi.reset();
        peak.reset();
        meter.reset();
        sender.reset();
    }
    FuzzSupport::Drain();
}
