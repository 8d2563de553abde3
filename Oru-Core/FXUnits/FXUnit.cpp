/*
 * Keeps an effects slot's program type, program name, audio points and routing flags in step with
 * the network and announces changes as Qt signals. Messages from the slot's manager enter through
 * EntrypointMessage; a new program type can change the IO shape, which updates the input
 * assignments and resends the short flags. Attach makes the links to the manager. It also sets the
 * prefix that decides whether parameter controls address the manager itself or intermediates
 * created on request, so it belongs before the first request for a parameter's object name.
 */
#include "Oru-Core/FXUnits/FXUnit.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"

#include <cstring>

namespace
{
constexpr const char* kNoProgram = "NoProgLoaded";
constexpr UWORD kFXManagerProgramType = PARAMETER_BASE + 0;
constexpr UWORD kFXManagerName = PARAMETER_BASE + 1;
// Values and ranges are numbered in parallel from their own bases: parameter 3 has its value at
// PARAMETER_BASE + 5 and its range at PARAMETER_BASE + 0x35.
constexpr UWORD kFXManagerFirstValue = PARAMETER_BASE + 2;
constexpr UWORD kFXManagerFirstRange = PARAMETER_BASE + 0x32;
// Each flag has eight methods in a row, one per unit, so a unit index above 7 would run into the
// next flag's block.
constexpr UWORD kFirstReturnShort = PARAMETER_BASE + 0x00;
constexpr UWORD kFirstSendShort = PARAMETER_BASE + 0x08;
constexpr UWORD kFirstInsertMode = PARAMETER_BASE + 0x10;
// One byte more than the longest name, for the closing zero.
constexpr UWORD kNameFieldLength = cFXUnit::kNameLength + 1;
} // namespace

cFXUnit::cFXCCIntermediate::cFXCCIntermediate(const char* name)
    : cContinuousControllerDriver(name, 0, 0, false, true)
{
}

cFXUnit::cFXCCIntermediate::~cFXCCIntermediate()
{
    DeleteNetObject();
}

cFXUnit::cFXUnit(UBYTE index, const char* name, cAudioSendRecievePointManager* manager)
    : QObject(nullptr)
    , cNetObject(name, kNumberOfParameters)
    , cAudioRecievePointParent(PARENT_FX_UNIT)
    , cAudioSendPointParent(PARENT_FX_UNIT)
    , mIndex(index)
    , mExpandedIO(FXUnitType(0).mIOShape.mExpandedIO != 0)
    , mProgramName(QString::fromLatin1(kNoProgram))
    , mManager(manager)
{
    // Without a manager the unit has no audio points and no name connections, and the point
    // getters return null.
    if (!manager)
    {
        LOG_ERROR("FX Unit %d without a point manager", index + 1);
        return;
    }
    // Points are numbered in blocks by unit: index 3 owns returns 6 and 7, and its inputs start at
    // 3 * kInputs.
    mFXReturnLeft = manager->GetRecievePoint(TARGET_FX_RETURN_INPUTS, static_cast<UBYTE>(2 * index));
    mFXReturnRight = manager->GetRecievePoint(TARGET_FX_RETURN_INPUTS, static_cast<UBYTE>(2 * index + 1));
    for (int i = 0; i < kInputs; ++i)
    {
        AddRecievePoint(TARGET_FX_UNIT_INPUTS, static_cast<UBYTE>(kInputs * index + i), manager, true);
    }
    for (int i = 0; i < kOutputs; ++i)
    {
        AddSendPoint(SOURCE_FX_OUTPUT, static_cast<UBYTE>(kOutputs * index + i), manager, true);
    }
    // At start this patches outputs 0 and 1 to the slot's FX return.
    manager->UpdateLinkedAssignmentsOf(static_cast<cAudioSendPointParent*>(this));
    // Taken after the assignment update and stored without being sent; UpdateNewObject gives the
    // current values to whoever links later.
    mSendIsShort = ComputeSendIsShort();
    mInsertMode = ComputeInsertMode();
    mReturnIsShort = ComputeReturnIsShort();
    const QList<cAudioRecievePoint*>& inputs = GetRecievePoints();
    connect(inputs[0], &cAudioRecievePoint::SendPointsParentBasedNameChanged, this,
            &cFXUnit::FirstRecievePointsSendPointsParentBasedNameChanged);
    connect(inputs[1], &cAudioRecievePoint::SendPointsParentBasedNameChanged, this,
            &cFXUnit::SecondRecievePointsSendPointsParentBasedNameChanged);
    connect(GetSendPoints()[0], &cAudioSendPoint::FirstRecievePointsParentBasedNameChanged, this,
            &cFXUnit::FirstSendPointsFirstRecievePointsParentBasedNameChanged);
    // Starting values for the three name slots, which compare against them and signal only a real
    // change.
    mFirstInputSourceName = inputs[0]->GetSendPointsParentBasedName();
    mSecondInputSourceName = inputs[1]->GetSendPointsParentBasedName();
    mFirstOutputDestinationName = GetSendPoints()[0]->GetFirstRecievePointsParentBasedName();
}

