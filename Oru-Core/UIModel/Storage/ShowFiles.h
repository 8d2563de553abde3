#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QDir>
#include <QString>

#include <functional>
#include <vector>

class cFile;
class QTextStream;

// The conventions the members of a show share for their files.
namespace ShowFiles
{
// The folder a store fills and packs, and a recall unpacks into (no trailing separator).
QString WorkFolder();
// The absolute path of a member's file: the show folder, its subfolder and the file name.
QString MemberFilePath(const QDir& showFolder, const char* subfolder, const char* fileName);
// Copies a stored file into a member's subfolder of the show folder (created when missing) under a file name, as
// LinkOrCopy does.
void CopyIntoMember(const QDir& showFolder, const char* subfolder, const QString& fromPath, const char* fileName);
// Puts a copy of a stored file at a path where no file is: a second link to the same data where both lie on one
// file system (safe, since stored files are replaced, never rewritten in place), else a copy written without
// waiting for the disk. For folders that are packed into an archive (which is synced) or read, and removed again,
// such as the show's work folder. False when there is no copy.
bool LinkOrCopy(const QString& fromPath, const QString& toPath);
// Whether a name may become the file "<name><extension>" in the folder: not empty, at most maximumLength
// characters, no path separator, no "..", no leading dot or control character, and the path stays in the folder.
bool IsSafeFileName(const QString& name, const QString& folder, const QString& extension, int maximumLength);
// A status line: every byte in decimal, each followed by a comma ("1,0,12,").
QString StatusLine(const UBYTE* bytes, int count);
// The bytes of a status line: the text is split at every comma, the part after the last one is dropped and
// each other part gives its low 8 bits (text that is no number gives 0).
std::vector<UBYTE> ParseStatusLine(const QString& line);
// "true" or "false".
const char* BoolText(bool value);
// Reads one line: true only for the exact text "true".
bool ReadBoolLine(QTextStream& stream);
// Reads one line as a decimal number, giving its low 16 bits (0 for text that is no number).
UWORD ReadWordLine(QTextStream& stream);
// Copies every plain file of a folder (no subfolder) into another folder, created when missing, as LinkOrCopy
// does; existing files are not overwritten. Files that cannot be copied are skipped.
void CopyFolderFiles(const QString& fromFolder, const QString& toFolder);
// Moves every plain file of a folder into another folder (copying where a move is not possible).
void MoveFolderFiles(const QString& fromFolder, const QString& toFolder);
} // namespace ShowFiles

// A file of the file manager held for one requester while the object lives. Files of the work folder are
// stored without syncing (cFile::SetSynced).
class cHeldFile
{
public:
    cHeldFile(const QString& path, void* requester);
    ~cHeldFile();
    cHeldFile(const cHeldFile&) = delete;
    cHeldFile& operator=(const cHeldFile&) = delete;

    cFile* operator->() const { return mFile; }
    cFile* Get() const { return mFile; }
    explicit operator bool() const { return mFile != nullptr; }
    // Reads the version line; false without a file.
    bool ReadVersion(UBYTE& version);
    QTextStream& Stream();
    // Rewrites the whole file as cFile::Rewrite does; nothing without a file.
    void Rewrite(UBYTE version, const std::function<void(QTextStream&)>& write);

private:
    cFile* mFile;
    void* mRequester;
};
