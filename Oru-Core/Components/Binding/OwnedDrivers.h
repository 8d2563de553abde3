#pragma once

#include <functional>
#include <vector>

// The drivers a form makes itself, beside its widgets (continuous, combo-box and LED drivers that are not
// children of a binding): they are network objects, so they go while the registry lock is held, last made
// first, before the widgets they move. A form keeps one as a member and clears it first in its destructor.
// GUI thread.
class cOwnedDrivers
{
public:
    cOwnedDrivers() = default;
    ~cOwnedDrivers();

    cOwnedDrivers(const cOwnedDrivers&) = delete;
    cOwnedDrivers& operator=(const cOwnedDrivers&) = delete;

    // Takes the driver (made under the registry lock by the caller) and gives it back.
    template <class tDriver>
    tDriver* Keep(tDriver* driver)
    {
        if (driver)
        {
            mDeleters.push_back([driver] { delete driver; });
        }
        return driver;
    }
    // Deletes every driver kept, under the registry lock.
    void Clear();
    int Count() const { return static_cast<int>(mDeleters.size()); }

private:
    std::vector<std::function<void()>> mDeleters;
};