cFXUnit::~cFXUnit()
{
    Unregister();
    for (auto& intermediate : mIntermediates)
    {
        intermediate.reset();
    }
    // Called here and not left to the base destructors, while the object is still a complete
    // cFXUnit.
    ReleaseRecievePoints();
    ReleaseSendPoints();
}

QByteArray cFXUnit::GetFXManagerName() const
{
    return mPrefix + QByteArray::fromStdString(ObjectName(OBJECT_FX_MANAGER, mIndex));
}

void cFXUnit::Attach(const char* prefix)
{
    // A null or empty prefix leaves both members as they are, so a unit that never had one goes on
    // addressing its manager's parameters directly.
    if (prefix && *prefix)
    {
        mPrefix = QByteArray(prefix);
        mPrefixSet = true;
    }
    const QByteArray manager = GetFXManagerName();
    const QByteArray types = mPrefix + QByteArray(ObjectName(OBJECT_FX_CHANNELS_TYPES));
    // The first two links bring the program type and name in from the manager; the other three
    // carry the flags out, at offsets 2, 0x0A and 0x12 for unit index 2.
    const char* self = GetName();
    // By hand: the unit's own manager is named from its prefix and index at run time.
    AddParameterLink(manager.constData(), kFXManagerProgramType, self, P_PROGRAM_TYPE, false, false, true);
    // By hand: the unit's own manager is named from its prefix and index at run time.
    AddParameterLink(manager.constData(), kFXManagerName, self, P_PROGRAM_NAME, true, false, true);
    // By hand: the unit's method of the types object is counted from its index.
    AddParameterLink(self, P_RETURN_IS_SHORT, types.constData(), static_cast<UWORD>(kFirstReturnShort + mIndex), false,
                     false, true);
    // By hand: the unit's method of the types object is counted from its index.
    AddParameterLink(self, P_SEND_IS_SHORT, types.constData(), static_cast<UWORD>(kFirstSendShort + mIndex), false,
                     false, true);
    // By hand: the unit's method of the types object is counted from its index.
    AddParameterLink(self, P_INSERT_MODE, types.constData(), static_cast<UWORD>(kFirstInsertMode + mIndex), false,
                     false, true);
}

cAudioRecievePoint* cFXUnit::GetAudioRecievePoint(UBYTE input) const
{
    // The second test covers a unit built without a point manager, whose list is empty.
    if (input >= kInputs || input >= GetRecievePoints().size())
    {
        LOG_ERROR("GetAudioRecievePoint(FXInputNumber:%d) out of range", input);
        return nullptr;
    }
    return GetRecievePoints()[input];
}

cAudioSendPoint* cFXUnit::GetAudioSendPoint(UBYTE output) const
{
    if (output >= kOutputs || output >= GetSendPoints().size())
    {
        LOG_ERROR("GecAudioSendPoint(FXOutputNumber:%d) out of range", output);
        return nullptr;
    }
    return GetSendPoints()[output];
}

cAudioSendPoint* cFXUnit::GetFirstInputSource() const
{
    const cAudioRecievePoint* input = GetAudioRecievePoint(0);
    return input ? input->GetSendPoint() : nullptr;
}

sAudioSource cFXUnit::GetFirstInputSourceType() const
{
    const cAudioSendPoint* source = GetFirstInputSource();
    return source ? MakeAudioSource(source->GetType(), source->GetNumber()) : kNoAudioSource;
}

cAudioSendPoint* cFXUnit::GetFirstOutput() const
{
    return GetAudioSendPoint(0);
}

cAudioRecievePoint* cFXUnit::GetFirstOutputDestination() const
{
    const cAudioSendPoint* output = GetFirstOutput();
    if (!output || output->GetRecievePoints().isEmpty())
    {
        return nullptr;
    }
    cAudioRecievePoint* first = output->GetRecievePoints().first();
    // An invalid target counts as no destination, so callers need only test for null.
    return first->GetType() == INVALID_TARGET ? nullptr : first;
}

