/*
 * Checks that a page's first paint is reported by one debug line, and by none if the page is
 * deleted before the report is due. Qt's messages are diverted into a shared list while a
 * cDebugLines object exists, and the tests count the line with the page's object name in it,
 * running the event loop until it appears or the page is gone.
 */
#include "Oru-Core/TouchScreen/Shell/FirstPaintReporter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

#include <unistd.h>

namespace
{
// The debug lines printed while it exists.
class cDebugLines
{
public:
    cDebugLines() { mPrevious = qInstallMessageHandler(&cDebugLines::Collect); }
    ~cDebugLines()
    {
        qInstallMessageHandler(mPrevious);
        Lines().clear();
    }
    static QStringList& Lines()
    {
        // Static because Qt takes a plain function as message handler, which has no object to
        // store into. The destructor empties the list for the next test.
        static QStringList lines;
        return lines;
    }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) { Lines().append(message); }
    QtMessageHandler mPrevious = nullptr;
};

// Runs an action at the widget's first paint.
class cFirstPaintHook : public QObject
{
public:
    cFirstPaintHook(QWidget* widget, std::function<void()> action)
        : mAction(std::move(action))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mAction)
        {
            // The filter and the stored action are both taken away before the call, so the action
            // runs once even if it causes another paint.
            watched->removeEventFilter(this);
            std::function<void()> action;
            action.swap(mAction);
            action();
        }
        return false;
    }

private:
    std::function<void()> mAction;
};

int PaintedLines(const QString& name)
{
    return cDebugLines::Lines().count(QStringLiteral("Page painted: ") + name);
}
} // namespace

TEST(FirstPaintReporterTest, ReportsTheFirstPaintOnceAndLeavesNothingOnThePage)
{
    cDebugLines lines;
    QWidget page;
    page.setObjectName(QStringLiteral("mTestPage"));
    page.resize(120, 80);
    // Taken before the reporter is attached, so any child object it adds must be gone again for
    // the counts to match.
    const int children = page.children().size();
    ReportFirstPaint(&page);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(PaintedLines(QStringLiteral("mTestPage")), 1);
    QTRY_COMPARE(page.children().size(), children);
    page.repaint();
    QTest::qWait(20);
    EXPECT_EQ(PaintedLines(QStringLiteral("mTestPage")), 1);
}

// The report waits for the display server with the event loop running, as a touch or a stop signal can come
// then: here a pipe written at the page's paint, as the stop signal's handler writes its pipe, deletes the page.
TEST(FirstPaintReporterTest, APageDeletedWhileItsReportWaitsForTheDisplayServerIsNotReported)
{
    cDebugLines lines;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mDeletedPage"));
    page->resize(120, 80);
    QPointer<QWidget> watch(page);
    QSocketNotifier notifier(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char byte;
        EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 1);
        // Runs from the event loop once the pipe is readable, not inside the paint event that
        // wrote to it.
        delete page;
    });
    cFirstPaintHook hook(page, [&] { EXPECT_EQ(::write(pipeEnds[1], "x", 1), 1); });
    ReportFirstPaint(page);
    page->show();
    QTRY_VERIFY(watch.isNull());
    QTest::qWait(20);
    // Carries out pending deleteLater calls before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PaintedLines(QStringLiteral("mDeletedPage")), 0);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}
