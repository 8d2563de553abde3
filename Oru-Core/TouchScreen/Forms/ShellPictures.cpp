#include "Oru-Core/TouchScreen/Forms/ShellPictures.h"

#include <QtGlobal>

#include <mutex>

// Outside any namespace: the macro declares the bundle's function where it stands.
static void InitialiseShellPictureBundle()
{
    Q_INIT_RESOURCE(ShellPictures);
}

void InitialiseShellPictures()
{
    static std::once_flag once;
    std::call_once(once, &InitialiseShellPictureBundle);
}
