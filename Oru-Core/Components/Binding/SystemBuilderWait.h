#pragma once

#include <functional>

class QObject;

// The longest a page's work waits for the system builder by default: meters and drivers forget their queued links
// when they go, so a builder kept busy by a unit that does not answer holds a page back no longer than this.
constexpr int kSystemBuilderWaitMs = 100;
// No limit: the work waits for as long as the builder has link commands.
constexpr int kSystemBuilderWaitForever = -1;

// Runs work on the GUI thread once the system builder has no link command left to work through, or once it has
// waited longestMs; never sleeps. Pages use it before they delete and make again widgets with drivers, and before
// they move a link from one object to another. Work runs at once when the builder is idle and no earlier work
// waits; otherwise it waits its turn: works run in the order they were asked for, each only once the builder has
// finished the links the works before it queued. Work whose context has gone by then is dropped.
void WhenSystemBuilderIdle(QObject* context, std::function<void()> work, int longestMs = kSystemBuilderWaitMs);

// Whether work of the context still waits for the system builder.
bool IsWaitingForSystemBuilder(const QObject* context);
