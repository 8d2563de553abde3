#pragma once

#include <QString>

// Claims among the tests, benchmarks and scripts of one machine: a claim is an exclusive lock on a file of a
// folder under the temporary folder, named after what it claims (a port, a unit's address), which every claimant
// respects and the kernel lets go when the process ends. The scripts (scripts/oru_units.py) claim in the same
// folders the same way.
namespace Claims
{
// The claim's descriptor (held until it is closed), kUnclaimable when the folder cannot be used (then nothing
// guards the name), or kTaken when another process holds it.
constexpr int kUnclaimable = -2;
constexpr int kTaken = -1;
int Claim(const QString& folderName, const QString& name);

// Lets a claim go (a descriptor from Claim; other values do nothing).
void Release(int claim);
} // namespace Claims
