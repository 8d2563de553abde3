/*
 * Turns libraries into text for files and into bytes for messages between units, and back again.
 * In a file, a library is a header line, name, type and one line of hexadecimal numbers per block,
 * closed by an empty line; LibraryFileProblem writes the libraries read once more and compares, to
 * tell where a file deviates. In a message, a fixed 33-byte key is followed by a block count and
 * blocks with their lengths in front. Each writer and its reader must change together, since the
 * position alone says what a line or byte means.
 */
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include "KivNet/Core/KivNetMessage.h"

#include <QStringList>
#include <QTextStream>

#include <cstring>

namespace
{
const QLatin1String kEmptyBlockLine(",");

// The text at an offset of a message up to its NUL or its field's end, whichever comes first.
QString FieldText(const cKivNetMessage& message, int offset, int size)
{
    const UBYTE* data = message.GetDataPointer(offset);
    if (!data)
    {
        return QString();
    }
    const int available = std::min(size, message.GetLength() - offset);
    const void* end = std::memchr(data, 0, static_cast<size_t>(std::max(available, 0)));
    const int length = end ? static_cast<int>(static_cast<const UBYTE*>(end) - data) : std::max(available, 0);
    return QString::fromLatin1(reinterpret_cast<const char*>(data), length);
}

// Writes every byte of the field, with zeros after the text, so nothing from an earlier message
// remains. The text is cut to size - 1, which guarantees a closing NUL.
void WriteField(cKivNetMessage& message, int offset, int size, const QString& text)
{
    const QByteArray bytes = text.toLatin1().left(size - 1);
    for (int i = 0; i < size; ++i)
    {
        message.SetUBYTE(i < bytes.size() ? static_cast<UBYTE>(bytes[i]) : 0, offset + i);
    }
}
} // namespace

void sLibrary::Serialize(QTextStream& stream) const
{
    stream << "[Library]\n" << mKey.mName << '\n' << mKey.mType << '\n';
    for (const QByteArray& block : mData)
    {
        if (block.isEmpty())
        {
            stream << kEmptyBlockLine;
        }
        for (char byte : block)
        {
            // The cast to an unsigned byte keeps values from 0x80 up from turning negative. The
            // bytes 0x01 and 0xFF become "1,ff,", with a comma after the last number too.
            stream << QString::number(static_cast<UBYTE>(byte), 16) << ',';
        }
        stream << '\n';
    }
    stream << '\n';
}

bool sLibrary::Deserialize(QTextStream& stream, bool* closed)
{
    if (closed)
    {
        *closed = false;
    }
    mKey.mName = stream.readLine();
    mKey.mType = stream.readLine();
    mData.clear();
    while (!stream.atEnd())
    {
        const QString line = stream.readLine();
        if (line.isEmpty() && closed)
        {
            *closed = true;
        }
        // An empty line ends the library. A line with nothing behind it is dropped even if it has
        // text, because it may have been cut off in the middle of a number.
        if (line.isEmpty() || stream.atEnd())
        {
            break;
        }
        // Must come before the split: "," would give an empty part, which is no number, and the
        // whole library would be refused.
        if (line == kEmptyBlockLine)
        {
            mData.append(QByteArray());
            continue;
        }
        QStringList parts = line.split(QLatin1Char(','));
        // The comma after the last number leaves an empty part at the end: "1,ff," splits into
        // "1", "ff" and "".
        parts.removeLast();
        QByteArray block;
        block.reserve(parts.size());
        for (const QString& part : qAsConst(parts))
        {
            bool ok = false;
            const uint value = part.toUInt(&ok, 16);
            if (!ok)
            {
                return false;
            }
            block.append(static_cast<char>(value & 0xFF));
        }
        mData.append(block);
    }
    return true;
}

