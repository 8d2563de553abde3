/*
 * Holds the option card's redundancy modes as one fixed table and looks a mode up by comparing
 * both flags with each row, so the index of the matching row is the result.
 */
#include "Common/Shared/RedundancyModes.h"

const sRedundancyMode kRedundancyModes[kNumberOfRedundancyModes] = {
    {true, 0, "1- Redundancy On",
     "Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\nLink 1&2 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)"},
    {false, 0, "2- Redundancy Off: In1-64 from Link1",
     "Link 1 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)\nLink 2 (no inputs) Example:\n- Daisy chain 64 outputs to another Pallo card"},
    {false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2",
     "Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\nLink 2 (inputs 33-64):\n- 32 input channels\nPlus 64 output channels (same as Link 1)"},
};

// Both flags must match exactly: (false, 1) gives 2, the third row, while (true, 1) is in no row
// and gives -1, which a caller must test for before indexing the table.
int FindRedundancyMode(bool redundant, SLONG secondLinkCarriesUpperInputs)
{
    for (int mode = 0; mode < kNumberOfRedundancyModes; ++mode)
    {
        if (kRedundancyModes[mode].mRedundant == redundant &&
            kRedundancyModes[mode].mSecondLinkCarriesUpperInputs == secondLinkCarriesUpperInputs)
        {
            return mode;
        }
    }
    return -1;
}
