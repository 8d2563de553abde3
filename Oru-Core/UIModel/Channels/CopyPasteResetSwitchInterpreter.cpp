/*
 * Turns presses of the copy, paste and reset switches, the section select switches and the bank
 * switches into requests for the copy-paste-reset manager. The constructor links those switches to
 * this object's own parameters, and links its three request parameters to the manager. A mode
 * switch sets the mode, and a section or bank switch used meanwhile sends target, strip type and
 * number on that mode's request parameter. Section switches act on the last selected channel,
 * which is remembered here, while bank switches bring their channel with them.
 */
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace
{
// The handlers compare against these values as ranges, so the blocks must stay in ascending order:
// requests, mode switches, sections, effects return EQs, then the parameters that carry a channel.
constexpr UWORD P_COPY_REQUEST = 0x1000;
constexpr UWORD P_COPY_SWITCH = 0x1003;
constexpr UWORD P_RESET_SWITCH = 0x1005;
constexpr UWORD P_FIRST_SECTION = 0x1006;
constexpr UWORD P_LAST_SECTION = 0x1010;
constexpr UWORD P_LAST_FX_RETURN_EQ = 0x1018;
constexpr UWORD P_BANK_CHANNEL = 0x1019;
constexpr UWORD P_BANK_MIX = 0x101A;
constexpr UWORD P_SELECTED_CHANNEL = 0x101B;
constexpr UWORD P_MODE = 0x101C;

// The section select switches, from parameter 0x1006 on: the channel selector's parameter and the target.
struct sSectionSwitch
{
    UWORD mSelectorParameter;
    eCopyPasteResetTarget mTarget;
};
// The index is the parameter minus 0x1006, so row 6, the PEQ, belongs to 0x100C. The constructor
// and EntrypointMessage both use this index; reordering the rows keeps them in step, but a new row
// needs a wider parameter range.
constexpr sSectionSwitch kSectionSwitches[P_LAST_SECTION - P_FIRST_SECTION + 1] = {
    {0x2000, CPR_TARGET_PREAMP_AND_TRIM},
    {0x2001, CPR_TARGET_PREAMP},
    {0x2002, CPR_TARGET_TRIM},
    {0x1FF6, CPR_TARGET_HIGH_PASS_FILTER},
    {0x200D, CPR_TARGET_GATE},
    {0x200B, CPR_TARGET_GATE_SIDECHAIN_FILTER},
    {0x2022, CPR_TARGET_PEQ},
    {0x205C, CPR_TARGET_GEQ},
    {0x2032, CPR_TARGET_COMPRESSOR},
    {0x202A, CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER},
    {0x2036, CPR_TARGET_MIX_ASSIGNMENTS},
};

// The order has to be copy, paste, reset, because the index is added to P_COPY_SWITCH and later
// becomes the mode.
const char* const kModeSwitches[3] = {"Control Surface Copy Switch", "Control Surface Paste Switch",
                                      "Control Surface Reset Switch"};
} // namespace

cCopyPasteResetSwitchInterpreter::cCopyPasteResetSwitchInterpreter(const std::vector<std::string>& bankSwitchers)
    : cNetObject(kObjectName, kNumberOfParameters, false, false)
{
    // These links lead outwards, from this object's request parameters to the manager; the links
    // below lead in.
    for (UWORD k = 0; k < 3; ++k)
    {
        AddParameterLink(kObjectName, static_cast<UWORD>(P_COPY_REQUEST + k), kManagerName,
                         static_cast<UWORD>(0x1000 + k), false, false, false);
    }
    for (UWORD k = 0; k < 3; ++k)
    {
        AddParameterLink(kModeSwitches[k], 0x1000, kObjectName, static_cast<UWORD>(P_COPY_SWITCH + k), false, false,
                         false);
    }
    const std::string selector =
        cChannelModelConfiguration::Current()->UnitPathPrefix() + ObjectName(OBJECT_CHANNEL_SELECTOR);
    for (UWORD k = 0; k <= P_LAST_SECTION - P_FIRST_SECTION; ++k)
    {
        AddParameterLink(selector.c_str(), kSectionSwitches[k].mSelectorParameter, kObjectName,
                         static_cast<UWORD>(P_FIRST_SECTION + k), false, false, false);
    }
    // Every bank switcher feeds the same two parameters, which works because each message names
    // its channel.
    for (const std::string& bank : bankSwitchers)
    {
        AddParameterLink(bank.c_str(), 0x1000, kObjectName, P_BANK_CHANNEL, false, false, false);
        AddParameterLink(bank.c_str(), 0x1003, kObjectName, P_BANK_MIX, false, false, false);
    }
    AddParameterLink("Bank Switcher Manager", 0x1005, kObjectName, P_SELECTED_CHANNEL, false, false, true);
}

