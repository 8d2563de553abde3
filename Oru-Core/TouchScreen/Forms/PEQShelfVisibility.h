#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cEQUserControlVisibilityManager;
class cUserControl;
class cUserControlVisibilityDriver;

// A shelving band's fields shown or hidden by the band's type: a visibility manager over the band's frequency,
// width and gain fields, and its driver of that name, linked from the type parameter of the EQ object. The caller
// owns both.
struct sShelfVisibility
{
    cEQUserControlVisibilityManager* mManager = nullptr;
    cUserControlVisibilityDriver* mDriver = nullptr;
};

sShelfVisibility LinkShelfVisibility(const char* eq, UWORD typeMethod, const char* driverName, cUserControl* frequency,
                                     cUserControl* width, cUserControl* gain);
