#pragma once

// Under LeakSanitizer (AddressSanitizer builds, the fuzz targets): Qt keeps a few objects of its platform
// plugin until the program ends and frees none of them at exit (the screen of the offscreen platform and
// the objects it registers), and the plugin is unloaded before the leak check runs, so nothing points at
// them any more. Allocations made inside Qt's own libraries are left out of the leak report; leaks of our
// code stay reported. Included once per program, in the file of main() (or of the fuzz entry point).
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
           "leak:libQt5Gui.so.5\n"
           "leak:libQt5Core.so.5\n";
}
#endif
