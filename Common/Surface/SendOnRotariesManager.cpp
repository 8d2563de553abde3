#include "Common/Surface/SendOnRotariesManager.h"

#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

namespace
{
constexpr UBYTE Size(const sParameterDescriptor& parameter)
{
    return static_cast<UBYTE>(parameter.mCount);
}
} // namespace

// The groups in their order, the order of the status too.
const cSendOnRotariesManager::sGroup cSendOnRotariesManager::kGroupTable[kGroups] = {
    {STRIP_MONO_AUX, Size(kMonoAux), kMonoAux},
    {STRIP_STEREO_AUX, Size(kStereoAux), kStereoAux},
    {STRIP_MONO_MATRIX, Size(kMonoMatrix), kMonoMatrix},
    {STRIP_STEREO_MATRIX, Size(kStereoMatrix), kStereoMatrix},
    {STRIP_MONO_FX_SEND, Size(kMonoFXSend), kMonoFXSend},
    {STRIP_STEREO_FX_SEND, Size(kStereoFXSend), kStereoFXSend},
};

const cSendOnRotariesManager::tRow cSendOnRotariesManager::kParameterRows[] = {
    tRow::Calls<&cSendOnRotariesManager::SetFlag<0>, &cSendOnRotariesManager::FlagValue<0>>(kMonoAux,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<&cSendOnRotariesManager::SetFlag<1>, &cSendOnRotariesManager::FlagValue<1>>(kStereoAux,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<&cSendOnRotariesManager::SetFlag<2>, &cSendOnRotariesManager::FlagValue<2>>(kMonoMatrix,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<&cSendOnRotariesManager::SetFlag<3>, &cSendOnRotariesManager::FlagValue<3>>(kStereoMatrix,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<&cSendOnRotariesManager::SetFlag<4>, &cSendOnRotariesManager::FlagValue<4>>(kMonoFXSend,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<&cSendOnRotariesManager::SetFlag<5>, &cSendOnRotariesManager::FlagValue<5>>(kStereoFXSend,
                                                                                          PARAMETER_PASSED_ON),
};
const cParameterTable<cSendOnRotariesManager> cSendOnRotariesManager::kParameters(
    cSendOnRotariesManager::kParameterRows);

namespace
{
constexpr UWORD kSetStatus = 10;
constexpr UWORD kGetStatus = 11;
constexpr UWORD kRecallStatus = 14;
constexpr UWORD kStatusReply = 2;
} // namespace

cSendOnRotariesManager::cSendOnRotariesManager(tChanged changed, cBatteryBackedSRAMManager* sram)
    : cNetObject("Send-on-rotaries Manager", kParameters.NumberOfParameters())
    , mChanged(std::move(changed))
{
    UseParameterTable(kParameters);
    const sSurfaceMemoryRegions regions(sram, "cSendOnRotariesManager", &mUnkeptMemory, {2, 30, 15, 20, 10, 8, 8, 2});
    mFirstValidity = regions.Region(0);
    for (int g = 0; g < kGroups; ++g)
    {
        mFlags[g] = regions.Region(static_cast<size_t>(1 + g));
    }
    mSecondValidity = regions.Region(7);
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        for (int g = 0; g < kGroups; ++g)
        {
            std::memset(mFlags[g], 0, kGroupTable[g].mSize);
        }
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }
}

cSendOnRotariesManager::~cSendOnRotariesManager()
{
    Unregister();
}

template <int tGroup>
void cSendOnRotariesManager::SetFlag(UWORD index, SLONG flag)
{
    mFlags[tGroup][index] = static_cast<UBYTE>(flag);
    if (mChanged)
    {
        mChanged(kGroupTable[tGroup].mType, static_cast<UBYTE>(index));
    }
}

bool cSendOnRotariesManager::IsSendOnRotaries(eChannelStripType type, UBYTE index) const
{
    for (int g = 0; g < kGroups; ++g)
    {
        if (kGroupTable[g].mType == type)
        {
            return index < kGroupTable[g].mSize && mFlags[g][index] != 0;
        }
    }
    return false;
}

void cSendOnRotariesManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == kSetStatus || method == kRecallStatus)
    {
        ApplyStatus(message);
        return;
    }
    if (method == kGetStatus)
    {
        SendStatus(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSendOnRotariesManager::ApplyStatus(const cKivNetMessage* message)
{
    const UWORD length = message->GetLength();
    if (length < 1 || message->GetUBYTE(0) != kStatusVersion)
    {
        LOG_ERROR("Version mismatch");
        return;
    }
    // Every group's bytes must have come: a status that ends inside a group is refused whole.
    UWORD offset = 1;
    for (int g = 0; g < kGroups && offset < length; ++g)
    {
        const UBYTE count = message->GetUBYTE(offset);
        if (count > kGroupTable[g].mSize)
        {
            break;
        }
        if (offset + 1 + count > length)
        {
            LOG_ERROR("Send-on-rotaries status truncated: %d bytes", length);
            return;
        }
        offset = static_cast<UWORD>(offset + 1 + count);
    }
    offset = 1;
    for (int g = 0; g < kGroups && offset < length; ++g)
    {
        const UBYTE count = message->GetUBYTE(offset);
        // What follows a group too long for its table cannot be placed: reading stops there.
        if (count > kGroupTable[g].mSize)
        {
            LOG_ERROR("Message too big");
            return;
        }
        for (UBYTE i = 0; i < count; ++i)
        {
            const UBYTE flag = BoolToUBYTE(message->GetUBYTE(offset + 1 + i) != 0);
            if (flag != mFlags[g][i])
            {
                mFlags[g][i] = flag;
                if (mChanged)
                {
                    mChanged(kGroupTable[g].mType, i);
                }
                InformOwnUBYTE(static_cast<UWORD>(kGroupTable[g].mFirstParameter + i), flag);
            }
        }
        offset = static_cast<UWORD>(offset + 1 + count);
    }
}

void cSendOnRotariesManager::SendStatus(const cKivNetMessage* request)
{
    UWORD offset = 0;
    mControlMessage.SetLength(98);
    mControlMessage.SetUBYTE(kStatusVersion, offset++);
    for (int g = 0; g < kGroups; ++g)
    {
        mControlMessage.SetUBYTE(kGroupTable[g].mSize, offset++);
        for (UBYTE i = 0; i < kGroupTable[g].mSize; ++i)
        {
            mControlMessage.SetUBYTE(mFlags[g][i], offset++);
        }
    }
    SendControlMessage(request->mConnectionId, request->mSource, kStatusReply, offset);
}

const cSceneSelectNetObject::tRow cSceneSelectNetObject::kParameterRows[] = {
    tRow::Bytes(kGo, PARAMETER_PASSED_ON, &cSceneSelectNetObject::Relay),
    tRow::Bytes(kNext, PARAMETER_PASSED_ON, &cSceneSelectNetObject::Relay),
    tRow::Bytes(kPrevious, PARAMETER_PASSED_ON, &cSceneSelectNetObject::Relay),
    tRow::Bytes(kStep, PARAMETER_PASSED_ON, &cSceneSelectNetObject::Relay),
};
const cParameterTable<cSceneSelectNetObject> cSceneSelectNetObject::kParameters(
    cSceneSelectNetObject::kParameterRows);

cSceneSelectNetObject::cSceneSelectNetObject()
    : cNetObject("Surface Scene Select", kParameters.NumberOfParameters())
{
    UseParameterTable(kParameters);
}

cSceneSelectNetObject::~cSceneSelectNetObject()
{
    Unregister();
}
