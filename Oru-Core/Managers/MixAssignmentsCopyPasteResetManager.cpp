/*
 * Serves copy, paste and reset of the mix assignments, sends and DCA assignments of one strip at a
 * time. VisitLayout is the single definition of which fields a strip type's record holds and in
 * what order; measuring, writing, reading and resetting a record all run a visitor over it, so
 * they stay in step. Requests enter through EntrypointMessage, are checked against the strip types
 * and the strips present, and then read or write values through mStrips. The layouts depend on the
 * present mix types and on the stereo links held in mInputStrips, so the same strip type can have
 * records of different lengths.
 */
#include "Oru-Core/Managers/MixAssignmentsCopyPasteResetManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetHelpers.h"

namespace
{
constexpr int kMixes = 30;
constexpr int kDCAs = 16;
// Two channels for each of the 8 FX returns, so an index halved gives the return: channels 6 and 7
// belong to return 3.
constexpr int kFXReturnChannels = 16;
constexpr int kInputChannels = 48;
// The header of a set-status record: version, destination key, source key.
constexpr size_t kSetHeaderLength = 5;
// The header of a get-status reply: version and key.
constexpr size_t kReplyHeaderLength = 3;

// A run of strips of one type and class, in a list.
struct sRun
{
    eChannelStripType mType;
    UBYTE mCount;
    eMixAssignmentStripClass mClass;
};

// A range test, so it depends on the aux and FX send types standing together in the enum.
bool IsSendMix(eChannelStripType type)
{
    return type >= STRIP_MONO_AUX && type <= STRIP_STEREO_FX_SEND;
}

// Used to step from a send's on value to the two word values after it, so those three enumerators
// must stay consecutive for every kind of send.
eMixAssignmentValue Offset(eMixAssignmentValue first, int step)
{
    return static_cast<eMixAssignmentValue>(first + step);
}
} // namespace

cMixAssignmentsCopyPasteResetManager::cMixAssignmentsCopyPasteResetManager(cMixAssignmentStrips* strips,
                                                                           const sInputConfigurationSettings& inputs,
                                                                           const char* name)
    : cNetObject(name, 0, false, false)
    , mStrips(strips)
{
    // Fills mInputStrips before any layout is visited; while it is empty, group and aux layouts
    // would hold no input fields.
    SetInputConfiguration(inputs);
}

cMixAssignmentsCopyPasteResetManager::~cMixAssignmentsCopyPasteResetManager()
{
    Unregister();
}

// Lists the input strips that group, aux and FX send layouts visit. A linked pair appears once,
// under its even channel: with channels 2 and 3 linked the list runs 0, 1, 2, 4, 5. Each link thus
// shortens a group record by one byte and an aux record by five.
void cMixAssignmentsCopyPasteResetManager::SetInputConfiguration(const sInputConfigurationSettings& inputs)
{
    mInputs = inputs;
    mInputStrips.clear();
    for (int channel = 0; channel < kInputChannels;)
    {
        mInputStrips.push_back(static_cast<UBYTE>(channel));
        const bool linkedPair = channel % 2 == 0 && mInputs.mStereoLinked[channel / 2];
        channel += linkedPair ? 2 : 1;
    }
}

