/*
 * Polls the system builder from the calling thread, blocking it meanwhile.
 */
#include "Oru-Core/TouchScreen/Forms/SystemBuilderWait.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QElapsedTimer>
#include <QThread>

namespace
{
constexpr int kLongestWaitMs = 100;
} // namespace

void WaitForSystemBuilder()
{
    QElapsedTimer waited;
    waited.start();
    // Without a builder the wait ends at once; the limit is tested between sleeps.
    while (GetSystemBuilder() && GetSystemBuilder()->IsLinking() && waited.elapsed() < kLongestWaitMs)
    {
        QThread::usleep(1);
    }
}
