#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

// Carries deferred redraw requests made off the GUI thread over to it. The requests wait in a list under a
// standard mutex (which the thread checker sees, unlike Qt's queues); the first request of a batch posts one
// queued call of Drain, which hands each request whose widget still exists back to the deferred redraw on the
// GUI thread. Nothing of a widget is read off the GUI thread. Used by cDrawingUtility only.
class cRedrawRelay : public QObject
{
    Q_OBJECT

public:
    // The relay of the program, living on the application's thread; null (logged) before the application object
    // exists.
    static cRedrawRelay* Instance();
    // Makes the relay into the atomic unless it holds one: on the application's thread, as the application object
    // is made.
    static void CreateOnApplicationThread(std::atomic<cRedrawRelay*>& relay);

    // Any thread: a request for the whole widget (a null rectangle) or for the rectangle.
    void Queue(QWidget* widget, const QRect& rect);

private slots:
    void Drain();

private:
    cRedrawRelay() = default;

    std::mutex mMutex;
    std::vector<std::pair<QPointer<QWidget>, QRect>> mRequests;
};
