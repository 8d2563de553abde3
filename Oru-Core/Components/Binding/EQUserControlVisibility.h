#pragma once

#include "Oru-Core/Components/Binding/ControlVisibility.h"

// Shows or hides the three controls of one EQ band (frequency, gain, width, in the owner's order) by the band
// type: all three for a parametric band (0, 5), the first and third for a shelf (1, 2), the first alone for a
// filter (3, 4). Types 6 and above, and every type before the controls are set, change nothing. Any thread: the
// controls show and hide themselves on their own thread.
class cEQUserControlVisibilityManager : public cUserControlVisibilityManagerInterface
{
    Q_OBJECT

public:
    explicit cEQUserControlVisibilityManager(QObject* parent);
    ~cEQUserControlVisibilityManager() override;

    void SetUserControls(cUserControl* first, cUserControl* second, cUserControl* third);
    void SetVisibility(UBYTE bandType) override;

private:
    cUserControl* mControls[3] = {nullptr, nullptr, nullptr};
};
