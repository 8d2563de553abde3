#include "Common/Shared/UserPermissionGroups.h"

#include "KivNet/Core/LogRoutines.h"

#include <QCoreApplication>

namespace
{
const char* const kPermissionGroupNames[NUMBER_OF_USER_PERMISSION_GROUPS] = {
    QT_TRANSLATE_NOOP("User Permission Groups", "Setup"),
    QT_TRANSLATE_NOOP("User Permission Groups", "Memories"),
    QT_TRANSLATE_NOOP("User Permission Groups", "Routing"),
    QT_TRANSLATE_NOOP("User Permission Groups", "Input/Grp"),
    QT_TRANSLATE_NOOP("User Permission Groups", "Mix"),
    QT_TRANSLATE_NOOP("User Permission Groups", "FX"),
    QT_TRANSLATE_NOOP("User Permission Groups", "DCA"),
    QT_TRANSLATE_NOOP("User Permission Groups", "MIDI Strips"),
};
} // namespace

QString cUserPermissionGroups::GetPermissionGroupName(eUserPermissionGroups group)
{
    const unsigned index = static_cast<unsigned>(group);
    if (index >= NUMBER_OF_USER_PERMISSION_GROUPS)
    {
        LOG_ERROR("Invalid pemission %d", static_cast<int>(group));
        return QString();
    }
    return QCoreApplication::translate("User Permission Groups", kPermissionGroupNames[index]);
}
