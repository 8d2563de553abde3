/*
 * Answers what a permission group is called and which permissions it holds, from two fixed tables
 * indexed by the group's value; both lookups refuse an out-of-range group in the same way.
 */
#include "Common/Shared/UserPermissionGroups.h"

#include "KivNet/Core/LogRoutines.h"

#include <QCoreApplication>

namespace
{
// QT_TRANSLATE_NOOP only marks the texts for Qt's translation tools; the translation is looked up
// on each call. The context given here must equal the one passed to translate(), or no translation
// is found.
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

// Each group's permissions, in the order of the page.
const QList<int> kGroupPermissions[NUMBER_OF_USER_PERMISSION_GROUPS] = {
    {5, 4, 1, 6, 7, 8, 0, 38, 39}, {2, 3, 32, 33, 34, 35}, {30, 31, 27}, {9, 10, 12, 13, 14, 15},
    {16, 17, 18, 19, 20, 21, 22},  {25, 26},               {23, 28, 24}, {36, 37},
};
} // namespace

QString cUserPermissionGroups::GetPermissionGroupName(eUserPermissionGroups group)
{
    // The cast turns a negative value into a huge one, so one comparison rejects both ends of the
    // range: -1 becomes 4294967295.
    const unsigned index = static_cast<unsigned>(group);
    if (index >= NUMBER_OF_USER_PERMISSION_GROUPS)
    {
        LOG_ERROR("Invalid pemission %d", static_cast<int>(group));
        return QString();
    }
    return QCoreApplication::translate("User Permission Groups", kPermissionGroupNames[index]);
}

QList<int> cUserPermissionGroups::GetPermissionListForGroup(eUserPermissionGroups group)
{
    const unsigned index = static_cast<unsigned>(group);
    if (index >= NUMBER_OF_USER_PERMISSION_GROUPS)
    {
        LOG_ERROR("Invalid pemission %d", static_cast<int>(group));
        return {};
    }
    return kGroupPermissions[index];
}
