/*
 * Fills an event's fixed text buffer from C strings or byte arrays, cutting and terminating it,
 * and registers the types that queued signals carry.
 */
#include "Oru-Core/EventLog/TraceEvent.h"

#include "KivNet/Core/KivNetTypes.h"

#include <cstring>

sTraceEvent::sTraceEvent()
{
    mText[0] = '\0';
}

sTraceEvent::sTraceEvent(const QDateTime& time, const char* text)
    : mTime(time)
{
    SetText(text);
}

void sTraceEvent::SetText(const char* text)
{
    if (!text)
    {
        mText[0] = '\0';
        return;
    }
    // strncpy writes no terminator when it cuts the text, so the last byte is set separately.
    strncpy(mText, text, kTextSize - 1);
    mText[kTextSize - 1] = '\0';
}

void sTraceEvent::SetText(const QByteArray& text)
{
    const int length = qMin(text.size(), kTextSize - 1);
    memcpy(mText, text.constData(), static_cast<size_t>(length));
    mText[length] = '\0';
}

void RegisterTraceEventMetaTypes()
{
    qRegisterMetaType<sTraceEvent>("sTraceEvent");
    qRegisterMetaType<QList<sTraceEvent>>("QList<sTraceEvent>");
    qRegisterMetaType<UWORD>("UWORD");
}