// Gives the present strips of a list in ascending number within each run. The order matters,
// because matrix and DCA records are laid out by it. Without mStrips the result is empty.
std::vector<sChannelStripKey> cMixAssignmentsCopyPasteResetManager::GetStripList(eStripList list) const
{
    static const sRun kInputs[] = {{STRIP_INPUT, 48, MIX_STRIP_INPUT}};
    static const sRun kGroups[] = {{STRIP_MONO_GROUP, 30, MIX_STRIP_GROUP}, {STRIP_STEREO_GROUP, 30, MIX_STRIP_GROUP}};
    static const sRun kAuxes[] = {{STRIP_MONO_AUX, 30, MIX_STRIP_AUX}, {STRIP_STEREO_AUX, 30, MIX_STRIP_AUX}};
    static const sRun kFXSends[] = {{STRIP_MONO_FX_SEND, 8, MIX_STRIP_AUX}, {STRIP_STEREO_FX_SEND, 8, MIX_STRIP_AUX}};
    static const sRun kMains[] = {{STRIP_MONO_MAIN, 1, MIX_STRIP_MAIN}, {STRIP_STEREO_MAIN, 1, MIX_STRIP_MAIN}};
    static const sRun kMatrices[] = {{STRIP_MONO_MATRIX, 20, MIX_STRIP_MATRIX},
                                     {STRIP_STEREO_MATRIX, 10, MIX_STRIP_MATRIX}};
    static const sRun kFXReturns[] = {{STRIP_FX_RETURN, 8, MIX_STRIP_FX_RETURN}};
    struct sRuns
    {
        const sRun* mRuns;
        int mCount;
    };
    // Indexed by the eStripList value, so the entries must follow that enum's order. LIST_ALL has
    // no entry and has to return before the lookup.
    const sRuns lists[] = {{kInputs, 1}, {kGroups, 2}, {kAuxes, 2}, {kFXSends, 2}, {kMains, 2}, {kMatrices, 2},
                           {kFXReturns, 1}};
    std::vector<sChannelStripKey> strips;
    if (list == LIST_ALL)
    {
        // This sequence is also the byte order of a DCA record, so moving a list here changes how
        // such records are read.
        for (eStripList part : {LIST_INPUTS, LIST_FX_RETURNS, LIST_GROUPS, LIST_AUXES, LIST_FX_SENDS, LIST_MAINS,
                                LIST_MATRICES})
        {
            const std::vector<sChannelStripKey> more = GetStripList(part);
            strips.insert(strips.end(), more.begin(), more.end());
        }
        return strips;
    }
    const sRuns& runs = lists[list];
    for (int r = 0; r < runs.mCount; ++r)
    {
        const sRun& run = runs.mRuns[r];
        for (int number = 0; number < run.mCount; ++number)
        {
            const sChannelStripKey key{run.mType, static_cast<UBYTE>(number)};
            if (mStrips && mStrips->HasStrip(key, run.mClass))
            {
                strips.push_back(key);
            }
        }
    }
    return strips;
}

bool cMixAssignmentsCopyPasteResetManager::CanCopy(eChannelStripType type)
{
    return (type >= STRIP_INPUT && type <= STRIP_STEREO_FX_SEND) || (type >= STRIP_MONO_MATRIX && type <= STRIP_DCA);
}

// Reaches up to the IEM type, which Reset handles in a case of its own although VisitLayout has no
// record for it.
bool cMixAssignmentsCopyPasteResetManager::CanReset(eChannelStripType type)
{
    return type >= STRIP_INPUT && type <= STRIP_STEREO_IEM;
}

bool cMixAssignmentsCopyPasteResetManager::IsCompatible(eChannelStripType source, eChannelStripType destination)
{
    return cCopyPasteResetHelpers::AreMixAssignmentsCompatible(source, destination);
}

// Layouts.

void cMixAssignmentsCopyPasteResetManager::VisitLayout(eChannelStripType layoutType, const sChannelStripKey& key,
                                                      const tFieldVisitor& visit) const
{
    // A send takes five bytes: one for the on flag and two for each of the word values that follow
    // it.
    auto block = [&visit](const sChannelStripKey& strip, eMixAssignmentValue on, UBYTE index) {
        visit({strip, on, index, false});
        visit({strip, Offset(on, 1), index, true});
        visit({strip, Offset(on, 2), index, true});
    };
    // On a paste, layoutType is the source's type while key is the destination strip: the first
    // decides the fields and their order, the second where the values land.
    switch (layoutType)
    {
    case STRIP_INPUT:
    case STRIP_FX_RETURN:
        for (UBYTE mix = 0; mix < kMixes; ++mix)
        {
            visit({key, MIX_VALUE_MIX_ASSIGN, mix, false});
        }
        for (UBYTE mix = 0; mix < kMixes; ++mix)
        {
            // Mixes of other types take no bytes here, so later positions shift with the mix
            // configuration. With 10 send mixes the main assign comes after 30 + 10 * 5 = 80 data
            // bytes.
            if (IsSendMix(mStrips->GetMixTypeForMixNumber(mix)))
            {
                block(key, MIX_VALUE_MIX_SEND_ON, mix);
            }
        }
        visit({key, MIX_VALUE_MAIN_ASSIGN, 0, false});
        visit({key, MIX_VALUE_MAIN_PAN, 0, true});
        for (UBYTE dca = 0; dca < kDCAs; ++dca)
        {
            visit({key, MIX_VALUE_DCA_ASSIGN, dca, false});
        }
        return;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        for (UBYTE input : mInputStrips)
        {
            visit({key, MIX_VALUE_INPUT_ASSIGN, input, false});
        }
        for (UBYTE channel = 0; channel < kFXReturnChannels; ++channel)
        {
            visit({key, MIX_VALUE_FX_RETURN_ASSIGN, channel, false});
        }
        return;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        for (UBYTE input : mInputStrips)
        {
            block(key, MIX_VALUE_INPUT_SEND_ON, input);
        }
        for (UBYTE channel = 0; channel < kFXReturnChannels; ++channel)
        {
            block(key, MIX_VALUE_FX_RETURN_SEND_ON, channel);
        }
        // Tests the layout's type and not the key's, because the record's own type decides whether
        // group sends are in it.
        if (layoutType == STRIP_MONO_AUX || layoutType == STRIP_STEREO_AUX)
        {
            for (const sChannelStripKey& group : GetStripList(LIST_GROUPS))
            {
                // The index is the group's mix number, which is not the same thing as its strip
                // number.
                block(key, MIX_VALUE_GROUP_SEND_ON, mStrips->GetMixNumber(group));
            }
        }
        return;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
    {
        // A matrix's sends are stored on the strips that feed it. The key therefore supplies only
        // the index, and the visited strips are the groups, auxes and mains.
        const UBYTE matrix = mStrips->GetMixNumber(key);
        for (eStripList list : {LIST_GROUPS, LIST_AUXES, LIST_MAINS})
        {
            for (const sChannelStripKey& strip : GetStripList(list))
            {
                block(strip, MIX_VALUE_MATRIX_SEND_ON, matrix);
            }
        }
        return;
    }
    case STRIP_DCA:
        // As with a matrix, the assignment is stored on the member strips; the DCA's number is the
        // index, and each present strip takes one byte.
        for (const sChannelStripKey& strip : GetStripList(LIST_ALL))
        {
            visit({strip, MIX_VALUE_DCA_ASSIGN, key.mNumber, false});
        }
        return;
    // A type without a record visits no field, so its length is 0.
    default:
        return;
    }
}

