#pragma once

#include <mutex>

// A setting that any thread may read or replace: a copy goes out under the value's own mutex. Made as a
// function-local static by its owner, so it is ready before the first call from any thread.
template <typename T>
class tGuardedValue
{
public:
    T Get() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mValue;
    }

    void Set(const T& value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mValue = value;
    }

private:
    mutable std::mutex mMutex;
    T mValue{};
};
