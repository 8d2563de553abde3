/*
 * Keeps the card's operating mode and its two underlying values, redundancy and input routing, in
 * step through one table. A chosen mode sets both values and sends them out; a value coming from
 * the card triggers a search for the mode that fits the pair. Either way ModeChanged reports the
 * resulting mode to the user interface.
 */
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

namespace
{
// GetModeEntry and the constructor index this table by mode, so the entries must stand in the
// order of ePalloMode. FindMode searches it by redundancy and routing, so each pair must be unique
// or the first entry would win.
const cPalloOptionCard::sPalloModeEntry kModes[PALLO_MODES] = {
    {PALLO_MODE_REDUNDANCY_ON, true, 0, "1- Redundancy On",
     "Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\nLink 1&2 (inputs 1-64) "
     "Example:\n- 64 channel split (e.g. FOH/Monitor)"},
    {PALLO_MODE_LINK1_ALL_INPUTS, false, 0, "2- Redundancy Off: In1-64 from Link1",
     "Link 1 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)\nLink 2 (no inputs) Example:\n- Daisy "
     "chain 64 outputs to another Pallo card"},
    {PALLO_MODE_SPLIT_INPUTS, false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2",
     "Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\nLink 2 (inputs 33-64):\n- 32 input "
     "channels\nPlus 64 output channels (same as Link 1)"},
};
} // namespace

cPalloOptionCard::cPalloOptionCard(QObject* parent, const char* unitPathPrefix)
    : QObject(parent)
    , cOptionCard(OPTION_CARD_PALLO, kObjectName, 3)
{
    // Takes both values from the entry of the starting mode, so that the three members agree
    // before the first message: mode 2 gives redundancy off and routing 1.
    const sPalloModeEntry& entry = kModes[mMode];
    mRedundancy = entry.mRedundancy;
    mInputRoutingMode = entry.mInputRoutingMode;
    char status[sParameterLinkingCommand::kPathSize];
    std::snprintf(status, sizeof status, "%s%s", unitPathPrefix ? unitPathPrefix : "", kStatusObjectName);
    AddParameterLink(status, 0x1003, kObjectName, M_Pallo_OPTION_CARD_ENABLE_REDUNDANT, true, false, true);
    AddParameterLink(status, 0x1004, kObjectName, M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE, true, false, true);
}

cPalloOptionCard::~cPalloOptionCard()
{
    Unregister();
}

cPalloOptionCard::sPalloModeEntry cPalloOptionCard::GetModeEntry(ePalloMode mode)
{
    if (mode >= PALLO_MODES)
    {
        LOG_ERROR("Invalid Pallo mode %d", static_cast<int>(mode));
        return kModes[0];
    }
    return kModes[mode];
}

void cPalloOptionCard::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // Leaves just the three own parameters for the switch below, whose default case therefore
    // means the mode, 0x1002.
    if (method < M_Pallo_OPTION_CARD_ENABLE_REDUNDANT || method > M_Pallo_OPTION_CARD_MODE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    cStatusReader reader(*message);
    if (!reader.Has(1))
    {
        LOG_ERROR("Pallo option card message 0x%04X without data", method);
        return;
    }
    const UBYTE value = reader.Byte();
    switch (method)
    {
    case M_Pallo_OPTION_CARD_ENABLE_REDUNDANT:
        mRedundancy = value != 0;
        FindMode();
        break;
    case M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE:
        mInputRoutingMode = value;
        FindMode();
        break;
    default:
    {
        // The table has three entries: another mode is not looked up.
        if (value >= PALLO_MODES)
        {
            LOG_ERROR("Invalid Pallo mode %d", value);
            return;
        }
        // All three members are set before anything is sent or emitted, so a receiver that calls
        // the getters sees a matching set.
        mMode = static_cast<ePalloMode>(value);
        mRedundancy = kModes[mMode].mRedundancy;
        mInputRoutingMode = kModes[mMode].mInputRoutingMode;
        InformOwnUBYTE(M_Pallo_OPTION_CARD_ENABLE_REDUNDANT, mRedundancy ? 1 : 0);
        InformOwnUBYTE(M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE, static_cast<UBYTE>(mInputRoutingMode));
        emit ModeChanged(mMode);
        break;
    }
    }
}

// The card's values arrive one at a time, so the pair can pass through an intermediate state. From
// mode 2 (off, 1) to mode 0 (on, 0), redundancy first gives (on, 1), which matches nothing: the
// mode stays and nothing is sent until routing 0 arrives. From mode 0 to mode 2, redundancy first
// gives (off, 0), so mode 1 is reported briefly before mode 2.
void cPalloOptionCard::FindMode()
{
    for (const sPalloModeEntry& entry : kModes)
    {
        if (entry.mRedundancy == mRedundancy && entry.mInputRoutingMode == mInputRoutingMode)
        {
            mMode = entry.mMode;
            InformOwnUBYTE(M_Pallo_OPTION_CARD_MODE, static_cast<UBYTE>(mMode));
            emit ModeChanged(mMode);
            return;
        }
    }
}

void cPalloOptionCard::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Of the own parameters only the mode is answered with a value; requests for the other two are
    // logged and get no reply.
    switch (parameter)
    {
    case M_Pallo_OPTION_CARD_MODE:
        SendOwnUBYTE(connectionId, handle, method, static_cast<UBYTE>(mMode));
        break;
    case M_Pallo_OPTION_CARD_ENABLE_REDUNDANT:
        LOG_ERROR("Cannot sync to source on M_Pallo_OPTION_CARD_ENABLE_REDUNDANT");
        break;
    case M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE:
        LOG_ERROR("Cannot sync to source on M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE");
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}
