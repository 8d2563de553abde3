#pragma once

#include <cstddef>
#include <cstdint>

// One line of a process's memory map as /proc/<pid>/maps gives it:
//   "55d0c5a00000-55d0c5a2c000 r-xp 00001000 08:01 1234    /usr/bin/program"
// The crash handler reads the map while the process is crashing, so the parser allocates nothing, calls no
// library function and does not depend on the locale; the dump tools read the same text back from a dump.
struct sMapsLine
{
    uint64_t mStart = 0;
    uint64_t mEnd = 0;
    uint64_t mOffset = 0;
    bool mReadable = false;
    bool mExecutable = false;
    const char* mPath = nullptr; // points into the text; not terminated
    size_t mPathLength = 0;
};

namespace MapsText
{
inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a hexadecimal number at text[pos]; false when there is none or it does not fit 64 bits.
inline bool ReadHex(const char* text, size_t length, size_t& pos, uint64_t& value)
{
    value = 0;
    const size_t first = pos;
    while (pos < length && HexDigit(text[pos]) >= 0)
    {
        if (pos - first >= 16)
        {
            return false;
        }
        value = (value << 4) | static_cast<uint64_t>(HexDigit(text[pos]));
        ++pos;
    }
    return pos > first;
}

inline bool Expect(const char* text, size_t length, size_t& pos, char c)
{
    if (pos >= length || text[pos] != c)
    {
        return false;
    }
    ++pos;
    return true;
}

inline void SkipBlanks(const char* text, size_t length, size_t& pos)
{
    while (pos < length && (text[pos] == ' ' || text[pos] == '\t'))
    {
        ++pos;
    }
}

inline void SkipField(const char* text, size_t length, size_t& pos)
{
    while (pos < length && text[pos] != ' ' && text[pos] != '\t')
    {
        ++pos;
    }
}

// Parses one line (without its line end). False for a line that is not a mapping.
inline bool ParseLine(const char* text, size_t length, sMapsLine& line)
{
    line = sMapsLine();
    size_t pos = 0;
    if (!ReadHex(text, length, pos, line.mStart) || !Expect(text, length, pos, '-') ||
        !ReadHex(text, length, pos, line.mEnd) || !Expect(text, length, pos, ' ') || line.mEnd < line.mStart)
    {
        return false;
    }
    if (pos + 4 > length)
    {
        return false;
    }
    line.mReadable = text[pos] == 'r';
    line.mExecutable = text[pos + 2] == 'x';
    pos += 4;
    SkipBlanks(text, length, pos);
    if (!ReadHex(text, length, pos, line.mOffset))
    {
        return false;
    }
    SkipBlanks(text, length, pos);
    SkipField(text, length, pos); // device
    SkipBlanks(text, length, pos);
    SkipField(text, length, pos); // inode
    SkipBlanks(text, length, pos);
    line.mPath = text + pos;
    line.mPathLength = length - pos;
    return true;
}

// Walks the lines of a map text: each call gives the next line that is a mapping; false at the end.
class cLineCursor
{
public:
    cLineCursor(const char* text, size_t length)
        : mText(text)
        , mLength(length)
    {
    }

    bool Next(sMapsLine& line)
    {
        while (mPos < mLength)
        {
            size_t end = mPos;
            while (end < mLength && mText[end] != '\n')
            {
                ++end;
            }
            const bool parsed = ParseLine(mText + mPos, end - mPos, line);
            mPos = end < mLength ? end + 1 : end;
            if (parsed)
            {
                return true;
            }
        }
        return false;
    }

private:
    const char* mText;
    size_t mLength;
    size_t mPos = 0;
};
} // namespace MapsText
