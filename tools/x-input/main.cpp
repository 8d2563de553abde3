// Works an X display as a finger and a keyboard would, through the XTest extension: the touch screen of the console
// program, on Xvfb, for the process tests and for a developer without a pointer on that display.
//
//   x-input tap <x> <y>          a press and a release of the first button at the screen point
//   x-input type <text>          the text's characters typed one after the other (printable ASCII)
//   x-input key <name>           one key by its X name ("Return", "Escape", "BackSpace")
//
// The display is DISPLAY's. Exits 1 when the display or the extension is missing, 2 on bad arguments.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void Key(Display* display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
    {
        std::fprintf(stderr, "x-input: no key for symbol 0x%lx\n", static_cast<unsigned long>(symbol));
        return;
    }
    // Letters that need Shift on this keyboard map get it.
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
    {
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
    {
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    XSync(display, False);
}

int Usage()
{
    std::fprintf(stderr, "usage: x-input tap <x> <y> | type <text> | key <name>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "x-input: cannot open the display\n");
        return 1;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        std::fprintf(stderr, "x-input: the display has no XTest extension\n");
        XCloseDisplay(display);
        return 1;
    }
    const std::string command = argv[1];
    int status = 0;
    if (command == "tap" && argc == 4)
    {
        XTestFakeMotionEvent(display, -1, std::atoi(argv[2]), std::atoi(argv[3]), CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
    else if (command == "type" && argc == 3)
    {
        for (const char* c = argv[2]; *c != '\0'; ++c)
        {
            if (*c < 0x20 || *c > 0x7E)
            {
                std::fprintf(stderr, "x-input: only printable ASCII can be typed\n");
                status = 2;
                break;
            }
            Key(display, static_cast<KeySym>(static_cast<unsigned char>(*c)));
        }
    }
    else if (command == "key" && argc == 3)
    {
        const KeySym symbol = XStringToKeysym(argv[2]);
        if (symbol == NoSymbol)
        {
            std::fprintf(stderr, "x-input: unknown key %s\n", argv[2]);
            status = 2;
        }
        else
        {
            Key(display, symbol);
        }
    }
    else
    {
        status = Usage();
    }
    XCloseDisplay(display);
    return status;
}
