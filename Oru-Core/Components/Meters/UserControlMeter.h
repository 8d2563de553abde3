#pragma once

#include "Oru-Core/Components/Binding/UserControl.h"

#include <QPixmap>

#include <atomic>

// A bar meter that shows a continuous value through a continuous driver: the empty picture as its ground and the
// full picture from the bottom up to the position (0 empty, 1 full), inside the margins above and below the
// travel. An inactive meter draws only its empty picture. It takes no touch. The position may be stored from the
// dispatch thread; pictures, the inactive flag and painting belong to the GUI thread.
class cUserControlMeter : public cUserControl
{
    Q_OBJECT

public:
    explicit cUserControlMeter(QWidget* parent = nullptr);

    // The pictures and the rows of the picture above and below the travel of the bar.
    void SetPixmaps(const QPixmap& empty, const QPixmap& full, int topMargin, int bottomMargin);
    void SetInactive(bool inactive);
    bool IsInactive() const { return mInactive; }
    // The rows of the bar lit now (0 while inactive).
    int GetLitRows() const;

    void SetPosition(float position) override;
    void StorePosition(float position) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mEmpty;
    QPixmap mFull;
    int mTopMargin = 0;
    int mBottomMargin = 0;
    bool mInactive = false;
};
