/*
 * Runs the launcher window in the application's event loop; the inner scope destroys the window
 * while the application object still exists.
 */
#include "bootloader/OruBootloader.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    int result = 0;
    {
        OruBootloader window;
        window.show();
        result = application.exec();
    }
    return result;
}
