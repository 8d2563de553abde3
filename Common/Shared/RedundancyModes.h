#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The redundancy modes of the audio-over-Ethernet option card. The card's current mode is the row whose two
// flags match the card's state.
struct sRedundancyMode
{
    bool mRedundant;
    SLONG mSecondLinkCarriesUpperInputs; // 1: the second link carries inputs 33 to 64
    const char* mTitle;
    const char* mDescription;
};

constexpr int kNumberOfRedundancyModes = 3;
extern const sRedundancyMode kRedundancyModes[kNumberOfRedundancyModes];

// The mode whose flags match; -1 when none does.
int FindRedundancyMode(bool redundant, SLONG secondLinkCarriesUpperInputs);
