#pragma once

#include <QObject>

#include <atomic>

// What the console program's application object (which lives above this library) reports of its start-up: once
// every status enquiry of the start-up is complete (the engine's first enquiry, the user-interface managers and
// the users' profiles) it marks them so, and AllEnquiriesComplete is emitted at that moment, from whichever thread
// the last answer arrived on. Forms that show start-up data ask IsComplete and otherwise wait for the signal.
// A process-wide object, made on first use; any thread.
class cStartupEnquiries : public QObject
{
    Q_OBJECT

public:
    static cStartupEnquiries* Instance();

    bool IsComplete() const { return mComplete.load(std::memory_order_acquire); }
    // Marks the enquiries complete and emits AllEnquiriesComplete the first time.
    void SetComplete();
    // Back to waiting: the application object is gone (a program that builds a new one starts over).
    void Reset() { mComplete.store(false, std::memory_order_release); }

signals:
    void AllEnquiriesComplete();

private:
    cStartupEnquiries() = default;

    std::atomic<bool> mComplete{false};
};
