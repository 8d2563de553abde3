#pragma once

class cAudioSendRecievePointManager;
class cFXImages;
class cFXRack;
class cLibraryManager;
class cUINameColourManager;

// What the effect panels, rack buttons and back panels need of the user-interface managers' holder, which makes
// these objects and installs them here (the panels live below the holder and never include it). Null while the
// holder has not made them. GUI thread.
class cFXScreenServices
{
public:
    cFXScreenServices() = delete;

    static void SetFXImages(cFXImages* images);
    static cFXImages* GetFXImages();
    static void SetFXRack(cFXRack* rack);
    static cFXRack* GetFXRack();
    static void SetLibraryManager(cLibraryManager* manager);
    static cLibraryManager* GetLibraryManager();
    static void SetPointManager(cAudioSendRecievePointManager* manager);
    static cAudioSendRecievePointManager* GetPointManager();
    static void SetNameColourManager(cUINameColourManager* manager);
    static cUINameColourManager* GetNameColourManager();
};
