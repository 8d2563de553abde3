#pragma once

#include "Oru-Core/TouchScreen/Processing/DelayPage.h"

// The delay page of the mix channels: a field for each group, aux, main and matrix in use, on the tabs "Group
// Delays", "Aux Delays", "Main Delays" and "Matrix Delays" in rows of eight, each bound to "Delay, Mix Channel %02d
// - Intermediate" of the mix's bus; group delays are guarded by the input and group delay permission, the others
// by the aux, main and matrix one. The selected mix's tab is shown and its field takes the touch-and-turn encoder.
// Rebuilt on every mixer configuration change once the system builder has no links left to make. GUI thread.
class cMixDelayForm : public cDelayPage
{
    Q_OBJECT

public:
    enum eMixTab
    {
        MIX_TAB_GROUPS,
        MIX_TAB_AUXES,
        MIX_TAB_MAINS,
        MIX_TAB_MATRICES,
        NUMBER_OF_MIX_TABS
    };
    static constexpr int kFieldsPerRow = 8;

    explicit cMixDelayForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cMixDelayForm() override;

    // The tab of a strip type, -1 for a type that has none.
    static int MixTabOf(eChannelStripType type);
    // 14 for groups, 21 for the other mixes.
    static eUserPermissions GetDelayPermission(const cChannel* channel);
    // Whether the logged-in user may edit the selected mix's delay.
    bool UserMayEditCurrentChannel() const;

public slots:
    // Waits (without blocking the screen) while the system builder still has links to make, then rebuilds.
    void MixerConfigurationChanged();

protected:
    bool TakesChannel(const cChannel* channel) const override;
    eUserPermissions PermissionOf(const cChannel* channel) const override;
    cTab* TabOf(const cChannel* channel) const override;

private:
    void RebuildForConfiguration();
    void Rebuild();
    void CreateFields();
    static void SetupGridLayout(QGridLayout* grid);

    bool mRebuildWaiting = false;
};