// Checks from the clearest cause to the vaguest: a library cut off, a missing line end, then the
// first line that differs.
QString LibraryFileProblem(const QByteArray& text, const QList<sLibrary>& taken, const QString& cutLibrary)
{
    QString written;
    {
        QTextStream stream(&written);
        for (const sLibrary& library : taken)
        {
            library.Serialize(stream);
        }
    }
    if (cutLibrary.isEmpty() && written.toLatin1() == text)
    {
        return QString();
    }
    if (!cutLibrary.isEmpty())
    {
        return QStringLiteral("the file ends inside library \"%1\"").arg(cutLibrary);
    }
    if (!text.endsWith('\n'))
    {
        return QStringLiteral("its last line has no line end");
    }
    // The first line (the version line is line 1) that differs from what the console writes.
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> expected = written.toLatin1().split('\n');
    int line = 0;
    while (line < lines.size() && line < expected.size() && lines[line] == expected[line])
    {
        ++line;
    }
    return QStringLiteral("line %1 does not read back as written").arg(line + 2);
}

namespace LibraryMessages
{
void WriteKey(cKivNetMessage& message, int offset, const sLibraryKey& key)
{
    WriteField(message, offset, kNameField, key.mName);
    message.SetUBYTE(key.mLocation, offset + kLocationOffset);
    WriteField(message, offset + kTypeOffset, kTypeField, key.mType);
}

// Gives back the raw location byte beside the key: a 7 makes the key's location invalid, while the
// caller can still log the 7. The key and location stay unchanged when the message is too short.
bool ReadKey(const cKivNetMessage& message, int offset, sLibraryKey& key, UBYTE& location)
{
    if (!message.HasBytes(offset + kKeySize))
    {
        return false;
    }
    key.mName = FieldText(message, offset, kNameField);
    location = message.GetUBYTE(offset + kLocationOffset);
    key.mLocation = location <= LIBRARY_LOCATION_USB ? static_cast<eLibraryLocation>(location) : LIBRARY_LOCATION_INVALID;
    key.mType = FieldText(message, offset + kTypeOffset, kTypeField);
    return true;
}

bool WriteLibrary(cKivNetMessage& message, const sLibrary& library)
{
    // The length is worked out before the message is touched. Blocks of 10 and 0 bytes need 34 +
    // 12 + 2 = 48. The two limits also keep the length within its word and the count within its
    // byte.
    int length = kKeySize + 1;
    for (const QByteArray& block : library.mData)
    {
        length += 2 + block.size();
    }
    if (length > kMaximumMessage || library.mData.size() > sLibrary::kMaximumBlocks)
    {
        return false;
    }
    message.SetLength(static_cast<UWORD>(length));
    WriteKey(message, 0, library.mKey);
    message.SetUBYTE(static_cast<UBYTE>(library.mData.size()), kKeySize);
    int offset = kKeySize + 1;
    for (const QByteArray& block : library.mData)
    {
        message.SetUWORD(static_cast<UWORD>(block.size()), offset);
        offset += 2;
        // An empty last block would start right behind the message's end, where there is no byte
        // to point to.
        if (!block.isEmpty())
        {
            std::memcpy(message.GetDataPointer(offset), block.constData(), static_cast<size_t>(block.size()));
        }
        offset += block.size();
    }
    return true;
}

// Tests the length before each read, since count and sizes come from the sender. On false, the
// data may hold the blocks read so far, so the caller must discard it.
bool ReadBlocks(const cKivNetMessage& message, tLibraryData& data)
{
    if (!message.HasBytes(kKeySize + 1))
    {
        return false;
    }
    const int count = message.GetUBYTE(kKeySize);
    int offset = kKeySize + 1;
    data.clear();
    for (int n = 0; n < count; ++n)
    {
        if (!message.HasBytes(offset + 2))
        {
            return false;
        }
        const int size = message.GetUWORD(offset);
        offset += 2;
        if (!message.HasBytes(offset + size))
        {
            return false;
        }
        data.append(size ? QByteArray(reinterpret_cast<const char*>(message.GetDataPointer(offset)), size) : QByteArray());
        offset += size;
    }
    return true;
}
} // namespace LibraryMessages
