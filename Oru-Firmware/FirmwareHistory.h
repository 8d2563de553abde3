#pragma once

#include <QByteArray>

// The firmware-version compatibility check that runs first when the application object is built, before
// the engine root and the surface open their battery-backed memory: "FirmwareHistory.dat" in the
// persistent-data folder holds the version text of the firmware that ran last.
//
//   stored text differs in its first five characters (another version, or a new, empty file): the three
//     battery-backed memory images ("Audio Core SRAM", "Surface SRAM", "FX SRAM") and the scene folder are
//     removed, so the engine and the surface start from defaults; the file is rewritten;
//   same first five characters, other text (another revision): the scene folder is removed, the images
//     stay; the file is rewritten;
//   the same text: nothing changes;
//   the file cannot be opened: "Couldn't open firmware history: %s" is reported, the images and the scene
//     folder are removed as for another version, and nothing is written.
//
// Rewriting puts the running version's text (and nothing else, no line end) at the start of the file and
// cuts the file to its length.

enum eFirmwareVersionChange
{
    FIRMWARE_VERSION_SAME,
    FIRMWARE_REVISION_CHANGED,
    FIRMWARE_VERSION_CHANGED,
    FIRMWARE_HISTORY_UNREADABLE,
};

// How the stored history text compares with the running version text: the stored bytes count up to the
// first zero byte; only SAME, REVISION_CHANGED or VERSION_CHANGED.
eFirmwareVersionChange CompareFirmwareVersions(const QByteArray& stored, const char* running);

// The whole check against the history file of the current system root, with what it removes and writes.
eFirmwareVersionChange CheckFirmwareHistory(const char* runningVersion);