cCopyPasteResetSwitchInterpreter::~cCopyPasteResetSwitchInterpreter()
{
    Unregister();
}

sChannelStripKey cCopyPasteResetSwitchInterpreter::GetSelectedChannel() const
{
    sChannelStripKey key;
    key.mType = mSelectedType;
    key.mNumber = mSelectedNumber;
    return key;
}

void cCopyPasteResetSwitchInterpreter::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    const bool handled = method >= P_COPY_SWITCH && method <= P_SELECTED_CHANNEL;
    if (!handled)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // These must be dealt with first: they carry two bytes, and the tests further down check upper
    // bounds only.
    if (method == P_BANK_CHANNEL || method == P_BANK_MIX || method == P_SELECTED_CHANNEL)
    {
        if (!RequireLength(message, 2))
        {
            return;
        }
        const auto type = static_cast<eChannelStripType>(message->GetUBYTE(0));
        const UBYTE number = message->GetUBYTE(1);
        // The selection is stored in any mode, so it is already known when a mode switch is
        // pressed later.
        if (method == P_SELECTED_CHANNEL)
        {
            mSelectedType = type;
            mSelectedNumber = number;
        }
        else if (mMode != MODE_NONE)
        {
            SendRequest(method == P_BANK_CHANNEL ? CPR_TARGET_CHANNEL : CPR_TARGET_MIX_ASSIGNMENTS, type, number);
        }
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    const bool on = UBYTEToBool(message->GetUBYTE(0));
    if (method <= P_RESET_SWITCH)
    {
        const auto mode = static_cast<eMode>(method - P_COPY_SWITCH + 1);
        // The first mode switch wins. With copy held, paste (0x1004 - 0x1003 + 1 = mode 2) is
        // ignored both on press and on release, so letting go of paste cannot end the copy mode.
        if (mMode != MODE_NONE && mMode != mode)
        {
            return;
        }
        SetMode(on ? mode : MODE_NONE);
        return;
    }
    if (method <= P_LAST_SECTION)
    {
        // Needs a press and a known selection; the mode itself is checked in SendRequest.
        if (on && mSelectedType != STRIP_NONE)
        {
            SendRequest(kSectionSwitches[method - P_FIRST_SECTION].mTarget, mSelectedType, mSelectedNumber);
        }
        return;
    }
    if (method <= P_LAST_FX_RETURN_EQ && mMode != MODE_NONE && on)
    {
        // The offset from the first of these parameters is the effects return number, counted from
        // zero.
        SendRequest(CPR_TARGET_PEQ, STRIP_FX_RETURN, static_cast<UBYTE>(method - P_FIRST_FX_RETURN_EQ));
    }
}

// Publishes the mode as well as storing it, so listeners to this parameter can follow it.
void cCopyPasteResetSwitchInterpreter::SetMode(eMode mode)
{
    mMode = mode;
    InformOwnUBYTE(P_MODE, static_cast<UBYTE>(mode));
}

void cCopyPasteResetSwitchInterpreter::SendRequest(eCopyPasteResetTarget target, eChannelStripType type, UBYTE number)
{
    if (mMode == MODE_NONE)
    {
        return;
    }
    // The mode picks the parameter: paste is 2, so 0x1000 + 2 - 1 = 0x1001. With no mode this
    // would give 0x0FFF, hence the check above.
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(P_COPY_REQUEST + mMode - 1), 3);
    // The manager's AcceptRequest reads the three bytes in this order.
    message.SetUBYTE(target, 0);
    message.SetUBYTE(type, 1);
    message.SetUBYTE(number, 2);
    InformListeners(&message);
}
