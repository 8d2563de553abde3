#pragma once

#include "Oru-Core/Components/Meters/MeterBallistics.h"
#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QWidget>

#include <atomic>

struct sVUMeterImages;

// A needle meter drawn from a series of pre-rendered frames: the level from its meter network object (usually a
// "Metering Repeater" parameter), smoothed by a largest rise and fall per value, picks the frame whose scale entry
// is the first at or above it. Meter type 0 adds the offset to each value (a level meter); type 1 takes the value
// as it comes and rests on the top frame (a gain-reduction display). Values arrive on the dispatch thread and
// only post a deferred repaint; the GUI thread's changes of the same state take the registry lock.
class cVUMeterWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetLevel)

public:
    explicit cVUMeterWidget(QWidget* parent = nullptr);
    ~cVUMeterWidget() override;

    // images: not owned, must outlive the widget. With fixSize the widget takes frame 0's size, fixed.
    virtual void Setup(const char* name, const sVUMeterImages* images, bool fixSize, GAIN rise, GAIN fall,
                       GAIN offset);
    virtual void NewMeterValueLog(GAIN value);

    void NewMeterValue(GAIN level) override { NewMeterValueLog(level); }
    void SetMeterType(int type);
    void SetRiseRate(GAIN step) { mBallistics.SetAttack(step); }
    void SetFallRate(GAIN step) { mBallistics.SetRelease(step); }

    // The frame of a level on a scale: the first entry at or above it, the last for anything beyond.
    static UWORD FrameOfLevel(const sVUMeterImages& images, GAIN level);

    int GetLevel() const { return mBallistics.Level(); }
    UWORD GetCurrentFrame() const { return mFrame.load(); }
    int GetMeterType() const { return mType; }
    GAIN GetOffset() const { return mOffset; }
    GAIN GetRiseRate() const { return mRise; }
    GAIN GetFallRate() const { return mFall; }

    QSize sizeHint() const override { return QSize(5, 5); }
    QSize minimumSizeHint() const override { return QSize(5, 5); }

public slots:
    void ResetMeterBallistics();
    void PositionChanged(float position);

protected:
    bool IsMeterSetUp() const override { return mImages != nullptr; }
    void LinkChanged(bool unlinked) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ResetUnlocked();
    void UpdateFrame(bool force);
    GAIN ScaleEntry(int index) const;

    const sVUMeterImages* mImages = nullptr;
    std::atomic<UWORD> mFrame{0};
    GAIN mRise = 0;
    GAIN mFall = 0;
    GAIN mOffset = 0;
    cMeterBallistics mBallistics{0};
    std::atomic<int> mType{0};
};
