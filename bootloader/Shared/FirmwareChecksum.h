#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The MD5 check of firmware on the USB stick. The boot launcher checks the updater program against the
// checksum file beside it; the updater checks every file of the package folder against "Firmware.md5".
// A checksum file holds the digest as 32 lower-case hexadecimal characters in its first 32 bytes; anything
// after them (a blank and a file name, a line end, as a checksum tool writes them) is ignored.
//
// The check proves that the files arrived intact, not where they came from: whoever makes a package also
// makes its checksum file.
class cFirmwareChecksum
{
public:
    static constexpr int kDigestLength = 32;

    // One MD5 digest over the contents of the files, in the order given, each read from its start in pieces
    // of at most 1024 bytes. Returns the 32 lower-case hexadecimal characters, or empty when a file cannot be
    // opened or read to its end.
    static QByteArray DigestOfFiles(const QStringList& files);

    // The first 32 bytes of a checksum file, read in one read; empty when the file is missing or shorter.
    static QByteArray ReadChecksumFile(const QString& path);

    // True when the checksum file holds exactly this digest (case-sensitive). An empty digest never matches.
    static bool Matches(const QString& checksumPath, const QByteArray& digest);
};
