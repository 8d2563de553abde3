#pragma once

#include <QList>
#include <QString>

enum eUserPermissionGroups
{
    USER_PERMISSION_GROUP_SETUP = 0,
    USER_PERMISSION_GROUP_MEMORIES = 1,
    USER_PERMISSION_GROUP_ROUTING = 2,
    USER_PERMISSION_GROUP_INPUT_GROUP = 3,
    USER_PERMISSION_GROUP_MIX = 4,
    USER_PERMISSION_GROUP_FX = 5,
    USER_PERMISSION_GROUP_DCA = 6,
    USER_PERMISSION_GROUP_MIDI_STRIPS = 7,
    NUMBER_OF_USER_PERMISSION_GROUPS
};

// The groups in which the permissions page shows the user permissions.
class cUserPermissionGroups
{
public:
    cUserPermissionGroups() = delete;

    // The translated name of a group (context "User Permission Groups"); a group above 7 is logged and
    // gives an empty text.
    static QString GetPermissionGroupName(eUserPermissionGroups group);
    // The permissions (values 0 to 39) of a group in the order the page lists them; a group above 7 is logged
    // and gives an empty list. Permissions 11 and 29 belong to no group.
    static QList<int> GetPermissionListForGroup(eUserPermissionGroups group);
};
