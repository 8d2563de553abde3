#pragma once

#include "tools/dump-stack/StackWalker.h"

#include <QList>
#include <QString>

class cCommandRunner;
class cMinidumpReader;

// A frame with its place in the program: module, offset and, where the module's debug information tells,
// function and source line.
struct sSymbolizedFrame
{
    sStackFrame mFrame;
    QString mModule;    // the module's path; empty when the address lies in none
    uint64_t mOffset = 0;
    QString mFunction;  // "??" when unknown
    QString mLocation;  // "file:line", "??:0" when unknown
};

// Names the frames with the address-to-line tool ("addr2line"), run once per module through the command runner
// with an argument list. The tool is asked for the module-relative address of a position-independent module and
// the address itself for a fixed-position program; for a return address (every frame after the first) it is
// asked for the byte before it, which lies in the calling instruction.
class cStackSymbolizer
{
public:
    cStackSymbolizer(const cMinidumpReader& dump, cCommandRunner& runner);

    QList<sSymbolizedFrame> Symbolize(const QList<sStackFrame>& frames);

    // True when the file is an ELF program linked for a fixed address (its addresses are absolute).
    static bool IsFixedAddressProgram(const QString& path);

private:
    const cMinidumpReader& mDump;
    cCommandRunner& mRunner;
};
