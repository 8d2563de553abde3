#pragma once

#include <QString>

// A loopback address of its own for one unit a test starts (a console in its sandbox, a test unit): the first of
// 127.0.0.2, 127.0.0.3, ... that no test, benchmark or script of this machine has claimed and on which the
// console's own ports are free, claimed while the object lives (kit/Claims.h), so that units of tests running
// side by side never share an address and each keeps the console's own ports.
class cUnitAddress
{
public:
    cUnitAddress();
    ~cUnitAddress();

    cUnitAddress(const cUnitAddress&) = delete;
    cUnitAddress& operator=(const cUnitAddress&) = delete;

    // The address, "127.0.0.2" say; empty when none was free (a test then fails on its first use).
    QString Text() const { return mAddress; }

private:
    QString mAddress;
    int mClaim;
};
