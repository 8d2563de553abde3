/*
 * Holds five file-local pointers, each written by its setter and read back by its getter, without
 * locking, ownership or notice of a change. A caller that keeps a result does not see a later
 * replacement.
 */
#include "Oru-Core/FXUnits/FXScreenServices.h"

namespace
{
cFXImages* sImages = nullptr;
cFXRack* sRack = nullptr;
cLibraryManager* sLibraries = nullptr;
cAudioSendRecievePointManager* sPoints = nullptr;
cUINameColourManager* sNames = nullptr;
} // namespace

void cFXScreenServices::SetFXImages(cFXImages* images)
{
    // The former object is not deleted; its owner must install null or a successor before
    // destroying it, or the getter hands out a dangling pointer.
    sImages = images;
}

cFXImages* cFXScreenServices::GetFXImages()
{
    return sImages;
}

void cFXScreenServices::SetFXRack(cFXRack* rack)
{
    sRack = rack;
}

cFXRack* cFXScreenServices::GetFXRack()
{
    return sRack;
}

void cFXScreenServices::SetLibraryManager(cLibraryManager* manager)
{
    sLibraries = manager;
}

cLibraryManager* cFXScreenServices::GetLibraryManager()
{
    return sLibraries;
}

void cFXScreenServices::SetPointManager(cAudioSendRecievePointManager* manager)
{
    sPoints = manager;
}

cAudioSendRecievePointManager* cFXScreenServices::GetPointManager()
{
    return sPoints;
}

void cFXScreenServices::SetNameColourManager(cUINameColourManager* manager)
{
    sNames = manager;
}

cUINameColourManager* cFXScreenServices::GetNameColourManager()
{
    return sNames;
}
