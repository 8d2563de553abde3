#pragma once

#include "KivNet/Core/NetObject.h"

#include <QMutex>
#include <QString>

// "UI Firmware Versions": the screens' copy of the system's version texts. Its parameters 0x1000 to 0x1003
// mirror those of "Firmware Versions Master" (this program, the surface processing board, the DSP board, the
// motor-fader board: links from the master one way, with the current value sent at once); the versions of the
// installed help set and of the operating system are read once, when it is made. The firmware-update page reads
// the six texts. Messages arrive on the dispatch thread, the texts are read on the GUI thread: a mutex guards
// them.
class cUIFirmwareVersions : public cNetObject
{
public:
    static constexpr const char* kObjectName = "UI Firmware Versions";
    static constexpr const char* kHelpVersionUnavailable = "Help version unavailable";

    enum eText
    {
        TEXT_FIRMWARE,
        TEXT_SURFACE_BOARD,
        TEXT_DSP_BOARD,
        TEXT_MOTOR_FADER,
        TEXT_HELP_SET,
        TEXT_OPERATING_SYSTEM,
        NUMBER_OF_TEXTS
    };

    cUIFirmwareVersions();
    ~cUIFirmwareVersions() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    QString GetText(eText text) const;

    // The first line of the help folder's "Version.txt", or "Help version unavailable".
    static QString ReadHelpSetVersion();
    // The first line of "/home/ubuntu/.Version" up to a zero byte, its white space simplified; empty without
    // the file.
    static QString ReadOperatingSystemVersion();

private:
    mutable QMutex mMutex;
    QString mTexts[NUMBER_OF_TEXTS];
};
