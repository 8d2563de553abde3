/*
 * Sends each quit request to the installed handler, or to the application when there is none.
 */
#include "bootloader/Shared/ProgramExit.h"

#include <QCoreApplication>

namespace
{
std::function<void()>& Handler()
{
    // Built on first use and shared by both functions.
    static std::function<void()> handler;
    return handler;
}
} // namespace

void cProgramExit::Quit()
{
    if (Handler())
    {
        Handler()();
        return;
    }
    QCoreApplication::quit();
}

void cProgramExit::SetHandler(std::function<void()> handler)
{
    Handler() = std::move(handler);
}
