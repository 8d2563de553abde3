/*
 * Turns meter values into a scrolling band and paints it. The outer widget converts a GAIN into a
 * column depth, pushes it into the inner widget's ring under the ring's mutex and asks for a
 * deferred redraw; the paint then shows the lit picture through a clip path built from the ring.
 * Depths are kept in pixels, not in GAIN, so a new height means rescaling the ring as well as
 * renewing the scale factor and the pictures. Setup does the first layout, and resizes before it
 * do none.
 */
#include "Oru-Core/Components/Meters/HistogramWidget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/MeterScale.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

cInnerHistogramWidget::cInnerHistogramWidget(QWidget* parent)
    : cBasicMeterWidget(parent)
{
    resize(228, 43);
    GetMaxPixels(); // notes the size
}

void cInnerHistogramWidget::Push(SWORD pixels)
{
    std::lock_guard<std::mutex> lock(mMutex);
    int next = mNewest + 1;
    if (next == kCapacity)
    {
        next = 0;
    }
    mBuffer[static_cast<size_t>(next)] = pixels;
    if (mCount == kCapacity)
    {
        // The slot just written held the oldest depth, so the oldest moves on. From empty, 300
        // pushes fill index 1 up to 299 and then 0; push 301 overwrites index 1 and makes 2 the
        // oldest.
        mOldest = mOldest + 1 == kCapacity ? 0 : mOldest + 1;
    }
    else
    {
        ++mCount;
    }
    mNewest = next;
}

void cInnerHistogramWidget::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The next push lands at index 1, so the oldest starts there. The old depths stay in the
    // buffer, but a count of 0 keeps the loops that read it away from them.
    mOldest = 1;
    mNewest = 0;
    mCount = 0;
}

void cInnerHistogramWidget::Rescale(int oldHeight, int newHeight)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (int k = 0; k < mCount; ++k)
    {
        // Walks back from the newest. Adding the capacity first keeps the index from going
        // negative: newest 0 with k 1 gives 299.
        SWORD& depth = mBuffer[static_cast<size_t>((mNewest - k + kCapacity) % kCapacity)];
        // Integer arithmetic, truncated: depth 20 at height 43 becomes 23 at height 50. An old
        // height of 0 leaves no proportion to keep and gives 0.
        const int scaled = oldHeight > 0 ? depth * newHeight / oldHeight : 0;
        depth = static_cast<SWORD>(std::clamp(scaled, 0, std::max(newHeight, 0)));
    }
}

std::vector<SWORD> cInnerHistogramWidget::History() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<SWORD> history;
    history.reserve(static_cast<size_t>(mCount));
    // The newest is at mNewest; the count entries end there.
    for (int k = mCount - 1; k >= 0; --k)
    {
        history.push_back(mBuffer[static_cast<size_t>((mNewest - k + kCapacity) % kCapacity)]);
    }
    return history;
}

void cInnerHistogramWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.drawPixmap(0, 0, GetUnlitPixmap());
    if (IsUnlinked())
    {
        return;
    }
    const int w = width();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    {
        // Held only while the path is built, so a push does not have to wait for the drawing.
        std::lock_guard<std::mutex> lock(mMutex);
        int x = w;
        // Ends at the left edge or at the last kept entry, whichever comes first, so a widget
        // narrower than the ring shows only the newest part.
        for (int k = 0; k < mCount && x >= 0; ++k, --x)
        {
            path.lineTo(x, mBuffer[static_cast<size_t>((mNewest - k + kCapacity) % kCapacity)]);
        }
    }
    path.lineTo(0, 0);
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.drawPixmap(0, 0, GetLitPixmap());
}

cHistogramWidget::cHistogramWidget(QWidget* parent)
    : cPixmapMeterWidget(parent)
    , mInner(new cInnerHistogramWidget(this))
{
    resize(230, 45);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMaxPixels.store(mInner->GetMaxPixels());
}

cHistogramWidget::~cHistogramWidget()
{
    // Done while this class is still whole: after this destructor, virtual calls no longer reach
    // its overrides.
    DeleteMeterNetObject();
}

void cHistogramWidget::Setup(const char* name, GAIN minimum, GAIN maximum)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name ? name : ""));
    // The range has to be stored before Relayout, which derives the scale factor and the pictures
    // from it.
    mMinimum.store(minimum);
    mMaximum.store(maximum);
    mSetUp = true;
    mInner->setAttribute(Qt::WA_OpaquePaintEvent);
    Relayout();
}

