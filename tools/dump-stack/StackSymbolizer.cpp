#include "tools/dump-stack/StackSymbolizer.h"

#include "Platform/CommandRunner.h"
#include "tools/dump-stack/MinidumpReader.h"

#include <QFile>
#include <QMap>

namespace
{
constexpr int kAddr2LineTimeoutMs = 30000;
constexpr quint16 kElfTypeExecutable = 2;

QString Hex(uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}
} // namespace

cStackSymbolizer::cStackSymbolizer(const cMinidumpReader& dump, cCommandRunner& runner)
    : mDump(dump)
    , mRunner(runner)
{
}

bool cStackSymbolizer::IsFixedAddressProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return false;
    }
    const QByteArray header = file.read(18);
    if (header.size() < 18 || !header.startsWith("\x7f" "ELF"))
    {
        return false;
    }
    // The ELF type is the 16-bit field at byte 16, read here as little-endian: 02 00 gives 2, a
    // fixed-address program. Position-independent programs and shared libraries carry 3 and yield
    // false, as does an unreadable file.
    const quint16 type = static_cast<quint16>(static_cast<uchar>(header[16]) | (static_cast<uchar>(header[17]) << 8));
    return type == kElfTypeExecutable;
}

QList<sSymbolizedFrame> cStackSymbolizer::Symbolize(const QList<sStackFrame>& frames)
{
    QList<sSymbolizedFrame> result;
    // The frames of each module, to ask the tool once per module.
    QMap<QString, QList<int>> byModule;
    for (int i = 0; i < frames.size(); ++i)
    {
        sSymbolizedFrame symbolized;
        symbolized.mFrame = frames[i];
        symbolized.mFunction = QStringLiteral("??");
        symbolized.mLocation = QStringLiteral("??:0");
        if (const sDumpModule* module = mDump.ModuleOf(frames[i].mAddress))
        {
            symbolized.mModule = module->mPath;
            symbolized.mOffset = frames[i].mAddress - module->mBase;
            byModule[module->mPath].append(i);
        }
        result.append(symbolized);
    }
    for (auto it = byModule.constBegin(); it != byModule.constEnd(); ++it)
    {
        const bool absolute = IsFixedAddressProgram(it.key());
        // "-f" adds the function line that the pairing below counts on; "-C" demangles C++ names.
        QStringList arguments{QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-e"), it.key()};
        for (int index : it.value())
        {
            const sSymbolizedFrame& frame = result[index];
            uint64_t address = absolute ? frame.mFrame.mAddress : frame.mOffset;
            // A call may be the last instruction of its line or function, so the return address
            // can already belong to the next one: 0x1234 is asked as 0x1233. Only the question
            // changes, not the frame's address.
            if (index > 0 && address > 0)
            {
                --address;
            }
            arguments << Hex(address);
        }
        const sCommandResult answer = mRunner.Run(QStringLiteral("addr2line"), arguments, kAddr2LineTimeoutMs);
        // Two lines per address: the function, then "file:line".
        const QList<QByteArray> lines = answer.mOutput.split('\n');
        for (int k = 0; k < it.value().size() && 2 * k + 1 < lines.size(); ++k)
        {
            sSymbolizedFrame& frame = result[it.value()[k]];
            frame.mFunction = QString::fromUtf8(lines[2 * k]);
            frame.mLocation = QString::fromUtf8(lines[2 * k + 1]);
        }
    }
    return result;
}
