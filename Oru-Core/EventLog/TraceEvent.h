#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>

// One event of the event log: the local date and time it was made and its text, at most 511 characters and
// always zero-terminated. A value type that travels in queued signals.
struct sTraceEvent
{
    static constexpr int kTextSize = 512;

    sTraceEvent();
    sTraceEvent(const QDateTime& time, const char* text);

    // Copies the text, cut to 511 characters.
    void SetText(const char* text);
    void SetText(const QByteArray& text);

    QDateTime mTime;
    char mText[kTextSize];
};

Q_DECLARE_METATYPE(sTraceEvent)

// Registers "sTraceEvent", "QList<sTraceEvent>" and the "UWORD" alias the logger's signals carry.
void RegisterTraceEventMetaTypes();
