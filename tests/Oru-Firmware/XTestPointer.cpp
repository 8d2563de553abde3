/*
 * Drives the mouse of an X server by sending fake input over one Xlib connection, opened in the
 * constructor and closed in the destructor. Moves, presses and releases end in Flush(), so the
 * caller goes on only after the server has taken the event and a short pause has passed. Drag()
 * and Click() are built from those three; QuickClick() sends its button events itself. Sending
 * needs an open connection, so IsOpen() is to be checked first.
 */
#include "XTestPointer.h"

#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <functional>

// Xlib's headers come last: their macros would otherwise reach Qt's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

struct cXTestPointer::sDisplay
{
    Display* mDisplay = nullptr;
};

namespace
{
constexpr unsigned int kLeftButton = 1;
constexpr int kStepPixels = 4;
constexpr int kPauseMs = 20;

// Every window below the root, depth first.
void EachWindow(Display* display, Window parent, const std::function<bool(Window)>& visit)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
    {
        return;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        if (visit(children[i]))
        {
            break;
        }
        EachWindow(display, children[i], visit);
    }
    if (children)
    {
        XFree(children);
    }
}
} // namespace

cXTestPointer::cXTestPointer(const QString& display)
    : mDisplay(std::make_unique<sDisplay>())
{
    mDisplay->mDisplay = XOpenDisplay(display.toLocal8Bit().constData());
}

// Defined here because the unique_ptr can delete sDisplay only where that type is complete.
cXTestPointer::~cXTestPointer()
{
    if (mDisplay->mDisplay)
    {
        XCloseDisplay(mDisplay->mDisplay);
    }
}

bool cXTestPointer::IsOpen() const
{
    return mDisplay->mDisplay != nullptr;
}

bool cXTestPointer::FindWindow(const QString& title, const QSize& size, QPoint* origin) const
{
    Display* display = mDisplay->mDisplay;
    if (!display)
    {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    bool found = false;
    EachWindow(display, root, [&](Window window) {
        XWindowAttributes attributes;
        // IsViewable also requires the window's ancestors to be mapped. QSize is empty when either
        // side is zero or less, so 800 by 0 matches any size.
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
            (!size.isEmpty() && (attributes.width != size.width() || attributes.height != size.height())))
        {
            return false;
        }
        char* name = nullptr;
        if (!XFetchName(display, window, &name) || !name)
        {
            return false;
        }
        const bool same = QString::fromLocal8Bit(name) == title;
        XFree(name);
        if (!same)
        {
            return false;
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        // The position in the attributes is relative to the parent, which may be a window
        // manager's frame, so the corner is translated to root coordinates.
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
        *origin = QPoint(x, y);
        found = true;
        return true;
    });
    return found;
}

void cXTestPointer::Flush()
{
    // XSync waits until the server has processed the requests sent so far; False keeps the events
    // already queued.
    XSync(mDisplay->mDisplay, False);
    QThread::msleep(kPauseMs);
}

void cXTestPointer::MoveTo(const QPoint& point)
{
    // Screen -1 is the one the pointer is on, and CurrentTime is zero, which means no delay here.
    XTestFakeMotionEvent(mDisplay->mDisplay, -1, point.x(), point.y(), CurrentTime);
    Flush();
}

void cXTestPointer::Press()
{
    XTestFakeButtonEvent(mDisplay->mDisplay, kLeftButton, True, CurrentTime);
    Flush();
}

void cXTestPointer::Release()
{
    XTestFakeButtonEvent(mDisplay->mDisplay, kLeftButton, False, CurrentTime);
    Flush();
}

void cXTestPointer::Drag(const QPoint& from, const QPoint& to)
{
    MoveTo(from);
    Press();
    const QPoint distance = to - from;
    // The longer axis sets the count: from (0,0) to (10,3) gives 10 / 4 = 2 steps, to (5,2) and
    // then (10,3). At least one step is made, so the last move lands exactly on the end point,
    // even for a drag shorter than a step.
    const int steps = std::max(1, std::max(std::abs(distance.x()), std::abs(distance.y())) / kStepPixels);
    for (int i = 1; i <= steps; ++i)
    {
        MoveTo(from + distance * i / steps);
    }
    Release();
}

void cXTestPointer::Click(const QPoint& point)
{
    MoveTo(point);
    Press();
    Release();
}

void cXTestPointer::QuickClick(const QPoint& point)
{
    MoveTo(point);
    XTestFakeButtonEvent(mDisplay->mDisplay, kLeftButton, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay->mDisplay, kLeftButton, False, CurrentTime);
    Flush();
}
