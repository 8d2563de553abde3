/*
 * Keeps a card's mode, redundancy and input routing in step over the object network. Status from
 * the engine side arrives as redundancy and routing, from which FindMode works out the mode; a
 * mode chosen by the user arrives as one byte, which ChooseMode turns back into those two values.
 * Both paths use the same mode table and end in ModeChanged.
 */
#include "Oru-Core/Common/OptionCards/PalloOptionCard.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr UWORD kRedundancy = 0x1000;
constexpr UWORD kInputRouting = 0x1001;
constexpr UWORD kMode = 0x1002;
constexpr UWORD kStatusRedundancy = 0x1003;
constexpr UWORD kStatusInputRouting = 0x1004;

// Each row must stand at the index equal to its mode, because GetModeEntry and ChooseMode index by
// mode. The pair of redundancy and routing must also differ from row to row, since FindMode stops
// at the first match.
const sPalloModeEntry kModes[NUMBER_OF_PALLO_MODES] = {
    {PALLO_MODE_REDUNDANCY_ON, true, 0, "1- Redundancy On",
     "Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\nLink 1&2 (inputs 1-64) "
     "Example:\n- 64 channel split (e.g. FOH/Monitor)"},
    {PALLO_MODE_ALL_INPUTS_LINK_1, false, 0, "2- Redundancy Off: In1-64 from Link1",
     "Link 1 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)\nLink 2 (no inputs) Example:\n- Daisy "
     "chain 64 outputs to another Pallo card"},
    {PALLO_MODE_SPLIT_INPUTS, false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2",
     "Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\nLink 2 (inputs 33-64):\n- 32 input "
     "channels\nPlus 64 output channels (same as Link 1)"},
};
} // namespace

cPalloOptionCard::cPalloOptionCard(QObject* parent, const QString& unitPathPrefix)
    : QObject(parent)
    , cOptionCard(OPTION_CARD_PALLO, kObjectName, 3)
    , mMode(PALLO_MODE_SPLIT_INPUTS)
    , mRedundancy(kModes[PALLO_MODE_SPLIT_INPUTS].mRedundancy)
    , mInputRoutingMode(kModes[PALLO_MODE_SPLIT_INPUTS].mInputRoutingMode)
{
    qRegisterMetaType<ePalloMode>("ePalloMode");
    const std::string status = unitPathPrefix.toStdString() + ObjectName(OBJECT_PALLO_OPTION_CARD_STATUS);
    AddParameterLink(status.c_str(), kStatusRedundancy, GetName(), kRedundancy, true, false, true);
    AddParameterLink(status.c_str(), kStatusInputRouting, GetName(), kInputRouting, true, false, true);
}

cPalloOptionCard::~cPalloOptionCard()
{
    // Unregistering here, before the base destructor does so, happens while this class's overrides
    // are still in effect; after this body, virtual calls reach the base versions.
    Unregister();
}

sPalloModeEntry cPalloOptionCard::GetModeEntry(ePalloMode mode)
{
    if (mode < 0 || mode >= NUMBER_OF_PALLO_MODES)
    {
        LOG_ERROR("Unknown Pallo mode %d", static_cast<int>(mode));
        return kModes[0];
    }
    return kModes[mode];
}

void cPalloOptionCard::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kRedundancy:
        if (RequireLength(message, 1))
        {
            // Any byte other than zero counts as redundancy on.
            mRedundancy = message->GetUBYTE(0) != 0;
            FindMode();
        }
        return;
    case kInputRouting:
        if (RequireLength(message, 1))
        {
            mInputRoutingMode = message->GetUBYTE(0);
            FindMode();
        }
        return;
    case kMode:
        if (RequireLength(message, 1))
        {
            ChooseMode(message->GetUBYTE(0));
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPalloOptionCard::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case kMode:
        // The mode is the one parameter answered with a value here, as a single byte. Redundancy
        // and routing come from the linked status object, so a request for them is only logged.
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(static_cast<UBYTE>(mMode), 0);
        SendControlMessage(connectionId, handle, method, 1);
        return;
    case kRedundancy:
        LOG_ERROR("Cannot sync to source on M_Pallo_OPTION_CARD_ENABLE_REDUNDANT");
        return;
    case kInputRouting:
        LOG_ERROR("Cannot sync to source on M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE");
        return;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
}

// Redundancy off with routing 0 gives mode 1. The two values arrive in separate messages, so going
// from mode 0 (on, 0) to mode 2 (off, 1) passes through mode 1 if redundancy comes first. If
// routing comes first, (on, 1) matches no row, and the old mode stays without a signal.
void cPalloOptionCard::FindMode()
{
    for (const sPalloModeEntry& entry : kModes)
    {
        if (entry.mRedundancy == mRedundancy && entry.mInputRoutingMode == mInputRoutingMode)
        {
            mMode = entry.mMode;
            InformOwnUBYTE(kMode, static_cast<UBYTE>(mMode));
            emit ModeChanged(mMode);
            return;
        }
    }
}

void cPalloOptionCard::ChooseMode(UBYTE mode)
{
    // The table has three entries; any other mode byte is refused rather than looked up past it.
    if (mode >= NUMBER_OF_PALLO_MODES)
    {
        LOG_ERROR("Unknown Pallo mode %d", mode);
        return;
    }
    // All three fields are set before anything is sent, so code reacting to either message finds a
    // matching set. Mode 0, for example, stores on and 0, then sends the bytes 1 and 0.
    mMode = static_cast<ePalloMode>(mode);
    mRedundancy = kModes[mode].mRedundancy;
    mInputRoutingMode = kModes[mode].mInputRoutingMode;
    InformOwnUBYTE(kRedundancy, mRedundancy ? 1 : 0);
    InformOwnUBYTE(kInputRouting, static_cast<UBYTE>(mInputRoutingMode));
    emit ModeChanged(mMode);
}
