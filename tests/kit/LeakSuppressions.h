#pragma once

// Under LeakSanitizer (part of the AddressSanitizer build): Qt's offscreen platform plugin, which the widget
// tests load, keeps its screen and the objects around it until the process ends without freeing them. The list
// names Qt's plugin libraries only, so every leak of our own code, and of Qt called by it, is still reported.
// Included once per program, in the file of main().
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}
#endif