// Counts by walking the layout itself, which keeps the length right when a layout changes. A group
// with no linked inputs gives 48 + 16 = 64 bytes; with three pairs linked it gives 61.
size_t cMixAssignmentsCopyPasteResetManager::LayoutLength(eChannelStripType layoutType,
                                                           const sChannelStripKey& key) const
{
    size_t length = 0;
    VisitLayout(layoutType, key, [&length](const sField& field) { length += field.mWord ? 2 : 1; });
    return length;
}

// Messages.

void cMixAssignmentsCopyPasteResetManager::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleDirectStatusMethods(
            message, [this, message] { SetStatus(message); }, [this, message] { GetStatus(message); }))
    {
        return;
    }
    switch (message->mMethod)
    {
    // Acts for the one strip whose type and number are in the message, despite the "all" in the
    // method's name.
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        ResetStatus(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// Answers a two-byte request, type then number, with the strip's record. Each refusal sends
// M_REPLY_FAIL with length 0, so the requester gets a reply on every path.
void cMixAssignmentsCopyPasteResetManager::GetStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 2))
    {
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_FAIL, 0);
        return;
    }
    const sChannelStripKey key{static_cast<eChannelStripType>(message->GetUBYTE(0)), message->GetUBYTE(1)};
    // Stored before the checks below, so a request that is then refused is recorded too; one that
    // is too short is not.
    mLastRequest = key;
    if (!CanCopy(key.mType))
    {
        LOG_ERROR("Cannot Copy mix assignments for channel type %d", key.mType);
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_FAIL, 0);
        return;
    }
    // VisitLayout and the value reads use mStrips without testing it, so a null pointer has to be
    // turned away here.
    if (!mStrips || !mStrips->HasStrip(key, MixAssignmentClassOf(key.mType)))
    {
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_FAIL, 0);
        return;
    }
    const bool channel = key.mType == STRIP_INPUT || key.mType == STRIP_FX_RETURN;
    const size_t data = LayoutLength(key.mType, key);
    // Inputs and FX returns have one fixed length however many send mixes there are; other types
    // get their exact size, such as 3 + 64 = 67 for a group with no linked inputs.
    const size_t length = channel ? kChannelStatusLength : kReplyHeaderLength + data;
    cStatusWriter writer(mControlMessage, static_cast<UWORD>(length));
    writer.Byte(kStatusVersion);
    writer.Byte(key.mType);
    writer.Byte(key.mNumber);
    const bool monoMatrix = key.mType == STRIP_MONO_MATRIX;
    VisitLayout(key.mType, key, [this, &writer, monoMatrix](const sField& field) {
        UWORD value = mStrips->GetValue(field.mStrip, field.mValue, field.mIndex);
        // A mono matrix's record carries centre pans whatever is stored, so pasting it centres
        // those pans on the destination.
        if (monoMatrix && field.mValue == MIX_VALUE_MATRIX_SEND_PAN)
        {
            value = kCentrePan;
        }
        if (field.mWord)
        {
            writer.Word(value);
        }
        else
        {
            writer.Byte(value != 0 ? 1 : 0);
        }
    });
    // Bytes after an input's or FX return's data carry nothing.
    while (writer.Position() < length)
    {
        writer.Byte(0);
    }
    if (!writer.Complete(GetName()))
    {
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_FAIL, 0);
        return;
    }
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, static_cast<UWORD>(length));
}

