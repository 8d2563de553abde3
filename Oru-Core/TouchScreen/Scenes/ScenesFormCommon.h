#pragma once

// What the scene manager page's files share: the rights its actions need, the check made as a change is applied,
// and the page's translations.

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QString>

class cOruUIManagerHolder;

namespace ScenesFormCommon
{
// The scenes the page lists: 1 to 500.
constexpr int kScenes = 500;
constexpr eUserPermissions kSceneEdit = static_cast<eUserPermissions>(33);
constexpr eUserPermissions kSceneStore = static_cast<eUserPermissions>(34);
constexpr eUserPermissions kSceneRecall = static_cast<eUserPermissions>(35);

// Asked as a change is applied: the user who asked for it may have gone, or lost the right, since. Without the
// holder's user profiles no user is known, so the change is refused.
bool MayApply(const cOruUIManagerHolder* holder, eUserPermissions right, const char* what);

// A text of the page, translated in its own context.
QString Translated(const char* text);

inline bool IsScene(UWORD scene)
{
    return scene >= 1 && scene <= kScenes;
}
} // namespace ScenesFormCommon
