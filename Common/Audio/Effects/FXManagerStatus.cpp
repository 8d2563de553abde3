// An FX unit's status record, described once by a status layout: version, program type, name (19 bytes), slots
// 0-23, wet/dry (versions 2 and 3; a version 1 record reads it as the default), slots 24-47 (version 3; an older
// record reads them as 0, which clears them). The layout reads a record into its values whole; the unit then
// applies them with its program change, its ranges and its informs.

#include "Common/Audio/Effects/FXManagerNetObject.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusLayout.h"

#include <cstring>

namespace
{
using tUnit = cFXManagerNetObject;

// The values of a status record as the layout writes and reads them.
struct sFXStatusValues
{
    // The defaults matter before reading too: SetStatus passes a fresh record to the layout to
    // learn the expected length.
    UWORD mProgram = 0;
    UBYTE mName[tUnit::kNameLength] = {};
    UWORD mValues[tUnit::kSlots] = {};
    UWORD mWetDry = 0;
};
// Nothing is worked out before a record is read.
struct sFXStatusContext
{
};
using tLayout = cStatusLayout<sFXStatusValues, sFXStatusContext>;
using tItems = tLayout::tItems;
using tEntries = tLayout::tEntries;

// The record splits the slots into two halves with the wet/dry between them, so slot kHalf + i is
// item i of the second half.
constexpr UWORD kHalf = kIFXDefinitionSlots;

// The second number is the first version that carries the field, and the third is the value an
// older record gets. The lengths follow: 1 + 2 + 19 + 48 = 70 bytes for version 1, 72 with the
// wet/dry, and 120 with the second 24 slots.
constexpr sStatusField kProgramField[] = {{eParameterForm::WORD, 1}};
constexpr sStatusField kNameField[] = {{eParameterForm::BYTE, 1}};
constexpr sStatusField kFirstValueField[] = {{eParameterForm::WORD, 1}};
constexpr sStatusField kWetDryField[] = {{eParameterForm::WORD, 2, tUnit::kDefaultWetDry}};
constexpr sStatusField kSecondValueField[] = {{eParameterForm::WORD, 3, 0}};

// A fixed count in the form the layout calls; the record and the bytes are ignored because no
// count depends on them.
template <UWORD tCount>
UWORD Items(const sFXStatusValues&, const UBYTE*)
{
    return tCount;
}

// The order here is the byte order of the record, so moving an item changes the format for stored
// records as well. Each item pairs a function that writes from the record with one that reads into
// it, and the two have to name the same member.
const tItems kItems[] = {
    tItems::Of(
        kProgramField, &tLayout::Once,
        [](const sFXStatusValues& record, int, UWORD, SLONG* values) { values[0] = record.mProgram; },
        [](sFXStatusValues& record, const sFXStatusContext&, int, UWORD, const SLONG* values) {
            record.mProgram = static_cast<UWORD>(values[0]);
        }),
    tItems::Of(
        kNameField, &Items<tUnit::kNameLength>,
        [](const sFXStatusValues& record, int, UWORD i, SLONG* values) { values[0] = record.mName[i]; },
        [](sFXStatusValues& record, const sFXStatusContext&, int, UWORD i, const SLONG* values) {
            record.mName[i] = static_cast<UBYTE>(values[0]);
        }),
    tItems::Of(
        kFirstValueField, &Items<kHalf>,
        [](const sFXStatusValues& record, int, UWORD i, SLONG* values) { values[0] = record.mValues[i]; },
        [](sFXStatusValues& record, const sFXStatusContext&, int, UWORD i, const SLONG* values) {
            record.mValues[i] = static_cast<UWORD>(values[0]);
        }),
    tItems::Of(
        kWetDryField, &tLayout::Once,
        [](const sFXStatusValues& record, int, UWORD, SLONG* values) { values[0] = record.mWetDry; },
        [](sFXStatusValues& record, const sFXStatusContext&, int, UWORD, const SLONG* values) {
            record.mWetDry = static_cast<UWORD>(values[0]);
        }),
    tItems::Of(
        kSecondValueField, &Items<kHalf>,
        [](const sFXStatusValues& record, int, UWORD i, SLONG* values) { values[0] = record.mValues[kHalf + i]; },
        [](sFXStatusValues& record, const sFXStatusContext&, int, UWORD i, const SLONG* values) {
            record.mValues[kHalf + i] = static_cast<UWORD>(values[0]);
        }),
};
const tEntries kEntries[] = {
    tEntries::Of(&tLayout::Once, [](const sFXStatusValues&, UWORD) { return 0; }, kItems),
};
// Versions 1 to 3 read, version 3 the fullest; the header has no counts.
const tLayout kLayout(3, 1, 0, [](const sFXStatusValues&, UBYTE*) {}, kEntries);
} // namespace

