#pragma once

// The product's name and the version text of this release, as units tell each other and as the event log
// and the windows show them.
constexpr const char* kProductName = "Tarvo";
constexpr const char* kProductVersionText = "V1.63 - Rev. 93018";
