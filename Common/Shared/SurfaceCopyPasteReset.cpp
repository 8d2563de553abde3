/*
 * Keeps the installed maker function in one atomic pointer and builds the surface's
 * copy/paste/reset objects through it on request.
 */
#include "Common/Shared/SurfaceCopyPasteReset.h"

#include <atomic>

namespace
{
std::atomic<tSurfaceCopyPasteResetMaker> gMaker{nullptr};
} // namespace

void SetSurfaceCopyPasteResetMaker(tSurfaceCopyPasteResetMaker maker)
{
    gMaker.store(maker);
}

std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteReset(const std::vector<std::string>& bankSwitchers,
                                                                  cMixAssignmentStrips* strips,
                                                                  const sInputConfigurationSettings& inputs)
{
    // Loaded once, so that the test and the call use the same maker even if another thread
    // installs a different one in between.
    const tSurfaceCopyPasteResetMaker maker = gMaker.load();
    return maker ? maker(bankSwitchers, strips, inputs) : nullptr;
}