// Version and length are checked before anything is stored, so a refused record leaves the unit as
// it was. After that the order matters: program first, then slots and wet/dry, then the clamp, and
// the publication last so that listeners get the corrected values.
void cFXManagerNetObject::SetStatus(const cKivNetMessage* message, bool excludeSender)
{
    cStatusReader reader(*message);
    const UBYTE version = reader.Byte();
    if (!reader.Ok())
    {
        RequireLength(message, 1);
        return;
    }
    if (!kLayout.Reads(version))
    {
        LOG_ERROR("SetStatus unhandled version number: %d", version);
        return;
    }
    sFXStatusValues record;
    if (!RequireLength(message, static_cast<UWORD>(kLayout.Length(record, nullptr, version))))
    {
        return;
    }
    kLayout.Read(record, sFXStatusContext{}, reader, nullptr, version);

    // Version 1 is accepted but not answered with; such a unit answers with version 2, which adds
    // the wet/dry.
    mStatusVersion = version == 1 ? 2 : version;
    ULONG program = record.mProgram;
    bool programChanged = program != mProgramType.Get();
    if (program >= IFX_PROG_COUNT)
    {
        mStatusVersion = 2;
        program = IFX_PROG_EMPTY_RACK;
        // Compared again with the replacement, since the unknown number differs from whatever is
        // stored. A second record with the same unknown program then finds the empty rack in place
        // and starts no new load.
        programChanged = mProgramType.Get() != IFX_PROG_EMPTY_RACK;
    }
    // Has to be stored before ClampAll, which takes its ranges from the stored program.
    mProgramType = program;
    // Copies all 19 bytes and adds no terminator, so a name that fills them has none.
    memcpy(mName, record.mName, kNameLength);
    // A slot is handed over again when it changed, and every slot when the program did.
    auto takeSlots = [&](UBYTE first, UBYTE count) {
        for (UBYTE slot = first; slot < first + count; ++slot)
        {
            if (programChanged || record.mValues[slot] != mValues.Get(slot))
            {
                mValues.Set(slot, record.mValues[slot]);
                mChanged[slot] = true;
            }
        }
    };
    takeSlots(0, kHalf);
    // A bad wet/dry does not reject the record: the old setting stays and the rest is still
    // applied.
    if (record.mWetDry > kMaximumWetDry)
    {
        LOG_ERROR("Value Out of Range = %d", record.mWetDry);
    }
    else
    {
        mWetDry = record.mWetDry;
    }
    ApplyWetDry();
    takeSlots(kHalf, kHalf);
    // Runs once both halves are in. Its answer is not needed, because the whole status is
    // published below in any case.
    ClampAll();
    if (program == IFX_PROG_BUCKET_BRIGADE || program == IFX_PROG_DELAY)
    {
        const UBYTE lock = cFXProgramDefine::GetParameterIndex(program, IFX_PARAM_LOCK_GLOBAL, IFX_SUB_NULL);
        // A lock that is on counts as changed even if it was on before. Otherwise, at an unchanged
        // tempo, FollowGlobalTempo would leave the delays from the record in place instead of the
        // global tempo.
        mChanged[lock] = mChanged[lock] || cFXProgramDefine::RawToStep(mValues.Get(lock)) != 0;
    }
    if (programChanged)
    {
        // Set but not cleared here: a second status with the same program must not cancel a change
        // still waiting to load.
        mProgramChanged = true;
    }
    PublishAll(message, excludeSender);
}

// Copies all 48 values and 19 name bytes whatever the version, so the caller's arrays must be that
// long even when full is false. The writer has to be made with StatusLength for the same flag.
void cFXManagerNetObject::WriteStatus(cStatusWriter& writer, bool full, UWORD programType, const char* name,
                                      const UWORD* values, UWORD wetDry)
{
    sFXStatusValues record;
    record.mProgram = programType;
    memcpy(record.mName, name, kNameLength);
    memcpy(record.mValues, values, sizeof record.mValues);
    record.mWetDry = wetDry;
    kLayout.Write(record, writer, full ? 3 : 2);
}

bool cFXManagerNetObject::WriteOwnStatus(cKivNetMessage& message) const
{
    // One flag decides both the writer's length and the version written, so the two cannot
    // disagree.
    const bool full = mStatusVersion.Get() == 3;
    UWORD values[kSlots];
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        // WriteStatus needs a plain array of values, while the stored ones are read slot by slot.
        values[slot] = mValues.Get(slot);
    }
    cStatusWriter writer(message, StatusLength(full));
    WriteStatus(writer, full, static_cast<UWORD>(mProgramType.Get()), mName, values, mWetDry.Get());
    return writer.Complete(GetName());
}

void cFXManagerNetObject::WriteStatusRecord(const cFXManagerNetObject& unit, UWORD, cKivNetMessage& message)
{
    unit.WriteOwnStatus(message);
}

void cFXManagerNetObject::SendStatus(UWORD connectionId, UWORD handle, UWORD method)
{
    // The message goes out only if the record was written completely; otherwise the requester gets
    // no answer from here.
    if (WriteOwnStatus(mControlMessage))
    {
        SendControlMessage(connectionId, handle, method, mControlMessage.GetLength());
    }
}
