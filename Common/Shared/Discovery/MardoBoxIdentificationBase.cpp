/*
 * Answers identification requests about a unit and keeps its name in memory, in a file and with
 * its listeners. Construction puts a default name in place, lets an acceptable stored name replace
 * it and writes the result back. Incoming messages split in two: the box-type and status requests
 * are answered directly to the asker, while the rest goes to cNetObject and the parameter table,
 * whose name row checks, stores and saves a new name. Each tick compares the connection count with
 * the last one told.
 */
#include "Common/Shared/Discovery/MardoBoxIdentificationBase.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/MessageString.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace
{
// The first line of the name file is read up to this many bytes; a longer one is refused anyway.
constexpr qint64 kNameLineLimit = 256;

// Drops the blanks (and NULs) that pad a name at its end.
void TrimTrailingBlanks(char* name, int length)
{
    // Runs backwards and stops at the first other character, so blanks inside a name survive:
    // "Desk 1" padded to 16 loses indexes 15 down to 6. A name of blanks alone becomes empty.
    for (int i = length - 1; i >= 0 && (name[i] == ' ' || name[i] == '\0'); --i)
    {
        name[i] = '\0';
    }
}
} // namespace

const cMardoBoxIdentificationBase::tRow cMardoBoxIdentificationBase::kParameterRows[] = {
    ParameterZeroRow<cMardoBoxIdentificationBase>(),
    ConnectionsRow<cMardoBoxIdentificationBase>(),
    UnitNameRow<cMardoBoxIdentificationBase>(),
};
const cParameterTable<cMardoBoxIdentificationBase>
    cMardoBoxIdentificationBase::kParameters(cMardoBoxIdentificationBase::kParameterRows);

cMardoBoxIdentificationBase::cMardoBoxIdentificationBase(const char* name, UWORD numberOfParameters,
                                                         IcIdentificationOwner* owner)
    : cNetObject(name, numberOfParameters, true, false)
    , mOwner(owner)
    , mNameValidator(std::make_unique<cCharSetValidator>(CHAR_SET_ALPHANUMERIC_BRACKETS, kUnitNameLength))
    , mConnectionCount(CountConnections())
{
    UseParameterTable(kParameters);
    // Must precede the file read, which replaces the name only if the file holds an acceptable
    // one.
    StoreName(kDefaultUnitName);
    StoredFiles::RemoveLeftovers(GetUnitNameFile());
    ReadUnitNameFile();
}

cMardoBoxIdentificationBase::~cMardoBoxIdentificationBase()
{
    Unregister();
}

UBYTE cMardoBoxIdentificationBase::CountConnections()
{
    IcConnectionTable* table = GetConnectionTable();
    // Without a connection table the count is 0.
    return table ? table->GetNumberOfConnections() : 0;
}

void cMardoBoxIdentificationBase::StoreName(const char* name)
{
    // NUL-padded to the end, as the 16 name bytes are sent.
    memset(mUnitName, 0, sizeof mUnitName);
    // At most 16 of the 17 bytes are filled, so the last stays NUL. "Tarvo" copies 5 bytes and
    // leaves 12 zeros.
    memcpy(mUnitName, name, strnlen(name, kUnitNameLength));
}

void cMardoBoxIdentificationBase::ReadUnitNameFile()
{
    QFile file(GetUnitNameFile());
    if (file.exists() && file.open(QIODevice::ReadOnly))
    {
        QByteArray line = file.readLine(kNameLineLimit);
        // A loop, because a line ending in "\r\n" needs two passes.
        while (line.endsWith('\n') || line.endsWith('\r'))
        {
            line.chop(1);
        }
        const QString text = QString::fromLatin1(line);
        if (mNameValidator->IsAcceptable(text))
        {
            StoreName(text.toLatin1().left(kUnitNameLength).constData());
        }
    }
    // Reached on every path: after a missing, unreadable or refused file, the name written is the
    // one already in memory.
    WriteUnitNameFile();
}

