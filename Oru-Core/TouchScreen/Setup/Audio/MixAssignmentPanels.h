#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

class cChannel;
class cChannelStripWithAssignmentSwitch;
class cOruUIManagerHolder;
class cStyledPanel;
class QBoxLayout;
class QGridLayout;
class cFormBase;

// The two panels of assignment tiles of a setup page that routes one signal into mixes (the signal generator,
// talkback): one switch per active mix, the mains in the "Mains" panel and every other mix in the "Mixes" panel,
// eight to a row, each switch bound both ways to the "Channel Mapper" parameter of the mix's first mix channel
// (first parameter + mix channel) and covered for a user without the "Audio Settings" permission. Rebuild drops
// both panels and builds them again for the current mixer configuration. GUI thread.
class cMixAssignmentPanels
{
public:
    static constexpr int kColumns = 8;

    // Driver names are "<driver stem> <short type name> <number from 0>". A mains height of 0 lets the panel grow.
    // holder: the managers' holder whose channels the panels show.
    cMixAssignmentPanels(cOruUIManagerHolder* holder, cFormBase* owner, const char* driverStem, UWORD firstParameter,
                         int mainsHeight = 0);
    ~cMixAssignmentPanels();

    void Rebuild(QBoxLayout* mixes, const QString& mixesTitle, QBoxLayout* mains, const QString& mainsTitle);

    cStyledPanel* GetMixesPanel() const { return mMixesPanel; }
    cStyledPanel* GetMainsPanel() const { return mMainsPanel; }
    // The tiles of a panel in their order (row by row).
    static QList<cChannelStripWithAssignmentSwitch*> GetTiles(const cStyledPanel* panel);

private:
    cStyledPanel* BuildPanel(QBoxLayout* layout, const QString& title, bool mains);
    void AddTile(cStyledPanel* panel, QGridLayout* grid, int index, cChannel* channel);

    cOruUIManagerHolder* const mHolder;
    cFormBase* mOwner;
    QByteArray mDriverStem;
    UWORD mFirstParameter;
    int mMainsHeight;
    cStyledPanel* mMixesPanel = nullptr;
    cStyledPanel* mMainsPanel = nullptr;
};
