#pragma once

#include <QString>

// Disk helpers shared by the storage side and a few forms.

// Writes the file systems' buffers to disk (before a USB stick may be pulled), through the command runner.
void SyncDisk();
// Space available to the program on the file system that holds the path, in blocks of 1024 bytes; 0 when the
// file system cannot be asked.
qint64 GetAvailableDiskSpace(const QString& path);
// Available space divided by (used plus available space) of that file system; 0 when it cannot be asked.
float GetFreeDiskSpaceRatio(const QString& path);
// Removes the folder with everything below it (links are removed, never followed), then the folder itself and
// every parent that has become empty. A missing folder is no error.
void RecursivelyRemoveDirectory(const QString& folder);
// Removes everything inside the folder and leaves it (created when missing) empty; true when it is empty.
bool EmptyDirectory(const QString& folder);