sAudioTarget cFXUnit::GetFirstOutputDestinationTarget() const
{
    // Returned with its default contents when output 0 leads nowhere.
    sAudioTarget target;
    if (const cAudioRecievePoint* first = GetFirstOutputDestination())
    {
        target.mTargetType = first->GetType();
        target.mTargetNumber = first->GetNumber();
    }
    return target;
}

const sFXUnitType& cFXUnit::GetFXUnitType() const
{
    return cFXProgramDefine::GetFXUnitType(static_cast<ULONG>(mProgramType));
}

void cFXUnit::SetProgramName(const QString& name)
{
    // One Latin-1 byte is one character, so the cut at kNameLength leaves room for the closing
    // zero; characters outside Latin-1 do not survive.
    const QByteArray bytes = name.toLatin1().left(kNameLength);
    {
        // Held from the start of the message until it has been sent, and released before
        // ApplyProgramName, so that handlers of ProgramNameChanged do not run under this lock.
        cRegistryLocker lock;
        cKivNetMessage& message = StartOwnChange(P_PROGRAM_NAME, kNameFieldLength);
        std::memset(message.GetDataPointer(0), 0, kNameFieldLength);
        std::memcpy(message.GetDataPointer(0), bytes.constData(), static_cast<size_t>(bytes.size()));
        InformListeners(&message);
    }
    ApplyProgramName(QString::fromLatin1(bytes));
}

void cFXUnit::ApplyProgramName(const QString& name)
{
    // Trimmed before the comparison, so a name that differs only in padding around it raises no
    // signal.
    const QString trimmed = name.trimmed();
    if (trimmed != mProgramName)
    {
        mProgramName = trimmed;
        emit ProgramNameChanged(trimmed);
    }
}

// Returns the object a control of this parameter has to address. Without a prefix that is the
// manager itself; with one it is an intermediate, created and linked to the manager's range and
// value on the first request and reused afterwards.
QByteArray cFXUnit::GetParamControlObjectName(UWORD parameter)
{
    if (parameter >= kParameters)
    {
        LOG_ERROR("GetParamControlObjectName(%d) out of range", parameter);
        return GetFXManagerName();
    }
    if (!mPrefixSet)
    {
        return GetFXManagerName();
    }
    // Both numbers count from one and are padded to two digits: unit index 0 and parameter 4 give
    // "FX 01 Continuous Control Intermediate 05".
    const QByteArray name = QByteArray("FX ") + QByteArray::number(mIndex + 1).rightJustified(2, '0') +
                            " Continuous Control Intermediate " +
                            QByteArray::number(parameter + 1).rightJustified(2, '0');
    if (!mIntermediates[parameter])
    {
        {
            cRegistryLocker lock;
            mIntermediates[parameter] = std::make_unique<cFXCCIntermediate>(name.constData());
        }
        const QByteArray manager = GetFXManagerName();
        // By hand: the intermediate is made when the program first asks for its parameter.
        AddParameterLink(manager.constData(), static_cast<UWORD>(kFXManagerFirstRange + parameter), name.constData(),
                         M_CONTINUOUS_CONTROLLER_RANGE, false, false, true);
        // By hand: the intermediate is made when the program first asks for its parameter.
        AddParameterLink(manager.constData(), static_cast<UWORD>(kFXManagerFirstValue + parameter), name.constData(),
                         M_CONTINUOUS_CONTROLLER_VALUE, true, false, true);
    }
    return name;
}

// Goes together with the name from GetParamControlObjectName: an intermediate serves one parameter
// through a fixed method, while the manager has a separate method for each parameter.
UWORD cFXUnit::GetParamRangeEntryPoint(UWORD parameter) const
{
    return mPrefixSet ? M_CONTINUOUS_CONTROLLER_RANGE : static_cast<UWORD>(kFXManagerFirstRange + parameter);
}

UWORD cFXUnit::GetParamValueEntryPoint(UWORD parameter) const
{
    return mPrefixSet ? M_CONTINUOUS_CONTROLLER_VALUE : static_cast<UWORD>(kFXManagerFirstValue + parameter);
}

cFXUnit::cFXCCIntermediate* cFXUnit::GetIntermediate(UWORD parameter) const
{
    // Also null for a valid parameter whose object name has not yet been requested under a prefix.
    return parameter < kParameters ? mIntermediates[parameter].get() : nullptr;
}

