#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

class cKivNetMessage;
class QTextStream;

enum eLibraryLocation : UBYTE
{
    LIBRARY_LOCATION_FACTORY = 0,
    LIBRARY_LOCATION_USER = 1,
    LIBRARY_LOCATION_USB = 2,
    LIBRARY_LOCATION_INVALID = 3,
};

// How every library screen names a library: its name, where it lives and its type text.
struct sLibraryKey
{
    QString mName = QStringLiteral("InvalidLibrary");
    eLibraryLocation mLocation = LIBRARY_LOCATION_INVALID;
    QString mType = QStringLiteral("InvalidType");

    sLibraryKey() = default;
    sLibraryKey(const QString& name, eLibraryLocation location, const QString& type)
        : mName(name), mLocation(location), mType(type)
    {
    }
    bool IsValid() const { return !(*this == sLibraryKey()); }
    bool operator==(const sLibraryKey& other) const
    {
        return mName == other.mName && mLocation == other.mLocation && mType == other.mType;
    }
    bool operator!=(const sLibraryKey& other) const { return !(*this == other); }
    // By name alone, in lower case (the order of the lists on screen).
    bool operator<(const sLibraryKey& other) const { return mName.toLower() < other.mName.toLower(); }
};

// One data block per object the library was stored from: the object's versioned status, byte for byte.
using tLibraryData = QList<QByteArray>;

// One library in memory.
struct sLibrary
{
    static constexpr int kMaximumBlocks = 255;

    sLibraryKey mKey;
    tLibraryData mData;

    // The text form, from its "[Library]" line to its closing empty line. A block of no bytes is written as a
    // single "," so that it reads back (an empty line ends the library).
    void Serialize(QTextStream& stream) const;
    // Reads name, type and data lines after a "[Library]" line; false when a data line is no list of
    // hexadecimal numbers. The last line of a file is never taken as a data line. *closed (when given) tells
    // whether the library's closing empty line was there: a file that ends before it holds only a part of it.
    bool Deserialize(QTextStream& stream, bool* closed = nullptr);
};

// Why the text of a library file after its version line was not read whole, given the libraries taken from it
// in order and the name of the library the file ends inside (empty when none): empty when the text is exactly
// what this console writes for the libraries taken.
QString LibraryFileProblem(const QByteArray& text, const QList<sLibrary>& taken, const QString& cutLibrary);

// The forms of libraries in messages between units.
namespace LibraryMessages
{
constexpr int kKeySize = 33;
constexpr int kNameField = 19;
constexpr int kLocationOffset = 19;
constexpr int kTypeOffset = 20;
constexpr int kTypeField = 13;
constexpr int kMaximumMessage = 15000;

// Writes the 33-byte key at the offset (name cut to 18, type to 12 characters).
void WriteKey(cKivNetMessage& message, int offset, const sLibraryKey& key);
// Reads a key at the offset; false when the message is too short. The location byte is taken as it is.
bool ReadKey(const cKivNetMessage& message, int offset, sLibraryKey& key, UBYTE& location);
// Fills a library message (key, block count, blocks); false when it would pass 15000 bytes.
bool WriteLibrary(cKivNetMessage& message, const sLibrary& library);
// Reads the blocks of a library message; false when they run past its end.
bool ReadBlocks(const cKivNetMessage& message, tLibraryData& data);
} // namespace LibraryMessages
