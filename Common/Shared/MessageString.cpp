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
