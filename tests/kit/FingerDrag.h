#pragma once

// A finger dragged across the touch screen, as QTest mouse events on the real widgets: pressed on the source, moved
// over the target in a few steps and lifted there. The platform's drag and drop, which a press can start, runs an
// event loop of its own until the finger is lifted: the steps are timed from inside it. Needs a real X server (the
// offscreen platform ends every drag at once). Header only: tests that include it link Qt5::Test.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace FingerDrag
{
constexpr int kStepMs = 40;

// Presses at from in the source, moves in steps to at in the target and lifts the finger there.
inline void Drag(QWidget* source, QPoint from, QWidget* target, QPoint at, int steps = 3)
{
    QPointer<QWidget> over(target);
    int time = kStepMs;
    for (int step = 1; step <= steps; ++step, time += kStepMs)
    {
        const QPoint point = at - QPoint((steps - step) * 6, 0);
        QTimer::singleShot(time, [over, point] {
            if (over)
            {
                QTest::mouseMove(over, point);
            }
        });
    }
    QTimer::singleShot(time, [over, at] {
        if (over)
        {
            QTest::mouseRelease(over, Qt::LeftButton, Qt::NoModifier, at);
        }
    });
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
    // A press that started no drag leaves the steps to run now.
    QTest::qWait(time + kStepMs);
    QCoreApplication::processEvents();
}
} // namespace FingerDrag
