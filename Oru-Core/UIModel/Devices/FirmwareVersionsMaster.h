#pragma once

#include "KivNet/Core/NetObject.h"

class cMardoBox;

// "Firmware Versions Master": the version texts of this program and of the three hardware boards, for the
// firmware pages and for other units. Parameters: 0x1000 this program ("V1.63 - Rev. 93018", fixed), 0x1001 the
// surface processing board, 0x1002 the DSP board, 0x1003 the motor-fader board. A board text is the first 11
// characters of the board's version reply, or "Unavailable" when its owner is missing or did not start. Each
// text is 30 bytes with a NUL; a new text on 0x1001-0x1003 replaces the stored one (at most 29 characters)
// and reaches the listeners.
class cFirmwareVersionsMaster : public cNetObject
{
public:
    static constexpr const char* kObjectName = "Firmware Versions Master";
    static constexpr int kTextSize = 30;
    static constexpr int kBoardVersionLength = 11;
    enum : UWORD
    {
        M_UI_FIRMWARE_VERSION = 0x1000,
        M_SURFACE_PROCESSING_VERSION = 0x1001,
        M_DSP_VERSION = 0x1002,
        M_MOTOR_FADER_VERSION = 0x1003,
    };

    // The engine root (null or started with another status than 0: the DSP text is "Unavailable") and the
    // version replies of the surface's processing and motor-fader boards (null: no surface, or a surface
    // that did not start).
    cFirmwareVersionsMaster(const cMardoBox* engineRoot, const char* surfaceProcessingVersion,
                            const char* surfaceMotorFaderVersion);
    ~cFirmwareVersionsMaster() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The text of parameter 0x1000 + n (empty for another n).
    const char* GetText(int n) const;

private:
    void NewVersionReceived(cKivNetMessage* message);
    void SetBoardText(int n, const char* version);

    char mTexts[4][kTextSize] = {};
};