// Pastes a record onto the destination strip. All checks come before the first write, so a refused
// message leaves the values as they were. No reply is sent; most refusals are logged, but a
// destination that is not present is passed over silently.
void cMixAssignmentsCopyPasteResetManager::SetStatus(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    if (!reader.Has(kSetHeaderLength))
    {
        LOG_ERROR("Mix assignments status of %d bytes too short for its header; ignored", message->GetLength());
        return;
    }
    const UBYTE version = reader.Byte();
    // Braced initialisation evaluates its elements left to right, which guarantees that the type
    // byte is read before the number byte. Function arguments would not give that order.
    const sChannelStripKey destination{static_cast<eChannelStripType>(reader.Byte()), reader.Byte()};
    const sChannelStripKey source{static_cast<eChannelStripType>(reader.Byte()), reader.Byte()};
    if (version != kStatusVersion)
    {
        LOG_ERROR("Version number mismatch");
        return;
    }
    if (!CanPaste(destination.mType))
    {
        LOG_ERROR("Cannot Paste mix assignments for channel type %d", destination.mType);
        return;
    }
    // The type is a raw byte cast to the enum, so its upper bound is tested before the
    // compatibility lookup sees it.
    if (source.mType > STRIP_MIDI_STRIP || !IsCompatible(source.mType, destination.mType))
    {
        LOG_ERROR("Mix assignments for channel type %d are not compatible with channel type %d", destination.mType,
                  source.mType);
        return;
    }
    if (!mStrips || !mStrips->HasStrip(destination, MixAssignmentClassOf(destination.mType)))
    {
        return;
    }
    // The source's layout must be there whole before anything changes.
    const size_t needed = LayoutLength(source.mType, destination);
    // Asks for at least the needed bytes, so the zero padding after an input's or FX return's data
    // is accepted and left unread.
    if (!reader.Has(needed))
    {
        LOG_ERROR("Mix assignments status of %d bytes too short for channel type %d; ignored", message->GetLength(),
                  source.mType);
        return;
    }
    // Reads with the same walk that GetStatus writes with, taking two bytes or one as each field
    // says. Any nonzero flag byte is stored as 1.
    VisitLayout(source.mType, destination, [this, &reader](const sField& field) {
        const UWORD value = field.mWord ? reader.Word() : (reader.Byte() != 0 ? 1 : 0);
        mStrips->SetValue(field.mStrip, field.mValue, field.mIndex, value);
    });
    // Done once after the last field, so the banks are reconnected with the whole record in place.
    mStrips->ReconnectAllBanks();
}

void cMixAssignmentsCopyPasteResetManager::ResetStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 2))
    {
        return;
    }
    const sChannelStripKey key{static_cast<eChannelStripType>(message->GetUBYTE(0)), message->GetUBYTE(1)};
    if (!CanReset(key.mType))
    {
        LOG_ERROR("Cannot Reset mix assignments for channel type %d", key.mType);
        return;
    }
    if (!mStrips || !mStrips->HasStrip(key, MixAssignmentClassOf(key.mType)))
    {
        return;
    }
    // Reset only stores values; the reconnect has to follow it, as it does after a paste.
    Reset(key);
    mStrips->ReconnectAllBanks();
}

// Resets.

std::vector<int> cMixAssignmentsCopyPasteResetManager::FXSendOfMixes() const
{
    // Mono FX sends count one each, the two mix numbers of a stereo FX send one together; -1 for other mixes.
    std::vector<int> fxSends(kMixes, -1);
    // Starts at -1 so that the first FX send found becomes 0. Mixes typed mono, stereo, stereo,
    // stereo, stereo FX send give 0, 1, 1, 2, 2.
    int fxSend = -1;
    bool pairOpen = false;
    for (UBYTE mix = 0; mix < kMixes; ++mix)
    {
        const eChannelStripType type = mStrips->GetMixTypeForMixNumber(mix);
        if (type == STRIP_MONO_FX_SEND || (type == STRIP_STEREO_FX_SEND && !pairOpen))
        {
            ++fxSend;
        }
        // True only after the first half of a stereo pair. The second half closes it, so a stereo
        // mix right after counts as a new send.
        pairOpen = type == STRIP_STEREO_FX_SEND && !pairOpen;
        if (type == STRIP_MONO_FX_SEND || type == STRIP_STEREO_FX_SEND)
        {
            fxSends[mix] = fxSend;
        }
    }
    return fxSends;
}

