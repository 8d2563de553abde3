#pragma once

#include <atomic>
#include <mutex>

// The one instance of a class that is made on first use: made under a mutex and read without one afterwards,
// taken away again on demand. Constant-initialised, so it may be a global of the class's source file. Any thread.
template <class tInstance>
class tLazyInstance
{
public:
    constexpr tLazyInstance() = default;
    tLazyInstance(const tLazyInstance&) = delete;
    tLazyInstance& operator=(const tLazyInstance&) = delete;

    // The instance; the first call makes it with make() (which returns a new instance of the class).
    template <typename tMake>
    tInstance* Get(tMake make)
    {
        if (tInstance* instance = mInstance.load(std::memory_order_acquire))
        {
            return instance;
        }
        std::lock_guard<std::mutex> lock(mMutex);
        tInstance* instance = mInstance.load(std::memory_order_relaxed);
        if (!instance)
        {
            instance = make();
            mInstance.store(instance, std::memory_order_release);
        }
        return instance;
    }

    // Takes the instance away (null when there is none) and hands it to the caller to delete; the next Get makes
    // a new one.
    tInstance* Take()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mInstance.exchange(nullptr, std::memory_order_acq_rel);
    }

private:
    std::atomic<tInstance*> mInstance{nullptr};
    std::mutex mMutex;
};
