#pragma once

#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>

// What the pictured meters (the bar meter, the peak-hold meter, the histogram) hold alike: whether they are set up,
// the height of their bar in pixels (read on the dispatch thread), their background picture, and the signal by
// which any thread asks for their pictures to be made again, handled by UpdatePixmaps on the GUI thread.
class cPixmapMeterWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT

public:
    explicit cPixmapMeterWidget(QWidget* parent);
    ~cPixmapMeterWidget() override;

    bool IsSetUp() const { return mSetUp; }
    int GetMaxPixels() const { return mMaxPixels.load(); }
    const QPixmap& GetBackground() const { return mBackground; }

signals:
    void RequestPixmapUpdate();

protected slots:
    // Makes the pictures again for the widget's size and set-up (GUI thread).
    virtual void UpdatePixmaps() = 0;

protected:
    bool IsMeterSetUp() const override { return mSetUp; }
    // The background, once set up.
    void paintEvent(QPaintEvent* event) override;

    bool mSetUp = false;
    std::atomic<int> mMaxPixels{0};
    QPixmap mBackground;
};
