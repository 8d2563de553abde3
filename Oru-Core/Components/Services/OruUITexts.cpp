#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include <QCoreApplication>

namespace
{
struct sPermissionText
{
    const char* mName;
    const char* mDescription;
};

const sPermissionText kPermissionTexts[NUMBER_OF_USER_PERMISSIONS] = {
    {"Audio Settings", "PAFL setup\nTalkback setup and assignment\nSignal Generator\n20-20k EQ option\nGlobal Direct "
                       "Output source\nAudio Sync settings"},
    {"Control Setup", "Strip assignment\nName and Colour setup screen\nSoftKey setup\nCustom Rotary, Alt View, Layer "
                      "Link setup\nMIDI Channel setup\nGain/Trim on Surface setup\nCustom Meter setup"},
    {"Show Manager", "Show Store, Recall and management"},
    {"Library Manager", "Library Store and management"},
    {"Configuration", "Bus configuration\nNetwork setup"},
    {"Utility", "Date and Time setup\nFirmware update"},
    {"Rotary Function Keys", "Gain, Pan, Custom 1/2 key access"},
    {"Sel keys", "Strip Sel key access"},
    {"Mix keys", "Strip Mix key access"},
    {"Name and Colour", "Name and Colour edit"},
    {"Preamp", "Gain, Pad, 48V settings"},
    {"Trim", "Trim and Polarity settings"},
    {"EQ", "Input HPF settings\nInput and Group PEQ settings\nGroup GEQ settings"},
    {"Dynamics", "Input Gate settings\nInput and Group Compressor settings"},
    {"Delay", "Input and Group Delay settings"},
    {"Input Ganging", "Input and Group Ganging setup"},
    {"Name and Colour", "Name and Colour edit"},
    {"Ext Ip", "Preamp settings"},
    {"PEQ", "Aux, Main and Matrix PEQ settings"},
    {"GEQ", "Aux, Main and Matrix GEQ settings"},
    {"Compressor", "Aux, Main and Matrix Compressor settings"},
    {"Delay", "Aux, Main and Matrix Delay settings"},
    {"Mix Ganging", "Aux, Main and Matrix Ganging setup"},
    {"Name and Colour", "Name and Colour edit"},
    {"DCA/Mute Option", "Setup as DCA Group or Mute Group"},
    {"Name and Colour", "FX Send and Return Name and Colour edit"},
    {"Parameters", "FX parameter screen access"},
    {"Channel Routing", "Input and Mix ON and Pre/Post assignment\nAux source setup"},
    {"Assignments", "DCA Assignments"},
    {"Channel Pan", "Input and Group to Main mix Pan settings"},
    {"Input Patchbay", "Channel source patching"},
    {"Output and FX Patchbay", "Output socket and port patching\nInsert assignment\nFX patching\nI/O Port "
                               "patching\nMONITOR Port patching"},
    {"Libraries", "Library Store/Recall"},
    {"Scene Edit", "Name and Description\nRecall Filter edit\nCue List edit\nDelete, Copy and Paste\nCrossfade Time "
                   "edit\nEmbedded Recall edit"},
    {"Scene Store", "Scene screen - Store"},
    {"Scene Recall", "Scene screen - Recall"},
    {"MIDI", "MIDI settings"},
    {"Name and Colour", "Name and Colour edit"},
    {"Language", "Change UI language"},
    {"AMM", "Change Auto Mic Mixer settings"},
};

// Soft-key functions 0 to 21; 18 has no name.
const char* const kSoftkeyNames[] = {
    "Unused",        "On",          "Mute",         "Sel",           "Mix",
    "PAFL",          "Sel Mix PAFL Scene",          "Level Up",      "Level Down",
    "Send Level Up", "Send Level Down",             "Talkback Assign", "Tap Tempo",
    "Scene Recall",  "Custom MIDI", "PAFL Clear",   "Scene Next/Prev/Go", "Scene Next/Prev/Go",
    nullptr,         "Scene Next/Prev/Go",          "Custom MIDI",   "Tap Tempo",
};

struct sMeterSourceText
{
    ULONG mType;
    const char* mText;
};

const sMeterSourceText kMeterSources[] = {
    {1, "Post Digital Attenuation"},   {2, "Post Gate/PEQ"},      {3, "Post Compressor"},
    {5, "Post Delay"},                 {6, "Post Gate Sidechain"}, {7, "Post Compressor Sidechain"},
    {12, "Post Digital Attentuation"}, {13, "Post Mix Matrix"},   {14, "Post PEQ"},
    {15, "Post GEQ"},                  {16, "Post Compressor"},   {18, "Post Fader"},
    {19, "Post Insert Return"},        {20, "Post Compressor Sidechain"},
};

bool IsKnownPermission(eUserPermissions permission)
{
    if (permission >= 0 && permission < NUMBER_OF_USER_PERMISSIONS)
    {
        return true;
    }
    LOG_ERROR("Unknown user permission %d", static_cast<int>(permission));
    return false;
}
} // namespace

QString cOruUIUtility::GetUserPermissionName(eUserPermissions permission)
{
    if (!IsKnownPermission(permission))
    {
        return QString();
    }
    return QCoreApplication::translate("User Permission Names", kPermissionTexts[permission].mName);
}

QString cOruUIUtility::GetUserPermissionDescription(eUserPermissions permission)
{
    if (!IsKnownPermission(permission))
    {
        return QString();
    }
    return QCoreApplication::translate("User Permission Descriptions", kPermissionTexts[permission].mDescription);
}

QString cOruUIUtility::GetSoftkeyFunctionName(int function)
{
    const int count = static_cast<int>(sizeof kSoftkeyNames / sizeof kSoftkeyNames[0]);
    if (function < 0 || function >= count || !kSoftkeyNames[function])
    {
        LOG_ERROR("Unknown Softkey Function %d", function);
        return QString();
    }
    return QCoreApplication::translate("Softkey function names", kSoftkeyNames[function]);
}

QString cOruUIUtility::GetKeyboardButtonLabel(uint key)
{
    if (key >= 32 && key <= 126)
    {
        return QString(QChar(static_cast<ushort>(key)));
    }
    switch (key)
    {
    case Qt::Key_Tab:
        return QCoreApplication::translate("QCoreApplication", "Tab", "Keyboard");
    case Qt::Key_Backspace:
        return QCoreApplication::translate("QCoreApplication", "Backspace", "Keyboard");
    case Qt::Key_Return:
        return QCoreApplication::translate("QCoreApplication", "Return", "Keyboard");
    case Qt::Key_Shift:
        return QCoreApplication::translate("QCoreApplication", "Shift", "Keyboard");
    case Qt::Key_Control:
        return QCoreApplication::translate("QCoreApplication", "Ctrl", "Keyboard");
    case Qt::Key_Alt:
        return QCoreApplication::translate("QCoreApplication", "Alt", "Keyboard");
    case Qt::Key_CapsLock:
        return QCoreApplication::translate("QCoreApplication", "Caps", "Keyboard");
    default:
        LOG_ERROR("%d is an unknown key Id", static_cast<int>(key));
        return QString();
    }
}

QString cOruUIUtility::GetMeterSourceDescription(eMeterType type)
{
    for (const sMeterSourceText& source : kMeterSources)
    {
        if (source.mType == type)
        {
            return QCoreApplication::translate("Metering Source Points", source.mText);
        }
    }
    LOG_ERROR("Invalid Meter Type");
    return QString();
}
