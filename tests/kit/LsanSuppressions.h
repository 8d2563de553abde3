#pragma once

// Under LeakSanitizer (AddressSanitizer builds, the fuzz targets): Qt's offscreen platform plugin, which the
// widget programs load, keeps its screen and the objects it registers until the program ends and frees none of
// them. The list names Qt's plugin libraries only, so every leak of our own code, and of Qt called by it, is
// still reported. A leak matches only when its allocation stack reaches down into the plugin: programs that
// load it record full stacks (the fast unwinder stops at Qt's first frame, as Qt has no frame pointers; see
// TestMainWidgets.cpp), or start the platform while the leak check looks away (the fuzz targets).
// Beside it, what Qt keeps for the whole run on a real X server and in the help viewer: the D-Bus connection that
// Qt's D-Bus thread opens for the X platform plugin (libQt5DBus over libdbus) and WebKit's own caches.
// Included once per program, in the file of main() (or of the fuzz entry point).
#if defined(__SANITIZE_ADDRESS__)
#define ORU_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORU_LEAK_CHECKED 1
#endif
#endif

#if defined(ORU_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:libQt5DBus.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt5WebKit.so\n"
#if defined(ORU_LEAK_STACKS_SHORT)
           // Programs that record short stacks (the fuzz targets, for speed) see the offscreen plugin's font
           // database only as fontconfig's own frames: the blocks fontconfig keeps for each font the plugin
           // matches in a run are named by the library that holds them.
           "leak:libfontconfig.so.1\n"
#endif
        ;
}
#endif
