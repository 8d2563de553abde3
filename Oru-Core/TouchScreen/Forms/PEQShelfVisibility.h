#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cEQUserControlVisibilityManager;
class cUserControl;
class cUserControlVisibilityDriver;

// A shelving band's fields shown or hidden by the band's type: a visibility manager over the band's frequency,
// width and gain fields, and its driver of that name, which the page's link rows link from the type parameter of
// the EQ object. The caller owns both.
struct sShelfVisibility
{
    cEQUserControlVisibilityManager* mManager = nullptr;
    cUserControlVisibilityDriver* mDriver = nullptr;
};

// One shelving band's type switch on a page: its row, the names of its driver and of the visibility manager of its
// band's fields, the band (0 the low shelf, 1 the high one) and the EQ object's type method.
struct sShelfTypeRow
{
    const char* mSwitch;
    const char* mDriver;
    const char* mVisibility;
    int mBand;
    UWORD mMethod;
};

sShelfVisibility MakeShelfVisibility(const char* driverName, cUserControl* frequency, cUserControl* width,
                                     cUserControl* gain);
