/*
 * Two independent bounded text copies, one out of a message and one for log lines, that both keep
 * a byte free for the terminator.
 */
#include "Common/Shared/MessageString.h"

#include "KivNet/Core/KivNetMessage.h"

SLONG ReadMessageString(const cKivNetMessage* message, SLONG offset, char* text, size_t textSize)
{
    size_t copied = 0;
    SLONG position = offset;
    for (; message->HasBytes(position + 1); ++position)
    {
        const UBYTE byte = message->GetUBYTE(position);
        if (byte == 0)
        {
            break;
        }
        // A full buffer does not end the walk: "abc" at offset 10 returns 14 whatever textSize is.
        if (copied + 1 < textSize)
        {
            text[copied++] = static_cast<char>(byte);
        }
    }
    if (textSize > 0)
    {
        text[copied] = '\0';
    }
    return position + 1;
}

void CopyPrintableText(const char* text, char* printable, size_t size)
{
    if (size == 0)
    {
        return;
    }
    size_t copied = 0;
    // A null text gives an empty string.
    for (; text && text[copied] != '\0' && copied + 1 < size; ++copied)
    {
        const UBYTE byte = static_cast<UBYTE>(text[copied]);
        printable[copied] = (byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '?';
    }
    printable[copied] = '\0';
}
