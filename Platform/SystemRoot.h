#pragma once

#include <QString>

// Every absolute path of the console goes through this prefix. On the console the root is "/", so
// paths stay as they are; in the sandbox build the root is a folder on the developer machine, so
// running the programs never touches the host's own files.
class cSystemRoot
{
public:
    // The current root folder, without a trailing separator ("" on the console, which is "/").
    static QString Root();

    // Replaces the root (tests give each test its own folder; the sandbox launcher sets its own).
    // Ignored in the console build.
    static void SetRoot(const QString& root);

    // An absolute console path ("/home/ubuntu/...") as it lies on this machine.
    static QString Path(const QString& absolutePath);

    // The console user's home folder ("/home/ubuntu" on the console).
    static QString HomeFolder();

    // True in the console build.
    static bool IsConsole();
};
