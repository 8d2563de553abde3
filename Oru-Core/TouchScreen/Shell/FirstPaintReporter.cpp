#include "Oru-Core/TouchScreen/Shell/FirstPaintReporter.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace
{
// Lives on the page (and goes with it); reports after the page's first paint, then deletes itself.
class cFirstPaintReporter : public QObject
{
public:
    explicit cFirstPaintReporter(QWidget* page)
        : QObject(page)
        , mPage(page)
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mPage && event->type() == QEvent::Paint && !mPainted)
        {
            mPainted = true;
            mPage->removeEventFilter(this);
            // The paint is flushed to the window once the paint events of this turn are done.
            QTimer::singleShot(0, this, [this] {
                // The round trip to the display server runs the event loop meanwhile: what comes in then (a
                // touch that replaces the page, a stop signal that tears the touch screen down) can delete the
                // page, and this reporter with it.
                const QPointer<cFirstPaintReporter> self(this);
                QGuiApplication::sync();
                if (!self)
                {
                    return;
                }
                if (mPage)
                {
                    qDebug().noquote() << "Page painted:" << mPage->objectName();
                }
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> mPage;
    bool mPainted = false;
};
} // namespace

void ReportFirstPaint(QWidget* page)
{
    if (page)
    {
        new cFirstPaintReporter(page);
    }
}
