/*
 * Registers an observer that appends reported lines to a list, which the other methods copy, count
 * or clear under the same mutex.
 */
#include "kit/LogCapture.h"

#include "KivNet/Core/LogRoutines.h"

cLogCapture::cLogCapture()
{
    SetLogLineObserver([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    });
}

cLogCapture::~cLogCapture()
{
    // The observer holds this object's address, so it goes before the members do.
    SetLogLineObserver({});
}

std::vector<std::string> cLogCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
}

int cLogCapture::Count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    int count = 0;
    for (const std::string& line : mLines)
    {
        // A line counts once however often it holds the text; an empty text matches every line.
        if (line.find(text) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

size_t cLogCapture::Size() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines.size();
}

void cLogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLines.clear();
}
