#pragma once

#include <mutex>
#include <string>
#include <vector>

// Collects every error line printed while it exists, so tests can assert the exact texts.
class cLogCapture
{
public:
    cLogCapture();
    ~cLogCapture();

    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // Number of lines that contain the text.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    size_t Size() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};
