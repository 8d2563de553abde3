#pragma once

#include "KivNet/Core/RegistryRouter.h"

#include <functional>
#include <memory>
#include <utility>

// The parts of a whole go in the reverse of the order they were made, by construction, when the whole holds them
// as members declared in that order: members are destroyed last to first. What a part needs as it goes is carried
// by the member itself: a network object is deleted under the registry lock (tLockedPart), and what the part was
// handed to (an install point, a watch, a singleton made for it) lets go of it through a cUndo declared right after
// it, which therefore runs just before the part goes.

// Deletes an object under the registry lock, so that the dispatch thread never delivers to it half deleted.
struct sDeleteUnderRegistryLock
{
    template <class T>
    void operator()(T* object) const
    {
        cRegistryLocker lock;
        delete object;
    }
};

// An owned part deleted under the registry lock.
template <class T>
using tLockedPart = std::unique_ptr<T, sDeleteUnderRegistryLock>;

// Undoes, once, what was done when it was given its step: when it goes, or earlier through Undo(). An empty one
// does nothing. Moving hands the step on; assigning runs the step held before.
class cUndo
{
public:
    cUndo() = default;
    explicit cUndo(std::function<void()> undo)
        : mUndo(std::move(undo))
    {
    }
    ~cUndo() { Undo(); }

    cUndo(const cUndo&) = delete;
    cUndo& operator=(const cUndo&) = delete;
    cUndo(cUndo&& other) noexcept
        : mUndo(std::exchange(other.mUndo, nullptr))
    {
    }
    cUndo& operator=(cUndo&& other) noexcept
    {
        if (this != &other)
        {
            Undo();
            mUndo = std::exchange(other.mUndo, nullptr);
        }
        return *this;
    }

    void Undo()
    {
        if (std::function<void()> undo = std::exchange(mUndo, nullptr))
        {
            undo();
        }
    }
    bool IsPending() const { return static_cast<bool>(mUndo); }

private:
    std::function<void()> mUndo;
};
