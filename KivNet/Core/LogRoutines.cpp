#include "KivNet/Core/LogRoutines.h"

#include "KivNet/Core/EventLogger.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
// Created before main() and never destroyed, so that logging works until the very end.
std::recursive_mutex& LogMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

std::function<void(const std::string&)>& Observer()
{
    static auto* observer = new std::function<void(const std::string&)>;
    return *observer;
}

// Log mutex is taken as soon as the program loads, so it exists before any thread starts.
[[maybe_unused]] const bool gLogMutexReady = (LogMutex(), true);

constexpr int kMessageSize = 512;

// A log line's text, formatted into a fixed buffer (longer texts are cut).
struct sLogText
{
    char mText[kMessageSize];
};

sLogText FormatLogText(const char* format, va_list args)
{
    sLogText text;
    vsnprintf(text.mText, sizeof text.mText, format, args);
    return text;
}
} // namespace

void LogError(const char* file, SLONG line, const char* function, const char* format, ...)
{
    (void)function;
    va_list args;
    va_start(args, format);
    const sLogText message = FormatLogText(format, args);
    va_end(args);

    std::string text = "ERROR: ";
    text += message.mText;
    text += "\t(";
    text += file ? file : "";
    text += ":";
    text += std::to_string(line);
    text += ")";
    {
        std::lock_guard<std::recursive_mutex> lock(LogMutex());
        fputs(text.c_str(), stdout);
        fputc('\n', stdout);
        fflush(stdout);
        if (Observer())
        {
            Observer()(text);
        }
    }
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogErrorEvent(text.c_str());
    }
}

void LogEventMessage(const char* file, SLONG line, const char* function, const char* format, ...)
{
    (void)file;
    (void)line;
    (void)function;
    va_list args;
    va_start(args, format);
    const sLogText message = FormatLogText(format, args);
    va_end(args);
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent(message.mText);
    }
}

void SleepMs(SLONG n)
{
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(n) * 1000));
}

void SetLogLineObserver(std::function<void(const std::string&)> observer)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    Observer() = std::move(observer);
}
