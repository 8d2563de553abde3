#pragma once

#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/PixmapMeterWidget.h"

#include <array>
#include <mutex>
#include <vector>

// The drawing half of the histogram: a ring of the last 300 column depths (pixels from the top edge), newest at the
// right edge. The ring is written on the dispatch thread and read by the paint on the GUI thread, under its own
// mutex. While unlinked (the base's flag) only the unlit picture is drawn.
class cInnerHistogramWidget : public cBasicMeterWidget
{
public:
    static constexpr int kCapacity = 300;

    explicit cInnerHistogramWidget(QWidget* parent = nullptr);

    void Push(SWORD pixels);
    void Clear();
    // A new column height: every kept depth is scaled from the old to the new height (0 to it), so the history keeps
    // its shape instead of hanging below a shorter widget.
    void Rescale(int oldHeight, int newHeight);
    // The depths, oldest first.
    std::vector<SWORD> History() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable std::mutex mMutex;
    std::array<SWORD, kCapacity> mBuffer{};
    int mOldest = 1;
    int mNewest = 0;
    int mCount = 0;
};

// The recent history of one meter, in this console the gain reduction of a compressor or gate, as a band that
// hangs from the top edge and scrolls right to left, one column per meter value. Linked to a meter point of the
// "Metering Repeater", it first loads the repeater's kept history of that meter, so it shows the recent past at
// once. The active flag (method 0x101) picks the red (active) or grey pictures.
class cHistogramWidget : public cPixmapMeterWidget
{
    Q_OBJECT

public:
    explicit cHistogramWidget(QWidget* parent = nullptr);
    ~cHistogramWidget() override;

    void Setup(const char* name, GAIN minimum, GAIN maximum);
    void LinkToMeter(const sMeterPoint& point, UBYTE unlink);
    // Replaces the ring by the repeater's kept history of the parameter (nothing without a repeater).
    void LoadHistory(UWORD parameter);

    void NewMeterValue(GAIN level) override { LevelReceived(level); }
    void SetActive(bool active) override { FlagReceived(active); }
    void LevelReceived(GAIN level);
    void FlagReceived(bool flag);

    // The column depth of a level: the maximum leaves it empty, the minimum fills it.
    int LevelToPixels(GAIN level) const;

    bool GetWidgetTypeFlag() const { return mWidgetTypeFlag.load(); }
    cInnerHistogramWidget* GetInner() const { return mInner; }

protected slots:
    void UpdatePixmaps() override;

protected:
    void LinkChanged(bool unlinked) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    cInnerHistogramWidget* mInner;
    std::atomic<float> mScale{0.0f};
    std::atomic<bool> mWidgetTypeFlag{true};
    std::atomic<GAIN> mMaximum{0};
    std::atomic<GAIN> mMinimum{0};
};
