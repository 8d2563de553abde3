#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <functional>
#include <string>

// The one error log routine: prints "ERROR: ", the message, a tab and "(file:line)" to standard
// output under the program-wide log mutex, then forwards the line to the event logger as an error
// event. The function signature is taken but never printed. Messages are cut to 511 characters.
void LogError(const char* file, SLONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Formats a text and hands it to the event logger as an ordinary event; nothing is printed.
void LogEventMessage(const char* file, SLONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Suspends the calling thread for n milliseconds.
void SleepMs(SLONG n);

// Lets a test see every error line as it is printed (called under the log mutex, without the
// newline). Pass an empty function to stop.
void SetLogLineObserver(std::function<void(const std::string&)> observer);

// The base name of a source path, so that log lines carry "RegistryRouter.cpp:204".
constexpr const char* OruSourceBaseName(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p)
    {
        if (*p == '/')
        {
            base = p + 1;
        }
    }
    return base;
}

#define LOG_ERROR(...) LogError(OruSourceBaseName(__FILE__), __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_EVENT(...) LogEventMessage(OruSourceBaseName(__FILE__), __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
