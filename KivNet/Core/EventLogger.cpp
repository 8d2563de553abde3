/*
 * Keeps the published logger in two atomic pointers, so threads can fetch it without a lock.
 */
#include "KivNet/Core/EventLogger.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace
{
std::atomic<cEventLogger*> gLogger{nullptr};
std::atomic<QObject*> gLoggerObject{nullptr};
} // namespace

cEventLogger::~cEventLogger() = default;

cEventLogger* cEventLogger::Instance()
{
    cEventLogger* logger = gLogger.load(std::memory_order_acquire);
    if (!logger)
    {
        fputs("Event Logger has not been created yet!\n", stderr);
    }
    return logger;
}

QObject* cEventLogger::InstanceObject()
{
    return gLoggerObject.load(std::memory_order_acquire);
}

void cEventLogger::Publish(cEventLogger* logger, QObject* object)
{
    // The object goes in first: a thread that sees the new logger through its acquire load will
    // then find the object too.
    gLoggerObject.store(object, std::memory_order_release);
    gLogger.store(logger, std::memory_order_release);
}
