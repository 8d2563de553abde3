#pragma once

#include <functional>

// Runs the calling thread's event loop (and, when given, another step such as draining the message
// buffer) until the condition holds or the time is up. True when the condition holds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, const std::function<void()>& eachPass = {});
