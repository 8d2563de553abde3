#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

#include <memory>

class cChannelStripWithAssignmentSwitch;
class cFormRows;
class cMixAssignmentPanels;
class cOruUIManagerHolder;
class cSouthToolbarContextMenu;
class cStyledPanel;
class cTalkbackSourceSelectForm;
class cValueWidget;

// The "Talkback" page of the setup screen: one switch per mix that routes talkback into that mix ("Channel
// Mapper", talkback's assignment to the mix's first mix channel), the mains in a panel of their own beside the
// "General" panel with the talkback trim, every other mix in the panel below, eight to a row. A new mixer
// configuration rebuilds both tile panels. Users without the "Audio Settings" permission find every tile covered;
// the trim stays theirs, and the "SOURCE" menu (talkback's source, filter and settings) is shut to them. GUI thread.
class cTalkbackAssignmentForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cTalkbackAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cTalkbackAssignmentForm() override;

    cStyledPanel* GetMixesPanel() const;
    cStyledPanel* GetMainsPanel() const;
    cStyledPanel* GetSettingsPanel() const;
    cValueWidget* GetTrim() const;
    // The tiles of a panel in their order (row by row).
    QList<cChannelStripWithAssignmentSwitch*> GetTiles(const cStyledPanel* panel) const;
    cSouthToolbarContextMenu* GetSourceMenu() const { return mContextMenu; }
    cTalkbackSourceSelectForm* GetSourceForm() const { return mSourceForm; }

public slots:
    void MixerConfigurationChanged();
    void PermissionChanged(bool active, eUserPermissions permission);

private:
    cFormRows* mRows = nullptr;
    std::unique_ptr<cMixAssignmentPanels> mPanels;
    cSouthToolbarContextMenu* mContextMenu = nullptr;
    cTalkbackSourceSelectForm* mSourceForm = nullptr;
};
