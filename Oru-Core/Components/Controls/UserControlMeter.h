#pragma once

#include "Oru-Core/Components/Binding/UserControl.h"

#include <QPixmap>

#include <atomic>
#include <mutex>

// A user control that shows its position as a vertical bar from two pictures as large as the widget: the rows of
// the bar (from the bottom up) from the bar picture, the rest from the off picture. While displayed off it shows
// the whole off picture, and still follows positions. The bar moves only by positions; the repaint covers the
// band between the old and the new top. Positions may arrive on the dispatch thread (the bar height is atomic,
// the repaint deferred); pictures are set on the GUI thread, also after the control is bound, so the lengths they
// give are read and written together under the lengths mutex.
class cUserControlMeter : public cUserControl
{
    Q_OBJECT

public:
    explicit cUserControlMeter(QWidget* parent = nullptr);
    ~cUserControlMeter() override;

    // The bar is barPixmap's height less topMargin at position 1, minLength at position 0.
    void SetPixmaps(const QPixmap& offPixmap, const QPixmap& barPixmap, int topMargin, int minLength);
    void SetBarLength(int pixels);
    void SetDisplayedOff(bool off);

    void SetPosition(float position) override;
    void StorePosition(float position) override;

    int GetBarLength() const { return mBarLength.load(); }
    int GetMaxLength() const;
    int GetMinLength() const;
    int GetSpan() const;
    bool IsDisplayedOff() const { return mDisplayedOff.load(); }
    // The bar height of a position.
    int LengthOfPosition(float position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::atomic<int> mBarLength{0};
    QPixmap mOffPixmap;
    QPixmap mBarPixmap;
    mutable std::mutex mLengthsMutex;
    int mMaxLength = 0;
    int mMinLength = 0;
    int mSpan = 0;
    std::atomic<bool> mDisplayedOff{false};
};
