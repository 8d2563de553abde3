#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

class cKivNetMessage;

// Copies the NUL-terminated text at an offset of a message into a buffer of textSize bytes: at most
// textSize - 1 characters, always terminated, never reading past the message's length. Returns the offset
// just after the text's NUL as it lies in the message (when the text runs to the end of the data without a
// NUL, that offset is past the length, so a reader that checks what follows finds the message short).
SLONG ReadMessageString(const cKivNetMessage* message, SLONG offset, char* text, size_t textSize);

// Copies a text received from outside for a log line: at most size - 1 characters, always terminated, every
// byte outside printable ASCII written as '?', so that a peer's bytes can neither break nor forge log lines.
void CopyPrintableText(const char* text, char* printable, size_t size);
