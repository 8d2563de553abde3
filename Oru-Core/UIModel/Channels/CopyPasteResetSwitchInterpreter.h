#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"

#include <string>
#include <vector>

// What a copy, paste or reset request acts on.
enum eCopyPasteResetTarget : UBYTE
{
    CPR_TARGET_CHANNEL = 1,
    CPR_TARGET_MIX_ASSIGNMENTS = 2,
    CPR_TARGET_PREAMP_AND_TRIM = 3,
    CPR_TARGET_PREAMP = 4,
    CPR_TARGET_TRIM = 5,
    CPR_TARGET_HIGH_PASS_FILTER = 6,
    CPR_TARGET_GATE = 7,
    CPR_TARGET_GATE_SIDECHAIN_FILTER = 8,
    CPR_TARGET_PEQ = 9,
    CPR_TARGET_GEQ = 10,
    CPR_TARGET_COMPRESSOR = 11,
    CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER = 12,
};

// Turns the surface's Copy, Paste and Reset switches and the select switches pressed while one of them is on
// into requests (target, strip type, number) to the "Copy Paste Reset Manager".
class cCopyPasteResetSwitchInterpreter : public cNetObject
{
public:
    static constexpr const char* kObjectName = "Copy Paste Reset Switch Interpreter";
    static constexpr const char* kManagerName = "Copy Paste Reset Manager";
    static constexpr UWORD kNumberOfParameters = 30;
    // Selects FX return n's EQ for copy, paste and reset (one method per return).
    static constexpr UWORD P_FIRST_FX_RETURN_EQ = PARAMETER_BASE + 0x11;

    enum eMode : ULONG
    {
        MODE_NONE = 0,
        MODE_COPY = 1,
        MODE_PASTE = 2,
        MODE_RESET = 3,
    };

    // The names of the surface's bank switchers, in bank order (two links each).
    explicit cCopyPasteResetSwitchInterpreter(const std::vector<std::string>& bankSwitchers = {});
    ~cCopyPasteResetSwitchInterpreter() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    eMode GetMode() const { return mMode; }
    sChannelStripKey GetSelectedChannel() const;

private:
    void SetMode(eMode mode);
    void SendRequest(eCopyPasteResetTarget target, eChannelStripType type, UBYTE number);

    eMode mMode = MODE_NONE;
    eChannelStripType mSelectedType = STRIP_NONE;
    UBYTE mSelectedNumber = 0;
};
