#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The fields of a task's stat file (/proc/<pid>/stat, /proc/<pid>/task/<tid>/stat) after the name in parentheses,
// the state first, and the name; empty when the file cannot be read or has no name.
inline QList<QByteArray> ProcStatFields(const QString& path, QByteArray* name = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return {};
    }
    const QByteArray stat = file.readAll();
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
    {
        return {};
    }
    if (name)
    {
        *name = stat.mid(open + 1, close - open - 1);
    }
    return stat.mid(close + 2).trimmed().split(' ');
}
