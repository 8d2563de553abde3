#pragma once

#include <QWidget>

class QPixmap;

// A small widget that shows a borrowed pixmap scaled into the exposed area (the status icons of the
// updater's rows). Without a pixmap it paints nothing.
class cImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cImageWidget(QWidget* parent = nullptr);
    ~cImageWidget() override;

    // Not owned; null allowed. Schedules a repaint.
    void SetPixmap(QPixmap* pixmap);
    QPixmap* Pixmap() const { return mPixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap* mPixmap = nullptr;
};
