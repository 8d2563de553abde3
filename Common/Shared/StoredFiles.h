#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the console does for its stored files when a read or a store did not finish:
// - a file that was not read whole (cut short, a line not as written, a count that does not match) is kept as it
//   was beside it, so that the next store of what was read loses nothing: "<file>.unread", or, when that holds
//   other bytes from an earlier time, "<file>.unread.1" and on;
// - a store cut short (a crash, a kill, a power cut) may leave the temporary file of its whole-file replacement
//   beside the file: "<file>." and six letters, the name the replacement gives it. The next start removes those,
//   by that exact pattern and for the store's own files only, and says so in the event log.
namespace StoredFiles
{
// The suffix of a kept copy.
constexpr const char* kUnreadSuffix = ".unread";

// Copies the file's bytes as they are beside it (an identical copy kept earlier is used again); the copy's path,
// empty when none could be made.
QString KeepUnread(const QString& path);
// KeepUnread and the log line naming the file, why it was not read whole, what was taken of it and where the
// copy is: "<kind> file <path> not read whole (<why>): <taken>; a copy is kept as <copy>". The copy's path.
QString KeepUnreadAndReport(const QString& path, const char* kind, const QString& why, const QString& taken);

// Whether a file name is one a cut-short replacement of the stored file leaves: its name, a dot and six letters
// (never a kept copy's ".unread").
bool IsLeftoverOf(const QString& fileName, const QString& storedName);
// Removes the leftovers of the stored file at the path, with a line in the event log for each; their paths.
QStringList RemoveLeftovers(const QString& path);
// The same for every stored file of a folder, whose names isStored tells.
QStringList RemoveLeftoversIn(const QString& folder, const std::function<bool(const QString& name)>& isStored);
} // namespace StoredFiles
