/*
 * Binds the copy/paste/reset manager, the strips' mix assignment manager and the key interpreter
 * into one object behind the surface's interface, so that its holder creates, resets and destroys
 * them together.
 */
#include "Oru-Firmware/SurfaceCopyPasteResetObjects.h"

#include "Oru-Core/Managers/MixAssignmentsCopyPasteResetManager.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

namespace
{
class cSurfaceCopyPasteResetObjects : public cSurfaceCopyPasteReset
{
public:
    cSurfaceCopyPasteResetObjects(cCopyPasteResetManager::tPermissionCheck permissions,
                                  const std::vector<std::string>& bankSwitchers, cMixAssignmentStrips* strips,
                                  const sInputConfigurationSettings& inputs)
        : mManager(std::move(permissions))
        , mMixAssignments(strips, inputs)
        , mInterpreter(bankSwitchers)
    {
    }
    void Reset() override { mManager.Reset(); }
    void InputConfigurationChanged(const sInputConfigurationSettings& inputs) override
    {
        // The manager is reset before the strips' manager takes the new inputs.
        mManager.Reset();
        mMixAssignments.SetInputConfiguration(inputs);
    }

private:
    // Members are built in declaration order, whatever the initialiser list says, and destroyed in
    // reverse, so moving a line here changes both.
    cCopyPasteResetManager mManager;
    cMixAssignmentsCopyPasteResetManager mMixAssignments;
    cCopyPasteResetSwitchInterpreter mInterpreter;
};
} // namespace

// The caller owns the result. The permission check is moved on into the manager.
std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteResetObjects(
    cCopyPasteResetManager::tPermissionCheck permissions, const std::vector<std::string>& bankSwitchers,
    cMixAssignmentStrips* strips, const sInputConfigurationSettings& inputs)
{
    return std::make_unique<cSurfaceCopyPasteResetObjects>(std::move(permissions), bankSwitchers, strips, inputs);
}
