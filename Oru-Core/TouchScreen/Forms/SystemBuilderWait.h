#pragma once

// Waits, sleeping, while the system builder still works through queued link commands (at most a tenth of a second:
// meters and drivers forget their queued links when they go, so a builder kept busy by a unit that does not answer
// holds up no page). Pages call it before they delete and make again widgets with drivers, and before they move a
// link from one object to another.
void WaitForSystemBuilder();
