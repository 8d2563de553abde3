/*
 * Looks up a band type in a fixed table and asks each of three controls to show or hide.
 * SetUserControls has to run first, since it marks the manager as configured.
 */
#include "Oru-Core/Components/Binding/EQUserControlVisibility.h"

namespace
{
constexpr UBYTE kNumberOfBandTypes = 6;
// Which of the three controls each band type shows.
constexpr bool kShown[kNumberOfBandTypes][3] = {
    {true, true, true},   // 0 parametric
    {true, false, true},  // 1 low shelf
    {true, false, true},  // 2 high shelf
    {true, false, false}, // 3 low pass
    {true, false, false}, // 4 high pass
    {true, true, true},   // 5 parametric
};
} // namespace

cEQUserControlVisibilityManager::cEQUserControlVisibilityManager(QObject* parent)
    : cUserControlVisibilityManagerInterface(parent)
{
}

cEQUserControlVisibilityManager::~cEQUserControlVisibilityManager() = default;

void cEQUserControlVisibilityManager::SetUserControls(cUserControl* first, cUserControl* second, cUserControl* third)
{
    mControls[0] = first;
    mControls[1] = second;
    mControls[2] = third;
    SetConfigured(true);
}

void cEQUserControlVisibilityManager::SetVisibility(UBYTE bandType)
{
    if (!IsConfigured() || bandType >= kNumberOfBandTypes)
    {
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        // A null control is skipped by ShowControl, and the others still follow the table. Type 1
        // shows controls 0 and 2 and hides control 1.
        ShowControl(mControls[i], kShown[bandType][i]);
    }
}
