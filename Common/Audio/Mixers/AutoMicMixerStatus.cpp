// The automixer's status: the whole of its settings, as scenes store them, walked in the status rows of its
// parameter table. No version byte: 357 bytes is the full layout, 211 bytes the earlier one without bypass,
// follow fader, mutes and fader levels.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

void cAutoMicMixer::SetStatus(const cKivNetMessage* message)
{
    // Only the two layouts are read, so nothing past the received data is ever touched.
    const UWORD length = message->GetLength();
    const bool full = length >= kStatusLength;
    if (!full && length != kEarlierStatusLength)
    {
        LOG_ERROR("AutoMicMixer status of %d bytes ignored", length);
        return;
    }
    // The earlier layout's reader runs out before the bypass: the fields after it keep their values here.
    bool on[kInputs] = {};
    cStatusReader reader(*message);
    kParameters.ReadRecords(*this, reader, [&](const tRow& row, UWORD n, const cKivNetMessage& record) {
        if (row.mParameter == &kOn)
        {
            on[n] = UBYTEToBool(record.GetUBYTE(0));
            return;
        }
        kParameters.ApplyRecord(*this, row, n, record);
    });
    RemoveStereoInputs(on);
    if (!full)
    {
        // The earlier layout carries no copies of the channels' mutes and faders: fetch them afresh.
        mBypass = 0;
        mFollowFader = 0;
        const char* inputMixer = ObjectName(OBJECT_INPUT_MIXER);
        for (UWORD n = 0; n < kInputs; ++n)
        {
            const UWORD mute = static_cast<UWORD>(kInputMixerMute + n);
            const UWORD fader = static_cast<UWORD>(kInputMixerFader + n);
            AddParameterLink(inputMixer, mute, GetName(), static_cast<UWORD>(P_MUTE_BASE + n), false, true, false);
            AddParameterLink(inputMixer, fader, GetName(), static_cast<UWORD>(P_FADER_BASE + n), false, true, false);
            AddParameterLink(inputMixer, mute, GetName(), static_cast<UWORD>(P_MUTE_BASE + n), false, false, true);
            AddParameterLink(inputMixer, fader, GetName(), static_cast<UWORD>(P_FADER_BASE + n), false, false, true);
        }
    }
    ResetRuntimeState();
    ApplyOnFlags(on);
    ApplyBypass();
    InformAll();
}

void cAutoMicMixer::InformAll()
{
    // Every setting, and the On count, in the order the listeners have always heard them after a status.
    const sParameterDescriptor* const told[] = {
        &kOn,       &kSolo,  &kMode,      &kHPF,     &kLPF,              &kOffAttenuation,
        &kHold,     &kNOMAttenuation,     &kPriority, &kChair,           &kChairDuck,
        &kBestMic,  &kChairSensitivity,   &kOnCount, &kBypass,           &kFollowFader,
        &kMute,     &kFader,
    };
    for (const sParameterDescriptor* parameter : told)
    {
        for (UWORD n = 0; n < parameter->mCount; ++n)
        {
            kParameters.Inform(*this, parameter->Method(n));
        }
    }
}

void cAutoMicMixer::ReplyStatus(const cKivNetMessage* message)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    kParameters.WriteRecords(*this, writer);
    writer.Complete(GetName());
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
}
