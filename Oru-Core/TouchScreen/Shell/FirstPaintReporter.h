#pragma once

class QWidget;

// Tells whoever watches the program's debug output ("Page painted: " and the page's object name) once the page's
// next paint has reached the window system: after the paint, a round trip to the display server. The process
// tests and the start-up benchmark time a page to this line.
void ReportFirstPaint(QWidget* page);
