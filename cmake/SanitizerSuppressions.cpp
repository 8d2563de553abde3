// Compiled into a program of a sanitizer build that has no test main of its own (the console program, which
// the process-level tests run): the same lists of Qt's and glibc's own internals that the test programs leave
// out of the checking, so that reports name our code only. Nothing in it exists in a build without sanitizers.

#include "kit/LsanSuppressions.h"
#include "kit/TsanSuppressions.h"
