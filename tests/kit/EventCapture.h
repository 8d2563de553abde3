#pragma once

#include "KivNet/Core/EventLogger.h"

#include <mutex>
#include <string>
#include <vector>

// Stands in for the event logger while it exists: publishes itself and keeps every event text (from any
// thread), so tests can assert the exact texts of the event log.
class cEventCapture : public cEventLogger
{
public:
    cEventCapture();
    ~cEventCapture() override;

    cEventCapture(const cEventCapture&) = delete;
    cEventCapture& operator=(const cEventCapture&) = delete;

    void LogEvent(const char* text) override;
    void LogEventAlias(const char* text) override;
    void LogErrorEvent(const char* text) override;
    bool HasErrorEvent() override;
    void PermanentlyRemoveAllLogs() override;

    std::vector<std::string> Events() const;
    // The error events (the log's errors, which the diagnostics page lists beside the events), in order.
    std::vector<std::string> ErrorEvents() const;
    // Number of ordinary events equal to the text.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mEvents;
    std::vector<std::string> mErrorEvents;
    bool mErrorSeen = false;
};