void cHistogramWidget::LinkToMeter(const sMeterPoint& point, UBYTE unlink)
{
    // A new link first drops the one in place; a nonzero unlink is left to the Link call.
    if (unlink == 0 && HasLink())
    {
        Unlink();
    }
    const UWORD parameter = point.GetParamPoint();
    Link(kMeteringRepeater, parameter, unlink);
    LoadHistory(parameter);
}

void cHistogramWidget::LoadHistory(UWORD parameter)
{
    // Copying the cache lets the registry lock go before the ring's mutex is taken, so the two are
    // not held together here.
    std::vector<GAIN> cache;
    {
        cRegistryLocker lock;
        cRegistryRouter* router = GetRegistryRouter();
        auto* repeater =
            router ? dynamic_cast<cMardoMeteringRepeater*>(router->FindObject(kMeteringRepeater)) : nullptr;
        if (!repeater)
        {
            return;
        }
        cache = repeater->CopyMeteringCache(parameter);
    }
    mInner->Clear();
    // Pushed in cache order, so the last entry ends up at the right edge; of more than 300 entries
    // only the last 300 remain.
    for (GAIN level : cache)
    {
        mInner->Push(static_cast<SWORD>(LevelToPixels(level)));
    }
    cDrawingUtility::UpdateLater(mInner);
}

int cHistogramWidget::LevelToPixels(GAIN level) const
{
    const int maximumPixels = mMaxPixels.load();
    const GAIN minimum = mMinimum.load();
    if (level <= minimum)
    {
        return maximumPixels;
    }
    if (level >= mMaximum.load())
    {
        return 0;
    }
    // With 40 pixels for -80 to 0 the scale is 0.5: level -30 is 50 above the minimum, which gives
    // 25 and so a depth of 40 - 25 = 15.
    const float depth = static_cast<float>(static_cast<int>(level) - static_cast<int>(minimum)) * mScale.load();
    if (!std::isfinite(depth) || depth < 0.0f)
    {
        return maximumPixels;
    }
    // Compared as float before the cast, because converting a float too large for an int is
    // undefined.
    const int e = depth >= static_cast<float>(maximumPixels) ? maximumPixels : static_cast<int>(depth);
    return maximumPixels - std::min(e, maximumPixels);
}

void cHistogramWidget::LevelReceived(GAIN level)
{
    mInner->Push(static_cast<SWORD>(LevelToPixels(level)));
    cDrawingUtility::UpdateLater(mInner);
}

void cHistogramWidget::FlagReceived(bool flag)
{
    mWidgetTypeFlag.store(flag);
    emit RequestPixmapUpdate();
}

void cHistogramWidget::LinkChanged(bool unlinked)
{
    mInner->SetUnlinked(unlinked);
    cDrawingUtility::UpdateLater(mInner);
}

void cHistogramWidget::Relayout()
{
    // One pixel on each side is left for the border: 230 x 45 outside gives 228 x 43 inside.
    mInner->setGeometry(1, 1, width() - 2, height() - 2);
    const int maximumPixels = mInner->GetMaxPixels();
    // The exchange returns the height the kept depths were computed for, which Rescale needs.
    const int before = mMaxPixels.exchange(maximumPixels);
    if (before != maximumPixels)
    {
        mInner->Rescale(before, maximumPixels);
    }
    mScale.store(MeterScale::PixelsPerGain(maximumPixels, mMinimum.load(), mMaximum.load()));
    UpdatePixmaps();
}

void cHistogramWidget::UpdatePixmaps()
{
    const eWidgetType type = mWidgetTypeFlag.load() ? RED_TWO_SIDED_METER : GREY_TWO_SIDED_METER;
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const GAIN minimum = mMinimum.load();
    const GAIN maximum = mMaximum.load();
    mBackground = factory->GetMeterBorderedBackground(size(), type);
    // Both pictures have the same size, range and type, so the lit one falls exactly over the
    // unlit one when the paint clips it.
    mInner->SetPixmaps(factory->GetScaledMeter(mInner->size(), minimum, maximum, type, SCALED_DIMMED_NUMBERS),
                       factory->GetScaledMeter(mInner->size(), minimum, maximum, type, SCALED_LIT_NUMBERS));
    cDrawingUtility::UpdateLater(mInner);
    cDrawingUtility::UpdateLater(this);
}

void cHistogramWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mSetUp)
    {
        Relayout();
    }
}