// Here key is the strip being reset, which for matrices and DCAs differs from field.mStrip, the
// strip that holds the value.
UWORD cMixAssignmentsCopyPasteResetManager::DefaultValue(const sChannelStripKey& key, const sField& field,
                                                         const std::vector<int>& fxSendOfMixes) const
{
    switch (field.mValue)
    {
    case MIX_VALUE_MAIN_ASSIGN:
        return 1;
    case MIX_VALUE_MAIN_PAN:
    case MIX_VALUE_MIX_SEND_PAN:
    case MIX_VALUE_INPUT_SEND_PAN:
    case MIX_VALUE_FX_RETURN_SEND_PAN:
    case MIX_VALUE_GROUP_SEND_PAN:
    case MIX_VALUE_MATRIX_SEND_PAN:
        return kCentrePan;
    // Mixes that are not FX sends hold -1, which matches no strip number, so their sends go on.
    case MIX_VALUE_MIX_SEND_ON:
        // An FX return does not feed the FX send of its own number.
        return key.mType == STRIP_FX_RETURN && fxSendOfMixes[field.mIndex] == key.mNumber ? 0 : 1;
    // Halving the channel index finds both sides: for an FX channel number of 2, indexes 4 and 5
    // get 0 and the other fourteen get 1.
    case MIX_VALUE_FX_RETURN_SEND_ON:
        // An FX send does not feed its own effect unit's return (both of its channels) back to itself.
        return (key.mType == STRIP_MONO_FX_SEND || key.mType == STRIP_STEREO_FX_SEND) &&
                       field.mIndex / 2 == mStrips->GetFXChannelNumber(key)
                   ? 0
                   : 1;
    case MIX_VALUE_INPUT_SEND_ON:
    case MIX_VALUE_GROUP_SEND_ON:
    case MIX_VALUE_MATRIX_SEND_ON:
        return 1;
    default:
        // Assignments off, levels 0.
        return 0;
    }
}

// Mains, wedges and IEMs have no layout, so their resets write directly to the strips assigned to
// them. The caller must have checked mStrips and the strip's presence.
void cMixAssignmentsCopyPasteResetManager::Reset(const sChannelStripKey& key)
{
    switch (key.mType)
    {
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    {
        // The two mains have separate assign values, so resetting one leaves the other's
        // assignments alone. The fader levels and pans written below are shared, and either reset
        // changes them.
        const eMixAssignmentValue assign =
            key.mType == STRIP_STEREO_MAIN ? MIX_VALUE_MAIN_ASSIGN : MIX_VALUE_SECOND_MAIN_ASSIGN;
        for (eStripList list : {LIST_INPUTS, LIST_FX_RETURNS})
        {
            for (const sChannelStripKey& strip : GetStripList(list))
            {
                mStrips->SetValue(strip, assign, 0, 1);
                mStrips->SetValue(strip, MIX_VALUE_FADER_LEVEL, 0, 0);
                mStrips->SetValue(strip, MIX_VALUE_MAIN_PAN, 0, kCentrePan);
            }
        }
        for (const sChannelStripKey& group : GetStripList(LIST_GROUPS))
        {
            // Groups are taken off the main while inputs and FX returns are put on it.
            mStrips->SetValue(group, assign, 0, 0);
        }
        return;
    }
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
    {
        const eMixAssignmentValue assign = key.mType == STRIP_MONO_WEDGE ? MIX_VALUE_WEDGE_ASSIGN : MIX_VALUE_IEM_ASSIGN;
        for (const sChannelStripKey& strip : GetStripList(LIST_ALL))
        {
            mStrips->SetValue(strip, assign, 0, 0);
        }
        return;
    }
    default:
    {
        // Every other strip goes back field by field over its own record's layout.
        const std::vector<int> fxSendOfMixes = FXSendOfMixes();
        VisitLayout(key.mType, key, [this, &key, &fxSendOfMixes](const sField& field) {
            mStrips->SetValue(field.mStrip, field.mValue, field.mIndex, DefaultValue(key, field, fxSendOfMixes));
        });
        // The fader level is not part of the record, so a paste leaves it alone and a reset has to
        // write it separately.
        if (key.mType == STRIP_INPUT || key.mType == STRIP_FX_RETURN)
        {
            mStrips->SetValue(key, MIX_VALUE_FADER_LEVEL, 0, 0);
        }
        return;
    }
    }
}