bool cMardoBoxIdentificationBase::WriteUnitNameFile() const
{
    const QString path = GetUnitNameFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    // Cut at the first NUL, so the file gets neither padding nor a line end. On failure both
    // callers carry on with the name in memory.
    if (!FileReplacement::WriteWhole(path, QByteArray(mUnitName, static_cast<int>(strlen(mUnitName))), &error))
    {
        LOG_ERROR("Unable to write the unit name to %s - %s", path.toLocal8Bit().constData(),
                  error.toLocal8Bit().constData());
        return false;
    }
    return true;
}

// The result tells the parameter table whether to pass the message on, so the name is checked
// before anything is stored, saved or told to the owner.
bool cMardoBoxIdentificationBase::SetUnitName(const cKivNetMessage* message)
{
    char name[kUnitNameLength + 1];
    for (int i = 0; i < kUnitNameLength; ++i)
    {
        name[i] = static_cast<char>(message->GetUBYTE(i));
    }
    name[kUnitNameLength] = '\0';
    TrimTrailingBlanks(name, kUnitNameLength);
    if (!mNameValidator->IsAcceptable(QString::fromLatin1(name)))
    {
        // A refused name may hold control characters, so a printable copy is logged.
        char printable[kUnitNameLength + 1];
        CopyPrintableText(name, printable, sizeof printable);
        LOG_ERROR("Unit name refused: \"%s\" Source: %X, ConnId: %X", printable, message->mSource,
                  message->mConnectionId);
        return false;
    }
    StoreName(name);
    WriteUnitNameFile();
    if (mOwner)
    {
        mOwner->UpdateFindMeName(mUnitName);
    }
    return true;
}

void cMardoBoxIdentificationBase::WriteUnitName(const cMardoBoxIdentificationBase& object, cKivNetMessage& message)
{
    // A full 16-character name travels without a terminator; shorter ones carry their NUL padding.
    message.SetLength(kUnitNameLength);
    for (int i = 0; i < kUnitNameLength; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(object.mUnitName[i]), i);
    }
}

void cMardoBoxIdentificationBase::InformParameter(UWORD method)
{
    cKivNetMessage& change = StartOwnChange(method, 0);
    // The value is written by the table in use, so a subclass's own parameters work here too.
    if (WriteParameterValue(method, &change))
    {
        InformListeners(&change);
    }
}

void cMardoBoxIdentificationBase::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    // A request below the parameters, answered to the asker alone with the box-type text.
    case M_BOX_TYPE_REQUEST:
    {
        QByteArray boxType = GetBoxType();
        // The NUL counts in the length sent: a 17-character text goes out as 18 bytes.
        boxType.append('\0');
        SendBytes(message->mConnectionId, message->mSource, M_REPLY_OK,
                  reinterpret_cast<const UBYTE*>(boxType.constData()), static_cast<UWORD>(boxType.size()));
        break;
    }
    // A request below the parameters, answered to the asker alone with the status byte.
    case M_STATUS_REQUEST:
    {
        const UBYTE status = GetStatus();
        SendBytes(message->mConnectionId, message->mSource, M_REPLY_OK, &status, 1);
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMardoBoxIdentificationBase::ActionTick()
{
    const UBYTE count = CountConnections();
    if (count != mConnectionCount)
    {
        // Stored before informing, because the table row reads this member for the value it sends.
        mConnectionCount = count;
        InformParameter(P_CONNECTIONS);
    }
}

void cMardoBoxIdentificationBase::SendBytes(UWORD connectionId, UWORD handle, UWORD method, const UBYTE* data,
                                            UWORD length)
{
    mControlMessage.SetLength(length);
    for (UWORD i = 0; i < length; ++i)
    {
        mControlMessage.SetUBYTE(data[i], i);
    }
    SendControlMessage(connectionId, handle, method, length);
}