void cFXUnit::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_PROGRAM_TYPE:
        if (RequireLength(message, 2))
        {
            ProgramTypeChanged(message->GetUWORD(0));
        }
        break;
    case P_PROGRAM_NAME:
    {
        // The text need not end in a zero: reading stops at the first zero, the message's end or
        // kNameLength, whichever comes first.
        const UWORD length = message->GetLength() < kNameLength ? message->GetLength() : kNameLength;
        const char* data = reinterpret_cast<const char*>(message->GetDataPointer(0));
        ApplyProgramName(QString::fromLatin1(data, static_cast<int>(strnlen(data, length))));
        break;
    }
    case P_RETURN_IS_SHORT:
    case P_SEND_IS_SHORT:
    case P_INSERT_MODE:
        // Passed on to the listeners as received; the stored flags are not touched.
        InformListeners(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cFXUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Relies on the flag methods being numbered in a row, from P_RETURN_IS_SHORT to P_INSERT_MODE.
    if (parameter < P_RETURN_IS_SHORT || parameter > P_INSERT_MODE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    mControlMessage.SetLength(1);
    // The same FlagValue as in SendFlag, so a new listener starts with what the existing ones were
    // last told.
    mControlMessage.SetUBYTE(FlagValue(parameter), 0);
    SendControlMessage(connectionId, handle, method, 1);
}

// A short flag reads as 0 while the program has expanded IO, although its member keeps the real
// state: a set mReturnIsShort is sent as 0 under such a program and as 1 again after a change to
// one without. Insert mode is not masked.
UBYTE cFXUnit::FlagValue(UWORD method) const
{
    switch (method)
    {
    case P_RETURN_IS_SHORT:
        return mReturnIsShort && !mExpandedIO ? 1 : 0;
    case P_SEND_IS_SHORT:
        return mSendIsShort && !mExpandedIO ? 1 : 0;
    default:
        return mInsertMode ? 1 : 0;
    }
}

void cFXUnit::SendFlag(UWORD method)
{
    cRegistryLocker lock;
    InformOwnUBYTE(method, FlagValue(method));
}

void cFXUnit::ProgramTypeChanged(int programType)
{
    if (programType == mProgramType)
    {
        return;
    }
    // Read before mProgramType is replaced, because GetFXUnitType looks the type up by that
    // member.
    const int oldFamily = GetFXUnitType().mType;
    mProgramType = programType;
    const bool expanded = GetFXUnitType().mIOShape.mExpandedIO != 0;
    if (expanded != mExpandedIO)
    {
        // Stored before the assignment update, so that any flag sent during it is already masked
        // for the new shape.
        mExpandedIO = expanded;
        const bool returnShort = mReturnIsShort;
        const bool sendShort = mSendIsShort;
        if (mManager)
        {
            // The unit is both a receive and a send parent; the cast selects the update for its
            // inputs, where the constructor selects the one for its outputs.
            mManager->UpdateLinkedAssignmentsOf(static_cast<cAudioRecievePointParent*>(this));
        }
        // A flag the validation changed has been sent already; the others depend on the new IO shape.
        if (returnShort == mReturnIsShort)
        {
            SendFlag(P_RETURN_IS_SHORT);
        }
        if (sendShort == mSendIsShort)
        {
            SendFlag(P_SEND_IS_SHORT);
        }
        emit ExpandedIOTypeChanged(this);
    }
    if (GetFXUnitType().mType != oldFamily)
    {
        emit EFXUnitTypeChanged(this);
    }
    // Sent for every change of program type, after the two narrower signals, which go out only
    // when the IO shape or the family differs. All of them find the new type already stored.
    emit IFXDSPProgTypeChanged(this);
}

void cFXUnit::FirstRecievePointsSendPointsParentBasedNameChanged(QString Name)
{
    if (Name != mFirstInputSourceName)
    {
        mFirstInputSourceName = Name;
        emit FirstRecievePointNameChanged(Name);
    }
}

void cFXUnit::SecondRecievePointsSendPointsParentBasedNameChanged(QString Name)
{
    if (Name != mSecondInputSourceName)
    {
        mSecondInputSourceName = Name;
        emit SecondRecievePointNameChanged(Name);
    }
}

// Follows output 0 alone; the constructor connects no name signal for the other outputs.
void cFXUnit::FirstSendPointsFirstRecievePointsParentBasedNameChanged(QString Name)
{
    if (Name != mFirstOutputDestinationName)
    {
        mFirstOutputDestinationName = Name;
        emit FirstSendPointNameChanged(Name);
    }
}

void cFXUnit::PrintSendRecievePoints() const
{
    // The index is printed counting from zero, unlike the constructor's message, which counts from
    // one.
    LOG_ERROR("FXUnit: %d,   IFXDSPProgType: %d,   \"%s\"", mIndex, mProgramType,
              mProgramName.toLatin1().constData());
    PrintRecievePoints();
    PrintSendPoints();
}
