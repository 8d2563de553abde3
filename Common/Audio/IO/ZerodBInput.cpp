#include "Common/Audio/IO/ZerodBInput.h"

#include "Common/AddressBook/EngineParameters.h"

namespace
{
// The three settings a pre-amp's are linked to, in their order, and one that nothing is linked to.
constexpr UWORD M_GAIN = sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 0;
constexpr UWORD M_PHANTOM_POWER = sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 1;
constexpr UWORD M_PAD = sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 2;
constexpr UWORD M_UNLINKED = sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 3;
constexpr UBYTE kPhantomPower = 0;
constexpr UBYTE kPad = 1;
} // namespace

cZerodBInput::cZerodBInput(const char* name)
    : cNetObject(name, 4, false, false)
    , mMessages(this)
{
}

cZerodBInput::~cZerodBInput()
{
    Unregister();
}

void cZerodBInput::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_GAIN:
        if (RequireLength(message, 2) && message->GetUWORD(0) != kHeldGain)
        {
            mMessages.InformUWORD(M_GAIN, kHeldGain);
        }
        break;
    case M_PHANTOM_POWER:
        if (RequireLength(message, 1) && message->GetUBYTE(0) != kPhantomPower)
        {
            mMessages.InformUBYTE(M_PHANTOM_POWER, kPhantomPower);
        }
        break;
    case M_PAD:
        if (RequireLength(message, 1) && message->GetUBYTE(0) != kPad)
        {
            mMessages.InformUBYTE(M_PAD, kPad);
        }
        break;
    case M_UNLINKED:
        if (RequireLength(message, 2) && message->GetUWORD(0) != kHeldWord)
        {
            mMessages.InformUWORD(M_UNLINKED, kHeldWord);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cZerodBInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case M_GAIN:
        mMessages.SendUWORD(connectionId, handle, method, kLinkGain);
        break;
    case M_PHANTOM_POWER:
        mMessages.SendUBYTE(connectionId, handle, method, kPhantomPower);
        break;
    case M_PAD:
        mMessages.SendUBYTE(connectionId, handle, method, kPad);
        break;
    case M_UNLINKED:
        mMessages.SendUWORD(connectionId, handle, method, kHeldWord);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}
