#include "FuzzSupport.h"

#include "kit/LsanSuppressions.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace
{
// QCoreApplication keeps a reference to the count.
int gArgumentCount = 0;
} // namespace

void FuzzSupport::StartCoreApplication(int* argc, char*** argv)
{
    gArgumentCount = *argc;
    new QCoreApplication(gArgumentCount, *argv);
}

void FuzzSupport::StartWidgetApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gArgumentCount = *argc;
    new QApplication(gArgumentCount, *argv);
}

void FuzzSupport::Fail(const char* what)
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
    std::abort();
}
