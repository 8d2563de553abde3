/*
 * Keeps four fixed-size version texts, filled on construction, and serves them to other network
 * objects. A method or parameter number minus 0x1000 is the index into the text array, so the
 * numbering and the slot order must change together. An incoming version message overwrites its
 * slot and is then handed to the listeners, while a request for the current value sends the whole
 * slot.
 */
#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstring>

namespace
{
const char* const kProgramVersion = "V1.63 - Rev. 93018";
const char* const kUnavailable = "Unavailable";
} // namespace

cFirmwareVersionsMaster::cFirmwareVersionsMaster(const cMardoBox* engineRoot, const char* surfaceProcessingVersion,
                                                 const char* surfaceMotorFaderVersion)
    : cNetObject(kObjectName, 4)
{
    // Copies at most 29 characters; the last byte keeps the zero of the member's initializer and
    // ends the text.
    std::strncpy(mTexts[0], kProgramVersion, kTextSize - 1);
    SetBoardText(1, surfaceProcessingVersion);
    SetBoardText(2, engineRoot && engineRoot->GetStatus() == 0 ? engineRoot->GetDSPBoardVersion() : nullptr);
    SetBoardText(3, surfaceMotorFaderVersion);
}

cFirmwareVersionsMaster::~cFirmwareVersionsMaster()
{
    Unregister();
}

void cFirmwareVersionsMaster::SetBoardText(int n, const char* version)
{
    char* text = mTexts[n];
    // The copy of 11 characters below adds no NUL when the version is longer, so this fill has to
    // supply it: "V1.63 - Rev. 93018" would be kept as "V1.63 - Rev".
    std::memset(text, 0, kTextSize);
    if (!version)
    {
        std::strncpy(text, kUnavailable, kTextSize - 1);
        return;
    }
    std::strncpy(text, version, kBoardVersionLength);
}

const char* cFirmwareVersionsMaster::GetText(int n) const
{
    return n >= 0 && n < 4 ? mTexts[n] : "";
}

void cFirmwareVersionsMaster::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_UI_FIRMWARE_VERSION:
        LOG_ERROR("M_UI_FIRMWARE_VERSION not implemented");
        break;
    case M_SURFACE_PROCESSING_VERSION:
    case M_DSP_VERSION:
    case M_MOTOR_FADER_VERSION:
        NewVersionReceived(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cFirmwareVersionsMaster::NewVersionReceived(cKivNetMessage* message)
{
    const size_t length = message->GetLength();
    if (length >= kTextSize)
    {
        LOG_ERROR("Incoming version string is too long - it will be truncated.");
    }
    // The dispatcher passes on just 0x1001 to 0x1003, giving slots 1 to 3, so this program's own
    // text in slot 0 cannot be overwritten.
    char* text = mTexts[message->mMethod - M_UI_FIRMWARE_VERSION];
    std::memset(text, 0, kTextSize);
    cStatusReader reader(*message);
    reader.Bytes(reinterpret_cast<UBYTE*>(text), length < kTextSize - 1 ? length : kTextSize - 1);
    InformListeners(message);
}

void cFirmwareVersionsMaster::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Must come before the subtraction below, which would otherwise index outside the four texts.
    if (parameter < M_UI_FIRMWARE_VERSION || parameter > M_MOTOR_FADER_VERSION)
    {
        LOG_ERROR("UpdateNewObject method undefined");
        return;
    }
    mControlMessage.SetLength(kTextSize);
    UBYTE* data = mControlMessage.GetDataPointer(0);
    std::memcpy(data, mTexts[parameter - M_UI_FIRMWARE_VERSION], kTextSize);
    SendControlMessage(connectionId, handle, method, kTextSize);
}
